// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs of the consumption tax, each calling the code the screens call
// (prepareTaxUnit, collectTax or collectClassSummary, computeWorksheet and the report tables):
//   k9 --appdir DIR batch tax --data PATH --unit N --from DATE --to DATE
//      --method kobetsu|ikkatsu|kani|niwari [--nonqualified-from-designated-10 AMOUNT]
//      [--nonqualified-from-designated-8 AMOUNT] [--nonqualified-from-designated-common-10 AMOUNT]
//      [--nonqualified-from-designated-common-8 AMOUNT] --format csv|pdf|xlsx --out FILE
//     writes the worksheet of unit N for the period by the method given (which overrides the
//     stored tax method for this run); the amounts are the worksheet's add-back input:
//     tax-inclusive purchases without a qualified invoice paid from use-designated 特定収入,
//     attributable to taxable sales, or common (-common-), at 10 % or the reduced 8 %;
//   k9 --appdir DIR batch tax-summary --data PATH --unit N --from DATE --to DATE
//      --format csv|pdf|xlsx --out FILE
//     writes the class summary ("消費税集計一覧表") of unit N with the simplified method's tax.
#pragma once

#include "app/batchoptions.h"

#include <QDate>
#include <QString>

class QTextStream;

namespace k9 {

class Prompter;

// The options of the two verbs, in the order of their synopsis.
BatchOptionList taxVerbOptions();
BatchOptionList taxSummaryVerbOptions();

int runTaxVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream& err,
               const QDate& today);
int runTaxSummaryVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                      QTextStream& err, const QDate& today);

} // namespace k9
