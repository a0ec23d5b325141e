// SPDX-License-Identifier: GPL-3.0-or-later
// The accounting units of a corporation: unit 0 is the consolidated total (and, in the
// journal, the lines common to every unit); units 1..19 are the corporation's own units,
// rows 1..19 of BUMON. Every loop or check over the units uses these constants.
#pragma once

namespace k9 {

inline constexpr int kTotalUnit = 0;             // the consolidated total
inline constexpr int kFirstUnit = 1;             // the first of the corporation's own units
inline constexpr int kLastUnit = 19;             // the last of them
inline constexpr int kUnitSlots = kLastUnit + 1; // units 0..19
// The highest unit row the chart's per-unit copies reach: the register may still hold a row
// 20 from older books, and a named row there keeps its master rows like any unit.
inline constexpr int kHighestUnitRow = 20;

// True for one of the corporation's own units (1..19).
constexpr bool isOwnUnit(int unit) {
    return unit >= kFirstUnit && unit <= kLastUnit;
}

} // namespace k9
