// SPDX-License-Identifier: GPL-3.0-or-later
// Roll-up passes over the chart's subtotal and total lines.
#include "engine/rollup.h"

#include <array>
#include <cstdint>

namespace k9::totals {
namespace {

using Sum = std::array<std::int64_t, kAmountCount>;

// Adds each column as the line holds it, with no sign from its nature, unlike the header's signed
// passes; the balance-sheet passes below all sum this way.
void addPlain(Sum& sum, const ChartLine& line) {
    for (int c = 0; c < kAmountCount; ++c)
        sum[c] = Money::addRaw(sum[c], line.amounts.values[c].raw());
}

// Writes a sum into a total line; exactly 0 is left blank.
void write(ChartLine& line, const Sum& sum, bool negate) {
    for (int c = 0; c < kAmountCount; ++c) {
        // Every caller in this file passes negate false, so balance-sheet totals keep the sign of
        // their sum.
        const std::int64_t v = negate ? Money::negateRaw(sum[c]) : sum[c];
        line.amounts.values[c] = v == 0 ? Money() : Money::fromRaw(v);
    }
}

} // namespace

// With FlgC 1, 借方 100, 貸方 300 and 前残高 50 this gives 残高 200 and 残高合計 250; on a FlgB 1 line with
// BeforePeriod, 差異 is 250 − 50 = 200.
void computeBalance(ChartLine& line, VarianceBase balanceSheetBase) {
    Amounts& a = line.amounts;
    if (line.flgC == 0)
        a[Col::Net] = a[Col::Debit] - a[Col::Credit];
    else if (line.flgC == 1)
        a[Col::Net] = a[Col::Credit] - a[Col::Debit];
    else
        return;
    a[Col::Closing] = a[Col::Net] + a[Col::Before];
    if (line.flgB != 1)
        a[Col::Variance] = a[Col::Closing] - a[Col::Budget];
    else if (balanceSheetBase == VarianceBase::BeforePeriod)
        a[Col::Variance] = a[Col::Closing] - a[Col::Before];
    else
        a[Col::Variance] = a[Col::Closing] - a[Col::Opening];
}

void passBalanceSheetSmall(std::vector<ChartLine>& lines, const std::vector<int>& order) {
    Sum s{};
    // Walking last to first reaches a FlgA 1 line's inputs before the line itself: inputs 10 (FlgE
    // 1), 5 (FlgE 0) and 20 (FlgE 1) after it give it 30. Lines of other levels neither add nor
    // clear.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        ChartLine& line = lines[*it];
        if (line.levelIs(1)) {
            write(line, s, false);
            s = Sum{};
        } else if (line.levelIs(0) && line.flgE == 1) {
            addPlain(s, line);
        }
    }
}

void passBalanceSheetMiddleAndMajor(std::vector<ChartLine>& lines, const std::vector<int>& order) {
    Sum middle{};
    Sum major{};
    // major keeps running across FlgA 2 lines: inputs 10 and 20, a FlgA 2 (gets 30), input 5, a
    // FlgA 2 (gets 5), then a FlgA 3 gets 35.
    for (int i : order) {
        ChartLine& line = lines[i];
        if (line.levelIs(3)) {
            write(line, major, false);
            major = Sum{};
            middle = Sum{};
        } else if (line.levelIs(2)) {
            write(line, middle, false);
            middle = Sum{};
        } else if (line.levelIs(0)) {
            addPlain(middle, line);
            addPlain(major, line);
        }
    }
}

void passBalanceSheetBlocks(std::vector<ChartLine>& lines, const std::vector<int>& order) {
    Sum block{};
    Sum section{};
    for (int i : order) {
        ChartLine& line = lines[i];
        if (line.levelIs(4)) {
            write(line, block, false);
            block = Sum{};
            if (line.flgC == 0)
                section = Sum{};
        } else if (line.levelIs(5)) {
            // A FlgA 5 line clears only the block; the section keeps adding until a FlgA 4 line of
            // FlgC 0 clears it.
            write(line, section, false);
            block = Sum{};
        } else if (line.levelIs(0)) {
            addPlain(block, line);
            addPlain(section, line);
        }
    }
}

std::optional<double> budgetRatio(const ChartLine& line) {
    const std::int64_t budget = line.amounts[Col::Budget].raw();
    if (budget == 0)
        return std::nullopt;
    // Money's scale cancels in the quotient, so 残高合計 1500 against 予算 1000 gives 150. Negative
    // ratios are kept.
    const double ratio =
        static_cast<double>(line.amounts[Col::Closing].raw()) / static_cast<double>(budget) * 100.0;
    if (ratio > 1000.0)
        return std::nullopt;
    return ratio;
}

std::vector<ChartLine> finishLines(std::vector<ChartLine> lines) {
    for (auto& line : lines) {
        const bool heading = !line.flgA.has_value() || *line.flgA == 9;
        for (auto& v : line.amounts.values)
            v = heading ? Money() : v.orZero();
    }
    return lines;
}

} // namespace k9::totals
