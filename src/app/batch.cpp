// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch.h"

#include "app/allocationbatch.h"
#include "app/batchlock.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "app/breakdownbatch.h"
#include "app/budgetbatch.h"
#include "app/chartbatch.h"
#include "app/cyosyobatch.h"
#include "app/datafolder.h"
#include "app/datapath.h"
#include "app/demo.h"
#include "app/init.h"
#include "app/journalbatch.h"
#include "app/journaltoolsbatch.h"
#include "app/login.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/taxbatch.h"
#include "app/voucherprintbatch.h"
#include "app/yearendbatch.h"
#include "journal/journalimport.h"
#include "ledgers/fundledger.h"
#include "ledgers/ledgerprintout.h"
#include "output/reportrenderers.h"
#include "reports/monthlyreport.h"
#include "reports/quarterlyreport.h"
#include "reports/trialbalanceexport.h"
#include "statements/inventoryprint.h"
#include "statements/statementsprint.h"
#include "store/datapaths.h"
#include "store/errors.h"
#include "store/programheader.h"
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

// The prompter and err are references. A context is valid only during the runBatch call that
// builds it.
struct BatchContext {
    QString appDir;
    Prompter& prompter;
    QTextStream& err;
    QDate today;
};

// A verb of batch mode: its name, what it does in one line, every option it takes (its
// synopsis and --help come from them, and the parser refuses any other), and its run on the
// parsed options.
struct Verb {
    QString name;
    QString description;
    BatchOptionList options;
    // Returns the exit code; raises K9Error on failure.
    std::function<int(const BatchContext&, const BatchOptions&)> run;
};

// This verb always returns kExitOk. Failures from prepareProgramFolder arrive as exceptions that
// runBatch reports as kExitFailed.
int verbPrepare(const BatchContext& ctx, const BatchOptions&) {
    prepareProgramFolder(ctx.appDir);
    return kExitOk;
}

// Without --data the verb stops with a usage exit before anything is written. initDataFolder then
// prepares the program folder as well as the data folder.
int verbInit(const BatchContext& ctx, const BatchOptions& options) {
    if (!options.require({"data"}, QStringLiteral("--data PATH を指定してください。")))
        return kExitUsage;
    initDataFolder(ctx.appDir, options.value(QStringLiteral("data")), ctx.today);
    return kExitOk;
}

// If the totals options are refused, the `||` stops there, so --out is not checked and only one
// refusal is shown.
int verbTotals(const BatchContext& ctx, const BatchOptions& options) {
    const std::optional<TotalsRequest> request = readTotalsRequest(options, TotalsPeriod::FromTo);
    if (!request || !options.require({"out"}, QStringLiteral("--out DIR を指定してください。")))
        return kExitUsage;
    // The session is opened only after every option has been accepted. --out is resolved against
    // appDir, not against the shell's current folder.
    Session session;
    openBatchSession(session, ctx.appDir, request->dataPath, ctx.today);
    // The totals verb reads nothing but the chart figures: the total's lines stream to the engines.
    selectBatchUnit(session, request->unit, TotalJournal::Streamed);
    runTotalsToCsv(session, request->period,
                   QDir(ctx.appDir).absoluteFilePath(options.value(QStringLiteral("out"))), ctx.prompter);
    return kExitOk;
}

int verbDemo(const BatchContext& ctx, const BatchOptions&) {
    const DemoSummary summary = buildDemo(ctx.appDir, ctx.today);
    ctx.prompter.message(demoSummaryText(summary));
    return kExitOk;
}

// The recovery for a forgotten user password: whoever can write the program folder sets
// the user password back to the factory default (or to --password TEXT). The login is not
// asked; the view-only password is left as it is.
int verbResetPassword(const BatchContext& ctx, const BatchOptions& options) {
    // A password that is empty or only blanks means "back to the default". It skips the rule check
    // below.
    const QString password = options.value(QStringLiteral("password"));
    // A password the settings screen would refuse is a bad value of the option.
    if (!password.trimmed().isEmpty() && !normalizePassword(password, kUserPasswordDigits)) {
        options.refuse(passwordRuleText());
        return kExitUsage;
    }
    // runBatch has already created appDir by this point. If this throws for a folder the run
    // created, runBatch's failed() removes it again.
    if (!hasProgramFolder(ctx.appDir))
        throw K9Error(msg::noProgramFolder());
    Session session;
    session.appDir = withTrailingSlash(ctx.appDir);
    // Only the program database is opened; no data folder or login is involved.
    openProgramDatabase(session);
    resetUserPassword(session.hm, password);
    // The message uses the same trimmed-empty test as the reset, so it names the default exactly
    // when the default was set.
    ctx.prompter.message(password.trimmed().isEmpty()
                             ? QStringLiteral("ユーザーパスワードを既定値（%1）に戻しました。")
                                   .arg(QLatin1String(kDefaultUserPassword))
                             : QStringLiteral("ユーザーパスワードを変更しました。"));
    return kExitOk;
}

// A report verb: a report of one unit after the same totals run as "実    行", written by
// writeReport in the format of --format. Each report is a row of reportVerbs().
struct ReportVerb {
    QString name;
    QString description;
    // The verb's own options, between --unit and the period options.
    BatchOptionList options{};
    // What is missing from the parsed options (shown before the usage); empty when complete.
    std::function<QString(const BatchOptions&)> missing{};
    // The report's tables, read after the totals run. Raises K9Error for a refused option.
    std::function<std::vector<ReportTable>(Session&, const BatchOptions&)> build;
    // Instead of build, for a report that may tell the user something on the way: the same
    // with the run's prompter.
    std::function<std::vector<ReportTable>(Session&, const BatchOptions&, Prompter&)> buildTelling{};
    // The monthly totals: no --from (the fiscal-year start), and instead of the totals run the
    // period is stored as TkikanD stores it.
    TotalsPeriod period = TotalsPeriod::FromTo;

    // Every option of the verb, in the order of its synopsis.
    BatchOptionList allOptions() const {
        // The order is fixed: unit options, then the verb's own, then the period options that
        // match verb.period, then --format and --out.
        BatchOptionList all = totalsUnitOptions();
        all.insert(all.end(), options.begin(), options.end());
        for (BatchOptionList more : {totalsPeriodOptions(period), reportFileOptions()})
            all.insert(all.end(), more.begin(), more.end());
        return all;
    }
};

// This table is a function-local static, so its rows live to the end of the program. verbs() keeps
// references to them in its run lambdas.
const std::vector<ReportVerb>& reportVerbs() {
    static const std::vector<ReportVerb> table = {
        {.name = QStringLiteral("trial-balance"),
         .description = QStringLiteral("会計 N の集計を実行し、合計残高試算表を書き出します"
                                       "（CSV・xlsx は三つのタブと検算、PDF は印刷Ａ）"),
         .build = [](Session& session, const BatchOptions&) { return trialBalanceReport(session); }},
        {.name = QStringLiteral("statements"),
         .description = QStringLiteral("会計 N の集計を実行し、三つの計算書を書き出します"
                                       "（PDF は印刷Ａ、CSV はその印刷行、xlsx は画面の表；0 は法人全体）"),
         .options = {batchoption::zeroLines()},
         .build =
             [](Session& session, const BatchOptions& options) {
                 // zeroLinesChoice turns the option into the choice passed to statementsReport.
                 return statementsReport(session, zeroLinesChoice(options));
             }},
        {.name = QStringLiteral("ledger"),
         .description = QStringLiteral("会計 N の集計を実行し、科目（または補助科目）の総勘定元帳を"
                                       "画面のとおりに書き出します（PDF は印刷）"),
         .options = {batchoption::value("account", "CODE", QStringLiteral("科目コード")),
                     batchoption::value("sub", "CODE", QStringLiteral("補助科目コード")).optional()},
         .missing =
             [](const BatchOptions& options) {
                 // A --sub that is given but blank counts as missing. Example: "--account 11100
                 // --sub ' '" is refused with the --account message.
                 const bool noSub =
                     options.isSet(QStringLiteral("sub")) && options.trimmed(QStringLiteral("sub")).isEmpty();
                 return options.trimmed(QStringLiteral("account")).isEmpty() || noSub
                            ? QStringLiteral("--account CODE（科目コード）を指定してください。")
                            : QString();
             },
         .build =
             [](Session& session, const BatchOptions& options) {
                 // When --sub is left out, trimmed gives an empty text, which is what ledgerReport
                 // receives.
                 return ledger::ledgerReport(session, options.trimmed(QStringLiteral("account")),
                                             options.trimmed(QStringLiteral("sub")));
             }},
        {.name = QStringLiteral("fund-ledger"),
         .description = QStringLiteral("会計 N の集計を実行し、資金収支科目の資金収支元帳を書き出します"),
         .options = {batchoption::value("line", "SNO|CODE",
                                        QStringLiteral("資金収支科目：その番号（SNo）か、入力科目のコード"))},
         .missing =
             [](const BatchOptions& options) {
                 // A blank --line counts as missing, just like an absent one.
                 return options.trimmed(QStringLiteral("line")).isEmpty()
                            ? QStringLiteral("--line（資金収支科目の番号またはコード）を指定してください。")
                            : QString();
             },
         .build =
             [](Session& session, const BatchOptions& options) {
                 return ledger::fundLedgerReport(session, options.trimmed(QStringLiteral("line")));
             }},
        {.name = QStringLiteral("monthly"),
         .description = QStringLiteral("会計 N の月別推移表を会計期首から書き出します"
                                       "（月間増減か累計、一つのタブか三つとも）"),
         .options = {batchoption::choice("view", {QStringLiteral("delta"), QStringLiteral("cumulative")},
                                         QStringLiteral("delta 月間増減（既定）、cumulative 累　計"))
                         .optional(),
                     batchoption::choice("tab",
                                         {QStringLiteral("bs"), QStringLiteral("pl"), QStringLiteral("cf")},
                                         QStringLiteral("bs、pl、cf のどれか一つ（省略時は三つとも）"))
                         .optional()},
         .build =
             [](Session& session, const BatchOptions& options) {
                 // An omitted --tab gives an empty text. The if-chain then leaves `only` empty,
                 // and monthlyReport writes all three tabs.
                 const QString tab = options.trimmed(QStringLiteral("tab"));
                 std::optional<MonthlyTab> only;
                 if (tab == QLatin1String("bs"))
                     only = MonthlyTab::BalanceSheet;
                 else if (tab == QLatin1String("pl"))
                     only = MonthlyTab::Activity;
                 else if (tab == QLatin1String("cf"))
                     only = MonthlyTab::Funds;
                 // Every value except "cumulative", including an omitted --view, selects the
                 // monthly change.
                 const MonthlyView view =
                     options.trimmed(QStringLiteral("view")) == QLatin1String("cumulative")
                         ? MonthlyView::Cumulative
                         : MonthlyView::Delta;
                 return monthlyReport(session, view, only);
             },
         .period = TotalsPeriod::MonthlyTo},
        {.name = QStringLiteral("quarterly"),
         .description = QStringLiteral("会計 N の四半期報告書（定期報告書）を書き出します：選んだ四半期と"
                                       "その前の四半期（一つのタブか三つとも、すべての伝票を含めます）"),
         .options = {batchoption::choice(
                         "quarter",
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                         QStringLiteral("1 第一期 … 4 第四期")),
                     batchoption::choice("tab",
                                         {QStringLiteral("bs"), QStringLiteral("pl"), QStringLiteral("cf")},
                                         QStringLiteral("bs 貸借対照表、pl 正味財産増減計算書、cf 収支計算書"
                                                        "（省略時は三つとも）"))
                         .optional()},
         .build =
             [](Session& session, const BatchOptions& options) {
                 // The tab letters map to the same three tabs as in the monthly verb, but through
                 // the quarterly enum.
                 const QString tab = options.trimmed(QStringLiteral("tab"));
                 std::optional<QuarterlyTab> only;
                 if (tab == QLatin1String("bs"))
                     only = QuarterlyTab::BalanceSheet;
                 else if (tab == QLatin1String("pl"))
                     only = QuarterlyTab::Activity;
                 else if (tab == QLatin1String("cf"))
                     only = QuarterlyTab::Funds;
                 // The parser took only the values the option offers.
                 const int quarter = options.trimmed(QStringLiteral("quarter")).toInt() - 1;
                 // The quarter is zero-based at this point: "1" becomes 0 and "4" becomes 3.
                 return quarterlyReport(session, quarter, only);
             },
         .period = TotalsPeriod::None},
        {.name = QStringLiteral("inventory"),
         .description =
             QStringLiteral("会計 N の集計を会計期首から実行し、財産目録を画面の注記とともに書き出します"
                            "（PDF は印刷、CSV はその印刷行、xlsx は画面の表）"),
         .build = {},
         .buildTelling = [](Session& session, const BatchOptions&,
                            Prompter& prompter) { return inventoryReport(session, prompter); },
         .period = TotalsPeriod::ToDate},
    };
    // The inventory row sets buildTelling and leaves build empty. runReportVerb prefers
    // buildTelling whenever one is set.
    return table;
}

// Reads the totals options, the verb's own, --format and --out; runs the totals of the unit;
// writes the verb's report through writeReport, asking before a file is replaced.
int runReportVerb(const BatchContext& ctx, const BatchOptions& options, const ReportVerb& verb) {
    // verb.period decides which period options are read. TotalsPeriod::None, used by quarterly,
    // takes none.
    const std::optional<TotalsRequest> request = readTotalsRequest(options, verb.period);
    if (!request)
        return kExitUsage;
    // A refusal here comes before any folder is opened, so an incomplete command changes nothing.
    if (verb.missing) {
        if (const QString missing = verb.missing(options); !missing.isEmpty()) {
            options.refuse(missing);
            return kExitUsage;
        }
    }
    // --format and --out are read last, after the verb's own checks.
    const std::optional<ReportFile> out = readReportFile(options);
    if (!out)
        return kExitUsage;
    Session session;
    openBatchSession(session, ctx.appDir, request->dataPath, ctx.today);
    selectBatchUnit(session, request->unit);
    // The monthly report runs no totals. It only stores the period, the way TkikanD stores it.
    if (verb.period == TotalsPeriod::MonthlyTo) {
        storeMonthlyPeriod(session, request->period);
    } else if (verb.period == TotalsPeriod::ToDate) {
        // Balances at a date of the open year, counted from its start.
        PeriodChoice period = request->period;
        // --from is replaced by the fiscal-year start. The check then covers the period from that
        // start to --to before totals run.
        period.from = session.fiscalYearStart;
        checkPeriodInFiscalYear(period, session.fiscalYearStart);
        runTotals(session, period);
    } else if (verb.period == TotalsPeriod::FromTo) {
        // Quarterly (None) runs neither the totals nor a period store; its report reads what is
        // already there.
        runTotals(session, request->period);
    }
    const std::vector<ReportTable> tables =
        verb.buildTelling ? verb.buildTelling(session, options, ctx.prompter) : verb.build(session, options);
    // writeReportAsked asks before it replaces a file. A "no" or a failed write gives kExitFailed.
    const bool written =
        writeReportAsked(tables, out->format, QDir(ctx.appDir).absoluteFilePath(out->file), ctx.prompter);
    return written ? kExitOk : kExitFailed;
}

// A verb whose run lives beside its subsystem's batch code (budgetbatch.h, yearendbatch.h, …).
using SubsystemRun = int (*)(const QString&, const BatchOptions&, Prompter&, QTextStream&, const QDate&);
// The lambda captures the function pointer by value and passes on the context's fields in the
// order SubsystemRun declares them.
std::function<int(const BatchContext&, const BatchOptions&)> runOf(SubsystemRun run) {
    return [run](const BatchContext& ctx, const BatchOptions& options) {
        return run(ctx.appDir, options, ctx.prompter, ctx.err, ctx.today);
    };
}

// Every verb of batch mode and every option it takes. A new option is one more BatchOption
// in the verb's list (batchoption::value / choice / flag, .optional() when it may be left
// out); the verb reads it by its name, and the README's line of the verb lists it.
const std::vector<Verb>& verbs() {
    using namespace batchoption;
    // The immediately invoked lambda builds the table once, on the first call. Later calls return
    // the same vector.
    static const std::vector<Verb> table = [] {
        // This is the optional --data shared by opening-balances, new-year and the two allocation
        // verbs. Without it, those verbs use the current data folder.
        const BatchOption currentData =
            data().optional().described(QStringLiteral("データフォルダ（省略時は現在のデータフォルダ）"));
        std::vector<Verb> all = {
            {QStringLiteral("prepare"),
             QStringLiteral("プログラムフォルダを作ります（あれば表を最新にします）"),
             {},
             verbPrepare},
            {QStringLiteral("init"),
             QStringLiteral("データフォルダを作るか表を最新にし、現在のデータフォルダにします"),
             {data().described(QStringLiteral("作る（または最新にする）データフォルダ"))},
             verbInit},
            {QStringLiteral("import-vouchers"),
             QStringLiteral("仕訳のCSVファイルを取り込みます（すべて取り込むか、何も取り込まないか）"),
             {data(), file(QStringLiteral("仕訳のCSVファイル")),
              choice("mode", {QStringLiteral("overwrite"), QStringLiteral("append")},
                     QStringLiteral(
                         "overwrite 同じ伝票番号の伝票を置き換え（既定）、append 新しい伝票番号で追加"))
                  .optional(),
              unit(QStringLiteral("この会計の行だけを読み込みます（0～19）")).optional()},
             runOf(runImportVouchersVerb)},
            {QStringLiteral("export-vouchers"),
             QStringLiteral("伝票番号の範囲の仕訳（全会計）を import-vouchers で読み込めるCSVファイルに"
                            "書き出します"),
             {data(), value("from-no", "N", QStringLiteral("始点伝票番号（省略時は 0）")).optional(),
              value("to-no", "N", QStringLiteral("終点伝票番号（省略時は 999999）")).optional(),
              file(QStringLiteral("書き出すCSVファイル"))},
             runOf(runExportVouchersVerb)},
            {QStringLiteral("import-office"),
             QStringLiteral("会計事務所の13列のCSVファイルから会計 N の伝票を新しい伝票番号で追加します"
                            "（読込列が空白の行だけ、すべてか何もしないか）"),
             {data(), unit(QStringLiteral("読み込む会計 1～19")),
              file(QStringLiteral("会計事務所のCSVファイル"))},
             runOf(runImportOfficeVerb)},
            {QStringLiteral("export-unit"),
             QStringLiteral(
                 "会計の仕訳と会計ごとの科目を、同じ法人・同じ会計年度の別のデータフォルダに出力します"),
             {data(), value("target", "PATH", QStringLiteral("出力先のデータフォルダ")),
              value("unit", "N[,M...]", QStringLiteral("出力する会計 1～19（コンマ区切り）"))},
             runOf(runExportUnitVerb)},
            {QStringLiteral("import-unit"),
             QStringLiteral(
                 "同じ法人・同じ会計年度の別のデータフォルダから会計の仕訳と会計ごとの科目を入力します"),
             {data(), value("source", "PATH", QStringLiteral("入力元のデータフォルダ")),
              value("unit", "N[,M...]", QStringLiteral("入力する会計 1～19（コンマ区切り）"))},
             runOf(runImportUnitVerb)},
            {QStringLiteral("totals"),
             QStringLiteral("会計 N の集計を実行し、kamoku.csv、kamoku2.csv、hojokamoku.csv をフォルダに"
                            "書き出します"),
             [] {
                 // The order is unit options, the from/to period options, then --out, matching how
                 // verbTotals reads them.
                 BatchOptionList o = totalsUnitOptions();
                 for (const BatchOption& p : totalsPeriodOptions(TotalsPeriod::FromTo))
                     o.push_back(p);
                 o.push_back(value("out", "DIR", QStringLiteral("書き出すフォルダ（なければ作ります）")));
                 return o;
             }(),
             verbTotals},
            {QStringLiteral("demo"),
             QStringLiteral("プログラムフォルダを作り、デモの法人を demo/ に作ります"),
             {},
             verbDemo},
            {QStringLiteral("reset-password"),
             QStringLiteral("ユーザーパスワードを既定値 5807（または TEXT）に戻します（忘れたとき）"),
             {value("password", "TEXT", QStringLiteral("新しいユーザーパスワード（省略時は既定値）"))
                  .optional()},
             verbResetPassword},
            {QStringLiteral("opening-balances"),
             QStringLiteral("会計 N の期首繰越をCSVファイルから読み込むか、期首の貸借対照表を書き出します"
                            "（0 は合計）"),
             [&currentData] {
                 // The lambda runs at once, while currentData is still in scope, so capturing it
                 // by reference is enough.
                 BatchOptionList o{
                     currentData, unit(QStringLiteral("会計番号 0～19（0 は合計）")),
                     file(QStringLiteral("期首繰越のCSVファイル（code,hojo_CD,期首繰越）")).optional(),
                     flag("allow-unbalanced",
                          QStringLiteral("貸借が一致しないファイルも読み込みます（--file と一緒に）"))
                         .optional(),
                     value("export", "F",
                           QStringLiteral("期首繰越を --file で読み込めるCSVファイルに書き出します"))
                         .optional()};
                 for (const BatchOption& f : reportFileOptions(false))
                     o.push_back(f);
                 return o;
             }(),
             runOf(runOpeningBalancesVerb)},
            {QStringLiteral("new-year"),
             QStringLiteral(
                 "新年度更新処理：新しいデータフォルダに年度を繰り越し、現在のデータフォルダにします"),
             {currentData, value("to", "PATH", QStringLiteral("新年度のデータフォルダ")),
              value("boundary", "YYYY-MM-DD",
                    QStringLiteral("締める年度の末日（この日の後の仕訳は新年度へ）")),
              flag("boundary-after-start",
                   QStringLiteral(
                       "締める年度の末日より前の日で繰り越します（その後の仕訳は新年度に残ります）"))
                  .optional()},
             runOf(runNewYearVerb)},
            {QStringLiteral("budget"),
             QStringLiteral(
                 "会計 N の予算を再計算し、収支予算書（当年度・次年度）か補正予算書を書き出します"),
             [] {
                 // The unit is followed by the report file options, the --next-year flag and the
                 // optional --correction.
                 BatchOptionList o{data(), unit(QStringLiteral("会計番号 0～19（0 は合計する会計の合計）"))};
                 for (const BatchOption& f : reportFileOptions())
                     o.push_back(f);
                 o.push_back(flag("next-year", QStringLiteral("次年度予算書を書き出します")));
                 o.push_back(
                     value("correction", "K",
                           QStringLiteral("K 次補正予算書を書き出します（K は 1～4、--next-year とは別）"))
                         .optional());
                 return o;
             }(),
             runOf(runBudgetVerb)},
            {QStringLiteral("budget-import"),
             QStringLiteral("予算のCSVファイル（コードと入力する列）を会計 N に読み込みます"
                            "（すべてか、何もしないか）"),
             {data(), unit(QStringLiteral("会計番号 1～19")), file(QStringLiteral("予算のCSVファイル"))},
             runOf(runBudgetImportVerb)},
            {QStringLiteral("budget-export"),
             QStringLiteral(
                 "会計 N の予算（入力する行のコード、FlgC、科目名と入力する列）を、budget-import で"
                 "読み込めるCSVファイルに書き出します"),
             {data(), unit(QStringLiteral("会計番号 1～19")),
              file(QStringLiteral("書き出す予算のCSVファイル"))},
             runOf(runBudgetExportVerb)},
            {QStringLiteral("allocation-export"),
             QStringLiteral("按分比（収支科目ごとのコード、科目名、A00～A20）をCSVファイルに書き出します"),
             {currentData, file(QStringLiteral("書き出すCSVファイル"))},
             runOf(runAllocationExportVerb)},
            {QStringLiteral("allocation-import"),
             QStringLiteral("按分比をCSVファイルから読み込みます（列は見出しの名前で、どの行も 0 か 100%、"
                            "すべてか何もしないか）"),
             {currentData, file(QStringLiteral("按分比のCSVファイル"))},
             runOf(runAllocationImportVerb)},
            {QStringLiteral("recode"),
             QStringLiteral(
                 "科目コードを変更します（勘定科目、資金収支科目、補助科目、各会計の予算・繰越金、"
                 "仕訳、作業フォルダの一覧を一つの処理で。新しいコードが使われていれば何もしません）"),
             {data(), value("from", "CODE", QStringLiteral("変更する科目コード")),
              value("to", "CODE", QStringLiteral("新しい科目コード（5 桁）"))},
             runOf(runRecodeVerb)},
            {QStringLiteral("chart-list"),
             QStringLiteral(
                 "科目の一覧表（総勘定科目、資金収支科目、補助勘定科目）か、勘定科目と資金収支科目との"
                 "連携チェック表を書き出します"),
             [] {
                 // --list is optional. Its description gives kamoku as the list used when it is
                 // left out.
                 BatchOptionList o{
                     data(),
                     choice("list",
                            {QStringLiteral("kamoku"), QStringLiteral("kamoku2"), QStringLiteral("hojo"),
                             QStringLiteral("check")},
                            QStringLiteral("一覧表：kamoku 総勘定科目（既定）、kamoku2 資金収支科目、hojo "
                                           "補助勘定科目、check 連携チェック表"))
                         .optional()};
                 for (const BatchOption& f : reportFileOptions())
                     o.push_back(f);
                 return o;
             }(),
             runOf(runChartListVerb)},
            {QStringLiteral("print-vouchers"),
             QStringLiteral(
                 "伝票印刷のとおりに、伝票番号の範囲（なければ期間）の伝票を様式 0～6 で書き出します"
                 "（--unit なしは会計 1、0 は合計）"),
             [] {
                 // --layout is marked needed, while both the voucher-number range and the period
                 // are optional. Their descriptions say --from is required when no voucher numbers
                 // are given.
                 BatchOptionList o{
                     data(),
                     unit(QStringLiteral("会計番号 0～19（0 は合計、省略時は 1）")).optional(),
                     value("layout", "0..6",
                           QStringLiteral("様式（0 １伝票／ページ７行、1 ２伝票／ページ、2 20行、3 A5、"
                                          "4 B5、5 １仕訳、6 仕訳伝票）"))
                         .needed(),
                     value("from-no", "A", QStringLiteral("最初の伝票番号")).optional(),
                     value("to-no", "B", QStringLiteral("最後の伝票番号")).optional(),
                     value("from", "YYYY-MM-DD", QStringLiteral("期間の初日（伝票番号がなければ必須）"))
                         .optional(),
                     value("to", "YYYY-MM-DD", QStringLiteral("期間の末日")).optional(),
                     flag("separate-kinds", QStringLiteral("入出金振替別表示 あり")).optional(),
                     flag("no-receipt", QStringLiteral("領収書表示 なし（様式 2）")).optional(),
                     flag("description-below", QStringLiteral("相手方表示 摘要名下段（様式 6）")).optional(),
                     flag("unit-names", QStringLiteral("会計名 部門名（合計のとき）")).optional(),
                     flag("include-allocated", QStringLiteral("自動按分伝票も含む（合計のとき）")).optional(),
                     value("font-size", "N", QStringLiteral("摘要名のフォントサイズ（既定値 8）"))
                         .optional()};
                 for (const BatchOption& f : reportFileOptions())
                     o.push_back(f);
                 return o;
             }(),
             runOf(runPrintVouchersVerb)},
            {QStringLiteral("statements-of-account"),
             QStringLiteral(
                 "調書作成のとおりに、伝票番号の範囲の収入・支出調書などを書式 1～11 で書き出します"
                 "（画面で記憶した役職名・名称・科目コードなどを使い、起票日は今日）"),
             [] {
                 // The voucher-number range and the layout are all marked needed.
                 BatchOptionList o{
                     data(), value("from-no", "N", QStringLiteral("最初の伝票番号")).needed(),
                     value("to-no", "M", QStringLiteral("最後の伝票番号")).needed(),
                     value("layout", "1..11", QStringLiteral("書式（1 書式１ … 11 書式１１）")).needed()};
                 for (const BatchOption& f : reportFileOptions())
                     o.push_back(f);
                 return o;
             }(),
             runOf(runStatementsOfAccountVerb)},
            {QStringLiteral("journal-book"),
             QStringLiteral(
                 "日記帳印刷のとおりに、期間の仕訳日記帳を書き出します（--unit なしは会計 1、0 は合計）"),
             [] {
                 // The period bounds are marked needed here, unlike in print-vouchers.
                 BatchOptionList o{
                     data(),
                     unit(QStringLiteral("会計番号 0～19（0 は合計、省略時は 1）")).optional(),
                     value("from", "YYYY-MM-DD", QStringLiteral("期間の初日")).needed(),
                     value("to", "YYYY-MM-DD", QStringLiteral("期間の末日")).needed(),
                     flag("daily-pages", QStringLiteral("日次改ページ")).optional(),
                     flag("include-allocated", QStringLiteral("自動按分伝票も含む（合計のとき）"))
                         .optional()};
                 for (const BatchOption& f : reportFileOptions())
                     o.push_back(f);
                 return o;
             }(),
             runOf(runJournalBookVerb)},
            {QStringLiteral("search"),
             QStringLiteral("仕訳検索のとおりに仕訳を探し、仕訳検索一覧表を書き出します"
                            "（--unit なしは全部門、--from/--to なしは会計年度）"),
             [] {
                 // Every filter is optional. The descriptions say an omitted --unit means all
                 // units and omitted dates mean the fiscal year.
                 BatchOptionList o{
                     data(),
                     unit(QStringLiteral("会計番号 0～19（省略時は全部門）")).optional(),
                     value("debit", "CODE", QStringLiteral("借方科目")).optional(),
                     value("credit", "CODE", QStringLiteral("貸方科目")).optional(),
                     value("debit-sub", "CODE", QStringLiteral("借方補助科目")).optional(),
                     value("credit-sub", "CODE", QStringLiteral("貸方補助科目")).optional(),
                     value("text", "T", QStringLiteral("摘要名（含む文字）")).optional(),
                     value("min", "A", QStringLiteral("金額範囲（から）")).optional(),
                     value("max", "B", QStringLiteral("金額範囲（まで）")).optional(),
                     value("from", "YYYY-MM-DD", QStringLiteral("期間範囲（から）")).optional(),
                     value("to", "YYYY-MM-DD", QStringLiteral("期間範囲（まで）")).optional(),
                     choice("kind",
                            {QStringLiteral("all"), QStringLiteral("adjusting"), QStringLiteral("unsettled")},
                            QStringLiteral(
                                "伝票区分：all すべて（既定）、adjusting 整理伝票、unsettled 未決済伝票"))
                         .optional(),
                     choice("order", {QStringLiteral("number"), QStringLiteral("date")},
                            QStringLiteral("並び順：number 伝票番号順（既定）、date 日付順"))
                         .optional()};
                 for (const BatchOption& f : reportFileOptions())
                     o.push_back(f);
                 return o;
             }(),
             runOf(runSearchVerb)},
            {QStringLiteral("check-journal"),
             QStringLiteral(
                 "仕訳点検のとおりに仕訳を点検し、指摘をCSVに書き出します（指摘があれば終了コード 1）"),
             {data(), out(QStringLiteral("点検結果のCSVファイル"))},
             runOf(runCheckJournalVerb)},
            {QStringLiteral("renumber"),
             QStringLiteral(
                 "伝票番号を日付順に付け直します（全体の連番か部門別の連番、部門ごとの件数を前後で表示）"),
             {data(), choice("scheme", {QStringLiteral("0"), QStringLiteral("1")},
                             QStringLiteral("0 全体の連番、1 部門別の連番（省略時は年度の設定のまま）"))
                          .optional()},
             runOf(runRenumberVerb)},
            {QStringLiteral("delete-vouchers"),
             QStringLiteral("会計 N の伝票番号 A～B の伝票を削除します（--all-units は全部門）"),
             {data(), unit(QStringLiteral("会計番号 0～19（0 は自動按分）")).optional(),
              value("from-no", "A", QStringLiteral("削除する伝票番号（から）")),
              value("to-no", "B", QStringLiteral("削除する伝票番号（まで）")),
              flag("all-units", QStringLiteral("全部門の伝票を削除します（--unit の代わりに）")).optional()},
             runOf(runDeleteVouchersVerb)},
            {QStringLiteral("move-vouchers"),
             QStringLiteral("会計 U の伝票番号 A～B の伝票を会計 V に移し、伝票番号を日付順に付け直します"),
             {data(), value("from-unit", "U", QStringLiteral("変更前部門（0 は自動按分）")),
              value("to-unit", "V", QStringLiteral("変更後部門")),
              value("numbers", "A-B", QStringLiteral("伝票の範囲（例 10001-10020）"))},
             runOf(runMoveVouchersVerb)},
            {QStringLiteral("load-period"),
             QStringLiteral("同じ法人の別のデータフォルダから期間の伝票を読み込みます（同じ期間は一度だけ）"),
             {data(), value("source", "PATH", QStringLiteral("読込先のデータフォルダ")),
              value("from", "YYYY-MM-DD", QStringLiteral("期間指定（から）")),
              value("to", "YYYY-MM-DD", QStringLiteral("期間指定（まで）"))},
             runOf(runLoadPeriodVerb)},
            {QStringLiteral("tax"),
             QStringLiteral("会計 N の期間の仕訳を消費税の区分で集計し、消費税計算（--method の計算方法）を"
                            "書き出します（0 は合計）"),
             taxVerbOptions(), runOf(runTaxVerb)},
            {QStringLiteral("tax-summary"),
             QStringLiteral("会計 N の期間の仕訳を区分ごとに集計し、消費税集計一覧表と消費税取引明細書を"
                            "書き出します（簡易課税の税額つき）"),
             taxSummaryVerbOptions(), runOf(runTaxSummaryVerb)},
            {QStringLiteral("breakdown"),
             QStringLiteral(
                 "合計を作り直して期間の総括表を計算し、そのタブを書き出します（CSV・xlsx は画面の表、"
                 "PDF は総括表印刷）"),
             breakdownVerbOptions(), runOf(runBreakdownVerb)},
        };
        // Report verbs are added after all the others, so they come last in the usage. Each run
        // captures a reference to its row in the static reportVerbs() table.
        for (const ReportVerb& report : reportVerbs())
            all.push_back({report.name, report.description, report.allOptions(),
                           [&report](const BatchContext& ctx, const BatchOptions& options) {
                               return runReportVerb(ctx, options, report);
                           }});
        return all;
    }();
    return table;
}

// The search is linear and returns the first verb with that name. nullptr means the name is
// unknown.
const Verb* findVerb(const QString& name) {
    for (const Verb& v : verbs())
        if (v.name == name)
            return &v;
    return nullptr;
}

} // namespace

// Only --appdir and "batch" are read here, and the last --appdir wins. Everything after "batch",
// even another --appdir, goes to batchArgs unchanged. Without "batch", cl.batch stays false and
// only appDir is set.
CommandLine parseCommandLine(const QStringList& arguments, const QString& currentDir) {
    CommandLine cl;
    QString appDir = currentDir;
    int i = 0;
    for (; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--appdir")) {
            // "--appdir" as the last argument has no folder after it. The error is returned at
            // once.
            if (i + 1 >= arguments.size()) {
                cl.error = QStringLiteral("--appdir DIR: フォルダ名がありません。");
                return cl;
            }
            appDir = arguments[++i];
        } else if (a.startsWith(QLatin1String("--appdir="))) {
            // "--appdir=" is 9 characters long, so mid(9) is the folder: "--appdir=/x" gives "/x".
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
    // This catches "--appdir=" with nothing after it, and an empty currentDir when no --appdir was
    // given.
    if (appDir.isEmpty()) {
        cl.error = QStringLiteral("--appdir DIR: フォルダ名がありません。");
        return cl;
    }
    // A relative folder is resolved against currentDir, then cleaned and given a slash. From
    // "/home/u", "k9/../data" becomes "/home/u/data/".
    cl.appDir = withTrailingSlash(QDir::cleanPath(QDir(currentDir).absoluteFilePath(appDir)));
    return cl;
}

// Each verb takes two lines: its synopsis indented by two spaces, then its description indented
// further.
QString batchUsage() {
    QStringList lines{QStringLiteral("usage: k9 [--appdir DIR] batch VERB [OPTIONS...]"),
                      QStringLiteral("verbs:")};
    for (const Verb& v : verbs()) {
        // A synopsis that wraps over several lines keeps the two-space indent on each continuation
        // line.
        lines << QStringLiteral("  ") + verbSynopsis(v.name, v.options).replace('\n', QStringLiteral("\n  "));
        lines << QStringLiteral("                          ") + v.description;
    }
    lines << QStringLiteral("k9 batch VERB --help で、VERB のオプションの説明を表示します。");
    return lines.join('\n');
}

// This uses the same verbs() table and synopsis as the usage text, so both list the same verbs.
std::vector<BatchVerbInfo> batchVerbs() {
    std::vector<BatchVerbInfo> out;
    for (const Verb& v : verbs())
        out.push_back({v.name, verbSynopsis(v.name, v.options), v.description});
    return out;
}

// The order is: general help, verb lookup, verb help, option parse, then the folder lock and the
// run. Each of the first four steps returns before any folder is touched.
int runBatch(const QString& appDir, const QStringList& batchArgs, Prompter& prompter, QTextStream& err,
             const QDate& today, QTextStream* out) {
    const BatchContext ctx{appDir, prompter, err, today};
    // Help goes to `out` when the caller passes one; otherwise it goes to err, like the errors.
    QTextStream& help = out ? *out : err;
    const QString name = batchArgs.value(0);
    // The help word is only recognized as the first argument here. A help word after a verb name
    // is handled by asksForHelp below.
    if (BatchOptions::isHelpWord(name)) {
        help << batchUsage() << '\n';
        return kExitOk;
    }
    const Verb* verb = findVerb(name);
    // An empty name (plain "batch") and an unknown name both get the general usage after the
    // message.
    if (!verb) {
        err << (name.isEmpty() ? QStringLiteral("VERB がありません。")
                               : QStringLiteral("不明な VERB です: %1").arg(name))
            << '\n'
            << batchUsage() << '\n';
        return kExitUsage;
    }
    const QString verbUsage = verbHelp(verb->name, verb->description, verb->options);
    BatchOptions options(err, verb->options);
    // A request for help is answered before parsing, so "VERB --help" works even when required
    // options are missing.
    if (options.asksForHelp(batchArgs)) {
        help << verbUsage << '\n';
        return kExitOk;
    }
    // The arguments are checked before the folder is touched: a usage error changes nothing.
    if (!options.parse(batchArgs)) {
        err << verbUsage << '\n';
        return kExitUsage;
    }
    // A verb that fails leaves no program folder behind that it made itself.
    const bool folderExisted = QFileInfo::exists(appDir);
    // Only a folder that this run created is removed. An existing program folder is never deleted
    // here.
    auto failed = [&](int rc) {
        if (!folderExisted && !appDir.isEmpty())
            QDir(appDir).removeRecursively();
        return rc;
    };
    try {
        // One run at a time on the folder; a damaged work database is rebuilt (and said so)
        // before the verb uses it, under the same lock.
        if (!QDir().mkpath(appDir))
            throw K9Error(QStringLiteral("プログラムフォルダ %1 を作成できません。").arg(appDir));
        int rc = kExitOk;
        {
            // Notices are flushed at once, so a user waiting for the lock sees why it is taking
            // time.
            const BatchFolderLock lock(appDir, kBatchLockWait, [&err](const QString& notice) {
                err << notice << '\n';
                err.flush();
            });
            const QString work =
                QDir(appDir).filePath(QStringLiteral("WKData/") + QString::fromLatin1(kDatabaseFile));
            // The work database is checked and, if needed, rebuilt under the lock before any verb
            // can open it.
            const QString notice = checkAndRebuildWorkDatabase(work).message();
            if (!notice.isEmpty())
                err << notice << '\n';
            rc = verb->run(ctx, options);
        } // the lock is let go before a folder this run made is removed
        // The verb printed its own refusal; the verb's usage follows it.
        if (rc == kExitUsage)
            err << verbUsage << '\n';
        // Any exit other than kExitOk, including 1, goes through failed() and removes a program
        // folder this run created.
        return rc == kExitOk ? rc : failed(rc);
    } catch (const K9Error& e) {
        // K9Error and other standard exceptions both become kExitFailed, after their message goes
        // to err.
        err << e.message() << '\n';
        return failed(kExitFailed);
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return failed(kExitFailed);
    }
}

// The startup request asks for a new folder at dataPath. Per the init verb's description, it makes
// the folder or brings its tables up to date and makes it the current one.
void initDataFolder(const QString& appDir, const QString& dataPath, const QDate& today) {
    // Also on an existing program folder: a run killed while it built a chart template
    // left it missing or empty, and this builds it again.
    prepareProgramFolder(appDir);
    Session session;
    StartupRequest request;
    request.appDir = appDir;
    request.folder = StartupRequest::Folder::New;
    request.dataPath = dataPath;
    request.today = today;
    startSession(session, request);
}

} // namespace k9
