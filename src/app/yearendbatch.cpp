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
#include "yearend/newyear.h"
#include "yearend/openingimport.h"
#include "yearend/openingsheet.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace k9 {
namespace {

const QCommandLineOption& dataOption() {
    static const QCommandLineOption o(QStringLiteral("data"), QStringLiteral("data folder"),
                                      QStringLiteral("PATH"));
    return o;
}

// The data folder of the verb: --data, or the program folder's current one.
QString dataPathOf(const QString& appDir, const QCommandLineParser& parser) {
    if (!parser.value(dataOption()).trimmed().isEmpty())
        return parser.value(dataOption()).trimmed();
    if (!hasProgramFolder(appDir))
        throw K9Error(QStringLiteral("「%1」はプログラムフォルダではありません。").arg(appDir));
    Session probe;
    probe.appDir = withTrailingSlash(appDir);
    probe.openProgramFolder();
    readProgramSettings(probe);
    if (probe.dataPath.isEmpty())
        throw K9Error(QStringLiteral("データパス名が登録されていません。--data PATH を指定してください。"));
    return probe.dataPath;
}

} // namespace

const char* openingBalancesVerbUsage() {
    return "opening-balances [--data PATH] --unit N [--file F] [--format csv|pdf|xlsx --out FILE]\n"
           "                          read the opening balances of unit N from the CSV file F\n"
           "                          (code, sub-account, amount; all or nothing) and/or write\n"
           "                          the unit's opening balance sheet (unit 0: the total)";
}

int runOpeningBalancesVerb(const QString& appDir, const QStringList& args, Prompter& prompter,
                           QTextStream& err, const QDate& today) {
    QCommandLineParser parser;
    const QCommandLineOption unit(QStringLiteral("unit"), QStringLiteral("accounting unit 0..19"),
                                  QStringLiteral("N"));
    const QCommandLineOption file(QStringLiteral("file"), QStringLiteral("opening balances CSV"),
                                  QStringLiteral("F"));
    const ReportFileOptions out;
    parser.addOptions({dataOption(), unit, file});
    out.addTo(parser);
    if (!parseBatchArguments(parser, args, err))
        return kExitUsage;
    bool ok = false;
    const int n = parser.value(unit).toInt(&ok);
    if (!parser.isSet(unit) || !ok || n < 0 || n > 19) {
        err << QStringLiteral("--unit N（会計番号 0～19）を指定してください。") << '\n';
        return kExitUsage;
    }
    const bool importing = !parser.value(file).trimmed().isEmpty();
    const bool writing = parser.isSet(out.format) || parser.isSet(out.out);
    if (!importing && !writing) {
        err << QStringLiteral("--file F か --format csv|pdf|xlsx --out FILE を指定してください。") << '\n';
        return kExitUsage;
    }
    std::optional<ReportFile> sheet;
    if (writing) {
        sheet = out.read(parser, err);
        if (!sheet)
            return kExitUsage;
    }

    Session session;
    openBatchSession(session, appDir, dataPathOf(appDir, parser), today);
    if (n > 0)
        selectBatchUnit(session, n);
    if (importing) {
        const yearend::OpeningImportResult r = yearend::importOpeningBalancesFile(
            session.aaa, n, QDir(appDir).absoluteFilePath(parser.value(file).trimmed()));
        prompter.message(
            QStringLiteral(
                "期首繰越を読み込みました（科目 %1 件、補助科目 %2 件）。借方合計 %3、貸方合計 %4：%5")
                .arg(r.accounts)
                .arg(r.subAccounts)
                .arg(r.totals.debit.format(), r.totals.credit.format(), yearend::agreementText(r.totals)));
    }
    if (sheet) {
        const QString target = QDir(appDir).absoluteFilePath(sheet->file);
        const ReportTable table = yearend::openingBalanceSheet(session, n, {});
        if (!writeReportAsked({table}, sheet->format, target, prompter))
            return kExitFailed;
    }
    return kExitOk;
}

const char* newYearVerbUsage() {
    return "new-year [--data PATH] --to PATH --boundary YYYY-MM-DD\n"
           "                          roll the year into the new data folder PATH (新年度更新処理):\n"
           "                          closing balances become opening balances, the journal is cut\n"
           "                          after the boundary; PATH becomes the current data folder";
}

int runNewYearVerb(const QString& appDir, const QStringList& args, Prompter& prompter, QTextStream& err,
                   const QDate& today) {
    QCommandLineParser parser;
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("new data folder"),
                                QStringLiteral("PATH"));
    const QCommandLineOption boundary(QStringLiteral("boundary"),
                                      QStringLiteral("last day of the closing year"),
                                      QStringLiteral("YYYY-MM-DD"));
    parser.addOptions({dataOption(), to, boundary});
    if (!parseBatchArguments(parser, args, err))
        return kExitUsage;
    const QDate last = QDate::fromString(parser.value(boundary).trimmed(), Qt::ISODate);
    if (parser.value(to).trimmed().isEmpty() || !last.isValid()) {
        err << QStringLiteral("--to PATH と --boundary YYYY-MM-DD（正しい日付）を指定してください。") << '\n';
        return kExitUsage;
    }
    Session session;
    openBatchSession(session, appDir, dataPathOf(appDir, parser), today);
    const yearend::NewYearResult result =
        yearend::rollOverToNewYear(session, parser.value(to).trimmed(), last);
    const InitResult init = runInit(session, today);
    if (!init.ok())
        throw K9Error(init.message());
    prompter.message(yearend::newYearDoneText(result));
    return kExitOk;
}

} // namespace k9
