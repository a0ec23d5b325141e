// SPDX-License-Identifier: GPL-3.0-or-later
// The one banded page renderer. reportAsPages (output/reportrenderers.h) turns a ReportTable
// into a ReportDocument: the page header (period, title, corporation and unit, the five seal
// boxes), the column headers, and the rows as printed texts, each with its weight, shading
// and group. The renderer never adds amounts: it cuts the rows into pages (paginate) and
// paints a page on any QPainter, which serves the print preview, the printer, PDF files and
// PNG images alike. Sizes are report pixels (1/96 inch). Label sheets and other printouts
// that are no table paint their own pages (widgets/reportpreview.h, PaintedPages).
#pragma once

#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace k9 {

// The two faces of the printouts: "ＭＳ 明朝" for names, "ＭＳ ゴシック" for headings.
enum class ReportFace { Mincho, Gothic };

// The installed family for a face name of the printouts: "ＭＳ 明朝" and "ＭＳ Ｐ明朝" give IPA
// Mincho, "ＭＳ ゴシック" and "ＭＳ Ｐゴシック" IPA Gothic; Noto CJK when the IPA fonts are absent.
QString reportFontFamily(const QString& faceName);
QString reportFontFamily(ReportFace face);
QFont reportFont(ReportFace face, double pointSize, bool bold = false);

// The font a cell's text is printed in when the cell is `width` report pixels wide: `font`
// itself when the text fits, else a smaller size of it, down to two thirds of its size, so
// that a long account name or a large amount prints whole instead of being cut at the
// column rule (a text that needs still less is cut).
QFont fittedFont(const QFont& font, const QString& text, double width);

// Light grey of shaded rows, RGB(217, 217, 217).
QColor reportShading();

struct ReportColumn {
    QString caption;
    double width = 80;     // relative width; the columns are fitted to the printable width
    bool amount = false;   // printed in the amount font, right-aligned
    bool centred = false;  // a text column printed centred
    Qt::Alignment align{}; // when set, the horizontal alignment instead of the two above
};

struct ReportRow {
    enum class Kind {
        Detail,      // an ordinary line
        GroupHeader, // opens a group; never left alone at the foot of a page
        Total        // a sum line, bold with a rule above
    };
    Kind kind = Kind::Detail;
    QStringList cells;   // one text per column; missing cells print empty
    bool shaded = false; // printed on reportShading()
    QColor fill;         // a row's own background; when valid it is used instead of the shading
    bool bold = false;
    bool ruleAbove = true;         // the separator between this row and the one above
    bool spansRow = false;         // the first cell prints across the whole row, without column rules
    bool keepWithPrevious = false; // stays on the page of the row above when the block fits a page
    QString group;                 // a change of group between two rows is a group break
    // Forms (voucher forms, receipt and payment statements) lay their boxes out as rows:
    int lines = 1; // the row's height in row heights; its texts wrap within it, from the top
    // Non-empty: the row prints a row of seal boxes, one per title (a blank title still draws
    // its box), at the right; the first cell, when given, prints at the left as a label.
    QStringList seals;
    bool sealDiagonals = false; // a box whose title is blank is struck through diagonally
    QColor text;                // the text colour (a receipt's red title); invalid = black
    double fontScale = 1;       // the text size relative to the row's font (a form's title)
    Qt::Alignment spanAlign{};  // a spanning row's horizontal alignment; empty = left
};

struct ReportHeader {
    QString title;
    QString periodFrom; // "令和2年 4月 1日から"
    QString periodTo;   // "令和3年 3月31日まで"
    QString corporationLabel;
    QString corporationName;
    QString unitLabel;
    QString unitName;
    std::array<QString, 5> seals; // captions of the seal boxes; an empty caption draws no box
    QString subtitle;             // an optional line under the title (an account name)
};

struct ReportDocument {
    ReportHeader header;
    std::vector<ReportColumn> columns;
    std::vector<ReportRow> rows;
    double rowHeight = 16;         // PrintRowHeight
    double nameFontSize = 9;       // PrintNameFontSize, the text columns
    double amountFontSize = 9;     // PrintAmountFontSize, the amount columns
    bool newPageOnGroup = false;   // every group after the first starts a new page
    bool groupsOnOddPages = false; // with newPageOnGroup a group starts on an odd page
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize::PageSizeId pageSize = QPageSize::A4; // the paper (A5 and B5 voucher forms)
    QString footer = QStringLiteral("[PAGE#] / [TOTALPAGES#]");
    int firstPageNumber = 1;          // the number "[PAGE#]" gives on the first page
    std::optional<double> topMargin;  // above the title; nullopt = ReportGeometry's margin
    std::optional<double> tableShare; // the table's share of the printable width, centred
    QString fileName;                 // offered for a PDF of the document; empty = the title
    bool columnHeader = true;         // false: no column header band (a form's rows carry their labels)
};

// The rows of each page, as indexes into ReportDocument::rows. A document without rows has
// one empty page.
struct ReportPages {
    std::vector<std::vector<int>> pages;
    int count() const { return static_cast<int>(pages.size()); }
};

// Page geometry in report pixels: the document's paper (A4 unless it says otherwise) with fixed margins, the
// header band, the column header and the footer.
struct ReportGeometry {
    double pageWidth = 0;
    double pageHeight = 0;
    double margin = 36;
    double top = 36; // above the header band: the margin, or the document's top margin
    double headerHeight = 118;
    double columnHeaderHeight = 26; // 0 on a page without a column header band
    double footerHeight = 24;
    double bodyTop() const { return top + headerHeight + columnHeaderHeight; }
    double bodyHeight() const { return pageHeight - bodyTop() - footerHeight - margin; }
    double printableWidth() const { return pageWidth - 2 * margin; }
};
ReportGeometry reportGeometry(const ReportDocument& doc);

// Cuts the rows into pages: as many rows of rowHeight as the body holds; with
// newPageOnGroup a change of group starts a new page (with groupsOnOddPages an odd-numbered
// one, an empty page put before it when needed); a group header that would end a page
// moves to the next one; a block of rows kept with the row above moves to the next page
// whole when it would be cut and fits on one page.
// Rows several lines high (ReportRow::lines) take that many row heights; a row taller than
// a page fills a page of its own.
ReportPages paginate(const ReportDocument& doc);

// The footer text with "[PAGE#]" and "[TOTALPAGES#]" replaced: "2 / 5".
QString pageFooterText(const QString& pattern, int page, int totalPages);

// Paints page `page` (0-based) of the document. The painter's coordinates must be report
// pixels with (0, 0) at the corner of the paper.
void paintReportPage(QPainter& painter, const ReportDocument& doc, const ReportPages& pages, int page);

// Writes the documents one after the other into a PDF file (fonts embedded); each document
// keeps its own page numbering. Returns the number of pages written. Needs a
// QGuiApplication. The file goes through an OutputFile (store/outputfile.h): replaced only by
// the whole new one. Raises K9Error naming the file and the cause when it cannot be written.
int writeReportPdf(const std::vector<ReportDocument>& docs, const QString& file);

// Page `page` as an image at `dpi` dots per inch on white. Needs a QGuiApplication.
QImage renderReportPage(const ReportDocument& doc, int page, int dpi = 96);

} // namespace k9
