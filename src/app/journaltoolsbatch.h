// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs of the journal maintenance tools (補助作業):
//   k9 --appdir DIR batch renumber --data PATH [--scheme 0|1]
//     renumbers every voucher by date (one serial, or per unit; default the year's choice).
//   k9 --appdir DIR batch delete-vouchers --data PATH [--unit N] --from-no A --to-no B [--all-units]
//     deletes the vouchers numbered A..B of unit N (of every unit with --all-units).
//   k9 --appdir DIR batch move-vouchers --data PATH --from-unit U --to-unit V --numbers A-B
//     moves unit U's vouchers numbered A..B to unit V, then renumbers by date.
//   k9 --appdir DIR batch load-period --data PATH --source PATH --from DATE --to DATE
//     appends the vouchers of the period from another data folder of the same corporation.
// Each tells the vouchers and lines per unit before and after, and changes nothing when it
// is refused.
#pragma once

#include <QDate>
#include <QString>

class QTextStream;

namespace k9 {

class BatchOptions;
class Prompter;

int runRenumberVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream& err,
                    const QDate& today);
int runDeleteVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                          QTextStream& err, const QDate& today);
int runMoveVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                        QTextStream& err, const QDate& today);
int runLoadPeriodVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                      QTextStream& err, const QDate& today);

} // namespace k9
