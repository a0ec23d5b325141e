// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the collection tabs of the worksheet screen on a small hand-built
// collection: the CSV of the four listings (every account, as the screen opens), the CSV of
// the account listings with only the accounts that have a default class (as after a change of
// tab), and the four printouts "消費税計算" (income and purchases), "仕訳明細書（１）" and
// "仕訳明細書（２）".
#include "output/reportrenderers.h"
#include "support/golden.h"
#include "tax/taxreports.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::tax {
namespace {

Money yen(std::int64_t y) {
    return Money::fromYen(y);
}

AccountClassRow account(const char* code, int flgC, const char* name, std::optional<int> flgF,
                        std::initializer_list<std::pair<int, std::int64_t>> columns) {
    AccountClassRow a;
    a.code = QString::fromUtf8(code);
    a.flgC = flgC;
    a.name = QString::fromUtf8(name);
    a.flgF = flgF;
    Money total;
    for (const auto& [c, amount] : columns) {
        a.byColumn[c] = yen(amount);
        total = total + yen(amount);
    }
    a.total = total;
    return a;
}

// A year of a small corporation: 会費 at 10 % with a return, a subsidy
// designated for purchases, donations, interest without a default class, supplies partly
// without a class, insurance, a fixed asset attributable to taxable sales, travel at the old
// 5 % code and a repair attributable to non-taxable sales (column 5).
TaxCollection smallCollection() {
    TaxCollection c;
    c.accounts = {
        account("1510", 0, "什器備品", std::nullopt, {{2, 330000}}),
        account("5110", 1, "会費収入", 21, {{1, 1089000}}),
        account("5210", 1, "補助金収入", 3, {{3, 500000}}),
        account("5310", 1, "受取寄付金", 4, {{4, 300000}}),
        account("5400", 1, "受取利息", std::nullopt, {{0, 1200}}),
        account("6110", 0, "消耗品費", 21, {{1, 198000}, {6, 22000}}),
        account("6130", 0, "支払保険料", 0, {{0, 50000}}),
        account("6140", 0, "旅費交通費", 1, {{11, 5250}}),
        account("6150", 0, "賃借料", 25, {{5, 66000}}),
    };
    auto side = [](int sNo, const char* no, QDate d, const char* code, const char* name, int flgC,
                   const char* text, int cls, const char* rate, int column, std::int64_t amount) {
        ClassedSideRow s;
        s.sNo = sNo;
        s.voucherNo = QString::fromUtf8(no);
        s.date = d;
        s.code = QString::fromUtf8(code);
        s.name = QString::fromUtf8(name);
        s.flgC = flgC;
        s.description = QString::fromUtf8(text);
        s.taxClass = cls;
        s.rateName = QString::fromUtf8(rate);
        s.total = yen(amount);
        s.byColumn[column] = yen(amount);
        return s;
    };
    // Journal order; the listing sorts by code and voucher number.
    c.sides = {
        side(1, "00001-01", QDate(2024, 4, 10), "5110", "会費収入", 1, "正会員会費 4月", 21, "10%", 1,
             1100000),
        side(2, "00002-01", QDate(2024, 5, 1), "6110", "消耗品費", 0, "コピー用紙", 21, "10%", 1, 198000),
        side(3, "00003-01", QDate(2024, 6, 3), "5210", "補助金収入", 1, "県補助金 備品購入", 3, "10%", 3,
             500000),
        side(4, "00004-01", QDate(2024, 6, 20), "1510", "什器備品", 0, "事務用机", 22, "10%", 2, 330000),
        side(5, "00005-01", QDate(2024, 7, 1), "5310", "受取寄付金", 1, "一般寄付", 4, "", 4, 300000),
        side(6, "00006-01", QDate(2024, 7, 15), "5110", "会費収入", 1, "会費返金", 21, "10%", 1, -11000),
        side(7, "00007-01", QDate(2024, 8, 1), "6140", "旅費交通費", 0, "出張旅費", 11, "5%", 11, 5250),
        side(8, "00008-01", QDate(2024, 9, 30), "6130", "支払保険料", 0, "火災保険", 0, "", 0, 50000),
        side(9, "00009-01", QDate(2025, 3, 31), "5400", "受取利息", 1, "普通預金利息", 0, "", 0, 1200),
        side(10, "00010-01", QDate(2024, 10, 1), "6150", "賃借料", 0, "住宅部分の修繕", 25, "10%", 5, 66000),
    };
    auto taxable = [](int sNo, QDate d, const char* code, const char* name, const char* text, int cls,
                      const char* rate, std::int64_t amount, std::int64_t paid, std::int64_t received,
                      std::int64_t legacy) {
        TaxableSideRow t;
        t.sNo = sNo;
        t.date = d;
        t.code = QString::fromUtf8(code);
        t.name = QString::fromUtf8(name);
        t.description = QString::fromUtf8(text);
        t.taxClass = cls;
        t.rateName = QString::fromUtf8(rate);
        // The old 5 % codes count their amount as 旧課税, the others as 課税金額.
        if (legacy)
            t.legacy = yen(legacy);
        else
            t.taxable = yen(amount);
        if (paid)
            t.paidTax = yen(paid);
        if (received)
            t.receivedTax = yen(received);
        return t;
    };
    // Tax of 1,100,000 at 10 %: 1,100,000 − 1,000,000 = 100,000; of −11,000: −1,000; of
    // 198,000: 18,000; of 330,000: 30,000; of 5,250 at the old 5 %: 250; of 66,000: 6,000.
    c.taxable = {
        taxable(1, QDate(2024, 4, 10), "5110", "会費収入", "正会員会費 4月", 21, "10%", 1100000, 0, 100000,
                0),
        taxable(2, QDate(2024, 5, 1), "6110", "消耗品費", "コピー用紙", 21, "10%", 198000, 18000, 0, 0),
        taxable(3, QDate(2024, 6, 20), "1510", "什器備品", "事務用机", 22, "10%", 330000, 30000, 0, 0),
        taxable(4, QDate(2024, 7, 15), "5110", "会費収入", "会費返金", 21, "10%", -11000, 0, -1000, 0),
        taxable(5, QDate(2024, 8, 1), "6140", "旅費交通費", "出張旅費", 11, "5%", 0, 250, 0, 5250),
        taxable(6, QDate(2024, 10, 1), "6150", "賃借料", "住宅部分の修繕", 25, "10%", 66000, 6000, 0, 0),
    };
    return c;
}

ReportHeader header() {
    ReportHeader h;
    h.title = QStringLiteral("(set by the builder)");
    h.periodFrom = QStringLiteral("令和6年 4月 1日から");
    h.periodTo = QStringLiteral("令和7年 3月31日まで");
    h.corporationLabel = QStringLiteral("法人名");
    h.corporationName = QStringLiteral("公益財団法人テスト協会");
    h.unitLabel = QStringLiteral("会計名");
    h.unitName = QStringLiteral("本部");
    return h;
}

std::vector<ReportTable> listings(bool onlyWithDefaultClass) {
    const TaxCollection c = smallCollection();
    return {accountClassTable(c, true, onlyWithDefaultClass, header()),
            accountClassTable(c, false, onlyWithDefaultClass, header()), classedSidesTable(c, header()),
            taxableSidesTable(c, header())};
}

void expectCsv(const char* golden, const std::vector<ReportTable>& tables) {
    const test::GoldenResult r = test::compareGolden(QString::fromUtf8(golden), reportAsCsv(tables).bytes());
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

TEST(TaxReportsGolden, CsvOfTheFourListingsAsTheScreenOpens) {
    expectCsv("tax/golden/taxlistings.csv", listings(false));
}

TEST(TaxReportsGolden, CsvOfTheAccountsWithADefaultClassAfterAChangeOfTab) {
    const auto tables = listings(true);
    expectCsv("tax/golden/taxlistings_defaultclass.csv", {tables[0], tables[1]});
}

TEST(TaxReportsGolden, PrintoutsOfTheFourListings) {
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("report.pdf"));
    writeReportPdf(reportAsPages(listings(false)), file);
    const test::GoldenResult r =
        test::comparePdfGolden(QStringLiteral("tax/golden/taxlistings.pdf.txt"), file);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

} // namespace
} // namespace k9::tax
