// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verb of 調書作成, calling the code of the screen's "調書印刷":
//   k9 --appdir DIR batch statements-of-account --data PATH --from-no N --to-no M --layout 1..11
//     --format pdf|csv|xlsx --out FILE
//     writes the receipt and payment statements of the voucher numbers N..M in 書式１ … 書式１１,
//     with the remembered settings of the screen (titles, addressee, code range, …) and today as
//     起票日; the layouts that open several previews write them one after the other.
#pragma once

#include <QDate>
#include <QString>

class QTextStream;

namespace k9 {

class BatchOptions;
class Prompter;

// Runs on the parsed options and returns the exit code (0 done, 1 failed or declined, 2 bad
// arguments). Raises K9Error with the reason.
int runStatementsOfAccountVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                               QTextStream& err, const QDate& today);

} // namespace k9
