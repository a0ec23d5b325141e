// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch.h"

#include "app/batchtotals.h"
#include "app/budgetbatch.h"
#include "app/datafolder.h"
#include "app/datapath.h"
#include "app/demo.h"
#include "app/init.h"
#include "app/journalbatch.h"
#include "app/login.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/yearendbatch.h"
#include "journal/journalimport.h"
#include "ledgers/ledgerprintout.h"
#include "output/reportrenderers.h"
#include "reports/trialbalanceexport.h"
#include "statements/statementsprint.h"
#include "store/datapaths.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/schema.h"
#include "store/session.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <exception>
#include <functional>

namespace k9 {
namespace {

struct BatchContext {
    QString appDir;
    Prompter& prompter;
    QTextStream& err;
    QDate today;
};

struct Verb {
    const char* name;
    const char* usage;
    // Returns the exit code; raises K9Error on failure.
    std::function<int(const BatchContext&, const QStringList&)> run;
};

bool parseVerbOptions(QCommandLineParser& parser, const QStringList& args, const BatchContext& ctx) {
    return parseBatchArguments(parser, args, ctx.err);
}

int verbPrepare(const BatchContext& ctx, const QStringList& args) {
    QCommandLineParser parser;
    if (!parseVerbOptions(parser, args, ctx))
        return kExitUsage;
    prepareProgramFolder(ctx.appDir);
    return kExitOk;
}

int verbInit(const BatchContext& ctx, const QStringList& args) {
    QCommandLineParser parser;
    QCommandLineOption data(QStringLiteral("data"), QStringLiteral("data folder"), QStringLiteral("PATH"));
    parser.addOption(data);
    if (!parseVerbOptions(parser, args, ctx))
        return kExitUsage;
    if (parser.value(data).trimmed().isEmpty()) {
        ctx.err << QStringLiteral("--data PATH を指定してください。") << '\n';
        return kExitUsage;
    }
    initDataFolder(ctx.appDir, parser.value(data), ctx.today);
    return kExitOk;
}

int verbImportVouchers(const BatchContext& ctx, const QStringList& args) {
    QCommandLineParser parser;
    QCommandLineOption data(QStringLiteral("data"), QStringLiteral("data folder"), QStringLiteral("PATH"));
    QCommandLineOption file(QStringLiteral("file"), QStringLiteral("journal CSV file"), QStringLiteral("F"));
    parser.addOptions({data, file});
    if (!parseVerbOptions(parser, args, ctx))
        return kExitUsage;
    if (parser.value(data).trimmed().isEmpty() || parser.value(file).trimmed().isEmpty()) {
        ctx.err << QStringLiteral("--data PATH と --file F を指定してください。") << '\n';
        return kExitUsage;
    }
    Session session;
    openBatchSession(session, ctx.appDir, parser.value(data), ctx.today);
    const JournalImportResult result =
        importJournalFile(session.aaa, QDir(ctx.appDir).absoluteFilePath(parser.value(file)));
    ctx.prompter.message(journalImportSummary(result));
    return kExitOk;
}

int verbTotals(const BatchContext& ctx, const QStringList& args) {
    QCommandLineParser parser;
    const TotalsVerbOptions options;
    options.addTo(parser);
    QCommandLineOption out(QStringLiteral("out"), QStringLiteral("output folder"), QStringLiteral("DIR"));
    parser.addOption(out);
    if (!parseVerbOptions(parser, args, ctx))
        return kExitUsage;
    const std::optional<TotalsRequest> request = options.read(parser, ctx.err);
    if (!request)
        return kExitUsage;
    if (parser.value(out).trimmed().isEmpty()) {
        ctx.err << QStringLiteral("--out DIR を指定してください。") << '\n';
        return kExitUsage;
    }
    Session session;
    openBatchSession(session, ctx.appDir, request->dataPath, ctx.today);
    selectBatchUnit(session, request->unit);
    runTotalsToCsv(session, request->period, QDir(ctx.appDir).absoluteFilePath(parser.value(out)),
                   ctx.prompter);
    return kExitOk;
}

int verbDemo(const BatchContext& ctx, const QStringList& args) {
    QCommandLineParser parser;
    if (!parseVerbOptions(parser, args, ctx))
        return kExitUsage;
    const DemoSummary summary = buildDemo(ctx.appDir, ctx.today);
    ctx.prompter.message(demoSummaryText(summary));
    return kExitOk;
}

// The recovery for a forgotten user password: whoever can write the program folder sets
// the user password back to the factory default (or to --password TEXT). The login is not
// asked; the view-only password is left as it is.
int verbResetPassword(const BatchContext& ctx, const QStringList& args) {
    QCommandLineParser parser;
    QCommandLineOption password(QStringLiteral("password"), QStringLiteral("new user password"),
                                QStringLiteral("TEXT"));
    parser.addOption(password);
    if (!parseVerbOptions(parser, args, ctx))
        return kExitUsage;
    if (!hasProgramFolder(ctx.appDir))
        throw K9Error(msg::noProgramFolder());
    Session session;
    session.appDir = withTrailingSlash(ctx.appDir);
    openProgramDatabase(session);
    resetUserPassword(session.hm, parser.value(password));
    ctx.prompter.message(parser.value(password).trimmed().isEmpty()
                             ? QStringLiteral("ユーザーパスワードを既定値（%1）に戻しました。")
                                   .arg(QLatin1String(kDefaultUserPassword))
                             : QStringLiteral("ユーザーパスワードを変更しました。"));
    return kExitOk;
}

// A report verb: a report of one unit after the same totals run as "実    行", written by
// writeReport in the format of --format. Each report is a row of reportVerbs().
struct ReportVerb {
    const char* name;
    const char* usage;
    // The verb's own options beside the totals options, --format and --out.
    QList<QCommandLineOption> options{};
    // What is missing from the parsed options (shown before the usage); empty when complete.
    std::function<QString(const QCommandLineParser&)> missing{};
    // The report's tables, read after the totals run. Raises K9Error for a refused option.
    std::function<std::vector<ReportTable>(Session&, const QCommandLineParser&)> build;
};

QString trimmedValue(const QCommandLineParser& parser, const char* option) {
    return parser.value(QString::fromLatin1(option)).trimmed();
}

const std::vector<ReportVerb>& reportVerbs() {
    static const std::vector<ReportVerb> table = {
        {.name = "trial-balance",
         .usage = "trial-balance --data PATH --unit N --from YYYY-MM-DD --to YYYY-MM-DD\n"
                  "       [--adjusting 0|1|2] [--unsettled 0|1] --format csv|pdf|xlsx --out FILE\n"
                  "                          run the totals of unit N and write the trial balance\n"
                  "                          (three tabs and check pairs as CSV or xlsx, layout A as PDF)",
         .build = [](Session& session, const QCommandLineParser&) { return trialBalanceReport(session); }},
        {.name = "statements",
         .usage = "statements --data PATH --unit N --from YYYY-MM-DD --to YYYY-MM-DD\n"
                  "       [--adjusting 0|1|2] [--unsettled 0|1] --format csv|pdf|xlsx --out FILE\n"
                  "                          run the totals of unit N and write the three statements\n"
                  "                          (layout A as PDF, its printed lines as CSV, the grids as xlsx)",
         .build = [](Session& session, const QCommandLineParser&) { return statementsReport(session); }},
        {.name = "ledger",
         .usage =
             "ledger --data PATH --unit N --account CODE [--sub CODE] --from YYYY-MM-DD --to YYYY-MM-DD\n"
             "       [--adjusting 0|1|2] [--unsettled 0|1] --format csv|pdf|xlsx --out FILE\n"
             "                          run the totals of unit N and write the general ledger of the\n"
             "                          account (or sub-account) as the grid shows it (PDF: its printout)",
         .options = {{QStringLiteral("account"), QStringLiteral("account code"), QStringLiteral("CODE")},
                     {QStringLiteral("sub"), QStringLiteral("sub-account code"), QStringLiteral("CODE")}},
         .missing =
             [](const QCommandLineParser& parser) {
                 const bool noSub =
                     parser.isSet(QStringLiteral("sub")) && trimmedValue(parser, "sub").isEmpty();
                 return trimmedValue(parser, "account").isEmpty() || noSub
                            ? QStringLiteral("--account CODE（科目コード）を指定してください。")
                            : QString();
             },
         .build =
             [](Session& session, const QCommandLineParser& parser) {
                 return ledger::ledgerReport(session, trimmedValue(parser, "account"),
                                             trimmedValue(parser, "sub"));
             }},
    };
    return table;
}

// Parses the totals options, the verb's own, --format and --out; runs the totals of the unit;
// writes the verb's report through writeReport, asking before a file is replaced.
int runReportVerb(const BatchContext& ctx, const QStringList& args, const ReportVerb& verb) {
    QCommandLineParser parser;
    const TotalsVerbOptions options;
    const ReportFileOptions fileOptions;
    options.addTo(parser);
    fileOptions.addTo(parser);
    parser.addOptions(verb.options);
    if (!parseVerbOptions(parser, args, ctx))
        return kExitUsage;
    const std::optional<TotalsRequest> request = options.read(parser, ctx.err);
    if (!request)
        return kExitUsage;
    if (verb.missing) {
        if (const QString missing = verb.missing(parser); !missing.isEmpty()) {
            ctx.err << missing << '\n';
            return kExitUsage;
        }
    }
    const std::optional<ReportFile> out = fileOptions.read(parser, ctx.err);
    if (!out)
        return kExitUsage;
    Session session;
    openBatchSession(session, ctx.appDir, request->dataPath, ctx.today);
    selectBatchUnit(session, request->unit);
    runTotals(session, request->period);
    const std::vector<ReportTable> tables = verb.build(session, parser);
    const bool written =
        writeReportAsked(tables, out->format, QDir(ctx.appDir).absoluteFilePath(out->file), ctx.prompter);
    return written ? kExitOk : kExitFailed;
}

const std::vector<Verb>& verbs() {
    static const std::vector<Verb> table = [] {
        std::vector<Verb> out = {
            {"prepare", "prepare                 make AppDir a program folder", verbPrepare},
            {"init", "init --data PATH        create or upgrade the data folder PATH and make it current",
             verbInit},
            {"import-vouchers",
             "import-vouchers --data PATH --file F\n"
             "                          read the journal CSV file F into PATH (all or nothing)",
             verbImportVouchers},
            {"totals",
             "totals --data PATH --unit N --from YYYY-MM-DD --to YYYY-MM-DD\n"
             "       [--adjusting 0|1|2] [--unsettled 0|1] --out DIR\n"
             "                          run the totals of unit N and write kamoku.csv, kamoku2.csv,\n"
             "                          hojokamoku.csv into DIR",
             verbTotals},
            {"demo", "demo                    make AppDir a program folder on a new demo corporation",
             verbDemo},
            {"reset-password",
             "reset-password [--password TEXT]\n"
             "                          set the user password back to the factory default 5807\n"
             "                          (or to TEXT); for a forgotten password",
             verbResetPassword},
            {"opening-balances", openingBalancesVerbUsage(),
             [](const BatchContext& ctx, const QStringList& args) {
                 return runOpeningBalancesVerb(ctx.appDir, args, ctx.prompter, ctx.err, ctx.today);
             }},
            {"new-year", newYearVerbUsage(),
             [](const BatchContext& ctx, const QStringList& args) {
                 return runNewYearVerb(ctx.appDir, args, ctx.prompter, ctx.err, ctx.today);
             }},
            {"budget", budgetVerbUsage(),
             [](const BatchContext& ctx, const QStringList& args) {
                 return runBudgetVerb(ctx.appDir, args, ctx.prompter, ctx.err, ctx.today);
             }},
            {"budget-import", budgetImportVerbUsage(),
             [](const BatchContext& ctx, const QStringList& args) {
                 return runBudgetImportVerb(ctx.appDir, args, ctx.prompter, ctx.err, ctx.today);
             }},
            {"search", searchVerbUsage(),
             [](const BatchContext& ctx, const QStringList& args) {
                 return runSearchVerb(ctx.appDir, args, ctx.prompter, ctx.err, ctx.today);
             }},
            {"check-journal", checkJournalVerbUsage(),
             [](const BatchContext& ctx, const QStringList& args) {
                 return runCheckJournalVerb(ctx.appDir, args, ctx.prompter, ctx.err, ctx.today);
             }},
        };
        for (const ReportVerb& report : reportVerbs())
            out.push_back(
                {report.name, report.usage, [&report](const BatchContext& ctx, const QStringList& args) {
                     return runReportVerb(ctx, args, report);
                 }});
        return out;
    }();
    return table;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& currentDir) {
    CommandLine cl;
    QString appDir = currentDir;
    int i = 0;
    for (; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--appdir")) {
            if (i + 1 >= arguments.size()) {
                cl.error = QStringLiteral("--appdir DIR: フォルダ名がありません。");
                return cl;
            }
            appDir = arguments[++i];
        } else if (a.startsWith(QLatin1String("--appdir="))) {
            appDir = a.mid(9);
        } else if (a == QLatin1String("batch")) {
            cl.batch = true;
            cl.batchArgs = arguments.mid(i + 1);
            break;
        } else {
            cl.error = QStringLiteral("不明な引数です: %1").arg(a);
            return cl;
        }
    }
    if (appDir.isEmpty()) {
        cl.error = QStringLiteral("--appdir DIR: フォルダ名がありません。");
        return cl;
    }
    cl.appDir = withTrailingSlash(QDir::cleanPath(QDir(currentDir).absoluteFilePath(appDir)));
    return cl;
}

QString batchUsage() {
    QStringList lines{QStringLiteral("usage: k9 [--appdir DIR] batch VERB [ARGS...]"),
                      QStringLiteral("verbs:")};
    for (const auto& v : verbs())
        lines << QStringLiteral("  ") + QString::fromUtf8(v.usage);
    return lines.join('\n');
}

int runBatch(const QString& appDir, const QStringList& batchArgs, Prompter& prompter, QTextStream& err,
             const QDate& today) {
    const BatchContext ctx{appDir, prompter, err, today};
    const QString name = batchArgs.value(0);
    // A verb that fails leaves no program folder behind that it made itself.
    const bool folderExisted = QFileInfo::exists(appDir);
    auto failed = [&](int rc) {
        if (!folderExisted && !appDir.isEmpty())
            QDir(appDir).removeRecursively();
        return rc;
    };
    for (const auto& v : verbs()) {
        if (name != QLatin1String(v.name))
            continue;
        try {
            int rc = v.run(ctx, batchArgs);
            if (rc == kExitUsage)
                err << batchUsage() << '\n';
            return rc == kExitOk ? rc : failed(rc);
        } catch (const K9Error& e) {
            err << e.message() << '\n';
            return failed(kExitFailed);
        } catch (const std::exception& e) {
            err << QString::fromUtf8(e.what()) << '\n';
            return failed(kExitFailed);
        }
    }
    err << (name.isEmpty() ? QStringLiteral("VERB がありません。")
                           : QStringLiteral("不明な VERB です: %1").arg(name))
        << '\n'
        << batchUsage() << '\n';
    return kExitUsage;
}

void initDataFolder(const QString& appDir, const QString& dataPath, const QDate& today) {
    if (!hasProgramFolder(appDir))
        prepareProgramFolder(appDir);
    Session session;
    session.appDir = withTrailingSlash(appDir);
    openProgramDatabase(session);

    const QString path = withTrailingSlash(dataPath.trimmed());
    if (!storableDataPath(path))
        throw K9Error(QStringLiteral("データパス名が不正です（100バイトまでの文字で指定してください）。"));
    const QString folder = session.resolve(path);
    if (QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kDatabaseFile)))) {
        DataFolderCheck check = checkAndStampDataFolder(folder, session.programCode);
        if (check == DataFolderCheck::Foreign)
            throw K9Error(dataFolderCheckMessage(check, QString()));
    }
    // The stored data path changes only when the new folder was made: a failed init leaves
    // the program on the fiscal year it used before.
    const QVariant previous =
        session.hm.scalar(QStringLiteral("SELECT \"PathName1\" FROM \"HeadM\" LIMIT 1"));
    storeDataPath(session, path);
    try {
        readProgramSettings(session);
        runInitOrRaise(session, today);
    } catch (...) {
        storeDataPath(session, previous.toString());
        throw;
    }
}

} // namespace k9
