// SPDX-License-Identifier: GPL-3.0-or-later
// The units that make up the total: only register rows 1..19 whose 選択 is 1.
#include "store/unitsintotal.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace k9 {
namespace {

TEST(UnitsInTotal, TakesOnlyUnitsProperMarkedOneInAscendingOrder) {
    test::SessionFixture fx;
    Database& aaa = fx.session.aaa;
    // F1 per unit code: the total itself, units in and out of the total, subtotal columns.
    const std::vector<std::pair<int, QVariant>> register_ = {{0, 1}, {1, 1}, {2, QVariant()}, {3, 0}, {4, 2},
                                                             {5, 3}, {7, 1}, {19, 1},         {20, 1}};
    for (const auto& [code, f1] : register_)
        aaa.insertRow(QStringLiteral("BUMON"), {{QStringLiteral("code"), code}, {QStringLiteral("F1"), f1}});
    EXPECT_EQ(unitsInTotal(aaa), (std::vector<int>{1, 7, 19}));
}

TEST(UnitsInTotal, IsEmptyWhenNoUnitIsMarked) {
    test::SessionFixture fx;
    EXPECT_TRUE(unitsInTotal(fx.session.aaa).empty());
}

} // namespace
} // namespace k9
