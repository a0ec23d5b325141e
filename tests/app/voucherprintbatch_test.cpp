// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "print-vouchers" and "journal-book" on the demo corporation: one voucher's
// form (its lines only, with the sum line), the journal book of a
// month with its day totals and a balanced period total, and the refusals of a missing range
// or period and of a layout outside 0..6.
#include "store/csv.h"
#include "support/demobatch.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace k9 {
namespace {

using test::VerbRun;

class VoucherPrintVerbs : public test::DemoBatchTest {};

TEST_F(VoucherPrintVerbs, OneVoucherOnItsForm) {
    const QString file = folders->path(QStringLiteral("voucher.csv"));
    const VerbRun r = run({"print-vouchers", "--data", "demo", "--unit", "1", "--layout", "0", "--from-no",
                           "10012", "--to-no", "10012", "--format", "csv", "--out", file});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = test::readCp932Lines(file);
    ASSERT_EQ(lines.size(), 9); // headings, seven slots, the sum
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"借方科目\",\"補助科目\"")));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("\"合　　　計\"")));
    const QStringList sum = splitCsvLine(lines[8]);
    EXPECT_EQ(sum[2], sum[6]); // debits and credits agree
    // Three lines, then blank slots.
    for (int i = 1; i <= 7; ++i) {
        const QStringList cells = splitCsvLine(lines[i]);
        EXPECT_EQ(!cells[2].isEmpty() || !cells[6].isEmpty(), i <= 3) << lines[i].toStdString();
    }
}

TEST_F(VoucherPrintVerbs, JournalBookOfAMonth) {
    const QString file = folders->path(QStringLiteral("book.csv"));
    const VerbRun r = run({"journal-book", "--data", "demo", "--unit", "1", "--from", "2026-04-01", "--to",
                           "2026-04-30", "--format", "csv", "--out", file});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = test::readCp932Lines(file);
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"日　　付\",\"伝票番号\"")));
    EXPECT_TRUE(lines.filter(QStringLiteral("日　合　計")).size() >= 1);
    const QStringList total = splitCsvLine(lines.back());
    EXPECT_EQ(total[2], QStringLiteral("合    　計"));
    EXPECT_EQ(total[4], total[8]);
    for (const QString& line : lines.mid(1)) {
        const QString date = splitCsvLine(line)[0];
        EXPECT_TRUE(date.isEmpty() ||
                    (date >= QStringLiteral("2026-04-01") && date <= QStringLiteral("2026-04-30")))
            << line.toStdString();
    }
}

TEST_F(VoucherPrintVerbs, Refusals) {
    const QString file = folders->path(QStringLiteral("refused.pdf"));
    struct Case {
        const char* name;
        QStringList args;
    };
    const Case cases[] = {
        {"no range and no period",
         {"print-vouchers", "--data", "demo", "--layout", "0", "--format", "pdf", "--out", file}},
        {"one end of the range",
         {"print-vouchers", "--data", "demo", "--layout", "0", "--from-no", "1", "--format", "pdf", "--out",
          file}},
        {"layout 7",
         {"print-vouchers", "--data", "demo", "--layout", "7", "--from-no", "1", "--to-no", "2", "--format",
          "pdf", "--out", file}},
        {"journal book without a period",
         {"journal-book", "--data", "demo", "--format", "pdf", "--out", file}},
    };
    for (const Case& c : cases) {
        const VerbRun r = run(c.args);
        EXPECT_EQ(r.rc, 2) << c.name << ": " << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
} // namespace k9
