// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a journal CSV file into the data folder's journal (denpyou1): the header line of
// the seventeen journal column names in double quotes, then one journal line per row, CP932
// (or UTF-8) text of exactly seventeen items. Every voucher is checked by the voucher rules
// that voucher entry uses (a date from the fiscal-year start,
// postable accounts, registered sub-accounts, codes and amounts paired on each side, a
// registered unit, debits equal to credits per voucher); the first bad line refuses the
// whole file with its line number, and nothing is imported. A good file is imported in one
// transaction, in one of two modes: overwrite (each of its vouchers replaces the journal's
// voucher of the same number, all of that voucher's lines, the others are added under their
// own numbers) or append (every voucher of the file is added under a new number from the
// numbering of voucher entry, its lines numbered from 1 in file order).
#pragma once

#include "store/errors.h"
#include "store/journalrow.h"
#include "store/money.h"
#include "store/strictcsv.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace k9 {

class CsvWriter;
class Database;
class Prompter;

// A line of the file that cannot be imported; nothing was imported.
using JournalImportError = CsvFileError;

// The seventeen journal columns in file order.
const QStringList& journalCsvColumns();

// One journal line read from the file.
struct ImportedLine {
    int fileLine = 0; // line number in the file
    JournalRow row;
};

struct JournalCsvContent {
    FileEncoding encoding = FileEncoding::Cp932;
    std::vector<ImportedLine> lines;
    int skipped = 0; // lines of other units left out
};

// How the file's vouchers enter the journal.
enum class JournalImportMode {
    Overwrite, // 同期上書及び新規登録: the file's voucher numbers are kept, a stored voucher of
               // the same number is replaced whole
    Append,    // 無条件追加: every voucher takes a new number, its lines numbered 1, 2, …
};

struct JournalImportOptions {
    JournalImportMode mode = JournalImportMode::Overwrite;
    // Only the file's lines of this unit are taken (the others are counted as skipped); in
    // overwrite mode a stored voucher of another unit is then never replaced.
    std::optional<int> unit;
    // The voucher numbering (VoucherNumbering) new numbers of the append mode follow.
    int numbering = 0;
};

struct JournalImportResult {
    int lines = 0;                       // journal lines written
    int vouchers = 0;                    // vouchers written
    int replaced = 0;                    // of which replaced a voucher of the same number
    int skipped = 0;                     // lines of other units left out
    int firstNumber = 0, lastNumber = 0; // the voucher numbers written (lowest, highest)
    JournalImportMode mode = JournalImportMode::Overwrite;
    FileEncoding encoding = FileEncoding::Cp932;
};

// Reads and checks the file's lines against the data folder's chart, units and fiscal-year
// start (checkVoucher for every voucher). Raises JournalImportError for the first bad line.
JournalCsvContent readJournalCsv(Database& aaa, StrictCsvReader& in,
                                 const JournalImportOptions& options = {});
JournalCsvContent readJournalCsv(Database& aaa, const QByteArray& bytes,
                                 const JournalImportOptions& options = {});

// Checks and imports a journal CSV file's bytes in one write transaction on `aaa`, taken
// before the journal's voucher numbers are read. Raises JournalImportError (nothing
// imported) or StoreError.
JournalImportResult importJournalCsv(Database& aaa, const QByteArray& bytes,
                                     const JournalImportOptions& options = {});

// The same for a file, read line by line (its refusals name it). Raises K9Error when the
// file cannot be read.
JournalImportResult importJournalFile(Database& aaa, const QString& file,
                                      const JournalImportOptions& options = {});

// For each of the seventeen journal columns, the 1-based column of the file that holds it
// (0: the file has none), so that a refusal names the file's own column.
using ImportColumns = std::array<int, journalrow::kColumnCount>;

// Checks the vouchers of lines read from a file for the append mode: lines of one voucher (one
// SNo) share their date and unit, no line number twice, every voucher by the voucher rules
// against the data folder's chart and year totals (each voucher added before the next is
// checked). Raises JournalImportError naming the file line of the fault.
void checkImportedVouchers(Database& aaa, const StrictCsvReader& in, const std::vector<ImportedLine>& lines,
                           const ImportColumns& fileColumn);

// Writes checked journal lines in one immediate transaction, in the options' mode. The lines
// are grouped into vouchers by their SNo; in append mode each group takes the next number of
// the numbering (nextVoucherNumber for its unit) and its lines 1, 2, … in the given order.
// Shared by the journal CSV and the office-layout import.
JournalImportResult writeImportedLines(Database& aaa, const std::vector<ImportedLine>& lines,
                                       const JournalImportOptions& options);

// The lines of the vouchers numbered from..to (every unit), in voucher and line order, as
// the journal CSV: the header of the seventeen column names, then one line per journal line.
// The file reads back with importJournalCsv into the same journal.
CsvWriter journalCsv(Database& aaa, long long fromNo, long long toNo);

// Writes journalCsv to `file` (asking before a file is written over; false when not
// answered Yes). Raises K9Error when the file cannot be written.
bool exportJournalCsv(Database& aaa, long long fromNo, long long toNo, const QString& file,
                      Prompter& prompter);

// The text batch mode and the screens show after an import.
QString journalImportSummary(const JournalImportResult& result);

} // namespace k9
