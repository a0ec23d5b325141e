// SPDX-License-Identifier: GPL-3.0-or-later
// Voucher templates: the tables made when missing with template 1, registration of the lines
// that carry an amount under their own numbers, reading back into lines 1, 2, … with or
// without amounts, per-unit numbering, deletion with the lines, and accounts that are gone.
#include "journal/vouchertemplates.h"
#include "store/database.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

using namespace journal;

VoucherBuffer twoLineVoucher() {
    VoucherBuffer b;
    VoucherLine& first = b.line(0);
    first.debit.code = QStringLiteral("51110");
    first.debit.name = QStringLiteral("事業費");
    first.debit.amount = Money::fromYen(30000);
    first.tekiyou1 = QStringLiteral("会場費");
    VoucherLine& third = b.line(2);
    third.credit.code = QStringLiteral("10100");
    third.credit.name = QStringLiteral("現金");
    third.credit.amount = Money::fromYen(30000);
    third.credit.tax = 3;
    return b;
}

// Each test gets a session's www database with the template tables made before the test body runs.
struct Templates : ::testing::Test, SessionFixture {
    Database& www = session.www;
    Templates() { ensureTemplateTables(www); }
};

TEST_F(Templates, MissingTablesAreMadeWithTheTemporaryTemplate) {
    // Both tables are dropped and the schema cache is cleared, so ensureTemplateTables must see
    // them as missing again.
    www.exec(QStringLiteral("DROP TABLE DMemH"));
    www.exec(QStringLiteral("DROP TABLE DMem"));
    www.invalidateSchemaCache();
    ensureTemplateTables(www);
    // nullopt lists templates of every unit.
    const auto list = listTemplates(www, std::nullopt);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[0].name, QStringLiteral("一時記憶"));
    EXPECT_TRUE(www.tableExists(QStringLiteral("DMem")));
}

TEST_F(Templates, RegisteredLinesComeBackAsTheFirstLines) {
    // The header {3, "事業会計", 1, 0} gives unit 3 and adjusting 1 on reading. The result is 2, the
    // lines that carry an amount.
    EXPECT_EQ(registerTemplate(www, 1, twoLineVoucher(), {3, QStringLiteral("事業会計"), 1, 0}), 2);
    EXPECT_EQ(www.scalar(QStringLiteral("SELECT group_concat(Sub_No) FROM DMem WHERE SNo=1")).toString(),
              QStringLiteral("1,3"));
    // Passing true reads the amounts as well. The empty callback reports no missing accounts.
    const LoadedTemplate t = readTemplate(www, 1, true, {});
    EXPECT_EQ(t.lines, 2);
    EXPECT_EQ(t.buffer.line(0).debit.code, QStringLiteral("51110"));
    EXPECT_EQ(t.buffer.line(0).tekiyou1, QStringLiteral("会場費"));
    EXPECT_EQ(t.buffer.line(1).credit.amount, Money::fromYen(30000));
    EXPECT_EQ(t.buffer.line(1).credit.tax, std::optional<int>(3));
    EXPECT_TRUE(t.buffer.line(2).isBlank());
    EXPECT_EQ(t.voucher.unit, 3);
    EXPECT_EQ(t.voucher.adjusting, 1);
    // Without amounts every amount is empty, so the voucher cannot be saved as it is.
    const LoadedTemplate bare = readTemplate(www, 1, false, {});
    EXPECT_TRUE(bare.buffer.line(0).debit.amount.isEmpty());
    EXPECT_TRUE(bare.buffer.line(1).credit.amount.isEmpty());
    EXPECT_EQ(bare.buffer.line(1).credit.code, QStringLiteral("10100"));
    // Registering again replaces the lines.
    VoucherBuffer one;
    one.line(4).debit.code = QStringLiteral("51210");
    one.line(4).debit.amount = Money::fromYen(1);
    registerTemplate(www, 1, one, {});
    EXPECT_EQ(readTemplate(www, 1, true, {}).lines, 1);
}

TEST_F(Templates, NumbersPerUnitAndDeletion) {
    struct Case {
        int typed;
        bool byUnit;
        int unit;
        int stored;
    } cases[] = {{5, true, 3, 30005}, {5, false, 3, 5}, {30007, true, 3, 30007}, {9999, true, 1, 19999}};
    for (const Case& c : cases)
        EXPECT_EQ(storedTemplateNumber(c.typed, c.byUnit, c.unit), c.stored) << c.typed;
    saveTemplateHeader(www, {30005, QStringLiteral("家賃")});
    saveTemplateHeader(www, {40001, QStringLiteral("会費")});
    registerTemplate(www, 30005, twoLineVoucher(), {});
    ASSERT_EQ(listTemplates(www, 3).size(), 1u);
    // The listing holds template 1, 30005 and 40001; only 30005 belongs to unit 3.
    EXPECT_EQ(listTemplates(www, std::nullopt).size(), 3u);
    deleteTemplate(www, 30005);
    EXPECT_TRUE(listTemplates(www, 3).empty());
    // Deleting a template removes its lines from DMem too, not just the header.
    EXPECT_EQ(www.scalar(QStringLiteral("SELECT count(*) FROM DMem WHERE SNo=30005")).toInt(), 0);
}

// A cell of the list edited in "登録" mode: which number is stored, and when the user is told.
TEST(TemplateList, EditedCellGivesTheNumberStored) {
    struct Case {
        const char* name;
        const char* typed;
        int storedId;
        bool numberEdited;
        std::optional<int> id;
        bool warned;
    } cases[] = {
        {"NewRowNumberByUnit", " 5 ", 0, true, 30005, false},
        {"NameOfANewRowTakesTheTypedNumber", "6", 0, false, 30006, false},
        {"RenumberedRow", "7", 30005, true, 30007, false},
        {"RenamedRowKeepsItsNumber", "5", 30005, false, 30005, false},
        {"LargeNumberStaysAsTyped", "40002", 0, true, 40002, false},
        {"ZeroIsRefused", "0", 30005, true, std::nullopt, true},
        {"TextIsRefused", "abc", 0, true, std::nullopt, true},
        {"EmptyNumberIsNoEdit", "", 0, true, std::nullopt, false},
        {"NameWithoutNumberIsNoEdit", "", 0, false, std::nullopt, false},
        {"NameBesideABadNumberIsQuiet", "-3", 0, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const TemplateListOutcome out =
            templateListEdit({QString::fromUtf8(c.typed), c.storedId, c.numberEdited}, true, 3);
        EXPECT_EQ(out.id, c.id) << c.name;
        EXPECT_EQ(out.problem.isEmpty(), !c.warned) << c.name;
        if (c.warned) {
            EXPECT_EQ(out.problem, QStringLiteral("雛型の番号は 1 以上の数字で入力してください。")) << c.name;
        }
    }
}

TEST_F(Templates, ARenumberedTemplateKeepsItsLinesUnderTheNewNumber) {
    saveTemplateHeader(www, {5, QStringLiteral("家賃")});
    registerTemplate(www, 5, twoLineVoucher(), {});
    // The lines move with the number: none are left under 5.
    renumberTemplate(www, 5, {7, QStringLiteral("家賃")});
    const auto list = listTemplates(www, std::nullopt);
    ASSERT_EQ(list.size(), 2u); // 1 一時記憶 and 7
    EXPECT_EQ(list[1].id, 7);
    EXPECT_EQ(readTemplate(www, 7, true, {}).lines, 2);
    EXPECT_EQ(www.scalar(QStringLiteral("SELECT count(*) FROM DMem WHERE SNo=5")).toInt(), 0);
    // The same number only renames.
    renumberTemplate(www, 7, {7, QStringLiteral("事務所家賃")});
    EXPECT_EQ(listTemplates(www, std::nullopt)[1].name, QStringLiteral("事務所家賃"));
    EXPECT_EQ(readTemplate(www, 7, true, {}).lines, 2);
}

TEST_F(Templates, AccountsNoLongerInTheChartAreReported) {
    registerTemplate(www, 1, twoLineVoucher(), {});
    const LoadedTemplate t =
        readTemplate(www, 1, true, [](const QString& code) { return code != QStringLiteral("51110"); });
    EXPECT_EQ(t.missing, QStringList{QStringLiteral("1行目 借方 51110")});
    // The missing account's code stays in the buffer, so the user can see what to replace.
    EXPECT_EQ(t.buffer.line(0).debit.code, QStringLiteral("51110"));
    EXPECT_TRUE(missingAccountsMessage(1, t.missing).contains(QStringLiteral("51110")));
}

} // namespace
} // namespace k9::test
