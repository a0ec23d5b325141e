// SPDX-License-Identifier: GPL-3.0-or-later
// The units of a voucher printout of the total: which register rows are offered, what a typed
// 選択 stores (and what it refuses, storing nothing), and the check box kept on close.
#include "statements/printunits.h"
#include "store/database.h"
#include "store/errors.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace k9 {
namespace {

class PrintUnits : public ::testing::Test {
protected:
    PrintUnits() {
        Database& db = f.session.aaa;
        for (int u = 0; u <= 19; ++u)
            db.insertRow("BUMON", {{"code", u}});
        db.updateRows("BUMON", {{"Bumonmei", "合計"}, {"F1", 1}}, "code=?1", {0});
        db.updateRows("BUMON", {{"Bumonmei", "本部会計"}, {"F1", 1}}, "code=?1", {1});
        db.updateRows("BUMON", {{"Bumonmei", "小計"}, {"F1", 2}}, "code=?1", {2});
        db.updateRows("BUMON", {{"Bumonmei", "中計"}, {"F1", 3}}, "code=?1", {3});
        db.updateRows("BUMON", {{"Bumonmei", "事業会計"}, {"F1", 0}}, "code=?1", {4});
        db.updateRows("BUMON", {{"Bumonmei", "収益会計"}}, "code=?1", {5});
    }
    QVariant f1(int unit) { return f.session.aaa.scalar("SELECT F1 FROM BUMON WHERE code=?1", {unit}); }
    test::SessionFixture f;
};

TEST_F(PrintUnits, OffersTheNamedUnitsButNotTheTotalOrSubtotalColumns) {
    const std::vector<PrintUnitRow> rows = loadPrintUnits(f.session.aaa);
    ASSERT_EQ(rows.size(), 3u); // the named units 1 … 19 without the subtotal columns 2 and 3
    EXPECT_EQ(rows[0].code, 1);
    EXPECT_EQ(rows[0].name, "本部会計");
    EXPECT_EQ(rows[0].choice, "1");
    EXPECT_EQ(rows[1].code, 4);
    EXPECT_EQ(rows[1].choice, "0");
    EXPECT_EQ(rows[2].code, 5);
    EXPECT_EQ(rows[2].choice, "") << "an empty F1 is offered and shown blank";
}

TEST_F(PrintUnits, ATypedChoiceIsStoredOrRefused) {
    struct Case {
        int unit;
        const char* typed;
        QVariant stored; // invalid: NULL
        bool refused;
    };
    const std::vector<Case> cases = {
        {4, "1", 1, false},
        {4, "", QVariant(), false},
        {5, "１", 1, false},
        {5, " 0 ", 0, false},
        {1, "2", 1, true},
        {1, "x", 1, true},
        {2, "1", 2, true} /* a subtotal column cannot be chosen */,
        {0, "0", 1, true} /* nor the total */,
        {6, "1", QVariant(), true}, // nor a unit without a name
    };
    for (const Case& c : cases) {
        bool refused = false;
        try {
            setPrintUnitChoice(f.session.aaa, c.unit, QString::fromUtf8(c.typed));
        } catch (const K9Error&) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused) << c.unit << " " << c.typed;
        EXPECT_EQ(f1(c.unit).isNull(), c.stored.isNull()) << c.unit << " " << c.typed;
        if (!c.stored.isNull()) {
            EXPECT_EQ(f1(c.unit).toInt(), c.stored.toInt()) << c.unit << " " << c.typed;
        }
    }
}

TEST_F(PrintUnits, TheCheckBoxIsKeptOnClose) {
    f.session.includeAllocatedVouchers = 0;
    closePrintUnits(f.session, true);
    EXPECT_EQ(f.session.includeAllocatedVouchers, 1);
    closePrintUnits(f.session, false);
    EXPECT_EQ(f.session.includeAllocatedVouchers, 0);
}

} // namespace
} // namespace k9
