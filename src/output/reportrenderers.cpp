// SPDX-License-Identifier: GPL-3.0-or-later
// The printed pages and the CSV lines of a report table, and the choice of the file format.
#include "output/reportrenderers.h"

#include "store/errors.h"

namespace k9 {
namespace {

// The column kinds that print in the amount font and, in CSV, leave an empty cell unquoted; Date
// is not among them, so an empty date cell is quoted like text.
bool numeric(ReportColumnKind kind) {
    return kind == ReportColumnKind::Amount || kind == ReportColumnKind::Ratio ||
           kind == ReportColumnKind::Integer;
}

// Texts and dates are quoted in CSV, numbers bare; an empty cell follows its column.
bool quotedInCsv(const ReportCell& cell, ReportColumnKind columnKind) {
    // The cell's own kind decides first, and only an Empty cell falls back to its column. An empty
    // cell in an Amount column becomes a bare empty field, while in a Text or Date column it
    // becomes a quoted "" field.
    switch (cell.kind) {
    case ReportCell::Kind::Text:
    case ReportCell::Kind::Date:
        return true;
    case ReportCell::Kind::Amount:
    case ReportCell::Kind::Ratio:
    case ReportCell::Kind::Integer:
        return false;
    case ReportCell::Kind::Empty:
        break;
    }
    return !numeric(columnKind);
}

// Summary items have no column of their own, so their value's kind stands in for one; Text and
// Empty both map to Text, which makes an empty summary value quoted.
ReportColumnKind kindOfCell(const ReportCell& cell) {
    switch (cell.kind) {
    case ReportCell::Kind::Amount:
        return ReportColumnKind::Amount;
    case ReportCell::Kind::Ratio:
        return ReportColumnKind::Ratio;
    case ReportCell::Kind::Integer:
        return ReportColumnKind::Integer;
    case ReportCell::Kind::Date:
        return ReportColumnKind::Date;
    case ReportCell::Kind::Text:
    case ReportCell::Kind::Empty:
        break;
    }
    return ReportColumnKind::Text;
}

// A cell as printed: the amount's negative mark of the page setup and its parentheses.
QString printedCellText(const ReportTable& table, const ReportCell& cell, const ReportTable::Column& column) {
    // Only amounts get the negative mark and parentheses. The mark replaces just a leading '-', so
    // with a mark "▲" the text "-1,200" prints as "▲1,200", and a bracketed cell as "(▲1,200)".
    // With no mark set, the '-' stays.
    QString text = reportCellText(cell, column, ReportOutput::Print);
    if (cell.kind != ReportCell::Kind::Amount)
        return text;
    if (!table.page.negativeMark.isEmpty() && text.startsWith(QChar(u'-')))
        text = table.page.negativeMark + text.mid(1);
    return cell.bracketed ? QStringLiteral("(") + text + QStringLiteral(")") : text;
}

} // namespace

ReportDocument reportAsPages(const ReportTable& table) {
    ReportDocument doc;
    // The page setup is copied field by field, so a field added to the page setup and to
    // ReportDocument is lost in print unless it is copied here too.
    doc.header = table.header;
    doc.rowHeight = table.page.rowHeight;
    doc.nameFontSize = table.page.nameFontSize;
    doc.amountFontSize = table.page.amountFontSize;
    doc.newPageOnGroup = table.page.newPageOnGroup;
    doc.groupsOnOddPages = table.page.groupsOnOddPages;
    doc.orientation = table.page.orientation;
    doc.pageSize = table.page.pageSize;
    doc.footer = table.page.footer;
    doc.firstPageNumber = table.page.firstPageNumber;
    doc.topMargin = table.page.topMargin;
    doc.tableShare = table.page.tableShare;
    doc.fileName = table.fileName;
    doc.columnHeader = table.page.columnHeader;

    // Indexes into table.columns in print order; doc.columns and each row's cells follow this
    // order, so cell k prints under column k.
    const std::vector<int> columns = table.columnsFor(ReportOutput::Print);
    for (int c : columns) {
        const ReportTable::Column& spec = table.columns[static_cast<std::size_t>(c)];
        ReportColumn col;
        col.caption = reportColumnCaption(spec, ReportOutput::Print);
        col.width = spec.width;
        col.amount = numeric(spec.kind);
        // Only the horizontal bits are kept. Since align is set whenever the table gives one, it
        // overrides the amount and centred defaults in the renderer.
        col.align = reportAlignment(spec, ReportOutput::Print) & Qt::AlignHorizontal_Mask;
        doc.columns.push_back(std::move(col));
    }
    // One cache per printed column position k, holding the last date seen and its printed text; a
    // null text means nothing has been formatted yet.
    std::vector<std::pair<QDate, QString>> lastDates(columns.size());
    const std::vector<int> printed = table.rowsFor(ReportOutput::Print);
    doc.rows.reserve(printed.size());
    for (int r : printed) {
        const ReportTable::Row& src = table.rows[static_cast<std::size_t>(r)];
        ReportRow row;
        // A Total emphasis wins over keepWithNext; a keepWithNext row becomes a GroupHeader, which
        // pagination never leaves as the last row of a page.
        row.kind = src.emphasis == ReportEmphasis::Total ? ReportRow::Kind::Total
                   : src.keepWithNext                    ? ReportRow::Kind::GroupHeader
                                                         : ReportRow::Kind::Detail;
        // A row without cells (a blank page filler) stays without texts; in others a cell
        // past the row's end prints empty.
        if (!src.cells.empty()) {
            row.cells.reserve(static_cast<qsizetype>(columns.size()));
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const int c = columns[k];
                const ReportCell& cell = table.cell(src, c);
                // A date column repeats the date of the row above on most rows of a journal:
                // its text is formatted once.
                if (cell.kind == ReportCell::Kind::Date) {
                    auto& [date, text] = lastDates[k];
                    // The isNull test forces a format on the first date of a column, even when
                    // that date equals the cache's default-constructed, invalid QDate.
                    if (cell.date != date || text.isNull()) {
                        date = cell.date;
                        text = printedCellText(table, cell, table.columns[static_cast<std::size_t>(c)]);
                    }
                    row.cells << text;
                    continue;
                }
                row.cells << printedCellText(table, cell, table.columns[static_cast<std::size_t>(c)]);
            }
        }
        row.fill = src.shading;
        // fill carries any shading colour and is painted whenever it is valid; shaded is set only
        // for exactly the report grey.
        row.shaded = src.shading.isValid() && src.shading == reportShading();
        row.bold = src.bold;
        row.ruleAbove = src.ruleAbove;
        row.spansRow = src.spansColumns;
        row.keepWithPrevious = src.keepWithPrevious;
        row.group = src.group;
        // Pagination counts a row as `lines` row heights, so zero or a negative count is raised to
        // one row height.
        row.lines = std::max(1, src.lines);
        row.seals = src.seals;
        row.sealDiagonals = src.sealDiagonals;
        row.text = src.printText;
        // A scale of zero or less would print no readable text, so it falls back to the row's own
        // size.
        row.fontScale = src.printFontScale > 0 ? src.printFontScale : 1;
        row.spanAlign = src.printAlign & Qt::AlignHorizontal_Mask;
        doc.rows.push_back(std::move(row));
    }
    return doc;
}

// One document per table, in the tables' order, each with its own page numbering.
std::vector<ReportDocument> reportAsPages(const std::vector<ReportTable>& tables) {
    std::vector<ReportDocument> docs;
    docs.reserve(tables.size());
    for (const ReportTable& t : tables)
        docs.push_back(reportAsPages(t));
    return docs;
}

CsvWriter reportAsCsv(const std::vector<ReportTable>& tables) {
    CsvWriter csv;
    // Caption lines and blank separators are written only for several tables; a single table
    // starts directly with its column captions.
    const bool several = tables.size() > 1;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const ReportTable& table = tables[t];
        if (several) {
            if (t > 0)
                csv.addRow({});
            csv.addHeader({table.caption});
        }
        const std::vector<int> columns = table.columnsFor(ReportOutput::Csv);
        QStringList captions;
        for (int c : columns)
            captions << reportColumnCaption(table.columns[static_cast<std::size_t>(c)], ReportOutput::Csv);
        csv.addHeader(captions);
        for (int r : table.rowsFor(ReportOutput::Csv)) {
            const ReportTable::Row& row = table.rows[static_cast<std::size_t>(r)];
            std::vector<CsvField> fields;
            fields.reserve(columns.size());
            for (int c : columns) {
                const ReportTable::Column& spec = table.columns[static_cast<std::size_t>(c)];
                const ReportCell& cell = table.cell(row, c);
                fields.push_back(
                    {reportCellText(cell, spec, ReportOutput::Csv), quotedInCsv(cell, spec.kind)});
            }
            csv.addRow(fields);
        }
        // The Csv summary items all go on one line after the rows, each label as a quoted field
        // before its value; no line is written when no item is meant for CSV.
        std::vector<CsvField> summary;
        for (const auto& item : table.summary) {
            if (!item.outputs.testFlag(ReportOutput::Csv))
                continue;
            if (!item.label.isEmpty())
                summary.push_back({item.label, true});
            // The spec is otherwise default-constructed, so the summary value's text depends on
            // nothing but its kind.
            ReportTable::Column spec;
            spec.kind = kindOfCell(item.value);
            summary.push_back(
                {reportCellText(item.value, spec, ReportOutput::Csv), quotedInCsv(item.value, spec.kind)});
        }
        if (!summary.empty())
            csv.addRow(summary);
    }
    return csv;
}

std::optional<ReportFormat> reportFormatFromName(const QString& name) {
    // Surrounding blanks and case are ignored, so " PDF " gives Pdf.
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("csv"))
        return ReportFormat::Csv;
    if (n == QLatin1String("pdf"))
        return ReportFormat::Pdf;
    if (n == QLatin1String("xlsx"))
        return ReportFormat::Xlsx;
    return std::nullopt;
}

QString reportFormatName(ReportFormat format) {
    switch (format) {
    case ReportFormat::Csv:
        return QStringLiteral("csv");
    case ReportFormat::Pdf:
        return QStringLiteral("pdf");
    case ReportFormat::Xlsx:
        // Xlsx falls through to the return after the switch, so every path of the function returns
        // a name.
        break;
    }
    return QStringLiteral("xlsx");
}

void writeReport(const std::vector<ReportTable>& tables, ReportFormat format, const QString& file) {
    switch (format) {
    case ReportFormat::Csv:
        reportAsCsv(tables).save(file);
        return;
    case ReportFormat::Pdf:
        // All tables are laid out first and then written into a single PDF file, one after the
        // other.
        writeReportPdf(reportAsPages(tables), file);
        return;
    case ReportFormat::Xlsx:
        reportAsSheet(tables, file);
        return;
    }
}

bool writeReportAsked(const std::vector<ReportTable>& tables, ReportFormat format, const QString& file,
                      Prompter& prompter) {
    // Nothing is written unless confirmOverwrite agrees, so a refusal leaves the existing file as
    // it was.
    if (!confirmOverwrite(file, prompter))
        return false;
    writeReport(tables, format, file);
    return true;
}

} // namespace k9
