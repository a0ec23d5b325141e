// SPDX-License-Identifier: GPL-3.0-or-later
// The typing rules the cash book and the journal search share: dates, amounts, descriptions,
// codes chosen in the pickers, the unit list and the subtotal columns, each as a table of
// what is typed → what is taken.
#include "journal/journalfixture.h"
#include "journal/linefields.h"
#include "store/session.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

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
        if (!m)
            continue;
        EXPECT_EQ(m->isEmpty(), tc.empty) << tc.typed;
        if (!tc.empty) {
            EXPECT_EQ(m->yen(), *tc.yen) << tc.typed;
        }
    }
}

TEST(LineFields, DescriptionsThatCannotBeStoredAreNamed) {
    EXPECT_FALSE(descriptionMessage(QStringLiteral("水道代／６月分")));
    EXPECT_FALSE(descriptionMessage(QString()));
    for (const QString& bad : {QStringLiteral("a\tb"), QString(41, u'x'), QStringLiteral("水道代😀")}) {
        const auto message = descriptionMessage(bad);
        ASSERT_TRUE(message) << bad.toStdString();
        EXPECT_TRUE(message->startsWith(QStringLiteral("摘要名: "))) << message->toStdString();
    }
}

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

struct LineFieldsFixture : ::testing::Test, test::JournalFixture {};

TEST_F(LineFieldsFixture, TheDescriptionPickerOpensOnTheLinesPair) {
    session.pickedDescription = "old";
    EntryPickers pickers;
    QString seen;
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
    for (const UnitChoice& u : unitChoices(session.aaa))
        names << QStringLiteral("%1 %2").arg(u.unit).arg(u.name);
    EXPECT_EQ(names, (QStringList{"0 自動按分", "1 本部", "2 事業", "3 収益"}));
    session.unitKind[0] = 2;
    session.unitKind[2] = 2;
    session.unitKind[3] = 3;
    session.unitKind[1] = 1;
    QList<int> subtotals;
    for (int unit : {-1, 0, 1, 2, 3, 20, 21})
        if (isSubtotalUnit(session, unit))
            subtotals << unit;
    EXPECT_EQ(subtotals, (QList<int>{2, 3}));
}

} // namespace
