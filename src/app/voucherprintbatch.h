// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs of printed vouchers and the journal book, calling the code of the voucher
// entry's "伝票印刷" and "日記帳印刷":
//   k9 --appdir DIR batch print-vouchers --data PATH [--unit N] --layout 0..6 [--from-no A --to-no B]
//     [--from DATE --to DATE] … --format pdf|csv|xlsx --out FILE
//     writes the voucher forms of a range of voucher numbers (or, without one, of the period);
//   k9 --appdir DIR batch journal-book --data PATH [--unit N] --from DATE --to DATE [--daily-pages]
//     --format pdf|csv|xlsx --out FILE
//     writes the journal book of the period.
#pragma once

#include <QDate>
#include <QString>

class QTextStream;

namespace k9 {

class BatchOptions;
class Prompter;

// Run on the parsed options (declared in the verb table) and return the exit code (0 done, 1
// failed or declined, 2 bad arguments). Raise K9Error with the reason.
int runPrintVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                         QTextStream& err, const QDate& today);
int runJournalBookVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                       QTextStream& err, const QDate& today);

} // namespace k9
