// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "renumber", "delete-vouchers", "move-vouchers" and "load-period".
#include "app/journaltoolsbatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "journal/journaltools.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/units.h"
#include "store/yearheader.h"

#include <QDir>
#include <QRegularExpression>

namespace k9 {
namespace {

const QString kData = QStringLiteral("data");

// Opens the batch session on the --data folder, then lets the year header's voucher-numbering
// choice replace the session's value; a header without that choice keeps the session's own value.
void openBooks(Session& session, const QString& appDir, const BatchOptions& options, const QDate& today) {
    openBatchSession(session, appDir, options.value(kData), today);
    session.voucherNumbering =
        readYearHeader(session.aaa).voucherNumbering.value_or(session.voucherNumbering);
}

void tell(Prompter& prompter, const ToolOutcome& outcome) {
    // Each tool verb reports through the prompter rather than the error stream, so the
    // before-and-after counts are shown the same way for every verb.
    prompter.message(outcomeText(outcome));
}

} // namespace

int runRenumberVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                    const QDate& today) {
    if (!options.require({kData}, QStringLiteral("--data PATH を指定してください。")))
        return kExitUsage;
    // --scheme may only be 0 or 1. The -1 passed here is the only way scheme can be negative, so a
    // negative value means no --scheme was given.
    const std::optional<int> scheme =
        options.integer(QStringLiteral("scheme"), 0, 1, -1,
                        QStringLiteral("--scheme は 0（全体の連番）か 1（部門別の連番）です。"));
    if (!scheme)
        return kExitUsage;
    Session session;
    openBooks(session, appDir, options, today);
    // A negative scheme falls back to the numbering the year header chose. For example, no
    // --scheme and a year set to 1 renumbers per unit.
    tell(prompter, renumberVouchers(session, *scheme < 0 ? session.voucherNumbering : *scheme));
    return kExitOk;
}

int runDeleteVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter,
                          QTextStream&, const QDate& today) {
    if (!options.require({kData, QStringLiteral("from-no"), QStringLiteral("to-no")},
                         QStringLiteral("--data PATH と --from-no A と --to-no B を指定してください。")))
        return kExitUsage;
    // Exactly one of --unit and --all-units must be given. Comparing the two flags catches both
    // wrong cases in one test: both given, or neither given.
    const bool allUnits = options.isSet(QStringLiteral("all-units"));
    std::optional<int> unit;
    if (allUnits == options.isSet(QStringLiteral("unit"))) {
        options.refuse(QStringLiteral("--unit N か --all-units のどちらかを指定してください。"));
        return kExitUsage;
    }
    // With --all-units, unit stays nullopt, and deleteVoucherRange takes that as the whole range
    // in every unit.
    if (!allUnits) {
        unit = options.unit(0, kLastUnit);
        if (!unit)
            return kExitUsage;
    }
    const QString wrong = QStringLiteral("--from-no と --to-no は 1 以上の伝票番号です。");
    // Both numbers must be at least 1. The 0 fallback cannot be reached because require has
    // already insisted on both options.
    const std::optional<int> from = options.integer(QStringLiteral("from-no"), 1, 0x7fffffff, 0, wrong);
    const std::optional<int> to = options.integer(QStringLiteral("to-no"), 1, 0x7fffffff, 0, wrong);
    if (!from || !to)
        return kExitUsage;
    Session session;
    openBooks(session, appDir, options, today);
    tell(prompter, deleteVoucherRange(session, {*from, *to}, unit));
    return kExitOk;
}

int runMoveVouchersVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                        const QDate& today) {
    if (!options.require(
            {kData, QStringLiteral("from-unit"), QStringLiteral("to-unit"), QStringLiteral("numbers")},
            QStringLiteral("--data PATH、--from-unit U、--to-unit V、--numbers A-B を指定してください。")))
        return kExitUsage;
    const QString unitWrong = QStringLiteral("--from-unit と --to-unit は会計番号 0～19 です。");
    const std::optional<int> fromUnit =
        options.integer(QStringLiteral("from-unit"), 0, kLastUnit, -1, unitWrong);
    const std::optional<int> toUnit = options.integer(QStringLiteral("to-unit"), 0, kLastUnit, -1, unitWrong);
    if (!fromUnit || !toUnit)
        return kExitUsage;
    // Each side takes at most nine digits, so toInt cannot overflow. The largest value, 999999999,
    // is below 2147483647. Spaces around either number and around the dash are allowed.
    static const QRegularExpression range(QStringLiteral("^\\s*(\\d{1,9})\\s*-\\s*(\\d{1,9})\\s*$"));
    const QRegularExpressionMatch m = range.match(options.value(QStringLiteral("numbers")));
    // The range is checked before the books are opened, so a malformed --numbers changes nothing.
    if (!m.hasMatch()) {
        options.refuse(QStringLiteral("--numbers は伝票番号の範囲 A-B です（例 10001-10020）。"));
        return kExitUsage;
    }
    Session session;
    openBooks(session, appDir, options, today);
    // The unit options and the range have all been checked by this point, so the move only runs on
    // well-formed input.
    tell(prompter, moveVouchers(session, {m.captured(1).toInt(), m.captured(2).toInt()}, *fromUnit, *toUnit));
    return kExitOk;
}

int runLoadPeriodVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                      const QDate& today) {
    if (!options.require(
            {kData, QStringLiteral("source"), QStringLiteral("from"), QStringLiteral("to")},
            QStringLiteral("--data PATH、--source PATH、--from DATE、--to DATE を指定してください。")))
        return kExitUsage;
    // Both dates are required. The null-date fallback is never used, and an unreadable date is
    // refused before the books open.
    const std::optional<QDate> from = options.date(QStringLiteral("from"), QDate());
    const std::optional<QDate> to = options.date(QStringLiteral("to"), QDate());
    if (!from || !to)
        return kExitUsage;
    Session session;
    openBooks(session, appDir, options, today);
    // A relative --source is resolved against the application folder, not the working directory.
    // An absolute path passes through unchanged.
    const QString source = QDir(appDir).absoluteFilePath(options.value(QStringLiteral("source")));
    prompter.message(loadDoneText(loadPeriod(session, source, *from, *to)));
    return kExitOk;
}

} // namespace k9
