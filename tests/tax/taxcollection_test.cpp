// SPDX-License-Identifier: GPL-3.0-or-later
// The collection of a period's journal by tax class: the signed amounts by the account's
// nature, the rate of each side's own date and class, the tax included in a side, the base of
// the worksheet per rate column, the work tables and the unit's preparation.
#include "engine/unitfixture.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/session.h"
#include "store/yearheader.h"
#include "support/fixture.h"
#include "tax/taxcollection.h"
#include "yearend/openingsheet.h"

#include <gtest/gtest.h>
#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace k9 {
[[maybe_unused]] static void PrintTo(const Money& m, std::ostream* os) {
    *os << (m.isEmpty() ? std::string("(empty)") : m.plain().toStdString());
}
} // namespace k9

namespace k9::tax {
namespace {

Money yen(long long v) {
    return Money::fromYen(v);
}

// A small class table: what each code used below means, with the rates by date and the
// transitional credit of purchases without a qualified invoice.
TaxClass taxClass(int id, IncomeKind income, PurchaseKind purchase, const QDate& rateDate = {},
                  RateKind kind = RateKind::Standard, bool qualified = true, int category = 0) {
    TaxClass c;
    c.id = id;
    c.name = QStringLiteral("区分%1").arg(id);
    c.income = income;
    c.purchase = purchase;
    c.rateKind = kind;
    c.rateDate = rateDate;
    c.qualified = qualified;
    c.category = category;
    return c;
}

TaxRate taxRate(const char* name, const QDate& from, const QDate& to, RateKind kind, int total, int national,
                int numerator, int denominator) {
    TaxRate r;
    r.name = QString::fromUtf8(name);
    r.from = from;
    r.to = to;
    r.kind = kind;
    r.totalRate = total;
    r.nationalRate = national;
    r.localNumerator = numerator;
    r.localDenominator = denominator;
    return r;
}

TransitionalCredit transitional(const QDate& from, const QDate& to, int percent) {
    TransitionalCredit t;
    t.from = from;
    t.to = to;
    t.percent = percent;
    return t;
}

// A small class table: what each code used below means, with the rates by date and the
// transitional credit of purchases without a qualified invoice.
TaxTables smallTables() {
    using I = IncomeKind;
    using P = PurchaseKind;
    const QDate ten(2019, 10, 1);
    const RateKind reduced = RateKind::Reduced;
    std::vector<TaxClass> classes = {
        taxClass(0, I::NonTaxable, P::NoCredit),
        taxClass(1, I::Taxable, P::Common),
        taxClass(2, I::DesignatedTaxable, P::TaxableUse),
        taxClass(4, I::Undesignated, P::Outside),
        taxClass(11, I::Taxable, P::Common, QDate(2014, 3, 31)),
        taxClass(21, I::Taxable, P::Common, ten),
        taxClass(25, I::Outside, P::NonTaxableUse, ten),
        taxClass(29, I::Export, P::Outside),
        taxClass(31, I::Taxable, P::Common, ten, reduced),
        taxClass(33, I::DesignatedCommon, P::Outside, ten, reduced),
        taxClass(41, I::Outside, P::Common, ten, RateKind::Standard, false),
        taxClass(62, I::Taxable, P::Outside, ten, reduced, true, 2),
    };
    std::vector<TaxRate> rates = {
        taxRate("5%", QDate(1997, 4, 1), QDate(2014, 3, 31), RateKind::Standard, 500, 400, 25, 100),
        taxRate("8%", QDate(2014, 4, 1), QDate(2019, 9, 30), RateKind::Standard, 800, 630, 17, 63),
        taxRate("10%", ten, QDate(), RateKind::Standard, 1000, 780, 22, 78),
        taxRate("軽減8%", ten, QDate(), reduced, 800, 624, 22, 78),
    };
    return TaxTables(std::move(classes), std::move(rates),
                     {transitional(QDate(2023, 10, 1), QDate(2026, 9, 30), 80),
                      transitional(QDate(2026, 10, 1), QDate(2029, 9, 30), 50)});
}

// A work chart and a work journal written straight into the work folder, as prepareTaxUnit
// leaves them.
class TaxCollectionOfJournal : public ::testing::Test {
protected:
    struct Account {
        const char* code;
        const char* name;
        int flgB;
        int flgC;
        std::optional<int> flgF = std::nullopt;
    };
    struct Line {
        const char* date;
        const char* debit;
        const char* credit;
        long long amount;
        std::optional<int> debitClass = std::nullopt;
        std::optional<int> creditClass = std::nullopt;
        const char* text = "";
        int unit = 1;
    };

    void SetUp() override {
        chart({{"1110", "現　金", 1, 0},
               {"1310", "器具 備品", 1, 0},
               {"5110", "事業収益", 2, 1, 21},
               {"5210", "補助金収入", 2, 1},
               {"5310", "受取寄付金", 2, 1, 4},
               {"7110", "消耗品費", 2, 0, 21}});
    }

    void chart(std::initializer_list<Account> accounts) {
        for (const Account& a : accounts)
            f.session.www.insertRow(QStringLiteral("kamoku"),
                                    {{"code", QString::fromUtf8(a.code)},
                                     {"科目名", QString::fromUtf8(a.name)},
                                     {"FlgB", a.flgB},
                                     {"FlgC", a.flgC},
                                     {"FlgF", a.flgF ? QVariant(*a.flgF) : QVariant()}});
    }

    void journal(std::initializer_list<Line> lines) {
        for (const Line& l : lines) {
            ++m_sNo;
            f.session.www.insertRow(QStringLiteral("denpyou1"),
                                    {{"SNo", m_sNo},
                                     {"Sub_No", 1},
                                     {"hizuke", QString::fromUtf8(l.date)},
                                     {"Lcode", QString::fromUtf8(l.debit)},
                                     {"Rcode", QString::fromUtf8(l.credit)},
                                     {"Lkingaku", static_cast<qlonglong>(l.amount)},
                                     {"Rkingaku", static_cast<qlonglong>(l.amount)},
                                     {"tekiyou1", QString::fromUtf8(l.text)},
                                     {"LflgS", l.debitClass ? QVariant(*l.debitClass) : QVariant()},
                                     {"RflgS", l.creditClass ? QVariant(*l.creditClass) : QVariant()},
                                     {"FlgT", l.unit}});
        }
    }

    TaxCollection collect(const char* from = "2019-04-01", const char* to = "2027-03-31") {
        return collectTax(f.session, tables, QDate::fromString(QString::fromUtf8(from), Qt::ISODate),
                          QDate::fromString(QString::fromUtf8(to), Qt::ISODate));
    }

    static const AccountClassRow& account(const TaxCollection& c, const char* code) {
        for (const AccountClassRow& r : c.accounts)
            if (r.code == QLatin1String(code))
                return r;
        throw std::runtime_error(std::string("no account ") + code);
    }
    static const RateColumnBase& column(const TaxBase& b, const char* rateName) {
        for (const RateColumnBase& c : b.columns)
            if (c.rate.name == QString::fromUtf8(rateName))
                return c;
        throw std::runtime_error(std::string("no rate column ") + rateName);
    }

    test::SessionFixture f;
    TaxTables tables = smallTables();
    long long m_sNo = 0;
};

// Which side a class speaks of follows the account's nature: a sale, its return, a purchase,
// its refund and a fixed asset bought, each with its signed amount and the tax it includes.
TEST_F(TaxCollectionOfJournal, SignedAmountsFollowTheAccountsNature) {
    journal({
        {"2024-05-10", "1110", "5110", 11000, {}, 21, "売上"},      // + 11,000 sale, tax 1,000
        {"2024-05-11", "5110", "1110", 1100, 21, {}, "売上戻り"},   // − 1,100 return, tax −100
        {"2024-05-12", "7110", "1110", 5500, 21, {}, "購入"},       // + 5,500 purchase, tax 500
        {"2024-05-13", "1110", "7110", 550, {}, 21, "返品"},        // − 550 refund, tax −50
        {"2024-05-14", "1310", "1110", 330000, 21, {}, "備品購入"}, // + 330,000 asset bought, tax 30,000
    });
    const TaxCollection c = collect();

    // Income account: 11,000 − 1,100 = 9,900 taxable, its last debit class 21.
    const AccountClassRow& sales = account(c, "5110");
    EXPECT_EQ(sales.flgC, 1);
    EXPECT_EQ(sales.total, yen(9900));
    EXPECT_EQ(sales.byColumn[1], yen(9900));
    EXPECT_EQ(sales.debitClass, 21);
    // Expenditure: 5,500 − 550.
    EXPECT_EQ(account(c, "7110").byColumn[1], yen(4950));
    // The asset bought is a purchase, under its name without blanks.
    EXPECT_EQ(account(c, "1310").byColumn[1], yen(330000));
    EXPECT_EQ(account(c, "1310").name, QStringLiteral("器具備品"));
    // Cash carries no class: column 6, 11,000 − 1,100 − 5,500 + 550 − 330,000.
    EXPECT_EQ(account(c, "1110").byColumn[6], yen(-325050));
    EXPECT_TRUE(account(c, "1110").byColumn[1].isEmpty());

    ASSERT_EQ(c.taxable.size(), 5u);
    struct Expect {
        long long taxable, paid, received;
    };
    const Expect expected[] = {
        {11000, 0, 1000}, {-1100, 0, -100}, {5500, 500, 0}, {-550, -50, 0}, {330000, 30000, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TaxableSideRow& r = c.taxable[i];
        EXPECT_EQ(r.taxable, yen(expected[i].taxable));
        EXPECT_EQ(r.paidTax.orZero(), yen(expected[i].paid));
        EXPECT_EQ(r.receivedTax.orZero(), yen(expected[i].received));
        EXPECT_EQ(r.rateName, QStringLiteral("10%"));
    }

    // The base: one 10 % column, sales 9,900; purchases 4,950 + 330,000 common.
    ASSERT_EQ(c.base.columns.size(), 1u);
    const RateColumnBase& ten = c.base.columns[0];
    EXPECT_EQ(ten.taxableSales, yen(9900));
    EXPECT_EQ(ten.categorySales[0], yen(9900));
    EXPECT_EQ(ten.qualifiedPurchases[CommonUse], yen(334950));
    EXPECT_TRUE(ten.nonQualifiedPurchases.empty());
}

// A side without a class counts as outside the tax (column 6) and makes no side row; a side
// of a class the table does not hold counts as outside too, but is listed.
TEST_F(TaxCollectionOfJournal, SidesWithoutAClassOrOfAnUnknownClassCountAsOutside) {
    journal({
        {"2024-06-01", "1110", "5310", 50000, {}, {}, "寄付"},
        {"2024-06-02", "1110", "5210", 70000, {}, 99, "補助金"},
    });
    const TaxCollection c = collect();
    EXPECT_EQ(account(c, "5310").byColumn[6], yen(50000));
    EXPECT_EQ(account(c, "5210").byColumn[6], yen(70000));
    // Only the side of class 99 has a side row; nothing is taxable.
    ASSERT_EQ(c.sides.size(), 1u);
    EXPECT_EQ(c.sides[0].taxClass, 99);
    EXPECT_EQ(c.sides[0].voucherNo, QStringLiteral("00002-01"));
    EXPECT_EQ(c.sides[0].byColumn[6], yen(70000));
    EXPECT_TRUE(c.taxable.empty());
    ASSERT_EQ(c.unknownClasses.size(), 1u);
    EXPECT_EQ(c.unknownClasses[0].taxClass, 99);
    EXPECT_EQ(c.unknownClasses[0].code, QStringLiteral("5210"));
    EXPECT_EQ(c.unknownClasses[0].amount, yen(70000));
    EXPECT_TRUE(c.base.columns.empty());
}

// Every side is taxed at the rate of its own date and class: class 1 across 2019-10-01 falls
// into two columns; class 11 stays the old 5 % in 2020, in the 旧課税 column.
TEST_F(TaxCollectionOfJournal, EachSideTakesTheRateOfItsOwnDateAndClass) {
    journal({
        {"2019-09-30", "1110", "5110", 10800, {}, 1},  // 8 %: 10,800 − 10,000 = 800
        {"2019-10-01", "1110", "5110", 11000, {}, 1},  // 10 %: 1,000
        {"2020-06-01", "1110", "5110", 10500, {}, 11}, // 5 %: 10,500 − 10,000 = 500
        {"2020-06-02", "1110", "5110", 10800, {}, 31}, // reduced 8 %: 800
    });
    const TaxCollection c = collect();
    ASSERT_EQ(c.taxable.size(), 4u);
    EXPECT_EQ(c.taxable[0].receivedTax, yen(800));
    EXPECT_EQ(c.taxable[0].rateName, QStringLiteral("8%"));
    EXPECT_EQ(c.taxable[1].receivedTax, yen(1000));
    EXPECT_EQ(c.taxable[1].rateName, QStringLiteral("10%"));
    EXPECT_EQ(c.taxable[2].receivedTax, yen(500));
    EXPECT_EQ(c.taxable[2].legacy, yen(10500));
    EXPECT_TRUE(c.taxable[2].taxable.isEmpty());
    EXPECT_EQ(c.taxable[3].receivedTax, yen(800));
    EXPECT_EQ(c.taxable[3].rateName, QStringLiteral("軽減8%"));

    // The columns oldest first, the reduced rate before the standard rate of the same day.
    ASSERT_EQ(c.base.columns.size(), 4u);
    EXPECT_EQ(c.base.columns[0].rate.name, QStringLiteral("5%"));
    EXPECT_EQ(c.base.columns[1].rate.name, QStringLiteral("8%"));
    EXPECT_EQ(c.base.columns[2].rate.name, QStringLiteral("軽減8%"));
    EXPECT_EQ(c.base.columns[3].rate.name, QStringLiteral("10%"));
    EXPECT_EQ(column(c.base, "5%").taxableSales, yen(10500));
    EXPECT_EQ(column(c.base, "8%").taxableSales, yen(10800));
    EXPECT_EQ(column(c.base, "10%").taxableSales, yen(11000));

    // The income account: classes 1 and 31 in 課税, 11 in 旧課税 (column 11).
    EXPECT_EQ(account(c, "5110").byColumn[1], yen(32600));
    EXPECT_EQ(account(c, "5110").byColumn[11], yen(10500));
}

// The tax included in an amount is cut toward zero: 1,000 at 8 % holds 74.07…, stored 74, and
// −1,000 holds −74; the same at the reduced 8 %.
TEST_F(TaxCollectionOfJournal, IncludedTaxIsCutTowardZero) {
    journal({
        {"2015-05-01", "1110", "5110", 1000, {}, 1},
        {"2015-05-02", "5110", "1110", 1000, 1, {}},
        {"2020-05-01", "7110", "1110", 1000, 31, {}},
        {"2020-05-02", "1110", "7110", 1000, {}, 31},
        {"2020-05-03", "7110", "1110", 1001, 21, {}}, // 1,001 − 910 = 91
    });
    const TaxCollection c = collect("2015-04-01");
    ASSERT_EQ(c.taxable.size(), 5u);
    EXPECT_EQ(c.taxable[0].receivedTax, yen(74));
    EXPECT_EQ(c.taxable[1].receivedTax, yen(-74));
    EXPECT_EQ(c.taxable[2].paidTax, yen(74));
    EXPECT_EQ(c.taxable[3].paidTax, yen(-74));
    EXPECT_EQ(c.taxable[4].paidTax, yen(91));
}

// A purchase without a qualified invoice is kept under the transitional percentage of its own
// date, by its use; a purchase attributable to non-taxable sales by its use.
TEST_F(TaxCollectionOfJournal, NonQualifiedPurchasesByTheirDatesPercent) {
    journal({
        {"2024-01-10", "7110", "1110", 11000, 41, {}},
        {"2026-09-30", "7110", "1110", 22000, 41, {}},
        {"2026-10-01", "7110", "1110", 33000, 41, {}},
        {"2026-10-02", "1110", "7110", 3300, {}, 41}, // a refund of the last
        {"2024-02-01", "7110", "1110", 5500, 25, {}},
        {"2024-02-02", "7110", "1110", 4400, 2, {}},
    });
    const TaxCollection c = collect();
    const RateColumnBase& ten = column(c.base, "10%");
    ASSERT_EQ(ten.nonQualifiedPurchases.size(), 2u);
    EXPECT_EQ(ten.nonQualifiedPurchases.at(80)[CommonUse], yen(33000));
    EXPECT_EQ(ten.nonQualifiedPurchases.at(50)[CommonUse], yen(29700));
    EXPECT_EQ(ten.qualifiedPurchases[NonTaxableUse], yen(5500));
    EXPECT_EQ(ten.qualifiedPurchases[TaxableUse], yen(4400));
    // Column of the purchase attributable to taxable sales: 2 課税個別対応.
    EXPECT_EQ(account(c, "7110").byColumn[2], yen(4400));
    EXPECT_EQ(account(c, "7110").byColumn[5], yen(5500));
}

// 特定収入, non-taxable sales, exports and the simplified method's categories go into their
// places of the base.
TEST_F(TaxCollectionOfJournal, IncomeKindsFillTheirPlacesOfTheBase) {
    journal({
        {"2024-04-01", "1110", "5210", 100000, {}, 2}, // designated for taxable-use purchases
        {"2024-04-02", "1110", "5210", 20000, {}, 33}, // designated, common, reduced rate
        {"2024-04-03", "1110", "5310", 30000, {}, 4},  // undesignated
        {"2024-04-04", "1110", "5110", 40000, {}, 0},  // non-taxable
        {"2024-04-05", "1110", "5110", 50000, {}, 29}, // export
        {"2024-04-06", "1110", "5110", 10800, {}, 62}, // simplified method, category 2
        {"2024-04-07", "1110", "5110", 11000, {}, 1},  // a taxable sale without a category
        {"2024-04-08", "1110", "5110", 11000, {}, 21},
    });
    const TaxCollection c = collect();
    EXPECT_EQ(column(c.base, "10%").designated[TaxableUse], yen(100000));
    EXPECT_EQ(column(c.base, "軽減8%").designated[CommonUse], yen(20000));
    EXPECT_EQ(c.base.undesignated, yen(30000));
    EXPECT_EQ(c.base.nonTaxableSales, yen(40000));
    EXPECT_EQ(c.base.exports, yen(50000));
    EXPECT_EQ(column(c.base, "軽減8%").categorySales[2], yen(10800));
    EXPECT_EQ(column(c.base, "軽減8%").taxableSales, yen(10800));
    EXPECT_EQ(column(c.base, "10%").categorySales[0], yen(22000));
    // Classes 1–6 on income sides are also kept as the old business categories.
    EXPECT_TRUE(c.base.hasLegacyCategoryLines);
    EXPECT_EQ(column(c.base, "10%").legacyClassSales[1], yen(11000));
    EXPECT_EQ(column(c.base, "10%").legacyClassSales[2], yen(100000));
    EXPECT_EQ(column(c.base, "10%").legacyClassSales[4], yen(30000));
    EXPECT_EQ(account(c, "5310").byColumn[4], yen(30000));
    // No tax rows for 特定収入, non-taxable sales or exports.
    ASSERT_EQ(c.taxable.size(), 3u);
    EXPECT_EQ(c.taxable[0].taxClass, 62);
}

// Only the period's lines of the unit's journal (FlgT > 0) are read; the period is written
// into the work Head; the work tables hold what the collection returns.
TEST_F(TaxCollectionOfJournal, ReadsThePeriodAndWritesTheWorkTables) {
    journal({
        {"2024-03-31", "1110", "5110", 11000, {}, 21, "前期"},
        {"2024-04-01", "1110", "5110", 22000, {}, 21, "当期"},
        {"2024-04-02", "1110", "5110", 33000, {}, 21, "共通", 0},
        {"2025-04-01", "1110", "5110", 44000, {}, 21, "翌期"},
    });
    const TaxCollection c = collect("2024-04-01", "2025-03-31");
    ASSERT_EQ(c.taxable.size(), 1u);
    EXPECT_EQ(c.taxable[0].description, QStringLiteral("当期"));
    const YearHeader head = readYearHeader(f.session.www);
    EXPECT_EQ(head.periodFrom, QDate(2024, 4, 1));
    EXPECT_EQ(head.periodTo, QDate(2025, 3, 31));

    Database& www = f.session.www;
    EXPECT_EQ(
        test::queryRows(www, QStringLiteral("SELECT code, flgC, kamoku, flgF, kin, kin1, kin6, kubun FROM "
                                            "WTBL9a ORDER BY code")),
        (QStringList{QStringLiteral("1110|0|現金|∅|22000|∅|22000|∅"),
                     QStringLiteral("5110|1|事業収益|21|22000|22000|∅|∅")}));
    EXPECT_EQ(
        test::queryRows(www, QStringLiteral("SELECT SNo, denpyoNo, code, kamoku, flgC, tekiyo, kin, kin1, "
                                            "hizuke, kubun, zeiritu FROM WTBL9b")),
        (QStringList{QStringLiteral("1|00002-01|5110|事業収益|1|当期|22000|22000|2024-04-01|21|10%")}));
    EXPECT_EQ(
        test::queryRows(www, QStringLiteral("SELECT SNo, code, kin1, kin2, kin3, kin4, kin5, hizuke, kubun "
                                            "FROM WTBL9")),
        (QStringList{QStringLiteral("1|5110|∅|22000|∅|2000|∅|2024-04-01|21")}));
}

// WTBL9 is also the opening balance sheet's table, in another layout: each writer recreates it.
TEST_F(TaxCollectionOfJournal, TheOpeningBalanceSheetAndTheCollectionEachRecreateWTBL9) {
    journal({{"2024-04-01", "1110", "5110", 11000, {}, 21}});
    collect();
    yearend::fillOpeningSheetTable(f.session.aaa, f.session.www, 1, {});
    EXPECT_TRUE(f.session.www.hasColumn(QStringLiteral("WTBL9"), QStringLiteral("Lkin1")));
    const TaxCollection c = collect();
    EXPECT_EQ(c.taxable.size(), 1u);
    EXPECT_EQ(f.session.www.rowCount(QStringLiteral("WTBL9")), 1);
    EXPECT_TRUE(f.session.www.hasColumn(QStringLiteral("WTBL9"), QStringLiteral("kin4")));
}

// The class summary: an account's sides by the simplified method's meaning, 課税対象外 filled
// with the sides without a class, and the sides of accounts with a default class in code and
// date order.
TEST_F(TaxCollectionOfJournal, ClassSummaryCollectsByCategoryAndFillsOutside) {
    journal({
        {"2024-05-02", "1110", "5110", 10800, {}, 62, "弁当"},
        {"2024-05-01", "1110", "5110", 11000, {}, 21, "会費"},
        {"2024-05-03", "1110", "5110", 5000, {}, 0, "非課税"},
        {"2024-05-04", "1110", "5110", 7000, {}, {}, "区分なし"},
        {"2024-05-05", "1110", "5210", 9000, {}, 2, "補助金"},
        {"2024-05-06", "1110", "5310", 3000, {}, 99, "不明"},
    });
    const ClassSummary s = collectClassSummary(f.session, tables, QDate(2024, 4, 1), QDate(2025, 3, 31));
    // Cash has neither a classed side nor a default class: not listed.
    ASSERT_EQ(s.accounts.size(), 3u);
    const SummaryAccountRow& sales = s.accounts[0];
    EXPECT_EQ(sales.code, QStringLiteral("5110"));
    EXPECT_EQ(sales.byClass[2], yen(10800));
    EXPECT_EQ(sales.byClass[0], yen(5000));
    EXPECT_EQ(sales.outside, yen(7000));
    EXPECT_EQ(sales.uncategorized, yen(11000));
    // 特定収入 counts in no column, but is kept as class 2 of the old meaning.
    const SummaryAccountRow& subsidy = s.accounts[1];
    EXPECT_TRUE(subsidy.byClass[2].isEmpty());
    EXPECT_EQ(subsidy.legacyClass[2], yen(9000));
    EXPECT_EQ(s.accounts[2].outside, yen(3000));
    ASSERT_EQ(s.unknownClasses.size(), 1u);

    // The sides of 5110 (FlgF 21) and 5310 (FlgF 4), by code and date.
    QStringList sides;
    for (const SummarySideRow& r : s.sides)
        sides << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(r.sNo)
                     .arg(r.code, r.date.toString(Qt::ISODate),
                          r.taxClass ? QString::number(*r.taxClass) : QStringLiteral("-"), r.amount.plain());
    EXPECT_EQ(sides, (QStringList{QStringLiteral("1 5110 2024-05-01 21 11000"),
                                  QStringLiteral("2 5110 2024-05-02 62 10800"),
                                  QStringLiteral("3 5110 2024-05-03 0 5000"),
                                  QStringLiteral("4 5110 2024-05-04 - 7000"),
                                  QStringLiteral("5 5310 2024-05-06 99 3000")}));
    EXPECT_EQ(test::queryRows(f.session.www,
                              QStringLiteral("SELECT code, kin, kin0, kin2 FROM WTBL9 ORDER BY code")),
              (QStringList{QStringLiteral("5110|7000|5000|10800"), QStringLiteral("5210|∅|∅|∅"),
                           QStringLiteral("5310|3000|∅|∅")}));
    EXPECT_EQ(f.session.www.rowCount(QStringLiteral("WTBL9b")), 5);
}

// The collection columns of the tabs, by the class's meaning on the side's nature.
TEST(TaxCollectionColumn, ByTheClassesMeaningOnTheSidesNature) {
    const TaxTables t = smallTables();
    struct Case {
        int id;
        bool income;
        int column;
    } cases[] = {
        {0, true, 0},  {0, false, 0},  {1, true, 1},   {1, false, 1},   {2, true, 2},   {2, false, 2},
        {4, true, 4},  {4, false, 6},  {11, true, 11}, {11, false, 11}, {25, false, 5}, {29, true, 1},
        {33, true, 3}, {41, false, 1}, {62, true, 1},  {62, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.income);
        EXPECT_EQ(collectionColumn(t.taxClass(c.id), c.income), c.column);
    }
    EXPECT_EQ(collectionColumn(nullptr, true), 6);
}

// Preparing the selected unit: its chart and its view of the journal in the work folder; no
// unit selected is refused.
TEST(PrepareTaxUnit, LoadsTheUnitsChartAndJournal) {
    test::UnitFixture u;
    u.account({.code = "1110", .a = 0, .b = 1, .c = 0, .name = "現金"});
    u.account({.code = "5110", .a = 0, .b = 2, .c = 1, .name = "事業収益"});
    u.voucher({.sNo = 1, .date = "2015-05-01", .l = "1110", .r = "5110", .amount = 11000});
    prepareTaxUnit(u.session);
    EXPECT_EQ(u.session.www.rowCount(QStringLiteral("kamoku")), 2);
    EXPECT_EQ(u.session.www.rowCount(QStringLiteral("denpyou1")), 1);

    u.session.currentUnit = -1;
    EXPECT_THROW(prepareTaxUnit(u.session), K9Error);
}

} // namespace
} // namespace k9::tax
