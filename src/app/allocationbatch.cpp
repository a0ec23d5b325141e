// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "allocation-export" and "allocation-import".
#include "app/allocationbatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "engine/allocation.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QDir>
#include <QTextStream>

namespace k9 {
namespace {

// The session on --data (or the current data folder) and the file of --file, relative to
// AppDir. Empty when the arguments are wrong (the refusal is on err).
QString openWithFile(Session& session, const QString& appDir, const BatchOptions& options,
                     const QDate& today) {
    if (!options.require({"file"}, QStringLiteral("--file F（按分比のCSVファイル）を指定してください。")))
        return {};
    openBatchSession(session, appDir, batchDataPath(appDir, options.value(QStringLiteral("data"))), today);
    return QDir(appDir).absoluteFilePath(options.trimmed(QStringLiteral("file")));
}

} // namespace

int runAllocationExportVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                            QTextStream&, const QDate& today) {
    Session session;
    const QString file = openWithFile(session, appDir, options, today);
    if (file.isEmpty())
        return kExitUsage;
    if (!allocation::exportRatiosCsv(session.aaa, file, prompter))
        return kExitFailed;
    return kExitOk;
}

int runAllocationImportVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                            QTextStream&, const QDate& today) {
    Session session;
    const QString file = openWithFile(session, appDir, options, today);
    if (file.isEmpty())
        return kExitUsage;
    const int n = allocation::importRatiosCsv(session.aaa, file);
    prompter.message(QStringLiteral("按分比を読み込みました（%1 科目）。").arg(n));
    return kExitOk;
}

} // namespace k9
