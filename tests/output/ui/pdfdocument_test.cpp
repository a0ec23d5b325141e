// SPDX-License-Identifier: GPL-3.0-or-later
// The program's PDF writer read back by poppler: every glyph code of a large character set
// comes back as its text (the bytes a literal string must escape among them), each page keeps
// its paper, a text set to a width ends there, clips cut texts and end when the painter's
// clip ends, fills, paths and images print in their colours, and a failed write is reported.
#include "output/pdfdocument.h"
#include "output/reportpages.h"
#include "support/fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace k9;

namespace {

const QSizeF kA4(793.7, 1122.5);

bool havePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Page `page` (1-based) of a PDF at 96 dpi, so that a pixel is a report pixel.
QImage pageImage(const QString& pdf, int page) {
    const QString stem = pdf + QStringLiteral(".page");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                       QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                       QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Dark pixels in a rectangle of the image.
int inkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

// Writes a PDF by painting on a PdfDocument; false when the painter does not end cleanly.
template <typename Paint> bool writePdf(const QString& file, Paint paint) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    PdfDocument pdf(out);
    pdf.setTitle(QStringLiteral("試験"));
    pdf.setPageSize(kA4);
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    paint(p, pdf);
    return p.end();
}

} // namespace

class PdfDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        if (!havePoppler())
            QSKIP("poppler-utils are not installed (scripts/deps.sh installs them)");
    }

    // 1,500 ideographs of the font, the printable ASCII (with the parentheses and the backslash
    // a literal string escapes) and the full-width tilde and yen sign the program prints: the
    // glyph codes run through every byte value, and each comes back as the character drawn.
    void everyCharacterComesBackAsText() {
        const QFont font = reportFont(ReportFace::Mincho, 9);
        QVERIFY(PdfDocument::canEmbed(font));
        const QRawFont raw = QRawFont::fromFont(font);
        QStringList lines;
        QString line;
        for (char32_t ch = 0x4E00; ch < 0x9FA0 && lines.size() < 30; ++ch) {
            if (!raw.supportsCharacter(ch))
                continue;
            line += QChar(static_cast<char16_t>(ch));
            if (line.size() == 50) {
                lines << line;
                line.clear();
            }
        }
        QCOMPARE(lines.size(), 30);
        QString ascii;
        for (char c = '!'; c <= '~'; ++c)
            ascii += QLatin1Char(c);
        lines << ascii << QStringLiteral("令和08年04月01日 ～ 令和09年03月31日 ￥12,000");

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("text.pdf"));
        QVERIFY(writePdf(file, [&](QPainter& p, PdfDocument&) {
            p.setFont(font);
            for (int i = 0; i < lines.size(); ++i) {
                const QPointF at(40, 60 + i * 20);
                // Half through the painter's text layout, half straight into the page.
                if (i % 2 == 0)
                    p.drawText(at, lines[i]);
                else
                    QVERIFY(PdfDocument::drawPlainText(p, at, lines[i], 0));
            }
        }));
        QStringList back = test::pdfText(file).split(QChar(u'\n'));
        for (QString& l : back)
            l = l.simplified();
        back.removeAll(QString());
        back.removeAll(QStringLiteral("\f"));
        QCOMPARE(back.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(back[i], lines[i]);
    }

    // Each page keeps the paper it was begun on: an A4 portrait page, then an A5 landscape one.
    void eachPageKeepsItsPaper() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("paper.pdf"));
        QVERIFY(writePdf(file, [](QPainter& p, PdfDocument& pdf) {
            p.drawText(QPointF(40, 40), QStringLiteral("一"));
            pdf.setPageSize(QSizeF(793.7, 559.4));
            pdf.newPage();
            p.drawText(QPointF(40, 40), QStringLiteral("二"));
        }));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QStringLiteral("2"), file});
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Page +1 size: +595\\.2\\d x 841\\.8\\d"))),
                 qPrintable(out));
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Page +2 size: +595\\.2\\d x 419\\.5\\d"))),
                 qPrintable(out));
        QVERIFY(out.contains(QRegularExpression(QStringLiteral("Title: +試験"))));
        QCOMPARE(test::pdfText(file).count(QChar(u'\f')), 2);
    }

    // A text set to a width (a right-aligned amount measured by the renderer) ends at that
    // width, whatever the font's own widths make of it: the word's box from poppler, in points.
    void aTextEndsAtItsWidth() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("width.pdf"));
        QVERIFY(writePdf(file, [](QPainter& p, PdfDocument&) {
            p.setFont(reportFont(ReportFace::Mincho, 9));
            QVERIFY(PdfDocument::drawPlainText(p, QPointF(100, 100), QStringLiteral("1,234,567"), 150));
            QVERIFY(PdfDocument::drawPlainText(p, QPointF(100, 200), QStringLiteral("7,654,321"), 40));
        }));
        QProcess box;
        box.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
        QVERIFY(box.waitForFinished(30000));
        const QString html = QString::fromUtf8(box.readAllStandardOutput());
        for (const auto& [word, width] :
             {std::pair{QStringLiteral("1,234,567"), 150.0}, std::pair{QStringLiteral("7,654,321"), 40.0}}) {
            const QRegularExpressionMatch m =
                QRegularExpression(
                    QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>") +
                    QRegularExpression::escape(word))
                    .match(html);
            QVERIFY2(m.hasMatch(), qPrintable(html));
            QVERIFY(std::abs(m.captured(1).toDouble() - 75) < 0.5);
            QVERIFY2(std::abs(m.captured(2).toDouble() - (100 + width) * 0.75) < 0.5,
                     qPrintable(m.captured(2)));
        }
    }

    // A clip cuts a text, in the writer's own way and through the painter; once the painter's
    // clip ends (restored, not yet passed on to the page) the next text prints whole.
    void clipsCutTextsAndEnd() {
        const QString bars(40, QChar(u'■'));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("clip.pdf"));
        QVERIFY(writePdf(file, [&](QPainter& p, PdfDocument&) {
            p.setFont(reportFont(ReportFace::Mincho, 9));
            const QRectF clip(100, 80, 100, 30);
            QVERIFY(PdfDocument::drawPlainText(p, QPointF(100, 100), bars, 0, &clip));
            p.save();
            p.setClipRect(QRectF(100, 130, 100, 30));
            QVERIFY(!PdfDocument::drawPlainText(p, QPointF(100, 150), bars, 0));
            p.drawText(QPointF(100, 150), bars);
            p.restore();
            QVERIFY(PdfDocument::drawPlainText(p, QPointF(100, 200), bars, 0));
        }));
        const QImage page = pageImage(file, 1);
        for (int y : {100, 150}) {
            QVERIFY(inkIn(page, QRect(110, y - 8, 80, 6)) > 100);
            QCOMPARE(inkIn(page, QRect(205, y - 12, 300, 14)), 0);
        }
        QVERIFY(inkIn(page, QRect(205, 192, 300, 6)) > 300);
    }

    // Fills, strokes, paths and images print where and in the colours they were painted.
    void graphicsPrintInTheirColours() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("graphics.pdf"));
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(writePdf(file, [&](QPainter& p, PdfDocument&) {
            p.fillRect(QRectF(100, 100, 50, 50), QColor(217, 217, 217));
            p.setPen(QPen(Qt::blue, 4));
            p.drawLine(QPointF(200, 100), QPointF(300, 100));
            p.setBrush(Qt::green);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(400, 100, 60, 60));
            p.drawImage(QRectF(100, 300, 40, 40), red);
            p.translate(500, 300);
            p.fillRect(QRectF(0, 0, 20, 20), Qt::black);
        }));
        const QImage page = pageImage(file, 1);
        QCOMPARE(page.pixelColor(125, 125), QColor(217, 217, 217));
        QCOMPARE(page.pixelColor(250, 100), QColor(Qt::blue));
        QCOMPARE(page.pixelColor(430, 130), QColor(Qt::green));
        QCOMPARE(page.pixelColor(120, 320), QColor(Qt::red));
        QCOMPARE(page.pixelColor(510, 310), QColor(Qt::black));
        QCOMPARE(page.pixelColor(300, 300), QColor(Qt::white));
    }

    // A device that takes no bytes: the painter's end reports the failure.
    void aFailedWriteIsReported() {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        PdfDocument pdf(buffer);
        QPainter p;
        p.begin(&pdf);
        p.drawText(QPointF(10, 10), QStringLiteral("一"));
        QVERIFY(!p.end());
    }
};

QTEST_MAIN(PdfDocumentTest)
#include "pdfdocument_test.moc"
