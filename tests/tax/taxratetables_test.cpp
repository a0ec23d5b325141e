// SPDX-License-Identifier: GPL-3.0-or-later
// The rate tables' editor: the stored rows shown as typed text; a new rate row saved and then used by the
// computation of a line of its date; every kind of faulty row refused with a message naming the table, line
// and column and nothing stored; a write that fails half-way leaves both tables as they were; closing with
// changes asks first.
#include "store/database.h"
#include "store/prompter.h"
#include "support/fixture.h"
#include "tax/taxratetables.h"
#include "tax/taxtables.h"

#include <gtest/gtest.h>

using namespace k9;
using namespace k9::tax;

namespace {

constexpr RateTableTab kRates = RateTableTab::Rates;
constexpr RateTableTab kTrans = RateTableTab::Transitional;

QDate d(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

void setRow(RateTableEditor& e, RateTableTab tab, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c)
        e.setCell(tab, row, c, cells[c]);
}

QStringList stored(Database& aaa) {
    return test::queryRows(aaa, QStringLiteral("SELECT * FROM zeiritu ORDER BY ID")) +
           test::queryRows(aaa, QStringLiteral("SELECT * FROM keikasoti ORDER BY 開始日"));
}

} // namespace

TEST(RateTableEditor, ShowsTheStoredRowsAsText) {
    test::SessionFixture f;
    RateTableEditor e(f.session.aaa);
    ASSERT_EQ(e.rowCount(kRates), 5);
    const QStringList tenPercent = {
        QStringLiteral("10%"),  QStringLiteral("2019/10/01"), QString(),
        QStringLiteral("標準"), QStringLiteral("10"),         QStringLiteral("7.8"),
        QStringLiteral("22"),   QStringLiteral("78")};
    for (int c = 0; c < tenPercent.size(); ++c)
        EXPECT_EQ(e.cell(kRates, 3, c), tenPercent[c]) << c;
    EXPECT_EQ(e.cell(kRates, 4, ratecol::Kind), QStringLiteral("軽減"));
    EXPECT_EQ(e.cell(kRates, 4, ratecol::National), QStringLiteral("6.24"));
    ASSERT_EQ(e.rowCount(kTrans), 4);
    EXPECT_EQ(e.cell(kTrans, 0, ratecol::Percent), QStringLiteral("80"));
    EXPECT_EQ(e.cell(kTrans, 0, ratecol::TTo), QStringLiteral("2026/09/30"));
    EXPECT_FALSE(e.modified());
    EXPECT_FALSE(e.problem().has_value());
}

TEST(RateTableEditor, PercentTextsReadAndShow) {
    struct Case {
        const char* typed;
        std::optional<int> hundredths;
    } cases[] = {{"10", 1000}, {"7.8", 780},  {"6.24", 624}, {"６．２４", 624}, {" 8 ", 800}, {"100", 10000},
                 {"0", 0},     {"6.245", {}}, {"-1", {}},    {"100.01", {}},    {"", {}},     {"1e2", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(parsePercentHundredths(QString::fromUtf8(c.typed)), c.hundredths) << c.typed;
    EXPECT_EQ(percentText(1000), QStringLiteral("10"));
    EXPECT_EQ(percentText(630), QStringLiteral("6.3"));
    EXPECT_EQ(percentText(624), QStringLiteral("6.24"));
    EXPECT_EQ(percentText(5), QStringLiteral("0.05"));
}

// The law changes: a made-up standard rate of 12 % from 2028-04-01 (national 9.36 % + 22/78:
// 9.36 × 100/78 = 12), the 10 % row closed the day before, and the last step of the
// transitional credit set to 0 %. After 保　存 the computation reads the new rows: a class taxed
// at the standard rate of the line's date (71) is at 12 % on 2028-04-01 and at 10 % on
// 2028-03-31; a class fixed at 10 % (21) stays at 10 %.
TEST(RateTableEditor, ANewRateRowIsSavedAndUsedByTheComputation) {
    test::SessionFixture f;
    RateTableEditor e(f.session.aaa);
    e.setCell(kRates, 3, ratecol::To, QStringLiteral("2028/03/31"));
    const int row = e.addRow(kRates);
    EXPECT_EQ(e.cell(kRates, row, ratecol::Kind), QStringLiteral("標準"));
    setRow(e, kRates, row,
           {QStringLiteral("12%"), QStringLiteral("2028-04-01"), QString(), QStringLiteral("標準"),
            QStringLiteral("12"), QStringLiteral("9.36"), QStringLiteral("22"), QStringLiteral("78")});
    e.setCell(kTrans, 3, ratecol::Percent, QStringLiteral("0"));
    EXPECT_TRUE(e.modified());
    RecordingPrompter p;
    ASSERT_TRUE(e.save(p));
    EXPECT_TRUE(p.shown.empty());
    EXPECT_FALSE(e.modified());

    const TaxTables t = TaxTables::load(f.session.aaa);
    const TaxClass* byDate = t.taxClass(71);
    const TaxClass* fixed = t.taxClass(21);
    ASSERT_NE(byDate, nullptr);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(t.rateFor(*byDate, d("2028-03-31"))->totalRate, 1000);
    const TaxRate* r = t.rateFor(*byDate, d("2028-04-01"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, QStringLiteral("12%"));
    EXPECT_EQ(r->nationalRate, 936);
    EXPECT_EQ(t.rateFor(*fixed, d("2028-04-01"))->totalRate, 1000);
    EXPECT_EQ(t.rateOn(RateKind::Reduced, d("2028-04-01"))->totalRate, 800);
    EXPECT_EQ(t.transitionalPercent(d("2031-01-01")), 0);
    EXPECT_EQ(t.transitionalPercent(d("2026-09-30")), 80);
    // Numbered again in the order of the first day.
    EXPECT_EQ(
        test::queryRows(f.session.aaa, QStringLiteral("SELECT ID, 名称 FROM zeiritu ORDER BY ID")).last(),
        QStringLiteral("6|12%"));
}

TEST(RateTableEditor, FaultyRowsAreRefusedNamingTableLineAndColumn) {
    struct Case {
        RateTableTab tab;
        int row;
        int column;
        const char* typed;
        const char* message; // the start of the message shown
    } cases[] = {
        {kRates, 0, ratecol::Name, "", "「税率」の 1 行目「名称」: 名称を入力してください。"},
        {kRates, 0, ratecol::Name, "とても長い税率の名前です", "「税率」の 1 行目「名称」: 名称は全角10文字"},
        {kRates, 1, ratecol::From, "2001/02/30", "「税率」の 2 行目「開始日」: 日付を"},
        {kRates, 1, ratecol::To, "1990/01/01", "「税率」の 2 行目「終了日」: 終了日が開始日より前です。"},
        {kRates, 2, ratecol::Kind, "特別", "「税率」の 3 行目「区分」: 「標準」か「軽減」"},
        {kRates, 2, ratecol::Total, "8.123", "「税率」の 3 行目「税率（%）」: 0 より大きく"},
        {kRates, 2, ratecol::National, "9", "「税率」の 3 行目「国税率（%）」: 0 より大きく税率以下"},
        {kRates, 3, ratecol::LocalDenominator, "0", "「税率」の 4 行目「地方分母」: 1 以上"},
        // 7.8 % × (1 + 22/77) ≠ 10 %.
        {kRates, 3, ratecol::LocalDenominator, "77", "「税率」の 4 行目「税率（%）」: 税率が、国税率に"},
        // The 8 % of 2014 running on into the 10 % of 2019.
        {kRates, 3, ratecol::From, "2019/09/30",
         "「税率」の 4 行目「開始日」: 3 行目と期間が重なっています。"},
        {kRates, 4, ratecol::Kind, "標準", "「税率」の 5 行目「開始日」: 4 行目と期間が重なっています。"},
        {kTrans, 1, ratecol::TFrom, "2026/09/30",
         "「経過措置（適格請求書のない仕入）」の 2 行目「開始日」: 1 行目と"},
        {kTrans, 0, ratecol::Percent, "101",
         "「経過措置（適格請求書のない仕入）」の 1 行目「控除割合（%）」: 0 以上"},
        {kTrans, 0, ratecol::TTo, "2026/13/01",
         "「経過措置（適格請求書のない仕入）」の 1 行目「終了日」: 日付を"},
    };
    test::SessionFixture f;
    const QStringList before = stored(f.session.aaa);
    for (const Case& c : cases) {
        RateTableEditor e(f.session.aaa);
        e.setCell(c.tab, c.row, c.column, QString::fromUtf8(c.typed));
        RecordingPrompter p;
        EXPECT_FALSE(e.save(p)) << c.message;
        ASSERT_EQ(p.shown.size(), 1u) << c.message;
        EXPECT_TRUE(p.shown[0].text.startsWith(QString::fromUtf8(c.message)))
            << p.shown[0].text.toStdString();
        EXPECT_EQ(p.shown[0].icon, MessageIcon::Warning);
        ASSERT_TRUE(e.lastFault().has_value());
        EXPECT_EQ(e.lastFault()->tab, c.tab) << c.message;
        EXPECT_EQ(e.lastFault()->row, c.row) << c.message;
        EXPECT_TRUE(e.modified());
        EXPECT_EQ(stored(f.session.aaa), before) << c.message;
    }
    // Without a standard rate nothing can be computed.
    RateTableEditor e(f.session.aaa);
    for (int i = 0; i < 4; ++i)
        e.removeRow(kRates, 0);
    ASSERT_EQ(e.rowCount(kRates), 1);
    RecordingPrompter p;
    EXPECT_FALSE(e.save(p));
    EXPECT_EQ(p.shown.at(0).text, QStringLiteral("「税率」: 「標準」の税率が一行もありません。"));
}

// A failure while the second table is written (here a trigger refusing the insert) rolls
// back the first table too: the books never hold the new rates with the old credits.
TEST(RateTableEditor, AWriteFailingHalfWayStoresNothing) {
    test::SessionFixture f;
    const QStringList before = stored(f.session.aaa);
    f.session.aaa.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON keikasoti "
                                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    RateTableEditor e(f.session.aaa);
    e.setCell(kRates, 0, ratecol::Name, QStringLiteral("旧3%"));
    RecordingPrompter p;
    EXPECT_FALSE(e.save(p));
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_TRUE(p.shown[0].text.startsWith(QStringLiteral("[エラー] "))) << p.shown[0].text.toStdString();
    EXPECT_EQ(stored(f.session.aaa), before);
    EXPECT_TRUE(e.modified());
}

TEST(RateTableEditor, ClosingWithChangesAsksFirst) {
    test::SessionFixture f;
    const QStringList before = stored(f.session.aaa);
    {
        RateTableEditor e(f.session.aaa);
        RecordingPrompter p;
        EXPECT_TRUE(e.confirmClose(p)); // nothing changed: no question
        EXPECT_TRUE(p.shown.empty());
        e.setCell(kTrans, 0, ratecol::Percent, QStringLiteral("75"));
        p.answers = {Answer::Cancel};
        EXPECT_FALSE(e.confirmClose(p));
        EXPECT_EQ(p.shown.at(0).text, QStringLiteral("変更したデータを保存しますか。"));
        p.answers = {Answer::No};
        EXPECT_TRUE(e.confirmClose(p));
        EXPECT_EQ(stored(f.session.aaa), before);
        EXPECT_EQ(e.cell(kTrans, 0, ratecol::Percent), QStringLiteral("80"));
    }
    RateTableEditor e(f.session.aaa);
    e.setCell(kTrans, 0, ratecol::Percent, QStringLiteral("75"));
    RecordingPrompter p;
    p.answers = {Answer::Yes};
    EXPECT_TRUE(e.confirmClose(p));
    EXPECT_EQ(TaxTables::load(f.session.aaa).transitionalPercent(d("2024-01-01")), 75);
    // A fault keeps the screen open.
    e.setCell(kTrans, 0, ratecol::Percent, QStringLiteral("x"));
    p.answers = {Answer::Yes};
    EXPECT_FALSE(e.confirmClose(p));
}
