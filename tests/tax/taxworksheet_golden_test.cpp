// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the worksheet and the class summary on bases built by hand: the general
// method (一括比例配分 and 個別対応) over a year that spans no rate change but holds both of
// today's rates, the simplified method, 2割特例, and the class summary's two printouts.
#include "output/reportrenderers.h"
#include "support/golden.h"
#include "tax/taxreports.h"
#include "tax/taxworksheet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::tax {
namespace {

Money yen(long long v) {
    return Money::fromYen(v);
}

TaxRate rate(int id, const char* name, RateKind kind, int total, int national) {
    TaxRate r;
    r.id = id;
    r.name = QString::fromUtf8(name);
    r.from = QDate(2019, 10, 1);
    r.kind = kind;
    r.totalRate = total;
    r.nationalRate = national;
    r.localNumerator = 22;
    r.localDenominator = 78;
    return r;
}

// A public-interest corporation's year from 2024-04-01: fees at 10 %, meals at the reduced
// rate, a subsidy designated for common purchases, donations, purchases with and without a
// qualified invoice.
TaxBase corporationBase() {
    TaxBase b;
    b.from = QDate(2024, 4, 1);
    b.to = QDate(2025, 3, 31);
    RateColumnBase reduced;
    reduced.rate = rate(5, "軽減8%", RateKind::Reduced, 800, 624);
    reduced.taxableSales = yen(2160000);
    reduced.categorySales[2] = yen(2160000);
    reduced.qualifiedPurchases[TaxableUse] = yen(1080000);
    RateColumnBase standard;
    standard.rate = rate(4, "10%", RateKind::Standard, 1000, 780);
    standard.taxableSales = yen(33000000);
    standard.categorySales[0] = yen(11000000);
    standard.categorySales[5] = yen(22000000);
    standard.designated[CommonUse] = yen(3000000);
    standard.qualifiedPurchases[CommonUse] = yen(8800000);
    standard.qualifiedPurchases[TaxableUse] = yen(5500000);
    standard.qualifiedPurchases[NonTaxableUse] = yen(1100000);
    standard.nonQualifiedPurchases[80][CommonUse] = yen(550000);
    b.columns = {reduced, standard};
    b.nonTaxableSales = yen(4000000);
    b.undesignated = yen(6000000);
    return b;
}

ReportHeader header() {
    ReportHeader h;
    h.periodFrom = QStringLiteral("令和 6年 4月 1日から");
    h.periodTo = QStringLiteral("令和 7年 3月31日まで");
    h.corporationLabel = QStringLiteral("法人名");
    h.corporationName = QStringLiteral("公益財団法人　見本会");
    h.unitLabel = QStringLiteral("会計名");
    h.unitName = QStringLiteral("公益目的事業会計");
    return h;
}

struct TaxWorksheetGolden : ::testing::Test {
    QTemporaryDir out;

    void expectCsv(const char* golden, const std::vector<ReportTable>& t) {
        const test::GoldenResult r = test::compareGolden(QString::fromUtf8(golden), reportAsCsv(t).bytes());
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
    void expectPdf(const char* golden, const std::vector<ReportTable>& t) {
        const QString file = out.filePath(QStringLiteral("report.pdf"));
        writeReport(t, ReportFormat::Pdf, file);
        const test::GoldenResult r = test::comparePdfGolden(QString::fromUtf8(golden), file);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
    static Worksheet worksheet(WorksheetMethod method) {
        WorksheetChoices c;
        c.method = method;
        return computeWorksheet(corporationBase(), c);
    }
};

TEST_F(TaxWorksheetGolden, GeneralMethodByProportionAsCsvAndPrintout) {
    const ReportTable t = worksheetTable(worksheet(WorksheetMethod::Ikkatsu), header());
    EXPECT_EQ(t.header.title, QStringLiteral("消費税本則計算"));
    expectCsv("tax/golden/worksheet_ikkatsu.csv", {t});
    expectPdf("tax/golden/worksheet_ikkatsu.pdf.txt", {t});
}

TEST_F(TaxWorksheetGolden, GeneralMethodByAttributionAsCsv) {
    expectCsv("tax/golden/worksheet_kobetsu.csv",
              {worksheetTable(worksheet(WorksheetMethod::Kobetsu), header())});
}

TEST_F(TaxWorksheetGolden, SimplifiedMethodAndTwentyPercentUnderTheirTitles) {
    const ReportTable simplified = worksheetTable(worksheet(WorksheetMethod::Simplified), header());
    EXPECT_EQ(simplified.header.title, QStringLiteral("簡易課税計算"));
    expectCsv("tax/golden/worksheet_kani.csv", {simplified});
    const ReportTable twenty = worksheetTable(worksheet(WorksheetMethod::TwentyPercent), header());
    EXPECT_EQ(twenty.header.title, QStringLiteral("2割特例計算"));
    expectCsv("tax/golden/worksheet_niwari.csv", {twenty});
}

// The class summary: accounts by category, 課税対象外 filled, sales without a category in the
// default category (第五種, the lowest deemed rate the period uses), the sums per category at
// each sale's rate, the tax payable; and the sides with 課税区分 (category 6 printed).
SummaryAccountRow account(const char* code, const char* name) {
    SummaryAccountRow r;
    r.code = QString::fromUtf8(code);
    r.name = QString::fromUtf8(name);
    return r;
}

SummarySideRow side(int sNo, const char* date, const char* code, const char* name,
                    std::optional<int> taxClass, int category, const char* text, long long amount) {
    SummarySideRow r;
    r.sNo = sNo;
    r.date = QDate::fromString(QString::fromUtf8(date), Qt::ISODate);
    r.code = QString::fromUtf8(code);
    r.name = QString::fromUtf8(name);
    r.taxClass = taxClass;
    r.category = category;
    r.description = QString::fromUtf8(text);
    r.amount = yen(amount);
    return r;
}

ClassSummary summary() {
    ClassSummary s;
    s.base = corporationBase();
    SummaryAccountRow fees = account("51100", "会費収入");
    fees.uncategorized = yen(11000000);
    fees.outside = yen(500000);
    SummaryAccountRow meals = account("52100", "事業収益");
    meals.byClass[2] = yen(2160000);
    meals.byClass[5] = yen(22000000);
    meals.byClass[0] = yen(4000000);
    SummaryAccountRow gifts = account("53100", "受取寄付金");
    gifts.outside = yen(6000000);
    s.accounts = {fees, meals, gifts};
    s.sides = {side(1, "2024-05-01", "52100", "事業収益", 62, 2, "弁当販売", 2160000),
               side(2, "2024-06-01", "52100", "事業収益", 75, 5, "講習会", 22000000),
               side(3, "2024-07-01", "52100", "事業収益", 76, 6, "賃貸", 110000),
               side(4, "2024-08-01", "53100", "受取寄付金", 4, 0, "寄付", 6000000),
               side(5, "2024-09-01", "53100", "受取寄付金", std::nullopt, 0, "区分なし", 1000)};
    return s;
}

TEST_F(TaxWorksheetGolden, ClassSummaryAndItsSides) {
    const ClassSummary s = summary();
    WorksheetChoices c;
    c.method = WorksheetMethod::Simplified;
    const Worksheet simplified = computeWorksheet(s.base, c);
    const std::vector<ReportTable> tables = {classSummaryTable(s, simplified, header()),
                                             classSummarySidesTable(s, header())};
    EXPECT_EQ(tables[0].header.title, QStringLiteral("簡易消費税計算（１）"));
    EXPECT_EQ(tables[1].header.title, QStringLiteral("簡易消費税計算（２）"));
    expectCsv("tax/golden/classsummary.csv", tables);
    expectPdf("tax/golden/classsummary.pdf.txt", tables);
}

// With classes 1–6 read as the old business categories, a side of class 4 prints 仕入率60％.
TEST_F(TaxWorksheetGolden, ClassSidesWithTheOldCategories) {
    const ReportTable t = classSummarySidesTable(summary(), header(), true);
    ASSERT_GE(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[3].cells[4].text, QStringLiteral("仕入率60％"));
    EXPECT_EQ(t.rows[2].cells[4].text, QStringLiteral("仕入率40％"));
    const ReportTable plain = classSummarySidesTable(summary(), header());
    EXPECT_TRUE(plain.rows[3].cells[4].isEmpty());
}

// A ratio shows its percentage truncated on the exact fraction (94.999 % is 94.99 %, never 95 %),
// and the note on the per-supplier cap stands once whether or not the worksheet carries it.
TEST(TaxWorksheetTable, RatiosTruncatedAndTheCapNotedOnce) {
    Worksheet w;
    w.columnCaptions = {QStringLiteral("7.8%"), QStringLiteral("合計")};
    WorksheetLine ratio;
    ratio.kind = WorksheetLine::Kind::Ratio;
    ratio.caption = QStringLiteral("課税売上割合");
    ratio.ratio = {yen(94999), yen(100000)};
    w.lines = {ratio};
    const ReportTable t = worksheetTable(w, header());
    const auto capNotes = [](const ReportTable& table) {
        int n = 0;
        for (const ReportTable::Row& r : table.rows)
            n += r.cells[0].text.contains(QStringLiteral("上限")) ? 1 : 0;
        return n;
    };
    ASSERT_GE(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[1].cells[0].text, QStringLiteral("課税売上割合"));
    EXPECT_EQ(t.rows[1].cells[2].text, QStringLiteral("94.99%"));
    EXPECT_EQ(capNotes(t), 1);
    WorksheetLine note;
    note.kind = WorksheetLine::Kind::Note;
    note.caption = QStringLiteral("注）経過措置の上限額は考慮していません。");
    w.lines.push_back(note);
    EXPECT_EQ(capNotes(worksheetTable(w, header())), 1);
    w.lines[0].ratio = {yen(1), yen(0)};
    EXPECT_EQ(worksheetTable(w, header()).rows[1].cells[2].text, QStringLiteral("0.00%"));
}

} // namespace
} // namespace k9::tax
