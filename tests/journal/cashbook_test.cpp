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

// A new side takes its account's default class as entry uses it on the row's date: water's
// default 3 is written as 23 after 2019-09-30; a stored line keeps the class it holds.
TEST_F(CashFixture, ANewSideTakesTheDatedDefaultTaxClass) {
    const struct {
        QDate date;
        int written;
    } cases[] = {{QDate(2019, 9, 30), 3}, {QDate(2019, 10, 1), 23}};
    long long sNo = 30;
    for (const auto& c : cases) {
        CashBookRow r{.sNo = ++sNo,
                      .subNo = 1,
                      .date = c.date,
                      .fundCode = "11100",
                      .counterCode = "52100",
                      .payment = Money::fromYen(800),
                      .unit = 1};
        expectWritten({r});
        EXPECT_EQ(stored(static_cast<int>(sNo)).lflgS, c.written)
            << c.date.toString(Qt::ISODate).toStdString();
    }
    // A stored line with the old class is left as it is.
    session.aaa.run("UPDATE denpyou1 SET LflgS = 3 WHERE SNo = 32");
    CashBookSelection sel = cash();
    sel.from = QDate(2019, 10, 1);
    sel.to = QDate(2019, 10, 31);
    const auto rows = readCashBook(session.aaa, sel);
    ASSERT_EQ(rows.size(), 1u);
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

// Vouchers entered out of date order: later numbers on earlier dates, two vouchers on one
// day, a voucher of two lines stored second line first, and a compound voucher that is no
// row but moves the cash. Before the period: a receipt brought forward.
struct BookOrderFixture : CashFixture {
    BookOrderFixture() {
        addLine(1, 1, 1, "11100", 1000, "71100", 1000, QDate(2015, 5, 20));
        addLine(2, 1, 1, "51100", 300, "11100", 300, QDate(2015, 5, 3));
        addLine(4, 1, 1, "51100", 100, "11100", 100, QDate(2015, 5, 10));
        addLine(3, 2, 1, "11100", 500, "71100", 500, QDate(2015, 5, 10));
        addLine(3, 1, 1, "52100", 200, "11100", 200, QDate(2015, 5, 10));
        addLine(7, 1, 1, "52100", 3000, "11100", 1000, QDate(2015, 5, 15)); // compound
        addLine(7, 2, 1, "", 0, "11100", 2000, QDate(2015, 5, 15));
        addLine(8, 1, 1, "11100", 20000, "71100", 20000, QDate(2015, 4, 15)); // before the period
    }
    static QStringList keys(const std::vector<CashBookRow>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.date.toString("MM/dd") + ' ' + r.key();
        return out;
    }
};

TEST_F(BookOrderFixture, RowsReadByDateThenVoucherThenLine) {
    std::vector<FundMovement> others;
    const auto rows = readCashBook(session.aaa, cash(), &others);
    EXPECT_EQ(keys(rows), (QStringList{"05/03 2-1", "05/10 3-1", "05/10 3-2", "05/10 4-1", "05/20 1-1"}));
    // The compound voucher's two lines move the cash by 3,000 on 5/15.
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0].amount, Money::fromYen(-1000));
    EXPECT_EQ(others[1].amount, Money::fromYen(-2000));
    EXPECT_EQ(others[1].date, QDate(2015, 5, 15));
}

TEST_F(BookOrderFixture, EveryRowShowsTheBalanceAfterItFromTheBalanceBroughtForward) {
    CashEntry e(session, prompter);
    e.open(QDate(2015, 5, 31));
    ASSERT_TRUE(e.changePeriod(QDate(2015, 5, 1), QDate(2015, 5, 31)));
    EXPECT_EQ(keys(e.rows()), (QStringList{"05/03 2-1", "05/10 3-1", "05/10 3-2", "05/10 4-1", "05/20 1-1"}));
    EXPECT_EQ(e.balances().broughtForward, Money::fromYen(120000));
    auto balances = [&] {
        std::vector<long long> out;
        for (int i = 0; i < e.count(); ++i)
            out.push_back(e.balanceAfter(i).yen());
        return out;
    };
    // 120,000 − 300 − 200 + 500 − 100, then the compound voucher's 3,000 and + 1,000: the last
    // row's balance is the closing balance.
    EXPECT_EQ(balances(), (std::vector<long long>{119700, 119500, 120000, 119900, 117900}));
    EXPECT_EQ(e.balances().balance, Money::fromYen(117900));
    // A typed amount moves the balance of its row and of every row after it.
    e.setPayment(0, Money::fromYen(1300));
    EXPECT_EQ(balances(), (std::vector<long long>{118700, 118500, 119000, 118900, 116900}));
    // A new row stands at the end with the balance after it.
    const int row = e.newVoucher();
    ASSERT_EQ(row, 5);
    ASSERT_TRUE(e.setCounter(row, "71100"));
    e.setReceipt(row, Money::fromYen(50));
    EXPECT_EQ(e.balanceAfter(row), Money::fromYen(116950));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.texts().join('|').toStdString();
}

// The cursor follows its line when データ書込 or 再  計  算 puts the book in order: a row typed
// at the end with an earlier date is found in its place; no row stays no row; a refused write
// leaves the rows where they were.
TEST_F(BookOrderFixture, TheCursorFollowsItsLineWhenTheBookIsPutInOrder) {
    CashEntry e(session, prompter);
    e.open(QDate(2015, 5, 31));
    ASSERT_TRUE(e.changePeriod(QDate(2015, 5, 1), QDate(2015, 5, 31)));
    const int typed = e.newVoucher();
    ASSERT_EQ(typed, 5);
    e.setDate(typed, QDate(2015, 5, 4));
    ASSERT_TRUE(e.setCounter(typed, "71100"));
    e.setReceipt(typed, Money::fromYen(4000));
    EXPECT_EQ(e.writeBookFollowing(typed), std::optional<int>(1));
    EXPECT_EQ(e.rows()[1].sNo, 9);
    // The last row before (05/20 1-1) is still the last one after a recalculation.
    EXPECT_EQ(e.recalculateFollowing(e.count() - 1), std::optional<int>(e.count() - 1));
    EXPECT_EQ(e.recalculateFollowing(-1), std::optional<int>(-1));
    // An incomplete row refuses the write: nullopt, and the refused row is named.
    const int incomplete = e.newVoucher();
    e.setReceipt(incomplete, Money::fromYen(10));
    EXPECT_EQ(e.writeBookFollowing(0), std::nullopt);
    EXPECT_EQ(e.errorRow(), incomplete);
}

// データ書込 writes, puts a row typed on an earlier date in its place, says how many lines it
// wrote and moves 収入, 支出 and 残高 without 再  計  算.
TEST_F(BookOrderFixture, WritingPutsTheBookInOrderAndSaysWhatItWrote) {
    CashEntry e(session, prompter);
    e.open(QDate(2015, 5, 31));
    ASSERT_TRUE(e.changePeriod(QDate(2015, 5, 1), QDate(2015, 5, 31)));
    const int row = e.newVoucher();
    ASSERT_EQ(e.rows()[static_cast<size_t>(row)].sNo, 9);
    e.setDate(row, QDate(2015, 5, 4));
    ASSERT_TRUE(e.setCounter(row, "71100"));
    e.setReceipt(row, Money::fromYen(4000));
    ASSERT_TRUE(e.writeBook());
    EXPECT_EQ(e.writtenCount(), 1);
    e.tellWritten();
    EXPECT_EQ(prompter.last(), QStringLiteral("1件の仕訳を書き込みました。"));
    EXPECT_EQ(keys(e.rows()),
              (QStringList{"05/03 2-1", "05/04 9-1", "05/10 3-1", "05/10 3-2", "05/10 4-1", "05/20 1-1"}));
    EXPECT_EQ(e.rowOf(9, 1), 1);
    EXPECT_EQ(e.balanceAfter(1), Money::fromYen(123700));
    EXPECT_EQ(e.balances().receipts, Money::fromYen(5500));
    EXPECT_EQ(e.balances().balance, Money::fromYen(121900));
    EXPECT_EQ(e.balanceAfter(e.count() - 1), Money::fromYen(121900));
    // Nothing changed since: it says so.
    ASSERT_TRUE(e.writeBook());
    EXPECT_EQ(e.writtenCount(), 0);
    e.tellWritten();
    EXPECT_EQ(prompter.last(), QStringLiteral("書き込む変更はありませんでした。"));
    // Deleting a written row takes it out of the totals at once.
    prompter.answers = {Answer::Yes};
    ASSERT_TRUE(e.deleteRow(1));
    EXPECT_EQ(e.balances().balance, Money::fromYen(117900));
    EXPECT_EQ(e.balanceAfter(e.count() - 1), Money::fromYen(117900));
}

TEST(CashBookRunningBalance, MovementsStandInTheirPlaceAndUndatedRowsAddOnly) {
    auto row = [](QDate d, long long sNo, long long in, long long out) {
        CashBookRow r;
        r.date = d;
        r.sNo = sNo;
        r.subNo = 1;
        if (in)
            r.receipt = Money::fromYen(in);
        if (out)
            r.payment = Money::fromYen(out);
        return r;
    };
    const std::vector<FundMovement> others = {
        {QDate(2015, 5, 2), 5, 1, Money::fromYen(-10)},   // before the first row
        {QDate(2015, 5, 5), 1, 1, Money::fromYen(100)},   // same day, lower number: before row 2
        {QDate(2015, 5, 5), 3, 1, Money::fromYen(1000)},  // same day, higher number: after row 2
        {QDate(2015, 5, 31), 9, 1, Money::fromYen(5000)}, // after the last row: closing balance only
    };
    const std::vector<CashBookRow> rows = {row(QDate(2015, 5, 3), 4, 1, 0), row(QDate(2015, 5, 5), 2, 0, 2),
                                           row(QDate(2015, 5, 6), 6, 0, 0), row(QDate(), 7, 20, 0)};
    std::vector<long long> got;
    for (Money m : runningBalances(rows, Money::fromYen(50), others))
        got.push_back(m.yen());
    EXPECT_EQ(got, (std::vector<long long>{41, 139, 1139, 1159}));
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
    // Dated in the fixture's year, the row takes water's default class as it stands.
    e.setDate(0, QDate(2015, 5, 20));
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
