// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs of the budget:
//   k9 --appdir DIR batch budget --data PATH --unit N --format csv|pdf|xlsx --out FILE
//      [--next-year] [--correction K]
//     recomputes the unit's budget (for unit 0 first its sum over the units in the total) and
//     writes 収支予算書 of the current or the next year, or the K-th correction statement,
//     with the print options the dialogs keep (Regist 203, 204).
//   k9 --appdir DIR batch budget-import --data PATH --unit N --file F
//     reads the budget CSV F into unit N (budgetimport.h), all or nothing.
//   k9 --appdir DIR batch budget-export --data PATH --unit N --file F
//     writes unit N's budget as the CSV file budget-import reads back.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QTextStream;

namespace k9 {

class Prompter;

class BatchOptions;
struct ReportTable;
struct Session;

// What the budget verb writes: 収支予算書 of this or the next year, or the n-th correction
// statement (1..4) dated `printDate`.
struct BudgetPrintRequest {
    int unit = 1;
    bool nextYear = false;
    int correction = 0;
    QDate printDate;
};
// The statement as the budget screen prints it: the unit's budget recomputed (unit 0 first
// summed from the units in the total), the print options the dialogs keep (Regist 203, 204),
// the page header with the corporation, the unit, the period of the session's fiscal year and,
// when the options ask for it, the fiscal-year caption. Raises K9Error for an unnamed unit.
ReportTable budgetPrintout(Session& session, const BudgetPrintRequest& request);

// The two verbs for the batch table (their options are declared there): run on the parsed
// options and return the exit code (0 done, 1 failed or declined, 2 bad arguments). Raise
// K9Error with the reason.
int runBudgetVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream& err,
                  const QDate& today);
int runBudgetImportVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                        QTextStream& err, const QDate& today);
int runBudgetExportVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                        QTextStream& err, const QDate& today);

} // namespace k9
