// SPDX-License-Identifier: GPL-3.0-or-later
// The names of accounts and sub-accounts read for display: codes trimmed, account names
// without blanks, sub-account names as stored or without blanks as the caller asks.
#include "chart/chartnames.h"
#include "store/database.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace k9 {
namespace {

// Checks loadChartNames on a chart that has been emptied and refilled with one account and two
// sub-accounts under it, once for each SubAccountNameSpaces value. The account name always comes
// back with its half-width and full-width blanks removed, wherever they sit. The first
// sub-account's name keeps or loses its blanks by the rule passed in. The second sub-account,
// stored with a null name, is expected to read back as an empty string under both rules.
TEST(ChartNames, AccountsWithoutBlanksSubAccountsByTheCallersRule) {
    test::SessionFixture f;
    Database& aaa = f.session.aaa;
    // Both tables are cleared first, so the counts below see only the rows inserted here and
    // nothing the fixture seeded.
    aaa.exec(QStringLiteral("DELETE FROM \"kamoku\""));
    aaa.exec(QStringLiteral("DELETE FROM \"hojokamoku\""));
    aaa.insertRow(QStringLiteral("kamoku"), {{QStringLiteral("code"), QStringLiteral("10100")},
                                             {QStringLiteral("科目名"), QStringLiteral("  現　金 預金")}});
    aaa.insertRow(QStringLiteral("hojokamoku"),
                  {{QStringLiteral("kamoku_CD"), QStringLiteral("10100")},
                   {QStringLiteral("hojo_CD"), QStringLiteral("001")},
                   {QStringLiteral("補助科目名"), QStringLiteral("みずほ　本店 口")}});
    // Null name on purpose: under both rules it must come back as an empty string.
    aaa.insertRow(QStringLiteral("hojokamoku"), {{QStringLiteral("kamoku_CD"), QStringLiteral("10100")},
                                                 {QStringLiteral("hojo_CD"), QStringLiteral("002")},
                                                 {QStringLiteral("補助科目名"), QString()}});

    const struct {
        SubAccountNameSpaces spaces;
        const char* first;
    } cases[] = {{SubAccountNameSpaces::Kept, "みずほ　本店 口"},
                 {SubAccountNameSpaces::Removed, "みずほ本店口"}};
    for (const auto& c : cases) {
        const ChartNameList names = loadChartNames(aaa, c.spaces);
        EXPECT_EQ(names.accounts.size(), 1);
        EXPECT_EQ(names.accounts.value(QStringLiteral("10100")), QStringLiteral("現金預金"));
        ASSERT_EQ(names.subAccounts.size(), 2u);
        EXPECT_EQ(names.subAccounts[0].accountCode, QStringLiteral("10100"));
        EXPECT_EQ(names.subAccounts[0].subCode, QStringLiteral("001"));
        EXPECT_EQ(names.subAccounts[0].name, QString::fromUtf8(c.first));
        EXPECT_TRUE(names.subAccounts[1].name.isEmpty());
    }
}

} // namespace
} // namespace k9
