// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a journal CSV file into the data folder's journal (denpyou1): the header line of
// the seventeen journal column names in double quotes, then one journal line per row, CP932
// (or UTF-8) text of exactly seventeen items. Every voucher is checked by the voucher rules
// that voucher entry uses (a date from the fiscal-year start,
// postable accounts, registered sub-accounts, codes and amounts paired on each side, a
// registered unit, debits equal to credits per voucher); the first bad line refuses the
// whole file with its line number, and nothing is imported. A good file is imported in one
// transaction: each of its vouchers replaces the journal's voucher of the same number
// (all of that voucher's lines), the others are added.
#pragma once

#include "store/errors.h"
#include "store/journalrow.h"
#include "store/money.h"
#include "store/strictcsv.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace k9 {

class Database;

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
};

struct JournalImportResult {
    int lines = 0;    // journal lines written
    int vouchers = 0; // vouchers written
    int replaced = 0; // of which replaced a voucher of the same number
    FileEncoding encoding = FileEncoding::Cp932;
};

// Reads and checks the file's lines against the data folder's chart, units and fiscal-year
// start (checkVoucher for every voucher). Raises JournalImportError for the first bad line.
JournalCsvContent readJournalCsv(Database& aaa, StrictCsvReader& in);
JournalCsvContent readJournalCsv(Database& aaa, const QByteArray& bytes);

// Checks and imports a journal CSV file's bytes in one write transaction on `aaa`, taken
// before the journal's voucher numbers are read. Raises JournalImportError (nothing
// imported) or StoreError.
JournalImportResult importJournalCsv(Database& aaa, const QByteArray& bytes);

// The same for a file, read line by line (its refusals name it). Raises K9Error when the
// file cannot be read.
JournalImportResult importJournalFile(Database& aaa, const QString& file);

// The text batch mode and the screens show after an import.
QString journalImportSummary(const JournalImportResult& result);

} // namespace k9
