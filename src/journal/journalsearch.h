// SPDX-License-Identifier: GPL-3.0-or-later
// Finding journal lines again: the search of "仕訳検索" (accounts, sub-accounts, a piece of
// the description, an amount range, a period, the unit and the voucher kind), the journal
// list of "仕訳一覧表", their printouts, and corrections of simple entries typed into the
// search grid. Typed values never become part of a statement: every value is bound as a
// parameter, the description is matched with LIKE … ESCAPE so that "%" and "_" stand for
// themselves, and amounts and dates are checked before any statement runs.
#pragma once

#include "output/reporttable.h"
#include "store/errors.h"
#include "store/journalrow.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace k9 {

namespace tax {
class TaxTables;
}

class Database;
struct BookFacts;
struct Session;

// "伝票区分".
enum class VoucherKindFilter { All, AdjustingOnly, UnsettledOnly };
// "並び順".
enum class SearchOrder { Number, Date };

// The inputs of "仕訳検索" as typed.
struct SearchCondition {
    QString debitCode, creditCode; // 科目 借方 / 貸方
    QString debitSub, creditSub;   // 補助科目 借方 / 貸方
    QString description;           // 摘要名: found anywhere in 摘要1 or 摘要2
    QString amountFrom, amountTo;  // 金額範囲
    QDate from, to;                // 期間範囲 (both required)
    std::optional<int> unit;       // 部門別: the unit; nullopt = すべて
    VoucherKindFilter kind = VoucherKindFilter::All;
    SearchOrder order = SearchOrder::Number;
};

// A condition that cannot be searched: the message names the input.
class SearchInputError : public K9Error {
public:
    using K9Error::K9Error;
};

// The WHERE clause of a search with its values for ?1, ?2, … in order.
struct SqlCondition {
    QString where; // over the journal aliased "d"; "1=1" when nothing is asked
    std::vector<QVariant> params;
};

// Checks the inputs and builds the condition. Raises SearchInputError for an amount that is
// not one, a lower bound above the upper one, a missing or reversed period, a code or
// sub-account code that is not made of digits.
SqlCondition searchCondition(const SearchCondition& c);

// One line of the list or of a search, with the names of its accounts and sub-accounts (from
// the data folder's common chart, spaces removed) and its unit's name.
struct JournalListRow {
    JournalRow row;
    QString lname, rname, lhname, rhname, unitName;
    // A line of a compound voucher: its debit and credit amounts differ. The search grid
    // shows it in blue and does not let it be edited.
    bool isCompound() const { return row.lkingaku != row.rkingaku; }
};

struct SearchResult {
    std::vector<JournalListRow> rows;
    Money debitTotal = Money::zero();
    Money creditTotal = Money::zero();
};

// Runs the search in the order asked.
SearchResult searchJournal(Database& aaa, const SearchCondition& c);

// Sets 借方合計 and 貸方合計 from the result's rows as they now stand: after "変更確定" the
// corrected amounts count, not those the search read.
void sumSearchTotals(SearchResult& result);

// "仕訳一覧表": the lines of one unit (nullopt = all), of one day when `day` is valid, in
// voucher-number or date order.
struct JournalListFilter {
    std::optional<int> unit{};
    QDate day{};
    SearchOrder order = SearchOrder::Number;
};
std::vector<JournalListRow> journalList(Database& aaa, const JournalListFilter& filter);

// The list of lines as a report: "仕訳検索一覧表" for a search, "仕訳一覧表" for the list. The grid
// and the files show 伝票番号, 枝番, 日付, the codes and names, the amounts and both
// descriptions (compound lines in blue); the printout shows 日付, 伝票番号 (SNo-Sub_No),
// 借方科目 (code, name and sub-account), 金額, 貸方科目, 金額, 摘要名 and a total row; the totals
// and the count are the summary. A valid period `from`..`to` (a search's) is the printed
// period; otherwise the unit's header period is.
ReportTable journalLinesReport(Session& session, const QString& title,
                               const std::vector<JournalListRow>& rows, const QDate& from = QDate(),
                               const QDate& to = QDate());

// The names the search grid shows beside codes: every account of the work chart by code, and
// every sub-account by "account/sub-account", without their spaces; and the consumption-tax
// tables that name a line's classes and offer the class to use on its date (entryTaxTables;
// null when not read).
struct SearchNames {
    QHash<QString, QString> accounts;
    QHash<QString, QString> subAccounts;
    std::shared_ptr<const tax::TaxTables> taxTables;
};
SearchNames searchNames(Database& aaa);

// The name of one account of the work chart without its spaces; nullopt when there is none.
std::optional<QString> accountNameOf(Database& aaa, const QString& code);

// The units a search covered as its printout names them: "全部門" for a search of every unit,
// otherwise the chosen unit's name from BUMON without spaces ("自動按分" for unit 0, whose lines
// are the common lines).
QString searchedUnitsName(Database& aaa, std::optional<int> unit);

// "仕訳検索一覧表" of a search: the lines found (edited or not), the searched period, and in the
// unit cell the units searched (searchedUnitsName), whichever unit the main menu selected.
ReportTable searchReport(Session& session, const SearchCondition& c, const std::vector<JournalListRow>& rows);

// Fills the work table wdenpyo with the result (one transaction on the work folder).
void fillSearchWorkTable(Database& www, const std::vector<JournalListRow>& rows);

// A simple entry corrected in the search grid: the line's key and its new values.
struct LineCorrection {
    JournalRow row; // SNo, Sub_No and every column as they are to be stored
};

// A refused correction: which line and why; nothing was written.
class CorrectionError : public K9Error {
public:
    CorrectionError(long long sNo, long long subNo, const QString& reason);
    long long sNo() const { return m_sNo; }
    long long subNo() const { return m_subNo; }

private:
    long long m_sNo, m_subNo;
};

// "変更確定": writes the corrected lines in one write transaction. Each must still be a
// simple entry as stored (debit amount = credit amount); its credit amount becomes its debit
// amount, its date and unit stay as stored, and its whole voucher with the line replaced
// must pass the voucher rules. Raises CorrectionError for the first refused line, or
// StoreError; nothing is written then. Returns the number of lines written.
int applyLineCorrections(Database& aaa, const BookFacts& facts, const std::vector<LineCorrection>& changes);

} // namespace k9
