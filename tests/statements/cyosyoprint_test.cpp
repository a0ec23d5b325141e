// SPDX-License-Identifier: GPL-3.0-or-later
// What the printed statements carry beyond their texts: a page per form, red receipt titles,
// the seal boxes with their titles and diagonal lines, the receipt section's choices, the
// heading total of 書式２, and the dispatch to the layouts of the work table.
#include "statements/cyosyofixture.h"
#include "statements/cyosyoprint.h"
#include "store/errors.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct CyosyoPrint : ::testing::Test, CyosyoFixture {
    CyosyoPrint() {
        line(1, 1, 1, "11100", 30000, "71100", 30000, QDate(2015, 5, 1), "山田", "会費");
        line(2, 1, 1, "51100", 12000, "11100", 12000, QDate(2015, 5, 2), "佐藤", "用品");
        line(2, 2, 1, "52110", 800, "11100", 800, QDate(2015, 5, 2), "鉄道", "電車賃");
        recreateCyosyoTable(session.www);
    }
    CyosyoSettings settings(int layout) {
        CyosyoSettings s;
        s.layout = layout;
        s.fromNo = "1";
        s.toNo = "2";
        s.titles = {"理事長", "", "局長", "", "", "", "", ""};
        s.diagonals = true;
        return s;
    }
    std::vector<ReportTable> print(const CyosyoSettings& s) {
        return cyosyoReports(readCyosyoContext(session, s), s);
    }

    static std::vector<const ReportTable::Row*> rowsWith(const ReportTable& t, const QString& text) {
        std::vector<const ReportTable::Row*> out;
        for (const auto& r : t.rows)
            for (const auto& c : r.cells)
                if (c.text == text) {
                    out.push_back(&r);
                    break;
                }
        return out;
    }
    static QStringList groups(const ReportTable& t) {
        QStringList out;
        for (const auto& r : t.rows)
            if (out.isEmpty() || out.back() != r.group)
                out << r.group;
        return out;
    }
};

// 書式１: a page per line, the receipt's title red and the payment's black, eight seal boxes with
// diagonals on the blank ones, the receipt section on payments only.
TEST_F(CyosyoPrint, LayoutOnePagesTitlesAndSeals) {
    const auto tables = print(settings(0));
    ASSERT_EQ(tables.size(), 1u);
    const ReportTable& t = tables[0];
    EXPECT_TRUE(t.page.newPageOnGroup);
    EXPECT_EQ(groups(t), (QStringList{"1-1", "2-1", "2-2"}));
    const auto receipts = rowsWith(t, QStringLiteral("収　入　調　書"));
    const auto payments = rowsWith(t, QStringLiteral("支　出　調　書"));
    ASSERT_EQ(receipts.size(), 1u);
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_EQ(receipts[0]->printText, QColor(255, 0, 0));
    EXPECT_FALSE(payments[0]->printText.isValid());
    EXPECT_EQ(receipts[0]->outputs, ReportOutputs(ReportOutput::Print));
    int sealRows = 0;
    for (const auto& r : t.rows)
        if (!r.seals.isEmpty()) {
            ++sealRows;
            EXPECT_EQ(r.seals, (QStringList{"理事長", "", "局長", "", "", "", "", ""}));
            EXPECT_TRUE(r.sealDiagonals);
        }
    EXPECT_EQ(sealRows, 3);
    EXPECT_EQ(rowsWith(t, QStringLiteral("領　　　収　　　書")).size(), 2u);
    EXPECT_EQ(rowsWith(t, QStringLiteral("上記のとおり収入しました。")).size(), 1u);
    EXPECT_EQ(rowsWith(t, QStringLiteral("氏名　　　　　　　　　　　　　　　　　印")).size(), 2u);
}

// The receipt section's choices: "表示しない" leaves out the name line on 書式１ but not on 書式５;
// "領収書・請求書の表示しない" blanks 書式５'S section; 書式５ always prints the standard wording.
TEST_F(CyosyoPrint, ReceiptSectionChoices) {
    CyosyoSettings s = settings(0);
    s.hideNameSeal = true;
    s.receiptWording = QStringLiteral("受領しました。");
    ReportTable one = print(s)[0];
    EXPECT_TRUE(rowsWith(one, QStringLiteral("氏名　　　　　　　　　　　　　　　　　印")).empty());
    EXPECT_EQ(rowsWith(one, QStringLiteral("受領しました。")).size(), 2u);
    s.layout = 4;
    ReportTable five = print(s)[0];
    EXPECT_EQ(rowsWith(five, QStringLiteral("氏名　　　　　　　　　　　　　　　　　印")).size(), 2u);
    EXPECT_EQ(rowsWith(five, kCyosyoDefaultReceiptWording).size(), 2u);
    s.hideReceiptInvoice = true;
    five = print(s)[0];
    EXPECT_TRUE(rowsWith(five, QStringLiteral("領　　　収　　　書")).empty());
    // Without diagonal lines the seal rows say so.
    s.diagonals = false;
    for (const auto& r : print(s)[0].rows) {
        if (!r.seals.isEmpty()) {
            EXPECT_FALSE(r.sealDiagonals);
        }
    }
}

// 書式２: a page per voucher, its heading total the sum of the voucher's debit amounts, and the
// invoice and receipt at the foot of a payment statement only.
TEST_F(CyosyoPrint, LayoutTwoPerVoucher) {
    const ReportTable t = print(settings(1))[0];
    EXPECT_EQ(groups(t), (QStringList{"1", "2"}));
    EXPECT_EQ(rowsWith(t, QStringLiteral("合　計　12,800")).size(), 1u);
    EXPECT_EQ(rowsWith(t, QStringLiteral("合　計　30,000")).size(), 1u);
    const auto invoices = rowsWith(t, QStringLiteral("請　求　書"));
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0]->group, QStringLiteral("2"));
}

// A range without lines gives no table for the layouts printed from the journal; a layout
// outside the eleven is refused.
TEST_F(CyosyoPrint, DispatchOverTheLayouts) {
    CyosyoSettings s = settings(0);
    s.fromNo = "50";
    s.toNo = "60";
    for (int layout : {0, 1, 2, 4, 10}) {
        s.layout = layout;
        EXPECT_TRUE(print(s).empty()) << layout;
    }
    s.layout = 2;
    s.fromNo = "1";
    EXPECT_EQ(print(s).size(), 1u);
    s.layout = kCyosyoLayoutCount;
    EXPECT_THROW(print(s), K9Error);
}

} // namespace
} // namespace k9::test
