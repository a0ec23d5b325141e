// SPDX-License-Identifier: GPL-3.0-or-later
// The consumption-tax tables: the rate of a class on a date (fixed-rate and date-rate classes,
// the reduced rate before it existed), the transitional credit at the edges of its spans, the
// class suggested for a new entry, the class's description, and a data folder's tables read
// back equal to the program's own rows.
#include "store/schema.h"
#include "support/fixture.h"
#include "tax/taxtables.h"

#include <gtest/gtest.h>

using namespace k9;
using namespace k9::tax;

namespace {

QDate d(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

QString text(const TaxClass& c) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(c.id)
        .arg(c.name)
        .arg(static_cast<int>(c.income))
        .arg(static_cast<int>(c.purchase))
        .arg(static_cast<int>(c.rateKind))
        .arg(c.rateDate.toString(Qt::ISODate))
        .arg(c.qualified)
        .arg(c.category)
        .arg(c.offered);
}
QString text(const TaxRate& r) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8/%9")
        .arg(r.id)
        .arg(r.name, r.from.toString(Qt::ISODate), r.to.toString(Qt::ISODate))
        .arg(static_cast<int>(r.kind))
        .arg(r.totalRate)
        .arg(r.nationalRate)
        .arg(r.localNumerator)
        .arg(r.localDenominator);
}
QString text(const TransitionalCredit& t) {
    return QStringLiteral("%1|%2|%3")
        .arg(t.from.toString(Qt::ISODate), t.to.toString(Qt::ISODate))
        .arg(t.percent);
}
template <typename T> QStringList texts(const std::vector<T>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << text(r);
    return out;
}

} // namespace

TEST(TaxTables, RateOfAClassOnADate) {
    const TaxTables t = TaxTables::standard();
    struct Case {
        int id;
        const char* date;
        const char* rate; // the rate's name, empty when none
        int national;     // hundredths of a percent
    } cases[] = {
        // Classes at the rate of the line's date, on both sides of each change.
        {1, "1997-03-31", "3%", 300},
        {1, "1997-04-01", "5%", 400},
        {1, "2014-03-31", "5%", 400},
        {1, "2014-04-01", "8%", 630},
        {1, "2019-09-30", "8%", 630},
        {1, "2019-10-01", "10%", 780},
        {71, "2019-09-30", "8%", 630},
        {71, "2024-04-01", "10%", 780},
        // The old 5 % codes keep 5 % on any date, 13 the single 8 %.
        {11, "2020-06-01", "5%", 400},
        {12, "2016-06-01", "5%", 400},
        {13, "2024-06-01", "8%", 630},
        // Fixed at the rates of 2019-10-01 whatever the date, the reduced classes included.
        {21, "2016-06-01", "10%", 780},
        {42, "2024-06-01", "10%", 780},
        {31, "2019-09-30", "軽減8%", 624},
        {31, "2025-03-31", "軽減8%", 624},
        {66, "2025-03-31", "軽減8%", 624},
        // Before the first rate there is none.
        {1, "1989-03-31", "", 0},
    };
    for (const auto& c : cases) {
        const TaxClass* cls = t.taxClass(c.id);
        ASSERT_NE(cls, nullptr) << c.id;
        const TaxRate* r = t.rateFor(*cls, d(c.date));
        if (!*c.rate) {
            EXPECT_EQ(r, nullptr) << c.id << " " << c.date;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.id << " " << c.date;
        EXPECT_EQ(r->name, QString::fromUtf8(c.rate)) << c.id << " " << c.date;
        EXPECT_EQ(r->nationalRate, c.national) << c.id << " " << c.date;
    }
}

TEST(TaxTables, ReducedRateBeforeItExistedIsTheStandardRate) {
    const TaxTables t = TaxTables::standard();
    const TaxRate* before = t.rateOn(RateKind::Reduced, d("2019-09-30"));
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->kind, RateKind::Standard);
    EXPECT_EQ(before->nationalRate, 630);
    EXPECT_EQ(before->localNumerator, 17);
    EXPECT_EQ(before->localDenominator, 63);
    const TaxRate* after = t.rateOn(RateKind::Reduced, d("2019-10-01"));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->kind, RateKind::Reduced);
    EXPECT_EQ(after->totalRate, 800);
    EXPECT_EQ(after->localNumerator, 22);
    EXPECT_EQ(after->localDenominator, 78);
}

TEST(TaxTables, TransitionalPercentAtTheEdgesOfItsSpans) {
    const TaxTables t = TaxTables::standard();
    struct Case {
        const char* date;
        int percent;
    } cases[] = {
        {"2019-10-01", 100}, {"2023-09-30", 100}, // no qualified invoice needed yet: in full
        {"2023-10-01", 80},  {"2026-09-30", 80},  {"2026-10-01", 70}, {"2028-09-30", 70},
        {"2028-10-01", 50},  {"2030-09-30", 50},  {"2030-10-01", 30}, {"2031-09-30", 30},
        {"2031-10-01", 0},   {"2040-01-01", 0}, // after the last span: nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.transitionalPercent(d(c.date)), c.percent) << c.date;
    // A gap between two spans credits nothing.
    const TaxTables gap({}, {}, {{d("2023-10-01"), d("2024-09-30"), 80}, {d("2025-10-01"), QDate(), 50}});
    EXPECT_EQ(gap.transitionalPercent(d("2025-01-01")), 0);
    EXPECT_EQ(gap.transitionalPercent(d("2099-01-01")), 50);
}

TEST(TaxTables, SuggestedClassForANewEntry) {
    const TaxTables t = TaxTables::standard();
    struct Case {
        int id;
        const char* date;
        int suggested; // -1: the code is fine
    } cases[] = {
        // 1–4 are fine up to 2019-09-30; from 2019-10-01 the dated codes 21–24.
        {1, "2019-09-30", -1},
        {1, "2019-10-01", 21},
        {2, "2020-04-01", 22},
        {3, "2020-04-01", 23},
        {4, "2020-04-01", 24},
        {0, "2020-04-01", -1},
        {21, "2020-04-01", -1},
        {31, "2020-04-01", -1},
        {41, "2024-04-01", -1},
        // Legacy codes: the offered code of the same meaning at the rate of the date.
        {11, "2020-04-01", 21},
        {11, "2015-04-01", 1},
        {12, "2020-04-01", 22},
        {13, "2020-04-01", 23},
        {13, "2018-04-01", 3},
        // A code the table does not have.
        {99, "2020-04-01", -1},
    };
    for (const auto& c : cases) {
        const std::optional<int> s = t.suggestedClass(c.id, d(c.date));
        EXPECT_EQ(s.value_or(-1), c.suggested) << c.id << " " << c.date;
    }
    EXPECT_FALSE(t.taxClass(11)->offered);
    EXPECT_FALSE(t.taxClass(13)->offered);
    EXPECT_TRUE(t.taxClass(1)->offered);
}

TEST(TaxTables, DescriptionNamesTheClassAndItsRate) {
    const TaxTables t = TaxTables::standard();
    struct Case {
        int id;
        const char* date;
        const char* text;
    } cases[] = {
        {1, "2020-04-01", "課税科目 10%"},
        {1, "2019-09-30", "課税科目 8%"},
        {11, "2020-04-01", "課税科目 5%"},
        {31, "2020-04-01", "軽減8%課税 8%"},
        {52, "2024-04-01", "軽減8%適格外個別 8%"},
        {0, "2020-04-01", "非課税科目"},
        {4, "2020-04-01", "使途不特定の特定収入"},
        {29, "2020-04-01", "免税売上(輸出)"},
        {99, "2020-04-01", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.describe(c.id, d(c.date)), QString::fromUtf8(c.text)) << c.id;
    TaxClass own;
    own.id = 7;
    own.name = QStringLiteral("独自");
    own.income = IncomeKind::Taxable;
    const TaxTables odd(
        {own}, {{1, QStringLiteral("6.24%"), QDate(), QDate(), RateKind::Standard, 624, 500, 1, 4}}, {});
    EXPECT_EQ(odd.describe(7, d("2020-01-01")), QString::fromUtf8("独自 6.24%"));
}

TEST(TaxTables, DataFolderTablesReadBackAsTheProgramsRows) {
    test::SessionFixture f;
    const TaxTables loaded = TaxTables::load(f.session.aaa);
    const TaxTables standard = TaxTables::standard();
    EXPECT_EQ(texts(loaded.classes()), texts(standard.classes()));
    EXPECT_EQ(texts(loaded.rates()), texts(standard.rates()));
    EXPECT_EQ(texts(loaded.transitional()), texts(standard.transitional()));
    EXPECT_EQ(loaded.classes().size(), 41u);
}

TEST(TaxTables, AClassWithoutMeaningCountsNowhere) {
    test::SessionFixture f;
    f.session.aaa.exec("INSERT INTO syohizei (zeiID, zeimei) VALUES (90, '独自区分')");
    f.session.aaa.exec("UPDATE syohizei SET Syunyu=42 WHERE zeiID=21");
    const TaxTables t = TaxTables::load(f.session.aaa);
    const TaxClass* own = t.taxClass(90);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->income, IncomeKind::Outside);
    EXPECT_EQ(own->purchase, PurchaseKind::Outside);
    EXPECT_TRUE(own->offered);
    EXPECT_EQ(t.taxClass(21)->income, IncomeKind::Outside);
    EXPECT_EQ(t.taxClass(21)->purchase, PurchaseKind::Common);
}
