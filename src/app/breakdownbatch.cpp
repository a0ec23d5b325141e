// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/breakdownbatch.h"

#include "app/batch.h"
#include "app/batchtotals.h"
#include "output/reportrenderers.h"
#include "statements/breakdown.h"
#include "statements/breakdownreport.h"
#include "store/session.h"
#include "store/units.h"

#include <QDir>

namespace k9 {
namespace {

// The index of a name in this list is cast to BreakdownTab in runBreakdownVerb, so the order here
// fixes which tab each name selects.
const QStringList& tabNames() {
    static const QStringList names = {QStringLiteral("bs"), QStringLiteral("pl"), QStringLiteral("cf"),
                                      QStringLiteral("budget"), QStringLiteral("next-budget")};
    return names;
}

} // namespace

// --tab has no optional(), so it is required; --format and --out are appended as required too.
BatchOptionList breakdownVerbOptions() {
    using namespace batchoption;
    BatchOptionList o = {
        data(),
        value("from", "DATE", QStringLiteral("期間の初日 YYYY-MM-DD")),
        value("to", "DATE", QStringLiteral("期間の末日 YYYY-MM-DD")),
        choice("adjusting", {QStringLiteral("0"), QStringLiteral("1")},
               QStringLiteral("整理伝票の扱い：0 含める（既定）、1 整理伝票は除く"))
            .optional(),
        choice("unsettled", {QStringLiteral("0"), QStringLiteral("1")},
               QStringLiteral("未決済伝票の扱い：0 含める（既定）、1 未決済伝票は除く"))
            .optional(),
        choice("tab", tabNames(),
               QStringLiteral("bs 貸借対照表、pl 正味財産増減計算書、cf 収支決算書、budget 収支予算書、"
                              "next-budget 次年度収支予算書の総括表")),
        value("columns", "N", QStringLiteral("PDF の1ページの列数 1～21（省略時は画面の列の数）")).optional(),
        zeroLines()};
    for (const BatchOption& f : reportFileOptions())
        o.push_back(f);
    return o;
}

// Every option check returns kExitUsage before any session is opened, so a usage error never
// touches the data folder.
int runBreakdownVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                     const QDate& today) {
    if (!options.require({"data"}, QStringLiteral("--data PATH を指定してください。")))
        return kExitUsage;
    if (!options.require({"from", "to"},
                         QStringLiteral("--from DATE と --to DATE（YYYY-MM-DD）を指定してください。")))
        return kExitUsage;
    const std::optional<QDate> from = options.date(QStringLiteral("from"), QDate());
    const std::optional<QDate> to = options.date(QStringLiteral("to"), QDate());
    if (!from || !to)
        return kExitUsage;
    // parse already limited --tab to these names, so -1 here means a blank value.
    const qsizetype tab = tabNames().indexOf(options.trimmed(QStringLiteral("tab")));
    if (tab < 0) {
        options.refuse(QStringLiteral("--tab は bs、pl、cf、budget、next-budget のどれかです。"));
        return kExitUsage;
    }
    // Fallback 0 lies outside 1..kMaxPrintColumns, so "not given" cannot be typed;
    // checkPrintColumns(0) supplies the range text for the refusal.
    const QString columnsRange = checkPrintColumns(0);
    const std::optional<int> columns = options.integer(QStringLiteral("columns"), 1, kMaxPrintColumns, 0,
                                                       QStringLiteral("--columns: ") + columnsRange);
    if (!columns)
        return kExitUsage;
    const std::optional<ReportFile> out = readReportFile(options);
    if (!out)
        return kExitUsage;
    // Any value but "1", including an absent one, is 0 (include).
    PeriodChoice choice{*from, *to,
                        options.trimmed(QStringLiteral("adjusting")) == QLatin1String("1") ? 1 : 0,
                        options.trimmed(QStringLiteral("unsettled")) == QLatin1String("1") ? 1 : 0};

    Session session;
    openBatchSession(session, appDir, options.value(QStringLiteral("data")), today);
    // Only the total, unit 0, is selected, with the work journal of kScreenTotalJournal.
    selectBatchUnit(session, kTotalUnit, kScreenTotalJournal);
    runBreakdown(session, choice);
    const Breakdown b = loadBreakdown(session);
    const auto which = static_cast<BreakdownTab>(tab);
    std::vector<ReportTable> tables;
    // Only the PDF path uses the print settings, --columns and --zero-lines. A columns value of 0
    // takes the labelled column count, and the stored zero-lines setting stays unless the option
    // was given. CSV and xlsx get the single screen table.
    if (out->format == ReportFormat::Pdf) {
        BreakdownPrintSettings settings = loadBreakdownPrintSettings(session.hm);
        settings.columns = *columns == 0 ? labelledColumnCount(b) : *columns;
        if (const std::optional<int> zero = zeroLinesChoice(options))
            settings.zeroLines = *zero;
        tables = breakdownPrintTables(b, which, settings, breakdownHeader(session, b, which, settings));
    } else {
        tables = {breakdownTable(b, which)};
    }
    // A relative --out is resolved against the program folder, and an absolute one is kept. A
    // false result from writeReportAsked gives kExitFailed.
    const bool written =
        writeReportAsked(tables, out->format, QDir(appDir).absoluteFilePath(out->file), prompter);
    return written ? kExitOk : kExitFailed;
}

} // namespace k9
