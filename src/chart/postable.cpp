// SPDX-License-Identifier: GPL-3.0-or-later
// The posting rule of the account pickers and the colours of their lines.
#include "chart/postable.h"

namespace k9 {

// Tests run in a fixed order and the first that fails wins. A line with FlgA 0 and FlgG 110 is
// refused as ComputedLine even when FlgH is 130; any FlgA other than 0 is refused before
// everything else.
std::optional<PostingRefusal> postingRefusal(const LineFlags& f) {
    if (!flagIs(f.flgA, 0))
        return PostingRefusal::NotInputLine;
    if (flagIs(f.flgG, 110) || flagIs(f.flgG, 112) || flagIs(f.flgG, 119) || flagIs(f.flgG, 120))
        return PostingRefusal::ComputedLine;
    if (flagIs(f.flgH, 130))
        return PostingRefusal::ConsolidationLine;
    // Balance-sheet nature lines (FlgB 1) whose FlgG falls in the 901–919 band.
    if (flagIs(f.flgB, 1) && flagIn(f.flgG, 901, 919))
        return PostingRefusal::FedBalanceSheetLine;
    if (flagIs(f.flgB, 2) && flagIn(f.flgH, 21, 49))
        return PostingRefusal::UnlinkedActivityLine;
    return std::nullopt;
}

// Red for FlgD 1 takes precedence over posting; otherwise Normal when isPostableAccount holds,
// else Blue.
PickerLineColour accountLineColour(const LineFlags& flags) {
    if (flagIs(flags.flgD, 1))
        return PickerLineColour::Red;
    return isPostableAccount(flags) ? PickerLineColour::Normal : PickerLineColour::Blue;
}

// The closing and opening fund codes and an empty FlgA are never selectable. With TotalLinesToo
// any FlgA but 9 passes; otherwise only FlgA 0 does.
bool isSelectableFundLine(const Flag& flgA, const QString& code, FundLineChoice choice) {
    if (code == kClosingFundLineCode || code == kOpeningFundLineCode || !flgA)
        return false;
    return choice == FundLineChoice::TotalLinesToo ? !flagIs(flgA, 9) : flagIs(flgA, 0);
}

// Same precedence as the account colour: red first, then the selectability rule.
PickerLineColour fundLineColour(const Flag& flgA, const Flag& flgD, const QString& code,
                                FundLineChoice choice) {
    if (flagIs(flgD, 1))
        return PickerLineColour::Red;
    return isSelectableFundLine(flgA, code, choice) ? PickerLineColour::Normal : PickerLineColour::Blue;
}

} // namespace k9
