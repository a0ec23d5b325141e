// SPDX-License-Identifier: GPL-3.0-or-later
// The journal tabs' state without a window: what each cell of the search grid takes (a table
// of column, text and row → taken, refused or the row returned, with the message), the
// corrections kept until 変更確定 and its question, Enter in the search condition's fields (a
// table of field, text and the pickers' answers → the next field, the text and the name),
// the unit choice, the list's first line and the check's run and fix.
#include "journal/checkstate.h"
#include "journal/journalfixture.h"
#include "journal/journaltexts.h"
#include "journal/searchstate.h"
#include "journal/voucherstore.h"
#include "store/prompter.h"
#include "store/session.h"
#include "tax/taxtables.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

using G = SearchGrid;
using Result = SearchCellEdit::Result;

// Builds one list line dated 2015-05-01 with sub-number 1, mark U at 0 and mark V at 1. The names
// are left empty for grid() to fill.
JournalListRow listRow(long long sNo, const char* l, const char* lh, long long ly, const char* r,
                       long long ry) {
    JournalListRow row;
    row.row.sNo = sNo;
    row.row.subNo = 1;
    row.row.hizuke = QDate(2015, 5, 1);
    row.row.lcode = QString::fromUtf8(l);
    row.row.lhcode = QString::fromUtf8(lh);
    row.row.rcode = QString::fromUtf8(r);
    row.row.lkingaku = Money::fromYen(ly);
    row.row.rkingaku = Money::fromYen(ry);
    row.row.flgU = 0;
    row.row.flgV = 1;
    return row;
}

// Sub-accounts are keyed as account/sub, the same key grid() builds from a row's codes.
SearchNames names() {
    SearchNames n;
    n.accounts = {{"11100", "現金"}, {"11200", "普通預金"}, {"51100", "給料手当"}, {"52100", "水道光熱費"}};
    n.subAccounts = {{"11200/001", "第一銀行"}};
    return n;
}

// A simple entry (row 0), a line of a compound voucher (row 1) and a bank line (row 2).
SearchGrid grid() {
    std::vector<JournalListRow> rows = {listRow(3, "52100", "", 700, "11100", 700),
                                        listRow(2, "52100", "", 3000, "11100", 1000),
                                        listRow(4, "11200", "001", 50, "11100", 50)};
    const SearchNames n = names();
    for (auto& r : rows) {
        // A code that is missing from the maps gives an empty name, as 11100's sub-account does on
        // every row.
        r.lname = n.accounts.value(r.row.lcode);
        r.rname = n.accounts.value(r.row.rcode);
        r.lhname = n.subAccounts.value(r.row.lcode + '/' + r.row.lhcode);
    }
    SearchGrid g;
    g.setRows(std::move(rows), n);
    return g;
}

// Each case types into one cell of a fresh grid. The field reads the value back after typing, and
// after is the value the cell should then show.
struct CellCase {
    const char* name;
    int row, column;
    const char* typed;
    Result result;
    const char* message;
    std::function<QString(const JournalListRow&)> field;
    const char* after; // the field after typing
};

// Prints a missing class or mark as "none", so an empty optional differs from a stored 0.
QString flag(const std::optional<int>& f) {
    return f ? QString::number(*f) : QStringLiteral("none");
}

TEST(SearchGridTyping, CellsTakeWhatTheirColumnAllows) {
    const auto amounts = [](const JournalListRow& l) {
        return QString::number(l.row.lkingaku.yen()) + '/' + QString::number(l.row.rkingaku.yen());
    };
    const auto debit = [](const JournalListRow& l) { return l.row.lcode + ' ' + l.lname; };
    const auto debitSub = [](const JournalListRow& l) { return l.row.lhcode + ' ' + l.lhname; };
    // A blank mark U keeps its stored 0, while an empty mark V clears it. Classes are taken up to
    // 99, and 100, words and negatives are refused with the trimmed text. A debit amount sets the
    // credit to match, so 1,900 gives 1900/1900. Unknown account or sub-account codes return the
    // row as it was.
    const CellCase cases[] = {
        {"mark set", 0, G::FlgU, "1", Result::Accepted, "", [](const auto& l) { return flag(l.row.flgU); },
         "1"},
        {"blank keeps a stored 0", 0, G::FlgU, " ", Result::Accepted, "",
         [](const auto& l) { return flag(l.row.flgU); }, "0"},
        {"blank clears a mark", 0, G::FlgV, "", Result::Accepted, "",
         [](const auto& l) { return flag(l.row.flgV); }, "none"},
        {"tax class 99", 0, G::RflgS, "99", Result::Accepted, "",
         [](const auto& l) { return flag(l.row.rflgS); }, "99"},
        {"tax class 100", 0, G::LflgS, "100", Result::Refused, "【100】は数字で入れてください。",
         [](const auto& l) { return flag(l.row.lflgS); }, "none"},
        {"tax class of words", 0, G::LflgS, " a ", Result::Refused, "【a】は数字で入れてください。",
         [](const auto& l) { return flag(l.row.lflgS); }, "none"},
        {"negative mark", 0, G::FlgU, "-1", Result::Refused, "【-1】は数字で入れてください。",
         [](const auto& l) { return flag(l.row.flgU); }, "0"},
        {"debit amount: the credit follows", 0, G::Lkingaku, "1,900", Result::Accepted, "", amounts,
         "1900/1900"},
        {"no amount", 0, G::Lkingaku, "", Result::Refused, "【】は金額ではありません。", amounts, "700/700"},
        {"fraction of a yen", 0, G::Lkingaku, "1.5", Result::Refused, "【1.5】は金額ではありません。",
         amounts, "700/700"},
        {"debit account with its name", 0, G::Lcode, "51100", Result::Accepted, "", debit, "51100 給料手当"},
        {"debit account emptied", 0, G::Lcode, "", Result::Accepted, "", debit, " "},
        {"unknown account returns the row", 0, G::Rcode, "99999", Result::Reverted,
         "科目コード【99999】は科目にありません。", [](const auto& l) { return l.row.rcode; }, "11100"},
        {"sub-account of the line's account", 2, G::LHcode, "001", Result::Accepted, "", debitSub,
         "001 第一銀行"},
        {"sub-account the account does not have", 2, G::LHcode, "009", Result::Reverted,
         "補助科目コード【009】は科目【11200】にありません。", debitSub, "001 第一銀行"},
        {"sub-account on an account without any", 0, G::RHcode, "001", Result::Reverted,
         "補助科目コード【001】は科目【11100】にありません。", [](const auto& l) { return l.row.rhcode; },
         ""},
        {"description as typed", 0, G::Tekiyou1, " 水道代 ", Result::Accepted, "",
         [](const auto& l) { return l.row.tekiyou1; }, " 水道代 "},
        {"compound line takes nothing", 1, G::Lkingaku, "3000", Result::Refused, "", amounts, "3000/1000"},
        {"voucher number takes nothing", 0, G::SNo, "9", Result::Refused, "",
         [](const auto& l) { return QString::number(l.row.sNo); }, "3"},
        {"name takes nothing", 0, G::Lname, "x", Result::Refused, "", [](const auto& l) { return l.lname; },
         "水道光熱費"},
    };
    for (const auto& tc : cases) {
        SearchGrid g = grid();
        const SearchCellEdit edit = g.type(tc.row, tc.column, QString::fromUtf8(tc.typed));
        EXPECT_EQ(edit.result, tc.result) << tc.name;
        EXPECT_EQ(edit.message, QString::fromUtf8(tc.message)) << tc.name;
        EXPECT_EQ(tc.field(g.rows()[static_cast<size_t>(tc.row)]), QString::fromUtf8(tc.after)) << tc.name;
        // The grid is fresh for each case, so only an Accepted result leaves a pending change. A
        // Reverted result leaves the row as it was loaded.
        EXPECT_EQ(g.hasChanges(), tc.result == Result::Accepted) << tc.name;
    }
}

TEST(SearchGridTyping, OnlySimpleEntriesTakeInputInTheirEditableColumns) {
    const SearchGrid g = grid();
    QList<int> editable;
    for (int c = 0; c < G::ColumnCount; ++c) {
        EXPECT_FALSE(g.isEditable(1, c)) << c;
        if (g.isEditable(0, c))
            editable << c;
    }
    EXPECT_EQ(editable, (QList<int>{G::FlgU, G::FlgV, G::Lkingaku, G::LflgS, G::Lcode, G::LHcode, G::RflgS,
                                    G::Rcode, G::RHcode, G::Tekiyou1, G::Tekiyou2}));
}

// An unknown code drops the row's earlier corrections too; other rows keep theirs until saved.
TEST(SearchGridTyping, CorrectionsAreKeptUntilSavedOrTheRowReturns) {
    SearchGrid g = grid();
    // The debit amount of row 0 also sets its credit, so the correction holds a credit of 900.
    ASSERT_EQ(g.type(0, G::Lkingaku, "900").result, Result::Accepted);
    ASSERT_EQ(g.type(2, G::Tekiyou2, "振込").result, Result::Accepted);
    ASSERT_EQ(g.corrections().size(), 2u);
    EXPECT_EQ(g.corrections()[0].row.rkingaku, Money::fromYen(900));
    // An unknown debit code returns row 0 to its loaded values, so the 900 is lost. Row 2's
    // pending description survives as the only correction.
    ASSERT_EQ(g.type(0, G::Lcode, "12345").result, Result::Reverted);
    EXPECT_EQ(g.rows()[0].row.lkingaku, Money::fromYen(700));
    ASSERT_EQ(g.corrections().size(), 1u);
    EXPECT_EQ(g.corrections()[0].row.sNo, 4);
    // After clearChanges the current values count as saved, so a later revert goes back to them
    // and not to the loaded ones.
    g.clearChanges();
    EXPECT_FALSE(g.hasChanges());
    // Saved: the row returns to the saved values now.
    ASSERT_EQ(g.type(2, G::LHcode, "777").result, Result::Reverted);
    EXPECT_EQ(g.rows()[2].row.tekiyou2, QStringLiteral("振込"));
    // revertRow drops the just-typed description and leaves no pending change.
    g.type(2, G::Tekiyou1, "x");
    g.revertRow(2);
    EXPECT_FALSE(g.hasChanges());
    EXPECT_TRUE(g.rows()[2].row.tekiyou1.isEmpty());
}

// A tax-class cell names the line's class at its rate on the line's date, and a class typed
// that entry no longer uses on that date is offered its dated class through the prompter
// (Yes takes it, No keeps the typed one); a class the line holds is not asked about again.
TEST(SearchGridTyping, TaxClassesAreNamedAndALegacyClassIsOfferedTheDatedOne) {
    // Row 0 is dated on the last day of the 8% rate and row 1 well into the 10% rate, so the same
    // class 1 is asked about on only one of them.
    std::vector<JournalListRow> rows = {listRow(3, "52100", "", 700, "11100", 700),
                                        listRow(5, "52100", "", 800, "11100", 800)};
    rows[0].row.hizuke = QDate(2019, 9, 30);
    rows[1].row.hizuke = QDate(2020, 5, 1);
    SearchNames n = names();
    n.taxTables = std::make_shared<const tax::TaxTables>(tax::TaxTables::standard());
    SearchGrid g;
    g.setRows(std::move(rows), n);
    RecordingPrompter prompter;

    ASSERT_EQ(g.type(0, G::LflgS, "1", &prompter).result, Result::Accepted);
    EXPECT_TRUE(prompter.shown.empty()); // 1 is still the class to use on 2019-09-30
    EXPECT_EQ(g.taxClassName(0, G::LflgS), QStringLiteral("1 課税科目 8%"));

    prompter.answers = {Answer::Yes};
    // On 2020-05-01 class 1 is offered 21, and Yes stores 21. The question text comes from
    // journaltext::replaceTaxClass.
    ASSERT_EQ(g.type(1, G::LflgS, "1", &prompter).result, Result::Accepted);
    EXPECT_EQ(g.rows()[1].row.lflgS, 21);
    EXPECT_EQ(prompter.last(),
              journaltext::replaceTaxClass(1, QStringLiteral("課税科目 10%"), QDate(2020, 5, 1), 21,
                                           QStringLiteral("課税科目 10%")));
    EXPECT_EQ(g.taxClassName(1, G::LflgS), QStringLiteral("21 課税科目 10%"));

    prompter.clear();
    prompter.answers = {Answer::No};
    // No keeps class 4 on the credit side. Typing the class the line already holds asks nothing
    // again.
    ASSERT_EQ(g.type(1, G::RflgS, "4", &prompter).result, Result::Accepted);
    EXPECT_EQ(g.rows()[1].row.rflgS, 4);
    EXPECT_EQ(prompter.shown.size(), 1u);
    prompter.clear();
    ASSERT_EQ(g.type(1, G::RflgS, "4", &prompter).result, Result::Accepted);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(g.taxClassName(1, G::RflgS), QStringLiteral("4 使途不特定の特定収入"));
    // A column that holds no tax class has no class name, and an emptied class cell has none
    // either.
    EXPECT_EQ(g.taxClassName(1, G::Lcode), QString());
    ASSERT_EQ(g.type(1, G::RflgS, "", &prompter).result, Result::Accepted);
    EXPECT_EQ(g.taxClassName(1, G::RflgS), QString());
}

// The books hold a fiscal-year start, sub-account 001 of 11200, and vouchers 1 (5,000) and 3
// (700). The state reports to the fixture's prompter.
struct SearchStateFixture : ::testing::Test, test::JournalFixture {
    JournalSearchState state{session, prompter};
    SearchStateFixture() {
        session.aaa.insertRow("Head", {{"会計期首", QDate(2015, 4, 1)}});
        session.aaa.insertRow("hojokamoku",
                              {{"kamoku_CD", "11200"}, {"hojo_CD", "001"}, {"補助科目名", "第一銀行"}});
        addLine(1, 1, 1, "51100", 5000, "11100", 5000, QDate(2015, 5, 1));
        addLine(3, 1, 1, "52100", 700, "11100", 700, QDate(2015, 6, 1));
    }
    SearchCondition year() const {
        SearchCondition c;
        c.from = QDate(2015, 4, 1);
        c.to = QDate(2016, 3, 31);
        return c;
    }
    // Reads the debit amount stored in the books, to show whether a correction was written.
    long long stored(int sNo) {
        return session.aaa.scalar("SELECT Lkingaku FROM denpyou1 WHERE SNo = ?1", {sNo}).toLongLong();
    }
};

// One Enter in a search-condition field. The account is the side's code used for a sub-account
// field, and the answer is what either picker returns.
struct FieldCase {
    const char* name;
    SearchField field;
    const char* typed;
    const char* account; // the side's code, for a sub-account field
    std::optional<QString> answer;
    SearchField next;
    std::optional<QString> text, name_;
    QStringList opened;
};

TEST_F(SearchStateFixture, EnterInTheConditionFieldsChoosesCodesAndWalksOn) {
    using F = SearchField;
    // Enter walks from debit code to credit code to description to amounts, dates and then the
    // search button. Partial codes open the picker near the trimmed text. A code with no known
    // account is named 該当なし, and a sub-account field on a blank account opens nothing.
    const FieldCase cases[] = {
        {"full debit code named",
         F::DebitCode,
         "52100",
         "",
         {},
         F::CreditCode,
         {},
         QStringLiteral("水道光熱費"),
         {}},
        {"partial code picked",
         F::DebitCode,
         " 511",
         "",
         QStringLiteral("51100"),
         F::CreditCode,
         QStringLiteral("51100"),
         QStringLiteral("給料手当"),
         {"account:511"}},
        {"Esc keeps the partial code",
         F::CreditCode,
         "52 ",
         "",
         std::nullopt,
         F::Description,
         QStringLiteral("52"),
         QStringLiteral("該当なし"),
         {"account:52"}},
        {"no code: the picker, then no name",
         F::CreditCode,
         "",
         "",
         std::nullopt,
         F::Description,
         QString(),
         QString(),
         {"account:"}},
        {"unknown full code",
         F::CreditCode,
         "99999",
         "",
         {},
         F::Description,
         {},
         QStringLiteral("該当なし"),
         {}},
        {"sub-account picked",
         F::DebitSub,
         "",
         "11200",
         QStringLiteral("001"),
         F::CreditSub,
         QStringLiteral("001"),
         {},
         {"sub:11200/"}},
        {"partial sub-account, picker closed",
         F::CreditSub,
         "1",
         "11200",
         std::nullopt,
         F::Description,
         {},
         {},
         {"sub:11200/1"}},
        {"full sub-account: no picker", F::DebitSub, "002", "11200", {}, F::CreditSub, {}, {}, {}},
        {"no account: no picker", F::CreditSub, "", " ", {}, F::Description, {}, {}, {}},
        {"description", F::Description, "x", "", {}, F::AmountFrom, {}, {}, {}},
        {"amount from", F::AmountFrom, "1", "", {}, F::AmountTo, {}, {}, {}},
        {"amount to", F::AmountTo, "1", "", {}, F::DateFrom, {}, {}, {}},
        {"date from", F::DateFrom, "", "", {}, F::DateTo, {}, {}, {}},
        {"date to", F::DateTo, "", "", {}, F::SearchButton, {}, {}, {}},
    };
    for (const auto& tc : cases) {
        QStringList opened;
        EntryPickers pickers;
        pickers.account = [&](const QString& near) {
            opened << "account:" + near;
            return tc.answer;
        };
        pickers.subAccount = [&](const QString& account, const QString& near) {
            opened << "sub:" + account + '/' + near;
            return tc.answer;
        };
        const SearchFieldEnter step =
            state.enterField(tc.field, QString::fromUtf8(tc.typed), QString::fromUtf8(tc.account), pickers);
        EXPECT_EQ(step.next, tc.next) << tc.name;
        EXPECT_EQ(step.text, tc.text) << tc.name;
        EXPECT_EQ(step.name, tc.name_) << tc.name;
        EXPECT_EQ(opened, tc.opened) << tc.name;
    }
    // None of the Enter steps uses the prompter.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SearchStateFixture, ASubtotalColumnIsNoUnitToSearch) {
    // Unit 2 (kind 2) counts as a subtotal column and is refused with the subtotal message. Unit 3
    // (kind 1) and unit 0 are accepted without a message.
    session.unitKind[2] = 2;
    session.unitKind[3] = 1;
    EXPECT_TRUE(state.acceptUnit(0));
    EXPECT_TRUE(state.acceptUnit(3));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(state.acceptUnit(2));
    EXPECT_EQ(prompter.texts(), QStringList{journaltext::kSubtotalUnit});
}

// Corrections wait for 変更確定; a new search, a change of kind or leaving the rows asks first:
// No drops them, Cancel stays, Yes writes them and the totals follow.
TEST_F(SearchStateFixture, CorrectionsAreAskedAboutBeforeTheRowsAreLeft) {
    int replaced = 0;
    // Counts how often the grid's rows are replaced and runs each change straight away.
    state.setRowsReplacer([&](const std::function<void()>& change) {
        change();
        ++replaced;
    });
    EXPECT_TRUE(state.confirmChanges()); // nothing searched, nothing asked
    ASSERT_TRUE(state.search(year()));
    EXPECT_EQ(replaced, 1);
    ASSERT_EQ(state.grid().count(), 2);
    // The total is 5,000 + 700 = 5,700, and the result is written to the wdenpyo work table as two
    // rows.
    EXPECT_EQ(state.result().debitTotal, Money::fromYen(5700));
    EXPECT_EQ(session.www.rowCount("wdenpyo"), 2);

    // Grid row 1 is voucher 3, the 700 line.
    ASSERT_EQ(state.grid().type(1, G::Lkingaku, "900").result, Result::Accepted);
    prompter.answers = {Answer::Cancel};
    // Cancel keeps the pending correction and the current kind.
    EXPECT_FALSE(state.changeKind(1));
    EXPECT_EQ(state.kindIndex(), 0);
    EXPECT_EQ(prompter.last(), QStringLiteral("変更したデータを保存しますか。"));
    EXPECT_TRUE(state.grid().hasChanges());

    prompter.answers = {Answer::No};
    // No drops the correction, which is one replacement, and the new search is another, so the
    // count reaches 3 with nothing written.
    ASSERT_TRUE(state.search(year()));
    EXPECT_EQ(replaced, 3); // dropped, then the new result
    EXPECT_FALSE(state.grid().hasChanges());
    EXPECT_EQ(stored(3), 700);

    ASSERT_EQ(state.grid().type(1, G::Lkingaku, "900").result, Result::Accepted);
    prompter.answers = {Answer::Yes};
    // Yes writes 900 before the kind changes, and the debit total and report follow: 5,000 + 900 =
    // 5,900.
    EXPECT_TRUE(state.changeKind(1));
    EXPECT_EQ(state.kindIndex(), 1);
    EXPECT_EQ(stored(3), 900);
    EXPECT_EQ(state.result().debitTotal, Money::fromYen(5900));
    EXPECT_EQ(state.report().summary[0].value.amount, Money::fromYen(5900));

    // A refused correction: said why, nothing written, the correction still pending.
    ASSERT_EQ(state.grid().type(1, G::Lcode, "10000").result, Result::Accepted);
    prompter.answers = {Answer::Yes};
    EXPECT_FALSE(state.confirmChanges());
    EXPECT_TRUE(prompter.last().startsWith(QStringLiteral("3-1 ")));
    EXPECT_TRUE(prompter.last().endsWith(QStringLiteral("\r\n保存しませんでした。")));
    EXPECT_TRUE(state.grid().hasChanges());
    EXPECT_EQ(session.aaa.scalar("SELECT Lcode FROM denpyou1 WHERE SNo = 3").toString(),
              QStringLiteral("52100"));
}

TEST_F(SearchStateFixture, ARefusedConditionLeavesTheResultAsItWas) {
    ASSERT_TRUE(state.search(year()));
    SearchCondition c = year();
    // An amount that is not money refuses the whole condition before the search runs.
    c.amountFrom = "abc";
    EXPECT_FALSE(state.search(c));
    EXPECT_EQ(prompter.last(), QStringLiteral("金額範囲（から）【abc】は金額ではありません。"));
    EXPECT_EQ(state.grid().count(), 2);
    EXPECT_EQ(state.result().rows.size(), 2u);
}

TEST(JournalListState, FiltersFollowTheEntrysNumberingAndTheFirstLineShownIsChosen) {
    // Per-unit numbering limits the lists to the entry's unit, and a single serial does not.
    // Today's lines also keep the day, while all lines have none.
    const EntryState perUnit{.unit = 2, .date = QDate(2015, 5, 3), .scheme = kSerialPerUnit};
    const EntryState single{.unit = 2, .date = QDate(2015, 5, 3), .scheme = kSingleSerial};
    EXPECT_EQ(todaysLines(perUnit).unit, 2);
    EXPECT_EQ(todaysLines(perUnit).day, QDate(2015, 5, 3));
    EXPECT_FALSE(todaysLines(single).unit);
    EXPECT_EQ(allLines(perUnit, SearchOrder::Date).unit, 2);
    EXPECT_FALSE(allLines(perUnit, SearchOrder::Date).day.isValid());
    EXPECT_EQ(allLines(single, SearchOrder::Date).order, SearchOrder::Date);
    EXPECT_FALSE(allLines(single, SearchOrder::Number).unit);

    std::vector<JournalListRow> rows = {listRow(1, "", "", 0, "", 0), listRow(2, "", "", 0, "", 0),
                                        listRow(3, "", "", 0, "", 0)};
    rows[1].row.hizuke = QDate(2015, 5, 3);
    rows[2].row.hizuke = QDate(2015, 5, 3);
    struct Case {
        const char* name;
        std::optional<std::pair<long long, long long>> keep;
        QDate day;
        int shown;
    };
    // The current line is kept if it is still listed. Otherwise the first line of the day is
    // shown, and failing that the last row. An empty list gives -1.
    const Case cases[] = {
        {"the line that was current", std::pair{1LL, 1LL}, QDate(2015, 5, 3), 0},
        {"current line gone: the day's first", std::pair{9LL, 1LL}, QDate(2015, 5, 3), 1},
        {"no line of the day: the last", std::nullopt, QDate(2015, 6, 1), 2},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(journalListRowToShow(rows, tc.keep, tc.day), tc.shown) << tc.name;
    EXPECT_EQ(journalListRowToShow({}, std::nullopt, QDate(2015, 5, 3)), -1);
}

TEST_F(SearchStateFixture, CheckFixesStrayTaxClassesOnlyAfterItsQuestion) {
    // Water (52100) has no default class, so the class 3 set here is the one stray class the check
    // should find.
    session.aaa.run("UPDATE denpyou1 SET LflgS = 3 WHERE SNo = 3"); // water has no default class
    JournalCheckState check(session, prompter);
    // A run lists its findings in WTBL10. With a finding, tellResult shows nothing.
    ASSERT_TRUE(check.run());
    ASSERT_EQ(check.findings().size(), 1u);
    EXPECT_EQ(session.www.rowCount("WTBL10"), 1);
    EXPECT_TRUE(check.canFix());
    check.tellResult();
    EXPECT_TRUE(prompter.shown.empty());
    prompter.answers = {Answer::No};
    // No leaves the class in place, and Yes clears it to NULL and reports one class cleared.
    EXPECT_FALSE(check.fixTaxClasses());
    EXPECT_EQ(session.aaa.scalar("SELECT LflgS FROM denpyou1 WHERE SNo = 3").toInt(), 3);
    prompter.answers = {Answer::Yes};
    EXPECT_TRUE(check.fixTaxClasses());
    EXPECT_EQ(prompter.last(), QStringLiteral("消費税区分を 1 件消しました。"));
    EXPECT_TRUE(session.aaa.scalar("SELECT LflgS FROM denpyou1 WHERE SNo = 3").isNull());
    // A second run finds nothing, so there is nothing to clear and tellResult reports that no
    // voucher was wrong.
    ASSERT_TRUE(check.run());
    EXPECT_FALSE(check.canFix());
    EXPECT_FALSE(check.fixTaxClasses());
    check.tellResult();
    EXPECT_EQ(prompter.last(),
              QStringLiteral(
                  "点検の結果、不正な伝票はありませんでした。ただし、仕訳の間違いなどは点検の対象外です。"));
}

} // namespace
