// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "search" and "check-journal".
#include "app/journalbatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "journal/journalcheck.h"
#include "journal/journalimport.h"
#include "journal/journalsearch.h"
#include "journal/officecsv.h"
#include "journal/unitexchange.h"
#include "journal/voucherrules.h"
#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/units.h"
#include "store/yearheader.h"

#include <QDir>
#include <QTextStream>
#include <utility>

namespace k9 {
namespace {

// The option every verb here requires, naming the data path.
const QString kData = QStringLiteral("data");

// The voucher-number range of --from-no/--to-no (0..999999 when left out).
std::optional<std::pair<int, int>> numberRange(const BatchOptions& options) {
    // Each bound accepts 0..999999999. When left out, --from-no defaults to 0 and --to-no to
    // 999999, so a larger --to-no has to be given explicitly.
    const auto from = options.integer(QStringLiteral("from-no"), 0, 999999999, 0,
                                      QStringLiteral("--from-no は 0 以上の伝票番号です。"));
    const auto to = options.integer(QStringLiteral("to-no"), 0, 999999999, 999999,
                                    QStringLiteral("--to-no は 0 以上の伝票番号です。"));
    // A bound that is not a valid number yields no range at all. Equal bounds pass, so --from-no 5
    // --to-no 5 selects number 5 alone.
    if (!from || !to)
        return std::nullopt;
    if (*from > *to) {
        options.refuse(QStringLiteral("--from-no は --to-no 以下にしてください。"));
        return std::nullopt;
    }
    return std::make_pair(*from, *to);
}

// The units of --unit N[,M…], each 1..19.
std::optional<std::vector<int>> unitList(const BatchOptions& options) {
    std::vector<int> units;
    // The list is split on commas and each part trimmed, so "1, 3" gives {1, 3}. An empty part, as
    // in "1,,3" or a trailing comma, does not parse and refuses the option. Duplicates are kept as
    // given.
    for (const QString& part : options.value(QStringLiteral("unit")).split(QLatin1Char(','))) {
        bool ok = false;
        const int u = part.trimmed().toInt(&ok);
        // The whole option is refused on the first part that is not a number or not an own unit;
        // the message quotes the option exactly as typed.
        if (!ok || !isOwnUnit(u)) {
            options.refuse(QStringLiteral("--unit は %1～%2 の会計番号をコンマで区切って指定してください: %3")
                               .arg(kFirstUnit)
                               .arg(kLastUnit)
                               .arg(options.value(QStringLiteral("unit"))));
            return std::nullopt;
        }
        units.push_back(u);
    }
    return units;
}

// Export requires --target and import requires --source. The folder option is chosen from the
// direction, so both the required-option check and its message name the one that applies.
int runUnitExchange(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                    const QDate& today, ExchangeDirection direction) {
    const QString folderOption =
        direction == ExchangeDirection::Export ? QStringLiteral("target") : QStringLiteral("source");
    if (!options.require(
            {kData, folderOption, "unit"},
            QStringLiteral("--data PATH、--%1 PATH と --unit N を指定してください。").arg(folderOption)))
        return kExitUsage;
    // The unit list is checked before the session opens, so a bad list never opens the data
    // folder.
    const auto units = unitList(options);
    if (!units)
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, options.value(kData), today);
    const UnitExchangeResult result = exchangeUnits(session, direction, options.value(folderOption), *units);
    prompter.message(unitExchangeSummary(direction, result));
    // The summary is printed and kExitOk returned whatever the result holds; only an exception
    // ends the verb otherwise.
    return kExitOk;
}

} // namespace

int runImportOfficeVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                        const QDate& today) {
    if (!options.require({kData, "file", "unit"},
                         QStringLiteral("--data PATH、--unit N と --file F を指定してください。")))
        return kExitUsage;
    // Here the unit must be an own unit (kFirstUnit..kLastUnit), unlike import-vouchers, which
    // also accepts 0.
    const std::optional<int> unit = options.unit(kFirstUnit, kLastUnit);
    if (!unit)
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, options.value(kData), today);
    // The voucher numbering comes from the data folder's Head; a Head without PM1 gives 0.
    const int numbering = readYearHeader(session.aaa).voucherNumbering.value_or(0);
    const OfficeImportResult result = importOfficeFile(
        session.aaa, QDir(appDir).absoluteFilePath(options.value(QStringLiteral("file"))), *unit, numbering);
    prompter.message(officeImportSummary(result));
    return kExitOk;
}

int runExportUnitVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                      const QDate& today) {
    return runUnitExchange(appDir, options, prompter, today, ExchangeDirection::Export);
}

int runImportUnitVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                      const QDate& today) {
    return runUnitExchange(appDir, options, prompter, today, ExchangeDirection::Import);
}

int runImportVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                          QTextStream&, const QDate& today) {
    if (!options.require({kData, "file"}, QStringLiteral("--data PATH と --file F を指定してください。")))
        return kExitUsage;
    JournalImportOptions o;
    // Only "append" changes the mode; a missing --mode or any other value keeps the default of
    // JournalImportOptions.
    if (options.trimmed(QStringLiteral("mode")) == QLatin1String("append"))
        o.mode = JournalImportMode::Append;
    // --unit is optional here and may be 0. Without it, o.unit keeps its default.
    if (options.isSet(QStringLiteral("unit"))) {
        o.unit = options.unit(0, kLastUnit);
        if (!o.unit)
            return kExitUsage;
    }
    Session session;
    openBatchSession(session, appDir, options.value(kData), today);
    o.numbering = readYearHeader(session.aaa).voucherNumbering.value_or(0);
    const JournalImportResult result = importJournalFile(
        session.aaa, QDir(appDir).absoluteFilePath(options.value(QStringLiteral("file"))), o);
    prompter.message(journalImportSummary(result));
    return kExitOk;
}

int runExportVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                          QTextStream&, const QDate& today) {
    if (!options.require({kData, "file"}, QStringLiteral("--data PATH と --file F を指定してください。")))
        return kExitUsage;
    // The number range is checked before the session opens, so bad numbers never open the data
    // folder.
    const auto range = numberRange(options);
    if (!range)
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, options.value(kData), today);
    // When the export returns false, the verb ends with kExitFailed and prints no completion
    // message.
    if (!exportJournalCsv(session.aaa, range->first, range->second,
                          QDir(appDir).absoluteFilePath(options.value(QStringLiteral("file"))), prompter))
        return kExitFailed;
    prompter.message(QStringLiteral("ＣＳＶ出力が完了しました。"));
    return kExitOk;
}

int runSearchVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                  const QDate& today) {
    if (!options.require({kData}, QStringLiteral("--data PATH を指定してください。")))
        return kExitUsage;
    // The output file and format options are checked first, before any folder is opened.
    const std::optional<ReportFile> out = readReportFile(options);
    if (!out)
        return kExitUsage;
    SearchCondition c;
    if (options.isSet(QStringLiteral("unit"))) {
        c.unit = options.unit(0, kLastUnit);
        if (!c.unit)
            return kExitUsage;
    }
    // An empty --kind or "all" leaves the default filter of SearchCondition in place.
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
    // An empty --order or "number" leaves the default order in place.
    if (order == QLatin1String("date"))
        c.order = SearchOrder::Date;
    else if (!order.isEmpty() && order != QLatin1String("number")) {
        options.refuse(QStringLiteral("--order は number か date です。"));
        return kExitUsage;
    }
    // These texts are passed to the search unchecked; searchJournal raises SearchInputError for
    // any it cannot take, and that is handled below.
    c.debitCode = options.value(QStringLiteral("debit"));
    c.creditCode = options.value(QStringLiteral("credit"));
    c.debitSub = options.value(QStringLiteral("debit-sub"));
    c.creditSub = options.value(QStringLiteral("credit-sub"));
    c.description = options.value(QStringLiteral("text"));
    c.amountFrom = options.value(QStringLiteral("min"));
    c.amountTo = options.value(QStringLiteral("max"));

    Session session;
    openBatchSession(session, appDir, options.value(kData), today);
    // Only an own unit (above 0) is selected. Unit 0, or no --unit at all, searches without a
    // selected unit.
    if (c.unit && *c.unit > 0)
        selectBatchUnit(session, *c.unit);
    // The fiscal year of the data folder (a unit's selection is not needed to know it).
    const QDate start = session.fiscalYearStart.isValid() ? session.fiscalYearStart
                                                          : readYearHeader(session.aaa).fiscalYearStart;
    // The dates are read only after the session is open, because their defaults are the folder's
    // year: --from defaults to the year start and --to to fiscalYearEnd(start).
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
    // The report path is resolved against appDir. A report that is not written ends the verb with
    // kExitFailed.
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
    // The book facts are read once and shared by the check and by the year-total notice.
    const BookFacts facts = BookFacts::read(session.aaa);
    const std::vector<CheckFinding> findings = checkJournal(session.aaa, facts);
    // The CSV is written even when there are no findings. A failed write returns kExitFailed
    // before any message is printed.
    if (!writeReportAsked({checkReport(findings)}, ReportFormat::Csv,
                          QDir(appDir).absoluteFilePath(options.value(QStringLiteral("out"))), prompter))
        return kExitFailed;
    // No findings gives kExitOk. Any finding prints the count and returns kExitFailed, so a script
    // can act on the exit code.
    if (findings.empty()) {
        prompter.message(QStringLiteral(
            "点検の結果、不正な伝票はありませんでした。ただし、仕訳の間違いなどは点検の対象外です。"));
        return kExitOk;
    }
    prompter.message(QStringLiteral("点検の結果、%1 件の指摘がありました。").arg(findings.size()));
    // The year-total notice is printed only when yearTotalNotice gives one for these findings.
    if (const auto notice = yearTotalNotice(findings, facts))
        prompter.message(*notice);
    return kExitFailed;
}

} // namespace k9
