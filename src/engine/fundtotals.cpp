// SPDX-License-Identifier: GPL-3.0-or-later
// The fund-statement engine over the chart and journal in memory.
#include "engine/fundtotals.h"

#include "engine/rollup.h"

#include <algorithm>

namespace k9::totals {

// The copy keeps the chart's other columns, such as the opening and budget figures. Only 前残高, 借方,
// 貸方, the net, closing and variance columns, and the ratio are cleared for the run.
std::vector<ChartLine> openingFundLines(const std::vector<ChartLine>& chartFundLines) {
    std::vector<ChartLine> lines = chartFundLines;
    for (auto& line : lines) {
        for (Col c : {Col::Before, Col::Debit, Col::Credit, Col::Net, Col::Closing, Col::Variance})
            line.amounts[c] = Money();
        line.ratio.reset();
    }
    return lines;
}

// m_accounts refers to chart.accounts, so the chart must outlive this object until finish() has
// run.
FundPosting::FundPosting(const ChartRows& chart, const Period& period, const VoucherOptions& options)
    : m_rules(chart, period, options), m_accounts(chart.accounts),
      m_lines(openingFundLines(chart.fundLines)) {}

void FundPosting::post(const JournalLine& l) {
    // movement() applies to the whole line: every posting of it goes to 借方/貸方 or every one to 前残高.
    const LinePostings postings = m_rules.fundPostings(l);
    const bool movement = postings.movement();
    for (const Posting& p : postings)
        applyFundPosting(m_lines[p.index], p, movement);
}

void finishFundFigures(std::vector<ChartLine>& lines, const std::vector<ChartLine>& accounts) {
    // 3.3 opening fund balance, on the first receipt line "#1020" in SNo order.
    const auto opening = std::find_if(lines.begin(), lines.end(), [](const ChartLine& line) {
        return line.flgC == 1 && line.code == kOpeningFundCode;
    });
    if (opening != lines.end()) {
        Amounts& a = opening->amounts;
        // Only level-0 accounts with FlgG 1 count. Debit-nature ones add their opening and
        // credit-nature ones subtract it. For example, openings of 500 (FlgC 0) and 100 (FlgC 1)
        // raise 前残高 by 400.
        for (const auto& account : accounts) {
            if (!account.levelIs(0) || account.flgG != 1)
                continue;
            if (account.flgC == 0)
                a[Col::Before] += account.amounts[Col::Opening];
            else if (account.flgC == 1)
                a[Col::Before] -= account.amounts[Col::Opening];
        }
    }
    // 3.4 balances, roll-up, differences, ratios.
    for (auto& line : lines)
        computeBalance(line, VarianceBase::Opening);
    // The identity order: the lines are already in SNo order, and the roll-up passes walk them in
    // it.
    std::vector<int> order(lines.size());
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        order[i] = i;
    // The passes run in a fixed order. Small accounts roll up first, then middle and major totals,
    // then blocks, and the differences last, so each pass sees the sums of the one before.
    passSmallAccounts(lines, order);
    passMiddleAndMajor(lines, order);
    passBlocks(lines, order, false);
    passDifferences(lines, order, true);
    for (auto& line : lines)
        line.ratio = line.flgB == 2 && !line.levelIs(5) ? budgetRatio(line) : std::nullopt;
}

// Moves the lines out, so finish() is meant to be called once, after the last post().
FundTotals FundPosting::finish() {
    finishFundFigures(m_lines, m_accounts);
    return FundTotals{std::move(m_lines)};
}

FundTotals computeFundTotals(const ChartRows& chart, JournalSource& journal, const Period& period,
                             const VoucherOptions& options) {
    FundPosting posting(chart, period, options);
    journal.forEach([&](const JournalLine& line) { posting.post(line); });
    return posting.finish();
}

} // namespace k9::totals
