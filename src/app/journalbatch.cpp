// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "search" and "check-journal".
#include "app/journalbatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "journal/journalcheck.h"
#include "journal/journalsearch.h"
#include "journal/voucherrules.h"
#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/units.h"

#include <QDir>
#include <QTextStream>

namespace k9 {
namespace {

const QString kData = QStringLiteral("data");

} // namespace

const char* searchVerbUsage() {
    return "search --data PATH [--unit N] [--debit CODE] [--credit CODE] [--debit-sub CODE]\n"
           "       [--credit-sub CODE] [--text T] [--min A] [--max B] [--from YYYY-MM-DD]\n"
           "       [--to YYYY-MM-DD] [--kind all|adjusting|unsettled] [--order number|date]\n"
           "       --format csv|pdf|xlsx --out FILE\n"
           "                          find journal lines as 仕訳検索 does (all units without --unit,\n"
           "                          the fiscal year without --from/--to) and write 仕訳検索一覧表";
}

const char* checkJournalVerbUsage() {
    return "check-journal --data PATH --out FILE\n"
           "                          check every journal line against the chart as 仕訳点検 does and\n"
           "                          write the findings as CSV (exit 1 when there are findings)";
}

int runSearchVerb(const QString& appDir, const QStringList& args, Prompter& prompter, QTextStream& err,
                  const QDate& today) {
    BatchOptions options(err);
    const ReportFileOptions fileOptions;
    auto opt = batchoption::value;
    options.add({batchoption::data(), batchoption::unit(QStringLiteral("unit 0..19")),
                 opt("debit", "借方科目", "CODE"), opt("credit", "貸方科目", "CODE"),
                 opt("debit-sub", "借方補助科目", "CODE"), opt("credit-sub", "貸方補助科目", "CODE"),
                 opt("text", "摘要名", "T"), opt("min", "金額範囲（から）", "A"),
                 opt("max", "金額範囲（まで）", "B"), opt("from", "期間範囲（から）", "YYYY-MM-DD"),
                 opt("to", "期間範囲（まで）", "YYYY-MM-DD"),
                 opt("kind", "伝票区分", "all|adjusting|unsettled"), opt("order", "並び順", "number|date")});
    fileOptions.addTo(options);
    if (!options.parse(args) || !options.require({kData}, QStringLiteral("--data PATH を指定してください。")))
        return kExitUsage;
    const std::optional<ReportFile> out = fileOptions.read(options);
    if (!out)
        return kExitUsage;
    SearchCondition c;
    if (options.isSet(QStringLiteral("unit"))) {
        c.unit = options.unit(0, kLastUnit);
        if (!c.unit)
            return kExitUsage;
    }
    const QString kind = options.trimmed(QStringLiteral("kind"));
    if (kind == QLatin1String("adjusting"))
        c.kind = VoucherKindFilter::AdjustingOnly;
    else if (kind == QLatin1String("unsettled"))
        c.kind = VoucherKindFilter::UnsettledOnly;
    else if (!kind.isEmpty() && kind != QLatin1String("all")) {
        options.refuse(QStringLiteral("--kind は all、adjusting、unsettled のどれかです。"));
        return kExitUsage;
    }
    const QString order = options.trimmed(QStringLiteral("order"));
    if (order == QLatin1String("date"))
        c.order = SearchOrder::Date;
    else if (!order.isEmpty() && order != QLatin1String("number")) {
        options.refuse(QStringLiteral("--order は number か date です。"));
        return kExitUsage;
    }
    c.debitCode = options.value(QStringLiteral("debit"));
    c.creditCode = options.value(QStringLiteral("credit"));
    c.debitSub = options.value(QStringLiteral("debit-sub"));
    c.creditSub = options.value(QStringLiteral("credit-sub"));
    c.description = options.value(QStringLiteral("text"));
    c.amountFrom = options.value(QStringLiteral("min"));
    c.amountTo = options.value(QStringLiteral("max"));

    Session session;
    openBatchSession(session, appDir, options.value(kData), today);
    if (c.unit && *c.unit > 0)
        selectBatchUnit(session, *c.unit);
    // The fiscal year of the data folder (a unit's selection is not needed to know it).
    const QDate start =
        session.fiscalYearStart.isValid()
            ? session.fiscalYearStart
            : session.aaa.scalar(QStringLiteral("SELECT \"会計期首\" FROM \"Head\" ORDER BY rowid LIMIT 1"))
                  .toDate();
    const std::optional<QDate> from = options.date(QStringLiteral("from"), start);
    const std::optional<QDate> to = options.date(QStringLiteral("to"), fiscalYearEnd(start));
    if (!from || !to)
        return kExitUsage;
    c.from = *from;
    c.to = *to;
    const SearchResult result = searchJournal(session.aaa, c);
    const ReportTable table = searchReport(session, c, result.rows);
    const bool written =
        writeReportAsked({table}, out->format, QDir(appDir).absoluteFilePath(out->file), prompter);
    return written ? kExitOk : kExitFailed;
}

int runCheckJournalVerb(const QString& appDir, const QStringList& args, Prompter& prompter, QTextStream& err,
                        const QDate& today) {
    BatchOptions options(err);
    options.add({batchoption::data(), batchoption::out(QStringLiteral("CSV file"))});
    if (!options.parse(args) ||
        !options.require({kData, "out"}, QStringLiteral("--data PATH と --out FILE を指定してください。")))
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, options.value(kData), today);
    const BookFacts facts = BookFacts::read(session.aaa);
    const std::vector<CheckFinding> findings = checkJournal(session.aaa, facts);
    if (!writeReportAsked({checkReport(findings)}, ReportFormat::Csv,
                          QDir(appDir).absoluteFilePath(options.value(QStringLiteral("out"))), prompter))
        return kExitFailed;
    if (findings.empty()) {
        prompter.message(QStringLiteral(
            "点検の結果、不正な伝票はありませんでした。ただし、仕訳の間違いなどは点検の対象外です。"));
        return kExitOk;
    }
    prompter.message(QStringLiteral("点検の結果、%1 件の指摘がありました。").arg(findings.size()));
    if (const auto notice = yearTotalNotice(findings, facts))
        prompter.message(*notice);
    return kExitFailed;
}

} // namespace k9
