// SPDX-License-Identifier: GPL-3.0-or-later
// The fiscal year's one-row record Head: every field read back as written with blanks kept
// blank, the remembered report columns it does not name left alone, a year start that is not a
// date kept as typed, and a folder of an older shape (before its upgrade) read and stamped.
#include "store/database.h"
#include "store/schema.h"
#include "store/yearheader.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

// A data folder with every table the current schema creates, so Head starts with no row.
struct DataFolder {
    test::TempFolders dir;
    Database aaa;
    DataFolder() {
        aaa.open(dir.path("k9.db"), Database::Kind::Data);
        dataFolderSchema(aaa);
    }
};

TEST(YearHeader, EveryFieldReadBackAndBlanksStayBlank) {
    DataFolder f;
    // Before any write there is no row, and stored reports that.
    EXPECT_FALSE(readYearHeader(f.aaa).stored);

    YearHeader h;
    h.corporationName = QStringLiteral("公益財団法人テスト");
    h.facilityName = QStringLiteral("本部");
    h.representative = QStringLiteral("理事長");
    h.address = QStringLiteral("東京都");
    h.voucherNumbering = 1;
    h.datePrintStyle = 0;
    h.fiscalYearStart = QDate(2026, 4, 1);
    h.periodFrom = QDate(2026, 4, 1);
    h.periodTo = QDate(2027, 3, 31);
    h.ownerStamp = QStringLiteral("K9PROG");
    h.seals = {QStringLiteral("理事長"), QString(), QStringLiteral("事務局長"), QString(), QString()};
    // nullopt is a third state beside true and false, and it must survive the round trip.
    h.budgetCorrections = {true, false, std::nullopt, true};
    writeYearHeader(f.aaa, h);
    // The update changes only the period end and keeps a single row, which the row count of 1
    // checks below.
    updateYearHeader(f.aaa, [](YearHeader& r) { r.periodTo = QDate(2026, 9, 30); });

    const YearHeader r = readYearHeader(f.aaa);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(f.aaa.rowCount(QStringLiteral("Head")), 1);
    EXPECT_EQ(r.corporationName, h.corporationName);
    EXPECT_EQ(r.facilityName, h.facilityName);
    EXPECT_EQ(r.representative, h.representative);
    EXPECT_EQ(r.address, h.address);
    EXPECT_TRUE(r.postalCode.isEmpty());
    EXPECT_EQ(r.voucherNumbering, 1);
    EXPECT_EQ(r.datePrintStyle, 0) << "0 (和暦) is a choice, not a blank";
    EXPECT_EQ(r.taxMethod, std::nullopt);
    EXPECT_EQ(r.fiscalYearStart, QDate(2026, 4, 1));
    EXPECT_EQ(r.periodFrom, QDate(2026, 4, 1));
    EXPECT_EQ(r.periodTo, QDate(2026, 9, 30));
    EXPECT_EQ(r.ownerStamp, h.ownerStamp);
    EXPECT_EQ(r.seals, h.seals);
    EXPECT_EQ(r.budgetCorrections, h.budgetCorrections);
    // taxMethod was never set and postalCode was left empty, so their columns, PM3 and 郵便番号, must
    // hold NULL rather than 0 or empty text.
    EXPECT_TRUE(f.aaa.scalar(QStringLiteral("SELECT \"PM3\" FROM \"Head\"")).isNull());
    EXPECT_TRUE(f.aaa.scalar(QStringLiteral("SELECT \"郵便番号\" FROM \"Head\"")).isNull());
}

TEST(YearHeader, ColumnsItDoesNotNameAndAnUnreadableStartAreKept) {
    DataFolder f;
    // The year start is typed in era form, which is not a date, and K1 and 開始科目code are columns
    // YearHeader does not carry.
    f.aaa.run(QStringLiteral("INSERT INTO \"Head\" (\"会計期首\", \"K1\", \"開始科目code\") "
                             "VALUES ('平成28年4月1日', '残す', '10100')"));
    const YearHeader before = readYearHeader(f.aaa);
    // The unreadable start gives an invalid date, while its text is kept as typed in
    // fiscalYearStartText.
    EXPECT_FALSE(before.fiscalYearStart.isValid());
    EXPECT_EQ(before.fiscalYearStartText, QStringLiteral("平成28年4月1日"));
    // Setting only the tax method must leave the other three columns exactly as inserted.
    updateYearHeader(f.aaa, [](YearHeader& h) { h.taxMethod = 2; });
    Statement st =
        f.aaa.prepare(QStringLiteral("SELECT \"会計期首\", \"K1\", \"開始科目code\", \"PM3\" FROM \"Head\""));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), QStringLiteral("平成28年4月1日"));
    EXPECT_EQ(st.text(1), QStringLiteral("残す"));
    EXPECT_EQ(st.text(2), QStringLiteral("10100"));
    EXPECT_EQ(st.integer(3), 2);
}

TEST(YearHeader, AnOlderFolderWithoutTheNewerColumnsIsReadAndStamped) {
    test::TempFolders dir;
    Database old;
    old.open(dir.path("k9.db"), Database::Kind::Data);
    // This Head has only three columns and dataFolderSchema is not run, so reading must work
    // without the newer columns, and the budget corrections read as unknown.
    old.exec(QStringLiteral("CREATE TABLE \"Head\" (\"法人名\" CHARACTER(40), \"会計期首\" DATE, "
                            "\"PassWord\" CHARACTER(10))"));
    old.run(QStringLiteral("INSERT INTO \"Head\" VALUES ('旧法人', '2015-04-01', NULL)"));
    YearHeader h = readYearHeader(old);
    EXPECT_EQ(h.corporationName, QStringLiteral("旧法人"));
    EXPECT_EQ(h.fiscalYearStart, QDate(2015, 4, 1));
    EXPECT_FALSE(h.budgetCorrections[0].has_value());
    // The stamp must read back after the update, and the old corporation name must still be there.
    updateYearHeader(old, [](YearHeader& r) { r.ownerStamp = QStringLiteral("K9PROG"); });
    EXPECT_EQ(readYearHeader(old).ownerStamp, QStringLiteral("K9PROG"));
    EXPECT_EQ(readYearHeader(old).corporationName, QStringLiteral("旧法人"));
}

} // namespace
