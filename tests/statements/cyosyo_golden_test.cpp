// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the receipt and payment statements printed straight from the journal
// (書式１, ２, ３, ５, １１) on a small range: a receipt, a payment of two lines (one on a deposit's
// sub-account), a line between two balance-sheet accounts and a refund. Each layout is taken with
// other settings (method blank or set, 摘要名表示, the receipt section shown or not) so that the
// goldens hold each rule's printed result: the CSV byte for byte and the PDF's text.
#include "output/reportrenderers.h"
#include "statements/cyosyofixture.h"
#include "statements/cyosyoprint.h"
#include "store/programheader.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct CyosyoGolden : ::testing::Test, CyosyoFixture {
    QTemporaryDir out;

    CyosyoGolden() {
        updateProgramHeader(
            session.hm, [](ProgramHeader& h) { h.corporationName = QStringLiteral("公益財団法人　見本会"); });
        line(1, 1, 1, "11100", 30000, "71100", 30000, QDate(2015, 5, 1), "山田太郎", "５月分会費");
        line(2, 1, 1, "51100", 12000, "11200", 12000, QDate(2015, 5, 2), "佐藤商店", "事務用品", "", "001");
        line(2, 2, 1, "52110", 800, "11100", 800, QDate(2015, 5, 2), "東西鉄道", "出張電車賃");
        line(3, 1, 2, "11100", 5000, "21100", 5000, QDate(2015, 5, 3), "仮受", "運転資金");
        line(4, 1, 2, "11100", 500, "51100", 500, QDate(2015, 5, 4), "佐藤商店", "返品");
        recreateCyosyoTable(session.www);
    }

    CyosyoSettings settings(int layout) {
        CyosyoSettings s;
        s.layout = layout;
        s.fromNo = "1";
        s.toNo = "4";
        s.issueDate = QDate(2015, 6, 1);
        s.year = "2015年度";
        s.titles = {"理事長", "常務理事", "", "事務局長", "", "係長", "", "担当"};
        s.diagonals = true;
        s.addressee = "○○協会　殿";
        return s;
    }

    void expectGoldens(const char* name, const CyosyoSettings& s) {
        const std::vector<ReportTable> tables = cyosyoReports(readCyosyoContext(session, s), s);
        ASSERT_EQ(tables.size(), 1u);
        const QString base = QStringLiteral("statements/golden/%1").arg(QString::fromUtf8(name));
        const GoldenResult csv = compareGolden(base + QStringLiteral(".csv"), reportAsCsv(tables).bytes());
        EXPECT_TRUE(csv.ok) << csv.message.toStdString();
        const QString file = out.filePath(QStringLiteral("cyosyo.pdf"));
        writeReportPdf(reportAsPages(tables), file);
        const GoldenResult pdf = comparePdfGolden(base + QStringLiteral(".pdf.txt"), file);
        EXPECT_TRUE(pdf.ok) << pdf.message.toStdString();
    }
};

// 書式１ with the method left blank: the counter account's name stands in for it; the name-and-seal
// line of the receipt section is left out.
TEST_F(CyosyoGolden, LayoutOne) {
    CyosyoSettings s = settings(0);
    s.method = "";
    s.hideNameSeal = true;
    expectGoldens("cyosyo1", s);
}

// 書式２ with "領収書・請求書の表示しない": the 起票日 and the counter accounts print, the footer is
// blank.
TEST_F(CyosyoGolden, LayoutTwo) {
    CyosyoSettings s = settings(1);
    s.hideReceiptInvoice = true;
    expectGoldens("cyosyo2", s);
}

TEST_F(CyosyoGolden, LayoutThree) {
    expectGoldens("cyosyo3", settings(2));
}

// 書式５ with the method blank (the counter account and its sub-account) and the code range on
// cash and the deposit: the refund and the line to a liability debiting cash are receipts.
TEST_F(CyosyoGolden, LayoutFive) {
    CyosyoSettings s = settings(4);
    s.method = "";
    s.codeFrom = "11100";
    s.codeTo = "11200";
    s.receiptWording = "使われない文言";
    expectGoldens("cyosyo5", s);
}

// 書式１１ with 摘要１＝内容: the descriptions change places.
TEST_F(CyosyoGolden, LayoutEleven) {
    CyosyoSettings s = settings(10);
    s.descriptionOrder = 1;
    expectGoldens("cyosyo11", s);
}

} // namespace
} // namespace k9::test
