// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "budget" and "budget-import".
#include "app/budgetbatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "app/unitselection.h"
#include "budget/budget.h"
#include "budget/budgetimport.h"
#include "budget/budgetprint.h"
#include "output/reportrenderers.h"
#include "store/csv.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/unitsintotal.h"

#include <QDir>
#include <QTextStream>

namespace k9 {
namespace {

// Looks up the unit's name in BUMON and counts a name that is empty or only spaces after trimming
// as an unregistered unit. The K9Error then stops the verb before any budget is recomputed or any
// file is written.
void checkUnitNamed(Session& session, int unit) {
    const QString name =
        session.aaa.scalar(QStringLiteral("SELECT Bumonmei FROM BUMON WHERE code=?1"), {unit}).toString();
    if (name.trimmed().isEmpty())
        throw K9Error(QStringLiteral("会計 %1 は登録されていません。").arg(unit));
}

} // namespace

// The order matters: the unit is checked first, then the fiscal-year values are read, then the
// correction switches. Unit 0 is re-summed before the recalculation. Only after that does one of
// the two statements get built from the same heading.
ReportTable budgetPrintout(Session& session, const BudgetPrintRequest& request) {
    checkUnitNamed(session, request.unit);
    // The period and the fiscal-year caption are those of the year the main menu's unit list
    // leaves in the session, as when the budget screen prints.
    readFiscalYearValues(session);
    const budget::CorrectionSwitches switches = budget::readCorrectionSwitches(session.aaa);
    // The total unit's budget is rebuilt from the units now counted in the total before it is
    // recalculated. Without this step, unit 0 would print the sums left by an earlier rebuild.
    if (request.unit == 0)
        budget::rebuildTotalBudget(session.aaa, unitsInTotal(session.aaa));
    // Recalculation runs in both branches, so a correction statement is also built after the
    // unit's budget has been recomputed.
    const std::vector<budget::BudgetLine> lines = budget::recalculate(session.aaa, request.unit, switches);
    const budget::BudgetHeading heading = budget::budgetHeading(session, request.unit);
    // The stored correction print settings are kept, but the correction number and the print date
    // come from the request. The work table in www is filled for this unit and correction, then
    // loaded back as the statement's rows.
    if (request.correction > 0) {
        budget::CorrectionPrintSettings s = budget::readCorrectionPrintSettings(session.hm);
        s.correction = request.correction;
        s.printDate = request.printDate;
        budget::fillCorrectionTable(session.aaa, session.www, request.unit, request.correction);
        return budget::correctionStatement(budget::loadCorrectionTable(session.www), s, heading);
    }
    return budget::budgetStatement(lines,
                                   request.nextYear ? budget::BudgetYear::Next : budget::BudgetYear::Current,
                                   budget::readBudgetPrintSettings(session.hm), heading);
}

// Every option is checked before a session is opened, so bad arguments return kExitUsage without
// touching any data. The --unit range starts at 0, so the total unit is allowed here.
int runBudgetVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                  const QDate& today) {
    const std::optional<int> unit = options.unit(0, kLastUnit);
    if (!unit)
        return kExitUsage;
    const std::optional<ReportFile> out = readReportFile(options);
    if (!out)
        return kExitUsage;
    const bool nextYear = options.isSet(QStringLiteral("next-year"));
    const QString correctionMessage =
        QStringLiteral("--correction K は 1～4 で、--next-year とは一緒に使えません。");
    // The default value 0 means no correction statement. A given value must lie between 1 and 4,
    // otherwise the shared message is shown.
    const std::optional<int> k = options.integer(QStringLiteral("correction"), 1, 4, 0, correctionMessage);
    if (!k)
        return kExitUsage;
    // A correction number together with --next-year is refused with the same message, because a
    // correction statement has no next-year form.
    if (*k > 0 && nextYear) {
        options.refuse(correctionMessage);
        return kExitUsage;
    }
    Session session;
    openBatchSession(session, appDir, options.value(QStringLiteral("data")), today);
    const ReportTable table = budgetPrintout(session, {*unit, nextYear, *k, today});
    // The output path is resolved against appDir. If writeReportAsked returns false, the verb
    // exits with kExitFailed.
    const bool written =
        writeReportAsked({table}, out->format, QDir(appDir).absoluteFilePath(out->file), prompter);
    return written ? kExitOk : kExitFailed;
}

// The unit range starts at 1 here, so the total unit 0 can never receive an imported budget. The
// count of lines read is reported on err.
int runBudgetImportVerb(const QString& appDir, const BatchOptions& options, Prompter&, QTextStream& err,
                        const QDate& today) {
    const std::optional<int> unit = options.unit(1, kLastUnit);
    if (!unit ||
        !options.require({"file"}, QStringLiteral("--file F（予算のCSVファイル）を指定してください。")))
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, options.value(QStringLiteral("data")), today);
    checkUnitNamed(session, *unit);
    const int n = budget::importBudgetCsv(
        session.aaa, *unit, QDir(appDir).absoluteFilePath(options.trimmed(QStringLiteral("file"))));
    err << QStringLiteral("%1 行の予算を取り込みました。").arg(n) << '\n';
    return kExitOk;
}

// The export refuses unit 0 as the import does. The target file is checked with confirmOverwrite
// before anything is written. A declined overwrite returns kExitFailed and leaves the file as it
// was.
int runBudgetExportVerb(const QString& appDir, const BatchOptions& options, Prompter& prompter, QTextStream&,
                        const QDate& today) {
    const std::optional<int> unit = options.unit(1, kLastUnit);
    if (!unit || !options.require(
                     {"file"}, QStringLiteral("--file F（書き出す予算のCSVファイル）を指定してください。")))
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, options.value(QStringLiteral("data")), today);
    checkUnitNamed(session, *unit);
    const QString file = QDir(appDir).absoluteFilePath(options.trimmed(QStringLiteral("file")));
    if (!confirmOverwrite(file, prompter))
        return kExitFailed;
    const int n = budget::exportBudgetCsv(session.aaa, *unit, file);
    prompter.message(QStringLiteral("%1 行の予算を書き出しました。").arg(n));
    return kExitOk;
}

} // namespace k9
