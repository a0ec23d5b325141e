// SPDX-License-Identifier: GPL-3.0-or-later
// The renderers of a ReportTable, named after their output, and writeReport, the one place
// where a file format is chosen. Every batch verb and every "エクセル出力" button writes its
// file through writeReport; screens show a table through ReportTableModel
// (output/reporttablemodel.h) and its printout through reportAsPages.
#pragma once

#include "output/reportpages.h"
#include "output/reporttable.h"
#include "store/csv.h"

#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Prompter;

// The printed form of a table: its Print columns (printed captions, relative widths,
// alignment, the amount font for numbers) and its Print rows with their weight, shading,
// group and page hints, under the table's page header and page setup.
ReportDocument reportAsPages(const ReportTable& table);
std::vector<ReportDocument> reportAsPages(const std::vector<ReportTable>& tables);

// The CSV lines of the tables, each table its Csv columns and rows: a header line of the
// captions, one line per row (texts and dates quoted, even when empty; amounts as plain
// decimals, ratios with one decimal and integers bare, empty when blank), then the Csv
// summary items on one line. A file of several tables starts each with its caption on a line
// of its own and leaves an empty line between them. Raises EncodingError for text CP932
// cannot carry.
CsvWriter reportAsCsv(const std::vector<ReportTable>& tables);

// Writes the tables to an .xlsx file (replacing it), one worksheet per table named after its
// caption: the caption on the first line, the Sheet column captions (frozen), the Sheet rows
// (amounts as numbers "#,##0", ratios as numbers, dates as dates; subtotals and totals bold,
// a rule above a total) and the Sheet summary items on a line of their own. Column widths
// follow the widest text. Raises SpreadsheetError (output/spreadsheet.h) when the file cannot
// be written: its message is the export message, then the file and the cause in Japanese.
void reportAsSheet(const std::vector<ReportTable>& tables, const QString& file);

// The file formats of writeReport.
enum class ReportFormat { Csv, Pdf, Xlsx };
// "csv", "pdf", "xlsx" (any case); nullopt for anything else.
std::optional<ReportFormat> reportFormatFromName(const QString& name);
// "csv", "pdf", "xlsx".
QString reportFormatName(ReportFormat format);

// Writes the tables to `file` in `format`: CSV (reportAsCsv), PDF (reportAsPages, one table
// after the other, each numbering its own pages) or xlsx (reportAsSheet), each through an
// OutputFile (store/outputfile.h): an existing file is replaced only by the whole new one, and
// a device, a folder or a name in a missing folder is refused; asking first is the caller's
// part (confirmOverwrite in store/csv.h). PDF needs a QGuiApplication (batch mode runs on the
// offscreen platform). Raises K9Error with the message to show (naming the file and the cause)
// when the file cannot be written; the previous file is then unchanged.
void writeReport(const std::vector<ReportTable>& tables, ReportFormat format, const QString& file);

// writeReport after asking before an existing file is replaced (confirmOverwrite): false,
// leaving the file untouched, unless the answer was Yes.
bool writeReportAsked(const std::vector<ReportTable>& tables, ReportFormat format, const QString& file,
                      Prompter& prompter);

} // namespace k9
