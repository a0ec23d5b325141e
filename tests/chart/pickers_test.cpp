// SPDX-License-Identifier: GPL-3.0-or-later
// The pickers' lists without windows: the account picker's order, display choice, jump
// buffer and Enter rules; the remembered display choice; the sub-account and fund-line
// pickers.
#include "chart/accountlist.h"
#include "chart/fundlinelist.h"
#include "chart/pickerfixture.h"
#include "chart/subaccountlist.h"
#include "store/errors.h"

#include <gtest/gtest.h>

using k9::AccountDisplay;
using k9::AccountPickerState;
using Outcome = k9::PickerCursor::Outcome;
using k9::test::LineSpec;

namespace {

// Puts ten accounts into the working chart (session.www) and loads them into one picker state.
// They include a heading with blank a, two totals (a 4 and a 3), and postable lines. The j = 1
// marks on 11100 and 52100, an h of 30 on 51500 and a d on 11200 are what the later tests check
// against.
struct AccountPickerTest : ::testing::Test, k9::test::PickerFixture {
    void SetUp() override {
        addWorkAccount("10000", "【資産の部】", {.a = std::nullopt, .b = 1});
        addWorkAccount("11100", "　現金", {.a = 0, .b = 1, .g = 1, .j = 1});
        addWorkAccount("11200", "　普通預金", {.a = 0, .b = 1, .d = 1, .g = 1});
        addWorkAccount("19000", "資産合計", {.a = 4, .b = 1});
        addWorkAccount("51000", "事業費", {.a = 3, .b = 2});
        addWorkAccount("51100", "　給料手当", {.a = 0, .b = 2, .h = 50});
        addWorkAccount("51500", "　他会計への繰出", {.a = 0, .b = 2, .h = 30});
        addWorkAccount("52100", "　水道光熱費", {.a = 0, .b = 2, .j = 1});
        addWorkAccount("52200", "　通信運搬費", {.a = 0, .b = 2});
        addWorkAccount("71100", "　会費収入", {.a = 0, .b = 2, .c = 1});
        state.reload(session.www);
    }
    // Returns an empty code when the picker has no current line.
    QString currentCode() const { return state.current() ? state.current()->code : QString(); }
    // Keys are decoded from UTF-8 and fed one QChar at a time, so full-width digits such as ５２
    // arrive as two characters.
    void type(const char* keys) {
        for (QChar c : QString::fromUtf8(keys))
            state.typeCharacter(c);
    }
    AccountPickerState state;
};

} // namespace

// All ten rows are listed in code order, names keep their leading full-width spaces, and the
// cursor starts on the first row.
TEST_F(AccountPickerTest, ListsTheWorkingChartInCodeOrderWithIndentation) {
    ASSERT_EQ(state.rowCount(), 10);
    EXPECT_EQ(state.line(0).code, "10000");
    EXPECT_EQ(state.line(1).name, "　現金");
    EXPECT_EQ(state.line(9).code, "71100");
    EXPECT_EQ(currentCode(), "10000");
}

TEST_F(AccountPickerTest, DigitsAndEnterJumpToTheFirstCodeAtOrAboveThem) {
    struct Case {
        const char* start;
        const char* keys;
        const char* landsOn;
    };
    // Typed digits land on the first code at or above them, whatever row the cursor starts on:
    // "52" passes 51500 and lands on 52100, "112" passes 11100 and lands on 11200. "99" is above
    // every code and lands on the last row, 71100, and "５２" acts the same as "52".
    const Case cases[] = {
        {"10000", "52", "52100"},  {"71100", "52", "52100"}, {"10000", "5", "51000"},
        {"10000", "112", "11200"}, {"10000", "99", "71100"}, {"10000", "５２", "52100"},
    };
    for (const auto& c : cases) {
        state.positionNear(QString::fromUtf8(c.start));
        type(c.keys);
        EXPECT_EQ(state.pressEnter(), Outcome::Moved) << c.keys;
        EXPECT_EQ(currentCode(), QString::fromUtf8(c.landsOn)) << c.keys;
        // Enter uses up the jump buffer, so a later Enter is not taken as another jump.
        EXPECT_TRUE(state.jumpBuffer().isEmpty()) << c.keys;
    }
}

// The first Enter jumps to 52100; a second Enter on that postable account returns Chosen instead
// of moving.
TEST_F(AccountPickerTest, SecondEnterChoosesAPostableAccount) {
    type("52");
    state.pressEnter();
    EXPECT_EQ(state.pressEnter(), Outcome::Chosen);
    EXPECT_EQ(currentCode(), "52100");
    ASSERT_TRUE(state.current().has_value());
    EXPECT_TRUE(state.current()->postable);
}

TEST_F(AccountPickerTest, EnterOnALineThatCannotBeChosenStepsDown) {
    struct Case {
        const char* on;
        const char* next;
    };
    // A heading, a block total, a total, and an activity line with fund link 30.
    const Case cases[] = {{"10000", "11100"}, {"19000", "51000"}, {"51000", "51100"}, {"51500", "52100"}};
    // Enter on a line that cannot be chosen moves to the next row. For 51500, with h 30, that is
    // 52100.
    for (const auto& c : cases) {
        state.positionNear(QString::fromUtf8(c.on));
        EXPECT_EQ(state.pressEnter(), Outcome::Moved) << c.on;
        EXPECT_EQ(currentCode(), QString::fromUtf8(c.next)) << c.on;
    }
}

// With the buffer empty, a non-digit moves the cursor down one row (11100 to 11200). Once a digit
// is buffered, a non-digit does nothing and the buffer keeps "1".
TEST_F(AccountPickerTest, OtherCharactersStepDownOnlyWhileTheBufferIsEmpty) {
    state.positionNear("11100");
    EXPECT_EQ(state.typeCharacter(QLatin1Char('a')), Outcome::Moved);
    EXPECT_EQ(currentCode(), "11200");
    EXPECT_EQ(state.typeCharacter(QLatin1Char('1')), Outcome::Buffered);
    EXPECT_EQ(state.typeCharacter(QLatin1Char('a')), Outcome::None);
    EXPECT_EQ(currentCode(), "11200");
    EXPECT_EQ(state.jumpBuffer().digits(), "1");
}

// reload keeps the buffered "7", so the Enter after reopening still jumps to 71100.
TEST_F(AccountPickerTest, TheJumpBufferWaitsAcrossOpenings) {
    type("7");
    state.reload(session.www); // the picker opens again
    EXPECT_EQ(state.jumpBuffer().digits(), "7");
    state.pressEnter();
    EXPECT_EQ(currentCode(), "71100");
}

// Double-click follows the same rule as Enter: on the total 19000 it only moves, and on 11100 it
// chooses.
TEST_F(AccountPickerTest, DoubleClickChoosesOnlyPostableAccounts) {
    EXPECT_EQ(state.doubleClick(state.rowOfCode("19000")), Outcome::Moved);
    EXPECT_EQ(state.doubleClick(state.rowOfCode("11100")), Outcome::Chosen);
}

// MarkedOnly keeps the heading, the totals and the j-marked accounts. A cursor on a code still
// shown stays put, while one on the unmarked 52200 falls back to row 0 (10000).
TEST_F(AccountPickerTest, MarkedOnlyKeepsHeadingsTotalsAndMarkedAccounts) {
    state.positionNear("52100");
    state.setDisplay(AccountDisplay::MarkedOnly);
    QStringList shown;
    for (int r = 0; r < state.rowCount(); ++r)
        shown << state.line(r).code;
    EXPECT_EQ(shown, QStringList({"10000", "11100", "19000", "51000", "52100"}));
    EXPECT_EQ(currentCode(), "52100") << "the cursor stays on a code that is still shown";

    state.positionNear("52100");
    state.setDisplay(AccountDisplay::All);
    state.positionNear("52200");
    state.setDisplay(AccountDisplay::MarkedOnly);
    EXPECT_EQ(currentCode(), "10000") << "a code no longer shown sends the cursor to the first line";
}

// With every FlgJ cleared, only 10000, 19000 and 51000 remain, and none can be chosen. Five Enters
// in a row must never produce Chosen.
TEST_F(AccountPickerTest, MarkedOnlyWithNoMarkedAccountOffersNothingToChoose) {
    session.www.run("UPDATE kamoku SET FlgJ = NULL");
    state.reload(session.www);
    state.setDisplay(AccountDisplay::MarkedOnly);
    ASSERT_EQ(state.rowCount(), 3);
    for (int r = 0; r < state.rowCount(); ++r)
        EXPECT_FALSE(state.isSelectable(r)) << state.line(r).code.toStdString();
    state.setCurrentRow(0);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(state.pressEnter(), Outcome::Chosen);
}

// The picked line carries flgC, flgD and the name with its indentation, so callers need no further
// lookup.
TEST_F(AccountPickerTest, PickedAccountCarriesNatureAndSubAccountFlag) {
    state.positionNear("71100");
    auto picked = state.current();
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->flgC, 1);
    state.positionNear("11200");
    EXPECT_EQ(state.current()->flgD, 1);
    EXPECT_EQ(state.current()->name, "　普通預金");
}

// Nothing is read before the first store. Each store writes Regist row ID 2 in hm, and storing a
// second time still leaves exactly one such row.
TEST(AccountDisplayChoice, IsRememberedInRegistRowTwo) {
    k9::test::SessionFixture f;
    EXPECT_FALSE(k9::readAccountDisplay(f.session.hm).has_value());
    EXPECT_TRUE(k9::storeAccountDisplay(f.session.hm, AccountDisplay::MarkedOnly));
    EXPECT_EQ(k9::readAccountDisplay(f.session.hm), AccountDisplay::MarkedOnly);
    EXPECT_TRUE(k9::storeAccountDisplay(f.session.hm, AccountDisplay::All));
    EXPECT_EQ(k9::readAccountDisplay(f.session.hm), AccountDisplay::All);
    EXPECT_EQ(f.session.hm.scalar("SELECT COUNT(*) FROM Regist WHERE ID = 2").toInt(), 1);
}

// In view-only mode the store returns false and writes nothing, and a direct insert into Regist
// throws ViewOnlyError.
TEST(AccountDisplayChoice, IsNotStoredInViewOnlyMode) {
    k9::test::SessionFixture f;
    f.session.setViewOnly(true);
    EXPECT_FALSE(k9::storeAccountDisplay(f.session.hm, AccountDisplay::MarkedOnly));
    EXPECT_FALSE(k9::readAccountDisplay(f.session.hm).has_value());
    EXPECT_THROW(f.session.hm.insertRow("Regist", {{"ID", 2}}), k9::ViewOnlyError);
}

// Sub-accounts are added out of order (002 before 001) to show that both loaders sort them.
TEST(SubAccountPickers, ListOneAccountOrAllWithTheAccountName) {
    k9::test::PickerFixture f;
    f.addWorkAccount("11200", "　普通預金", {.a = 0, .b = 1, .d = 1});
    f.addWorkAccount("21100", "　借入金", {.a = 0, .b = 1, .c = 1, .d = 1});
    f.addWorkSubAccount("21100", "101", "公庫");
    f.addWorkSubAccount("11200", "002", "B銀行");
    f.addWorkSubAccount("11200", "001", "A銀行");

    // Only 11200's two sub-accounts are loaded, in code order.
    auto one = k9::loadSubAccountLines(f.session.www, "11200");
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].code, "001");
    EXPECT_EQ(one[1].name, "B銀行");

    k9::SubAccountPickerState single;
    single.setLines(one);
    // One account's list has no jump buffer, so a digit gives None, and Enter on a row chooses it.
    EXPECT_EQ(single.typeCharacter(QLatin1Char('2')), Outcome::None)
        << "no jump buffer on one account's list";
    single.setCurrentRow(1);
    EXPECT_EQ(single.pressEnter(), Outcome::Chosen);
    EXPECT_EQ(single.current()->code, "002");

    k9::AllSubAccountPickerState all;
    // The full list holds all three sub-accounts, sorted by account code then sub-account code,
    // and each line carries its account's code and name.
    all.setLines(k9::loadAllSubAccountLines(f.session.www));
    ASSERT_EQ(all.rowCount(), 3);
    EXPECT_EQ(all.line(0).accountName, "　普通預金");
    EXPECT_EQ(all.line(2).accountCode, "21100");
    for (QChar c : QStringLiteral("2"))
        all.typeCharacter(c);
    // Typing "2" lands on 101, the sub-account under 21100, and not on 002; this matches the
    // account code. The first Enter moves and the second chooses.
    EXPECT_EQ(all.pressEnter(), Outcome::Moved);
    EXPECT_EQ(all.current()->code, "101");
    EXPECT_EQ(all.pressEnter(), Outcome::Chosen);
}

TEST(FundLinePicker, NeverReturnsTheFundBalanceLines) {
    k9::test::PickerFixture f;
    f.addFundLine(100, "#0000", "事業活動収入", {.a = 3, .c = 1});
    f.addFundLine(200, "71100", "会費収入", {.a = 0, .c = 1});
    f.addFundLine(300, "#0020", "次期繰越収支差額", {.a = 0});
    f.addFundLine(400, "#1020", "前期繰越収支差額", {.a = 0});
    f.addFundLine(500, "51100", "給料手当", {.a = 0, .d = 1});

    k9::FundLinePickerState state;
    state.setLines(k9::loadFundLines(f.session.aaa));
    ASSERT_EQ(state.rowCount(), 5);

    // On #0020 nothing is chosen. Enter steps past both fund-balance lines, one row at a time,
    // before 500 can be chosen.
    state.positionNear(300);
    EXPECT_FALSE(state.chosen().has_value());
    EXPECT_EQ(state.pressEnter(), Outcome::Moved);
    EXPECT_EQ(state.line(state.currentRow()).code, "#1020");
    EXPECT_EQ(state.pressEnter(), Outcome::Moved);
    EXPECT_EQ(state.pressEnter(), Outcome::Chosen);
    ASSERT_TRUE(state.chosen().has_value());
    EXPECT_EQ(state.chosen()->sNo, 500);
    // Double-clicking row 2 (#0020) only moves the cursor and leaves nothing chosen.
    EXPECT_EQ(state.doubleClick(2), Outcome::Moved);
    EXPECT_FALSE(state.chosen().has_value());

    // Every row is checked: whatever chosen() returns is never one of the two fund-balance lines.
    for (int row = 0; row < state.rowCount(); ++row) {
        state.setCurrentRow(row);
        if (auto line = state.chosen()) {
            EXPECT_NE(line->code, "#0020");
            EXPECT_NE(line->code, "#1020");
        }
    }
}

// With the total lines offered (the fund ledger), Enter on a total line chooses it; a heading
// line and the fund-balance lines still move the cursor on.
TEST(FundLinePicker, OffersTotalLinesWhenAsked) {
    k9::test::PickerFixture f;
    f.addFundLine(100, "*****", "事業活動収入の部", {.a = 9, .c = 1});
    f.addFundLine(200, "71100", "会費収入", {.a = 0, .c = 1});
    f.addFundLine(300, "*****", "事業活動収入計", {.a = 3, .c = 1});
    f.addFundLine(400, "#1020", "前期繰越収支差額", {.a = 10, .c = 1});
    f.addFundLine(500, "#0020", "次期繰越収支差額", {.a = 8});

    k9::FundLinePickerState state;
    // The choice is set before the lines are loaded; with total lines offered, the total 300 (FlgA
    // 3) is chosen on Enter.
    state.setChoice(k9::FundLineChoice::TotalLinesToo);
    state.setLines(k9::loadFundLines(f.session.aaa));
    state.positionNear(300);
    EXPECT_EQ(state.pressEnter(), Outcome::Chosen);
    ASSERT_TRUE(state.chosen().has_value());
    EXPECT_EQ(state.chosen()->sNo, 300);
    // The heading (FlgA 9) and both fund-balance lines, whatever their FlgA, stay unchosen.
    for (long long refused : {100, 400, 500}) {
        state.positionNear(refused);
        EXPECT_FALSE(state.chosen().has_value()) << refused;
    }
    state.positionNear(100);
    EXPECT_EQ(state.pressEnter(), Outcome::Moved);
    EXPECT_EQ(state.chosen()->sNo, 200);

    // The same list for a printout's range offers the input line alone.
    state.setChoice(k9::FundLineChoice::InputLines);
    // Changing the choice alone, without reloading the lines, is enough to refuse the total 300.
    state.positionNear(300);
    EXPECT_FALSE(state.chosen().has_value());
}

TEST(FundLinePicker, JumpsBySerialNumber) {
    k9::test::PickerFixture f;
    for (long long sNo : {100, 200, 300})
        f.addFundLine(sNo, QString::number(sNo), "line", {.a = 0});
    k9::FundLinePickerState state;
    state.setLines(k9::loadFundLines(f.session.aaa));
    struct Case {
        const char* typed;
        long long landsOn;
    };
    // The jump lands on the first serial number at or above the typed one: 150 gives 200 and 0
    // gives 100, while 999 is above every line and stays on the last, 300. Typing the digits and
    // pressing Enter must land on the same line as jumpToTypedNumber.
    const Case cases[] = {{"150", 200}, {"300", 300}, {"999", 300}, {"0", 100}};
    for (const auto& c : cases) {
        state.setCurrentRow(0);
        EXPECT_TRUE(state.jumpToTypedNumber(QString::fromUtf8(c.typed))) << c.typed;
        EXPECT_EQ(state.line(state.currentRow()).sNo, c.landsOn) << c.typed;
        state.setCurrentRow(0);
        for (QChar ch : QString::fromUtf8(c.typed))
            state.typeCharacter(ch);
        state.pressEnter();
        EXPECT_EQ(state.line(state.currentRow()).sNo, c.landsOn) << c.typed;
    }
    // Text that is not a number is refused and returns false.
    EXPECT_FALSE(state.jumpToTypedNumber("abc"));
}
