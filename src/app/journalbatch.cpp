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
#include "store/yearheader.h"

#include <QDir>
#include <QTextStream>

namespace k9 {
namespace {

const QString kData = QStringLiteral("data");

} // namespace

int runSearchVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                  const QDate& today) {
    if (!options.require({kData}, QStringLiteral("--data PATH を指定してください。")))
        return kExitUsage;
    const std::optional<ReportFile> out = readReportFile(options);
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
    const QDate start = session.fiscalYearStart.isValid() ? session.fiscalYearStart
                                                          : readYearHeader(session.aaa).fiscalYearStart;
    const std::optional<QDate> from = options.date(QStringLiteral("from"), start);
    const std::optional<QDate> to = options.date(QStringLiteral("to"), fiscalYearEnd(start));
    if (!from || !to)
        return kExitUsage;
    c.from = *from;
    c.to = *to;
    SearchResult result;
    try {
        result = searchJournal(session.aaa, c);
    } catch (const SearchInputError& e) {
        // A code, an amount or a period the search cannot take is a bad value of its option.
        options.refuse(e.message());
        return kExitUsage;
    }
    const ReportTable table = searchReport(session, c, result.rows);
    const bool written =
        writeReportAsked({table}, out->format, QDir(appDir).absoluteFilePath(out->file), prompter);
    return written ? kExitOk : kExitFailed;
}

int runCheckJournalVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                        const QDate& today) {
    if (!options.require({kData, "out"}, QStringLiteral("--data PATH と --out FILE を指定してください。")))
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
