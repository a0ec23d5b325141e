// SPDX-License-Identifier: GPL-3.0-or-later
// Voucher entry field by field without a window: what Enter in each field does to the line
// (the picker it asks for, the message it shows, the field the cursor goes to next), what a
// field's text does when the cursor leaves it, the pickers' choices, the learning lists that
// remember the accounts used, and the date fields' checks.
#include "chart/learning.h"
#include "journal/journalfixture.h"
#include "journal/journaltexts.h"
#include "journal/voucherentry.h"
#include "store/session.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace k9;

namespace {

using F = EntryField;

// Every test gets a fresh fixture and a VoucherEntry built on its session and prompter. `f` is
// declared before `e`, so it is constructed first and its members exist when `e` takes them.
struct FieldsTest : ::testing::Test {
    test::JournalFixture f;
    VoucherEntry e{f.session, f.prompter};

    void SetUp() override {
        // Numbering is set before open(), which runs with it. The date is set after open(), so
        // every test starts from 2015/6/10 whatever open() put in the date fields.
        f.session.voucherNumbering = 0;
        ASSERT_TRUE(e.open());
        e.year = QStringLiteral("2015");
        e.month = QStringLiteral("6");
        e.day = QStringLiteral("10");
    }
    // An account chosen in the field as Enter on its full code does it.
    void choose(int row, Side side, const QString& code) {
        // The field is entered first, as the window would do, then the code is chosen. Without a
        // next position the assertion stops the test, so a refused code fails the setup instead of
        // leaving the side blank.
        e.codeFieldEntered(row, side);
        ASSERT_TRUE(e.accountChosen(row, side, code).next.has_value());
    }
    // Returns the last message shown, or an empty string when there was none. An expected empty
    // message therefore means "nothing was shown".
    QString shown() const { return f.prompter.shown.empty() ? QString() : f.prompter.shown.back().text; }
};

// --- Enter

struct EnterCase {
    // The case name becomes the test's name and is what PrintTo prints.
    const char* name;
    // May be nullptr; the test then runs Enter on a blank row.
    std::function<void(FieldsTest&)> before; // the line and lists before Enter (row 2)
    F field;
    QString typed;
    // The picker Enter is expected to ask for; None when it asks for none.
    EntryPicker picker;
    // The text the picker should open on; for learning lists and the description picker it is
    // expected empty.
    QString near;
    std::optional<F> next; // on row 2 unless the step says the next line; nullopt: stays
    QString message;       // the message shown, empty for none
    // Extra checks on the line, session or lists after Enter; may be nullptr.
    std::function<void(FieldsTest&)> after;
};

// Without this overload gtest would print the struct's bytes for a failing case; this prints only
// its name.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

// Every Enter case runs on row 2, so an expected next field is checked on that same row.
constexpr int kRow = 2;

class EnterTest : public FieldsTest, public ::testing::WithParamInterface<EnterCase> {};

const EnterCase kEnterCases[] = {
    {"FullCodeGoesToTheAmount", nullptr, F::DebitCode, " 52100 ", EntryPicker::None, "", F::DebitAmount, "",
     [](FieldsTest& t) {
         // A full code with no sub-accounts fills the account's name and also goes to the top of
         // the debit learning list.
         EXPECT_EQ(t.e.line(kRow).debit.name, QStringLiteral("水道光熱費"));
         // The learning list of debit accounts has it on top.
         EXPECT_EQ(debitLearningList(t.f.session.www).front().code, QStringLiteral("52100"));
     }},
    {"CodeWithSubAccountsGoesToTheSubAccount", nullptr, F::CreditCode, "11200", EntryPicker::None, "",
     F::CreditSub, "", nullptr},
    {"PartialCodeOpensThePickerOnIt", nullptr, F::DebitCode, "521", EntryPicker::Account, "521", std::nullopt,
     "", [](FieldsTest& t) { EXPECT_TRUE(t.e.line(kRow).debit.code.isEmpty()); }},
    {"EmptyCodeWithoutLearnedAccountsOpensThePickerOnTheSidesCode",
     [](FieldsTest& t) { t.choose(kRow, Side::Credit, "11100"); }, F::CreditCode, "", EntryPicker::Account,
     "11100", std::nullopt, "", nullptr},
    {"EmptyDebitCodeOpensTheLearnedDebitAccounts",
     [](FieldsTest& t) { recordDebitUse(t.f.session.www, "52100"); }, F::DebitCode, "",
     EntryPicker::DebitLearning, "", std::nullopt, "", nullptr},
    {"EmptyCreditCodeOpensTheCreditAccountsLearnedWithTheDebitAccount",
     [](FieldsTest& t) {
         // The credit use is recorded under debit 52100 before the debit is chosen. The credit
         // learning list is looked up by the line's debit code.
         recordCreditUse(t.f.session.www, "52100", "11100");
         t.choose(kRow, Side::Debit, "52100");
     },
     F::CreditCode, "", EntryPicker::CreditLearning, "", std::nullopt, "", nullptr},
    {"CreditAccountsLearnedWithAnotherDebitAccountAreNotOffered",
     [](FieldsTest& t) {
         // The credit use is stored under 51100 while the line's debit is 52100. No learned list
         // applies, so the plain account picker opens with no code to start on.
         recordCreditUse(t.f.session.www, "51100", "11100");
         t.choose(kRow, Side::Debit, "52100");
     },
     F::CreditCode, "", EntryPicker::Account, "", std::nullopt, "", nullptr},
    {"HeadingCodeIsRefusedAndStaysShown", nullptr, F::DebitCode, "10000", EntryPicker::None, "", std::nullopt,
     journaltext::notPostableAccount("10000", "【資産の部】"),
     [](FieldsTest& t) { EXPECT_TRUE(t.e.line(kRow).debit.code.isEmpty()); }},
    {"UnknownCodeIsRefused", nullptr, F::CreditCode, "99999", EntryPicker::None, "", std::nullopt,
     journaltext::unknownAccount("99999"), nullptr},
    {"ShortSubAccountOpensTheSubAccountPicker", [](FieldsTest& t) { t.choose(kRow, Side::Debit, "11200"); },
     F::DebitSub, "0", EntryPicker::SubAccount, "0", std::nullopt, "", nullptr},
    {"FullSubAccountGoesToTheAmount", [](FieldsTest& t) { t.choose(kRow, Side::Debit, "11200"); },
     F::DebitSub, "002", EntryPicker::None, "", F::DebitAmount, "",
     [](FieldsTest& t) { EXPECT_EQ(t.e.line(kRow).debit.subName, QStringLiteral("第二銀行1")); }},
    {"SubAccountWithoutAnAccountIsTakenAsTyped", nullptr, F::CreditSub, "5", EntryPicker::None, "",
     F::CreditAmount, "",
     [](FieldsTest& t) { EXPECT_EQ(t.e.line(kRow).credit.subCode, QStringLiteral("5")); }},
    {"DebitAmountWithoutDefaultClassGoesToTheCreditCode",
     [](FieldsTest& t) { t.choose(kRow, Side::Debit, "52100"); }, F::DebitAmount, "1,200", EntryPicker::None,
     "", F::CreditCode, "",
     [](FieldsTest& t) { EXPECT_EQ(t.e.line(kRow).debit.amount, Money::fromYen(1200)); }},
    {"DebitAmountWithDefaultClassGoesToTheClass", [](FieldsTest& t) { t.choose(kRow, Side::Debit, "51100"); },
     F::DebitAmount, "１００", EntryPicker::None, "", F::DebitTax, "",
     [](FieldsTest& t) {
         // 51100 has default tax class 3, so an accepted amount fills the class and moves the
         // cursor to the tax field. The full-width digits are accepted as an amount.
         EXPECT_EQ(t.e.line(kRow).debit.tax, 3);
         EXPECT_EQ(t.e.line(kRow).debit.taxName, QStringLiteral("使途特定の特定収入 8%"));
     }},
    {"AmountThatIsNoneStays", nullptr, F::DebitAmount, "12.5", EntryPicker::None, "", std::nullopt,
     journaltext::kInvalidAmount, [](FieldsTest& t) { EXPECT_TRUE(t.e.line(kRow).debit.amount.isEmpty()); }},
    {"EmptyCreditAmountTakesTheDebitAmount",
     [](FieldsTest& t) {
         // setAmount puts 800 on the debit side without going through the field. The credit amount
         // is left empty, so Enter on it copies 800.
         t.choose(kRow, Side::Debit, "52100");
         t.e.setAmount(kRow, Side::Debit, Money::fromYen(800));
         t.choose(kRow, Side::Credit, "11100");
     },
     F::CreditAmount, "", EntryPicker::None, "", F::Description1, "",
     [](FieldsTest& t) { EXPECT_EQ(t.e.line(kRow).credit.amount, Money::fromYen(800)); }},
    {"DebitTaxClassGoesToTheCreditCode", nullptr, F::DebitTax, "３", EntryPicker::None, "", F::CreditCode, "",
     [](FieldsTest& t) {
         // A full-width digit is read as tax class 3 and given its name.
         EXPECT_EQ(t.e.line(kRow).debit.tax, 3);
         EXPECT_EQ(t.e.line(kRow).debit.taxName, QStringLiteral("使途特定の特定収入 8%"));
     }},
    {"EmptyCreditTaxClassGoesToTheDescription", [](FieldsTest& t) { t.e.setTaxClass(kRow, Side::Credit, 3); },
     F::CreditTax, "", EntryPicker::None, "", F::Description1, "",
     [](FieldsTest& t) { EXPECT_FALSE(t.e.line(kRow).credit.tax.has_value()); }},
    {"EmptyDescriptionOfALineWithCodesOpensThePicker",
     [](FieldsTest& t) {
         // The picked description is set non-empty beforehand, so the emptiness checked afterwards
         // shows Enter reset it before opening the picker.
         t.choose(kRow, Side::Debit, "52100");
         t.choose(kRow, Side::Credit, "11100");
         t.f.session.pickedDescription = QStringLiteral("前回");
     },
     F::Description1, "", EntryPicker::Description, "", std::nullopt, "",
     [](FieldsTest& t) {
         // The picker lists the descriptions of the line's accounts.
         EXPECT_EQ(t.f.session.pickedDebitCode, QStringLiteral("52100"));
         // The session carries the line's two codes; these are the accounts whose descriptions the
         // picker lists.
         EXPECT_EQ(t.f.session.pickedCreditCode, QStringLiteral("11100"));
         // Emptied by Enter, so a stale choice from an earlier pick cannot be taken as this one's.
         EXPECT_TRUE(t.f.session.pickedDescription.isEmpty());
     }},
    {"TypedDescriptionGoesToTheSecond", [](FieldsTest& t) { t.choose(kRow, Side::Debit, "52100"); },
     F::Description1, " 電気代 ", EntryPicker::None, "", F::Description2, "",
     [](FieldsTest& t) { EXPECT_EQ(t.e.line(kRow).tekiyou1, QStringLiteral(" 電気代 ")); }},
    {"EmptyDescriptionWithoutCodesGoesOn", nullptr, F::Description1, "", EntryPicker::None, "",
     F::Description2, "", nullptr},
};

// Each case runs its setup, presses Enter once on row 2, and compares the returned step and the
// last message with the case.
TEST_P(EnterTest, StepAndLine) {
    const EnterCase& c = GetParam();
    if (c.before)
        c.before(*this);
    // Messages shown by the setup, such as from choose(), are cleared so only Enter's message is
    // compared.
    f.prompter.clear();
    const EnterStep step = e.enterField(kRow, c.field, c.typed);
    EXPECT_EQ(step.picker, c.picker);
    EXPECT_EQ(step.near, c.near);
    // The presence of a next position is compared first. Row and field are checked only when both
    // sides have one, so a mismatch does not dereference an empty optional.
    EXPECT_EQ(step.next.has_value(), c.next.has_value());
    if (step.next && c.next) {
        EXPECT_EQ(step.next->row, kRow);
        EXPECT_EQ(step.next->field, *c.next);
    }
    EXPECT_EQ(shown(), c.message);
    if (c.after)
        c.after(*this);
}

// The case names become the test names; gtest accepts them because they are made only of letters.
INSTANTIATE_TEST_SUITE_P(Fields, EnterTest, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldsTest, SecondDescriptionGoesToTheNextLine) {
    // The second description ends the line, so Enter goes to the debit code of the next row: row 4
    // goes to row 5.
    const EnterStep step = e.enterField(4, F::Description2, QStringLiteral("備考"));
    EXPECT_EQ(step.next, (FieldPos{5, F::DebitCode}));
    EXPECT_EQ(e.line(4).tekiyou2, QStringLiteral("備考"));
    // On row 19 Enter does not go to a row 20; it stays on row 19's debit code.
    EXPECT_EQ(e.enterField(19, F::Description2, QString()).next, (FieldPos{19, F::DebitCode}));
}

TEST_F(FieldsTest, RefusedCodeIsShownInTheField) {
    // 52900 is refused: the step keeps the typed text for the field and names no chosen account.
    const EnterStep step = e.enterField(0, F::DebitCode, QStringLiteral("52900"));
    EXPECT_EQ(step.fieldText, QStringLiteral("52900"));
    // chosenAccount is filled only for an accepted code.
    EXPECT_TRUE(step.chosenAccount.isEmpty());
    // Accepted: the budget popup may show the account.
    EXPECT_EQ(e.enterField(0, F::DebitCode, QStringLiteral("52100")).chosenAccount, QStringLiteral("52100"));
}

TEST_F(FieldsTest, Unit0RefusesADifferentCreditAmountAndStays) {
    // Numbering 1 together with current unit 0 makes the reopened entry work in unit 0, as the
    // next assertion checks.
    f.session.voucherNumbering = 1;
    f.session.setCurrentUnit(0, QStringLiteral("合計"));
    ASSERT_TRUE(e.open());
    ASSERT_EQ(e.entryUnit(), 0);
    choose(0, Side::Debit, "52100");
    e.setAmount(0, Side::Debit, Money::fromYen(1200));
    choose(0, Side::Credit, "11100");
    f.prompter.clear();
    // In unit 0, a credit amount of 1000 against a debit of 1200 keeps the cursor in place with
    // the compound-entry message. The typed 1000 is still stored on the line.
    EXPECT_FALSE(e.enterField(0, F::CreditAmount, QStringLiteral("1000")).next.has_value());
    EXPECT_EQ(shown(), journaltext::kCompoundWhileTyping);
    EXPECT_EQ(e.line(0).credit.amount, Money::fromYen(1000));
}

// --- the pickers' choices

TEST_F(FieldsTest, PickersChoices) {
    // Closed without a choice: nothing is filled, the cursor stays, nothing is said.
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        // A closed picker gives either no value or an empty string, and both are treated the same
        // way: no move and no text for the field.
        const EnterStep step = e.accountChosen(0, Side::Debit, none);
        EXPECT_FALSE(step.next.has_value());
        EXPECT_FALSE(step.fieldText.has_value());
    }
    EXPECT_TRUE(f.prompter.shown.empty());
    EXPECT_TRUE(e.line(0).debit.code.isEmpty());
    // A learning list's choice is the session's picked code.
    f.session.pickedCreditCode = QStringLiteral("11200 ");
    EXPECT_EQ(e.learnedAccount(Side::Credit), QStringLiteral("11200"));
    EXPECT_EQ(e.accountChosen(0, Side::Credit, e.learnedAccount(Side::Credit)).next,
              (FieldPos{0, F::CreditSub}));
    // 11200 has sub-accounts, so its choice leads to the sub-account field; choosing sub-account
    // 001 fills its name and moves on to the amount.
    EXPECT_EQ(e.subAccountChosen(0, Side::Credit, QStringLiteral("001")).next,
              (FieldPos{0, F::CreditAmount}));
    EXPECT_EQ(e.line(0).credit.subName, QStringLiteral("第一銀行1"));
    // The description picker closed without a choice keeps what the line has.
    e.setDescription(0, 1, QStringLiteral("手書き"));
    // An empty description choice still moves to the second description but keeps the hand-typed
    // text.
    EXPECT_EQ(e.descriptionChosen(0, QString()).next, (FieldPos{0, F::Description2}));
    EXPECT_EQ(e.line(0).tekiyou1, QStringLiteral("手書き"));
    e.descriptionChosen(0, QStringLiteral("選んだ摘要"));
    EXPECT_EQ(e.line(0).tekiyou1, QStringLiteral("選んだ摘要"));
}

// --- leaving a field

struct CommitCase {
    // Names the case and is what PrintTo prints.
    const char* name;
    F field;
    QString text;
    // When empty, commitText must return true and show nothing; otherwise it must return false and
    // show exactly this text.
    QString message; // empty: accepted
    std::function<void(const VoucherLine&)> check;
};

void PrintTo(const CommitCase& c, std::ostream* os) {
    *os << c.name;
}

class CommitTest : public FieldsTest, public ::testing::WithParamInterface<CommitCase> {};

const CommitCase kCommitCases[] = {
    {"EmptyCodeClearsTheSide", F::DebitCode, "", "",
     [](const VoucherLine& l) { EXPECT_TRUE(l.debit.isBlank()); }},
    {"FullCodeIsSet", F::CreditCode, "11100", "",
     [](const VoucherLine& l) { EXPECT_EQ(l.credit.code, QStringLiteral("11100")); }},
    {"PartialCodeLeftAsItIsIsRefused", F::DebitCode, "521", journaltext::unknownAccount("521"),
     [](const VoucherLine& l) { EXPECT_EQ(l.debit.code, QStringLiteral("52100")); }},
    {"CodeThatTakesNoEntriesIsRefused", F::DebitCode, "52900",
     journaltext::notPostableAccount("52900", "資金連動費"),
     [](const VoucherLine& l) { EXPECT_EQ(l.debit.code, QStringLiteral("52100")); }},
    {"SubAccountAsTyped", F::DebitSub, " 7 ", "",
     [](const VoucherLine& l) { EXPECT_EQ(l.debit.subCode, QStringLiteral("7")); }},
    {"AmountWithSeparators", F::DebitAmount, "12,500", "",
     [](const VoucherLine& l) { EXPECT_EQ(l.debit.amount, Money::fromYen(12500)); }},
    {"EmptyAmountIsNoAmount", F::DebitAmount, "", "",
     [](const VoucherLine& l) { EXPECT_TRUE(l.debit.amount.isEmpty()); }},
    {"AmountWithSenIsRefused", F::DebitAmount, "10.5", journaltext::kInvalidAmount,
     [](const VoucherLine& l) { EXPECT_EQ(l.debit.amount, Money::fromYen(100)); }},
    {"FullWidthTaxClass", F::CreditTax, "０", "", [](const VoucherLine& l) { EXPECT_EQ(l.credit.tax, 0); }},
    {"EmptyTaxClassIsNone", F::DebitTax, "", "",
     [](const VoucherLine& l) { EXPECT_FALSE(l.debit.tax.has_value()); }},
    {"DescriptionKeepsItsSpaces", F::Description2, "　支払　", "",
     [](const VoucherLine& l) { EXPECT_EQ(l.tekiyou2, QStringLiteral("　支払　")); }},
};

// The line is set up before the prompter is cleared, so only the commit's own message is compared.
TEST_P(CommitTest, TakesOrRefuses) {
    const CommitCase& c = GetParam();
    choose(0, Side::Debit, "52100");
    e.setAmount(0, Side::Debit, Money::fromYen(100));
    e.setTaxClass(0, Side::Debit, 3);
    f.prompter.clear();
    // The return value and the message must agree: true with no message, false with one.
    EXPECT_EQ(e.commitText(0, c.field, c.text), c.message.isEmpty());
    EXPECT_EQ(shown(), c.message);
    c.check(e.line(0));
}

INSTANTIATE_TEST_SUITE_P(Fields, CommitTest, ::testing::ValuesIn(kCommitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving a code field records its account in the learning lists, the credit account with
// the debit account it was used with.
TEST_F(FieldsTest, LeavingCodeFieldsFeedsTheLearningLists) {
    // Commits on rows 0 and 1 add to one shared learning store in the session.
    ASSERT_TRUE(e.commitText(0, F::DebitCode, QStringLiteral("51100")));
    ASSERT_TRUE(e.commitText(0, F::CreditCode, QStringLiteral("11100")));
    ASSERT_TRUE(e.commitText(1, F::DebitCode, QStringLiteral("52100")));
    const auto debits = debitLearningList(f.session.www);
    ASSERT_EQ(debits.size(), 2u);
    // The most recently committed debit comes first: 52100 was committed after 51100.
    EXPECT_EQ(debits[0].code, QStringLiteral("52100"));
    EXPECT_EQ(debits[1].code, QStringLiteral("51100"));
    // The credit list is looked up by debit 51100, the debit on the row where 11100 was committed.
    const auto credits = creditLearningList(f.session.www, QStringLiteral("51100"));
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].code, QStringLiteral("11100"));
}

TEST_F(FieldsTest, ReadOnlyVoucherTakesNothingAndEnterMovesOn) {
    // Voucher 9 is built from 22 lines, one per loop pass, with amounts 1 to 22; the next
    // assertion checks it opens read-only.
    for (int i = 1; i <= 22; ++i)
        f.addLine(9, i, 1, "52100", i, "11100", i);
    ASSERT_TRUE(e.openNumber(9));
    ASSERT_TRUE(e.isReadOnly());
    f.prompter.clear();
    // On a read-only voucher a commit reports success even for text that is not an amount, and
    // changes nothing.
    EXPECT_TRUE(e.commitText(0, F::DebitAmount, QStringLiteral("abc")));
    EXPECT_TRUE(e.commitText(0, F::DebitCode, QString()));
    EXPECT_EQ(e.line(0).debit.code, QStringLiteral("52100"));
    // The partial code "5" opens no picker; Enter only moves to the next field.
    const EnterStep step = e.enterField(0, F::DebitCode, QStringLiteral("5"));
    EXPECT_EQ(step.picker, EntryPicker::None);
    EXPECT_EQ(step.next, (FieldPos{0, F::DebitSub}));
    // The second description on row 3 moves the cursor to row 4's debit code.
    EXPECT_EQ(e.enterField(3, F::Description2, QString()).next, (FieldPos{4, F::DebitCode}));
    EXPECT_TRUE(f.prompter.shown.empty());
}

// --- entering a field and the date

TEST_F(FieldsTest, AmountFieldShowsThePlainAmountForTyping) {
    e.setAmount(0, Side::Debit, Money::fromYen(12500));
    // Entering an amount field whose text is the line's formatted amount gives the plain digits
    // for editing.
    EXPECT_EQ(e.fieldEntered(0, F::DebitAmount, QStringLiteral("12,500")), QStringLiteral("12500"));
    // A text that is not the line's amount (typed, refused) stays as it is.
    EXPECT_EQ(e.fieldEntered(0, F::DebitAmount, QStringLiteral("12,5x")), std::nullopt);
    EXPECT_EQ(e.fieldEntered(0, F::DebitAmount, QStringLiteral("999")), std::nullopt);
    // Only amount fields are rewritten, even when the text looks like an amount.
    EXPECT_EQ(e.fieldEntered(0, F::Description1, QStringLiteral("12,500")), std::nullopt);
}

TEST_F(FieldsTest, DateFieldChecks) {
    // The expected message is a text with an icon; nullopt means the value is accepted.
    const struct {
        DateField field;
        QString text;
        std::optional<FieldMessage> message;
    } cases[] = {
        {DateField::Year, "2015", std::nullopt},
        {DateField::Year, "3001", FieldMessage{journaltext::kYearTooLarge, MessageIcon::Information}},
        {DateField::Month, "12", std::nullopt},
        {DateField::Month, "", std::nullopt},
        {DateField::Month, "13", FieldMessage{journaltext::kMonthInvalid, MessageIcon::Warning}},
        {DateField::Month, "0", FieldMessage{journaltext::kMonthInvalid, MessageIcon::Warning}},
        {DateField::Day, "45", std::nullopt}, // the day is checked on saving
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A refused value empties its field, so year and month are reset on every pass.
        e.year = QStringLiteral("2015");
        e.month = QStringLiteral("6");
        // Day values are accepted here even when out of range.
        EXPECT_EQ(e.checkDateField(c.field, c.text), c.message);
        // A refused value empties its field.
        if (c.message)
            EXPECT_TRUE((c.field == DateField::Year ? e.year : e.month).isEmpty());
        else
            EXPECT_FALSE((c.field == DateField::Year ? e.year : e.month).isEmpty());
    }
}

} // namespace

namespace {

// --- a voucher chosen on another tab

TEST_F(FieldsTest, VoucherChosenOnAnotherTabOpensInItsUnit) {
    // Two vouchers in different units. 20001 is in unit 2, dated 2015-07-02.
    f.addLine(10001, 1, 1, "52100", 300, "11100", 300);
    f.addLine(20001, 1, 2, "52100", 500, "11100", 500, QDate(2015, 7, 2));
    f.session.voucherNumbering = 1;
    ASSERT_TRUE(e.open());
    // Opening a voucher chosen elsewhere switches both the entry's unit and the session's current
    // unit to 2.
    e.openChosen(20001, 2);
    EXPECT_EQ(e.entryUnit(), 2);
    EXPECT_EQ(f.session.currentUnit, 2);
    EXPECT_FALSE(e.isNewMode());
    EXPECT_EQ(e.voucherNo(), 20001);
    EXPECT_EQ(e.line(0).debit.amount, Money::fromYen(500));
    // The day field shows the voucher's day without a leading zero.
    EXPECT_EQ(e.day, QStringLiteral("2"));
    // The list's date becomes the entry's; an invalid one leaves it.
    e.setDate(QDate(2015, 8, 31));
    // An invalid date is ignored, so the date from the line before remains.
    e.setDate(QDate());
    EXPECT_EQ(e.year + '/' + e.month + '/' + e.day, QStringLiteral("2015/8/31"));
}

} // namespace

namespace {

// Typing a date or ticking a mark changes the voucher; ticking a mark back to what the
// voucher has does not.
TEST_F(FieldsTest, DateAndMarksChangeTheVoucher) {
    // Voucher 7 is opened from the store, so it starts unmodified.
    f.addLine(7, 1, 1, "52100", 300, "11100", 300);
    ASSERT_TRUE(e.openNumber(7));
    EXPECT_FALSE(e.isModified());
    // These appear to be the voucher's own marks, as setting them leaves the entry unmodified.
    e.setMarks(false, false);
    EXPECT_FALSE(e.isModified());
    // Ticking the second mark sets unsettled and marks the voucher modified; adjusting stays
    // false.
    e.setMarks(false, true);
    EXPECT_TRUE(e.isModified());
    EXPECT_TRUE(e.unsettled);
    EXPECT_FALSE(e.adjusting);
    // Reverting clears the modified state before the date is typed.
    e.revert();
    ASSERT_FALSE(e.isModified());
    // Typing a day stores the text and marks the voucher modified.
    e.typeDate(DateField::Day, QStringLiteral("3"));
    EXPECT_EQ(e.day, QStringLiteral("3"));
    EXPECT_TRUE(e.isModified());
}

} // namespace
