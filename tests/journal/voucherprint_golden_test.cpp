// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the printed vouchers in their seven layouts and of the journal book, on a
// small book of unit 1: a receipt voucher of two lines with a tax class and a sub-account, a
// payment voucher of nine lines (continued on a second form), a transfer between two fund
// accounts, and a voucher of a receipt and a payment.
#include "journal/journalbook.h"
#include "journal/journalfixture.h"
#include "journal/voucherformprint.h"
#include "output/reportrenderers.h"
#include "store/yearheader.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Builds the book in the constructor, renders each printout to CSV and to a PDF in the temporary
// directory, and compares both with stored golden files.
struct VoucherPrintGolden : ::testing::Test, JournalFixture {
    QTemporaryDir out;

    VoucherPrintGolden() {
        session.corporationName = QStringLiteral("公益財団法人テスト協会");
        session.datePrintStyle = 1;
        // Marking both accounts as fund accounts in kamoku and Mkamoku makes voucher 1 receipts
        // only, voucher 2 payments only, voucher 3 a move between fund accounts and voucher 4
        // mixed, which gives the form titles their kinds.
        session.aaa.run("UPDATE kamoku SET FlgG = 1 WHERE code IN ('11100', '11200')");
        session.aaa.run("UPDATE Mkamoku SET FlgG = 1 WHERE code IN ('11100', '11200')");
        updateYearHeader(session.www, [](YearHeader& h) {
            h.corporationName = QStringLiteral("公益財団法人テスト協会");
            h.fiscalYearStart = QDate(2015, 4, 1);
            // The fourth seal is left empty, so the goldens also cover a blank seal box.
            h.seals = {QStringLiteral("理事長"), QStringLiteral("事務局長"), QStringLiteral("経理"),
                       QString(), QStringLiteral("起票")};
        });
        addLine(1, 1, 1, "11100", 12000, "71100", 12000, QDate(2015, 5, 8));
        addLine(1, 2, 1, "11200", 30000, "71100", 30000, QDate(2015, 5, 8));
        session.aaa.run(
            "UPDATE denpyou1 SET tekiyou1 = '会費', tekiyou2 = '５月分', RflgS = 1 WHERE SNo = 1");
        // Gives only the second line of voucher 1 the sub-account '001'.
        session.aaa.run("UPDATE denpyou1 SET LHcode = '001' WHERE SNo = 1 AND Sub_No = 2");
        for (int i = 1; i <= 9; ++i) {
            addLine(2, i, 1, i % 2 ? "51100" : "52100", 1000 * i, "11100", 1000 * i, QDate(2015, 5, 12));
            // The placeholders ?1 and ?2 take the description text and the line number from the
            // list, in that order.
            session.aaa.run("UPDATE denpyou1 SET tekiyou1 = ?1 WHERE SNo = 2 AND Sub_No = ?2",
                            {QStringLiteral("支払%1").arg(i), i});
        }
        addLine(3, 1, 1, "11200", 50000, "11100", 50000, QDate(2015, 5, 20));
        session.aaa.run("UPDATE denpyou1 SET LHcode = '002', tekiyou1 = '預け入れ' WHERE SNo = 3");
        addLine(4, 1, 1, "11100", 8000, "71100", 8000, QDate(2015, 5, 20));
        addLine(4, 2, 1, "52100", 3000, "11100", 3000, QDate(2015, 5, 20));
    }

    // Checks the CSV and the PDF on their own, so a failure of either is reported with its own
    // message.
    void expect(const QString& name, const std::vector<ReportTable>& tables) {
        const GoldenResult csv =
            compareGolden(QStringLiteral("journal/golden/%1.csv").arg(name), reportAsCsv(tables).bytes());
        EXPECT_TRUE(csv.ok) << csv.message.toStdString();
        // Every call writes to the same file, overwriting the previous report.
        const QString file = out.filePath(QStringLiteral("report.pdf"));
        writeReportPdf(reportAsPages(tables), file);
        const GoldenResult pdf =
            comparePdfGolden(QStringLiteral("journal/golden/%1.pdf.txt").arg(name), file);
        EXPECT_TRUE(pdf.ok) << pdf.message.toStdString();
    }

    std::vector<ReportTable> forms(int layout) {
        VoucherPrintOptions o;
        o.unit = 1;
        o.layout = layout;
        o.order = VoucherOrder::ByDate;
        o.from = QDate(2015, 4, 1);
        o.to = QDate(2016, 3, 31);
        // Makes each form's title follow the kinds of its voucher's lines, over the whole fiscal
        // year of unit 1.
        o.separateKinds = true;
        return printVoucherForms(session, o, readTotalLineChoice(session.aaa, false));
    }
};

TEST_F(VoucherPrintGolden, SevenLayouts) {
    // Layouts 0 up to kLayoutCount − 1, each with its own golden named after its index, e.g.
    // vouchers_layout3.
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        expect(QStringLiteral("vouchers_layout%1").arg(layout), forms(layout));
    }
}

TEST_F(VoucherPrintGolden, JournalBook) {
    // Covers May only, where all four vouchers fall, with a new page for each day.
    JournalBookOptions o{.unit = 1, .from = QDate(2015, 5, 1), .to = QDate(2015, 5, 31), .dailyPages = true};
    expect(QStringLiteral("journalbook"),
           {printJournalBook(session, o, readTotalLineChoice(session.aaa, false))});
}

} // namespace
} // namespace k9::test
