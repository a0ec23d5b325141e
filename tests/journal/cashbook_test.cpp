// SPDX-License-Identifier: GPL-3.0-or-later
// The cash book without a window: the mapping between rows and journal lines as a table of
// cases (receipts, payments, transfers between bank sub-accounts, compound lines, tax
// classes moving with their accounts), the balance brought forward, and writing: every row
// through the voucher rules and all of one "データ書込" or nothing.
#include "journal/cashbook.h"
#include "journal/cashentry.h"
#include "journal/journalfixture.h"
#include "store/unitchart.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

JournalRow line(long long sNo, const char* l, const char* lh, const char* r, const char* rh, long long ly,
                long long ry, int unit = 1) {
    JournalRow j;
    j.sNo = sNo;
    j.subNo = 1;
    j.hizuke = QDate(2015, 5, 1);
    j.lcode = QString::fromUtf8(l);
    j.lhcode = QString::fromUtf8(lh);
    j.rcode = QString::fromUtf8(r);
    j.rhcode = QString::fromUtf8(rh);
    j.lkingaku = Money::fromYen(ly);
    j.rkingaku = Money::fromYen(ry);
    j.flgT = unit;
    return j;
}

struct MappingCase {
    const char* name;
    JournalRow journal;
    const char* fund;
    const char* fundSub;
    // nullopt: no row; otherwise counter code / sub, receipt or payment.
    std::optional<std::tuple<const char*, const char*, long long, long long>> row;
};

TEST(CashBookMapping, JournalLinesBecomeRowsAsTheTableSays) {
    const MappingCase cases[] = {
        {"receipt from income into cash", line(1, "11100", "", "71100", "", 5000, 5000), "11100", "",
         std::tuple{"71100", "", 5000, 0}},
        {"payment of salaries from cash", line(2, "51100", "", "11100", "", 300, 300), "11100", "",
         std::tuple{"51100", "", 0, 300}},
        {"compound line is no row", line(3, "52100", "", "11100", "", 3000, 1000), "11100", "", std::nullopt},
        {"another unit's line", line(4, "11100", "", "71100", "", 10, 10, 2), "11100", "", std::nullopt},
        {"another fund account", line(5, "11200", "001", "71100", "", 10, 10), "11100", "", std::nullopt},
        {"bank receipt in its sub-account", line(6, "11200", "001", "71100", "", 10, 10), "11200", "001",
         std::tuple{"71100", "", 10, 0}},
        {"bank receipt not in the other sub-account", line(6, "11200", "001", "71100", "", 10, 10), "11200",
         "002", std::nullopt},
        {"transfer between sub-accounts: receipt in the target",
         line(7, "11200", "002", "11200", "001", 70, 70), "11200", "002", std::tuple{"11200", "001", 70, 0}},
        {"transfer between sub-accounts: payment in the source",
         line(7, "11200", "002", "11200", "001", 70, 70), "11200", "001", std::tuple{"11200", "002", 0, 70}},
    };
    for (const auto& tc : cases) {
        const CashBookSelection sel{.unit = 1, .fundCode = tc.fund, .fundSub = tc.fundSub};
        const auto row = cashRowOf(tc.journal, sel);
        ASSERT_EQ(row.has_value(), tc.row.has_value()) << tc.name;
        if (!row)
            continue;
        const auto& [code, sub, in, out] = *tc.row;
        EXPECT_EQ(row->counterCode, QString::fromUtf8(code)) << tc.name;
        EXPECT_EQ(row->counterSub, QString::fromUtf8(sub)) << tc.name;
        EXPECT_EQ(row->receipt, in ? Money::fromYen(in) : Money()) << tc.name;
        EXPECT_EQ(row->payment, out ? Money::fromYen(out) : Money()) << tc.name;
    }
}

struct CashFixture : ::testing::Test, test::JournalFixture {
    CashFixture() {
        session.aaa.insertRow("Head", {{"会計期首", QDate(2015, 4, 1)}});
        // Water carries tax class 3 by default; salaries have none.
        session.aaa.run("UPDATE kamoku SET FlgF = 3 WHERE code = '52100'");
        session.aaa.run("UPDATE kamoku SET FlgF = NULL WHERE code = '51100'");
        session.aaa.run("UPDATE kamoku SET FlgG = 1 WHERE code IN ('11100', '11200')");
        session.aaa.run("UPDATE Mkamoku SET \"期首繰越\" = 100000 WHERE code = '11100' AND B_ID = 1");
    }
    BookFacts facts() { return BookFacts::read(session.aaa); }
    void expectWritten(const std::vector<CashBookRow>& rows) {
        const auto e = writeCashRows(session.aaa, facts(), rows);
        ASSERT_FALSE(e) << e->message.toStdString();
    }
    CashBookSelection cash() const {
        return {.unit = 1, .fundCode = "11100", .from = QDate(2015, 5, 1), .to = QDate(2015, 5, 31)};
    }
    JournalRow stored(int sNo, int subNo = 1) {
        Statement st = session.aaa.prepare("SELECT " + journalrow::selectList() +
                                           " FROM denpyou1 WHERE SNo = ?1 AND Sub_No = ?2");
        st.bindInt(1, sNo);
        st.bindInt(2, subNo);
        return st.step() ? journalrow::read(st) : JournalRow{};
    }
};

TEST_F(CashFixture, ReceiptOf5000BecomesDebitCashCreditIncome) {
    CashBookRow r{.sNo = 10,
                  .subNo = 1,
                  .date = QDate(2015, 5, 3),
                  .fundCode = "11100",
                  .counterCode = "71100",
                  .receipt = Money::fromYen(5000),
                  .unit = 1};
    expectWritten({r});
    const JournalRow j = stored(10);
    EXPECT_EQ(j.lcode, QStringLiteral("11100"));
    EXPECT_EQ(j.rcode, QStringLiteral("71100"));
    EXPECT_EQ(j.lkingaku, Money::fromYen(5000));
    EXPECT_EQ(j.rkingaku, Money::fromYen(5000));
    EXPECT_EQ(j.flgT, 1);
}

TEST_F(CashFixture, TaxClassesComeFromTheAccountAndMoveWithTheirSides) {
    // A new payment of water: the counter (debit) side takes water's class 3, cash none.
    CashBookRow r{.sNo = 11,
                  .subNo = 1,
                  .date = QDate(2015, 5, 3),
                  .fundCode = "11100",
                  .counterCode = "52100",
                  .payment = Money::fromYen(800),
                  .unit = 1};
    expectWritten({r});
    EXPECT_EQ(stored(11).lflgS, 3);
    EXPECT_FALSE(stored(11).rflgS);
    // The user keeps another class on water, then turns the row into a receipt: the class
    // goes with water to the credit side.
    const int other =
        session.aaa.scalar("SELECT zeiID FROM syohizei WHERE zeiID <> 3 ORDER BY zeiID DESC LIMIT 1").toInt();
    session.aaa.run("UPDATE denpyou1 SET LflgS = ?1 WHERE SNo = 11", {other});
    auto rows = readCashBook(session.aaa, cash());
    ASSERT_EQ(rows.size(), 1u);
    rows[0].receipt = rows[0].payment;
    rows[0].payment = Money();
    EXPECT_TRUE(rowChanged(rows[0], facts()));
    expectWritten(rows);
    EXPECT_EQ(stored(11).lcode, QStringLiteral("11100"));
    EXPECT_FALSE(stored(11).lflgS);
    EXPECT_EQ(stored(11).rflgS, other);
    // A changed counter account takes its own default: salaries have none.
    rows = readCashBook(session.aaa, cash());
    rows[0].counterCode = "51100";
    expectWritten(rows);
    EXPECT_FALSE(stored(11).rflgS);
    // An unchanged row is not written again.
    rows = readCashBook(session.aaa, cash());
    EXPECT_FALSE(rowChanged(rows[0], facts()));
}

TEST_F(CashFixture, EveryRowPassesTheVoucherRulesAndAWriteIsAllOrNothing) {
    const CashBookRow good{.sNo = 20,
                           .subNo = 1,
                           .date = QDate(2015, 5, 3),
                           .fundCode = "11100",
                           .counterCode = "71100",
                           .receipt = Money::fromYen(100),
                           .unit = 1};
    struct Case {
        const char* name;
        std::function<void(CashBookRow&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"no counter account", [](CashBookRow& r) { r.counterCode.clear(); }, "20-1は伝票が不備です。"},
        {"no amount", [](CashBookRow& r) { r.receipt = Money(); }, "20-1は伝票が不備です。"},
        {"bad sub-account", [](CashBookRow& r) { r.counterSub = "???"; }, "20-1補助科目コードが不正です。"},
        {"code longer than an account", [](CashBookRow& r) { r.counterCode = "711000"; }, "20-1 "},
        {"total line", [](CashBookRow& r) { r.counterCode = "10000"; }, "20-1 "},
        {"bank without sub-account", [](CashBookRow& r) { r.counterCode = "11200"; }, "20-1 "},
        {"before the fiscal year", [](CashBookRow& r) { r.date = QDate(2015, 3, 31); }, "20-1 "},
    };
    for (const auto& tc : cases) {
        CashBookRow bad = good;
        bad.sNo = 21;
        tc.spoil(bad);
        const auto e = writeCashRows(session.aaa, facts(), {good, bad});
        ASSERT_TRUE(e) << tc.name;
        EXPECT_EQ(e->index, 1) << tc.name;
        EXPECT_TRUE(e->message.startsWith(QString::fromUtf8(tc.message).replace("20-1", "21-1")))
            << tc.name << " " << e->message.toStdString();
        EXPECT_EQ(journalRows(), 0) << tc.name;
    }
    // Two lines of one voucher with different dates.
    CashBookRow second = good;
    second.subNo = 2;
    second.date = QDate(2015, 5, 4);
    const auto e = writeCashRows(session.aaa, facts(), {good, second});
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->message.contains(QStringLiteral("同じ伝票番号には同じ日付で入力してください。")));
    EXPECT_EQ(journalRows(), 0);
}

TEST_F(CashFixture, BalancesCountCompoundLinesAndBringTheYearForward) {
    addLine(1, 1, 1, "11100", 20000, "71100", 20000, QDate(2015, 4, 10)); // before the period
    addLine(2, 1, 1, "51100", 5000, "11100", 5000, QDate(2015, 4, 20));
    addLine(3, 1, 1, "52100", 3000, "11100", 1000, QDate(2015, 5, 2)); // compound
    addLine(3, 2, 1, "", 0, "11100", 2000, QDate(2015, 5, 2));
    addLine(4, 1, 1, "11100", 700, "71100", 700, QDate(2015, 5, 9));
    addLine(5, 1, 2, "11100", 999, "71100", 999, QDate(2015, 5, 9)); // another unit
    const auto rows = readCashBook(session.aaa, cash());
    ASSERT_EQ(rows.size(), 1u); // the compound voucher shows no row
    const CashBalances b = cashBalances(session.aaa, cash(), QDate(2015, 4, 1));
    EXPECT_EQ(b.broughtForward, Money::fromYen(100000 + 20000 - 5000));
    EXPECT_EQ(b.receipts, Money::fromYen(700));
    EXPECT_EQ(b.payments, Money::fromYen(3000));
    EXPECT_EQ(b.balance, Money::fromYen(115000 + 700 - 3000));
}

TEST_F(CashFixture, EntryNumbersVouchersAndKeepsIncompleteRowsFromBeingLeft) {
    session.voucherNumbering = 1;
    session.setCurrentUnit(2, QStringLiteral("事業"));
    CashEntry e(session, prompter);
    e.open(QDate(2015, 5, 20));
    EXPECT_EQ(e.selection().fundCode, QStringLiteral("11100"));
    const int row = e.newVoucher();
    ASSERT_EQ(row, 0);
    EXPECT_EQ(e.rows()[0].sNo, 20001); // the first cash voucher of unit 2
    // An incomplete row blocks a change of period and closing.
    EXPECT_FALSE(e.changePeriod(QDate(2015, 4, 1), QDate(2015, 5, 20)));
    EXPECT_EQ(prompter.last(), QStringLiteral("20001-1は伝票が不備です。"));
    EXPECT_EQ(e.selection().from, QDate(2015, 3, 21));
    EXPECT_FALSE(e.close());
    EXPECT_TRUE(e.hasErrorFlag());
    ASSERT_TRUE(e.setCounter(0, "52100"));
    e.setPayment(0, Money::fromYen(1200));
    EXPECT_TRUE(e.close());
    EXPECT_EQ(stored(20001).lcode, QStringLiteral("52100"));
    EXPECT_EQ(stored(20001).lflgS, 3);
    // Deleting removes the journal line at once.
    prompter.answers = {Answer::Yes};
    ASSERT_TRUE(e.deleteRow(0));
    EXPECT_EQ(journalRows(), 0);
}

// The unit selector works on the cash book's own unit: choosing 自動按分 (unit 0) or another
// unit leaves the session's selected unit, and so the main menu, as it was; the rows and the
// printout follow the cash book's unit.
TEST_F(CashFixture, UnitSelectorKeepsTheSessionsUnit) {
    addLine(1, 1, 1, "11100", 300, "71100", 300, QDate(2015, 5, 10));
    addLine(2, 1, 0, "11100", 700, "71100", 700, QDate(2015, 5, 11)); // a common line
    addLine(3, 1, 2, "51100", 900, "11100", 900, QDate(2015, 5, 12));
    CashEntry e(session, prompter);
    e.open(QDate(2015, 5, 31));
    ASSERT_EQ(e.selection().unit, 1);
    struct Step {
        int unit;
        const char* name;
        long long sNo;
    };
    for (const Step& step : {Step{0, "自動按分", 2}, Step{2, "事業", 3}, Step{1, "本部", 1}}) {
        ASSERT_TRUE(e.changeUnit(step.unit)) << step.name;
        EXPECT_EQ(e.selection().unit, step.unit);
        ASSERT_EQ(e.count(), 1) << step.name;
        EXPECT_EQ(e.rows()[0].sNo, step.sNo) << step.name;
        EXPECT_EQ(e.unitName(), QString::fromUtf8(step.name));
        EXPECT_EQ(e.report(session).header.unitName, QString::fromUtf8(step.name));
        EXPECT_EQ(session.currentUnit, 1) << step.name;
        EXPECT_EQ(session.currentUnitText, QStringLiteral("1")) << step.name;
        EXPECT_EQ(session.currentUnitName, QStringLiteral("本　部")) << step.name;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

} // namespace
