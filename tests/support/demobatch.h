// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up the tests of the batch verbs share: the demo corporation built once per test
// suite in a throw-away program folder, a verb run through runBatch as the k9 binary runs
// it (exit code, error stream and prompter messages kept), and the lines of a CP932 file
// the verbs write.
#pragma once

#include "app/demo.h"
#include "engine/runtotals.h"
#include "store/session.h"
#include "support/fixture.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace k9::test {

struct VerbRun {
    int rc = 0;
    QString err;
    QStringList messages;
};

// Runs `k9 --appdir appDir batch ARGS...` in the process.
VerbRun runVerb(const QString& appDir, const QStringList& args, const QDate& today);

// The lines of a CP932 file with CR LF line ends (no empty last line); empty when unreadable.
QStringList readCp932Lines(const QString& file);

// The demo corporation built in a throw-away program folder as of 2026-12-11, with a batch
// session open on its data folder "demo": the logic tests of the demo's figures start here.
struct DemoBooks {
    TempFolders folders;
    QString appDir;
    DemoSummary demo;
    Session session;
    DemoBooks();
    // The demo's fiscal year as the period dialogs hand it over, every voucher included.
    PeriodChoice fiscalYear() const;
};

// A test suite on the demo corporation (program folder `appDir`, its data folder "demo"),
// built once before the suite's first test and removed after its last.
class DemoBatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static VerbRun run(const QStringList& args) { return runVerb(appDir, args, kToday); }

    static inline const QDate kToday{2026, 12, 11};
    static inline TempFolders* folders = nullptr;
    static inline QString appDir;
};

} // namespace k9::test
