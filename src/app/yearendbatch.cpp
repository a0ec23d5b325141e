// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "opening-balances" and "new-year".
#include "app/yearendbatch.h"

#include "app/batch.h"
#include "app/batchtotals.h"
#include "app/init.h"
#include "app/startup.h"
#include "output/reportrenderers.h"
#include "store/csv.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/units.h"
#include "yearend/newyear.h"
#include "yearend/openingimport.h"
#include "yearend/openingsheet.h"

#include <QDir>
#include <QTextStream>

namespace k9 {
namespace {

// The data folder of the verb: --data, or the program folder's current one.
QString dataPathOf(const QString& appDir, const BatchOptions& options) {
    // The choice between --data and the current folder is made inside batchDataPath; this helper
    // only passes on the --data option as given.
    return batchDataPath(appDir, options.value(QStringLiteral("data")));
}

} // namespace

// Every option check runs before the session opens, so a usage error returns kExitUsage without
// touching the data folder. The three jobs then run in a fixed order: import, export, sheet. That
// way an export or sheet in the same call already shows the freshly imported balances.
int runOpeningBalancesVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                           QTextStream&, const QDate& today) {
    // Unit 0 is the total and is accepted here. A missing or out-of-range --unit gives no value,
    // and the verb returns kExitUsage without adding a message of its own.
    const std::optional<int> unit = options.unit(0, kLastUnit);
    if (!unit)
        return kExitUsage;
    const int n = *unit;
    const QString file = options.trimmed(QStringLiteral("file"));
    const bool importing = !file.isEmpty();
    const QString exportFile = options.trimmed(QStringLiteral("export"));
    const bool exporting = !exportFile.isEmpty();
    // Either --format or --out alone counts as asking for a sheet; readReportFile below then
    // decides whether the pair is usable.
    const bool writing = options.isSet(QStringLiteral("format")) || options.isSet(QStringLiteral("out"));
    if (!importing && !writing && !exporting) {
        options.refuse(
            QStringLiteral("--file F、--export F か --format csv|pdf|xlsx --out FILE を指定してください。"));
        return kExitUsage;
    }
    // The flag only changes how the import treats a file whose debit and credit totals differ, so
    // it is refused without --file.
    if (options.isSet(QStringLiteral("allow-unbalanced")) && !importing) {
        options.refuse(QStringLiteral("--allow-unbalanced は --file F と一緒に指定してください。"));
        return kExitUsage;
    }
    // Only the export is refused for unit 0. An import or sheet with unit 0 still goes on.
    if (exporting && n == 0) {
        options.refuse(QStringLiteral("--export は会計 1～%1 で指定してください（合計は各会計の和です）。")
                           .arg(kLastUnit));
        return kExitUsage;
    }
    // The report options are parsed before the session opens, so a bad --format or --out fails as
    // a usage error.
    std::optional<ReportFile> sheet;
    if (writing) {
        sheet = readReportFile(options);
        if (!sheet)
            return kExitUsage;
    }

    Session session;
    openBatchSession(session, appDir, dataPathOf(appDir, options), today);
    // With unit 0 no unit is selected, and the session keeps whatever openBatchSession chose.
    if (n > 0)
        selectBatchUnit(session, n);
    if (importing) {
        yearend::OpeningImportOptions importOptions;
        importOptions.allowUnbalanced = options.isSet(QStringLiteral("allow-unbalanced"));
        // A relative --file is resolved against appDir, not the working directory: appDir /k9 with
        // --file ob.csv reads /k9/ob.csv. An absolute path stays as given.
        const yearend::OpeningImportResult r = yearend::importOpeningBalancesFile(
            session.aaa, n, QDir(appDir).absoluteFilePath(file), importOptions);
        prompter.message(
            QStringLiteral(
                "期首繰越を読み込みました（科目 %1 件、補助科目 %2 件）。借方合計 %3、貸方合計 %4：%5")
                .arg(r.accounts)
                .arg(r.subAccounts)
                .arg(r.totals.debit.format(), r.totals.credit.format(), yearend::agreementText(r.totals)));
    }
    if (exporting) {
        const QString target = QDir(appDir).absoluteFilePath(exportFile);
        // When the user declines to overwrite, the verb returns kExitFailed, but any import above
        // has already run.
        if (!confirmOverwrite(target, prompter))
            return kExitFailed;
        const int lines = yearend::exportOpeningBalancesCsv(session.aaa, n, target);
        prompter.message(QStringLiteral("期首繰越 %1 行を %2 に書き出しました。").arg(lines).arg(exportFile));
    }
    if (sheet) {
        const QString target = QDir(appDir).absoluteFilePath(sheet->file);
        // The sheet is built after any import, so it reflects the balances just read.
        const ReportTable table = yearend::openingBalanceSheet(session, n, {});
        // A false result (for example a declined overwrite) ends the verb with kExitFailed.
        if (!writeReportAsked({table}, sheet->format, target, prompter))
            return kExitFailed;
    }
    return kExitOk;
}

int runNewYearVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream& err,
                   const QDate& today) {
    // An empty or malformed --boundary gives an invalid QDate; so does an impossible date such as
    // 2024-02-30. Either way the verb is refused as a usage error.
    const QDate last = QDate::fromString(options.trimmed(QStringLiteral("boundary")), Qt::ISODate);
    const QString to = options.trimmed(QStringLiteral("to"));
    if (to.isEmpty() || !last.isValid()) {
        options.refuse(
            QStringLiteral("--to PATH と --boundary YYYY-MM-DD（正しい日付）を指定してください。"));
        return kExitUsage;
    }
    Session session;
    openBatchSession(session, appDir, dataPathOf(appDir, options), today);
    yearend::NewYearOptions rollOver;
    // A boundary before the year's last day only when asked for by name.
    if (const auto meaning = yearend::earlyBoundaryMeaning(yearend::closingYearStart(session), last)) {
        if (!options.isSet(QStringLiteral("boundary-after-start"))) {
            err << *meaning << '\n'
                << QStringLiteral("この期日で実行するときは --boundary-after-start を指定してください。")
                << '\n';
            return kExitFailed;
        }
        // The acceptance travels inside the options given to rollOverToNewYear.
        rollOver.earlyBoundaryAccepted = true;
    }
    const yearend::NewYearResult result = yearend::rollOverToNewYear(session, to, last, rollOver);
    // runInit runs on the same session after the rollover. Its failure is thrown as K9Error rather
    // than returned as an exit code, so the caller must handle the exception.
    const InitResult init = runInit(session, today);
    if (!init.ok())
        throw K9Error(init.message());
    prompter.message(yearend::newYearDoneText(result));
    return kExitOk;
}

} // namespace k9
