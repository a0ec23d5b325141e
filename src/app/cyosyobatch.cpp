// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verb "statements-of-account".
#include "app/cyosyobatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "output/reportrenderers.h"
#include "statements/cyosyoprint.h"
#include "store/errors.h"
#include "store/session.h"

#include <QDir>
#include <limits>

namespace k9 {

int runStatementsOfAccountVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                               QTextStream&, const QDate& today) {
    // The layout is parsed before the presence check, so a value outside 1..11 gets its own
    // message. The require call then reports a missing --from-no, --to-no or --layout.
    const std::optional<int> layout =
        options.integer(QStringLiteral("layout"), 1, kCyosyoLayoutCount, 0,
                        QStringLiteral("--layout は 1 から 11 までの書式番号で指定してください。"));
    if (!layout)
        return kExitUsage;
    if (!options.require({QStringLiteral("from-no"), QStringLiteral("to-no"), QStringLiteral("layout")},
                         QStringLiteral("--from-no N --to-no M --layout 1..11 を指定してください。")))
        return kExitUsage;
    // Voucher numbers may be 0 up to the largest int. They are turned back into decimal text
    // because the settings hold the number range as strings.
    const int most = std::numeric_limits<int>::max();
    const QString numberMessage =
        QStringLiteral("--from-no と --to-no は伝票番号（整数）で指定してください。");
    const std::optional<int> from = options.integer(QStringLiteral("from-no"), 0, most, 0, numberMessage);
    const std::optional<int> to = options.integer(QStringLiteral("to-no"), 0, most, 0, numberMessage);
    if (!from || !to)
        return kExitUsage;
    const std::optional<ReportFile> out = readReportFile(options);
    if (!out)
        return kExitUsage;

    Session session;
    openBatchSession(session, appDir, batchDataPath(appDir, options.value(QStringLiteral("data"))), today);
    CyosyoSettings s;
    loadCyosyoSettings(session.hm, session.aaa, s, today);
    // The settings count layouts from zero, so --layout 1 becomes 0 and --layout 11 becomes 10.
    s.layout = *layout - 1;
    s.fromNo = QString::number(*from);
    s.toNo = QString::number(*to);
    s.issueDate = today;
    // The statement table in the work database is recreated before the context is read. The
    // statements are therefore built from a fresh table, not from rows left by an earlier run.
    recreateCyosyoTable(session.www);
    const std::vector<ReportTable> tables = cyosyoReports(readCyosyoContext(session, s), s);
    // An empty result raises K9Error, so no empty file is written for a number range without
    // statements.
    if (tables.empty())
        throw K9Error(QStringLiteral("印刷する調書がありません。"));
    return writeReportAsked(tables, out->format, QDir(appDir).absoluteFilePath(out->file), prompter)
               ? kExitOk
               : kExitFailed;
}

} // namespace k9
