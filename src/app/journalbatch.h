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
//   k9 --appdir DIR batch import-vouchers --data PATH --file F [--mode overwrite|append] [--unit N]
//     reads a journal CSV file (overwrite: by voucher number; append: new numbers).
//   k9 --appdir DIR batch export-vouchers --data PATH [--from-no N] [--to-no N] --file F
//     writes the journal lines of a voucher-number range as a journal CSV file.
//   k9 --appdir DIR batch import-office --data PATH --unit N --file F
//     appends the vouchers of unit N in an outside office's thirteen-column CSV file.
//   k9 --appdir DIR batch export-unit --data PATH --target PATH --unit N[,M...]
//   k9 --appdir DIR batch import-unit --data PATH --source PATH --unit N[,M...]
//     the unit data exchange with another data folder of the same corporation and year.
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
int runImportVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                          QTextStream& err, const QDate& today);
int runExportVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                          QTextStream& err, const QDate& today);
int runImportOfficeVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                        QTextStream& err, const QDate& today);
int runExportUnitVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                      QTextStream& err, const QDate& today);
int runImportUnitVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                      QTextStream& err, const QDate& today);

} // namespace k9
