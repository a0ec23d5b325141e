// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/demobatch.h"

#include "app/batch.h"
#include "app/batchtotals.h"
#include "app/demo.h"
#include "store/cp932.h"
#include "store/prompter.h"

#include <QFile>
#include <QTextStream>

namespace k9::test {

VerbRun runVerb(const QString& appDir, const QStringList& args, const QDate& today) {
    RecordingPrompter prompter;
    QString err;
    QTextStream stream(&err);
    VerbRun r;
    // runBatch writes its error text into err through the stream.
    r.rc = runBatch(appDir, args, prompter, stream, today);
    // The stream is flushed before err is copied, or any text still buffered would be missing.
    stream.flush();
    r.err = err;
    r.messages = prompter.texts();
    return r;
}

QStringList readCp932Lines(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = cp932::decode(f.readAll()).split(QStringLiteral("\r\n"));
    // Splitting on CR LF leaves an empty last piece after the final line end, and that piece is
    // dropped.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

DemoBooks::DemoBooks() : appDir(folders.path(QStringLiteral("app/"))) {
    // The fixed date keeps the demo's figures the same on every run.
    const QDate today(2026, 12, 11);
    demo = buildDemo(appDir, today);
    openBatchSession(session, appDir, QStringLiteral("demo"), today);
}

PeriodChoice DemoBooks::fiscalYear() const {
    // The year ends the day before its anniversary: a start of 2026-04-01 gives an end of
    // 2027-03-31.
    return {demo.fiscalYearStart, demo.fiscalYearStart.addYears(1).addDays(-1), 0, 0};
}

void DemoBatchTest::SetUpTestSuite() {
    // folders lives on the heap so the built demo outlives each test, and deleting it in
    // TearDownTestSuite removes the folder.
    folders = new TempFolders;
    appDir = folders->path(QStringLiteral("app/"));
    buildDemo(appDir, kToday);
}

void DemoBatchTest::TearDownTestSuite() {
    delete folders;
    folders = nullptr;
}

} // namespace k9::test
