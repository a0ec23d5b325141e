// SPDX-License-Identifier: GPL-3.0-or-later
// Rules of the chart editor: the transfer role FlgG 30, code and SNo refusals, line
// colours, the code jump in both directions, and when sub-accounts may be set up.
#include "chart/chartfixture.h"
#include "chart/chartmessages.h"
#include "chart/chartrules.h"
#include "chart/pickertexts.h"
#include "tax/taxtables.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

// Checks the chart editor's rule functions against tables of cases, each case giving its inputs
// and the expected answer. It also checks applyTransferRoles on a small chart, and checks the help
// and tax-note texts against the standard tax tables. The Flag built with no value stands for an
// empty cell throughout and is kept apart from an explicit 0; several cases differ only in that.
const Flag blank;

} // namespace

TEST(TransferRole, WhichLinesTakeIt) {
    struct Case {
        Flag flgA;
        const char* name;
        Flag flgG;
        bool expected;
    };
    // First case traced: FlgA 0, FlgG blank and the transfer name give true. Giving FlgG any
    // value, even 0, or leaving FlgA blank turns the answer false. A leading full-width space in
    // the name still matches; 受取会費 and 繰入金 do not.
    const Case cases[] = {
        {0, "他会計からの繰入額", blank, true},
        {0, "　他会計への繰出額", blank, true},
        {0, "他会計からの繰入額", 1, false}, // an explicit FlgG is kept
        {0, "他会計からの繰入額", 0, false}, // 0 is not blank
        {0, "他会計からの繰入額", 30, false},
        {blank, "他会計からの繰入額", blank, false}, // a blank FlgA does not read "0"
        {1, "他会計からの繰入額計", blank, false},
        {0, "受取会費", blank, false},
        {0, "繰入金", blank, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(takesTransferRole(c.flgA, QString::fromUtf8(c.name), c.flgG), c.expected) << c.name;
}

TEST(TransferRole, OpeningTheChartSetsItOnAccountsAndFundLines) {
    test::ChartFolders f;
    Database& db = f.aaa();
    test::addAccount(db, "71000", QStringLiteral("他会計からの繰入額"), {{"FlgA", 0}});
    test::addAccount(db, "71100", QStringLiteral("本部からの繰入額"), {{"FlgA", 0}, {"FlgG", 1}});
    test::addAccount(db, "51000", QStringLiteral("他会計への繰出額"), {{"FlgA", 0}});
    test::addAccount(db, "51100", QStringLiteral("他会計への繰出額計"), {{"FlgA", 3}});
    test::addAccount(db, "51200", QStringLiteral("事務費"), {{"FlgA", 0}});
    test::addFundLine(db, 100, "71000", QStringLiteral("他会計からの繰入収入"), {{"FlgA", 0}});
    test::addFundLine(db, 200, "51000", QStringLiteral("他会計への繰出支出"), {{"FlgA", 0}, {"FlgG", 500}});

    EXPECT_EQ(applyTransferRoles(db), 3);

    auto flgG = [&](const char* sql) { return db.scalar(QString::fromUtf8(sql)); };
    EXPECT_EQ(flgG("SELECT FlgG FROM kamoku WHERE code='71000'").toInt(), 30);
    EXPECT_EQ(flgG("SELECT FlgG FROM kamoku WHERE code='71100'").toInt(), 1);
    EXPECT_EQ(flgG("SELECT FlgG FROM kamoku WHERE code='51000'").toInt(), 30);
    // Rows that do not match are left NULL, not written with 0.
    EXPECT_TRUE(flgG("SELECT FlgG FROM kamoku WHERE code='51100'").isNull());
    EXPECT_TRUE(flgG("SELECT FlgG FROM kamoku WHERE code='51200'").isNull());
    EXPECT_EQ(flgG("SELECT FlgG FROM kamoku2 WHERE SNo=100").toInt(), 30);
    EXPECT_EQ(flgG("SELECT FlgG FROM kamoku2 WHERE SNo=200").toInt(), 500);
    // A second opening finds nothing left to set.
    EXPECT_EQ(applyTransferRoles(db), 0);
}

TEST(PostChecks, AccountCodeMustHaveFiveCharacters) {
    struct Case {
        const char* code;
        bool refused;
    };
    // Exactly five half-width characters pass, and a letter among them is allowed, as 9999Z shows.
    // Four characters, six, none, or five full-width digits all get the same message.
    const Case cases[] = {
        {"1234", true}, {"12345", false},     {"123456", true},
        {"", true},     {"１２３４５", true}, {"9999Z", false},
    };
    for (const auto& c : cases) {
        auto refusal = accountCodeRefusal(QString::fromUtf8(c.code));
        EXPECT_EQ(refusal.has_value(), c.refused) << c.code;
        if (refusal) {
            EXPECT_EQ(refusal->toStdString(),
                      "科目コードが不備です。科目コードの桁数などを確認してください。");
        }
    }
}

TEST(PostChecks, FundLineNeedsASerial) {
    auto refusal = fundLineSerialRefusal(std::nullopt);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->toStdString(), "連番がありませんので確認してください。");
    // Zero counts as a serial; only a missing value is refused.
    EXPECT_FALSE(fundLineSerialRefusal(0).has_value());
    EXPECT_FALSE(fundLineSerialRefusal(100).has_value());
}

TEST(LineColours, RedForSubAccountsBlueForRoutingBlueWins) {
    struct Case {
        Flag flgD, flgG;
        LineColour expected;
    };
    // FlgD 1 gives red and FlgG 11 or 920 gives blue; blue wins when both hold. FlgG 1 leaves a
    // red line red, and FlgD 2 with FlgG 921 stays normal.
    const Case cases[] = {
        {blank, blank, LineColour::Normal}, {1, blank, LineColour::Red},    {0, 1, LineColour::Normal},
        {blank, 11, LineColour::Blue},      {blank, 920, LineColour::Blue}, {1, 11, LineColour::Blue},
        {1, 920, LineColour::Blue},         {1, 1, LineColour::Red},        {2, 921, LineColour::Normal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineColour(c.flgD, c.flgG), c.expected) << flagValue(c.flgD) << "/" << flagValue(c.flgG);
}

TEST(CodeJump, BothDirectionsRepeatedAndBackToTheStart) {
    // 10100 appears at both row 1 and row 3, so the jump can be pressed twice and land on each.
    const QStringList codes = {"*****", "10100", "20100", "10100", "30100"};
    struct Case {
        const char* what;
        const char* key;
        JumpDirection direction;
        std::optional<int> current;
        int row;
        bool found;
    };
    const auto end = JumpDirection::TowardEnd;
    const auto start = JumpDirection::TowardStart;
    // current is the row the previous jump landed on, or none when starting from the tab.
    // TowardEnd searches the rows after current and TowardStart the rows before it, and the key is
    // trimmed first. With no match, the row stays at current; with no current, it goes to the
    // first or last row, so 99999 lands on row 0 or row 4.
    const Case cases[] = {
        {"後方検索 from the accounts tab", "10100", end, std::nullopt, 1, true},
        {"後方検索 pressed again", "10100", end, 1, 3, true},
        {"後方検索 past the last match", "10100", end, 3, 3, false},
        {"前方検索 from the accounts tab", "10100", start, std::nullopt, 3, true},
        {"前方検索 pressed again", "10100", start, 3, 1, true},
        {"前方検索 past the first match", "10100", start, 1, 1, false},
        {"後方検索 without a match", "99999", end, std::nullopt, 0, false},
        {"前方検索 without a match", "99999", start, std::nullopt, 4, false},
        {"後方検索 from a line without a match", "99999", end, 2, 2, false},
        {"the first line itself", "*****", end, std::nullopt, 0, true},
        {"the last line itself", "30100", start, std::nullopt, 4, true},
        {"blanks around the key", " 20100 ", end, std::nullopt, 2, true},
    };
    for (const auto& c : cases) {
        const JumpResult r = jumpToCode(codes, QString::fromUtf8(c.key), c.direction, c.current);
        EXPECT_EQ(r.row, c.row) << c.what;
        EXPECT_EQ(r.found, c.found) << c.what;
    }
    // An empty list gives row -1, since there is no row to stay on or fall back to.
    const JumpResult none = jumpToCode({}, "10100", end, std::nullopt);
    EXPECT_EQ(none.row, -1);
    EXPECT_FALSE(none.found);
}

TEST(SubAccountSetUp, DoubleClickHintAndPanel) {
    // Only FlgA 0 opens the editor, and then only when FlgD is 1; a blank or 0 FlgD does nothing.
    EXPECT_EQ(subAccountDoubleClick(1, 1), SubAccountClick::NotInputAccount);
    EXPECT_EQ(subAccountDoubleClick(blank, 1), SubAccountClick::NotInputAccount);
    EXPECT_EQ(subAccountDoubleClick(0, 1), SubAccountClick::OpenEditor);
    EXPECT_EQ(subAccountDoubleClick(0, blank), SubAccountClick::Nothing);
    EXPECT_EQ(subAccountDoubleClick(0, 0), SubAccountClick::Nothing);

    // Only FlgG 210 and 220 get the borrowing hint; 21 and blank get the sample hint.
    EXPECT_EQ(subAccountCodeHint(210), pickertext::kBorrowingCodeHint);
    EXPECT_EQ(subAccountCodeHint(220), pickertext::kBorrowingCodeHint);
    EXPECT_EQ(subAccountCodeHint(21), pickertext::kSampleCodeHint);
    EXPECT_EQ(subAccountCodeHint(blank), pickertext::kSampleCodeHint);

    struct Case {
        Flag flgD, flgG;
        bool editingTemplate;
        bool visible;
    };
    // The panel shows for FlgD 1 unless FlgG is 11 or 920, the same values that turn a line blue.
    // It never shows while a template is being edited.
    const Case cases[] = {
        {1, blank, false, true}, {1, 1, false, true},      {1, 11, false, false},
        {1, 920, false, false},  {0, blank, false, false}, {blank, blank, false, false},
        {1, blank, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(subAccountPanelVisible(c.flgD, c.flgG, c.editingTemplate), c.visible)
            << flagValue(c.flgD) << "/" << flagValue(c.flgG) << "/" << c.editingTemplate;
}

TEST(ChartTexts, AttributeHelpBreaksLinesWithCarriageReturns) {
    const QString help = chartmsg::attributeHelp();
    EXPECT_TRUE(help.startsWith(QStringLiteral("科目の属性\r  FlgA   5 = ○○の部合計\r")));
    EXPECT_TRUE(help.endsWith(
        QStringLiteral("\r\r　上記以外は、システムフラグですので既定値を変更しないでください。")));
    // Lines are broken only by carriage returns, 28 of them, with no line feed at all.
    EXPECT_EQ(help.count(QLatin1Char(0x0D)), 28);
    EXPECT_FALSE(help.contains(QLatin1Char(0x0A)));
    EXPECT_EQ(chartmsg::taxNote(0).size(), 10);
    EXPECT_EQ(chartmsg::taxNote(1).size(), 10);
    EXPECT_EQ(chartmsg::taxNote(2), chartmsg::taxNote(1));
    // The note names today's classes only: every code it lists is offered for new entries.
    const tax::TaxTables tables = tax::TaxTables::standard();
    for (int method : {0, 1})
        for (const QString& line : chartmsg::taxNote(method)) {
            // The code is the first word of each trimmed line, cut at a full-width tilde when the
            // line gives a range. Lines that do not start with a number are skipped.
            const QString code = line.trimmed().section(QLatin1Char(' '), 0, 0).section(QChar(0xFF5E), 0, 0);
            bool isCode = false;
            const int id = code.toInt(&isCode);
            if (!isCode)
                continue;
            const tax::TaxClass* c = tables.taxClass(id);
            ASSERT_NE(c, nullptr) << line.toStdString();
            EXPECT_TRUE(c->offered) << line.toStdString();
            EXPECT_FALSE(tables.suggestedClass(id, QDate(2025, 4, 1))) << line.toStdString();
        }
}
