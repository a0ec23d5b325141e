// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs of the journal search and check:
//   k9 --appdir DIR batch search --data PATH [--unit N] [--debit CODE] [--credit CODE]
//      [--debit-sub CODE] [--credit-sub CODE] [--text T] [--min A] [--max B]
//      [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--kind all|adjusting|unsettled]
//      [--order number|date] --format csv|pdf|xlsx --out FILE
//     finds journal lines as "仕訳検索" does and writes "仕訳検索一覧表".
//   k9 --appdir DIR batch check-journal --data PATH --out FILE
//     checks every journal line as "仕訳点検" does and writes the findings as CSV; exit 1 when
//     there are findings.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QTextStream;

namespace k9 {

class BatchOptions;
class Prompter;

int runSearchVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream& err,
                  const QDate& today);
int runCheckJournalVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                        QTextStream& err, const QDate& today);

} // namespace k9
