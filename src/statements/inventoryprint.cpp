// SPDX-License-Identifier: GPL-3.0-or-later
// The property inventory's report table.
#include "statements/inventoryprint.h"

#include "output/reportheader.h"
#include "reports/chartlines.h"
#include "store/captions.h"
#include "store/session.h"

namespace k9 {

// Printing zero-balance lines for their notes only makes sense when the notes column is printed,
// so without notes that option is forced off and every later step sees the tied pair.
InventoryPrintOptions tiedInventoryOptions(InventoryPrintOptions options) {
    if (!options.notes)
        options.zeroLinesWithNotes = false;
    return options;
}

// Gives 0 when zero-balance lines with notes may print and 1 otherwise; inventoryReport stores
// this in the session's printZeroLines.
int inventoryPrintZeroLines(const InventoryPrintOptions& options) {
    return options.zeroLinesWithNotes ? 0 : 1;
}

// Decides the paper and CSV rows. The net-asset line and any non-zero balance always print. A
// zero-balance line prints only if it is a heading (FlgA 9) or carries a note that is not just
// blanks, and then only with zeroLinesWithNotes; a zero line with the note "  " never prints.
bool printedInventoryLine(const InventoryLine& line, const InventoryPrintOptions& options) {
    if (line.kind == InventoryLineKind::NetAssets)
        return true;
    if (!line.balance.isZero())
        return true;
    const bool heading = line.flgA == 9;
    const bool noted = !line.note.trimmed().isEmpty();
    if (!heading && !noted)
        return false;
    return options.zeroLinesWithNotes;
}

// The title and its full-width spacing are shared by the header and the table.
QString inventoryPrintTitle() {
    return QStringLiteral("財　　産　　目　　録");
}

// Builds on the unit's common header but shows no start date and no seals, because the inventory
// stands as at the period end.
ReportHeader inventoryReportHeader(Session& session, const PropertyInventory& inventory) {
    ReportHeader h = unitReportHeader(session, inventoryPrintTitle());
    const HeaderCaptions captions =
        headerCaptions(session, inventory.fiscalYearStart(), QDate(), inventory.periodEnd(), false);
    QStringList sub;
    if (!captions.fiscalYear.isEmpty())
        sub << captions.fiscalYear;
    sub << QStringLiteral("資産・負債の内訳") << QStringLiteral("（単位　円）");
    h.subtitle = sub.join(QStringLiteral("　　"));
    // The inventory is drawn up as at the end of the period.
    h.periodFrom.clear();
    const QString end = formatCaptionDate(session, kCaptionPlain, inventory.periodEnd());
    // An empty end date leaves periodTo blank instead of a lone "現在".
    h.periodTo = end.isEmpty() ? QString() : end + QStringLiteral("現在");
    if (!inventory.unitName().isEmpty())
        h.unitName = inventory.unitName();
    h.seals = {};
    return h;
}

// The cells of each row must follow the column order, so the optional notes column and its cell
// are added under the same condition.
ReportTable inventoryTable(const std::vector<InventoryLine>& lines, const InventoryPrintOptions& given,
                           const ReportHeader& header) {
    const InventoryPrintOptions o = tiedInventoryOptions(given);
    ReportTable t;
    t.caption = QStringLiteral("財産目録");
    t.fileName = QStringLiteral("財産目録");
    t.header = header;
    t.header.title = inventoryPrintTitle();
    t.page.rowHeight = o.rowHeight;
    t.page.footer = o.pageNumbers ? QStringLiteral("- [PAGE#] -") : QString();
    t.page.firstPageNumber = o.firstPage;
    // Without notes the list is names and amounts only: printed narrower, centred on the page.
    if (!o.notes)
        t.page.tableShare = 0.6;

    const ReportOutputs grid = ReportOutput::Screen | ReportOutput::Sheet;
    const ReportOutputs paper = ReportOutput::Print | ReportOutput::Csv;
    t.columns = {
        {.caption = QStringLiteral("コード"),
         .width = 50,
         .gridWidth = 70,
         .outputs = grid | ReportOutput::Csv},
        {.caption = QStringLiteral("科目名"),
         .printCaption = QStringLiteral("科　　　目"),
         .width = 230,
         .gridWidth = 280},
        {.caption = QStringLiteral("注記"), .gridWidth = 420, .outputs = grid},
        {.caption = QStringLiteral("残高"),
         .kind = ReportColumnKind::Amount,
         .gridWidth = 130,
         .outputs = grid},
        {.caption = QStringLiteral("金　　額"),
         .kind = ReportColumnKind::Amount,
         .width = 110,
         .outputs = paper},
    };
    if (o.notes)
        t.columns.push_back({.caption = QStringLiteral("注　　記"), .width = 260, .outputs = paper});

    for (const InventoryLine& l : lines) {
        ReportTable::Row row;
        // Both amount cells carry the same balance: one for the screen and sheet, one for paper
        // and CSV.
        row.cells = {ReportCell::ofText(l.code), ReportCell::ofText(l.name), ReportCell::ofText(l.note),
                     ReportCell::ofAmount(l.balance), ReportCell::ofAmount(l.balance)};
        if (o.notes)
            row.cells.push_back(ReportCell::ofText(l.note));
        // Every line stays on the screen and sheet, so zero lines remain editable; print and CSV
        // get only the lines printedInventoryLine keeps.
        row.outputs = grid;
        if (printedInventoryLine(l, o))
            row.outputs |= paper;
        if (l.kind == InventoryLineKind::NetAssets) {
            row.emphasis = ReportEmphasis::Total;
            row.bold = true;
        } else if (l.flgA && *l.flgA >= 3 && *l.flgA != 9) {
            row.emphasis = ReportEmphasis::Subtotal;
        }
        // A heading is kept on the same page as the line after it.
        row.keepWithNext = l.flgA == 9;
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Batch use with default options: opening the inventory still claims and stores the lines as on
// the screen.
std::vector<ReportTable> inventoryReport(Session& session, Prompter& prompter) {
    const PropertyInventory inventory = PropertyInventory::open(session, prompter);
    const InventoryPrintOptions options;
    session.printZeroLines = inventoryPrintZeroLines(options);
    return {inventoryTable(inventory.lines(), options, inventoryReportHeader(session, inventory))};
}

} // namespace k9
