// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor's way through voucher entry without a window: for each field and key, whether
// the key is the field's own, whether the text is committed first and where the cursor goes
// (into a sub-account or a tax class only when the line holds one, above the first line to
// the date); the date fields' keys; and the typed texts of the entry fields read as values.
#include "journal/linefields.h"
#include "journal/voucherkeyflow.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace k9;

namespace {

using F = EntryField;
using A = LineKeyStep::Action;

// A line whose debit side has a sub-account and whose credit side has a tax class.
VoucherLine lineWithSubAndTax() {
    // Builds the one line on which Down can step into a field of the same line: Down from
    // DebitCode goes to DebitSub because subCode is set, and Down from CreditAmount goes to
    // CreditTax because tax is set.
    VoucherLine l;
    // The debit side alone gets a sub-account, so Down from CreditCode still goes to the line
    // below, as in DownFromCodeWithoutSubAccount.
    l.debit.code = QStringLiteral("11200");
    l.debit.subCode = QStringLiteral("001");
    l.credit.code = QStringLiteral("51100");
    // The credit side alone gets a tax class, so Down from DebitAmount on this line still goes to
    // row 4, as in DownFromAmountWithoutTaxClass.
    l.credit.tax = 3;
    return l;
}

// One arrow-key case: the cursor position, the key with or without Ctrl, the line it sits on, and
// the expected action; to and toDate are compared only when the action is CommitThenMove.
struct ArrowCase {
    const char* name;
    // Most cases sit on row 3 so that both the line above and the line below exist; row 0 and row
    // 19 cover the first and last line.
    FieldPos at;
    EntryKey key;
    bool ctrl;
    bool subAndTax; // the line of lineWithSubAndTax(), else an empty line
    A action;
    // Left empty where the action is not a move or where the move goes to the date, since it is
    // not compared there.
    FieldPos to;
    bool toDate;
};

// Googletest calls this to show a parameter in failure output; printing the name alone names the
// case instead of dumping the struct's bytes.
void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.name;
}

// A value-parameterized fixture: each entry of kArrowCases runs once through GoesToTheField.
class ArrowKeyTest : public ::testing::TestWithParam<ArrowCase> {};

// The expected moves, grouped by key; the name of each entry becomes the test's name, so names
// must stay unique and be made of letters and digits only.
const ArrowCase kArrowCases[] = {
    // Up: from a sub-account, a tax class or the second description to the field above it in
    // the line, otherwise to the line above; above the first line the date.
    {"UpFromDebitSubToItsCode",
     {3, F::DebitSub},
     EntryKey::Up,
     false,
     false,
     A::CommitThenMove,
     {3, F::DebitCode},
     false},
    {"UpFromCreditSubToItsCode",
     {3, F::CreditSub},
     EntryKey::Up,
     false,
     false,
     A::CommitThenMove,
     {3, F::CreditCode},
     false},
    {"UpFromDebitTaxToItsAmount",
     {3, F::DebitTax},
     EntryKey::Up,
     false,
     false,
     A::CommitThenMove,
     {3, F::DebitAmount},
     false},
    {"UpFromCreditTaxToItsAmount",
     {3, F::CreditTax},
     EntryKey::Up,
     false,
     false,
     A::CommitThenMove,
     {3, F::CreditAmount},
     false},
    {"UpFromDescription2ToDescription1",
     {3, F::Description2},
     EntryKey::Up,
     false,
     false,
     A::CommitThenMove,
     {3, F::Description1},
     false},
    {"UpFromCodeToTheLineAbove",
     {3, F::CreditCode},
     EntryKey::Up,
     false,
     false,
     A::CommitThenMove,
     {2, F::CreditCode},
     false},
    {"UpFromDescription1ToTheLineAbove",
     {3, F::Description1},
     EntryKey::Up,
     false,
     false,
     A::CommitThenMove,
     {2, F::Description1},
     false},
    {"UpFromTheFirstLineToTheDate",
     {0, F::DebitAmount},
     EntryKey::Up,
     false,
     false,
     A::CommitThenMove,
     {},
     true},
    // Down: into the sub-account or tax class the line holds, otherwise the line below.
    {"DownFromCodeIntoItsSubAccount",
     {3, F::DebitCode},
     EntryKey::Down,
     false,
     true,
     A::CommitThenMove,
     {3, F::DebitSub},
     false},
    {"DownFromCodeWithoutSubAccount",
     {3, F::CreditCode},
     EntryKey::Down,
     false,
     true,
     A::CommitThenMove,
     {4, F::CreditCode},
     false},
    {"DownFromCodeOnAnEmptyLine",
     {3, F::DebitCode},
     EntryKey::Down,
     false,
     false,
     A::CommitThenMove,
     {4, F::DebitCode},
     false},
    {"DownFromSubToTheCodeBelow",
     {3, F::CreditSub},
     EntryKey::Down,
     false,
     true,
     A::CommitThenMove,
     {4, F::CreditCode},
     false},
    {"DownFromAmountIntoItsTaxClass",
     {3, F::CreditAmount},
     EntryKey::Down,
     false,
     true,
     A::CommitThenMove,
     {3, F::CreditTax},
     false},
    {"DownFromAmountWithoutTaxClass",
     {3, F::DebitAmount},
     EntryKey::Down,
     false,
     true,
     A::CommitThenMove,
     {4, F::DebitAmount},
     false},
    {"DownFromTaxToTheAmountBelow",
     {3, F::DebitTax},
     EntryKey::Down,
     false,
     false,
     A::CommitThenMove,
     {4, F::DebitAmount},
     false},
    {"DownFromDescription1ToDescription2",
     {3, F::Description1},
     EntryKey::Down,
     false,
     false,
     A::CommitThenMove,
     {3, F::Description2},
     false},
    {"DownFromDescription2ToDescription1Below",
     {3, F::Description2},
     EntryKey::Down,
     false,
     false,
     A::CommitThenMove,
     {4, F::Description1},
     false},
    {"DownOnTheLastLineStaysOnIt",
     {19, F::CreditAmount},
     EntryKey::Down,
     false,
     false,
     A::CommitThenMove,
     {19, F::CreditAmount},
     false},
    // Left and Right walk the line's fields; the first field and Right in a description keep
    // the key, as does Ctrl+Left in a description (moving by words).
    {"LeftInTheDebitCodeIsTheFields", {3, F::DebitCode}, EntryKey::Left, false, false, A::Pass, {}, false},
    {"LeftFromDebitSub",
     {3, F::DebitSub},
     EntryKey::Left,
     false,
     false,
     A::CommitThenMove,
     {3, F::DebitCode},
     false},
    {"LeftFromDebitAmount",
     {3, F::DebitAmount},
     EntryKey::Left,
     false,
     false,
     A::CommitThenMove,
     {3, F::DebitCode},
     false},
    {"LeftFromDebitTax",
     {3, F::DebitTax},
     EntryKey::Left,
     false,
     false,
     A::CommitThenMove,
     {3, F::DebitAmount},
     false},
    {"LeftFromCreditCodeToDebitAmount",
     {3, F::CreditCode},
     EntryKey::Left,
     false,
     false,
     A::CommitThenMove,
     {3, F::DebitAmount},
     false},
    {"LeftFromCreditAmount",
     {3, F::CreditAmount},
     EntryKey::Left,
     false,
     false,
     A::CommitThenMove,
     {3, F::CreditCode},
     false},
    {"LeftFromCreditTax",
     {3, F::CreditTax},
     EntryKey::Left,
     false,
     false,
     A::CommitThenMove,
     {3, F::CreditAmount},
     false},
    {"LeftFromADescription",
     {3, F::Description2},
     EntryKey::Left,
     false,
     false,
     A::CommitThenMove,
     {3, F::CreditAmount},
     false},
    {"CtrlLeftInADescriptionIsTheFields",
     {3, F::Description1},
     EntryKey::Left,
     true,
     false,
     A::Pass,
     {},
     false},
    {"RightFromDebitCode",
     {3, F::DebitCode},
     EntryKey::Right,
     false,
     false,
     A::CommitThenMove,
     {3, F::DebitAmount},
     false},
    {"RightFromDebitSub",
     {3, F::DebitSub},
     EntryKey::Right,
     false,
     false,
     A::CommitThenMove,
     {3, F::DebitAmount},
     false},
    {"RightFromDebitTax",
     {3, F::DebitTax},
     EntryKey::Right,
     false,
     false,
     A::CommitThenMove,
     {3, F::CreditCode},
     false},
    {"RightFromCreditCode",
     {3, F::CreditCode},
     EntryKey::Right,
     false,
     false,
     A::CommitThenMove,
     {3, F::CreditAmount},
     false},
    {"RightFromCreditAmount",
     {3, F::CreditAmount},
     EntryKey::Right,
     false,
     false,
     A::CommitThenMove,
     {3, F::Description1},
     false},
    {"RightInADescriptionIsTheFields",
     {3, F::Description1},
     EntryKey::Right,
     false,
     false,
     A::Pass,
     {},
     false},
    // Tab commits and leaves the move to the toolkit; Enter is its own step.
    {"TabCommitsThenMovesOn", {3, F::DebitAmount}, EntryKey::Tab, false, false, A::CommitThenPass, {}, false},
    {"BacktabCommitsThenMovesBack",
     {3, F::CreditCode},
     EntryKey::Backtab,
     false,
     false,
     A::CommitThenPass,
     {},
     false},
    {"EnterIsItsOwnStep", {3, F::CreditTax}, EntryKey::Enter, false, false, A::Enter, {}, false},
};

TEST_P(ArrowKeyTest, GoesToTheField) {
    const ArrowCase& c = GetParam();
    // An empty VoucherLine has no sub-account and no tax class, so Down from a code or an amount
    // always leaves the line.
    const VoucherLine line = c.subAndTax ? lineWithSubAndTax() : VoucherLine();
    // The LineKey carries the key, the typed text (empty for arrows), Ctrl, and the field text
    // with its selection taken out; the last false marks a voucher that can still be edited.
    const LineKeyStep step = lineKeyStep(c.at, {c.key, QString(), c.ctrl, QString()}, line, false);
    EXPECT_EQ(step.action, c.action);
    // Only a move carries a target; Pass, CommitThenPass and Enter leave the move to the toolkit
    // or to the Enter step, so their to is not checked.
    if (c.action == A::CommitThenMove) {
        EXPECT_EQ(step.toDate, c.toDate);
        // A move to the date has no row or field, so those are compared only for moves within the
        // lines.
        if (!c.toDate) {
            EXPECT_EQ(step.to.row, c.to.row);
            EXPECT_EQ(step.to.field, c.to.field);
        }
    }
}

// The third argument names each instantiated test after its case, e.g.
// Keys/ArrowKeyTest.GoesToTheField/DownOnTheLastLineStaysOnIt.
INSTANTIATE_TEST_SUITE_P(Keys, ArrowKeyTest, ::testing::ValuesIn(kArrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the debit code "*" copies the line above and puts the cursor into Description1 of the same
// row, here row 4.
TEST(VoucherTypedKeys, StarCopiesOnlyInTheDebitCode) {
    const LineKey star{EntryKey::Other, QStringLiteral("*"), false, QString()};
    const LineKeyStep step = lineKeyStep({4, F::DebitCode}, star, VoucherLine(), false);
    EXPECT_EQ(step.action, A::CopyLineAbove);
    EXPECT_EQ(step.to, (FieldPos{4, F::Description1}));
    // Elsewhere "*" is typed like any character.
    EXPECT_EQ(lineKeyStep({4, F::CreditCode}, star, VoucherLine(), false).action, A::Pass);
    EXPECT_EQ(lineKeyStep({4, F::Description1}, star, VoucherLine(), false).action, A::Pass);
}

// In an amount field "/" and the full-width "／" multiply the remaining text by a thousand, so "5"
// becomes "5000"; "." leaves the digits as they are, while digits and a leading "-" are typed as
// usual.
TEST(VoucherTypedKeys, AmountKeysReplaceTheSelection) {
    const struct {
        // Built by the caller with the selection already removed, so the key's result replaces the
        // selected text.
        QString before; // the text with its selection taken out
        QString key;
        A action;
        QString text;
    } cases[] = {
        {"5", "/", A::SetText, "5000"}, {"12", "／", A::SetText, "12000"},
        {"12", ".", A::SetText, "12"},  {"12", "3", A::Pass, ""},
        {"", "-", A::Pass, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.toStdString() + " " + c.key.toStdString());
        // The amount is on row 0 and the line is empty; neither changes how these keys are read.
        const LineKeyStep step = lineKeyStep({0, F::CreditAmount}, {EntryKey::Other, c.key, false, c.before},
                                             VoucherLine(), false);
        EXPECT_EQ(step.action, c.action);
        EXPECT_EQ(step.text, c.text);
    }
    // Not in a code field: "/" is the field's own there.
    EXPECT_EQ(lineKeyStep({0, F::DebitCode}, {EntryKey::Other, "/", false, "5"}, VoucherLine(), false).action,
              A::Pass);
}

// A voucher of more than twenty lines is only shown: typing does nothing, the keys still move.
TEST(VoucherTypedKeys, ReadOnlyVoucherSwallowsTyping) {
    // The read-only flag (last argument true) makes typed characters, "*" included, do nothing,
    // while Down and Enter keep their usual steps.
    const VoucherLine line = lineWithSubAndTax();
    EXPECT_EQ(lineKeyStep({0, F::DebitAmount}, {EntryKey::Other, "5", false, ""}, line, true).action,
              A::Swallow);
    EXPECT_EQ(lineKeyStep({0, F::DebitCode}, {EntryKey::Other, "*", false, ""}, line, true).action,
              A::Swallow);
    EXPECT_EQ(lineKeyStep({0, F::DebitCode}, {EntryKey::Down, "", false, ""}, line, true).action,
              A::CommitThenMove);
    EXPECT_EQ(lineKeyStep({0, F::DebitCode}, {EntryKey::Enter, "\r", false, ""}, line, true).action,
              A::Enter);
}

// Enter visits all ten fields in this order whether or not the line holds a sub-account or tax
// class, since no line is passed in.
TEST(VoucherEnterOrder, WalksTheLineThenTheNextLine) {
    const F order[] = {F::DebitCode, F::DebitSub,     F::DebitAmount, F::DebitTax,     F::CreditCode,
                       F::CreditSub, F::CreditAmount, F::CreditTax,   F::Description1, F::Description2};
    // Checks each neighbouring pair in order, from DebitCode→DebitSub to
    // Description1→Description2.
    for (int i = 0; i + 1 < kEntryFieldCount; ++i)
        EXPECT_EQ(nextInEnterOrder({5, order[i]}), (FieldPos{5, order[i + 1]}));
    // After Description2 the cursor goes to the next line's DebitCode; on row 19, the last line,
    // it stays on that row.
    EXPECT_EQ(nextInEnterOrder({5, F::Description2}), (FieldPos{6, F::DebitCode}));
    EXPECT_EQ(nextInEnterOrder({19, F::Description2}), (FieldPos{19, F::DebitCode}));
}

TEST(VoucherDateKeys, EnterAndDownGoOnUpGoesBack) {
    // Each expected DateKeyStep is {handled, check, to, toLines}: whether the key is taken,
    // whether the date is checked, the date field to go to, and whether the cursor goes on to the
    // lines.
    const struct {
        DateField at;
        EntryKey key;
        QString text;
        DateKeyStep step;
    } cases[] = {
        {DateField::Year, EntryKey::Enter, "2015", {true, true, DateField::Month, false}},
        {DateField::Month, EntryKey::Enter, "6", {true, true, DateField::Day, false}},
        {DateField::Day, EntryKey::Enter, "10", {true, false, std::nullopt, true}},
        // Enter in an empty year or month stays; the day goes on even when empty.
        {DateField::Year, EntryKey::Enter, "", {true, false, std::nullopt, false}},
        {DateField::Month, EntryKey::Enter, "", {true, false, std::nullopt, false}},
        {DateField::Day, EntryKey::Enter, "", {true, false, std::nullopt, true}},
        // Down goes on whatever the text.
        {DateField::Year, EntryKey::Down, "", {true, true, DateField::Month, false}},
        {DateField::Month, EntryKey::Down, "", {true, true, DateField::Day, false}},
        {DateField::Day, EntryKey::Down, "", {true, false, std::nullopt, true}},
        {DateField::Day, EntryKey::Up, "10", {true, false, DateField::Month, false}},
        {DateField::Month, EntryKey::Up, "6", {true, false, DateField::Year, false}},
        {DateField::Year, EntryKey::Up, "2015", {true, false, std::nullopt, false}},
        {DateField::Month, EntryKey::Tab, "6", {false, false, std::nullopt, false}},
        {DateField::Day, EntryKey::Left, "1", {false, false, std::nullopt, false}},
    };
    for (const auto& c : cases) {
        // Puts the field and key into one number (field × 10 + key), so a failure shows which pair
        // it came from.
        SCOPED_TRACE(static_cast<int>(c.at) * 10 + static_cast<int>(c.key));
        const DateKeyStep step = dateKeyStep(c.at, c.key, c.text);
        EXPECT_EQ(step.handled, c.step.handled);
        EXPECT_EQ(step.check, c.step.check);
        EXPECT_EQ(step.to, c.step.to);
        EXPECT_EQ(step.toLines, c.step.toLines);
    }
}

// --- the typed texts

TEST(EntryFieldTexts, ClassNumbers) {
    using K = ClassText::Kind;
    // Each case gives the text, how readClassText reads it, the value it yields (0 unless Number),
    // and what taxClassOfText makes of the same text.
    const struct {
        QString text;
        K kind;
        int value;
        std::optional<int> taxClass;
    } cases[] = {
        {"", K::Empty, 0, std::nullopt},
        {"  ", K::Empty, 0, std::nullopt},
        {"3", K::Number, 3, 3},
        {"０", K::Number, 0, 0},
        {"１２", K::Number, 12, 12},
        {" 7 ", K::Number, 7, 7},
        {"05", K::Number, 5, 5},
        {"99", K::Number, 99, 99},
        {"100", K::Invalid, 0, std::nullopt},
        {"-1", K::Invalid, 0, std::nullopt},
        {"+1", K::Invalid, 0, std::nullopt},
        {"a", K::Invalid, 0, std::nullopt},
        {"1a", K::Invalid, 0, std::nullopt},
        {"３x", K::Invalid, 0, std::nullopt},
    };
    // Blanks alone are Empty; one or two digits, full-width or not and with blanks around them,
    // are a Number from 0 to 99; three digits, a sign or any letter make the text Invalid.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const ClassText read = readClassText(c.text);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.value, c.value);
        // taxClassOfText has a value only where the text reads as a Number, so Empty and Invalid
        // both give nullopt.
        EXPECT_EQ(taxClassOfText(c.text), c.taxClass);
    }
    // Class 0 is written as "0", not as an empty text; only the absence of a class gives an empty
    // text.
    EXPECT_EQ(taxClassText(0), QStringLiteral("0"));
    EXPECT_EQ(taxClassText(std::nullopt), QString());
    // Only the full-width digits become ASCII; the full-width letter and the ASCII hyphen stay as
    // they are.
    EXPECT_EQ(asciiDigits(QStringLiteral("Ａ１２３４５６７８９０-")), QStringLiteral("Ａ1234567890-"));
}

} // namespace
