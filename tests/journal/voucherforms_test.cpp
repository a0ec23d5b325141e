// SPDX-License-Identifier: GPL-3.0-or-later
// Voucher forms: which lines a printout takes (a unit's view, the total's choice of units and
// of common lines, the period or the voucher numbers), how a voucher's lines are laid on forms
// (one voucher per form, in order, continued on further forms) with the title of each form,
// WTBL8, and the dialog's remembered choices.
#include "journal/journalbook.h"
#include "journal/journalfixture.h"
#include "journal/voucherformprint.h"
#include "journal/voucherforms.h"
#include "store/errors.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct VoucherForms : ::testing::Test, JournalFixture {
    VoucherForms() {
        // Cash and the deposit are fund accounts.
        session.aaa.run("UPDATE kamoku SET FlgG = 1 WHERE code IN ('11100', '11200')");
        session.aaa.run("UPDATE Mkamoku SET FlgG = 1 WHERE code IN ('11100', '11200')");
        session.aaa.run("UPDATE kamoku SET A01 = 60, A02 = 40 WHERE code = '51100'");
    }

    PrintRange allDates() const {
        return {.order = VoucherOrder::ByDate, .from = {2015, 4, 1}, .to = {2016, 3, 31}};
    }

    std::vector<PrintLine> lines(int unit, const PrintRange& range, bool includeAllocated = false) {
        return readPrintLines(session, unit, range, readTotalLineChoice(session.aaa, includeAllocated));
    }

    static std::vector<std::pair<long long, long long>> keys(const std::vector<PrintLine>& ls) {
        std::vector<std::pair<long long, long long>> out;
        for (const auto& l : ls)
            out.emplace_back(l.row.sNo, l.row.subNo);
        return out;
    }

    // The lines of each form as (SNo, Sub_No), a blank slot as (SNo, 0).
    static std::vector<std::vector<std::pair<long long, long long>>>
    formSlots(const std::vector<VoucherForm>& forms, const std::vector<PrintLine>& ls) {
        std::vector<std::vector<std::pair<long long, long long>>> out;
        for (const auto& f : forms) {
            out.emplace_back();
            for (const auto& s : f.places)
                out.back().emplace_back(f.sNo, s.line ? ls[static_cast<std::size_t>(*s.line)].row.subNo : 0);
        }
        return out;
    }
};

using Keys = std::vector<std::pair<long long, long long>>;

// A voucher of nine lines on a seven-slot layout: "-1" holds lines 1–7, "-2" lines 8 and 9
// and five blank slots.
TEST_F(VoucherForms, LongVoucherContinuesOnAFurtherForm) {
    for (int i = 1; i <= 9; ++i)
        addLine(5, i, 1, "51100", 100, "11100", 100);
    const auto ls = lines(1, allDates());
    const auto forms = layForms(ls, 7, true, false, true);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].page, 1);
    EXPECT_EQ(forms[1].page, 2);
    EXPECT_EQ(formSlots(forms, ls)[1], (Keys{{5, 8}, {5, 9}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}}));
    // Without blank slots the second form holds only its two lines.
    EXPECT_EQ(layForms(ls, 7, false, false, true)[1].places.size(), 2u);
}

// Regression (issue 33): line numbers with gaps no longer put the next voucher's lines on a
// form; a voucher's lines take the slots one after the other.
TEST_F(VoucherForms, GapsInLineNumbersNeverMixVouchers) {
    addLine(1, 1, 1, "51100", 100, "11100", 100);
    addLine(1, 3, 1, "51100", 200, "11100", 200);
    addLine(1, 9, 1, "51100", 300, "11100", 300);
    addLine(2, 1, 1, "52100", 400, "11100", 400);
    addLine(2, 2, 1, "52100", 500, "11100", 500);
    const auto ls = lines(1, allDates());
    const auto forms = layForms(ls, 7, true, false, true);
    ASSERT_EQ(forms.size(), 2u);
    const auto s = formSlots(forms, ls);
    EXPECT_EQ(s[0], (Keys{{1, 1}, {1, 3}, {1, 9}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}));
    EXPECT_EQ(s[1], (Keys{{2, 1}, {2, 2}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}}));
    EXPECT_EQ(forms[1].number, 2);
    // Layout 5: every line its own form.
    EXPECT_EQ(layForms(ls, 1, false, false, false).size(), 5u);
}

// The form's title follows the kinds of the voucher's lines.
TEST_F(VoucherForms, FormTitleByKind) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> sides; // debit, credit per line
        bool separate;
        QString title;
    };
    const Case cases[] = {
        {"receipts only", {{"11100", "71100"}, {"11200", "71100"}}, true, QStringLiteral("入金伝票")},
        {"payments only", {{"51100", "11100"}}, true, QStringLiteral("出金伝票")},
        {"receipt then payment", {{"11100", "71100"}, {"51100", "11100"}}, true, QStringLiteral("振替伝票")},
        {"no fund account", {{"51100", "71100"}}, true, QStringLiteral("振替伝票")},
        {"between fund accounts", {{"11200", "11100"}}, true, QStringLiteral("仕 訳 伝 票")},
        {"a receipt without kinds", {{"11100", "71100"}}, false, QStringLiteral("振替伝票")},
        {"funds without kinds", {{"11200", "11100"}}, false, QStringLiteral("振替伝票")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.aaa.run("DELETE FROM denpyou1");
        int sub = 0;
        for (const auto& [l, r] : c.sides)
            addLine(7, ++sub, 1, QString::fromLatin1(l), 1000, QString::fromLatin1(r), 1000);
        const auto ls = lines(1, allDates());
        const auto forms = layForms(ls, 7, true, c.separate, true);
        ASSERT_EQ(forms.size(), 1u);
        EXPECT_EQ(formTitle(forms[0].kind()), c.title);
    }
}

// A unit's printout reads its view of the journal: its own lines and its share of the common
// lines, all under its name; the total's printout takes the units marked in the total, and
// the common lines only with 自動按分伝票も含む — on every line, not only where a form begins.
TEST_F(VoucherForms, UnitAndTotalSelection) {
    addLine(1, 1, 1, "51100", 1000, "11100", 1000);
    addLine(1, 2, 2, "52100", 2000, "11100", 2000);
    addLine(1, 3, 1, "52100", 3000, "11100", 3000);
    addLine(2, 1, 0, "51100", 1001, "11100", 1001);
    addLine(3, 1, 3, "51100", 500, "11100", 500);

    const auto unit1 = lines(1, allDates());
    EXPECT_EQ(keys(unit1), (Keys{{1, 1}, {1, 3}, {2, 1}}));
    EXPECT_EQ(unit1[2].row.lkingaku, Money::fromYen(601));
    EXPECT_EQ(unit1[2].unitName, QStringLiteral("本部"));
    EXPECT_EQ(unit1[0].left.name, QStringLiteral("給料手当"));

    session.aaa.run("UPDATE BUMON SET F1 = 0 WHERE code = 2");
    const auto total = lines(0, allDates());
    EXPECT_EQ(keys(total), (Keys{{1, 1}, {1, 3}, {3, 1}}));
    const auto forms = layForms(total, 7, true, false, true);
    EXPECT_EQ(formSlots(forms, total)[0], (Keys{{1, 1}, {1, 3}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}));

    const auto withCommon = lines(0, allDates(), true);
    EXPECT_EQ(keys(withCommon), (Keys{{1, 1}, {1, 3}, {2, 1}, {3, 1}}));
    EXPECT_EQ(withCommon[2].unitName, QStringLiteral("自動按分"));
    EXPECT_EQ(withCommon[2].row.lkingaku, Money::fromYen(1001));
}

TEST_F(VoucherForms, TotalLineChoiceTable) {
    TotalLineChoice c;
    c.marks = {1, 1, 0, 1};
    struct Case {
        bool include;
        int flgT;
        bool takes;
    };
    const Case cases[] = {{false, 0, false}, {false, 1, true},  {false, 2, false},
                          {false, 3, true},  {false, 9, false}, {true, 0, true},
                          {true, 1, true},   {true, 2, false},  {true, 9, false}};
    for (const Case& k : cases) {
        c.includeAllocated = k.include;
        EXPECT_EQ(c.takes(k.flgT), k.takes) << k.include << " " << k.flgT;
    }
}

// "日付順" reads a period by date, voucher and line; "伝票番号順" a range of numbers.
TEST_F(VoucherForms, PeriodAndNumberRanges) {
    addLine(3, 1, 1, "51100", 100, "11100", 100, QDate(2015, 4, 10));
    addLine(1, 1, 1, "51100", 100, "11100", 100, QDate(2015, 5, 10));
    addLine(2, 1, 1, "51100", 100, "11100", 100, QDate(2015, 6, 10));
    EXPECT_EQ(keys(lines(1, allDates())), (Keys{{3, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(keys(lines(1, {.order = VoucherOrder::ByDate, .from = {2015, 5, 1}, .to = {2015, 6, 30}})),
              (Keys{{1, 1}, {2, 1}}));
    EXPECT_EQ(keys(lines(1, {.order = VoucherOrder::ByNumber, .fromNo = 2, .toNo = 3})),
              (Keys{{2, 1}, {3, 1}}));
    EXPECT_EQ(rangeBound(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(rangeBound(QStringLiteral("abc")), 0);
    EXPECT_EQ(rangeBound(QString()), 0);
}

// WTBL8 holds one row per slot: the blank slots carry the voucher number only.
TEST_F(VoucherForms, FormTableRows) {
    addLine(4, 1, 1, "11100", 1000, "71100", 1000);
    session.aaa.run("UPDATE denpyou1 SET tekiyou1 = '会費' WHERE SNo = 4");
    const auto ls = lines(1, allDates());
    writeFormTable(session.www, layForms(ls, 7, true, true, true), ls);
    const QStringList rows = queryRows(
        session.www, "SELECT SNo1, SNo2, SNo, Sub_No, Lkamoku, Rkamoku, Lkingaku, tekiyou1, Bumonmei, FlgC "
                     "FROM WTBL8 ORDER BY SNo1, SNo2");
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], QStringLiteral("1|1|4|1|現金|会費収入|1000|会費|本部|1"));
    EXPECT_EQ(rows[1], QStringLiteral("1|2|4|∅|∅|∅|∅|∅|∅|∅"));
    // The journal book's layout replaces it.
    writeJournalBookTable(session.www, ls);
    EXPECT_EQ(queryRows(session.www, "SELECT SNo, Sub_No, Lkamoku, FlgC FROM WTBL8"),
              QStringList{QStringLiteral("4|1|現金|2")});
}

// The remembered choices of Regist row 1 come back as they were left.
TEST_F(VoucherForms, RememberedChoices) {
    VoucherPrintOptions o;
    o.layout = 5;
    o.order = VoucherOrder::ByNumber;
    o.descriptionBelow = true;
    o.receipt = false;
    o.separateKinds = true;
    o.fromNo = QStringLiteral("123");
    o.toNo = QStringLiteral("130");
    o.fontSize = QStringLiteral("10");
    storeVoucherPrintChoices(session.hm, o);
    storeJournalBookPaging(session.hm, false);
    VoucherPrintOptions back;
    loadVoucherPrintChoices(session.hm, back);
    EXPECT_EQ(back.layout, 5);
    EXPECT_EQ(back.order, VoucherOrder::ByNumber);
    EXPECT_TRUE(back.descriptionBelow);
    EXPECT_FALSE(back.receipt);
    EXPECT_TRUE(back.separateKinds);
    EXPECT_EQ(back.fromNo, QStringLiteral("123"));
    EXPECT_EQ(back.toNo, QStringLiteral("130"));
    EXPECT_EQ(back.fontSize, QStringLiteral("10"));
    EXPECT_FALSE(loadJournalBookPaging(session.hm));
    storeJournalBookPaging(session.hm, true);
    EXPECT_TRUE(loadJournalBookPaging(session.hm));
}

TEST_F(VoucherForms, FontSizeAndDates) {
    EXPECT_EQ(descriptionFontSize(QString()), 8);
    EXPECT_EQ(descriptionFontSize(QStringLiteral("11")), 11);
    for (const char* bad : {"8.5", "abc", "0", "99"})
        EXPECT_THROW(descriptionFontSize(QString::fromLatin1(bad)), ConversionError) << bad;
    EXPECT_EQ(formDate(1, QDate(2015, 4, 1)), QStringLiteral("2015年04月01日"));
    EXPECT_EQ(formDate(0, QDate(2015, 4, 1)), QStringLiteral("平成27年04月01日"));
    EXPECT_EQ(formDate(0, QDate(2020, 4, 1)), QStringLiteral("令和02年04月01日"));
}

// "単票印刷": the range of one voucher prints exactly that voucher; a font size that is no
// whole number prints nothing.
TEST_F(VoucherForms, OneVoucherPrintout) {
    addLine(122, 1, 1, "51100", 100, "11100", 100);
    addLine(123, 1, 1, "51100", 200, "11100", 200);
    addLine(123, 2, 1, "52100", 300, "11100", 300);
    addLine(124, 1, 1, "51100", 400, "11100", 400);
    VoucherPrintOptions o;
    o.unit = 1;
    o.order = VoucherOrder::ByNumber;
    o.fromNo = o.toNo = QStringLiteral("123");
    o.from = QDate(2015, 4, 1);
    o.to = QDate(2016, 3, 31);
    const TotalLineChoice choice = readTotalLineChoice(session.aaa, false);
    const auto tables = printVoucherForms(session, o, choice);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].header.subtitle, QStringLiteral("伝票番号　123-1"));
    EXPECT_EQ(tables[0].rows.size(), 8u);
    EXPECT_EQ(session.www.rowCount("WTBL8"), 7);
    o.fontSize = QStringLiteral("x");
    EXPECT_THROW(printVoucherForms(session, o, choice), ConversionError);
}

} // namespace
} // namespace k9::test
