// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chartbatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "chart/chartrenumber.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QTextStream>

namespace k9 {

int runRecodeVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                  const QDate& today) {
    if (!options.require({"data", "from", "to"},
                         QStringLiteral("--data PATH、--from CODE と --to CODE を指定してください。")))
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, options.value(QStringLiteral("data")), today);
    const renumber::Result result = renumber::changeCodes(
        session.aaa, &session.www,
        {{options.trimmed(QStringLiteral("from")), options.trimmed(QStringLiteral("to"))}});
    prompter.message(QStringLiteral("科目コード「%1」を「%2」に変更しました（%3）。")
                         .arg(options.trimmed(QStringLiteral("from")), options.trimmed(QStringLiteral("to")),
                              result.changes == 0 ? QStringLiteral("変更なし") : result.summary()));
    return kExitOk;
}

} // namespace k9
