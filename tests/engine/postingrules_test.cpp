// SPDX-License-Identifier: GPL-3.0-or-later
// The posting rules every report shares: what one journal line moves on the accounts, their
// sub-accounts and the FlgG 11 / 920 transfer targets, when it stops a run, and which
// fund-statement lines it moves (Case X with the FlgH redirection, Case Y).
#include "engine/postingrules.h"
#include "enginefixture.h"

#include <string>

namespace k9::test {
namespace {

using totals::LinePostings;
using totals::Posting;
using totals::PostingRules;

// Builds the chart the cases refer to by position: A and T indices are places in accounts (0 現金 …
// 8 振替額), S indices are places in subAccounts, and F indices are places in fundLines, as the
// trailing numbers show.
totals::ChartRows rulesChart() {
    totals::ChartRows chart;
    // Account 1 (FlgG 11) and account 8 (FlgG 920) own the sub-accounts that can transfer.
    // Accounts 4 and 5 carry FlgG 904 and 921, and the expected postings show them as the targets
    // of sub-accounts 904 and 921.
    chart.accounts = lines({
        {.code = "10100", .a = 0, .b = 1, .c = 0, .g = 1, .name = "現金"},                     // 0
        {.code = "10300", .a = 0, .b = 1, .c = 0, .g = 11, .name = "基本財産定期預金"},        // 1
        {.code = "10600", .a = 0, .b = 1, .c = 0, .h = 30, .name = "連携資産"},                // 2
        {.code = "20100", .a = 0, .b = 1, .c = 1, .g = 1, .name = "未払金"},                   // 3
        {.code = "30100", .a = 0, .b = 1, .c = 1, .g = 904, .name = "指定正味財産"},           // 4
        {.code = "30200", .a = 10, .b = 1, .c = 1, .g = 921, .name = "うち基本財産"},          // 5
        {.code = "41000", .a = 0, .b = 2, .c = 1, .name = "受取会費"},                         // 6
        {.code = "51000", .a = 0, .b = 2, .c = 0, .name = "消耗品費"},                         // 7
        {.code = "71500", .a = 0, .b = 2, .c = 1, .g = 920, .name = "一般正味財産への振替額"}, // 8
    });
    // In order these are S0 10300/921, S1 10300/926, S2 10300/abc, S3 71500/904 and S4 71500/930.
    // 926 and 930 fall outside the ranges the cases name, and abc is not numeric.
    chart.subAccounts = {sub("10300", "921"), sub("10300", "926"), sub("10300", "abc"), sub("71500", "904"),
                         sub("71500", "930")};
    // Fund lines match accounts by code, so 41000 gives F0 and 51000 gives F1. 10600 has no line
    // of its own; carrying FlgH 30, it lands on F2, the first FlgH 30 line by SNo (300 comes
    // before 400).
    chart.fundLines = lines({
        {.code = "41000", .a = 0, .b = 2, .c = 1, .sNo = 100},          // 0
        {.code = "51000", .a = 0, .b = 2, .c = 0, .sNo = 200},          // 1
        {.code = "90030", .a = 0, .b = 2, .c = 0, .h = 30, .sNo = 300}, // 2: FlgH 30, a payment line
        {.code = "90031", .a = 0, .b = 2, .c = 1, .h = 30, .sNo = 400}, // 3
    });
    return chart;
}

// A posting as text: target kind, index, column and the sign on 前残高, e.g. "A0D+" for
// the debit of account 0; "F2C+" for a credit on fund line 2.
std::string describe(const LinePostings& p) {
    std::string out;
    for (const Posting& x : p) {
        // The letter is picked by the target enum's integer value, so the string's order A, S, T,
        // F has to follow the enum's declaration.
        out += "ASTF"[static_cast<int>(x.target)];
        out += std::to_string(x.index);
        out += x.debitColumn ? 'D' : 'C';
        // A posting on the side matching its account's FlgC gets +, the other side −. So cash
        // (FlgC 0) is + as debit and − as credit, 受取会費 (FlgC 1) is + as credit, and a transfer
        // target copies its owner's sign.
        out += x.beforeSign > 0 ? '+' : x.beforeSign < 0 ? '-' : '0';
        out += ' ';
    }
    // The fault mark comes after the postings, so a faulty line still shows what it moves.
    if (p.faulty)
        out += "faulty";
    return out;
}

// Each case is a single journal line; the trailing comments under the cases give what each
// expectation stands for.
TEST(PostingRules, AccountSidesSubAccountsAndTransfers) {
    const auto chart = rulesChart();
    // Default period and empty options; under these the last fund case shows adjusting lines being
    // counted.
    const PostingRules rules(chart, period(), {});
    struct Case {
        J line;
        const char* expected;
        const char* why;
    };
    // A T index names the account whose FlgG equals the sub-account code: 921 gives T5 (30200) and
    // 904 gives T4 (30100).
    const Case cases[] = {
        {{.l = "10100", .r = "41000", .amount = 10}, "A0D+ A6C+ ", "plain line, debit side first"},
        {{.l = "10300", .r = "10100", .amount = 10, .lh = "921"},
         "A1D+ S0D+ T5C+ A0C- ",
         "FlgG 11 debit mirrored on the credit column of target 921, 前残高 moving as its owner's"},
        {{.l = "10100", .r = "10300", .amount = 10, .rh = "921"},
         "A0D+ A1C- S0C- T5D- ",
         "FlgG 11 credit, on the debit column of the target"},
        {{.l = "10300", .r = "10100", .amount = 10, .lh = "926"},
         "A1D+ S1D+ A0C- faulty",
         "926 outside 921…925"},
        {{.l = "10300", .r = "10100", .amount = 10, .lh = "abc"},
         "A1D+ S2D+ A0C- faulty",
         "a registered non-numeric code reads 0: a fault"},
        {{.l = "10300", .r = "10100", .amount = 10, .lh = "999"},
         "A1D+ A0C- ",
         "an unregistered sub-account is neither moved, transferred nor checked"},
        {{.l = "10300", .r = "10100", .amount = 10},
         "A1D+ A0C- ",
         "a blank sub-account is not transferred (unlike the monthly totals' own rule)"},
        {{.l = "71500", .r = "10100", .amount = 10, .lh = "904"},
         "A8D- S3D- T4D- A0C- ",
         "FlgG 920 debit repeated"},
        {{.l = "10100", .r = "71500", .amount = 10, .rh = "930"},
         "A0D+ A8C+ S4C+ ",
         "FlgG 920 credit: no transfer"},
        {{.l = "71500", .r = "10100", .amount = 10, .lh = "930"},
         "A8D- S4D- A0C- faulty",
         "930 outside 901…920"},
        {{.l = "99999", .r = "41000", .amount = 10}, "A6C+ ", "a code missing from the chart posts nothing"},
    };
    for (const auto& c : cases) {
        // Each case is wrapped in a one-line journal and checked on the JournalLine that forEach
        // hands out.
        auto list = journal({c.line});
        list.forEach([&](const totals::JournalLine& l) {
            EXPECT_EQ(describe(rules.accountPostings(l)), c.expected) << c.why;
        });
    }
}

TEST(PostingRules, FundLinesCaseXAndCaseY) {
    const auto chart = rulesChart();
    const PostingRules rules(chart, period(), {});
    struct Case {
        J line;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {{.l = "10100", .r = "41000", .amount = 10}, "F0C+ ", "case X: a receipt against cash"},
        {{.l = "41000", .r = "10100", .amount = 10}, "F0D- ", "case X: a refund lowers the receipt line"},
        {{.l = "51000", .r = "20100", .amount = 10},
         "F1D+ ",
         "case X: an expense against a liability fund account (FlgG 1) is a payment"},
        {{.l = "51000", .r = "10600", .amount = 10}, "", "case X: neither fund account nor split: nothing"},
        {{.l = "51000", .r = "10600", .amount = 10, .right = 8},
         "F1D+ F2C+ ",
         "case X: a split line posts both sides, the FlgH 30 credit redirected"},
        {{.l = "10100", .r = "10600", .amount = 10},
         "F2C+ ",
         "FlgH 30: the first fund line (SNo order) with FlgH 30, as a receipt, whatever its FlgC"},
        {{.l = "51000", .r = "41000", .amount = 10}, "F1D+ F0C+ ", "case Y between two activity lines"},
        {{.l = "10100", .r = "10100", .amount = 10}, "", "no fund line on either side"},
        {{.l = "10100", .r = "41000", .amount = 10, .flgU = 1}, "F0C+ ", "mode 0 counts adjusting lines"},
    };
    for (const auto& c : cases) {
        // An empty expectation means no fund posting and no fault mark.
        auto list = journal({c.line});
        list.forEach([&](const totals::JournalLine& l) {
            EXPECT_EQ(describe(rules.fundPostings(l)), c.expected) << c.why;
        });
    }
}

TEST(PostingRules, PlacementDecidesBeforeOrInPeriod) {
    const auto chart = rulesChart();
    // A period of 2015-07-01…2015-09-30 with adjustingMode 1, under which the flgU 1 line below is
    // ignored, although mode 0 counted it in the fund cases.
    const PostingRules rules(chart, period("2015-07-01", "2015-09-30"), {.adjustingMode = 1});
    struct Case {
        J line;
        totals::LinePlacement place;
    };
    // The start day itself falls in the period; the day after the end is ignored rather than
    // placed after it.
    const Case cases[] = {
        {{.date = "2015-06-30", .l = "10100", .r = "41000", .amount = 1},
         totals::LinePlacement::BeforePeriod},
        {{.date = "2015-07-01", .l = "10100", .r = "41000", .amount = 1}, totals::LinePlacement::InPeriod},
        {{.date = "2015-10-01", .l = "10100", .r = "41000", .amount = 1}, totals::LinePlacement::Ignored},
        {{.date = "2015-08-01", .l = "10100", .r = "41000", .amount = 1, .flgU = 1},
         totals::LinePlacement::Ignored},
    };
    for (const auto& c : cases) {
        auto list = journal({c.line});
        list.forEach([&](const totals::JournalLine& l) {
            // Both kinds of postings must place the same line the same way.
            const LinePostings a = rules.accountPostings(l);
            const LinePostings f = rules.fundPostings(l);
            EXPECT_EQ(a.place, c.place) << c.line.date;
            EXPECT_EQ(f.place, c.place) << c.line.date;
            if (c.place == totals::LinePlacement::Ignored) {
                // An ignored line must move nothing on the accounts or on the fund lines.
                EXPECT_EQ(a.count + f.count, 0);
            }
        });
    }
}

} // namespace
} // namespace k9::test
