// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/taxbatch.h"

#include "app/batch.h"
#include "app/batchtotals.h"
#include "output/reportheader.h"
#include "output/reportrenderers.h"
#include "store/session.h"
#include "tax/taxcollection.h"
#include "tax/taxreports.h"
#include "tax/taxtables.h"
#include "tax/taxworksheet.h"

#include <QDir>

namespace k9 {
namespace {

// The four add-back option names. Each is used both as the flag in taxVerbOptions and as the key
// runTaxVerb reads back, so renaming one changes the command line and the lookup together.
const char* const kAddBackTaxable10 = "nonqualified-from-designated-10";
const char* const kAddBackTaxable8 = "nonqualified-from-designated-8";
const char* const kAddBackCommon10 = "nonqualified-from-designated-common-10";
const char* const kAddBackCommon8 = "nonqualified-from-designated-common-8";

// The options both verbs begin with: the data folder, the unit and the two ends of the period.
// Sharing them keeps the two synopses in the same order.
BatchOptionList periodAndUnit() {
    using namespace batchoption;
    return {data(), unit(QStringLiteral("会計番号 0～19（0 は合計）")),
            value("from", "DATE", QStringLiteral("期間の初日 YYYY-MM-DD")),
            value("to", "DATE", QStringLiteral("期間の末日 YYYY-MM-DD"))};
}

// What both verbs read before they open the books.
struct TaxRequest {
    // Range 0..19, as readTaxRequest checks; 0 is the total.
    int unit = 0;
    QDate from;
    QDate to;
    ReportFile out;
};

// The checks run in a fixed order and stop at the first failure: --data, the unit, --from and
// --to, the order of the dates, then the report file. Each failing step reports through options
// itself. An empty result therefore only tells the caller to return kExitUsage, with nothing left
// to print.
std::optional<TaxRequest> readTaxRequest(const BatchOptions& options) {
    if (!options.require({"data"}, QStringLiteral("--data PATH を指定してください。")))
        return std::nullopt;
    TaxRequest r;
    const std::optional<int> unit = options.unit(0, 19);
    if (!unit)
        return std::nullopt;
    r.unit = *unit;
    if (!options.require({"from", "to"},
                         QStringLiteral("--from DATE と --to DATE（YYYY-MM-DD）を指定してください。")))
        return std::nullopt;
    // require has already made sure both flags are present, so an empty result here comes from a
    // value that is not a date. The default QDate() is never the value that reaches r.
    const std::optional<QDate> from = options.date(QStringLiteral("from"), QDate());
    const std::optional<QDate> to = options.date(QStringLiteral("to"), QDate());
    if (!from || !to)
        return std::nullopt;
    // Only a --to earlier than --from is refused. A one-day period with the same date twice
    // passes.
    if (*to < *from) {
        options.refuse(QStringLiteral("--to の日付が --from の日付より前です。"));
        return std::nullopt;
    }
    r.from = *from;
    r.to = *to;
    // Reads the output format and file through the shared report-file options, which report their
    // own errors.
    const std::optional<ReportFile> out = readReportFile(options);
    if (!out)
        return std::nullopt;
    r.out = *out;
    return r;
}

// A tax-inclusive amount of whole yen, 0 or more; empty when not given.
std::optional<Money> addBackAmount(const BatchOptions& options, const char* name) {
    // A missing or blank flag gives a default-constructed Money rather than an empty optional.
    // This way the caller can treat an empty result as "refused" and nothing else.
    const QString typed = options.trimmed(QString::fromLatin1(name));
    if (typed.isEmpty())
        return Money();
    const std::optional<Money> m = Money::parse(typed);
    // Three ways to be refused: text Money::parse rejects, an amount with a fraction of a yen, or
    // a negative amount. For example "-100" parses but fails the sign check. The message repeats
    // the flag name and the text as typed.
    if (!m || !m->isWholeYen() || m->raw() < 0) {
        options.refuse(
            QStringLiteral("--%1 は 0 以上の円単位の金額です: %2").arg(QLatin1String(name), typed));
        return std::nullopt;
    }
    return *m;
}

// Opens the books, selects the unit as the main menu does and prepares its chart and journal
// as the screens do on opening.
void openUnit(Session& session, const QString& appDir, const BatchOptions& options, const TaxRequest& r,
              const QDate& today) {
    // The data folder is passed as typed; openBatchSession settles it against appDir.
    openBatchSession(session, appDir, options.value(QStringLiteral("data")), today);
    // The total as the main menu's 合計処理 leaves it (its journal to be written by its first
    // reader), so that the unit is prepared exactly as the screens prepare it.
    selectBatchUnit(session, r.unit, TotalJournal::Deferred);
    // Runs only after selectBatchUnit, because the preparation works on the unit just selected.
    tax::prepareTaxUnit(session);
}

} // namespace

// The order is period and unit, method, the four optional amounts, then the report-file options.
// This matches the synopsis in taxbatch.h.
BatchOptionList taxVerbOptions() {
    using namespace batchoption;
    BatchOptionList o = periodAndUnit();
    o.push_back(
        choice("method",
               {QStringLiteral("kobetsu"), QStringLiteral("ikkatsu"), QStringLiteral("kani"),
                QStringLiteral("niwari")},
               QStringLiteral("計算方法：kobetsu 個別対応方式、ikkatsu 一括比例配分方式、kani 簡易課税、"
                              "niwari 2割特例（保存されている計算方法に代えて）")));
    o.push_back(
        value(kAddBackTaxable10, "AMOUNT",
              QStringLiteral(
                  "使途特定の特定収入で支払った適格請求書のない課税仕入れ（10%、課税売上対応、税込）"))
            .optional());
    o.push_back(
        value(kAddBackTaxable8, "AMOUNT", QStringLiteral("同じく軽減8%、課税売上対応（税込）")).optional());
    o.push_back(value(kAddBackCommon10, "AMOUNT", QStringLiteral("同じく10%、共通対応（税込）")).optional());
    o.push_back(
        value(kAddBackCommon8, "AMOUNT", QStringLiteral("同じく軽減8%、共通対応（税込）")).optional());
    for (const BatchOption& f : reportFileOptions())
        o.push_back(f);
    return o;
}

// No method and no add-back amounts: runTaxSummaryVerb always computes with the simplified method.
BatchOptionList taxSummaryVerbOptions() {
    BatchOptionList o = periodAndUnit();
    for (const BatchOption& f : reportFileOptions())
        o.push_back(f);
    return o;
}

// Every option is validated before the Session is created, so a usage error never opens the books.
// The result is kExitUsage for bad options, kExitFailed when the report is not written, and
// kExitOk otherwise.
int runTaxVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
               const QDate& today) {
    const std::optional<TaxRequest> r = readTaxRequest(options);
    if (!r)
        return kExitUsage;
    tax::WorksheetChoices choices;
    // Any text other than the four names, an empty one included, reaches the final else and is
    // refused.
    const QString method = options.trimmed(QStringLiteral("method"));
    if (method == QLatin1String("kobetsu"))
        choices.method = tax::WorksheetMethod::Kobetsu;
    else if (method == QLatin1String("ikkatsu"))
        choices.method = tax::WorksheetMethod::Ikkatsu;
    else if (method == QLatin1String("kani"))
        choices.method = tax::WorksheetMethod::Simplified;
    else if (method == QLatin1String("niwari"))
        choices.method = tax::WorksheetMethod::TwentyPercent;
    else {
        options.refuse(QStringLiteral("--method は kobetsu、ikkatsu、kani、niwari のどれかです。"));
        return kExitUsage;
    }
    // Index 0 the standard rate, 1 the reduced rate.
    const std::pair<const char*, Money*> amounts[] = {{kAddBackTaxable10, &choices.addBackTaxableUse[0]},
                                                      {kAddBackTaxable8, &choices.addBackTaxableUse[1]},
                                                      {kAddBackCommon10, &choices.addBackCommon[0]},
                                                      {kAddBackCommon8, &choices.addBackCommon[1]}};
    // The first refused amount ends the verb. Amounts already copied into choices are dropped with
    // it, because choices is local.
    for (const auto& [name, target] : amounts) {
        const std::optional<Money> m = addBackAmount(options, name);
        if (!m)
            return kExitUsage;
        *target = *m;
    }
    // This check depends only on the period, so it runs before the books are opened. A refused run
    // leaves the data folder untouched.
    if (choices.method == tax::WorksheetMethod::TwentyPercent &&
        !tax::twentyPercentAvailable(r->from, r->to)) {
        options.refuse(QStringLiteral("2割特例は、2026年9月30日までの日を含む期間にだけ選べます。"));
        return kExitUsage;
    }

    // A local session. It lives only for this run and goes out of scope with the return.
    Session session;
    openUnit(session, appDir, options, *r, today);
    // The tax tables come from the data database opened by openUnit, so they must be loaded after
    // it.
    const tax::TaxTables tables = tax::TaxTables::load(session.aaa);
    const tax::TaxCollection collection = tax::collectTax(session, tables, r->from, r->to);
    // The method given on the command line replaces the stored one for this computation only;
    // nothing is written back.
    const tax::Worksheet worksheet = tax::computeWorksheet(collection.base, choices);
    const ReportTable table = tax::worksheetTable(worksheet, unitReportHeader(session, QString()));
    // QDir::absoluteFilePath leaves an absolute --out as it is and places a relative one inside
    // the program folder. Any false result from writeReportAsked becomes kExitFailed.
    const bool written =
        writeReportAsked({table}, r->out.format, QDir(appDir).absoluteFilePath(r->out.file), prompter);
    return written ? kExitOk : kExitFailed;
}

int runTaxSummaryVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                      const QDate& today) {
    const std::optional<TaxRequest> r = readTaxRequest(options);
    if (!r)
        return kExitUsage;
    Session session;
    openUnit(session, appDir, options, *r, today);
    const tax::TaxTables tables = tax::TaxTables::load(session.aaa);
    // Only the method is set on choices; the add-back amounts keep their defaults, because this
    // verb has no options for them.
    const tax::ClassSummary summary = tax::collectClassSummary(session, tables, r->from, r->to);
    tax::WorksheetChoices choices;
    choices.method = tax::WorksheetMethod::Simplified;
    const tax::Worksheet simplified = tax::computeWorksheet(summary.base, choices);
    const ReportHeader header = unitReportHeader(session, QString());
    // Both tables go into one file: the summary with the simplified tax first, then the sides
    // table, each under the same unit header.
    const std::vector<ReportTable> reports = {tax::classSummaryTable(summary, simplified, header),
                                              tax::classSummarySidesTable(summary, header)};
    const bool written =
        writeReportAsked(reports, r->out.format, QDir(appDir).absoluteFilePath(r->out.file), prompter);
    return written ? kExitOk : kExitFailed;
}

} // namespace k9
