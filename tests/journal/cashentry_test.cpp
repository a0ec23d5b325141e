// SPDX-License-Identifier: GPL-3.0-or-later
// The cash book's typing and keyboard flow without a window: what each cell takes from the
// text typed into it (a table of column, text and row → taken or the message), and where Enter
// leaves the cursor and which picker it opens (a table of column, row and the pickers' answers
// → the next cell, the pickers opened, the message), as the screen Tinput4 follows them.
#include "journal/cashentry.h"
#include "journal/journalfixture.h"
#include "store/session.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

// Pickers that answer as a case says and write down what was opened: "account:NEAR",
// "sub:ACCOUNT/NEAR", "description:DEBIT/CREDIT@UNIT".
struct FakePickers {
    // An empty optional here, like the empty description below, is the answer the cases give for a
    // picker closed without a choice; the Enter cases then expect the cursor to stay in the cell
    // and the row unchanged.
    std::optional<QString> account, sub;
    QString description;
    // Each picker call appends one entry in call order, and each case compares the whole list, so
    // a picker opened when none was expected fails the case as surely as a missing one.
    QStringList opened;

    // The lambdas capture this and the session by reference, so this object and the session must
    // outlive the returned EntryPickers; each case keeps its FakePickers alive across the enter()
    // call that uses them.
    EntryPickers pickers(Session& session) {
        EntryPickers p;
        p.account = [this](const QString& near) {
            opened << "account:" + near;
            return account;
        };
        p.subAccount = [this](const QString& code, const QString& near) {
            opened << "sub:" + code + '/' + near;
            return sub;
        };
        // The debit and credit codes are read from the session when the picker opens, so the
        // recorded text shows what enter() had put there just before; a receipt against 71100 in
        // unit 1 records "description:11100/71100@1", and a call with no unit records @-1.
        p.description = [this, &session](std::optional<int> unit) {
            opened << QStringLiteral("description:%1/%2@%3")
                          .arg(session.pickedDebitCode, session.pickedCreditCode)
                          .arg(unit.value_or(-1));
            return description;
        };
        return p;
    }
};

// JournalFixture is a base class, so its session and prompter exist before entry is built from
// them; each test starts with one CashEntry opened on 2015-05-31 and one new voucher row.
struct CashEntryFixture : ::testing::Test, test::JournalFixture {
    CashEntry entry{session, prompter};
    int row = -1;

    CashEntryFixture() {
        // The year header's start of 2015-04-01 puts the 2015-05-31 opening date inside the year;
        // the cases below rely on codes 11100 and 11200 carrying this FlgG marking.
        session.aaa.insertRow("Head", {{"会計期首", QDate(2015, 4, 1)}});
        session.aaa.run("UPDATE kamoku SET FlgG = 1 WHERE code IN ('11100', '11200')");
        entry.open(QDate(2015, 5, 31));
        // newVoucher() returns -1 when it adds nothing, and current() would then index out of
        // range, so the tests using current() depend on this first row being added.
        row = entry.newVoucher();
    }
    const CashBookRow& current() const { return entry.rows()[static_cast<size_t>(row)]; }
};

using C = CashEntry;

// One typing case: the column and the typed text, the expected message prefix, and a getter whose
// text after typing must equal stored.
struct TypeCase {
    const char* name;
    int column;
    const char* typed;
    const char* message; // empty: taken
    std::function<QString(const CashBookRow&)> field;
    // Expected even when typing is refused: the field then keeps the value the loop reset it to,
    // for example "2015-05-31" for a date or "none/none" for the amounts.
    const char* stored; // the field after typing
};

// An empty amount prints as "none", so a cleared cell and a typed zero give different texts.
QString yen(Money m) {
    return m.isEmpty() ? QStringLiteral("none") : QString::number(m.yen());
}

// Each case resets the date, both amounts and both descriptions first, so no case depends on the
// one before; the counter and sub-account are not reset, and their cases compare only their own
// field.
TEST_F(CashEntryFixture, TypedCellsTakeWhatTheirColumnAllows) {
    // An invalid date, as left by typing only a blank, prints as "none".
    const auto date = [](const CashBookRow& r) {
        return r.date.isValid() ? r.date.toString(Qt::ISODate) : "none";
    };
    // Both amounts go into one text because typing one of them clears the other, as the next test
    // shows.
    const auto amounts = [](const CashBookRow& r) { return yen(r.receipt) + '/' + yen(r.payment); };
    // Codes are trimmed (" 711 " gives "711") but descriptions are kept as typed, blanks included;
    // twelve digits are the largest amount taken and thirteen are refused; a 41-byte or
    // tab-holding description is refused and leaves the field empty.
    const TypeCase cases[] = {
        {"date with slashes", C::Date, "2015/05/10", "", date, "2015-05-10"},
        {"date without leading zeros", C::Date, "2015/5/9", "", date, "2015-05-09"},
        {"date with dashes", C::Date, "2015-05-08", "", date, "2015-05-08"},
        {"date of digits", C::Date, "20150507", "", date, "2015-05-07"},
        {"date emptied", C::Date, " ", "", date, "none"},
        {"no such day", C::Date, "2015/02/30",
         "日付【2015/02/30】が正しくありません。年/月/日で入れてください。", date, "2015-05-31"},
        {"date of words", C::Date, "today", "日付【today】が正しくありません。年/月/日で入れてください。",
         date, "2015-05-31"},
        {"partial counter kept as typed", C::Counter, " 711 ", "",
         [](const CashBookRow& r) { return r.counterCode; }, "711"},
        {"sub-account code trimmed", C::CounterSub, "002 ", "",
         [](const CashBookRow& r) { return r.counterSub; }, "002"},
        {"receipt with separators", C::Receipt, "1,200", "", amounts, "1200/none"},
        {"payment of twelve digits", C::Payment, "999999999999", "", amounts, "none/999999999999"},
        {"receipt emptied", C::Receipt, "", "", amounts, "none/none"},
        {"payment of thirteen digits", C::Payment, "1000000000000",
         "金額【1000000000000】が正しくありません。", amounts, "none/none"},
        {"negative receipt", C::Receipt, "-5", "金額【-5】が正しくありません。", amounts, "none/none"},
        {"fraction of a yen", C::Payment, "12.5", "金額【12.5】が正しくありません。", amounts, "none/none"},
        {"amount of words", C::Receipt, "abc", "金額【abc】が正しくありません。", amounts, "none/none"},
        {"description", C::Description1, " 水道代 ", "", [](const CashBookRow& r) { return r.tekiyou1; },
         " 水道代 "},
        {"second description", C::Description2, "６月分", "", [](const CashBookRow& r) { return r.tekiyou2; },
         "６月分"},
        {"description of 41 bytes", C::Description1, "12345678901234567890123456789012345678901",
         "摘要名: ", [](const CashBookRow& r) { return r.tekiyou1; }, ""},
        {"description with a tab", C::Description2, "a\tb",
         "摘要名: ", [](const CashBookRow& r) { return r.tekiyou2; }, ""},
    };
    for (const auto& tc : cases) {
        entry.setDate(row, QDate(2015, 5, 31));
        entry.setReceipt(row, Money());
        entry.setPayment(row, Money());
        entry.setDescription(row, 1, {});
        entry.setDescription(row, 2, {});
        // typeCell() both stores the value and reports the outcome; on refusal the row keeps its
        // earlier value.
        const CashCellEdit edit = entry.typeCell(row, tc.column, QString::fromUtf8(tc.typed));
        const QString message = QString::fromUtf8(tc.message);
        // A case is taken exactly when it expects no message.
        EXPECT_EQ(edit.accepted, message.isEmpty()) << tc.name;
        // Only the start of the message is compared, so a message that goes on after the expected
        // prefix, such as "摘要名: ", still matches.
        EXPECT_TRUE(message.isEmpty() ? edit.message.isEmpty() : edit.message.startsWith(message))
            << tc.name << ": " << edit.message.toStdString();
        EXPECT_EQ(tc.field(current()), QString::fromUtf8(tc.stored)) << tc.name;
    }
    // Typing shows nothing itself: the screen shows the message.
    EXPECT_TRUE(prompter.shown.empty()) << prompter.texts().join('|').toStdString();
}

// With the receipt of 500 cleared by the payment of 300, the balance after the row is -300, so the
// balance takes the payment alone, and changing the account code does not move it.
TEST_F(CashEntryFixture, OneAmountClearsTheOtherAndMovesTheBalances) {
    ASSERT_TRUE(entry.typeCell(row, C::Receipt, "500").accepted);
    const CashCellEdit edit = entry.typeCell(row, C::Payment, "300");
    EXPECT_TRUE(edit.accepted);
    EXPECT_TRUE(edit.balancesMoved);
    EXPECT_TRUE(current().receipt.isEmpty());
    EXPECT_EQ(entry.balanceAfter(row), Money::fromYen(-300));
    EXPECT_FALSE(entry.typeCell(row, C::Counter, "71100").balancesMoved);
}

// isTypedColumn() is static and is asked for every column from 0 to ColumnCount - 1; the list must
// be exactly these seven, in column order.
TEST_F(CashEntryFixture, OnlyTheInputColumnsTakeText) {
    QList<int> typed;
    for (int c = 0; c < C::ColumnCount; ++c)
        if (CashEntry::isTypedColumn(c))
            typed << c;
    EXPECT_EQ(typed, (QList<int>{C::Date, C::Counter, C::CounterSub, C::Receipt, C::Payment, C::Description1,
                                 C::Description2}));
    // Computed and display columns refuse typing even with text that would be valid elsewhere.
    EXPECT_FALSE(entry.typeCell(row, C::Balance, "1").accepted);
    EXPECT_FALSE(entry.typeCell(row, C::CounterName, "x").accepted);
}

// One Enter case: setUp prepares the row before Enter, the pickers' answers are fixed per case,
// and check inspects the row afterwards.
struct EnterCase {
    const char* name;
    int column;
    std::function<void(CashEntry&, int row)> setUp;
    std::optional<QString> account, sub; // the pickers' answers
    QString description;
    int next; // the column the cursor goes to, on the same row
    QStringList opened;
    const char* message; // the last message shown, empty for none
    std::function<bool(const CashBookRow&)> check;
};

// Every case expects the cursor to stay on the same row; only the column, the pickers opened and
// the last message differ from case to case.
TEST_F(CashEntryFixture, EnterWalksTheRowAndOpensThePickers) {
    const auto nothing = [](CashEntry&, int) {};
    // The captured pointer is a string literal, so it stays valid for as long as the returned
    // lambda is used.
    const auto counter = [](const char* typed) {
        return [typed](CashEntry& e, int row) { e.typeCell(row, C::Counter, QString::fromUtf8(typed)); };
    };
    const auto always = [](const CashBookRow&) { return true; };
    const EnterCase cases[] = {
        {"number to date", C::Number, nothing, {}, {}, {}, C::Date, {}, "", always},
        {"line number to date", C::SubNo, nothing, {}, {}, {}, C::Date, {}, "", always},
        {"date to counter", C::Date, nothing, {}, {}, {}, C::Counter, {}, "", always},
        {"full code of debit nature to payment",
         C::Counter,
         counter("52100"),
         {},
         {},
         {},
         C::Payment,
         {},
         "",
         [](const CashBookRow& r) { return r.counterCode == "52100"; }},
        {"full code of credit nature to receipt",
         C::Counter,
         counter("71100"),
         {},
         {},
         {},
         C::Receipt,
         {},
         "",
         always},
        {"partial code picked",
         C::Counter,
         counter("711"),
         QStringLiteral("71100 "),
         {},
         {},
         C::Receipt,
         {"account:711"},
         "",
         [](const CashBookRow& r) { return r.counterCode == "71100"; }},
        {"empty code opens the picker near the last counter",
         C::Counter,
         [](CashEntry& e, int row) {
             // The counter is set first so the empty code still has a previous code, 52100, to
             // open the picker near; the picker's empty answer then leaves the code empty and the
             // cursor on Counter.
             ASSERT_TRUE(e.setCounter(row, "52100"));
             e.typeCell(row, C::Counter, "");
         },
         std::nullopt,
         {},
         {},
         C::Counter,
         {"account:52100"},
         "",
         [](const CashBookRow& r) { return r.counterCode.isEmpty(); }},
        {"heading refused",
         C::Counter,
         counter("10000"),
         {},
         {},
         {},
         C::Counter,
         {},
         "科目コード【10000】は入力できる科目ではありません。",
         [](const CashBookRow& r) { return r.counterCode.isEmpty(); }},
        {"account with sub-accounts opens their picker",
         C::Counter,
         counter("11200"),
         {},
         QStringLiteral("002"),
         {},
         C::Payment,
         {"sub:11200/"},
         "",
         [](const CashBookRow& r) { return r.counterSub == "002"; }},
        {"empty sub-account opens the picker",
         C::CounterSub,
         [](CashEntry& e, int row) { e.setCounter(row, "11200"); },
         {},
         QStringLiteral("001"),
         {},
         C::Receipt,
         {"sub:11200/"},
         "",
         [](const CashBookRow& r) { return r.counterSub == "001"; }},
        {"sub-account typed: no picker",
         C::CounterSub,
         [](CashEntry& e, int row) {
             // With the sub-account already filled, Enter moves on without opening the sub-account
             // picker.
             e.setCounter(row, "11200");
             e.setCounterSub(row, "002");
         },
         {},
         {},
         {},
         C::Receipt,
         {},
         "",
         always},
        {"account without sub-accounts: no picker",
         C::CounterSub,
         counter("52100"),
         {},
         {},
         {},
         C::Receipt,
         {},
         "",
         always},
        {"receipt to payment", C::Receipt, nothing, {}, {}, {}, C::Payment, {}, "", always},
        {"payment to description", C::Payment, nothing, {}, {}, {}, C::Description1, {}, "", always},
        {"description picked for a receipt: fund, then counter",
         C::Description1,
         [](CashEntry& e, int row) {
             // A receipt puts the fund 11100 on the debit side and the counter on the credit side;
             // the payment case below reverses the order.
             e.setCounter(row, "71100");
             e.setReceipt(row, Money::fromYen(10));
         },
         {},
         {},
         QStringLiteral("会費"),
         C::Description2,
         {"description:11100/71100@1"},
         "",
         [](const CashBookRow& r) { return r.tekiyou1 == QStringLiteral("会費"); }},
        {"description picked for a payment: counter, then fund",
         C::Description1,
         [](CashEntry& e, int row) {
             // With a payment the counter is the debit and the fund 11100 the credit, giving
             // "52100/11100" in the recorded picker text.
             e.setCounter(row, "52100");
             e.setPayment(row, Money::fromYen(10));
         },
         {},
         {},
         QStringLiteral("水道代"),
         C::Description2,
         {"description:52100/11100@1"},
         "",
         always},
        {"Esc in the description picker stays",
         C::Description1,
         [](CashEntry& e, int row) { e.setCounter(row, "52100"); },
         {},
         {},
         {},
         C::Description1,
         {"description:52100/11100@1"},
         "",
         [](const CashBookRow& r) { return r.tekiyou1.isEmpty(); }},
        {"description typed: no picker",
         C::Description1,
         [](CashEntry& e, int row) {
             // A description already typed means Enter opens no picker.
             e.setCounter(row, "52100");
             e.setDescription(row, 1, "電気代");
         },
         {},
         {},
         {},
         C::Description2,
         {},
         "",
         always},
        {"no counter: no picker", C::Description1, nothing, {}, {}, {}, C::Description2, {}, "", always},
        {"last cell leaves the row: voucher number",
         C::Description2,
         counter("52100"),
         {},
         {},
         {},
         C::Number,
         {},
         "",
         always},
        {"leaving a row without its sub-account",
         C::Description2,
         [](CashEntry& e, int row) { e.setCounter(row, "11200"); },
         {},
         {},
         {},
         C::Number,
         {},
         "2-1不正な補助コードです。もしくは補助コードがありません。",
         [](const CashBookRow& r) { return r.counterSub == "???"; }},
    };
    session.aaa.insertRow("denpyou1",
                          {{"SNo", 1}, {"Sub_No", 1}, {"hizuke", QDate(2015, 5, 1)}, {"FlgT", 1}});
    for (const auto& tc : cases) {
        // A fresh CashEntry per case keeps rows from carrying over, while the session and prompter
        // are shared, which is why the prompter is cleared after setUp.
        CashEntry e(session, prompter);
        e.open(QDate(2015, 5, 31));
        const int r = e.newVoucher();
        ASSERT_GE(r, 0) << tc.name;
        tc.setUp(e, r);
        prompter.clear();
        // Aggregate order: account, sub-account and description answers, then an empty record of
        // opened pickers.
        FakePickers fake{tc.account, tc.sub, tc.description, {}};
        const CashEnterStep step = e.enter(r, tc.column, fake.pickers(session));
        EXPECT_EQ(step.then, CashEnterStep::Then::Cell) << tc.name;
        EXPECT_EQ(step.row, r) << tc.name;
        EXPECT_EQ(step.column, tc.next) << tc.name;
        // A row is posted exactly when Enter leaves its last cell, Description2.
        EXPECT_EQ(step.rowPosted, tc.column == C::Description2) << tc.name;
        EXPECT_EQ(fake.opened, tc.opened) << tc.name;
        // Only the last message shown is compared; an empty expectation means nothing may be
        // shown.
        EXPECT_EQ(prompter.shown.empty() ? QString() : prompter.last(), QString::fromUtf8(tc.message))
            << tc.name;
        EXPECT_TRUE(tc.check(e.rows()[static_cast<size_t>(r)])) << tc.name;
    }
}

// The second newVoucher() call adds nothing while the first row has a date and a counter but no
// amount; after the receipt of 100 it adds row 1.
TEST_F(CashEntryFixture, EnterAfterTheLastCellGoesToTheNextRowsDate) {
    entry.setDate(row, QDate(2015, 5, 10));
    ASSERT_TRUE(entry.setCounter(row, "71100"));
    const int second = entry.newVoucher();
    ASSERT_EQ(second, -1); // the first row is incomplete: nothing added
    entry.setReceipt(row, Money::fromYen(100));
    ASSERT_EQ(entry.newVoucher(), 1);
    FakePickers fake;
    // Enter from the last cell posts row 0 and moves to the Date cell of row 1.
    const CashEnterStep step = entry.enter(0, C::Description2, fake.pickers(session));
    EXPECT_EQ(step.row, 1);
    EXPECT_EQ(step.column, C::Date);
    EXPECT_TRUE(step.rowPosted);
}

// Row -1 stands for Enter with no current row; when rows exist, the choice between a new voucher
// and a new line of the last voucher comes from the prompter's answer.
TEST_F(CashEntryFixture, EnterOnAnEmptyGridAddsALineOrStartsAVoucher) {
    FakePickers fake;
    struct Case {
        const char* name;
        bool rows;
        std::optional<Answer> answer;
        CashEnterStep::Then then;
        const char* asked;
    };
    const Case cases[] = {
        {"no rows: a new voucher", false, std::nullopt, CashEnterStep::Then::NewVoucher, ""},
        {"rows, Yes: a line of the last voucher", true, Answer::Yes, CashEnterStep::Then::AddLine,
         "枝番追加ですか？"},
        {"rows, No: a new voucher", true, Answer::No, CashEnterStep::Then::NewVoucher, "枝番追加ですか？"},
    };
    for (const auto& tc : cases) {
        CashEntry e(session, prompter);
        e.open(QDate(2015, 5, 31));
        if (tc.rows)
            e.newVoucher();
        prompter.clear();
        // The queued answer is what the prompter gives when enter() asks its yes/no question.
        if (tc.answer)
            prompter.answers = {*tc.answer};
        EXPECT_EQ(e.enter(-1, C::Date, fake.pickers(session)).then, tc.then) << tc.name;
        EXPECT_EQ(prompter.shown.empty() ? QString() : prompter.last(), QString::fromUtf8(tc.asked))
            << tc.name;
    }
    // None of these cases opens a picker, even though the same FakePickers serves all of them.
    EXPECT_TRUE(fake.opened.isEmpty());
}

// 振替仕訳画面へ: voucher entry runs on the cash book's unit (here 自動按分), and the main menu's
// unit is the session's again when it ends.
TEST_F(CashEntryFixture, VoucherEntryBorrowsTheCashBooksUnit) {
    CashEntry e(session, prompter);
    e.open(QDate(2015, 5, 31));
    ASSERT_TRUE(e.changeUnit(0));
    {
        // While the loan lives, the session carries the cash book's unit; when it is destroyed the
        // session's own unit comes back, even after the session's unit was changed in between.
        const CashBookUnitLoan loan = e.lendUnit();
        EXPECT_EQ(session.currentUnit, 0);
        EXPECT_EQ(session.currentUnitText, QStringLiteral("0"));
        EXPECT_EQ(session.currentUnitName, QStringLiteral("自動按分"));
        session.setCurrentUnit(3, QStringLiteral("収　益")); // voucher entry chose another unit
    }
    EXPECT_EQ(session.currentUnit, 1);
    EXPECT_EQ(session.currentUnitText, QStringLiteral("1"));
    EXPECT_EQ(session.currentUnitName, QStringLiteral("本　部"));
}

} // namespace
