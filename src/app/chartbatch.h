// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs of the chart of accounts:
//   k9 --appdir DIR batch recode --data PATH --from CODE --to CODE
//     changes one account code into another in the chart and in every table keyed by it (the
//     same renumbering as 科目ｺｰﾄﾞﾘﾅﾝﾊﾞﾘﾝｸﾞ), all or nothing;
//   k9 --appdir DIR batch chart-list --data PATH [--list kamoku|kamoku2|hojo|check]
//                                   --format csv|pdf|xlsx --out FILE
//     writes one of the chart printouts of the chart editor.
#pragma once

#include <QDate>
#include <QString>

class QTextStream;

namespace k9 {

class BatchOptions;
class Prompter;

// Run on the parsed options (declared in the verb table) and return the exit code (0 done, 1
// failed or declined, 2 bad arguments). Raise K9Error with the reason.
int runRecodeVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream& err,
                  const QDate& today);
int runChartListVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream& err,
                     const QDate& today);

} // namespace k9
