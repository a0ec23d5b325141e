// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "allocation-export" and "allocation-import".
#include "app/allocationbatch.h"

#include "app/batch.h"
#include "app/batchtotals.h"
#include "statements/allocation.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace k9 {
namespace {

const QCommandLineOption kData{QStringLiteral("data"), QStringLiteral("data folder"), QStringLiteral("PATH")};
const QCommandLineOption kFile{QStringLiteral("file"), QStringLiteral("allocation ratio CSV"),
                               QStringLiteral("F")};

// Parses --data and --file; the file relative to AppDir. Empty when the arguments are wrong.
QString parseFile(QCommandLineParser& parser, const QStringList& args, QTextStream& err) {
    parser.addOptions({kData, kFile});
    if (!parseBatchArguments(parser, args, err))
        return {};
    if (parser.value(kFile).trimmed().isEmpty()) {
        err << QStringLiteral("--file F（按分比のCSVファイル）を指定してください。") << '\n';
        return {};
    }
    return parser.value(kFile).trimmed();
}

} // namespace

const char* allocationExportVerbUsage() {
    return "allocation-export [--data PATH] --file F\n"
           "                          write the allocation ratios (code, 科目名, A00..A20 of every\n"
           "                          income/expenditure account) to the CSV file F";
}

const char* allocationImportVerbUsage() {
    return "allocation-import [--data PATH] --file F\n"
           "                          read the allocation ratios from the CSV file F (columns by\n"
           "                          their header names; every row 0 or 100%), all or nothing";
}

int runAllocationExportVerb(const QString& appDir, const QStringList& args, Prompter& prompter,
                            QTextStream& err, const QDate& today) {
    QCommandLineParser parser;
    const QString file = parseFile(parser, args, err);
    if (file.isEmpty())
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, batchDataPath(appDir, parser.value(kData)), today);
    if (!allocation::exportRatiosCsv(session.aaa, QDir(appDir).absoluteFilePath(file), prompter))
        return kExitFailed;
    return kExitOk;
}

int runAllocationImportVerb(const QString& appDir, const QStringList& args, Prompter& prompter,
                            QTextStream& err, const QDate& today) {
    QCommandLineParser parser;
    const QString file = parseFile(parser, args, err);
    if (file.isEmpty())
        return kExitUsage;
    Session session;
    openBatchSession(session, appDir, batchDataPath(appDir, parser.value(kData)), today);
    const int n = allocation::importRatiosCsv(session.aaa, QDir(appDir).absoluteFilePath(file));
    prompter.message(QStringLiteral("按分比を読み込みました（%1 科目）。").arg(n));
    return kExitOk;
}

} // namespace k9
