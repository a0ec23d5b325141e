// SPDX-License-Identifier: GPL-3.0-or-later
// Grid texts and CSV files of the general ledger.
#include "ledgers/ledgerexport.h"

#include "store/csv.h"
#include "store/prompter.h"

#include <QDir>

namespace k9::ledger {
namespace {

// An invalid date gives an empty text, so a row without a date leaves its cell blank in both the
// grid and the CSV instead of showing Qt's text for an invalid date.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// A row whose voucher is unset gives an empty text. Both the grid and the CSV's Denpyou_No field
// rely on this.
QString voucherText(const LedgerRow& r) {
    return r.voucher ? QString::number(*r.voucher) : QString();
}

// The second member of CsvField tells the writer to enclose the text in quotes. Dates and names go
// through here.
CsvField quoted(const QString& text) {
    return {text, true};
}

// Voucher and sub numbers go unquoted through here.
CsvField bare(const QString& text) {
    return {text, false};
}

// An amount as the table-to-CSV writer writes a MONEY column: a plain decimal.
CsvField amount(Money m) {
    // csvText decides the quoting itself through the out-parameter, so amount cells follow its
    // rule for MONEY rather than a choice made in this file.
    bool quote = false;
    const QString text = csvText(m.toVariant(), QStringLiteral("MONEY"), &quote);
    return {text, quote};
}

} // namespace

// The list is built once, on the first call, and then shared. Its order follows LedgerColumn, so
// captions[i] belongs to the column with value i, and ledgerColumns indexes it that way.
const QStringList& gridCaptions() {
    static const QStringList captions = {
        QStringLiteral("伝票番号"), QStringLiteral("日付"),     QStringLiteral("税区分"),
        QStringLiteral("相手科目"), QStringLiteral("摘要名１"), QStringLiteral("摘要名２"),
        QStringLiteral("借　　方"), QStringLiteral("貸　　方"), QStringLiteral("残　　高")};
    return captions;
}

bool isAmountColumn(LedgerColumn column) {
    return column == LedgerColumn::Debit || column == LedgerColumn::Credit || column == LedgerColumn::Balance;
}

QString gridText(const LedgerRow& row, LedgerColumn column) {
    switch (column) {
    case LedgerColumn::Voucher:
        return voucherText(row);
    case LedgerColumn::Date:
        return dateText(row.date);
    case LedgerColumn::TaxClass:
        return row.taxClass;
    case LedgerColumn::Counter:
        return row.counterName;
    case LedgerColumn::Description1:
        return row.tekiyou1;
    case LedgerColumn::Description2:
        return row.tekiyou2;
    case LedgerColumn::Debit:
        return row.debit.format();
    case LedgerColumn::Credit:
        return row.credit.format();
    case LedgerColumn::Balance:
        return row.balance.format();
    }
    // Reached only for a value outside the nine enumerators.
    return {};
}

QString defaultCsvFile() {
    return QDir::homePath() + QStringLiteral("/元帳.CSV");
}

// Each row gives ten fields in the order of the ten header names, so a column added to one must be
// added to the other. Sub_No and Ahojokamoku appear here but not in the grid.
void writeLedgerCsv(const std::vector<LedgerRow>& rows, CsvWriter& writer) {
    writer.addHeader({QStringLiteral("Denpyou_No"), QStringLiteral("Sub_No"), QStringLiteral("hizuke"),
                      QStringLiteral("aitekamoku"), QStringLiteral("Ahojokamoku"), QStringLiteral("tekiyou1"),
                      QStringLiteral("tekiyou2"), QStringLiteral("Lkingaku"), QStringLiteral("Rkingaku"),
                      QStringLiteral("zandaka")});
    for (const auto& r : rows)
        writer.addRow({bare(voucherText(r)), bare(r.subNo ? QString::number(*r.subNo) : QString()),
                       quoted(dateText(r.date)), quoted(r.counterName), quoted(r.ownSubName),
                       quoted(r.tekiyou1), quoted(r.tekiyou2), amount(r.debit), amount(r.credit),
                       amount(r.balance)});
}

bool exportLedgerCsv(const std::vector<LedgerRow>& rows, const QString& file, Prompter& prompter) {
    CsvWriter writer;
    writeLedgerCsv(rows, writer);
    // The rows are already laid out at this point. When the answer is No, the writer is dropped
    // and save is never called.
    if (!confirmOverwrite(file, prompter))
        return false;
    writer.save(file);
    return true;
}

} // namespace k9::ledger
