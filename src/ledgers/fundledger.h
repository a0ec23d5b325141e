// SPDX-License-Identifier: GPL-3.0-or-later
// The fund ledger (資金収支元帳): for a fund-statement line (a kamoku2 line, its SNo the ledger
// code), the carry-forward row with the engine's 前残高, every journal line of the stored
// period that the posting rules post on that line, with its running balance, a subtotal row
// after each month and the total row. The journal is read once for all lines; the rows use
// the general ledger's row type, so the final balance of every input line is the engine's
// 残高合計 for it.
#pragma once

#include "ledgers/ledger.h"
#include "output/reporttable.h"

#include <optional>
#include <vector>

namespace k9 {
class Database;
struct Session;
} // namespace k9

namespace k9::ledger {

// One fund line's ledger.
struct FundLedger {
    long long lineSNo = 0; // the ledger code
    QString code;          // the line's code in kamoku2
    QString name;          // 科目名
    std::optional<int> flgA;
    int nature = 0;    // FlgC: 0 payment line, 1 receipt line
    int lineCount = 0; // 件数
    Money debit;       // 累計合計
    Money credit;
    Money balance; // the total row's balance
    std::vector<LedgerRow> rows;
    bool hasPostings() const { return lineCount > 0; }
};

// The ledgers of every fund line of the work kamoku2 (SNo order), or of the line `onlySNo`,
// for the period and options of `period`, with the 前残高 the last totals run stored. Raises
// StoreError when a work table cannot be read.
std::vector<FundLedger> buildFundLedgers(Database& www, const LedgerPeriod& period,
                                         std::optional<long long> onlySNo = std::nullopt);

// The SNo of the fund line a batch option names: a line with that SNo, else the first input
// line (FlgA 0) with that code; nullopt when neither exists.
std::optional<long long> findFundLine(Database& www, const QString& codeOrSNo);

// The printed title: "資金収支元帳　【" + the four hierarchy names joined by "/" + "】" and
// the adjusting mark of the statements.
QString fundLedgerTitle(Session& session, long long lineSNo, int adjustingMode);

// One ledger as a report table: the grid's 伝票番号, 枝番号, 日付, 摘要名, 借方金額, 貸方金額,
// 残高 (screen, CSV, xlsx); the printout A4 portrait with 日付/伝票番号, 摘　　　　要, 借　方,
// 貸　方, 残　高, grey month subtotals, a bold total row, the title, the code line
// "科目コード　" + SNo, the period, the corporation and the unit on every page.
ReportTable fundLedgerTable(const FundLedger& ledger, const ReportHeader& header);

// The print dialog's ranges: the shown line, every line, or the lines with SNo from `first` to
// `last`. Range printouts leave total lines (FlgA not 0) out, and drop a ledger without
// postings when `printEmpty` is false, or when its balance is 0 as well.
enum class FundPrintScope { Shown = 0, All = 1, Range = 2 };
struct FundPrintChoice {
    FundPrintScope scope = FundPrintScope::Shown;
    long long first = 0;
    long long last = 0;
    bool printEmpty = true; // "期間範囲内に取引のない科目": 印刷する
};
// The ledgers a range printout takes, in SNo order.
std::vector<FundLedger> fundLedgersToPrint(Database& www, const LedgerPeriod& period,
                                           const FundPrintChoice& choice);
// The printout of the ledgers: one ledger with its own title and code line; several in one
// table headed "資金収支元帳", each opened by a heading row with its names and code line and
// starting a new page unless `continuous` (on a front side with `duplex`). `pageNumbers` off
// leaves the footer empty.
ReportTable fundLedgerPrintout(Session& session, const std::vector<FundLedger>& ledgers, int adjustingMode,
                               bool pageNumbers, bool duplex, bool continuous);

// The ledger of one fund line of the selected unit after a totals run, as batch mode writes
// it. Raises K9Error when the unit has no such line.
std::vector<ReportTable> fundLedgerReport(Session& session, const QString& line);

} // namespace k9::ledger
