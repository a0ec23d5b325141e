// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "budget" and "budget-import".
#include "statements/budgetbatch.h"

#include "app/batch.h"
#include "app/batchtotals.h"
#include "output/reportrenderers.h"
#include "statements/budget.h"
#include "statements/budgetimport.h"
#include "statements/budgetprint.h"
#include "store/csv.h"
#include "store/errors.h"
#include "store/session.h"
#include "store/unitsintotal.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace k9 {
namespace {

// Both verbs register kData and kUnit with their own parsers, next to the options that only that
// verb uses.
const QCommandLineOption kData{QStringLiteral("data"), QStringLiteral("data folder"), QStringLiteral("PATH")};
const QCommandLineOption kUnit{QStringLiteral("unit"), QStringLiteral("accounting unit"),
                               QStringLiteral("N")};

// Returns --unit only when it is set, parses as an integer and lies in lowest..kLastUnit.
// Otherwise it writes the message naming that range to err and returns nullopt, and the caller
// exits with kExitUsage. For example, with lowest 1, "--unit 0" and "--unit x" are both refused.
std::optional<int> unitOption(const QCommandLineParser& parser, int lowest, QTextStream& err) {
    bool ok = false;
    const int unit = parser.value(kUnit).toInt(&ok);
    if (!parser.isSet(kUnit) || !ok || unit < lowest || unit > kLastUnit) {
        err << QStringLiteral("--unit N（会計番号 %1～%2）を指定してください。").arg(lowest).arg(kLastUnit)
            << '\n';
        return std::nullopt;
    }
    return unit;
}

// A blank or all-space Bumonmei counts as an unregistered unit. The K9Error stops the verb before
// any budget is read, recomputed or written.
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

// All arguments are checked before the session is opened, so a usage error never touches the data
// folder. After that the order is: the unit check, the correction switches, the rebuild of the
// total for unit 0, then the recalculation, and only then one of the two statements.
int runBudgetVerb(const QString& appDir, const QStringList& args, Prompter& prompter, QTextStream& err,
                  const QDate& today) {
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("csv, pdf or xlsx"),
                                    QStringLiteral("csv|pdf|xlsx"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("output file"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption nextYear(QStringLiteral("next-year"), QStringLiteral("次年度予算書"));
    const QCommandLineOption correction(QStringLiteral("correction"),
                                        QStringLiteral("n-th correction statement"), QStringLiteral("K"));
    parser.addOptions({kData, kUnit, format, out, nextYear, correction});
    if (!parseBatchArguments(parser, args, err))
        return kExitUsage;
    // Lowest 0 lets this verb take the total (unit 0), which the import refuses.
    const std::optional<int> unit = unitOption(parser, 0, err);
    if (!unit)
        return kExitUsage;
    const std::optional<ReportFormat> fmt = reportFormatFromName(parser.value(format));
    if (!fmt || parser.value(out).trimmed().isEmpty()) {
        err << QStringLiteral("--format csv|pdf|xlsx と --out FILE を指定してください。") << '\n';
        return kExitUsage;
    }
    // Without --correction, k stays 0 and the ordinary statement is built. With it, K must parse
    // to 1..4 and --next-year must be absent. For example, "--correction 5" or "--correction 2
    // --next-year" returns kExitUsage.
    int k = 0;
    if (parser.isSet(correction)) {
        bool ok = false;
        k = parser.value(correction).toInt(&ok);
        if (!ok || k < 1 || k > 4 || parser.isSet(nextYear)) {
            err << QStringLiteral("--correction K は 1～4 で、--next-year とは一緒に使えません。") << '\n';
            return kExitUsage;
        }
    }
    Session session;
    openBatchSession(session, appDir, parser.value(kData), today);
    checkUnitNamed(session, *unit);
    const budget::CorrectionSwitches switches = budget::readCorrectionSwitches(session.aaa);
    // For unit 0 the total is rebuilt from the units unitsInTotal lists, before recalculate reads
    // unit 0.
    if (*unit == 0)
        budget::rebuildTotalBudget(session.aaa, unitsInTotal(session.aaa));
    const std::vector<budget::BudgetLine> lines = budget::recalculate(session.aaa, *unit, switches);
    const budget::BudgetHeading heading = budget::budgetHeading(session, *unit);
    ReportTable table;
    // The stored correction print settings are read from hm, then the command line's K and today
    // replace their correction number and print date. The correction table is filled in www for
    // this unit and K, and loaded back from there.
    if (k > 0) {
        budget::CorrectionPrintSettings s = budget::readCorrectionPrintSettings(session.hm);
        s.correction = k;
        s.printDate = today;
        budget::fillCorrectionTable(session.aaa, session.www, *unit, k);
        table = budget::correctionStatement(budget::loadCorrectionTable(session.www), s, heading);
    } else {
        // --next-year chooses the next year's statement; without it the current year's is printed.
        const budget::BudgetPrintSettings s = budget::readBudgetPrintSettings(session.hm);
        table = budget::budgetStatement(
            lines, parser.isSet(nextYear) ? budget::BudgetYear::Next : budget::BudgetYear::Current, s,
            heading);
    }
    // A relative --out is resolved against appDir, not against the process's working directory.
    const QString file = QDir(appDir).absoluteFilePath(parser.value(out).trimmed());
    // If the overwrite is declined, the verb returns kExitFailed and writes nothing.
    if (!confirmOverwrite(file, prompter))
        return kExitFailed;
    writeReport({table}, *fmt, file);
    return kExitOk;
}

// Lowest 1 keeps the total out before the session opens. importBudgetCsv refuses unit 0 on its own
// as well.
int runBudgetImportVerb(const QString& appDir, const QStringList& args, Prompter&, QTextStream& err,
                        const QDate& today) {
    QCommandLineParser parser;
    const QCommandLineOption file(QStringLiteral("file"), QStringLiteral("budget CSV"), QStringLiteral("F"));
    parser.addOptions({kData, kUnit, file});
    if (!parseBatchArguments(parser, args, err))
        return kExitUsage;
    const std::optional<int> unit = unitOption(parser, 1, err);
    if (!unit)
        return kExitUsage;
    if (parser.value(file).trimmed().isEmpty()) {
        err << QStringLiteral("--file F（予算のCSVファイル）を指定してください。") << '\n';
        return kExitUsage;
    }
    Session session;
    openBatchSession(session, appDir, parser.value(kData), today);
    checkUnitNamed(session, *unit);
    const int n = budget::importBudgetCsv(session.aaa, *unit,
                                          QDir(appDir).absoluteFilePath(parser.value(file).trimmed()));
    // The count reported is the number of data lines applied, not the number of cells.
    err << QStringLiteral("%1 行の予算を取り込みました。").arg(n) << '\n';
    return kExitOk;
}

} // namespace k9
