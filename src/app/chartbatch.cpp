// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chartbatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "chart/chartprintouts.h"
#include "chart/chartrenumber.h"
#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QDir>
#include <QTextStream>

namespace k9 {

// The session is opened only after data, from and to are all given. Both the data database and the
// work database (www) go to the renumbering, as a single from-to pair.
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
    // When result.changes is 0, the message says 変更なし instead of the summary, and the verb still
    // exits with kExitOk.
    prompter.message(QStringLiteral("科目コード「%1」を「%2」に変更しました（%3）。")
                         .arg(options.trimmed(QStringLiteral("from")), options.trimmed(QStringLiteral("to")),
                              result.changes == 0 ? QStringLiteral("変更なし") : result.summary()));
    return kExitOk;
}

int runChartListVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                     const QDate& today) {
    if (!options.require({"data"}, QStringLiteral("--data PATH を指定してください。")))
        return kExitUsage;
    const std::optional<ReportFile> out = readReportFile(options);
    if (!out)
        return kExitUsage;
    const QString list = options.trimmed(QStringLiteral("list"));
    using chartprint::ChartList;
    // Only the exact texts kamoku2, hojo and check pick their lists. Any other value, including
    // kamoku, an empty one or a missing --list, gives the account list.
    const ChartList which = list == QLatin1String("kamoku2") ? ChartList::FundLines
                            : list == QLatin1String("hojo")  ? ChartList::SubAccounts
                            : list == QLatin1String("check") ? ChartList::LinkCheck
                                                             : ChartList::Accounts;
    Session session;
    openBatchSession(session, appDir, options.value(QStringLiteral("data")), today);
    const ReportTable table = chartprint::chartListTable(session, session.aaa, which);
    return writeReportAsked({table}, out->format, QDir(appDir).absoluteFilePath(out->file), prompter)
               ? kExitOk
               : kExitFailed;
}

} // namespace k9
