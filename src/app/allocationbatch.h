// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs of the allocation ratios (按分比), calling the code of the allocation-ratio
// screen's CSV出力 and CSV入力:
//   k9 --appdir DIR batch allocation-export [--data PATH] --file F
//     writes code, 科目名, A00 … A20 of every income/expenditure account to F;
//   k9 --appdir DIR batch allocation-import [--data PATH] --file F
//     reads such a file (columns by their header names), all or nothing.
// Without --data the verbs work on the program folder's current data folder.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QTextStream;

namespace k9 {

class BatchOptions;
class Prompter;

// Run on the parsed options (declared in the verb table) and return the exit code (0 done, 1 failed or
// declined, 2 bad arguments). Raise K9Error with the reason.
int runAllocationExportVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                            QTextStream& err, const QDate& today);
int runAllocationImportVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                            QTextStream& err, const QDate& today);

} // namespace k9
