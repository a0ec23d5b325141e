// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verb "statements-of-account" on the demo corporation: the receipt and payment
// statements of a range of vouchers (a form per line under 書式１, a statement per voucher under
// 書式２), and the refusals of voucher numbers or a layout that are not
// numbers within range.
#include "support/demobatch.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace k9 {
namespace {

using test::VerbRun;

class StatementsOfAccountVerb : public test::DemoBatchTest {};

TEST_F(StatementsOfAccountVerb, LayoutsOneAndTwoAsCsv) {
    const QString one = folders->path(QStringLiteral("cyosyo1.csv"));
    VerbRun r = run({"statements-of-account", "--data", "demo", "--from-no", "10001", "--to-no", "10005",
                     "--layout", "1", "--format", "csv", "--out", one});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    QStringList lines = test::readCp932Lines(one);
    // A form per line of the range: receipts and payments by their captions, nothing beyond.
    EXPECT_EQ(lines.filter(QStringLiteral("\"調書番号\"")).size(), 6);
    EXPECT_EQ(lines.filter(QStringLiteral("\"収入年月日\"")).size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("\"支出年月日\"")).size(), 2);
    EXPECT_FALSE(lines.filter(QStringLiteral("10001－1")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("10006－1")).isEmpty());

    const QString two = folders->path(QStringLiteral("cyosyo2.csv"));
    r = run({"statements-of-account", "--data", "demo", "--from-no", "10001", "--to-no", "10001", "--layout",
             "2", "--format", "csv", "--out", two});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    lines = test::readCp932Lines(two);
    EXPECT_FALSE(lines.filter(QStringLiteral("調書番号　10001")).isEmpty());
}

TEST_F(StatementsOfAccountVerb, Refusals) {
    const QString file = folders->path(QStringLiteral("refused.pdf"));
    struct Case {
        const char* name;
        QStringList args;
        int rc;
    };
    const Case cases[] = {
        {"layout 0", {"--from-no", "1", "--to-no", "2", "--layout", "0"}, 2},
        {"layout 12", {"--from-no", "1", "--to-no", "2", "--layout", "12"}, 2},
        {"no layout", {"--from-no", "1", "--to-no", "2"}, 2},
        {"text for a number", {"--from-no", "1;DELETE FROM denpyou1", "--to-no", "2", "--layout", "1"}, 2},
        {"no to-no", {"--from-no", "1", "--layout", "1"}, 2},
        {"a range without lines", {"--from-no", "1", "--to-no", "2", "--layout", "1"}, 1},
    };
    for (const Case& c : cases) {
        QStringList args{"statements-of-account", "--data", "demo"};
        args << c.args << "--format"
             << "pdf"
             << "--out" << file;
        const VerbRun r = run(args);
        EXPECT_EQ(r.rc, c.rc) << c.name << ": " << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
} // namespace k9
