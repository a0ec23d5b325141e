// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/reportpages.h"

#include "output/pdfdocument.h"
#include "store/errors.h"
#include "store/outputfile.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

namespace k9 {
namespace {

bool familyInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString installedFamily(ReportFace face) {
    const QStringList candidates =
        face == ReportFace::Mincho ? QStringList{QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho"),
                                                 QStringLiteral("Noto Serif CJK JP")}
                                   : QStringList{QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                                                 QStringLiteral("Noto Sans CJK JP")};
    for (const auto& family : candidates)
        if (familyInstalled(family))
            return family;
    return candidates.front();
}

// The pixel size a text of `size` pixels is set in to fit `width`: its own when it fits, else
// the largest smaller one that fits, down to two thirds of it (below that it is cut).
// `advanceAt(s)` measures the text at s pixels.
template <typename Measure> int fittedPixelSize(int size, double width, Measure advanceAt) {
    const double needed = advanceAt(size);
    if (needed <= width || needed <= 0 || size <= 0)
        return size;
    const int smallest = std::max(1, static_cast<int>(std::ceil(size * 2.0 / 3.0)));
    for (int s = static_cast<int>(std::floor(size * width / needed)); s >= smallest; --s)
        if (advanceAt(s) <= width)
            return s;
    return smallest;
}

// A font of `pointSize` points for a painter whose unit is the report pixel (1/96 inch).
QFont sizedFont(const QString& family, double pointSize, bool bold) {
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The printed table's width: the printable width, or the document's share of it.
double tableWidth(const ReportDocument& doc, const ReportGeometry& g) {
    return doc.tableShare && *doc.tableShare > 0 && *doc.tableShare < 1 ? g.printableWidth() * *doc.tableShare
                                                                        : g.printableWidth();
}

double columnScale(const ReportDocument& doc, const ReportGeometry& g) {
    double total = 0;
    for (const auto& c : doc.columns)
        total += c.width;
    return total > 0 ? tableWidth(doc, g) / total : 1.0;
}

void paintHeader(QPainter& p, const ReportDocument& doc, const ReportGeometry& g) {
    const ReportHeader& h = doc.header;
    const double left = g.margin;
    const double width = g.printableWidth();
    double y = g.top;

    p.setPen(Qt::black);
    p.setFont(sizedFont(reportFontFamily(ReportFace::Gothic), 15, true));
    p.drawText(QRectF(left, y, width, 28), Qt::AlignHCenter | Qt::AlignVCenter, h.title);
    if (!h.subtitle.isEmpty()) {
        p.setFont(sizedFont(reportFontFamily(ReportFace::Gothic), 10, false));
        p.drawText(QRectF(left, y + 28, width, 18), Qt::AlignHCenter | Qt::AlignVCenter, h.subtitle);
    }

    // The five seal boxes at the right: a caption cell above an empty stamp cell.
    const double sealWidth = 50;
    const double sealTop = y + 50;
    const double captionHeight = 15;
    const double stampHeight = 46;
    double x = left + width;
    p.setFont(sizedFont(reportFontFamily(ReportFace::Mincho), 8, false));
    for (int i = 4; i >= 0; --i) {
        if (h.seals[static_cast<std::size_t>(i)].trimmed().isEmpty())
            continue;
        x -= sealWidth;
        p.drawRect(QRectF(x, sealTop, sealWidth, captionHeight + stampHeight));
        p.drawLine(QPointF(x, sealTop + captionHeight), QPointF(x + sealWidth, sealTop + captionHeight));
        p.drawText(QRectF(x, sealTop, sealWidth, captionHeight), Qt::AlignCenter,
                   h.seals[static_cast<std::size_t>(i)]);
    }

    // Period, corporation and unit at the left.
    p.setFont(sizedFont(reportFontFamily(ReportFace::Mincho), 10, false));
    const double textWidth = x - left - 8;
    QString period = h.periodFrom;
    if (!h.periodTo.isEmpty())
        period += (period.isEmpty() ? QString() : QStringLiteral("　")) + h.periodTo;
    p.drawText(QRectF(left, y + 52, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter, period);
    auto labelled = [](const QString& label, const QString& name) {
        if (label.isEmpty())
            return name;
        return label + QStringLiteral("：") + name;
    };
    p.drawText(QRectF(left, y + 72, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
               labelled(h.corporationLabel, h.corporationName));
    p.drawText(QRectF(left, y + 92, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
               labelled(h.unitLabel, h.unitName));
}

// A row of seal boxes at the right of `band`: a caption cell over an empty stamp cell each, a
// blank caption struck through when the row asks for it. Returns the boxes' left edge.
double paintSealRow(QPainter& p, const ReportRow& row, const QRectF& band, const QPen& pen) {
    const int n = static_cast<int>(row.seals.size());
    const double captionHeight = 15;
    // Boxes of 50 pixels, narrower when they would not leave a third of the row to the label.
    const double sealWidth = std::min(50.0, band.width() * 2 / 3 / std::max(1, n));
    const double top = band.top() + 2;
    const double bottom = band.bottom() - 2;
    double x = band.right() - sealWidth * n;
    const double boxesLeft = x;
    p.setPen(pen);
    p.setFont(sizedFont(reportFontFamily(ReportFace::Mincho), 8, false));
    for (const QString& title : row.seals) {
        p.drawRect(QRectF(x, top, sealWidth, bottom - top));
        p.drawLine(QPointF(x, top + captionHeight), QPointF(x + sealWidth, top + captionHeight));
        if (title.trimmed().isEmpty()) {
            if (row.sealDiagonals)
                p.drawLine(QPointF(x, bottom), QPointF(x + sealWidth, top + captionHeight));
        } else {
            const QFont captionFont = p.font();
            p.setFont(fittedFont(captionFont, title, sealWidth - 2));
            p.drawText(QRectF(x, top, sealWidth, captionHeight), Qt::AlignCenter, title);
            p.setFont(captionFont);
        }
        x += sealWidth;
    }
    return boxesLeft;
}

// The advances of a font's characters, measured once for all the printouts of the thread: a
// long printout sets the same few hundred characters on every page.
class FontAdvances {
public:
    explicit FontAdvances(const QFont& f) : font(f), metrics(f), advances_(0x10000, -1) {}
    const QFont font;
    const QFontMetricsF metrics;

    // The sum of the characters' advances; a text with characters outside the basic plane is
    // measured whole.
    double advance(const QString& text) {
        double sum = 0;
        for (QChar ch : text) {
            if (ch.isSurrogate())
                return metrics.horizontalAdvance(text);
            double& a = advances_[ch.unicode()];
            if (a < 0)
                a = metrics.horizontalAdvance(ch);
            sum += a;
        }
        return sum;
    }

    static FontAdvances& of(const QFont& f) {
        thread_local std::unordered_map<QString, std::unique_ptr<FontAdvances>> known;
        auto& slot = known[f.key()];
        if (!slot)
            slot = std::make_unique<FontAdvances>(f);
        return *slot;
    }

private:
    std::vector<double> advances_; // per character of the basic plane; -1 not measured yet
};

// Paints the texts of the rows' cells. A one-line cell is measured from the advances of its
// characters and drawn at its baseline: no line breaking and no clip, which the thousands of
// cells of a long printout would otherwise pay for on every cell; on a PdfDocument the text
// goes straight into the page. A text wider than its cell is set smaller, down to two thirds
// of its size as fittedFont does, and, when still too wide, clipped; a row several lines high
// wraps its texts from the top.
class CellPainter {
public:
    CellPainter(QPainter& p, const ReportDocument& doc)
        : p_(p), base_{reportFont(ReportFace::Mincho, doc.nameFontSize, false),
                       reportFont(ReportFace::Mincho, doc.nameFontSize, true),
                       reportFont(ReportFace::Mincho, doc.amountFontSize, false),
                       reportFont(ReportFace::Mincho, doc.amountFontSize, true)} {}

    void draw(const QRectF& cell, const QString& text, bool amount, bool strong, const ReportRow& row,
              Qt::Alignment align) {
        if (text.isEmpty())
            return;
        const int which = (amount ? 2 : 0) + (strong ? 1 : 0);
        const QFont& font = base_[static_cast<std::size_t>(which)];
        if (row.lines > 1 || row.fontScale != 1 || text.contains(QChar(u'\n'))) {
            QFont f = font;
            if (row.fontScale != 1)
                f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * row.fontScale))));
            setFont(f);
            const bool wraps = row.lines > 1 && row.fontScale == 1;
            p_.drawText(wraps ? cell.adjusted(0, 2, 0, 0) : cell,
                        align |
                            (wraps ? Qt::AlignTop | Qt::TextWordWrap : Qt::AlignVCenter | Qt::TextWordWrap),
                        text);
            return;
        }
        const double room = cell.width() + 2;
        FontAdvances* face = &sized(which, font.pixelSize());
        double advance = face->advance(text);
        if (advance > room) {
            // A long name or a large amount set smaller.
            face = &sized(which, fittedPixelSize(font.pixelSize(), room,
                                                 [&](int s) { return sized(which, s).advance(text); }));
            advance = face->advance(text);
        }
        setFont(face->font);
        const double x = align & Qt::AlignRight     ? cell.right() - advance
                         : align & Qt::AlignHCenter ? cell.left() + (cell.width() - advance) / 2
                                                    : cell.left();
        const double baseline =
            cell.top() + (cell.height() - face->metrics.height()) / 2 + face->metrics.ascent();
        if (advance <= room) {
            if (!PdfDocument::drawPlainText(p_, QPointF(x, baseline), text, advance))
                p_.drawText(QPointF(x, baseline), text);
            return;
        }
        // Still too wide at two thirds of its size: cut at the column rules.
        const QRectF clip = cell.adjusted(-2, 0, 2, 0);
        if (PdfDocument::drawPlainText(p_, QPointF(x, baseline), text, advance, &clip))
            return;
        p_.save();
        p_.setClipRect(clip);
        p_.drawText(QPointF(x, baseline), text);
        p_.restore();
    }

    // The painter's font was changed behind this painter's back.
    void forgetFont() { hasCurrent_ = false; }

private:
    // The advances of one of the four fonts at a pixel size, looked up once per page.
    FontAdvances& sized(int which, int pixelSize) {
        FontAdvances*& slot = sized_[{which, pixelSize}];
        if (!slot) {
            QFont f = base_[static_cast<std::size_t>(which)];
            f.setPixelSize(pixelSize);
            slot = &FontAdvances::of(f);
        }
        return *slot;
    }

    void setFont(const QFont& f) {
        if (hasCurrent_ && current_ == f)
            return;
        p_.setFont(f);
        current_ = f;
        hasCurrent_ = true;
    }

    QPainter& p_;
    std::array<QFont, 4> base_;
    std::map<std::pair<int, int>, FontAdvances*> sized_;
    QFont current_;
    bool hasCurrent_ = false;
};

} // namespace

QString reportFontFamily(const QString& faceName) {
    QString name = faceName;
    name.remove(QChar(u' ')).remove(QChar(0x3000));
    const bool gothic = name.contains(QStringLiteral("ゴシック")) || name.contains(QStringLiteral("Gothic"));
    return reportFontFamily(gothic ? ReportFace::Gothic : ReportFace::Mincho);
}

QString reportFontFamily(ReportFace face) {
    // The installed families are looked up once per face (a long printout asks on every
    // page), once the graphics side knows them.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return installedFamily(face);
    thread_local std::array<QString, 2> known;
    QString& family = known[face == ReportFace::Mincho ? 0 : 1];
    if (family.isEmpty())
        family = installedFamily(face);
    return family;
}

QFont reportFont(ReportFace face, double pointSize, bool bold) {
    return sizedFont(reportFontFamily(face), pointSize, bold);
}

QFont fittedFont(const QFont& font, const QString& text, double width) {
    QFont fitted = font;
    const int size = fittedPixelSize(font.pixelSize(), width, [&](int s) {
        fitted.setPixelSize(s);
        return QFontMetricsF(fitted).horizontalAdvance(text);
    });
    fitted = font;
    if (size != font.pixelSize())
        fitted.setPixelSize(size);
    return fitted;
}

QColor reportShading() {
    return QColor(217, 217, 217);
}

ReportGeometry reportGeometry(const ReportDocument& doc) {
    ReportGeometry g;
    const QSizeF mm = QPageSize(doc.pageSize).size(QPageSize::Millimeter);
    const double w = mm.width() / 25.4 * 96.0;
    const double h = mm.height() / 25.4 * 96.0;
    const bool landscape = doc.orientation == QPageLayout::Landscape;
    g.pageWidth = landscape ? h : w;
    g.pageHeight = landscape ? w : h;
    g.top = doc.topMargin ? std::max(0.0, *doc.topMargin) : g.margin;
    if (!doc.columnHeader)
        g.columnHeaderHeight = 0;
    return g;
}

ReportPages paginate(const ReportDocument& doc) {
    ReportPages out;
    const ReportGeometry g = reportGeometry(doc);
    const double rowHeight = doc.rowHeight > 1 ? doc.rowHeight : 1;
    const int perPage = std::max(1, static_cast<int>(std::floor(g.bodyHeight() / rowHeight + 1e-9)));
    const auto height = [&](int i) { return std::max(1, doc.rows[static_cast<std::size_t>(i)].lines); };
    std::vector<int> current;
    int used = 0; // row heights taken on the current page
    const int n = static_cast<int>(doc.rows.size());
    for (int i = 0; i < n; ++i) {
        const ReportRow& row = doc.rows[static_cast<std::size_t>(i)];
        const bool groupBreak = i > 0 && row.group != doc.rows[static_cast<std::size_t>(i - 1)].group;
        bool newPage = used + height(i) > perPage;
        if (doc.newPageOnGroup && groupBreak && !current.empty())
            newPage = true;
        // A group header is never the last line of a page when something follows it.
        if (row.kind == ReportRow::Kind::GroupHeader && perPage > 1 && i + 1 < n &&
            used + height(i) <= perPage && used + height(i) + height(i + 1) > perPage)
            newPage = true;
        std::vector<int> carried;
        if (newPage && row.keepWithPrevious && !current.empty()) {
            // Carry the block this row belongs to over to the next page, unless it started
            // the page (then it is longer than a page and is cut where it must be).
            // Walk back while the row at `start` keeps with the one above: `start` ends on the
            // block's first row.
            std::size_t start = current.size();
            while (start > 0 && doc.rows[static_cast<std::size_t>(current[start - 1]) + 1].keepWithPrevious)
                --start;
            if (start > 0) {
                carried.assign(current.begin() + static_cast<std::ptrdiff_t>(start), current.end());
                current.resize(start);
            }
        }
        if (newPage && !current.empty()) {
            out.pages.push_back(std::move(current));
            current = std::move(carried);
            used = 0;
            for (int c : current)
                used += height(c);
            // Double-sided: a group begins on a front side, so after an odd number of pages
            // the back side stays empty.
            if (doc.newPageOnGroup && doc.groupsOnOddPages && groupBreak && current.empty() &&
                out.pages.size() % 2 == 1)
                out.pages.emplace_back();
        }
        current.push_back(i);
        used += height(i);
    }
    if (!current.empty() || out.pages.empty())
        out.pages.push_back(std::move(current));
    return out;
}

QString pageFooterText(const QString& pattern, int page, int totalPages) {
    QString text = pattern;
    text.replace(QStringLiteral("[PAGE#]"), QString::number(page));
    text.replace(QStringLiteral("[TOTALPAGES#]"), QString::number(totalPages));
    return text;
}

void paintReportPage(QPainter& p, const ReportDocument& doc, const ReportPages& pages, int page) {
    const ReportGeometry g = reportGeometry(doc);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    paintHeader(p, doc, g);

    const double scale = columnScale(doc, g);
    const double left = g.margin + (g.printableWidth() - tableWidth(doc, g)) / 2;
    std::vector<double> xs{left};
    for (const auto& c : doc.columns)
        xs.push_back(xs.back() + c.width * scale);
    const double right = xs.back();

    // Column headers.
    const double headTop = g.top + g.headerHeight;
    QPen thin(Qt::black, 0.6);
    QPen bold(Qt::black, 1.4);
    p.setPen(thin);
    if (doc.columnHeader) {
        p.fillRect(QRectF(left, headTop, right - left, g.columnHeaderHeight), QColor(242, 242, 242));
        const QFont headFont = reportFont(ReportFace::Gothic, 9, false);
        for (std::size_t c = 0; c < doc.columns.size(); ++c) {
            // A heading wider than its column (a spaced-out 科目／部門 over a narrow name column)
            // is set smaller rather than cut.
            const QRectF cell(xs[c] + 2, headTop, xs[c + 1] - xs[c] - 4, g.columnHeaderHeight);
            p.setFont(fittedFont(headFont, doc.columns[c].caption, cell.width()));
            p.drawText(cell, Qt::AlignCenter, doc.columns[c].caption);
        }
    }

    // Detail rows.
    const std::vector<int>& rows =
        page >= 0 && page < pages.count() ? pages.pages[static_cast<std::size_t>(page)] : std::vector<int>{};
    double y = g.bodyTop();
    std::vector<std::pair<double, double>> spanned; // rows printed across the column rules
    CellPainter cells(p, doc);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int index = rows[k];
        const ReportRow& row = doc.rows[static_cast<std::size_t>(index)];
        const double height = doc.rowHeight * std::max(1, row.lines);
        const QRectF band(left, y, right - left, height);
        if (row.fill.isValid())
            p.fillRect(band, row.fill);
        else if (row.shaded)
            p.fillRect(band, reportShading());
        const bool groupBreak = index > 0 && row.group != doc.rows[static_cast<std::size_t>(index - 1)].group;
        if (k > 0 && (row.ruleAbove || groupBreak || row.kind == ReportRow::Kind::Total)) {
            p.setPen(groupBreak || row.kind == ReportRow::Kind::Total ? bold : thin);
            p.drawLine(QPointF(left, y), QPointF(right, y));
        }
        p.setPen(row.text.isValid() ? row.text : QColor(Qt::black));
        const bool strong = row.bold || row.kind == ReportRow::Kind::Total;
        if (!row.seals.isEmpty()) {
            spanned.emplace_back(y, y + height);
            const double boxesLeft = paintSealRow(p, row, band, thin);
            cells.forgetFont();
            if (!row.cells.value(0).isEmpty()) {
                p.setPen(row.text.isValid() ? row.text : QColor(Qt::black));
                cells.draw(QRectF(left + 3, y, boxesLeft - left - 9, height), row.cells.value(0), false,
                           strong, row, Qt::AlignLeft);
            }
            y += height;
            continue;
        }
        if (row.spansRow) {
            spanned.emplace_back(y, y + height);
            cells.draw(QRectF(left + 3, y, right - left - 6, height), row.cells.value(0), false, strong, row,
                       row.spanAlign ? row.spanAlign : Qt::AlignLeft);
            y += height;
            continue;
        }
        for (std::size_t c = 0; c < doc.columns.size(); ++c) {
            const QString text = c < static_cast<std::size_t>(row.cells.size())
                                     ? row.cells[static_cast<qsizetype>(c)]
                                     : QString();
            if (text.isEmpty())
                continue;
            const ReportColumn& col = doc.columns[c];
            const Qt::Alignment align = (col.align & Qt::AlignHorizontal_Mask)
                                            ? (col.align & Qt::AlignHorizontal_Mask)
                                        : col.amount  ? Qt::AlignRight
                                        : col.centred ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
            cells.draw(QRectF(xs[c] + 3, y, xs[c + 1] - xs[c] - 6, height), text, col.amount, strong, row,
                       align);
        }
        y += height;
    }

    // Frame and column rules over the header and the rows of the page.
    p.setPen(thin);
    p.drawRect(QRectF(left, headTop, right - left, y - headTop));
    if (doc.columnHeader)
        p.drawLine(QPointF(left, g.bodyTop()), QPointF(right, g.bodyTop()));
    // The column rules run from the header down, broken where a row spans them.
    double from = headTop;
    spanned.emplace_back(y, y);
    for (const auto& [top, bottom] : spanned) {
        if (top > from)
            for (std::size_t c = 1; c + 1 < xs.size(); ++c)
                p.drawLine(QPointF(xs[c], from), QPointF(xs[c], top));
        from = bottom;
    }

    // Footer.
    p.setPen(Qt::black);
    p.setFont(reportFont(ReportFace::Mincho, 9, false));
    p.drawText(QRectF(g.margin, g.pageHeight - g.margin - g.footerHeight, g.printableWidth(), g.footerHeight),
               Qt::AlignCenter, pageFooterText(doc.footer, page + doc.firstPageNumber, pages.count()));
    p.restore();
}

namespace {

// Paints every page of the documents, one after the other, each document numbering its own
// pages: `startPage(doc)` before every page but the first sets the paper of the page coming
// and begins it. Returns the number of pages painted.
template <typename StartPage>
int paintDocuments(QPainter& painter, const std::vector<ReportDocument>& docs, double scale,
                   StartPage startPage) {
    int written = 0;
    for (const ReportDocument& doc : docs) {
        const ReportPages pages = paginate(doc);
        for (int page = 0; page < pages.count(); ++page) {
            if (written > 0)
                startPage(doc);
            painter.save();
            if (scale != 1)
                painter.scale(scale, scale);
            paintReportPage(painter, doc, pages, page);
            painter.restore();
            ++written;
        }
    }
    return written;
}

QString pdfTitle(const std::vector<ReportDocument>& docs) {
    if (docs.empty())
        return QString();
    QString title = docs.front().fileName.isEmpty() ? docs.front().header.title : docs.front().fileName;
    title.remove(QChar(u' ')).remove(QChar(u'　'));
    return title;
}

// Through Qt's PDF writer: the way for fonts the program's own writer cannot embed.
int writeQtPdf(const std::vector<ReportDocument>& docs, OutputFile& out) {
    constexpr int kDpi = 600;
    QPdfWriter writer(&out.device());
    writer.setCreator(QStringLiteral("新公益法人会計K9"));
    writer.setResolution(kDpi);
    writer.setTitle(pdfTitle(docs));
    writer.setPageLayout(
        QPageLayout(QPageSize(docs.front().pageSize), docs.front().orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        out.fail(QStringLiteral("PDFの作成を始められません。"));
    const int written = paintDocuments(painter, docs, kDpi / 96.0, [&](const ReportDocument& doc) {
        writer.setPageSize(QPageSize(doc.pageSize));
        writer.setPageOrientation(doc.orientation);
        writer.newPage();
    });
    if (!painter.end())
        out.fail(QStringLiteral("PDFの作成を終えられません。"));
    return written;
}

} // namespace

int writeReportPdf(const std::vector<ReportDocument>& docs, const QString& file) {
    // Fonts and the PDF painter need the graphics side of Qt (the offscreen platform will do).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw K9Error(QStringLiteral("PDF出力には画面なしのグラフィック環境が必要です。"));
    OutputFile out(file);
    const std::vector<ReportDocument> one{ReportDocument{}};
    const std::vector<ReportDocument>& list = docs.empty() ? one : docs;
    int written = 0;
    if (PdfDocument::canEmbed(reportFont(ReportFace::Mincho, 9)) &&
        PdfDocument::canEmbed(reportFont(ReportFace::Gothic, 9))) {
        PdfDocument pdf(out.device());
        pdf.setCreator(QStringLiteral("新公益法人会計K9"));
        pdf.setTitle(pdfTitle(list));
        const auto paper = [](const ReportDocument& doc) {
            const ReportGeometry g = reportGeometry(doc);
            return QSizeF(g.pageWidth, g.pageHeight);
        };
        pdf.setPageSize(paper(list.front()));
        QPainter painter;
        if (!painter.begin(&pdf))
            out.fail(QStringLiteral("PDFの作成を始められません。"));
        written = paintDocuments(painter, list, 1, [&](const ReportDocument& doc) {
            pdf.setPageSize(paper(doc));
            pdf.newPage();
        });
        if (!painter.end())
            out.fail(QStringLiteral("PDFの作成を終えられません。"));
    } else {
        written = writeQtPdf(list, out);
    }
    out.commit();
    return written;
}

QImage renderReportPage(const ReportDocument& doc, int page, int dpi) {
    const ReportGeometry g = reportGeometry(doc);
    const double factor = dpi / 96.0;
    QImage image(static_cast<int>(std::ceil(g.pageWidth * factor)),
                 static_cast<int>(std::ceil(g.pageHeight * factor)), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(factor, factor);
    paintReportPage(painter, doc, paginate(doc), page);
    painter.end();
    return image;
}

} // namespace k9
