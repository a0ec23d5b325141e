// SPDX-License-Identifier: GPL-3.0-or-later
// The link check list's work table: rebuilt whole on each run, the pairs found by code and
// side, and by FlgH for the accounts whose fund line is shared (the last line wins).
#include "chart/chartprintouts.h"
#include "chartfixture.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

TEST(LinkCheckList, PairsEachInputAccountWithItsFundLines) {
    ChartFolders f;
    addAccount(f.aaa(), "10100", "現金", {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}});
    addAccount(f.aaa(), "10200", "土地", {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgH", 21}});
    addAccount(f.aaa(), "10900", "合計", {{"FlgA", 1}, {"FlgB", 1}, {"FlgC", 0}});
    addFundLine(f.aaa(), 100, "10200", "土地取得支出", {{"FlgA", 0}, {"FlgC", 0}});
    addFundLine(f.aaa(), 200, "10200", "土地売却収入", {{"FlgA", 0}, {"FlgC", 1}});
    addFundLine(f.aaa(), 300, "90021", "取崩収入一", {{"FlgA", 0}, {"FlgC", 1}, {"FlgH", 21}});
    addFundLine(f.aaa(), 400, "90022", "取崩収入二", {{"FlgA", 0}, {"FlgC", 1}, {"FlgH", 21}});
    addFundLine(f.aaa(), 500, "10900", "合計の行", {{"FlgA", 1}, {"FlgC", 0}});
    // A stale list from an earlier run is replaced, not added to.
    f.www().exec("CREATE TABLE WTBL(x INTEGER)");
    chartprint::buildLinkCheckList(f.aaa(), f.www());
    EXPECT_EQ(f.www().rowCount("WTBL"), 3);
    EXPECT_TRUE(f.www().scalar("SELECT codeL FROM WTBL WHERE code='10100'").toString().isEmpty());
    EXPECT_EQ(f.www().scalar("SELECT codeL FROM WTBL WHERE code='10200'").toString(), "10200");
    // The receipt side of the FlgH pairing wins over the code's own receipt line.
    EXPECT_EQ(f.www().scalar("SELECT codeR FROM WTBL WHERE code='10200'").toString(), "90022");
    // Only input accounts are paired by code.
    EXPECT_TRUE(f.www().scalar("SELECT codeL FROM WTBL WHERE code='10900'").toString().isEmpty());
    EXPECT_EQ(f.www().scalar("SELECT FlgH FROM WTBL WHERE code='10200'").toInt(), 21);
}

} // namespace
} // namespace k9::test
