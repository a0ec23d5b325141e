// SPDX-License-Identifier: GPL-3.0-or-later
// The banded renderer on real paint devices: a two-document PDF with its page count and the
// "n / m" footers of each document, a PNG page with its shaded row in RGB(217, 217, 217),
// the printer path of the preview, and the printout faces mapped to the installed IPA fonts.
#include "output/reportpages.h"
#include "store/errors.h"
#include "support/fixture.h"
#include "widgets/reportpreview.h"

#include <QFontDatabase>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace k9;

namespace {

// Builds a document of `rows` rows "科目i" with the amount i × 1000, two columns 240 and 120 wide,
// and five seal boxes of which three are blank.
ReportDocument sample(int rows, const QString& title) {
    ReportDocument doc;
    doc.header.title = title;
    doc.header.periodFrom = QStringLiteral("2015年 4月 1日から");
    doc.header.periodTo = QStringLiteral("2016年 3月31日まで");
    doc.header.corporationLabel = QStringLiteral("法人名");
    doc.header.corporationName = QStringLiteral("公益財団法人テスト協会");
    doc.header.unitLabel = QStringLiteral("会計名");
    doc.header.unitName = QStringLiteral("本部");
    doc.header.seals = {QStringLiteral("理事長"), QStringLiteral("会計"), QString(), QString(), QString()};
    doc.columns = {{QStringLiteral("科　　目"), 240}, {QStringLiteral("金　額"), 120, true}};
    for (int i = 0; i < rows; ++i) {
        ReportRow row;
        row.cells = {QStringLiteral("科目%1").arg(i), QString::number(i * 1000)};
        // Only the first row is shaded, which pngShowsTheShadedRow relies on.
        row.shaded = i == 0;
        doc.rows.push_back(row);
    }
    return doc;
}

} // namespace

class ReportRenderTest : public QObject {
    Q_OBJECT

private slots:
    void pdfHoldsEveryPageWithItsFooter() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        ReportDocument first = sample(1, QStringLiteral("試算表（貸借対照表）"));
        // perPage is how many rows the body holds, rounded down; perPage + 3 rows then fill the
        // first page and put three rows on the second, e.g. 40 rows per page gives 43 rows split
        // 40 and 3.
        const int perPage = static_cast<int>(reportGeometry(first).bodyHeight() / first.rowHeight);
        first = sample(perPage + 3, QStringLiteral("試算表（貸借対照表）"));
        const ReportDocument second = sample(2, QStringLiteral("試算表（収支計算書）"));
        // The returned count sums the pages of both documents: two for the first and one for the
        // second.
        QCOMPARE(writeReportPdf({first, second}, file), 3);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
        const QString text = test::pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext gave no text (scripts/deps.sh installs poppler-utils)");
        // pdftotext ends each page with a form feed, so three pages give three of them.
        QCOMPARE(text.count(QChar('\f')), 3);
        // Splitting gives four parts, the last one empty after the final form feed.
        const QStringList pages = text.split(QChar('\f'));
        // Footers are numbered within each document: 1 / 2 and 2 / 2 for the first, then 1 / 1
        // again for the second.
        QVERIFY2(pages[0].contains(QStringLiteral("1 / 2")), qPrintable(pages[0]));
        QVERIFY(pages[1].contains(QStringLiteral("2 / 2")));
        QVERIFY(pages[2].contains(QStringLiteral("1 / 1")));
        QVERIFY(pages[0].contains(QStringLiteral("試算表（貸借対照表）")));
        QVERIFY(pages[0].contains(QStringLiteral("公益財団法人テスト協会")));
        QVERIFY(pages[0].contains(QStringLiteral("理事長")));
        QVERIFY(pages[0].contains(QStringLiteral("2016年 3月31日まで")));
        // The last row, index perPage + 2, must land on the second page.
        QVERIFY(pages[1].contains(QStringLiteral("科目%1").arg(perPage + 2)));
        QVERIFY(pages[2].contains(QStringLiteral("試算表（収支計算書）")));
    }

    // What the preview's print button does: every page on the printer, the footers numbered
    // from the document's first page number.
    void printerGetsEveryPage() {
        // perPage + 1 rows put exactly one row, index perPage, on the second page; the [PAGE#] in
        // the footer becomes the page number counted from firstPageNumber 7, giving - 7 - and - 8
        // -.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("printed.pdf"));
        ReportDocument doc = sample(1, QStringLiteral("収　支　計　算　書"));
        const int perPage = static_cast<int>(reportGeometry(doc).bodyHeight() / doc.rowHeight);
        doc = sample(perPage + 1, QStringLiteral("収　支　計　算　書"));
        doc.footer = QStringLiteral("- [PAGE#] -");
        doc.firstPageNumber = 7;
        // A printer set to PDF output writes to a file, so the printed pages can be read back with
        // pdftotext.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printReport(printer, doc);
        const QString text = test::pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext gave no text (scripts/deps.sh installs poppler-utils)");
        // SkipEmptyParts drops the empty part after the last form feed, so the list size equals
        // the page count.
        const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0].contains(QStringLiteral("- 7 -")), qPrintable(pages[0]));
        QVERIFY(pages[1].contains(QStringLiteral("- 8 -")));
        QVERIFY(pages[1].contains(QStringLiteral("科目%1").arg(perPage)));
    }

    // A path inside a folder that does not exist must raise K9Error instead of returning a page
    // count.
    void unwritablePdfIsRefused() {
        QVERIFY_THROWS_EXCEPTION(K9Error, writeReportPdf({sample(1, QStringLiteral("x"))},
                                                         QStringLiteral("/nonexistent/folder/out.pdf")));
    }

    void pngShowsTheShadedRow() {
        const ReportDocument doc = sample(3, QStringLiteral("試算表"));
        // Page 0 is painted at 96 dpi, where the image width equals pageWidth rounded up, so the
        // geometry's units are pixels at that resolution.
        const QImage image = renderReportPage(doc, 0, 96);
        const ReportGeometry g = reportGeometry(doc);
        QCOMPARE(image.width(), static_cast<int>(std::ceil(g.pageWidth)));
        // Inside the first row, right of its text, left of the amount.
        const QPoint shaded(static_cast<int>(g.margin + 200),
                            static_cast<int>(g.bodyTop() + doc.rowHeight / 2));
        // x = margin + 200 lies inside the 240-wide first column past the short text "科目0", and y
        // is the middle of row 0, the only shaded row.
        QCOMPARE(image.pixelColor(shaded), QColor(217, 217, 217));
        // Row 1's middle lies 1.5 row heights below the body top and must stay white.
        const QPoint plain(shaded.x(), static_cast<int>(g.bodyTop() + doc.rowHeight * 1.5));
        QCOMPARE(image.pixelColor(plain), QColor(Qt::white));
        // A larger resolution scales the whole page.
        QCOMPARE(renderReportPage(doc, 0, 192).width(), static_cast<int>(std::ceil(g.pageWidth * 2)));
    }

    // A form's rows on paper: no column header band, a title in red, a seal row whose blank box
    // is struck through only when asked, and a note wrapped over its lines.
    void formRowsOnPaper() {
        // No column captions and no header band, so the body starts right after the page header.
        ReportDocument doc;
        doc.columnHeader = false;
        doc.columns = {{QString(), 100}, {QString(), 300}};
        ReportRow title;
        title.cells = {QStringLiteral("収　入　調　書")};
        // The title spans both columns, stands three lines tall and is drawn at twice the font
        // size.
        title.spansRow = true;
        title.lines = 3;
        title.fontScale = 2;
        title.spanAlign = Qt::AlignHCenter;
        title.text = QColor(Qt::red);
        ReportRow seals;
        // Three seal boxes whose middle one is blank, the box the diagonal strikes through.
        seals.seals = {QStringLiteral("理事長"), QString(), QStringLiteral("会計")};
        seals.sealDiagonals = true;
        seals.lines = 4;
        // The copy differs only in sealDiagonals, so the two seal rows isolate that flag.
        ReportRow plainSeals = seals;
        plainSeals.sealDiagonals = false;
        ReportRow note;
        note.cells = {QStringLiteral("備考"), QStringLiteral("第一行の注記\n第二行の注記")};
        note.lines = 3;
        // Row heights in lines are 3, 4, 4 and 3, so seal row k starts 3 + 4k row heights below
        // the body top, as the lambda below computes.
        doc.rows = {title, seals, plainSeals, note};
        const ReportGeometry g = reportGeometry(doc);
        const QImage image = renderReportPage(doc, 0, 96);
        // No grey column header band.
        QCOMPARE(
            image.pixelColor(static_cast<int>(g.margin + 150), static_cast<int>(g.top + g.headerHeight + 10)),
            QColor(Qt::white));
        // The first three row heights of the body, the title's height, are scanned for a pixel
        // with red above 200 and green and blue below 80; the scan stops at the first one.
        bool red = false;
        for (int y = static_cast<int>(g.bodyTop());
             y < static_cast<int>(g.bodyTop() + 3 * doc.rowHeight) && !red; ++y)
            for (int x = static_cast<int>(g.margin); x < static_cast<int>(g.pageWidth - g.margin) && !red;
                 ++x) {
                const QColor c = image.pixelColor(x, y);
                red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY2(red, "the title is not red");
        // The middle box of each seal row: dark pixels on its diagonal only when struck through.
        const auto darkInMiddleBox = [&](int row) {
            // Top and bottom are pulled in by 2 pixels so the row's own border lines are not
            // sampled.
            const double top = g.bodyTop() + doc.rowHeight * (3 + 4 * row) + 2;
            const double bottom = g.bodyTop() + doc.rowHeight * (3 + 4 * (row + 1)) - 2;
            const double right = g.pageWidth - g.margin;
            const double boxLeft = right - 2 * 50; // the second of three boxes of 50 pixels
            const QPointF mid(boxLeft + 25, (top + 15 + bottom) / 2);
            // A 5 × 5 block around the sample point is counted, each pixel with lightness below
            // 160 adding one, so dark ranges from 0 to 25.
            int dark = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    dark += image
                                .pixelColor(
                                    QPoint(static_cast<int>(mid.x()) + dx, static_cast<int>(mid.y()) + dy))
                                .lightness() < 160;
            return dark;
        };
        // Seal row 0 asks for diagonals and must show at least one dark pixel; seal row 1 must
        // show none.
        QVERIFY(darkInMiddleBox(0) > 0);
        QCOMPARE(darkInMiddleBox(1), 0);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("form.pdf"));
        // The whole form fits on one page.
        QCOMPARE(writeReportPdf({doc}, file), 1);
        const QString text = test::pdfText(file);
        // Both halves of the note, split at its \n, must reach the PDF.
        QVERIFY2(text.contains(QStringLiteral("第一行の注記")) &&
                     text.contains(QStringLiteral("第二行の注記")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("理事長")));
    }

    void facesMapToTheInstalledFonts() {
        // Each printout face name, proportional or not, maps to the same family as its ReportFace.
        QCOMPARE(reportFontFamily(QStringLiteral("ＭＳ 明朝")), reportFontFamily(ReportFace::Mincho));
        QCOMPARE(reportFontFamily(QStringLiteral("ＭＳ Ｐ明朝")), reportFontFamily(ReportFace::Mincho));
        QCOMPARE(reportFontFamily(QStringLiteral("ＭＳ ゴシック")), reportFontFamily(ReportFace::Gothic));
        QCOMPARE(reportFontFamily(QStringLiteral("ＭＳ Ｐゴシック")), reportFontFamily(ReportFace::Gothic));
        QVERIFY(reportFontFamily(ReportFace::Mincho) != reportFontFamily(ReportFace::Gothic));
        // Without the IPA fonts installed, the exact family names below could not be checked, so
        // their absence is reported on its own.
        QVERIFY2(QFontDatabase::families().contains(QStringLiteral("IPAMincho")),
                 "the IPA fonts are missing (scripts/deps.sh installs them)");
        QCOMPARE(reportFontFamily(ReportFace::Mincho), QStringLiteral("IPAMincho"));
        QCOMPARE(reportFontFamily(ReportFace::Gothic), QStringLiteral("IPAGothic"));
        // reportShading must be the colour pngShowsTheShadedRow found in the shaded row.
        QCOMPARE(reportShading(), QColor(217, 217, 217));
    }
};

QTEST_MAIN(ReportRenderTest)
#include "reportrender_test.moc"
