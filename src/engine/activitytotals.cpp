// SPDX-License-Identifier: GPL-3.0-or-later
// The activity and balance-sheet engine over the chart and journal in memory.
#include "engine/activitytotals.h"

#include "engine/rollup.h"
#include "store/cp932.h"

#include <algorithm>
#include <cstring>

namespace k9::totals {
namespace {

// Computes the activity and balance-sheet figures over the chart and journal in memory.
// ActivityPosting starts from openingAccounts() and the sub-accounts' opening values, post()
// applies the postings PostingRules gives for each journal line to account lines, sub-accounts and
// description rows, and finish() runs balances, roll-ups, net-asset lines and ratios before
// merging the description rows. After the first faulty line nothing more is posted, but the
// journal is still read so finish() can return every offending voucher number. All indices,
// including DescriptionRow::account and the order lists, are positions in the same code-ordered
// accounts vector.
constexpr std::string_view kSlash = "\xEF\xBC\x8F"; // "／"
constexpr std::string_view kOther = "その他";
constexpr int kDescriptionBytes = 40;

// Both bounds are inclusive: 901 and 920 are in range.
bool between(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The six columns the net-asset lines exchange: 前残高 … 差異.
constexpr std::array<Col, 6> kSix = {Col::Before, Col::Debit,   Col::Credit,
                                     Col::Net,    Col::Closing, Col::Variance};
using Six = std::array<Money, 6>;

// Index k of a Six always holds column kSix[k], so two Six values add column by column.
Six sixOf(const ChartLine& line) {
    Six s;
    for (size_t k = 0; k < kSix.size(); ++k)
        s[k] = line.amounts[kSix[k]];
    return s;
}

// Balance-sheet lines in the balance-sheet order (FlgC, FlgB, code); the accounts are in
// code order already, so a stable sort on the flags keeps code order within them.
std::vector<int> balanceSheetOrder(const std::vector<ChartLine>& accounts) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(accounts.size()); ++i)
        if (accounts[i].flgB == 1)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return accounts[a].flgC < accounts[b].flgC; });
    return order;
}

// Positions of the FlgB 2 lines, left in code order.
std::vector<int> activityOrder(const std::vector<ChartLine>& accounts) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(accounts.size()); ++i)
        if (accounts[i].flgB == 2)
            order.push_back(i);
    return order;
}

// Step 2.6: the net-asset lines 111, 131, 141 and the balance-sheet lines fed by them.
void fillNetAssetLines(std::vector<ChartLine>& accounts) {
    // Sums are kept as raw int64 values over every amount column: general from FlgG 112 and 114,
    // restricted from FlgG 132 and 134, activity lines only.
    std::array<std::int64_t, kAmountCount> general{};
    std::array<std::int64_t, kAmountCount> restricted{};
    for (const auto& line : accounts) {
        if (line.flgB != 2)
            continue;
        auto* into = (line.flgG == 112 || line.flgG == 114)   ? &general
                     : (line.flgG == 132 || line.flgG == 134) ? &restricted
                                                              : nullptr;
        if (into)
            for (int c = 0; c < kAmountCount; ++c)
                (*into)[c] += line.amounts.values[c].raw();
    }
    // Every column of 111 takes general, of 131 takes restricted, and of 141 their sum: 112 at 500
    // and 114 at -200 give 111 = 300; with 132 at 100, 141 = 400.
    for (auto& line : accounts) {
        if (line.flgB != 2)
            continue;
        for (int c = 0; c < kAmountCount; ++c) {
            if (line.flgG == 111)
                line.amounts.values[c] = Money::fromRaw(general[c]);
            else if (line.flgG == 131)
                line.amounts.values[c] = Money::fromRaw(restricted[c]);
            else if (line.flgG == 141)
                line.amounts.values[c] = Money::fromRaw(general[c] + restricted[c]);
        }
    }

    // Backward walk: activity lines come before the balance-sheet lines they feed.
    Six general111;
    Six restricted131;
    // Zero starts mean that a 110 or 130 line with no 111 or 131 after it in code order copies
    // zeros.
    general111.fill(Money::zero());
    restricted131.fill(Money::zero());
    std::array<Six, 20> perNumber;
    for (auto& s : perNumber)
        s.fill(Money::zero());
    // Walking from the end, a 111 or 131 line later in code order is read before the 110 or 130
    // lines earlier in the vector that copy its six columns.
    for (auto it = accounts.rbegin(); it != accounts.rend(); ++it) {
        ChartLine& line = *it;
        if (line.flgG == 111)
            general111 = sixOf(line);
        else if (line.flgG == 131)
            restricted131 = sixOf(line);
        else if (line.flgG == 110 || line.flgG == 130) {
            const Six& from = line.flgG == 110 ? general111 : restricted131;
            for (size_t k = 0; k < kSix.size(); ++k)
                line.amounts[kSix[k]] = from[k];
        }
        if (!between(line.flgG, 901, 920))
            continue;
        // The 901–920 check above keeps this index in 0–19. Activity lines add into their number's
        // totals, and a balance-sheet line of the same number adds what has accumulated so far,
        // that is, only the activity lines after it in code order.
        Six& t = perNumber[line.flgG - 901];
        if (line.flgB == 2) {
            for (size_t k = 0; k < kSix.size(); ++k)
                t[k] += line.amounts[kSix[k]];
        } else if (line.flgB == 1) {
            for (size_t k = 0; k < kSix.size(); ++k)
                line.amounts[kSix[k]] += t[k];
        }
    }
}

// Rows whose groups meet after the cut to 40 CP932 bytes are merged, then kin1 and kin2
// are computed and blank amounts become 0.
std::vector<DescriptionRow> finishDescriptions(std::vector<DescriptionRow> rows,
                                               const std::vector<ChartLine>& accounts) {
    // Two groups that differ only beyond byte 40 become equal after the cut and merge into one
    // row. The key puts the account's int bytes before the group, as describe() does, so equal
    // groups under different accounts stay apart.
    std::vector<DescriptionRow> merged;
    merged.reserve(rows.size());
    CodeIndex index;
    for (auto& row : rows) {
        if (row.group.size() > static_cast<size_t>(kDescriptionBytes))
            row.group = cp932::truncate(QString::fromStdString(row.group), kDescriptionBytes).toStdString();
        std::string key(reinterpret_cast<const char*>(&row.account), sizeof(int));
        key += row.group;
        const int at = index.find(key);
        if (at < 0) {
            index.add(key, static_cast<int>(merged.size()));
            merged.push_back(std::move(row));
            continue;
        }
        // An empty amount on the incoming row is skipped, not added.
        DescriptionRow& into = merged[at];
        if (!row.before.isEmpty())
            into.before += row.before;
        if (!row.debit.isEmpty())
            into.debit += row.debit;
        if (!row.credit.isEmpty())
            into.credit += row.credit;
        into.count += row.count;
    }
    // A credit-nature account (flgC 1) closes at before + credit − debit, any other at before +
    // debit − credit. Before 1000, debit 300 and credit 100 on a debit-nature account give closing
    // 1200 and change 200. Blanks become 0 only after both are computed.
    for (auto& row : merged) {
        const bool credit = accounts[row.account].flgC == 1;
        row.closing = credit ? row.before + (row.credit - row.debit) : row.before + (row.debit - row.credit);
        row.change = row.closing - row.before;
        row.before = row.before.orZero();
        row.debit = row.debit.orZero();
        row.credit = row.credit.orZero();
    }
    return merged;
}

} // namespace

// With no slash, find gives npos and the whole text is kept. A 摘要 "rent  ／May" gives "rent"; one
// that starts with the slash, or is all blanks, gives kOther.
std::string_view descriptionGroup(std::string_view tekiyou1) {
    std::string_view group = tekiyou1.substr(0, tekiyou1.find(kSlash));
    group = trimTrailingBlanks(group);
    return group.empty() ? kOther : group;
}

std::vector<ChartLine> openingAccounts(const std::vector<ChartLine>& chartAccounts) {
    std::vector<ChartLine> accounts = chartAccounts;
    // Step 2.2: opening values, in code order.
    Money n110 = Money::zero();
    Money n130 = Money::zero();
    for (ChartLine& line : accounts) {
        Amounts& a = line.amounts;
        a[Col::Before] = a[Col::Opening];
        // The period's columns are made blank with Money(), not zero.
        for (Col c : {Col::Debit, Col::Credit, Col::Net, Col::Closing, Col::Variance})
            a[c] = Money();
        line.ratio.reset();
        // The walk is in code order, so n110 must be set by the 110 line before the 112 line that
        // reads it. With 110 opening at 5000, 110's 前残高 becomes 0 and 112's becomes 5000.
        if (line.flgG == 110) {
            n110 = a[Col::Opening].orZero();
            a[Col::Before] = Money::zero();
        }
        if (line.flgG == 112)
            a[Col::Before] = n110;
        if (line.flgG == 130) {
            n130 = a[Col::Opening].orZero();
            a[Col::Before] = Money::zero();
        }
        // n130 is reset at the 130 line, so only 901–920 balance-sheet lines between 130 and 132
        // in code order add their opening into 132.
        if (line.flgB == 1 && between(line.flgG, 901, 920))
            n130 += a[Col::Opening];
        if (line.flgG == 132)
            a[Col::Before] = n130;
    }
    return accounts;
}

// Order matters: the activity roll-up fills the 112/114 and 132/134 lines before fillNetAssetLines
// sums them, and balance-sheet balances are recomputed after those sums feed the 110, 130 and
// 901–920 balance-sheet lines.
void finishAccountFigures(std::vector<ChartLine>& accounts) {
    // 2.4 balances.
    for (auto& line : accounts)
        computeBalance(line, VarianceBase::BeforePeriod);
    // 2.5 activity roll-up.
    const std::vector<int> activity = activityOrder(accounts);
    passSmallAccounts(accounts, activity);
    passMiddleAndMajor(accounts, activity);
    passBlocks(accounts, activity, true);
    passDifferences(accounts, activity, false);
    // 2.6 net-asset lines.
    fillNetAssetLines(accounts);
    // 2.7 balance sheet.
    for (auto& line : accounts)
        if (line.flgB == 1)
            computeBalance(line, VarianceBase::BeforePeriod);
    const std::vector<int> sheet = balanceSheetOrder(accounts);
    passBalanceSheetSmall(accounts, sheet);
    passBalanceSheetMiddleAndMajor(accounts, sheet);
    passBalanceSheetBlocks(accounts, sheet);
    // 2.8 ratios.
    for (auto& line : accounts)
        line.ratio = line.flgB == 2 ? budgetRatio(line) : std::nullopt;
}

// Sub-accounts start at their opening balance, with all period amounts blank.
ActivityPosting::ActivityPosting(const ChartRows& chart, const Period& period, const VoucherOptions& options)
    : m_rules(chart, period, options), m_accounts(openingAccounts(chart.accounts)),
      m_subAccounts(chart.subAccounts) {
    for (SubAccountLine& sub : m_subAccounts) {
        sub.before = sub.opening;
        sub.debit = sub.credit = sub.net = sub.closing = Money();
    }
}

// Only an immediate repeat of the last number is skipped here; finish() sorts and removes all
// duplicates.
void ActivityPosting::fault(long long sNo) {
    if (m_faults.empty() || m_faults.back() != sNo)
        m_faults.push_back(sNo);
}

// The key is the account's int bytes followed by the group. Up to 192 bytes it is built on the
// stack to spare an allocation per posting; longer keys go through spill, with the same bytes, so
// lookups agree.
void ActivityPosting::describe(int account, std::string_view group, bool byDate, Money amount,
                               bool debitSide) {
    char buffer[192];
    std::string spill;
    std::string_view key;
    const size_t size = sizeof(int) + group.size();
    if (size <= sizeof buffer) {
        std::memcpy(buffer, &account, sizeof(int));
        std::memcpy(buffer + sizeof(int), group.data(), group.size());
        key = std::string_view(buffer, size);
    } else {
        spill.assign(reinterpret_cast<const char*>(&account), sizeof(int));
        spill.append(group);
        key = spill;
    }
    int at = m_descriptionIndex.find(key);
    if (at < 0) {
        at = static_cast<int>(m_descriptions.size());
        m_descriptionIndex.add(key, at);
        DescriptionRow row;
        row.account = account;
        row.group = std::string(group);
        m_descriptions.push_back(std::move(row));
    }
    DescriptionRow& row = m_descriptions[at];
    ++row.count;
    // Before-period amounts are signed by nature: a debit on a credit-nature account (flgC 1)
    // lowers before, a credit on a debit-nature one (flgC 0) lowers it, and any other case adds.
    const int nature = m_accounts[account].flgC;
    if (debitSide) {
        if (byDate)
            row.debit += amount;
        else if (nature == 1)
            row.before -= amount;
        else
            row.before += amount;
    } else {
        if (byDate)
            row.credit += amount;
        else if (nature == 0)
            row.before -= amount;
        else
            row.before += amount;
    }
}

// Lines with no postings leave no trace, not even a fault.
void ActivityPosting::post(const JournalLine& line) {
    const LinePostings postings = m_rules.accountPostings(line);
    if (postings.count == 0)
        return;
    if (postings.faulty)
        fault(line.sNo);
    // Once a fault is found the figures are void; the rest of the journal is still read to
    // name every offending voucher.
    if (!m_faults.empty())
        return;
    // movement decides whether account and sub-account lines take the period columns or 前残高;
    // byDate makes the same split for description rows by the line's day against the period start.
    const bool movement = postings.movement();
    const bool byDate = line.day >= m_rules.period().from;
    const std::string_view group = descriptionGroup(line.tekiyou1);
    for (const Posting& p : postings) {
        switch (p.target) {
        case Posting::Target::Account:
            describe(p.index, group, byDate, p.amount, p.debitColumn);
            applyPosting(m_accounts[p.index], p, movement);
            break;
        case Posting::Target::Transfer:
            applyPosting(m_accounts[p.index], p, movement);
            break;
        case Posting::Target::SubAccount: {
            SubAccountLine& sub = m_subAccounts[p.index];
            if (movement)
                (p.debitColumn ? sub.debit : sub.credit) += p.amount;
            else
                p.applyBefore(sub.before);
            break;
        }
        // Fund-line postings are not used by this engine.
        case Posting::Target::FundLine:
            break;
        }
    }
}

// With faults, only faultyVouchers is filled, ascending and unique, and the figure vectors stay
// empty.
ActivityTotals ActivityPosting::finish() {
    ActivityTotals out;
    if (!m_faults.empty()) {
        std::sort(m_faults.begin(), m_faults.end());
        m_faults.erase(std::unique(m_faults.begin(), m_faults.end()), m_faults.end());
        out.faultyVouchers = std::move(m_faults);
        return out;
    }
    std::vector<ChartLine>& accounts = m_accounts;
    finishAccountFigures(accounts);
    // 2.9 description summary.
    out.descriptions = finishDescriptions(std::move(m_descriptions), accounts);
    // 2.10 sub-account balances.
    for (auto& sub : m_subAccounts) {
        // A sub-account whose parent code is not found, or whose parent nature is neither 0 nor 1,
        // keeps net and closing blank. Debit 300, credit 100 and before 50 on nature 0 give net
        // 200 and closing 250.
        const int account = m_rules.account(sub.accountCode);
        if (account < 0)
            continue;
        const int nature = accounts[account].flgC;
        if (nature == 0)
            sub.net = sub.debit - sub.credit;
        else if (nature == 1)
            sub.net = sub.credit - sub.debit;
        else
            continue;
        sub.closing = sub.net + sub.before;
    }
    // The members are moved out, so finish() gives full results only once per ActivityPosting.
    out.accounts = std::move(m_accounts);
    out.subAccounts = std::move(m_subAccounts);
    return out;
}

ActivityTotals computeActivityTotals(const ChartRows& chart, JournalSource& journal, const Period& period,
                                     const VoucherOptions& options) {
    // One ActivityPosting takes every journal line in the order forEach yields them.
    ActivityPosting posting(chart, period, options);
    journal.forEach([&](const JournalLine& line) { posting.post(line); });
    return posting.finish();
}

} // namespace k9::totals
