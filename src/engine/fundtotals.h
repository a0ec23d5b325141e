// SPDX-License-Identifier: GPL-3.0-or-later
// The fund-statement engine (資金収支関係の計算): posts the journal's fund movements to the
// receipt and payment lines of kamoku2, adds the opening fund balance to "#1020", and fills
// the balances, roll-ups, differences and ratios. A pure computation in memory.
#pragma once

#include "engine/codeindex.h"
#include "engine/journalsource.h"
#include "engine/postingrules.h"
#include "engine/totalsmodel.h"

#include <vector>

namespace k9::totals {

// The code of the receipt line that receives the opening fund balance.
inline constexpr const char* kOpeningFundCode = "#1020";

struct FundTotals {
    std::vector<ChartLine> fundLines; // kamoku2 in SNo order
};

class FundPosting {
public:
    FundPosting(const ChartRows& chart, const Period& period, const VoucherOptions& options);
    void post(const JournalLine& line);
    FundTotals finish();

private:
    PostingRules m_rules;
    const std::vector<ChartLine>& m_accounts;
    std::vector<ChartLine> m_lines;
};

// The fund lines as a run starts them: the period's amounts and 比 blank.
std::vector<ChartLine> openingFundLines(const std::vector<ChartLine>& chartFundLines);

// 前残高, 借方 and 貸方 posted: the opening fund balance of the FlgG 1 input accounts added
// to 前残高 of the receipt line "#1020", then the balances, the roll-up, the differences and
// the ratios of every fund line (in SNo order).
void finishFundFigures(std::vector<ChartLine>& lines, const std::vector<ChartLine>& accounts);

// Applies one fund-line posting: in the period on 借方 or 貸方, before it on 前残高.
inline void applyFundPosting(ChartLine& line, const Posting& p, bool movement) {
    Amounts& a = line.amounts;
    if (movement)
        a[p.debitColumn ? Col::Debit : Col::Credit] += p.amount;
    else
        p.applyBefore(a[Col::Before]);
}

FundTotals computeFundTotals(const ChartRows& chart, JournalSource& journal, const Period& period,
                             const VoucherOptions& options);

} // namespace k9::totals
