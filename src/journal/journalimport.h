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

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace k9 {

class Database;

// A line of the file that cannot be imported; nothing was imported.
class JournalImportError : public K9Error {
public:
    // `column` is the item (1..17) the refusal names, 0 when it concerns the whole line;
    // `position` the character within the line for a fault of the text itself (0 = none).
    JournalImportError(int lineNumber, int column, const QString& reason, int position = 0);
    int lineNumber() const { return m_line; } // 1 = the header line
    int column() const { return m_column; }
    const QString& reason() const { return m_reason; }

private:
    int m_line;
    int m_column;
    QString m_reason;
};

// The seventeen journal columns in file order.
const QStringList& journalCsvColumns();

// One journal line read from the file.
struct ImportedLine {
    int fileLine = 0; // line number in the file
    JournalRow row;
};

// The text encodings a journal file may be written in.
enum class FileEncoding { Cp932, Utf8, Utf8Bom };
QString encodingName(FileEncoding e);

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

// Decodes the file's bytes: CP932 as the format says, or UTF-8 (with or without a byte
// order mark) when the bytes are valid UTF-8. Raises JournalImportError naming the line and
// character of the first byte that is valid in neither.
QString decodeJournalText(const QByteArray& bytes, FileEncoding* encoding);

// Reads and checks the file's lines against the data folder's chart, units and fiscal-year
// start (checkVoucher for every voucher). Raises JournalImportError for the first bad line.
JournalCsvContent readJournalCsv(Database& aaa, const QByteArray& bytes);

// Checks and imports a journal CSV file's bytes in one write transaction on `aaa`, taken
// before the journal's voucher numbers are read. Raises JournalImportError (nothing
// imported) or StoreError.
JournalImportResult importJournalCsv(Database& aaa, const QByteArray& bytes);

// The same for a file. Raises K9Error when the file cannot be read.
JournalImportResult importJournalFile(Database& aaa, const QString& file);

// The text batch mode and the screens show after an import.
QString journalImportSummary(const JournalImportResult& result);

} // namespace k9
