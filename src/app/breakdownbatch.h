// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verb of the per-unit breakdown of the total (総括表), calling the code the main
// menu's "総　括　表" and its screens call (prepareBreakdown, runBreakdown, the report tables):
//   k9 --appdir DIR batch breakdown --data PATH --from DATE --to DATE [--adjusting 0|1]
//      [--unsettled 0|1] --tab bs|pl|cf|budget|next-budget [--columns N]
//      --format csv|pdf|xlsx --out FILE
//     builds the total from the register (as --unit 0 does), computes the breakdown for the
//     period and writes the tab: CSV and xlsx the screen's grid (科目ｺｰﾄﾞ, 科目名, the total
//     column, one column per unit headed with its name, 内部取引消去), PDF the printed summary
//     sheet with the stored print settings, in pages of --columns slots (1–21; by default as
//     many as the screen labels).
#pragma once

#include "app/batchoptions.h"

#include <QDate>
#include <QString>

class QTextStream;

namespace k9 {

class Prompter;

BatchOptionList breakdownVerbOptions();
int runBreakdownVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream& err,
                     const QDate& today);

} // namespace k9
