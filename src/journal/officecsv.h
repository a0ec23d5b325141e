// SPDX-License-Identifier: GPL-3.0-or-later
// The voucher CSV of an outside bookkeeping office: thirteen columns 部門コード, 部門名, 年月日,
// 借方コード, 借方科目, 借方金額, 貸方コード, 貸方科目, 貸方金額, 摘要名１（半30文字）,
// 摘要名２（半30文字）, 伝票番号, 枝番. The export fills them from the journal (the names left
// empty); the import reads the unit, the date, both codes and amounts and the first
// description, takes only the lines of the chosen unit whose eleventh item (the office's
// "読込列") is empty, groups the lines into vouchers by the file's voucher number (by a change
// of date where a line has none), numbers the lines of each voucher from 1, checks every
// voucher by the voucher rules and appends them all under new numbers of the numbering, or
// nothing.
#pragma once

#include "store/strictcsv.h"

#include <QString>
#include <QStringList>

namespace k9 {

class CsvWriter;
class Database;
class Prompter;

// The thirteen header labels, in file order.
const QStringList& officeCsvLabels();

// The lines of the vouchers numbered from..to (every unit) in the office layout.
CsvWriter officeCsv(Database& aaa, long long fromNo, long long toNo);
// Writes officeCsv to `file` (asking before a file is written over; false when not answered
// Yes). Raises K9Error when the file cannot be written.
bool exportOfficeCsv(Database& aaa, long long fromNo, long long toNo, const QString& file,
                     Prompter& prompter);

struct OfficeImportResult {
    int lines = 0;    // journal lines written
    int vouchers = 0; // vouchers written
    int skipped = 0;  // lines of other units or with the 読込列 filled
    int firstNumber = 0, lastNumber = 0;
    FileEncoding encoding = FileEncoding::Cp932;
};

// Reads the file (its first line is the header) and appends its vouchers of `unit` in one
// transaction, numbered by `numbering` (VoucherNumbering). Raises JournalImportError
// (CsvFileError) naming the line of the first fault; nothing is written then.
OfficeImportResult importOfficeFile(Database& aaa, const QString& file, int unit, int numbering);
OfficeImportResult importOfficeCsv(Database& aaa, const QByteArray& bytes, int unit, int numbering);

// "仕訳件数【N】のデータ読込が完了しました。" with the skipped lines after it.
QString officeImportSummary(const OfficeImportResult& result);

} // namespace k9
