// SPDX-License-Identifier: GPL-3.0-or-later
// The print look the trial balance's and the statements' print dialogs keep: where it lies
// in the dialog's Regist row and how it becomes the session's shared print values. The
// dialogs keep "０円の科目" in P1, "網掛け" in P8 and the row height and the two font sizes
// in S1, S2 and S5; only "大科目の0円" has a column of each dialog's own.
#pragma once

#include "output/reporttable.h"

#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace k9 {

struct Session;

// The print choices every statement-like printout shares (the session's PrintZeroLines,
// ZeroHideLevel, PrintShading, PrintRowHeight and the two font sizes), as the print
// dialogs keep them: for the two zero choices 0 is "印刷する" and 1 "印刷しない".
struct PrintLook {
    int zeroLines = 1;      // "０円の科目": 1 leaves all-zero lines out
    int majorZero = 1;      // "大科目の0円": 0 keeps all-zero 大科目 (FlgA 3) lines
    int shading = 0;        // "網掛け": 0 none, 1 FlgA 3, 2 FlgA 2–3, 3 FlgA 1–3
    int rowHeight = 16;     // "行間隔"
    int nameFontSize = 9;   // "科目名のフォントサイズ"
    int amountFontSize = 9; // "金額のフォントサイズ"
    // ZeroHideLevel: all-zero lines whose FlgA is below it are left out.
    int zeroHideLevel() const { return majorZero == 0 ? 3 : 4; }
    bool operator==(const PrintLook&) const = default;
};

// The printed page of `look`: its row height and the two font sizes.
ReportTable::PageSetup lookedPage(const PrintLook& look);

// The Regist columns of the look, in the order printLookFrom reads them.
QStringList printLookColumns(const QString& majorZeroColumn);
// The look from the values of printLookColumns (the first six values); values out of range
// give the defaults.
PrintLook printLookFrom(const QVariantList& values);
// The look as Regist column values.
std::vector<std::pair<QString, QVariant>> printLookValues(const PrintLook& look,
                                                          const QString& majorZeroColumn);

// Sets the session's shared print values from a print dialog's choices: PrintZeroLines,
// ZeroHideLevel, PrintShading, PrintRowHeight, the two font sizes, and PrintSmallAccounts.
void applyPrintLook(Session& session, const PrintLook& look, int smallAccounts);

} // namespace k9
