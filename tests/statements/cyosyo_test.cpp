// SPDX-License-Identifier: GPL-3.0-or-later
// Receipt and payment statements, without a window: which side of a line is the statement's
// and which kind a line or a voucher is, by the accounts' flags and by the code range; the work
// table's builds A and B; 款・項・目・節; the budget left after each voucher, per unit and year;
// the seal boxes, date and money texts and name pairs of the forms; the remembered settings.
#include "statements/cyosyo.h"
#include "statements/cyosyofixture.h"
#include "store/errors.h"
#include "store/registrows.h"

#include <gtest/gtest.h>

namespace k9 {
void PrintTo(const KanKouMokuSetu& k, std::ostream* os) {
    *os << (k.kan + '|' + k.kou + '|' + k.moku + '|' + k.setu).toStdString();
}
} // namespace k9

namespace k9::test {
namespace {

using Kind = std::optional<CyosyoKind>;
constexpr auto P = CyosyoKind::Payment;
constexpr auto R = CyosyoKind::Receipt;
constexpr auto T = CyosyoKind::Transfer;
using Side = std::optional<CyosyoSide>;
constexpr auto Dr = CyosyoSide::Debit;
constexpr auto Cr = CyosyoSide::Credit;

QString kindName(Kind k) {
    if (!k)
        return QStringLiteral("none");
    return *k == P   ? QStringLiteral("payment")
           : *k == R ? QStringLiteral("receipt")
                     : QStringLiteral("transfer");
}

struct CyosyoRules : ::testing::Test, CyosyoFixture {
    CyosyoChart chart;
    void SetUp() override { chart = readCyosyoChart(session.aaa); }
    static CyosyoLine ln(const char* l, long long ly, const char* r, long long ry) {
        CyosyoLine x;
        x.sNo = 1;
        x.subNo = 1;
        x.lcode = QString::fromUtf8(l);
        x.rcode = QString::fromUtf8(r);
        x.left = x.lcode.isEmpty() ? Money() : Money::fromYen(ly);
        x.right = x.rcode.isEmpty() ? Money() : Money::fromYen(ry);
        return x;
    }
};

// Each side's class comes from the common chart; a blank or unknown code has every flag 0.
TEST_F(CyosyoRules, SideClassesReadTheChartsFlags) {
    EXPECT_EQ(sideClass(chart, "11100"), (SideClass{1, 0, 0}));
    EXPECT_EQ(sideClass(chart, "21100"), (SideClass{1, 1, 0}));
    EXPECT_EQ(sideClass(chart, "51100"), (SideClass{2, 0, 0}));
    EXPECT_EQ(sideClass(chart, "52110"), (SideClass{2, 0, 1}));
    EXPECT_EQ(sideClass(chart, "71100"), (SideClass{2, 1, 0}));
    EXPECT_EQ(sideClass(chart, ""), (SideClass{}));
    EXPECT_EQ(sideClass(chart, "99999"), (SideClass{}));
}

// The kinds every test gives for lines between accounts of each class, without a code range.
TEST_F(CyosyoRules, KindsByAccountFlags) {
    struct Case {
        const char* what;
        CyosyoLine line;
        Kind lineTest;     // 書式１, ５, １１
        Kind title;        // 書式２ (first line)
        Side side;         // 書式２
        Kind buildA;       // 書式４
        Kind buildARefund; // 書式８–１０
        Kind buildB;       // 書式６, ７
    };
    const Case cases[] = {
        {"expense paid in cash", ln("51100", 100, "11100", 100), P, P, Dr, P, P, P},
        {"income received in cash", ln("11100", 100, "71100", 100), R, R, Cr, R, R, R},
        {"refund: cash against an expense", ln("11100", 100, "51100", 100), {}, {}, Dr, {}, R, {}},
        {"balance sheet to balance sheet", ln("11100", 100, "21100", 100), {}, {}, Dr, {}, {}, {}},
        {"expense on account (liability)", ln("51100", 100, "21100", 100), {}, P, Dr, P, P, P},
        {"small expense paid in cash", ln("52110", 100, "11100", 100), P, P, Dr, P, P, P},
        {"cash against a small income", ln("11100", 100, "71110", 100), R, R, Cr, R, R, R},
        {"small expense on account", ln("52110", 100, "21100", 100), {}, P, Dr, P, P, P},
        {"liability against a small income", ln("21100", 100, "71110", 100), {}, R, Cr, R, R, R},
        {"compound line, credit side only", ln("", 0, "71100", 100), {}, R, Cr, R, R, T},
        {"compound line, debit side only", ln("51100", 100, "", 0), {}, P, Dr, P, P, T},
        {"amounts differ", ln("51100", 500, "11100", 300), P, P, Dr, P, P, T},
        {"unknown accounts", ln("99999", 100, "88888", 100), {}, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kindName(cyosyoLineTest(chart, {}, c.line)), kindName(c.lineTest));
        EXPECT_EQ(kindName(cyosyoVoucherTitle(chart, c.line)), kindName(c.title));
        EXPECT_EQ(cyosyoStatementSide(chart, c.line), c.side);
        EXPECT_EQ(kindName(cyosyoBuildAKind(chart, c.line, false)), kindName(c.buildA));
        EXPECT_EQ(kindName(cyosyoBuildAKind(chart, c.line, true)), kindName(c.buildARefund));
        EXPECT_EQ(kindName(cyosyoBuildBKind(chart, {}, c.line)), kindName(c.buildB));
    }
}

// With both bounds of the code range set, a line debiting a code of the range is a receipt and
// one crediting it a payment whatever the flags; the line test compares codes as text, build B
// as whole numbers; a blank bound leaves the flags to decide.
TEST_F(CyosyoRules, CodeRangeDecidesOverTheFlags) {
    struct Case {
        const char* what;
        CyosyoCodeRange range;
        CyosyoLine line;
        Kind lineTest;
        Kind buildB;
    };
    const Case cases[] = {
        {"cash debited", {"11100", "11100"}, ln("11100", 100, "21100", 100), R, R},
        {"cash credited", {"11100", "11100"}, ln("21100", 100, "11100", 100), P, P},
        {"cash credited against an expense", {"11100", "11100"}, ln("51100", 100, "11100", 100), P, P},
        {"neither side in range", {"11100", "11100"}, ln("51100", 100, "21100", 100), {}, {}},
        {"both sides in range: the line test takes receipt, build B payment",
         {"11100", "11200"},
         ln("11200", 100, "11100", 100),
         R,
         P},
        {"text against number: '1' ≤ '11100' ≤ '2' as text only",
         {"1", "2"},
         ln("11100", 100, "21100", 100),
         R,
         {}},
        {"blank to-bound: the flags decide", {"11100", " "}, ln("11100", 100, "71100", 100), R, R},
        {"blank from-bound: the flags decide", {"", "11100"}, ln("11100", 100, "21100", 100), {}, {}},
        {"range set, amounts differ: transfer under build B",
         {"11100", "11100"},
         ln("11100", 300, "21100", 100),
         R,
         T},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kindName(cyosyoLineTest(chart, c.range, c.line)), kindName(c.lineTest));
        EXPECT_EQ(kindName(cyosyoBuildBKind(chart, c.range, c.line)), kindName(c.buildB));
    }
}

// A bound that is not a whole number stops build B; the line test compares it as text.
TEST_F(CyosyoRules, BuildBRefusesABoundThatIsNotANumber) {
    const CyosyoCodeRange range{"11a00", "11100"};
    EXPECT_THROW(cyosyoBuildBKind(chart, range, ln("11100", 100, "71100", 100)), ConversionError);
    EXPECT_NO_THROW(cyosyoLineTest(chart, range, ln("11100", 100, "71100", 100)));
}

// 款・項・目・節: an ordinary account is its own 目 with no 節; a small account takes the
// 小科目計 line above it as 目 and its own name as 節; names are stripped, short forms after "／".
TEST_F(CyosyoRules, KanKouMokuSetuWalk) {
    struct Case {
        const char* code;
        KanKouMokuSetu expected;
    };
    const Case cases[] = {
        {"51100", {"事業費支出", "人件費", "給料", ""}},
        {"52110", {"事業費支出", "旅費交通費", "旅費計", "電車賃"}},
        {"52120", {"事業費支出", "旅費交通費", "旅費計", "宿泊費"}},
        {"71110", {"会費収入", "会費収入", "入会金", "入会金"}}, // no 小科目計 line above it
        {"11100", {"", "", "現金", ""}},
        {"99999", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(cyosyoKanKouMokuSetu(chart, QString::fromUtf8(c.code)), c.expected);
    }
    // The heading before an account: the last FlgA 2 line, or with 款 also a FlgA 3 line.
    EXPECT_EQ(cyosyoHeadingBefore(chart, "52110", false), QStringLiteral("旅費交通費"));
    EXPECT_EQ(cyosyoHeadingBefore(chart, "51000", false), QString());
    EXPECT_EQ(cyosyoHeadingBefore(chart, "51000", true), QStringLiteral("事業費／事業費支出"));
    EXPECT_EQ(cyosyoHeadingBefore(chart, "99999", true), QString());
}

// ---------------------------------------------------------------------------------------------
// The work table

struct CyosyoBuilds : ::testing::Test, CyosyoFixture {
    CyosyoBuilds() {
        line(7, 1, 1, "11200", 30000, "71100", 30000, QDate(2015, 5, 1), "会費", "山田", "001", "");
        line(7, 2, 1, "51100", 12000, "11100", 12000, QDate(2015, 5, 2), "給料", "佐藤");
        line(7, 3, 2, "51100", 5000, "11100", 4000, QDate(2015, 5, 3), "振替", "差額");
        line(7, 4, 2, "11100", 800, "52110", 800, QDate(2015, 5, 4), "返納", "鈴木");
        line(7, 5, 1, "11100", 100, "21100", 100, QDate(2015, 5, 5));
        line(8, 1, 1, "51100", 1, "11100", 1); // outside the range
        recreateCyosyoTable(session.www);
    }
    CyosyoContext context(int layout, const CyosyoCodeRange& range = {}) {
        CyosyoSettings s;
        s.layout = layout;
        s.fromNo = "7";
        s.toNo = "7";
        s.codeFrom = range.from;
        s.codeTo = range.to;
        return readCyosyoContext(session, s);
    }
    QStringList table(const char* cols) {
        return queryRows(session.www, QStringLiteral("SELECT %1 FROM Cyosyo ORDER BY rowid").arg(cols));
    }
};

// Build A of 書式４: receipts, payments and no kind for the rest (a refund included).
TEST_F(CyosyoBuilds, BuildAOfTheReceiptAndPaymentForms) {
    const auto ctx = context(3);
    ASSERT_EQ(ctx.rows.size(), 5u);
    EXPECT_EQ(
        table("SNo, SubNo, hiduke, bumon, kubun, kin, yobi1, kan, kou, moku, setu, teki1, teki2"),
        (QStringList{"7|1|2015-05-01|1|1|30000.0|71100|会費収入|会費収入|正会員会費|∅|会費|山田",
                     "7|2|2015-05-02|1|0|12000.0|51100|事業費支出|人件費|給料|∅|給料|佐藤",
                     "7|3|2015-05-03|2|0|5000.0|51100|事業費支出|人件費|給料|∅|振替|差額",
                     "7|4|2015-05-04|2|∅|∅|∅|∅|∅|∅|∅|返納|鈴木", "7|5|2015-05-05|1|∅|∅|∅|∅|∅|∅|∅|∅|∅"}));
}

// Build A of 書式８–１０ takes the refund as a receipt of its credited account.
TEST_F(CyosyoBuilds, BuildAOfTheRefundFormsTakesRefundsAsReceipts) {
    context(8);
    EXPECT_EQ(table("SubNo, kubun, kin, yobi1, moku, setu"),
              (QStringList{"1|1|30000.0|71100|正会員会費|∅", "2|0|12000.0|51100|給料|∅",
                           "3|0|5000.0|51100|給料|∅", "4|1|800.0|52110|旅費計|電車賃", "5|∅|∅|∅|∅|∅"}));
}

// Build B of 書式６: the kinds with their names, the transfer with both amounts and the
// descriptions of each side.
TEST_F(CyosyoBuilds, BuildBOfTheStatements) {
    const auto ctx = context(5);
    EXPECT_EQ(
        table("SubNo, kubun, kin, yobi1, Lcode, Rcode, LHcode, Lkin, Rkin, Lteki1, Rteki1, Lteki2, Rteki2"),
        (QStringList{"1|1|30000.0|71100|11200|71100|001|∅|∅|会費|会費|山田|山田",
                     "2|0|12000.0|51100|51100|11100|∅|∅|∅|給料|給料|佐藤|佐藤",
                     "3|2|4000.0|51100|51100|11100|∅|5000.0|4000.0|振替|振替|差額|差額",
                     "4|∅|∅|∅|11100|52110|∅|∅|∅|返納|返納|鈴木|鈴木", "5|∅|∅|∅|11100|21100|∅|∅|∅|∅|∅|∅|∅"}));
    EXPECT_EQ(
        table("SubNo, kamokumei, Lkamokumei, kamokumei1, Rkamokumei, kan"),
        (QStringList{
            "1|71100 正会員会費|71100 正会員会費|11200 普通預金第一銀行|11200 普通預金第一銀行|会費収入",
            "2|51100 給料手当／給料|51100 給料|11100 現金|11100 現金|事業費支出",
            "3|51100 給料手当／給料|51100 給料|11100 現金|11100 現金|事業費支出", "4|∅|∅|∅|∅|∅",
            "5|∅|∅|∅|∅|∅"}));
    // Only the kind's rows count in the kind's heading total.
    EXPECT_EQ(cyosyoKindTotal(ctx.rows, CyosyoKind::Receipt), Money::fromYen(30000));
    EXPECT_EQ(cyosyoKindTotal(ctx.rows, CyosyoKind::Payment), Money::fromYen(12000));
    EXPECT_EQ(cyosyoKindTotal(ctx.rows, CyosyoKind::Transfer), Money::fromYen(4000));
    // The rows read back as they were written.
    const auto back = readCyosyoTable(session.www);
    ASSERT_EQ(back.size(), ctx.rows.size());
    EXPECT_EQ(back[2].kind, CyosyoKind::Transfer);
    EXPECT_EQ(back[2].left, Money::fromYen(5000));
    EXPECT_EQ(back[0].counterName, ctx.rows[0].counterName);
}

// 書式７ joins 款, 項 and 目 with two blanks; with the code range on cash the refund's debit of
// cash makes it a receipt.
TEST_F(CyosyoBuilds, BuildBOfLayoutSevenAndTheCodeRange) {
    context(6, {"11100", "11100"});
    EXPECT_EQ(
        table("SubNo, kubun, yobi1, kan"),
        (QStringList{"1|∅|∅|∅", "2|0|51100|事業費支出  人件費  給料", "3|2|51100|事業費支出  人件費  給料",
                     "4|1|52110|事業費支出  旅費交通費  旅費計", "5|1|21100|    未払金"}));
}

// The voucher boxes are bound as numbers: layouts of the work table refuse text, the others
// read it as 0.
TEST(CyosyoRange, VoucherBoxes) {
    struct Case {
        int layout;
        const char* from;
        const char* to;
        std::optional<std::pair<long long, long long>> expected; // nullopt: refused
    };
    const Case cases[] = {
        {0, "12", "15", std::pair{12LL, 15LL}}, {0, " 3 ", "", std::pair{3LL, 0LL}},
        {1, "x", "7", std::pair{0LL, 7LL}},     {10, "1;DROP TABLE denpyou1", "2", std::pair{0LL, 2LL}},
        {3, "5", "6", std::pair{5LL, 6LL}},     {3, "5", "", std::nullopt},
        {5, "5'", "6", std::nullopt},           {9, "", "9", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.layout).arg(c.from, c.to).toStdString());
        CyosyoSettings s;
        s.layout = c.layout;
        s.fromNo = QString::fromUtf8(c.from);
        s.toNo = QString::fromUtf8(c.to);
        if (c.expected)
            EXPECT_EQ(cyosyoVoucherRange(s), *c.expected);
        else
            EXPECT_THROW(cyosyoVoucherRange(s), K9Error);
    }
}

// ---------------------------------------------------------------------------------------------
// Budget remainders

// Two units and lines of the year before and after: 執行後予算 is the row's unit's budget less
// that unit's spending on the account in the year up to and including the row's voucher.
struct CyosyoBudgets : ::testing::Test, CyosyoFixture {
    CyosyoBudgets() {
        budget(1, "51100", 100000, 0);
        budget(2, "51100", 50000, 0);
        budget(1, "71100", 60000, 1);
        line(1, 1, 1, "51100", 7000, "11100", 7000, QDate(2015, 3, 20)); // the year before
        line(9, 1, 1, "51100", 400, "11100", 400, QDate(2015, 5, 10));   // same day, lower number
        line(10, 1, 1, "51100", 10000, "11100", 10000, QDate(2015, 5, 1));
        line(11, 1, 2, "51100", 20000, "11100", 20000, QDate(2015, 5, 1)); // the other unit
        line(12, 1, 1, "51100", 5000, "11100", 5000, QDate(2015, 5, 10));
        line(12, 2, 1, "51100", 1000, "11100", 1000, QDate(2015, 5, 10));
        line(13, 1, 1, "51100", 3000, "11100", 3000, QDate(2015, 5, 10)); // same day, higher number
        line(14, 1, 1, "51100", 8000, "11100", 8000, QDate(2016, 4, 2));  // the year after
        line(15, 1, 1, "11100", 500, "51100", 500, QDate(2015, 4, 20));   // a refund: a credit
        line(16, 1, 1, "11100", 15000, "71100", 15000, QDate(2015, 7, 1));
        line(17, 1, 3, "51100", 100, "11100", 100, QDate(2015, 7, 1)); // a unit without the budget line
        recreateCyosyoTable(session.www);
    }
};

TEST_F(CyosyoBudgets, RemainderIsTheUnitsAtTheVoucher) {
    CyosyoSettings s;
    s.layout = 5;
    s.fromNo = "9";
    s.toNo = "17";
    const auto ctx = readCyosyoContext(session, s);
    ASSERT_EQ(ctx.budgets.size(), ctx.rows.size());
    QStringList got;
    for (std::size_t i = 0; i < ctx.rows.size(); ++i)
        got << QStringLiteral("%1-%2 %3 %4")
                   .arg(ctx.rows[i].sNo)
                   .arg(ctx.rows[i].subNo)
                   .arg(ctx.budgets[i].budget.plain(), ctx.budgets[i].remaining.plain());
    // Hand computed: 10: 100000 − 10000; 9 (5/10): − 10000 − 400; 12: − 10000 − 400 − 5000 − 1000
    // (both lines of the voucher); 13: − 3000 more; unit 2's budget 50000 − 20000; the income
    // 60000 − 15000; the refund row has no kind and so no account.
    EXPECT_EQ(got, (QStringList{"9-1 100000 89600", "10-1 100000 90000", "11-1 50000 30000",
                                "12-1 100000 83600", "12-2 100000 83600", "13-1 100000 80600",
                                "14-1 100000 80600", "15-1  ", "16-1 60000 45000", "17-1  "}));
}

// ---------------------------------------------------------------------------------------------
// What the forms print

TEST(CyosyoForms, SealRowsPerLayout) {
    CyosyoSettings s;
    s.titles = {"理事長", "", "事務局長", "課長", "", "係長", "係", ""};
    s.diagonals = true;
    const QStringList eight{"理事長", "", "事務局長", "課長", "", "係長", "係", ""};
    struct Case {
        int layout;
        std::vector<CyosyoSealRow> rows;
    };
    const Case cases[] = {
        {0, {{eight, true}}},
        {1, {{eight, true}}},
        {2, {{eight.mid(0, 6), true}}},
        {3, {{eight.mid(0, 5), true}}},
        {4, {{eight, true}}},
        {5, {{eight.mid(0, 5), false}}},
        {6, {{eight.mid(0, 6), false}}},
        {7, {{eight.mid(0, 5), false}, {{"課長", "回　　　　議"}, false}}},
        {8, {{eight.mid(0, 5), false}, {{"理事長", "", "事務局長", "課長", "係長"}, false}}},
        {9, {{eight.mid(0, 4), false}, {{"課長", "回　　　　議", "収入整理簿"}, false}}},
        {10, {{eight, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(cyosyoSealRows(s, c.layout), c.rows);
    }
    s.diagonals = false;
    EXPECT_FALSE(cyosyoSealRows(s, 0)[0].diagonals);
}

TEST(CyosyoForms, DateAndMoneyTexts) {
    EXPECT_EQ(cyosyoIssueDateText(QDate(2015, 5, 1)), QStringLiteral("2015 年 5 月 1 日 "));
    EXPECT_EQ(cyosyoMadeDateText(QDate(2015, 5, 1)), QStringLiteral("作成日　2015年05月01日"));
    EXPECT_EQ(cyosyoPlainDateText(QDate(2015, 12, 31)), QStringLiteral("2015年12月31日"));
    EXPECT_EQ(cyosyoIssueDateText(QDate()), QString());
    EXPECT_EQ(cyosyoAmountLine(Money::fromYen(1234)), QStringLiteral("金 額     ¥1,234-"));
    EXPECT_EQ(cyosyoAmountLine(Money::fromYen(123456789)), QStringLiteral("金 額 ¥123,456,789-"));
    EXPECT_EQ(cyosyoAmountLine(Money()), QStringLiteral("金 額         ¥0-"));
    EXPECT_EQ(cyosyoMoneyText(Money::fromYen(-500)), QStringLiteral("-¥500"));
    EXPECT_EQ(cyosyoOneRowAmountLine(Money::fromYen(5000)), QStringLiteral("金額　　￥5,000"));
    EXPECT_EQ(cyosyoPartyAndContent(0, "相手", "内容"), (std::pair<QString, QString>{"相手", "内容"}));
    EXPECT_EQ(cyosyoPartyAndContent(1, "内容", "相手"), (std::pair<QString, QString>{"相手", "内容"}));
    EXPECT_EQ(cyosyoLayoutCaption(0), QStringLiteral("書式１"));
    EXPECT_EQ(cyosyoLayoutCaption(10), QStringLiteral("書式１１"));
}

// The name pairs of 書式８ and ９ follow the units set for them; unit 5 keeps the layout's texts.
TEST(CyosyoForms, NamePairsByUnit) {
    CyosyoSettings s;
    s.pairs[0].group = "県職労";
    s.pairs[0].person = "甲野";
    s.pairs[1].group = "連合会";
    s.pairs[1].person = "乙野";
    s.pairs[2].group = "病院労組";
    s.pairs[2].person = "丙野";
    struct Case {
        int unit;
        std::optional<int> pair;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{5, {}}, Case{0, {}}}) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(cyosyoNamePairOf(s, c.unit), c.pair);
    }
    EXPECT_EQ(cyosyoPaymentNames(s, 3).addressee, QStringLiteral("　　連合会　　殿"));
    EXPECT_EQ(cyosyoPaymentNames(s, 3).signature, QStringLiteral("　　    氏名     乙野　　印"));
    EXPECT_EQ(cyosyoPaymentNames(s, 5).addressee, QStringLiteral("○○○○殿"));
    const auto refund = cyosyoRefundNames(s, 4);
    EXPECT_EQ(refund.nameField, QStringLiteral("病院労組"));
    EXPECT_EQ(refund.secretary, QStringLiteral("　　　  　　　　　　　病院労組　書記長"));
    EXPECT_EQ(refund.addressee, QStringLiteral("　　　　　　　病院労組"));
    EXPECT_EQ(refund.signature, QStringLiteral("　　　　　　　丙野　　印"));
    const auto other = cyosyoRefundNames(s, 5);
    EXPECT_EQ(other.nameField, QStringLiteral("　県職労"));
    EXPECT_EQ(other.secretary, QString());
    // Units moved to another pair follow it.
    s.pairs[2].units = {4, 5};
    s.pairs[0].units = {};
    EXPECT_EQ(cyosyoNamePairOf(s, 5), 2);
    EXPECT_EQ(cyosyoNamePairOf(s, 1), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Settings

struct CyosyoSettingsRows : ::testing::Test, SessionFixture {};

TEST_F(CyosyoSettingsRows, FreshFoldersGiveTheDefaults) {
    CyosyoSettings s;
    loadCyosyoSettings(session.hm, session.aaa, s, QDate(2024, 6, 1));
    EXPECT_EQ(s.method, QStringLiteral("現金"));
    EXPECT_EQ(s.unitTitle, QStringLiteral("○○会計"));
    EXPECT_EQ(s.receiptWording, QStringLiteral("上記の金額確かに領収しました。"));
    EXPECT_EQ(s.year, QStringLiteral("2024年度"));
    EXPECT_EQ(s.layout, 0);
    EXPECT_EQ(s.pairs[0].label, QStringLiteral("県職"));
    EXPECT_EQ(s.pairs[1].units, (std::vector<int>{2, 3}));
    EXPECT_EQ(s.pairs[2].units, (std::vector<int>{4}));
}

TEST_F(CyosyoSettingsRows, EveryChoiceRoundTripsAndTheNoteIsKeptWhole) {
    CyosyoSettings s;
    s.method = "預金引落";
    s.unitTitle = "一般会計";
    s.addressee = "○○協会　殿";
    s.receiptWording = "確かに受け取りました。";
    s.hideNameSeal = true;
    s.year = "2015年度";
    s.titles = {"理事長", "常務", "局長", "部長", "課長", "係長", "係", "担当"};
    s.codeFrom = "11100";
    s.codeTo = "11200";
    QString note;
    for (int i = 0; i < 12; ++i)
        note += QStringLiteral("第%1行　支払いは月末締め翌月払いとする。\r\n").arg(i + 1);
    ASSERT_GT(note.size() * 2, 500);
    s.note = note;
    s.pairs[0] = {"本部", {1, 5}, "本部労組", "甲野"};
    s.pairs[1] = {"支部", {}, "支部会", "乙野"};
    s.pairs[2] = {"病院", {19}, "病院労組", "丙野"};
    s.layout = 10;
    s.descriptionOrder = 1;
    s.diagonals = true;
    s.hideReceiptInvoice = true;
    s.multiLine = true;
    storeCyosyoSettings(session.hm, session.aaa, s);

    CyosyoSettings back;
    loadCyosyoSettings(session.hm, session.aaa, back, QDate(2030, 1, 1));
    EXPECT_EQ(back.method, s.method);
    EXPECT_EQ(back.unitTitle, s.unitTitle);
    EXPECT_EQ(back.addressee, s.addressee);
    EXPECT_EQ(back.receiptWording, s.receiptWording);
    EXPECT_TRUE(back.hideNameSeal);
    EXPECT_EQ(back.year, s.year);
    EXPECT_EQ(back.titles, s.titles);
    EXPECT_EQ(back.codeFrom, s.codeFrom);
    EXPECT_EQ(back.codeTo, s.codeTo);
    EXPECT_EQ(back.note, note);
    EXPECT_EQ(back.pairs, s.pairs);
    EXPECT_EQ(back.layout, 10);
    EXPECT_EQ(back.descriptionOrder, 1);
    EXPECT_TRUE(back.diagonals);
    EXPECT_TRUE(back.hideReceiptInvoice);
    EXPECT_TRUE(back.multiLine);
    // The stored columns where other programs read them.
    EXPECT_EQ(queryRows(session.aaa, "SELECT S1, S11, P1, P2, P6 FROM Regist2 WHERE ID = 101"),
              QStringList{"理事長|2015年度|10|1|34"});
    EXPECT_EQ(readRegistRow(session.hm, 101, {"S4"})->front().toString(), QStringLiteral("預金引落"));

    // A blank wording loads as the default one; a shorter note replaces the longer one whole.
    s.receiptWording = "";
    s.note = "一行";
    storeCyosyoSettings(session.hm, session.aaa, s);
    CyosyoSettings again;
    loadCyosyoSettings(session.hm, session.aaa, again, QDate(2030, 1, 1));
    EXPECT_EQ(again.receiptWording, QStringLiteral("上記の金額確かに領収しました。"));
    EXPECT_EQ(again.note, QStringLiteral("一行"));
}

TEST_F(CyosyoSettingsRows, ANoteTooLongIsRefusedNotCut) {
    CyosyoSettings s;
    s.note = QString(kCyosyoNoteBytes / 2 + 1, QChar(0x3042));
    EXPECT_THROW(storeCyosyoSettings(session.hm, session.aaa, s), K9Error);
    EXPECT_FALSE(readRegistRow(session.hm, 101, {"S4"}).has_value());
}

TEST_F(CyosyoSettingsRows, ViewOnlyFoldersAreNotWritten) {
    session.hm.setWriteProtected(true);
    session.aaa.setWriteProtected(true);
    CyosyoSettings s;
    s.method = "小切手";
    EXPECT_NO_THROW(storeCyosyoSettings(session.hm, session.aaa, s));
    session.hm.setWriteProtected(false);
    session.aaa.setWriteProtected(false);
    EXPECT_FALSE(readRegistRow(session.hm, 101, {"S4"}).has_value());
    EXPECT_EQ(session.aaa.rowCount("Regist2"), 0);
}

} // namespace
} // namespace k9::test
