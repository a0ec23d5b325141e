// SPDX-License-Identifier: GPL-3.0-or-later
// The typing rules the cash book and the journal search share: dates, amounts, descriptions,
// codes chosen in the pickers, the tax class offered for a line's date and its name, the
// unit list and the subtotal columns, each as a table of what is typed → what is taken.
#include "journal/journalfixture.h"
#include "journal/linefields.h"
#include "store/session.h"
#include "tax/taxtables.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

// Dates are taken in slash, dash or eight-digit form, with single-digit parts and surrounding
// spaces allowed. Impossible days, such as 29 Feb 2015, two-digit years and dotted forms give an
// invalid QDate.
TEST(LineFields, DatesInTheTypedForms) {
    const std::pair<const char*, QDate> cases[] = {
        {"2015/05/10", QDate(2015, 5, 10)},
        {"2015/5/9", QDate(2015, 5, 9)},
        {" 2015-05-08 ", QDate(2015, 5, 8)},
        {"20150507", QDate(2015, 5, 7)},
        {"2015/02/29", QDate()},
        {"2016/02/29", QDate(2016, 2, 29)},
        {"15/05/10", QDate()},
        {"2015.05.10", QDate()},
        {"", QDate()},
    };
    for (const auto& [typed, date] : cases)
        EXPECT_EQ(parseEntryDate(QString::fromUtf8(typed)), date) << typed;
}

// The limit is twelve digits either way: ±999,999,999,999 are taken and thirteen digits are
// refused. Commas and spaces are accepted but fractions are not. Empty input gives an empty Money,
// unlike "0", which is a zero amount.
TEST(LineFields, AmountsOfWholeYenWithinTwelveDigits) {
    struct Case {
        const char* typed;
        std::optional<long long> yen; // nullopt: refused
        bool empty = false;           // no amount
    };
    const Case cases[] = {
        {"1,200", 1200},
        {" 999999999999 ", 999999999999},
        {"-999999999999", -999999999999},
        {"1000000000000", std::nullopt},
        {"-1000000000000", std::nullopt},
        {"12.5", std::nullopt},
        {"abc", std::nullopt},
        {"", 0, true},
        {"0", 0},
    };
    for (const auto& tc : cases) {
        const std::optional<Money> m = parseLineAmount(QString::fromUtf8(tc.typed));
        ASSERT_EQ(m.has_value(), tc.yen.has_value()) << tc.typed;
        // A refused input has no Money to inspect further.
        if (!m)
            continue;
        EXPECT_EQ(m->isEmpty(), tc.empty) << tc.typed;
        // An empty Money has no yen value to compare.
        if (!tc.empty) {
            EXPECT_EQ(m->yen(), *tc.yen) << tc.typed;
        }
    }
}

TEST(LineFields, DescriptionsThatCannotBeStoredAreNamed) {
    EXPECT_FALSE(descriptionMessage(QStringLiteral("水道代／６月分")));
    EXPECT_FALSE(descriptionMessage(QString()));
    // The three inputs are a tab, 41 characters and an emoji. Each yields a message that names the
    // description field. Full-width text and an empty string yield none.
    for (const QString& bad : {QStringLiteral("a\tb"), QString(41, u'x'), QStringLiteral("水道代😀")}) {
        const auto message = descriptionMessage(bad);
        ASSERT_TRUE(message) << bad.toStdString();
        EXPECT_TRUE(message->startsWith(QStringLiteral("摘要名: "))) << message->toStdString();
    }
}

// Whole codes are taken trimmed without the picker, and the six-digit code too. Two digits open
// the account picker near what was typed, and its answer is trimmed. Esc gives no code. An empty
// entry opens the picker near the code passed as the last argument.
TEST(LineFields, ShortCodesAreChosenInThePickers) {
    struct Case {
        const char* name;
        const char* typed;
        const char* nearWhenEmpty;
        std::optional<QString> answer;
        std::optional<QString> chosen;
        QStringList opened;
    };
    const Case cases[] = {
        {"full code as typed", " 52100 ", "", {}, QStringLiteral("52100"), {}},
        {"longer code as typed", "521000", "", {}, QStringLiteral("521000"), {}},
        {"partial code picked", "52", "", QStringLiteral(" 52100 "), QStringLiteral("52100"), {"52"}},
        {"partial code, Esc", "52", "", std::nullopt, std::nullopt, {"52"}},
        {"nothing typed: near the given code",
         "",
         "71100",
         QStringLiteral("71100"),
         QStringLiteral("71100"),
         {"71100"}},
    };
    for (const auto& tc : cases) {
        QStringList opened;
        EntryPickers pickers;
        // Records each opening of the picker and answers with the case's scripted result.
        pickers.account = [&](const QString& near) {
            opened << near;
            return tc.answer;
        };
        EXPECT_EQ(
            chooseAccountCode(QString::fromUtf8(tc.typed), 5, pickers, QString::fromUtf8(tc.nearWhenEmpty)),
            tc.chosen)
            << tc.name;
        EXPECT_EQ(opened, tc.opened) << tc.name;
    }

    const struct {
        const char* account;
        const char* typed;
        bool opens;
    } subs[] = {{"11200", "", true}, {"11200", "01", true}, {"11200", "001", false}, {"", "1", false}};
    for (const auto& tc : subs) {
        QStringList opened;
        EntryPickers pickers;
        pickers.subAccount = [&](const QString& account, const QString& near) {
            opened << account + '/' + near;
            return std::optional<QString>(QStringLiteral("002"));
        };
        const auto chosen =
            chooseSubAccountCode(QString::fromUtf8(tc.account), QString::fromUtf8(tc.typed), pickers);
        EXPECT_EQ(chosen.has_value(), tc.opens) << tc.account << "/" << tc.typed;
        EXPECT_EQ(opened.size(), tc.opens ? 1 : 0) << tc.account << "/" << tc.typed;
    }
}

// A class typed on a line: a class entry no longer uses on the line's date is offered its
// dated class (Yes takes it, No keeps the typed one); any other class is taken without a
// question.
TEST(LineFields, ALegacyTaxClassIsOfferedTheDatedClass) {
    // Class 1 stays 1 up to 2019-09-30. From 2019-10-01 the question offers 21, and No keeps 1.
    // Classes 2–4 are offered 22–24, the old 5% class 11 is offered 21, and dated, reduced-rate,
    // zero, unknown and missing classes are taken without asking.
    const tax::TaxTables tables = tax::TaxTables::standard();
    struct Case {
        const char* name;
        std::optional<int> typed;
        QDate date;
        Answer answer;
        std::optional<int> taken;
        const char* question; // empty: none asked
    };
    const Case cases[] = {
        {"1 on the last day of the 8 % rate", 1, QDate(2019, 9, 30), Answer::Yes, 1, ""},
        {"1 from the first day of the 10 % rate", 1, QDate(2019, 10, 1), Answer::Yes, 21,
         "消費税区分 1（課税科目 10%）は、2019/10/01 の新しい仕訳には使わない区分です。\r\n"
         "21（課税科目 10%）に置き換えますか？"},
        {"1 kept on No", 1, QDate(2019, 10, 1), Answer::No, 1, "消費税区分 1（課税科目 10%）"},
        {"2 today", 2, QDate(2025, 4, 10), Answer::Yes, 22, "22（"},
        {"3 today", 3, QDate(2025, 4, 10), Answer::Yes, 23, "23（"},
        {"4 today", 4, QDate(2025, 4, 10), Answer::Yes, 24, "24（"},
        {"the old 5 % code in 2020", 11, QDate(2020, 5, 1), Answer::Yes, 21,
         "消費税区分 11（課税科目 5%）は、2020/05/01 の新しい仕訳には使わない区分です。"},
        {"a dated code", 21, QDate(2025, 4, 10), Answer::Yes, 21, ""},
        {"the reduced rate", 31, QDate(2025, 4, 10), Answer::Yes, 31, ""},
        {"non-taxable 0", 0, QDate(2025, 4, 10), Answer::Yes, 0, ""},
        {"a code the table does not have", 99, QDate(2025, 4, 10), Answer::Yes, 99, ""},
        {"no class", std::nullopt, QDate(2025, 4, 10), Answer::Yes, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        RecordingPrompter prompter;
        prompter.answers = {c.answer};
        EXPECT_EQ(typedTaxClass(tables, c.typed, c.date, prompter), c.taken) << c.name;
        const QString question = QString::fromUtf8(c.question);
        if (question.isEmpty()) {
            EXPECT_TRUE(prompter.shown.empty()) << c.name << ": " << prompter.last().toStdString();
        } else {
            ASSERT_EQ(prompter.shown.size(), 1u) << c.name;
            // Each question asks Yes or No with Yes as the default answer.
            EXPECT_TRUE(prompter.shown.front().question) << c.name;
            EXPECT_EQ(prompter.shown.front().defaultAnswer, Answer::Yes) << c.name;
            EXPECT_TRUE(prompter.last().contains(question))
                << c.name << ": " << prompter.last().toStdString();
        }
    }
}

// The account's default class is the program's own proposal: a default entry no longer uses
// on the line's date becomes the dated class without a question.
TEST(LineFields, ADefaultTaxClassFollowsTheLinesDate) {
    // These are the same replacements as for a typed class, made without asking: 1 becomes 21 from
    // 2019-10-01, 3 becomes 23 and 4 becomes 24. Classes 0, 20 and 21 stay, and no default stays
    // none.
    const tax::TaxTables tables = tax::TaxTables::standard();
    const struct {
        std::optional<int> accountDefault;
        QDate date;
        std::optional<int> taken;
    } cases[] = {
        {1, QDate(2019, 9, 30), 1},   {1, QDate(2019, 10, 1), 21},
        {3, QDate(2025, 4, 10), 23},  {4, QDate(2025, 4, 10), 24},
        {0, QDate(2025, 4, 10), 0},   {21, QDate(2025, 4, 10), 21},
        {20, QDate(2025, 4, 10), 20}, {std::nullopt, QDate(2025, 4, 10), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(defaultTaxClass(tables, c.accountDefault, c.date), c.taken)
            << c.accountDefault.value_or(-1) << " on " << c.date.toString(Qt::ISODate).toStdString();
}

// The text beside a class: its name and its rate on the line's date.
TEST(LineFields, TaxClassesAreNamedWithTheirRateOnTheLinesDate) {
    // Class 1 takes the rate of the line's date: 5% on 2014-03-31, 8% on 2019-09-30 and 10% from
    // 2019-10-01. Class 4 has no rate in its name, and an unknown or missing class gives empty
    // text.
    const tax::TaxTables tables = tax::TaxTables::standard();
    const struct {
        std::optional<int> taxClass;
        QDate date;
        const char* text;
    } cases[] = {
        {21, QDate(2025, 4, 10), "課税科目 10%"},      {31, QDate(2025, 4, 10), "軽減8%課税 8%"},
        {41, QDate(2025, 4, 10), "10%適格外共通 10%"}, {1, QDate(2019, 9, 30), "課税科目 8%"},
        {1, QDate(2019, 10, 1), "課税科目 10%"},       {1, QDate(2014, 3, 31), "課税科目 5%"},
        {11, QDate(2020, 5, 1), "課税科目 5%"},        {4, QDate(2025, 4, 10), "使途不特定の特定収入"},
        {0, QDate(2025, 4, 10), "非課税科目"},         {99, QDate(2025, 4, 10), ""},
        {std::nullopt, QDate(2025, 4, 10), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(taxClassDescription(tables, c.taxClass, c.date).toStdString(), c.text)
            << c.taxClass.value_or(-1) << " on " << c.date.toString(Qt::ISODate).toStdString();
}

// Combines gtest's Test with the journal fixture so that TEST_F cases get the fixture's session
// and books.
struct LineFieldsFixture : ::testing::Test, test::JournalFixture {};

TEST_F(LineFieldsFixture, TheDescriptionPickerOpensOnTheLinesPair) {
    // A stale description is set before the call. The captured text shows that it is empty while
    // the picker is open, with the line's debit and credit codes already in the session.
    session.pickedDescription = "old";
    EntryPickers pickers;
    QString seen;
    // The picker receives the line's unit, 2, and its return value is what pickLineDescription
    // gives back.
    pickers.description = [&](std::optional<int> unit) {
        seen = session.pickedDebitCode + '/' + session.pickedCreditCode + '/' + session.pickedDescription +
               '@' + QString::number(unit.value_or(-1));
        return QStringLiteral("会費");
    };
    EXPECT_EQ(pickLineDescription(session, "11100", "71100", 2, pickers), QStringLiteral("会費"));
    EXPECT_EQ(seen, QStringLiteral("11100/71100/@2"));
}

TEST_F(LineFieldsFixture, UnitListsAndSubtotalColumns) {
    QStringList names;
    // The unit register of the fixture's books lists units 0–3 with their names.
    for (const UnitChoice& u : unitChoices(session.aaa))
        names << QStringLiteral("%1 %2").arg(u.unit).arg(u.name);
    EXPECT_EQ(names, (QStringList{"0 自動按分", "1 本部", "2 事業", "3 収益"}));
    session.unitKind[0] = 2;
    session.unitKind[2] = 2;
    session.unitKind[3] = 3;
    session.unitKind[1] = 1;
    QList<int> subtotals;
    // Units with kind 2 or 3 count as subtotal columns, but only for units 2 and 3. Unit 0 has
    // kind 2 but does not count, and unit 1 (kind 1) and the out-of-range units -1, 20 and 21 do
    // not count either.
    for (int unit : {-1, 0, 1, 2, 3, 20, 21})
        if (isSubtotalUnit(session, unit))
            subtotals << unit;
    EXPECT_EQ(subtotals, (QList<int>{2, 3}));
}

} // namespace
