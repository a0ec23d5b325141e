// SPDX-License-Identifier: GPL-3.0-or-later
// The passes that fill subtotal and total lines from the input lines beneath them, by
// position in the chart, line level (FlgA) and nature (FlgC). Shared by the activity and
// balance-sheet engine and the fund-statement engine. Each pass works column by column on
// the sixteen amounts; `order` lists the positions of the lines the pass walks, first to
// last in chart order.
#pragma once

#include "engine/totalsmodel.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

namespace k9::totals {

// 残高, 残高合計 and 差異 of one line from its 前残高, 借方 and 貸方: FlgC 0 → 残高 = 借方 −
// 貸方; FlgC 1 → 貸方 − 借方; 残高合計 = 残高 + 前残高; 差異 = 残高合計 − 予算, except on
// balance-sheet lines (FlgB 1), where it is 残高合計 − 前残高 (accounts) or 残高合計 −
// 期首繰越 (fund-statement lines). A line of another FlgC is left as it is.
enum class VarianceBase { BeforePeriod, Opening };
void computeBalance(ChartLine& line, VarianceBase balanceSheetBase);

// The columns a signed roll-up adds, as a parameter of the passes: how many a line carries
// (at most kAmountCount) and which of them the difference lines add without the line's sign
// (the engine's 借方 and 貸方). The engine rolls the sixteen amounts of a chart line; the
// budget rolls its own budget columns through the same passes.
struct RollupColumns {
    int count = 0;
    std::uint32_t plainInDifferences = 0; // bit c set: column c is added plain
};

// The sixteen amounts of a ChartLine.
inline constexpr RollupColumns kChartLineColumns{kAmountCount, (1u << static_cast<int>(Col::Debit)) |
                                                                   (1u << static_cast<int>(Col::Credit))};

// A line the signed passes walk: its FlgA, FlgC and FlgE, and rollupCells(line) giving its
// first column (the others follow it contiguously).
template <class L>
concept RollupLine = requires(L& l) {
    { l.flgA } -> std::convertible_to<std::optional<int>>;
    { l.flgC } -> std::convertible_to<int>;
    { l.flgE } -> std::convertible_to<int>;
    { rollupCells(l) } -> std::same_as<Money*>;
};

inline Money* rollupCells(ChartLine& line) {
    return line.amounts.values.data();
}

namespace detail {

using RollupSum = std::array<std::int64_t, kAmountCount>;

// The line's value in each column, negated on a debit-nature line.
template <RollupLine L> void addSigned(RollupSum& sum, L& line, const RollupColumns& cols) {
    const bool negate = line.flgC == 0;
    const Money* v = rollupCells(line);
    for (int c = 0; c < cols.count; ++c)
        sum[c] = Money::addRaw(sum[c], negate ? Money::negateRaw(v[c].raw()) : v[c].raw());
}

// Writes a sum into a total line; exactly 0 is left blank.
template <RollupLine L> void writeSum(L& line, const RollupSum& sum, bool negate, const RollupColumns& cols) {
    Money* v = rollupCells(line);
    for (int c = 0; c < cols.count; ++c) {
        const std::int64_t x = negate ? Money::negateRaw(sum[c]) : sum[c];
        v[c] = x == 0 ? Money() : Money::fromRaw(x);
    }
}

inline bool levelIs(const std::optional<int>& flgA, int level) {
    return flgA.has_value() && *flgA == level;
}

} // namespace detail

// Signed roll-ups (members counted with their nature, a FlgC 0 total negates its sum; a
// total whose sum is exactly 0 is left blank). `order` lists the positions of the lines the
// pass walks, first to last in chart order.
// Small-account pass (last to first): a line whose FlgA as text is above "1" clears the sum;
// a FlgA 1 line takes the sum of the FlgE 1 input lines that follow it.
template <RollupLine L>
void passSmallAccounts(std::vector<L>& lines, const std::vector<int>& order, const RollupColumns& cols) {
    detail::RollupSum s{};
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        L& line = lines[*it];
        if (compareLevelText(line.flgA, "1") > 0)
            s = {};
        if (detail::levelIs(line.flgA, 1)) {
            detail::writeSum(line, s, line.flgC == 0, cols);
            s = {};
        } else if (detail::levelIs(line.flgA, 0) && line.flgE == 1) {
            detail::addSigned(s, line, cols);
        }
    }
}

// Middle and major totals (first to last): FlgA 4–8 clear both sums; FlgA 3 takes the sum
// since the previous 3 and clears both; FlgA 2 takes the sum since the previous 2 or 3.
template <RollupLine L>
void passMiddleAndMajor(std::vector<L>& lines, const std::vector<int>& order, const RollupColumns& cols) {
    detail::RollupSum middle{};
    detail::RollupSum major{};
    for (int i : order) {
        L& line = lines[i];
        if (!detail::levelIs(line.flgA, 9) && compareLevelText(line.flgA, "3") > 0) {
            middle = {};
            major = {};
        }
        if (detail::levelIs(line.flgA, 3)) {
            detail::writeSum(line, major, line.flgC == 0, cols);
            major = {};
            middle = {};
        } else if (detail::levelIs(line.flgA, 2)) {
            detail::writeSum(line, middle, line.flgC == 0, cols);
            middle = {};
        } else if (detail::levelIs(line.flgA, 0)) {
            detail::addSigned(middle, line, cols);
            detail::addSigned(major, line, cols);
        }
    }
}

// Block and section totals (first to last): FlgA 4 takes the block sum and clears it; with
// sections, FlgA 5 takes the section sum and clears both, and FlgA 11 clears both after it.
template <RollupLine L>
void passBlocks(std::vector<L>& lines, const std::vector<int>& order, bool sections,
                const RollupColumns& cols) {
    detail::RollupSum block{};
    detail::RollupSum section{};
    for (int i : order) {
        L& line = lines[i];
        if (detail::levelIs(line.flgA, 4)) {
            detail::writeSum(line, block, line.flgC == 0, cols);
            block = {};
        } else if (sections && detail::levelIs(line.flgA, 5)) {
            detail::writeSum(line, section, line.flgC == 0, cols);
            block = {};
            section = {};
        } else if (detail::levelIs(line.flgA, 0)) {
            detail::addSigned(block, line, cols);
            detail::addSigned(section, line, cols);
        }
        if (sections && detail::levelIs(line.flgA, 11)) {
            block = {};
            section = {};
        }
    }
}

// Difference lines (first to last): FlgA 6 gets credit-nature minus debit-nature inputs
// since the previous 6 and clears it; FlgA 7 (and, for the fund statement, 8) gets the same
// from the first line. The columns marked plain add plain values. Fund statement: FlgA 10
// lines count as inputs.
template <RollupLine L>
void passDifferences(std::vector<L>& lines, const std::vector<int>& order, bool fundStatement,
                     const RollupColumns& cols) {
    detail::RollupSum sinceLast{};
    detail::RollupSum running{};
    for (int i : order) {
        L& line = lines[i];
        if (detail::levelIs(line.flgA, 7) || (fundStatement && detail::levelIs(line.flgA, 8))) {
            detail::writeSum(line, running, false, cols);
        } else if (detail::levelIs(line.flgA, 6)) {
            detail::writeSum(line, sinceLast, false, cols);
            sinceLast = {};
        } else if (detail::levelIs(line.flgA, 0) || (fundStatement && detail::levelIs(line.flgA, 10))) {
            const bool negate = line.flgC == 0;
            const Money* v = rollupCells(line);
            for (int c = 0; c < cols.count; ++c) {
                std::int64_t x = v[c].raw();
                if (negate && !(cols.plainInDifferences & (1u << c)))
                    x = Money::negateRaw(x);
                sinceLast[c] = Money::addRaw(sinceLast[c], x);
                running[c] = Money::addRaw(running[c], x);
            }
        }
    }
}

// The engine's passes over the sixteen amounts of its chart lines.
inline void passSmallAccounts(std::vector<ChartLine>& lines, const std::vector<int>& order) {
    passSmallAccounts(lines, order, kChartLineColumns);
}
inline void passMiddleAndMajor(std::vector<ChartLine>& lines, const std::vector<int>& order) {
    passMiddleAndMajor(lines, order, kChartLineColumns);
}
inline void passBlocks(std::vector<ChartLine>& lines, const std::vector<int>& order, bool sections) {
    passBlocks(lines, order, sections, kChartLineColumns);
}
inline void passDifferences(std::vector<ChartLine>& lines, const std::vector<int>& order,
                            bool fundStatement) {
    passDifferences(lines, order, fundStatement, kChartLineColumns);
}

// Balance-sheet roll-ups: plain sums, totals written without negation (blank when 0).
// Pass E (last to first): FlgA 1 takes the FlgE 1 inputs below it; only a FlgA 1 line clears.
void passBalanceSheetSmall(std::vector<ChartLine>& lines, const std::vector<int>& order);
// Pass F: FlgA 3 takes L and clears L and M; FlgA 2 takes M and clears M.
void passBalanceSheetMiddleAndMajor(std::vector<ChartLine>& lines, const std::vector<int>& order);
// Pass G: FlgA 4 takes B and clears it, a debit-side one (FlgC 0) also clears P; FlgA 5
// takes P and clears B.
void passBalanceSheetBlocks(std::vector<ChartLine>& lines, const std::vector<int>& order);

// 残高合計 ÷ 予算 × 100 when 予算 is not 0; blank above 1000.
std::optional<double> budgetRatio(const ChartLine& line);

// Finishing: every blank amount becomes 0; then a heading line (FlgA blank or 9) gets all
// sixteen amounts blank. The ratio is untouched.
std::vector<ChartLine> finishLines(std::vector<ChartLine> lines);

} // namespace k9::totals
