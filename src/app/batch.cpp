// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch.h"

#include "app/allocationbatch.h"
#include "app/batchlock.h"
#include "app/batchoptions.h"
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
#include "ledgers/fundledger.h"
#include "ledgers/ledgerprintout.h"
#include "output/reportrenderers.h"
#include "reports/trialbalanceexport.h"
#include "statements/monthlyreport.h"
#include "statements/statementsprint.h"
#include "store/datapaths.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/workcheck.h"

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

int verbPrepare(const BatchContext& ctx, const QStringList& args) {
    BatchOptions options(ctx.err);
    if (!options.parse(args))
        return kExitUsage;
    prepareProgramFolder(ctx.appDir);
    return kExitOk;
}

int verbInit(const BatchContext& ctx, const QStringList& args) {
    BatchOptions options(ctx.err);
    options.add(batchoption::data());
    if (!options.parse(args) ||
        !options.require({"data"}, QStringLiteral("--data PATH を指定してください。")))
        return kExitUsage;
    initDataFolder(ctx.appDir, options.value(QStringLiteral("data")), ctx.today);
    return kExitOk;
}

int verbImportVouchers(const BatchContext& ctx, const QStringList& args) {
    BatchOptions options(ctx.err);
    options.add({batchoption::data(), batchoption::file(QStringLiteral("journal CSV file"))});
    if (!options.parse(args) ||
        !options.require({"data", "file"}, QStringLiteral("--data PATH と --file F を指定してください。")))
        return kExitUsage;
    Session session;
    openBatchSession(session, ctx.appDir, options.value(QStringLiteral("data")), ctx.today);
    const JournalImportResult result = importJournalFile(
        session.aaa, QDir(ctx.appDir).absoluteFilePath(options.value(QStringLiteral("file"))));
    ctx.prompter.message(journalImportSummary(result));
    return kExitOk;
}

int verbTotals(const BatchContext& ctx, const QStringList& args) {
    BatchOptions options(ctx.err);
    const TotalsVerbOptions totals;
    totals.addTo(options);
    options.add(batchoption::value("out", "output folder", "DIR"));
    if (!options.parse(args))
        return kExitUsage;
    const std::optional<TotalsRequest> request = totals.read(options);
    if (!request || !options.require({"out"}, QStringLiteral("--out DIR を指定してください。")))
        return kExitUsage;
    Session session;
    openBatchSession(session, ctx.appDir, request->dataPath, ctx.today);
    // The totals verb reads nothing but the chart figures: the total's lines stream to the engines.
    selectBatchUnit(session, request->unit, TotalJournal::Streamed);
    runTotalsToCsv(session, request->period,
                   QDir(ctx.appDir).absoluteFilePath(options.value(QStringLiteral("out"))), ctx.prompter);
    return kExitOk;
}

int verbDemo(const BatchContext& ctx, const QStringList& args) {
    BatchOptions options(ctx.err);
    if (!options.parse(args))
        return kExitUsage;
    const DemoSummary summary = buildDemo(ctx.appDir, ctx.today);
    ctx.prompter.message(demoSummaryText(summary));
    return kExitOk;
}

// The recovery for a forgotten user password: whoever can write the program folder sets
// the user password back to the factory default (or to --password TEXT). The login is not
// asked; the view-only password is left as it is.
int verbResetPassword(const BatchContext& ctx, const QStringList& args) {
    BatchOptions options(ctx.err);
    options.add(batchoption::value("password", "new user password", "TEXT"));
    if (!options.parse(args))
        return kExitUsage;
    const QString password = options.value(QStringLiteral("password"));
    if (!hasProgramFolder(ctx.appDir))
        throw K9Error(msg::noProgramFolder());
    Session session;
    session.appDir = withTrailingSlash(ctx.appDir);
    openProgramDatabase(session);
    resetUserPassword(session.hm, password);
    ctx.prompter.message(password.trimmed().isEmpty()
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
    std::function<QString(const BatchOptions&)> missing{};
    // The report's tables, read after the totals run. Raises K9Error for a refused option.
    std::function<std::vector<ReportTable>(Session&, const BatchOptions&)> build;
    // The monthly totals: --from may be left out (the fiscal-year start), and instead of the
    // totals run the period is stored as TkikanD stores it.
    bool monthlyPeriod = false;
};

const std::vector<ReportVerb>& reportVerbs() {
    static const std::vector<ReportVerb> table = {
        {.name = "trial-balance",
         .usage = "trial-balance --data PATH --unit N --from YYYY-MM-DD --to YYYY-MM-DD\n"
                  "       [--adjusting 0|1|2] [--unsettled 0|1] --format csv|pdf|xlsx --out FILE\n"
                  "                          run the totals of unit N and write the trial balance\n"
                  "                          (three tabs and check pairs as CSV or xlsx, layout A as PDF)",
         .build = [](Session& session, const BatchOptions&) { return trialBalanceReport(session); }},
        {.name = "statements",
         .usage = "statements --data PATH --unit N --from YYYY-MM-DD --to YYYY-MM-DD\n"
                  "       [--adjusting 0|1|2] [--unsettled 0|1] --format csv|pdf|xlsx --out FILE\n"
                  "                          run the totals of unit N and write the three statements\n"
                  "                          (layout A as PDF, its printed lines as CSV, the grids as xlsx)",
         .build = [](Session& session, const BatchOptions&) { return statementsReport(session); }},
        {.name = "ledger",
         .usage =
             "ledger --data PATH --unit N --account CODE [--sub CODE] --from YYYY-MM-DD --to YYYY-MM-DD\n"
             "       [--adjusting 0|1|2] [--unsettled 0|1] --format csv|pdf|xlsx --out FILE\n"
             "                          run the totals of unit N and write the general ledger of the\n"
             "                          account (or sub-account) as the grid shows it (PDF: its printout)",
         .options = {{QStringLiteral("account"), QStringLiteral("account code"), QStringLiteral("CODE")},
                     {QStringLiteral("sub"), QStringLiteral("sub-account code"), QStringLiteral("CODE")}},
         .missing =
             [](const BatchOptions& options) {
                 const bool noSub =
                     options.isSet(QStringLiteral("sub")) && options.trimmed(QStringLiteral("sub")).isEmpty();
                 return options.trimmed(QStringLiteral("account")).isEmpty() || noSub
                            ? QStringLiteral("--account CODE（科目コード）を指定してください。")
                            : QString();
             },
         .build =
             [](Session& session, const BatchOptions& options) {
                 return ledger::ledgerReport(session, options.trimmed(QStringLiteral("account")),
                                             options.trimmed(QStringLiteral("sub")));
             }},
        {.name = "fund-ledger",
         .usage = "fund-ledger --data PATH --unit N --line SNO|CODE --from YYYY-MM-DD --to YYYY-MM-DD\n"
                  "       [--adjusting 0|1|2] [--unsettled 0|1] --format csv|pdf|xlsx --out FILE\n"
                  "                          run the totals of unit N and write the fund ledger of the\n"
                  "                          fund-statement line (its SNo, or the code of an input line)",
         .options = {{QStringLiteral("line"), QStringLiteral("fund-statement line: SNo or code"),
                      QStringLiteral("LINE")}},
         .missing =
             [](const BatchOptions& options) {
                 return options.trimmed(QStringLiteral("line")).isEmpty()
                            ? QStringLiteral("--line（資金収支科目の番号またはコード）を指定してください。")
                            : QString();
             },
         .build =
             [](Session& session, const BatchOptions& options) {
                 return ledger::fundLedgerReport(session, options.trimmed(QStringLiteral("line")));
             }},
        {.name = "monthly",
         .usage = "monthly --data PATH --unit N --to YYYY-MM-DD [--adjusting 0|1] [--unsettled 0|1]\n"
                  "       [--view delta|cumulative] [--tab bs|pl|cf] --format csv|pdf|xlsx --out FILE\n"
                  "                          write the monthly totals of unit N from the fiscal-year start\n"
                  "                          (月間増減 or 累　計; one tab or the three)",
         .options = {{QStringLiteral("view"), QStringLiteral("delta (月間増減) or cumulative (累　計)"),
                      QStringLiteral("VIEW"), QStringLiteral("delta")},
                     {QStringLiteral("tab"), QStringLiteral("bs, pl or cf; all three when left out"),
                      QStringLiteral("TAB")}},
         .missing =
             [](const BatchOptions& options) {
                 const QString view = options.trimmed(QStringLiteral("view"));
                 const QString tab = options.trimmed(QStringLiteral("tab"));
                 if (view != QLatin1String("delta") && view != QLatin1String("cumulative"))
                     return QStringLiteral("--view は delta または cumulative で指定してください。");
                 if (options.isSet(QStringLiteral("tab")) && tab != QLatin1String("bs") &&
                     tab != QLatin1String("pl") && tab != QLatin1String("cf"))
                     return QStringLiteral("--tab は bs、pl、cf のいずれかで指定してください。");
                 return QString();
             },
         .build =
             [](Session& session, const BatchOptions& options) {
                 const QString tab = options.trimmed(QStringLiteral("tab"));
                 std::optional<MonthlyTab> only;
                 if (tab == QLatin1String("bs"))
                     only = MonthlyTab::BalanceSheet;
                 else if (tab == QLatin1String("pl"))
                     only = MonthlyTab::Activity;
                 else if (tab == QLatin1String("cf"))
                     only = MonthlyTab::Funds;
                 const MonthlyView view =
                     options.trimmed(QStringLiteral("view")) == QLatin1String("cumulative")
                         ? MonthlyView::Cumulative
                         : MonthlyView::Delta;
                 return monthlyReport(session, view, only);
             },
         .monthlyPeriod = true},
    };
    return table;
}

// Parses the totals options, the verb's own, --format and --out; runs the totals of the unit;
// writes the verb's report through writeReport, asking before a file is replaced.
int runReportVerb(const BatchContext& ctx, const QStringList& args, const ReportVerb& verb) {
    BatchOptions options(ctx.err);
    TotalsVerbOptions totals;
    totals.fromOptional = verb.monthlyPeriod;
    const ReportFileOptions fileOptions;
    totals.addTo(options);
    fileOptions.addTo(options);
    options.add(verb.options);
    if (!options.parse(args))
        return kExitUsage;
    const std::optional<TotalsRequest> request = totals.read(options);
    if (!request)
        return kExitUsage;
    if (verb.missing) {
        if (const QString missing = verb.missing(options); !missing.isEmpty()) {
            options.refuse(missing);
            return kExitUsage;
        }
    }
    const std::optional<ReportFile> out = fileOptions.read(options);
    if (!out)
        return kExitUsage;
    Session session;
    openBatchSession(session, ctx.appDir, request->dataPath, ctx.today);
    selectBatchUnit(session, request->unit);
    if (verb.monthlyPeriod)
        storeMonthlyPeriod(session, request->period);
    else
        runTotals(session, request->period);
    const std::vector<ReportTable> tables = verb.build(session, options);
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
            {"budget-export", budgetExportVerbUsage(),
             [](const BatchContext& ctx, const QStringList& args) {
                 return runBudgetExportVerb(ctx.appDir, args, ctx.prompter, ctx.err, ctx.today);
             }},
            {"allocation-export", allocationExportVerbUsage(),
             [](const BatchContext& ctx, const QStringList& args) {
                 return runAllocationExportVerb(ctx.appDir, args, ctx.prompter, ctx.err, ctx.today);
             }},
            {"allocation-import", allocationImportVerbUsage(),
             [](const BatchContext& ctx, const QStringList& args) {
                 return runAllocationImportVerb(ctx.appDir, args, ctx.prompter, ctx.err, ctx.today);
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
            // One run at a time on the folder; a damaged work database is rebuilt (and
            // said so) before the verb uses it, under the same lock.
            if (!QDir().mkpath(appDir))
                throw K9Error(QStringLiteral("プログラムフォルダ %1 を作成できません。").arg(appDir));
            const BatchFolderLock lock(appDir);
            const QString work =
                QDir(appDir).filePath(QStringLiteral("WKData/") + QString::fromLatin1(kDatabaseFile));
            const QString notice = checkAndRebuildWorkDatabase(work).message();
            if (!notice.isEmpty())
                err << notice << '\n';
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
    // Also on an existing program folder: a run killed while it built a chart template
    // left it missing or empty, and this builds it again.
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
