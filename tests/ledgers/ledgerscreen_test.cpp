// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger screen's state without a window: a voucher corrected from a ledger keeps
// the session on the ledger's unit, and the ledger shows the correction once the totals of the
// stored period have run again.
#include "ledgerfixture.h"
#include "ledgers/ledgerscreen.h"
#include "store/database.h"
#include "store/errors.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct LedgerScreenTest : ::testing::Test, LedgerFixture {};

TEST_F(LedgerScreenTest, VoucherEntryCannotMoveTheLedgerToAnotherUnit) {
    session.currentUnitText = QStringLiteral("1");
    // Voucher entry switches the unit; afterwards the session is back, also when it fails.
    const struct {
        const char* name;
        bool fails;
    } cases[] = {{"closes", false}, {"fails", true}};
    for (const auto& c : cases) {
        bool ran = false;
        auto edit = [&] {
            ran = true;
            session.setCurrentUnit(2, QStringLiteral("支部"));
            session.currentUnitText = QStringLiteral("2");
            if (c.fails)
                throw K9Error(QStringLiteral("失敗"));
        };
        if (c.fails)
            EXPECT_THROW(ledger::editKeepingUnit(session, edit), K9Error) << c.name;
        else
            ledger::editKeepingUnit(session, edit);
        EXPECT_TRUE(ran) << c.name;
        EXPECT_EQ(session.currentUnit, kUnit) << c.name;
        EXPECT_EQ(session.currentUnitName, QStringLiteral("本部")) << c.name;
        EXPECT_EQ(session.currentUnitText, QStringLiteral("1")) << c.name;
    }
}

TEST_F(LedgerScreenTest, CorrectionShowsOnceTheTotalsRanAgain) {
    runPeriod();
    ledger::LedgerScreenState state(session);
    state.showAccount(QStringLiteral("10100"));
    EXPECT_EQ(state.creditText(), QStringLiteral("550"));

    // Voucher 2 (消耗品費 / 現金 100 on 05/10) corrected to 150 in the data folder.
    ledger::editKeepingUnit(session, [&] {
        session.aaa.exec(
            QStringLiteral("UPDATE \"denpyou1\" SET \"Lkingaku\"=150, \"Rkingaku\"=150 WHERE \"SNo\"=2"));
        session.setCurrentUnit(0, QStringLiteral("合　計"));
    });
    // The work copy of the journal still holds the old line: a rebuild alone shows it.
    state.rebuild();
    EXPECT_EQ(state.creditText(), QStringLiteral("550"));

    state.refreshAfterCorrection();
    EXPECT_EQ(state.debitText(), QStringLiteral("630"));
    EXPECT_EQ(state.creditText(), QStringLiteral("600"));
    EXPECT_EQ(state.balanceText(), QStringLiteral("1,330"));
    EXPECT_EQ(state.accountCode(), QStringLiteral("10100"));
    EXPECT_EQ(session.currentUnit, kUnit);
}

} // namespace
} // namespace k9::test
