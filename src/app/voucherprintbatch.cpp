// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "print-vouchers" and "journal-book".
#include "app/voucherprintbatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "journal/journalbook.h"
#include "journal/voucherformprint.h"
#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/session.h"
#include "store/units.h"

#include <QDir>

namespace k9 {

namespace {

// The unit of the verb (1 when not given), or nullopt after a refusal.
std::optional<int> unitOf(const BatchOptions& options) {
    // A given --unit is checked against 0..kLastUnit; a refusal yields nullopt, and the caller
    // then exits with kExitUsage.
    if (!options.isSet(QStringLiteral("unit")))
        return 1;
    return options.unit(0, kLastUnit);
}

} // namespace

int runPrintVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                         const QDate& today) {
    const std::optional<int> unit = unitOf(options);
    if (!unit)
        return kExitUsage;
    // The default -1 marks "not given", so a missing layout gets its own refusal below, apart from
    // the range message for a value outside 0..kLayoutCount-1.
    const std::optional<int> layout =
        options.integer(QStringLiteral("layout"), 0, kLayoutCount - 1, -1,
                        QStringLiteral("--layout は 0 から 6 までの様式番号で指定してください。"));
    if (!layout)
        return kExitUsage;
    if (*layout < 0)
        return options.refuse(QStringLiteral("--layout 0..6 を指定してください。")), kExitUsage;
    // Either bound alone selects numbering order; require then insists that both be given.
    const bool byNumber = options.isSet(QStringLiteral("from-no")) || options.isSet(QStringLiteral("to-no"));
    if (byNumber && !options.require({QStringLiteral("from-no"), QStringLiteral("to-no")},
                                     QStringLiteral("--from-no A と --to-no B を両方指定してください。")))
        return kExitUsage;
    // An invalid QDate marks an absent date, while nullopt means the text could not be parsed.
    const std::optional<QDate> from = options.date(QStringLiteral("from"), QDate());
    const std::optional<QDate> to = options.date(QStringLiteral("to"), QDate());
    if (!from || !to)
        return kExitUsage;
    // Without a number range both dates are required; with one, missing dates fall back to the
    // fiscal year below.
    if (!byNumber && (!from->isValid() || !to->isValid())) {
        options.refuse(QStringLiteral(
            "--from-no A --to-no B か --from YYYY-MM-DD --to YYYY-MM-DD を指定してください。"));
        return kExitUsage;
    }
    const std::optional<ReportFile> out = readReportFile(options);
    if (!out)
        return kExitUsage;

    Session session;
    // The data folder is opened only after every argument has passed, so bad arguments never touch
    // the data.
    openBatchSession(session, appDir, batchDataPath(appDir, options.value(QStringLiteral("data"))), today);
    selectBatchUnit(session, *unit);
    VoucherPrintOptions o;
    // The saved print choices are loaded first, and the options set below override them.
    loadVoucherPrintChoices(session.hm, o);
    o.unit = *unit;
    o.layout = *layout;
    o.order = byNumber ? VoucherOrder::ByNumber : VoucherOrder::ByDate;
    o.fromNo = options.trimmed(QStringLiteral("from-no"));
    o.toNo = options.trimmed(QStringLiteral("to-no"));
    // Example: a fiscal start of 2024-04-01 with no dates given prints 2024-04-01..2025-03-31.
    o.from = from->isValid() ? *from : session.fiscalYearStart;
    o.to = to->isValid() ? *to : session.fiscalYearStart.addYears(1).addDays(-1);
    o.separateKinds = options.isSet(QStringLiteral("separate-kinds"));
    // A receipt is printed by default; --no-receipt turns it off.
    o.receipt = !options.isSet(QStringLiteral("no-receipt"));
    o.descriptionBelow = options.isSet(QStringLiteral("description-below"));
    o.unitNames = options.isSet(QStringLiteral("unit-names"));
    o.fontSize = options.trimmed(QStringLiteral("font-size"));
    const TotalLineChoice choice =
        readTotalLineChoice(session.aaa, options.isSet(QStringLiteral("include-allocated")));
    const std::vector<ReportTable> tables = printVoucherForms(session, o, choice);
    // An empty result is raised as K9Error rather than returned as an exit code.
    if (tables.empty())
        throw K9Error(QStringLiteral("印刷する伝票がありません。"));
    // A relative --out is resolved against appDir; a false return from writeReportAsked, when the
    // write fails or is declined, gives kExitFailed.
    return writeReportAsked(tables, out->format, QDir(appDir).absoluteFilePath(out->file), prompter)
               ? kExitOk
               : kExitFailed;
}

int runJournalBookVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                       const QDate& today) {
    const std::optional<int> unit = unitOf(options);
    if (!unit)
        return kExitUsage;
    const std::optional<QDate> from = options.date(QStringLiteral("from"), QDate());
    const std::optional<QDate> to = options.date(QStringLiteral("to"), QDate());
    if (!from || !to)
        return kExitUsage;
    const std::optional<ReportFile> out = readReportFile(options);
    if (!out)
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, batchDataPath(appDir, options.value(QStringLiteral("data"))), today);
    selectBatchUnit(session, *unit);
    JournalBookOptions o;
    o.unit = *unit;
    // Unlike print-vouchers, absent dates stay invalid and are passed on as they are, with no
    // fiscal-year fallback.
    o.from = *from;
    o.to = *to;
    o.dailyPages = options.isSet(QStringLiteral("daily-pages"));
    const TotalLineChoice choice =
        readTotalLineChoice(session.aaa, options.isSet(QStringLiteral("include-allocated")));
    const ReportTable table = printJournalBook(session, o, choice);
    // The single journal-book table goes out through the same writer as the voucher forms.
    return writeReportAsked({table}, out->format, QDir(appDir).absoluteFilePath(out->file), prompter)
               ? kExitOk
               : kExitFailed;
}

} // namespace k9
