// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "budget" and "budget-import".
#include "app/budgetbatch.h"

#include "app/batch.h"
#include "app/batchoptions.h"
#include "app/batchtotals.h"
#include "output/reportrenderers.h"
#include "statements/budget.h"
#include "statements/budgetimport.h"
#include "statements/budgetprint.h"
#include "store/csv.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/unitsintotal.h"

#include <QDir>
#include <QTextStream>

namespace k9 {
namespace {

// The options both verbs take: --data PATH and --unit N.
QList<QCommandLineOption> dataAndUnit() {
    return {batchoption::data(), batchoption::unit(QStringLiteral("accounting unit"))};
}

void checkUnitNamed(Session& session, int unit) {
    const QString name =
        session.aaa.scalar(QStringLiteral("SELECT Bumonmei FROM BUMON WHERE code=?1"), {unit}).toString();
    if (name.trimmed().isEmpty())
        throw K9Error(QStringLiteral("会計 %1 は登録されていません。").arg(unit));
}

} // namespace

const char* budgetVerbUsage() {
    return "budget --data PATH --unit N --format csv|pdf|xlsx --out FILE [--next-year] [--correction K]\n"
           "                          recompute the budget of unit N (0: the total of the units in it)\n"
           "                          and write 収支予算書 of this or the next year, or the K-th\n"
           "                          correction statement (K 1..4)";
}

const char* budgetImportVerbUsage() {
    return "budget-import --data PATH --unit N --file F\n"
           "                          read the budget CSV F (code and keyed columns) into unit N,\n"
           "                          all or nothing";
}

const char* budgetExportVerbUsage() {
    return "budget-export --data PATH --unit N --file F\n"
           "                          write the budget of unit N (code, FlgC, 科目名 and the keyed\n"
           "                          columns of every input line) to the CSV file F, which\n"
           "                          budget-import reads back";
}

int runBudgetVerb(const QString& appDir, const QStringList& args, Prompter& prompter, QTextStream& err,
                  const QDate& today) {
    BatchOptions options(err);
    options.add(dataAndUnit());
    const QCommandLineOption nextYear(QStringLiteral("next-year"), QStringLiteral("次年度予算書"));
    options.add({batchoption::format(), batchoption::out(QStringLiteral("output file")), nextYear,
                 batchoption::value("correction", "n-th correction statement", "K")});
    if (!options.parse(args))
        return kExitUsage;
    const std::optional<int> unit = options.unit(0, kLastUnit);
    if (!unit)
        return kExitUsage;
    const std::optional<ReportFormat> fmt = reportFormatFromName(options.value(QStringLiteral("format")));
    if (!fmt || options.trimmed(QStringLiteral("out")).isEmpty()) {
        options.refuse(QStringLiteral("--format csv|pdf|xlsx と --out FILE を指定してください。"));
        return kExitUsage;
    }
    int k = 0;
    if (options.isSet(QStringLiteral("correction"))) {
        bool ok = false;
        k = options.value(QStringLiteral("correction")).toInt(&ok);
        if (!ok || k < 1 || k > 4 || options.isSet(nextYear)) {
            options.refuse(QStringLiteral("--correction K は 1～4 で、--next-year とは一緒に使えません。"));
            return kExitUsage;
        }
    }
    Session session;
    openBatchSession(session, appDir, options.value(QStringLiteral("data")), today);
    checkUnitNamed(session, *unit);
    const budget::CorrectionSwitches switches = budget::readCorrectionSwitches(session.aaa);
    if (*unit == 0)
        budget::rebuildTotalBudget(session.aaa, unitsInTotal(session.aaa));
    const std::vector<budget::BudgetLine> lines = budget::recalculate(session.aaa, *unit, switches);
    const budget::BudgetHeading heading = budget::budgetHeading(session, *unit);
    ReportTable table;
    if (k > 0) {
        budget::CorrectionPrintSettings s = budget::readCorrectionPrintSettings(session.hm);
        s.correction = k;
        s.printDate = today;
        budget::fillCorrectionTable(session.aaa, session.www, *unit, k);
        table = budget::correctionStatement(budget::loadCorrectionTable(session.www), s, heading);
    } else {
        const budget::BudgetPrintSettings s = budget::readBudgetPrintSettings(session.hm);
        table = budget::budgetStatement(
            lines, options.isSet(nextYear) ? budget::BudgetYear::Next : budget::BudgetYear::Current, s,
            heading);
    }
    const QString file = QDir(appDir).absoluteFilePath(options.trimmed(QStringLiteral("out")));
    if (!confirmOverwrite(file, prompter))
        return kExitFailed;
    writeReport({table}, *fmt, file);
    return kExitOk;
}

int runBudgetImportVerb(const QString& appDir, const QStringList& args, Prompter&, QTextStream& err,
                        const QDate& today) {
    BatchOptions options(err);
    options.add(dataAndUnit());
    options.add(batchoption::file(QStringLiteral("budget CSV")));
    if (!options.parse(args))
        return kExitUsage;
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

int runBudgetExportVerb(const QString& appDir, const QStringList& args, Prompter& prompter, QTextStream& err,
                        const QDate& today) {
    BatchOptions options(err);
    options.add(dataAndUnit());
    options.add(batchoption::file(QStringLiteral("budget CSV to write")));
    if (!options.parse(args))
        return kExitUsage;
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
