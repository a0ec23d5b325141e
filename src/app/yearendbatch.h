// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs of the year-end work, each calling the code the screens call:
//   k9 --appdir DIR batch opening-balances [--data PATH] --unit N [--file F]
//      [--format csv|pdf --out FILE]
//     reads the opening balances of unit N from F (all or nothing) and/or writes the unit's
//     opening balance sheet;
//   k9 --appdir DIR batch new-year [--data PATH] --to PATH --boundary YYYY-MM-DD
//      [--boundary-after-start]
//     rolls the year into the new data folder PATH (新年度更新処理); a boundary before the
//     closing year's last day is refused, with what it would mean, unless
//     --boundary-after-start is given.
// Without --data the verbs work on the program folder's current data folder (HeadM.PathName1).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QTextStream;

namespace k9 {

class BatchOptions;
class Prompter;

int runOpeningBalancesVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                           QTextStream& err, const QDate& today);

int runNewYearVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream& err,
                   const QDate& today);

} // namespace k9
