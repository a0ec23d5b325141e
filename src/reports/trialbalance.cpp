// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/trialbalance.h"

#include "engine/activitytotals.h"
#include "engine/workjournal.h"
#include "store/chartflags.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/session.h"
#include "store/textutil.h"
#include "store/yearheader.h"

#include <QLocale>
#include <algorithm>
#include <unordered_map>

namespace k9 {
namespace {

// Turns the first value of the query into Money. A null or unreadable value becomes 0 through
// orZero, which is how a missing line counts 0 in the check pairs.
Money scalarMoney(Database& www, const QString& sql, const std::vector<QVariant>& params = {}) {
    const QVariant v = www.scalar(sql, params);
    return Money::fromVariant(v).orZero();
}

// Finds each column by name, so the order of kSubAccountSelect's list does not matter. The two
// codes are trimmed so that loadTrialBalance's map keys and the chooser's codes compare by
// content.
SubAccountTotalLine readSubAccount(const Statement& st) {
    SubAccountTotalLine l;
    l.accountCode = textAt(st, st.columnIndex(QStringLiteral("kamoku_CD"))).trimmed();
    l.accountName = textAt(st, st.columnIndex(QStringLiteral("科目名")));
    l.subCode = textAt(st, st.columnIndex(QStringLiteral("hojo_CD"))).trimmed();
    l.subName = textAt(st, st.columnIndex(QStringLiteral("補助科目名")));
    l.before = moneyAt(st, st.columnIndex(QStringLiteral("前残高")));
    l.debit = moneyAt(st, st.columnIndex(QStringLiteral("借方")));
    l.credit = moneyAt(st, st.columnIndex(QStringLiteral("貸方")));
    l.net = moneyAt(st, st.columnIndex(QStringLiteral("残高")));
    l.closing = moneyAt(st, st.columnIndex(QStringLiteral("残高合計")));
    return l;
}

// The LEFT JOIN keeps a sub-account whose account code has no kamoku row; its 科目名 is then null.
// The trailing space lets a WHERE clause be appended directly.
const QString kSubAccountSelect = QStringLiteral(
    "SELECT h.\"kamoku_CD\", k.\"科目名\", h.\"hojo_CD\", h.\"補助科目名\", h.\"前残高\", h.\"借方\", "
    "h.\"貸方\", h.\"残高\", h.\"残高合計\" FROM \"hojokamoku\" h LEFT JOIN \"kamoku\" k ON "
    "h.\"kamoku_CD\" = k.\"code\" ");

} // namespace

// A value outside the three enumerators falls through to an empty caption.
QString trialTabCaption(TrialTab tab) {
    switch (tab) {
    case TrialTab::BalanceSheet:
        return QStringLiteral("貸借対照表（試算表）");
    case TrialTab::NetAssets:
        return QStringLiteral("正味財産増減計算書（試算表）");
    case TrialTab::Funds:
        return QStringLiteral("収支計算書(試算表）");
    }
    return {};
}

// The vectors are built once, on the first call, and live for the whole program, so callers may
// keep the returned reference. The first string of each entry is the work table's column; the
// second is the grid title.
const std::vector<TrialColumn>& trialColumns(TrialTab tab) {
    using K = TrialColumn::Kind;
    static const std::vector<TrialColumn> balance = {
        {QStringLiteral("code"), QStringLiteral("科目ｺｰﾄﾞ"), K::Code},
        {QStringLiteral("科目名"), QStringLiteral("科目名"), K::Name},
        {QStringLiteral("前残高"), QStringLiteral("前 残 高"), K::Amount},
        {QStringLiteral("借方"), QStringLiteral("借    方"), K::Amount},
        {QStringLiteral("貸方"), QStringLiteral("貸    方"), K::Amount},
        {QStringLiteral("残高合計"), QStringLiteral("当 残 高"), K::Amount},
    };
    static const std::vector<TrialColumn> netAssets = {
        {QStringLiteral("code"), QStringLiteral("科目ｺｰﾄﾞ"), K::Code},
        {QStringLiteral("科目名"), QStringLiteral("科目名"), K::Name},
        {QStringLiteral("予算"), QStringLiteral("前年度"), K::Amount},
        {QStringLiteral("前残高"), QStringLiteral("前残高"), K::Amount},
        {QStringLiteral("借方"), QStringLiteral("借方"), K::Amount},
        {QStringLiteral("貸方"), QStringLiteral("貸方"), K::Amount},
        {QStringLiteral("残高合計"), QStringLiteral("残高合計"), K::Amount},
        {QStringLiteral("差異"), QStringLiteral("差　異"), K::Amount},
        {QStringLiteral("比"), QStringLiteral("比(%)"), K::Ratio},
    };
    static const std::vector<TrialColumn> funds = {
        {QStringLiteral("code"), QStringLiteral("科目ｺｰﾄﾞ"), K::Code},
        {QStringLiteral("科目名"), QStringLiteral("科目名"), K::Name},
        {QStringLiteral("予算"), QStringLiteral("予    算"), K::Amount},
        {QStringLiteral("前残高"), QStringLiteral("前残高"), K::Amount},
        {QStringLiteral("借方"), QStringLiteral("借方"), K::Amount},
        {QStringLiteral("貸方"), QStringLiteral("貸方"), K::Amount},
        {QStringLiteral("残高合計"), QStringLiteral("残高合計"), K::Amount},
        {QStringLiteral("差異"), QStringLiteral("差    異"), K::Amount},
        {QStringLiteral("比"), QStringLiteral("比（%）"), K::Ratio},
    };
    // NetAssets and BalanceSheet return early. Funds, and any value outside the enum, gets the
    // fund columns.
    switch (tab) {
    case TrialTab::BalanceSheet:
        return balance;
    case TrialTab::NetAssets:
        return netAssets;
    case TrialTab::Funds:
        break;
    }
    return funds;
}

std::array<CheckPair, kTrialTabCount> trialCheckPairs(Database& www) {
    std::array<CheckPair, kTrialTabCount> out;
    // The sums are taken per FlgC value, so a chart without debit-side lines does not shift
    // the credit sum into the debit box.
    Money debit = Money::zero(), credit = Money::zero();
    {
        // Only balance-sheet lines (FlgB 1) with FlgA 0 are summed, one sum per FlgC value.
        Statement st = www.prepare(QStringLiteral("SELECT \"FlgC\", SUM(\"残高合計\") FROM \"kamoku\" WHERE "
                                                  "\"FlgB\"=1 AND \"FlgA\"=0 GROUP BY \"FlgC\""));
        while (st.step()) {
            // A null FlgC counts as 0, the debit box. Rows with FlgC other than 0 and 1 are read
            // but fill neither box.
            const int flgC = st.isNull(0) ? 0 : static_cast<int>(st.integer(0));
            if (flgC == 0)
                debit = st.money(1).orZero();
            else if (flgC == 1)
                credit = st.money(1).orZero();
        }
    }
    // The array index is the TrialTab value, so out[0] is the balance-sheet tab's pair.
    out[0] = {QStringLiteral("借方合計"), debit, QStringLiteral("貸方合計"), credit};

    // ORDER BY code fixes which row the scalar read sees when several lines share a FlgG role.
    const QString byRole =
        QStringLiteral("SELECT \"残高合計\" FROM \"kamoku\" WHERE \"FlgG\"=?1 ORDER BY \"code\"");
    out[1] = {QStringLiteral("正味財産合計（B/S）"), scalarMoney(www, byRole, {140}),
              QStringLiteral("正味財産合計（P/L）"), scalarMoney(www, byRole, {141})};

    const QString fundSum =
        QStringLiteral("SELECT SUM(\"残高合計\") FROM \"kamoku\" WHERE \"FlgG\"=1 AND IFNULL(\"FlgC\",0)=?1");
    // Fund accounts with FlgC 0 less those with FlgC 1; a null FlgC counts as 0. Example: sums of
    // 500 and 200 give 300, which should equal the carried balance on the right.
    const Money fundNet = scalarMoney(www, fundSum, {0}) - scalarMoney(www, fundSum, {1});
    const Money carried = scalarMoney(
        www,
        QStringLiteral("SELECT \"残高合計\" FROM \"kamoku2\" WHERE \"FlgB\"=2 AND IFNULL(\"FlgC\",0)=0 AND "
                       "TRIM(\"code\")='#0020' ORDER BY \"SNo\""));
    out[2] = {QStringLiteral("流動資産－流動負債（B/S）"), fundNet, QStringLiteral("次期繰越収支差額（C/F）"),
              carried};
    return out;
}

// Needs a finished totals run: the chart lines, the period and the check pairs all come from the
// work tables of the same database.
TrialBalance loadTrialBalance(Database& www) {
    ReportChartLines loaded = loadReportChartLines(www);
    TrialBalance tb;
    tb.fiscalYearStart = loaded.fiscalYearStart;
    tb.from = loaded.from;
    tb.to = loaded.to;
    tb.tabs = std::move(loaded.sets);
    tb.checks = trialCheckPairs(www);
    // Every sub-account arrives in (account, sub-account) order, and push_back keeps that order,
    // so each account's list stays in hojo_CD order.
    for (auto& l : subAccountTotals(www, QString::fromLatin1(kAllAccountsCode)).lines)
        tb.subAccounts[l.accountCode].push_back(std::move(l));
    return tb;
}

// Only the closing balance and one other figure count, never the movements. Example: a
// balance-sheet line with 前残高 0, 借方 100, 貸方 100 and 残高合計 0 is hidden.
bool shownWhenZeroLinesHidden(const TrialLine& line, TrialTab tab) {
    if (tab == TrialTab::BalanceSheet)
        return notZero(line.closing) || notZero(line.before);
    return notZero(line.closing) || notZero(line.budget);
}

std::vector<TrialLine> visibleTrialLines(const TrialBalance& tb, TrialTab tab, bool showZeroLines) {
    const auto& all = tb.lines(tab);
    // Returns a copy of every line, not a view.
    if (showZeroLines)
        return all;
    std::vector<TrialLine> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [tab](const TrialLine& l) { return shownWhenZeroLinesHidden(l, tab); });
    return out;
}

// A null line (no cursor) or an account without sub-accounts opens the all-accounts view.
std::optional<QString> subAccountTotalsCode(const TrialBalance& tb, TrialTab tab, const TrialLine* line) {
    if (tab == TrialTab::Funds)
        return std::nullopt;
    if (line && tb.subAccounts.count(line->code))
        return line->code;
    return QString::fromLatin1(kAllAccountsCode);
}

bool opensDescriptionTotals(TrialTab tab, const TrialLine* line) {
    // A line without FlgA never opens the description totals.
    return tab != TrialTab::Funds && line && line->flgA && isLevel(*line->flgA, LineLevel::Input);
}

std::vector<SubAccountChoice> subAccountChoices(Database& www) {
    std::vector<SubAccountChoice> out;
    // The all-accounts entry always comes first, before any database row.
    out.push_back(
        {QString::fromLatin1(kAllAccountsCode), QStringLiteral("　　　（　す　べ　て　表　示　）　　　　")});
    // TRIM makes the codes equal to the trimmed codes used elsewhere. DISTINCT collapses the many
    // sub-accounts of one account into one choice, and ORDER BY 1 sorts by the trimmed code.
    Statement st = www.prepare(QStringLiteral(
        "SELECT DISTINCT TRIM(h.\"kamoku_CD\"), k.\"科目名\" FROM \"hojokamoku\" h LEFT JOIN \"kamoku\" k ON "
        "h.\"kamoku_CD\" = k.\"code\" ORDER BY 1"));
    while (st.step())
        out.push_back({textAt(st, 0), textAt(st, 1)});
    return out;
}

SubAccountTotals subAccountTotals(Database& www, const QString& accountCode) {
    SubAccountTotals out;
    // The all-accounts code becomes the text range "00000" to "99999", so every five-digit code
    // falls inside. Any other code gives a range of just that code.
    const bool all = accountCode == QLatin1String(kAllAccountsCode);
    const QString from = all ? QStringLiteral("00000") : accountCode;
    const QString to = all ? QStringLiteral("99999") : accountCode;
    Statement st = www.prepare(kSubAccountSelect + QStringLiteral("WHERE h.\"kamoku_CD\" BETWEEN ?1 AND ?2 "
                                                                  "ORDER BY h.\"kamoku_CD\", h.\"hojo_CD\""));
    st.bindText(1, from).bindText(2, to);
    // The sums start from zero, so an account without sub-accounts still shows 0 sums and not
    // blanks.
    out.sum.before = out.sum.debit = out.sum.credit = out.sum.net = out.sum.closing = Money::zero();
    while (st.step()) {
        SubAccountTotalLine l = readSubAccount(st);
        out.sum.before += l.before;
        out.sum.debit += l.debit;
        out.sum.credit += l.credit;
        out.sum.net += l.net;
        out.sum.closing += l.closing;
        out.lines.push_back(std::move(l));
    }
    return out;
}

DescriptionTotals descriptionTotals(Database& www, const QString& accountCode) {
    DescriptionTotals out;
    out.sum.before = out.sum.debit = out.sum.credit = out.sum.closing = Money::zero();
    // Without WTBL7 (no summary written) the result has no lines and zero sums, and no error is
    // raised.
    if (!www.tableExists(QStringLiteral("WTBL7")))
        return out;
    Statement st =
        www.prepare(QStringLiteral("SELECT \"tekiyoumei\", \"Cnt\", \"kin0\", \"kinL\", \"kinR\", "
                                   "\"kin1\" FROM \"WTBL7\" WHERE \"code\" = ?1 ORDER BY \"code\", "
                                   "\"tekiyoumei\""));
    st.bindText(1, accountCode);
    while (st.step()) {
        DescriptionTotalLine l;
        l.group = textAt(st, 0);
        // A null 件数 counts as 0, so the count sum stays a plain number.
        l.count = st.isNull(1) ? 0 : st.integer(1);
        l.before = st.money(2);
        l.debit = st.money(3);
        l.credit = st.money(4);
        l.closing = st.money(5);
        out.sum.count += l.count;
        out.sum.before += l.before;
        out.sum.debit += l.debit;
        out.sum.credit += l.credit;
        out.sum.closing += l.closing;
        out.lines.push_back(std::move(l));
    }
    // Groups in the order of their Shift-JIS codes, as the books' own text order.
    std::stable_sort(out.lines.begin(), out.lines.end(),
                     [](const DescriptionTotalLine& a, const DescriptionTotalLine& b) {
                         return cp932::encode(a.group) < cp932::encode(b.group);
                     });
    return out;
}

QString descriptionGroup(const QString& tekiyou1) {
    // The engine's grouping, as the description summary stores it (cut to its 40 bytes), so
    // that the detail lines of a group match the summary's row.
    const std::string text = tekiyou1.toStdString();
    // The text goes through UTF-8 to the engine's std::string grouping and back before the 40-byte
    // cut.
    return cp932::truncate(QString::fromStdString(std::string(totals::descriptionGroup(text))), 40);
}

std::vector<DescriptionDetailLine> descriptionDetail(Database& www, const QString& accountCode) {
    // Raises before anything is read when the work journal was left unwritten. The Session
    // overload writes it first.
    requireWrittenWorkJournal(www);
    std::vector<DescriptionDetailLine> out;
    QDate start, from, to;
    {
        const YearHeader h = readYearHeader(www);
        // Without a stored year header there is no period, so the result is empty.
        if (!h.stored)
            return out;
        start = h.fiscalYearStart;
        from = h.periodFrom;
        to = h.periodTo;
    }
    // Maps each trimmed code to its name. flgC stays 0 (debit nature) when the account is not in
    // kamoku.
    std::unordered_map<QString, QString> names;
    int flgC = 0;
    {
        Statement st =
            www.prepare(QStringLiteral("SELECT TRIM(\"code\"), \"科目名\", \"FlgC\" FROM \"kamoku\""));
        while (st.step()) {
            const QString code = textAt(st, 0);
            names.emplace(code, textAt(st, 1));
            if (code == accountCode)
                flgC = flagAt(st, 2);
        }
    }
    // An unknown counter account gives an empty name; a known one has its spaces removed.
    auto nameOf = [&names](const QString& code) {
        auto it = names.find(code);
        return it == names.end() ? QString() : removeSpaces(it->second);
    };
    // A voucher row whose debit and credit are both this account matches once but yields two
    // lines, one per side in the loop below.
    Statement st = www.prepare(QStringLiteral("SELECT %1 FROM \"denpyou1\" WHERE TRIM(\"Lcode\") = ?1 OR "
                                              "TRIM(\"Rcode\") = ?1 ORDER BY \"SNo\", \"Sub_No\"")
                                   .arg(journalrow::selectList()));
    st.bindText(1, accountCode);
    long long row = 0;
    while (st.step()) {
        const JournalRow line = journalrow::read(st);
        const QDate date = line.hizuke;
        if (!date.isValid())
            continue;
        // carried covers fiscal-year start ≤ date < period start; inPeriod covers period start ≤
        // date ≤ period end. A date that is in neither, or a date needing an invalid bound, is
        // dropped.
        const bool carried = start.isValid() && start <= date && from.isValid() && date < from;
        const bool inPeriod = from.isValid() && to.isValid() && from <= date && date <= to;
        if (!carried && !inPeriod)
            continue;
        for (int side = 0; side < 2; ++side) {
            const bool debitSide = side == 0;
            if ((debitSide ? line.lcode : line.rcode) != accountCode)
                continue;
            DescriptionDetailLine l;
            // The row number counts only emitted sides, so it runs from 0 without gaps.
            l.row = row++;
            l.voucher = line.sNo;
            l.subNo = line.subNo;
            l.group = descriptionGroup(line.tekiyou1);
            l.date = date;
            l.text = line.tekiyou1;
            l.counterAccount = nameOf(debitSide ? line.rcode : line.lcode);
            const Money amount = debitSide ? line.lkingaku : line.rkingaku;
            if (carried) {
                // Carried forward signed by the account's nature: a debit adds on a
                // debit-nature account, a credit on a credit-nature one.
                const bool adds = debitSide ? flgC != 1 : flgC != 0;
                l.carried = adds ? amount : -amount;
            } else if (debitSide) {
                l.debit = amount;
            } else {
                l.credit = amount;
            }
            out.push_back(std::move(l));
        }
    }
    return out;
}

std::vector<DescriptionDetailLine> descriptionDetail(Session& session, const QString& accountCode) {
    // Must come first, or the Database overload's requireWrittenWorkJournal raises.
    writePendingWorkJournal(session);
    return descriptionDetail(session.www, accountCode);
}

std::vector<FundCheckLine> fundCheckLines(Database& www) {
    // The fund-statement lines by (FlgC, code).
    std::map<std::pair<int, QString>, std::pair<Money, Money>> fund;
    {
        Statement st = www.prepare(
            QStringLiteral("SELECT IFNULL(\"FlgC\",0), TRIM(\"code\"), \"借方\", \"貸方\" FROM \"kamoku2\""));
        while (st.step()) {
            // Several kamoku2 rows with the same (FlgC, trimmed code) add into one pair of sums;
            // null FlgC counts as 0.
            auto& f = fund[{static_cast<int>(st.integer(0)), textAt(st, 1)}];
            f.first += st.money(2).orZero();
            f.second += st.money(3).orZero();
        }
    }
    std::vector<FundCheckLine> out;
    for (const TrialLine& l : readChartLineSet(www, ChartLineSet::NetAssets)) {
        FundCheckLine c;
        // A code that is not a number converts to 0, as QString::toLongLong does on failure.
        c.code = l.code.toLongLong();
        c.name = l.name;
        c.flgA = l.flgA;
        c.flgB = l.flgB;
        c.flgC = l.flgC;
        c.flgH = l.flgH;
        // Zero first, so a line that is not an input line shows 0 on both sides and 0 differences.
        c.plDebit = c.cfDebit = c.plCredit = c.cfCredit = Money::zero();
        // Only input lines (FlgA 0) take figures. An input line with no kamoku2 match keeps CF 0,
        // so its whole PL amount shows as the difference.
        if (l.flgA && *l.flgA == 0) {
            c.plDebit = l.debit.orZero();
            c.plCredit = l.credit.orZero();
            auto it = fund.find({l.flgC, l.code});
            if (it != fund.end()) {
                c.cfDebit = it->second.first;
                c.cfCredit = it->second.second;
            }
        }
        // Example: PL debit 1,200 against CF debit 1,000 gives 200.
        c.debitDiff = c.plDebit - c.cfDebit;
        c.creditDiff = c.plCredit - c.cfCredit;
        out.push_back(std::move(c));
    }
    // Sorted by numeric code; stable, so lines with equal codes keep chart order.
    std::stable_sort(out.begin(), out.end(),
                     [](const FundCheckLine& a, const FundCheckLine& b) { return a.code < b.code; });
    return out;
}

} // namespace k9
