// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the fund-statement lines for the fund-line picker, and its positioning.
#include "chart/fundlinelist.h"

#include "chart/postable.h"
#include "chart/storedvalues.h"
#include "store/database.h"

namespace k9 {

// Delegates to isSelectableFundLine in postable.cpp, so the choosing rule and the line colouring
// come from one shared test.
bool FundLine::isSelectable(FundLineChoice choice) const {
    return isSelectableFundLine(flgA, code, choice);
}

// Rows whose SNo is NULL are dropped, and ORDER BY SNo gives the ascending order that nearestRow's
// forward scan depends on; FlgA, FlgC and FlgD are read through stored::flag, so they may stay
// empty.
std::vector<FundLine> loadFundLines(Database& aaa) {
    std::vector<FundLine> lines;
    auto st = aaa.prepare(QStringLiteral("SELECT SNo, code, \"科目名\", FlgA, FlgC, FlgD FROM kamoku2 "
                                         "WHERE SNo IS NOT NULL ORDER BY SNo"));
    while (st.step()) {
        FundLine l;
        l.sNo = st.integer(0);
        l.code = stored::text(st, 1);
        l.name = stored::text(st, 2);
        l.flgA = stored::flag(st, 3);
        l.flgC = stored::flag(st, 4);
        l.flgD = stored::flag(st, 5);
        lines.push_back(std::move(l));
    }
    return lines;
}

void FundLinePickerState::setLines(std::vector<FundLine> lines) {
    m_lines = std::move(lines);
    setCurrentRow(0);
}

// Scans forward through lines sorted by SNo. Example: SNo 10, 20, 30 and sNo 15 gives row 1, sNo
// 40 gives row 2, and an empty list gives -1.
int FundLinePickerState::nearestRow(long long sNo) const {
    for (int r = 0; r < rowCount(); ++r)
        if (line(r).sNo >= sNo)
            return r;
    return rowCount() - 1;
}

// The trimmed text must parse whole, so " 12 " jumps and "1a" does not; an empty list also
// refuses, so positionNear is never asked for row -1.
bool FundLinePickerState::jumpToTypedNumber(const QString& text) {
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok);
    if (!ok || rowCount() <= 0)
        return false;
    positionNear(n);
    return true;
}

// Yields nothing when there is no current row or when the row is not selectable under the current
// choice.
std::optional<FundLine> FundLinePickerState::chosen() const {
    if (currentRow() < 0 || !isSelectable(currentRow()))
        return std::nullopt;
    return line(currentRow());
}

} // namespace k9
