// SPDX-License-Identifier: GPL-3.0-or-later
// The journal search, list, grid corrections and check: the search condition as a table of
// inputs, typed text that tries to change the statement, and the check's findings and its
// separate tax-class fix.
#include "chart/descriptions.h"
#include "journal/journalcheck.h"
#include "journal/journalfixture.h"
#include "journal/journalsearch.h"
#include "journal/voucherrules.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

// Unlike addLine, line writes sub-accounts, a description and FlgU. It nulls an amount only when
// that optional is empty, and empty code strings become NULL rather than being stored as empty
// text.
struct SearchFixture : ::testing::Test, test::JournalFixture {
    SearchFixture() {
        session.aaa.insertRow("Head", {{"会計期首", QDate(2015, 4, 1)}});
        session.aaa.insertRow("hojokamoku",
                              {{"kamoku_CD", "11200"}, {"hojo_CD", "001"}, {"補助科目名", "第一銀行"}});
        // The common sub-account names have no unit suffix, unlike the per-unit Mkamoku masters
        // from JournalFixture.
        session.aaa.insertRow("hojokamoku",
                              {{"kamoku_CD", "11200"}, {"hojo_CD", "002"}, {"補助科目名", "第二銀行"}});
        // 1: cash pays salaries, 2: a compound voucher, 3: membership fees into the bank,
        // 4: water, unit 2, an adjusting voucher.
        line(1, 1, 1, "51100", "", 5000, "11100", "", 5000, QDate(2015, 5, 1), "給料　５月分");
        line(2, 1, 1, "52100", "", 3000, "11100", "", 1000, QDate(2015, 5, 2), "電気代");
        line(2, 2, 1, "", "", {}, "11100", "", 2000, QDate(2015, 5, 2), "ガス代");
        // The description holds both % and _, the wildcard characters the typed-text test relies
        // on.
        line(3, 1, 1, "11200", "001", 12000, "71100", "", 12000, QDate(2015, 6, 1), "会費 100%_入金");
        // Voucher 4 alone is in unit 2 and alone has FlgU = 1, which the "unit" and "adjusting
        // only" cases expect; its description contains double quotes.
        line(4, 1, 2, "52100", "", 800, "11100", "", 800, QDate(2015, 7, 1), "水道\"代\"", 1);
    }

    void line(int sNo, int subNo, int unit, const QString& l, const QString& lh, std::optional<long long> ly,
              const QString& r, const QString& rh, std::optional<long long> ry, const QDate& date,
              const QString& text, std::optional<int> flgU = {}) {
        auto opt = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        auto yen = [](std::optional<long long> y) { return y ? QVariant(*y) : QVariant(); };
        session.aaa.insertRow("denpyou1", {{"SNo", sNo},
                                           {"Sub_No", subNo},
                                           {"hizuke", date},
                                           {"Lcode", opt(l)},
                                           {"Rcode", opt(r)},
                                           {"LHcode", opt(lh)},
                                           {"RHcode", opt(rh)},
                                           {"Lkingaku", yen(ly)},
                                           {"Rkingaku", yen(ry)},
                                           {"tekiyou1", text},
                                           {"FlgT", unit},
                                           {"FlgU", flgU ? QVariant(*flgU) : QVariant()}});
    }

    // The whole fiscal year covers all five lines, so each case starts from a condition that finds
    // everything.
    SearchCondition year() const {
        SearchCondition c;
        c.from = QDate(2015, 4, 1);
        c.to = QDate(2016, 3, 31);
        return c;
    }

    // The found lines as "SNo-Sub_No".
    QStringList found(const SearchCondition& c) {
        // The found lines keep the result order, so each comparison checks the ordering as well as
        // which lines match.
        QStringList out;
        for (const auto& r : searchJournal(session.aaa, c).rows)
            out << QStringLiteral("%1-%2").arg(r.row.sNo).arg(r.row.subNo);
        return out;
    }
};

struct ConditionCase {
    const char* name;
    std::function<void(SearchCondition&)> set;
    QStringList lines; // found, in voucher-number order
};

TEST_F(SearchFixture, ConditionsFindTheLinesAsked) {
    const ConditionCase cases[] = {
        {"no condition lists the period", [](SearchCondition&) {}, {"1-1", "2-1", "2-2", "3-1", "4-1"}},
        {"same code on both sides finds either side",
         [](SearchCondition& c) { c.debitCode = c.creditCode = "52100"; },
         {"2-1", "4-1"}},
        {"different codes find lines with both",
         [](SearchCondition& c) {
             c.debitCode = "52100";
             c.creditCode = "11100";
         },
         {"2-1", "4-1"}},
        {"credit code only",
         [](SearchCondition& c) { c.creditCode = "11100"; },
         {"1-1", "2-1", "2-2", "4-1"}},
        {"debit sub-account", [](SearchCondition& c) { c.debitSub = "001"; }, {"3-1"}},
        {"amount from 10000 on either side", [](SearchCondition& c) { c.amountFrom = "10,000"; }, {"3-1"}},
        {"amount range",
         [](SearchCondition& c) {
             c.amountFrom = "1000";
             c.amountTo = "3000";
         },
         {"2-1", "2-2"}},
        {"amount up to", [](SearchCondition& c) { c.amountTo = "800"; }, {"4-1"}},
        {"unit", [](SearchCondition& c) { c.unit = 2; }, {"4-1"}},
        {"period", [](SearchCondition& c) { c.from = c.to = QDate(2015, 5, 2); }, {"2-1", "2-2"}},
        {"adjusting only", [](SearchCondition& c) { c.kind = VoucherKindFilter::AdjustingOnly; }, {"4-1"}},
        {"unsettled only", [](SearchCondition& c) { c.kind = VoucherKindFilter::UnsettledOnly; }, {}},
        {"description anywhere", [](SearchCondition& c) { c.description = "５月"; }, {"1-1"}},
    };
    for (const auto& tc : cases) {
        // Each case changes its own copy of year(), so no condition leaks into the next case.
        SearchCondition c = year();
        tc.set(c);
        EXPECT_EQ(found(c), tc.lines) << tc.name;
    }
}

TEST_F(SearchFixture, TypedTextNeverChangesTheStatement) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"%", {"3-1"}}, // a literal percent sign, not "anything"
        {"_", {"3-1"}}, // a literal underscore, not "any character"
        {"100%_", {"3-1"}},      {"0%", {"3-1"}},      {"\"", {"4-1"}}, // a double quote inside a description
        {"水道\"代\"", {"4-1"}}, {"') or (1=1", {}}, // would list every line if pasted into the statement
        {"\" or \"1\"=\"1", {}}, {"%' OR 1=1 --", {}}, {"\\", {}},
    };
    for (const auto& tc : cases) {
        SearchCondition c = year();
        c.description = QString::fromUtf8(tc.text);
        EXPECT_EQ(found(c), tc.lines) << tc.text;
    }
    // Codes and amounts are checked before any statement runs.
    for (auto set : std::vector<std::function<void(SearchCondition&)>>{
             [](SearchCondition& c) { c.debitCode = "1\" OR \"1\"=\"1"; },
             [](SearchCondition& c) { c.creditSub = "0') --"; },
             [](SearchCondition& c) { c.amountFrom = "1 or 1=1"; },
             [](SearchCondition& c) { c.amountTo = "abc"; },
             [](SearchCondition& c) { c.amountFrom = "5000", c.amountTo = "100"; },
             [](SearchCondition& c) { c.to = QDate(2015, 3, 1); },
             [](SearchCondition& c) { c.from = QDate(); },
         }) {
        SearchCondition c = year();
        set(c);
        EXPECT_THROW(searchJournal(session.aaa, c), SearchInputError);
    }
    // All five lines are still there after every search and every throw.
    EXPECT_EQ(journalRows(), 5);
    EXPECT_EQ(containsPattern("a%b_c\\"), QStringLiteral("%a\\%b\\_c\\\\%"));
}

TEST_F(SearchFixture, ResultCarriesNamesTotalsAndTheListFilters) {
    SearchCondition c = year();
    c.creditCode = "11100";
    // Cash is credited on 1-1, 2-1, 2-2 and 4-1. Debits are 5000 + 3000 + 0 + 800 = 8800, since
    // 2-2's debit is NULL, and credits are 5000 + 1000 + 2000 + 800 = 8800.
    const SearchResult r = searchJournal(session.aaa, c);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].lname, QStringLiteral("給料手当"));
    EXPECT_EQ(r.rows[0].rname, QStringLiteral("現金"));
    EXPECT_EQ(r.debitTotal, Money::fromYen(8800));
    EXPECT_EQ(r.creditTotal, Money::fromYen(8800));
    // Row 0 is the single-line voucher 1; row 1 is 2-1, the first line of two-line voucher 2.
    EXPECT_FALSE(r.rows[0].isCompound());
    EXPECT_TRUE(r.rows[1].isCompound());

    const auto bank = searchJournal(session.aaa, [&] {
        SearchCondition d = year();
        d.debitCode = "11200";
        return d;
    }());
    ASSERT_EQ(bank.rows.size(), 1u);
    // The expected name is the common 第一銀行, not the per-unit 第一銀行1 from the fixture's masters.
    EXPECT_EQ(bank.rows[0].lhname, QStringLiteral("第一銀行"));

    // Unit 1 holds four lines, two of them on May 2 (2-1 and 2-2). In date order over all units,
    // voucher 4 on July 1 comes last.
    EXPECT_EQ(journalList(session.aaa, {.unit = 1}).size(), 4u);
    EXPECT_EQ(journalList(session.aaa, {.unit = 1, .day = QDate(2015, 5, 2)}).size(), 2u);
    const auto byDate = journalList(session.aaa, {.order = SearchOrder::Date});
    ASSERT_EQ(byDate.size(), 5u);
    EXPECT_EQ(byDate.back().row.sNo, 4);

    // One row is written to wdenpyo in session.www for each of the four found lines.
    fillSearchWorkTable(session.www, r.rows);
    EXPECT_EQ(session.www.rowCount("wdenpyo"), 4);
}

TEST_F(SearchFixture, GridCorrectionsGoThroughTheVoucherRules) {
    const BookFacts facts = BookFacts::read(session.aaa);
    // Re-runs the year search on each call, so it reads what is stored after a correction; it
    // returns an empty JournalRow when nothing matches.
    auto stored = [&](int sNo, int subNo) {
        SearchCondition c = year();
        for (const auto& r : searchJournal(session.aaa, c).rows)
            if (r.row.sNo == sNo && r.row.subNo == subNo)
                return r.row;
        return JournalRow{};
    };
    // A new debit amount is written to both sides; nothing else changes.
    JournalRow one = stored(1, 1);
    one.lkingaku = Money::fromYen(5500);
    // The stored credit is expected to become 5500, the new debit, and voucher 3 is checked to be
    // untouched.
    one.rkingaku = Money::fromYen(1); // the grid keeps the entry balanced whatever it held
    EXPECT_EQ(applyLineCorrections(session.aaa, facts, {{one}}), 1);
    EXPECT_EQ(stored(1, 1).rkingaku, Money::fromYen(5500));
    EXPECT_EQ(stored(3, 1).lkingaku, Money::fromYen(12000));

    struct Refused {
        const char* name;
        int sNo, subNo;
        std::function<void(JournalRow&)> change;
    };
    // Each case breaks one rule: a line of compound voucher 2, the 10000 heading, a code not in
    // the chart, 11200 without a sub-account, sub-account 009 that is not registered, and tax
    // class 77.
    const Refused refused[] = {
        {"compound line", 2, 1, [](JournalRow& r) { r.lkingaku = Money::fromYen(3000); }},
        {"total line", 1, 1, [](JournalRow& r) { r.lcode = "10000"; }},
        {"unknown account", 1, 1, [](JournalRow& r) { r.lcode = "99999"; }},
        {"sub-account missing", 3, 1, [](JournalRow& r) { r.lhcode.clear(); }},
        {"unregistered sub-account", 3, 1, [](JournalRow& r) { r.lhcode = "009"; }},
        {"invalid tax class", 1, 1, [](JournalRow& r) { r.lflgS = 77; }},
    };
    // Each refused line is sent together with a valid change to 4-1 in one call, so the unchanged
    // rows afterwards show that nothing from the batch is written.
    for (const auto& tc : refused) {
        JournalRow r = stored(tc.sNo, tc.subNo);
        const JournalRow before = r;
        tc.change(r);
        // A good correction in the same confirmation is not written either.
        JournalRow good = stored(4, 1);
        good.tekiyou2 = "changed";
        EXPECT_THROW(applyLineCorrections(session.aaa, facts, {{good}, {r}}), CorrectionError) << tc.name;
        EXPECT_EQ(stored(tc.sNo, tc.subNo).lcode, before.lcode) << tc.name;
        EXPECT_TRUE(stored(4, 1).tekiyou2.isEmpty()) << tc.name;
    }
}

TEST_F(SearchFixture, CheckListsFindingsAndFixesTaxOnlyWhenAsked) {
    // Voucher 6 has an unknown debit code and credits 11200 with no sub-account. Voucher 7, in
    // unit 3, gives 11200 the unregistered 005 and cash a sub-account 777.
    line(5, 1, 1, "10000", "", 100, "11100", "", 100, QDate(2015, 8, 1), ""); // a heading
    line(6, 1, 1, "19999", "", 100, "11200", "", 100, QDate(2015, 8, 1), ""); // no account, bank without sub
    line(7, 1, 3, "11200", "005", 100, "11100", "777", 100, QDate(2015, 8, 1), "");
    // The expected finding for 2-1 is that a tax class is not needed there.
    session.aaa.run(
        "UPDATE denpyou1 SET LflgS = 3 WHERE SNo = 2 AND Sub_No = 1"); // water has no default class
    const BookFacts facts = BookFacts::read(session.aaa);
    const auto findings = checkJournal(session.aaa, facts);
    QStringList got;
    // Each finding becomes "unit sNo-subNo lcode+lhcode/rcode+rhcode memo"; the multi-argument arg
    // fills %4 to %8 in one pass.
    for (const auto& f : findings)
        got << QStringLiteral("%1 %2-%3 %4%5/%6%7 %8")
                   .arg(f.unit)
                   .arg(f.sNo)
                   .arg(f.subNo)
                   .arg(f.lcode, f.lhcode, f.rcode, f.rhcode, f.memo);
    // Findings come in unit, voucher and line order, and 6-1 and 7-1 each give a separate finding
    // for the debit side and then the credit side.
    EXPECT_EQ(got, (QStringList{
                       "1 2-1 52100/ 消費税区分が不要です",
                       "1 5-1 10000(\?\?)/ 不正な科目コード2",
                       "1 6-1 19999(\?\?)/ 不正な科目コード1",
                       "1 6-1 /11200??? 補助科目がない",
                       "3 7-1 11200?\?\?/ 補助科目が不正です",
                       "3 7-1 /11100??? 補助科目が不正です",
                   }));
    // The check itself changed nothing.
    EXPECT_EQ(session.aaa.scalar("SELECT LflgS FROM denpyou1 WHERE SNo = 2 AND Sub_No = 1").toInt(), 3);
    // WTBL10 gets one row for each of the six findings.
    writeCheckTable(session.www, findings);
    EXPECT_EQ(session.www.rowCount("WTBL10"), 6);
    // Only the 2-1 finding counts as a stray tax class. Clearing it sets LflgS to NULL and returns
    // 1, and a fresh check then finds none.
    EXPECT_EQ(strayTaxClassCount(findings), 1);
    EXPECT_EQ(clearStrayTaxClasses(session.aaa, facts, findings), 1);
    EXPECT_TRUE(session.aaa.scalar("SELECT LflgS FROM denpyou1 WHERE SNo = 2 AND Sub_No = 1").isNull());
    EXPECT_EQ(strayTaxClassCount(checkJournal(session.aaa, facts)), 0);
}

} // namespace
