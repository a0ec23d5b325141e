// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a unit on the main menu: refusals, the buttons each choice shows, the cash-entry
// setting, leaving the unit list (session values and the unit's report header), the
// report-period reset and the check of unit-bound menu actions.
#include "app/messages.h"
#include "app/unitselection.h"
#include "appfixture.h"
#include "store/prompter.h"

#include <gtest/gtest.h>
#include <ostream>

namespace k9 {
namespace {

// One clicked entry: the index and text passed to clickUnitEntry, the unit kind and access code
// stored at that index, the session's rights mode and login text, then the expected outcome, where
// an empty message means no refusal was shown.
struct RefusalCase {
    const char* name;
    int entry;
    const char* entryText;
    int unitKind;
    int accessCode;
    int rightsMode;
    const char* loginText;
    bool selected;
    QString message;
};

// Test names and failures show the case by its name.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Kinds 2 and 3 are refused as subtotals. The access code only counts when rightsMode is 1, and it
// is compared with the login text as four zero-padded digits: 123 matches "0123" but not "123",
// and 0 matches "0000". An empty or full-width-space entry text selects nothing and shows no
// message.
const RefusalCase kRefusalCases[] = {
    {"OrdinaryUnit", 1, "一般会計", 1, 0, 0, "5807", true, {}},
    {"EmptyNameSelectsNothing", 3, "", 0, 0, 0, "5807", false, {}},
    {"BlankNameSelectsNothing", 3, "　", 0, 0, 0, "5807", false, {}},
    {"SubtotalUnitRefused", 4, "小計", 2, 0, 0, "5807", false, msg::subtotalUnit()},
    {"LaterSubtotalKindRefused", 4, "小計", 3, 0, 0, "5807", false, msg::subtotalUnit()},
    {"AccessCodeIgnoredWithoutRights", 2, "事業会計", 1, 4321, 0, "5807", true, {}},
    {"AccessCodeMatches", 2, "事業会計", 1, 4321, 1, "4321", true, {}},
    {"AccessCodeDiffers", 2, "事業会計", 1, 4321, 1, "5807", false, msg::noRights()},
    {"ThreeDigitCodeMatchesLeadingZero", 2, "事業会計", 1, 123, 1, "0123", true, {}},
    {"ThreeDigitCodeNeedsLeadingZero", 2, "事業会計", 1, 123, 1, "123", false, msg::noRights()},
    {"ZeroCodeMatchesFourZeros", 2, "事業会計", 1, 0, 1, "0000", true, {}},
    {"TotalWithRights", 0, "合　計", 0, 5807, 1, "5807", true, {}},
};

// Parameters come from kRefusalCases; the fixture itself holds no state.
class UnitRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UnitRefusalTest, ClickOutcome) {
    const RefusalCase& c = GetParam();
    Session s;
    // Every entry the cases click (0 to 4) lies below this index.
    s.maxUnitIndex = 19;
    s.unitKind[c.entry] = c.unitKind;
    s.unitAccessCode[c.entry] = c.accessCode;
    s.rightsMode = c.rightsMode;
    s.loginPassword = QString::fromUtf8(c.loginText);
    // A refused or empty click must hand back this default menu unchanged, which the check below
    // compares against.
    const MainMenuState before;
    // The last argument false means the cash-entry setting does not hide its button.
    UnitClick click = clickUnitEntry(s, before, c.entry, QString::fromUtf8(c.entryText), false);
    EXPECT_EQ(click.selected, c.selected);
    EXPECT_EQ(click.message, c.message);
    // Only non-selections are checked against the old menu; the menus a selection produces are
    // covered by UnitMenuTest.
    if (!c.selected) {
        EXPECT_EQ(click.menu, before);
    }
}

// Each instance is named after its case, so the names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(Units, UnitRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One selection: the entry clicked, whether the cash-entry setting hides its button, and the whole
// menu state expected afterwards.
struct MenuCase {
    const char* name;
    int entry;
    bool cashHidden;
    MainMenuState expected;
};

// Test names and failures show the case by its name.
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds an expected menu; summaryVisible is always false because every selection must clear the
// summary that the test leaves visible beforehand.
MainMenuState menu(bool transfer, bool cash, bool consolidation, bool report, int height) {
    MainMenuState m;
    m.transferEntryVisible = transfer;
    m.cashEntryVisible = cash;
    m.consolidationVisible = consolidation;
    m.summaryVisible = false;
    m.reportPanelVisible = report;
    m.transferEntryHeight = height;
    return m;
}

// Entry 1 shows transfer entry, cash entry and the report panel at height 40, and hiding cash
// entry raises the transfer entry to 50. Entry 0, the total, shows only consolidation and keeps
// height 40 whether or not cash entry is hidden.
const MenuCase kMenuCases[] = {
    {"UnitShowsEntryAndReports", 1, false, menu(true, true, false, true, 40)},
    {"UnitWithCashEntryHidden", 1, true, menu(true, false, false, true, 50)},
    {"TotalOffersConsolidationOnly", 0, false, menu(false, false, true, false, 40)},
    {"TotalWithCashEntryHidden", 0, true, menu(false, false, true, false, 40)},
};

class UnitMenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(UnitMenuTest, ButtonsOfTheChoice) {
    const MenuCase& c = GetParam();
    Session s;
    s.maxUnitIndex = 19;
    MainMenuState before;
    before.summaryVisible = true; // left over from an earlier consolidation
    // Any non-blank text selects here, since the session gives every entry the default kind and
    // code.
    UnitClick click = clickUnitEntry(s, before, c.entry, QStringLiteral("会計"), c.cashHidden);
    // Stops the case if the click was refused, so the menu comparison only runs on a real
    // selection.
    ASSERT_TRUE(click.selected);
    EXPECT_EQ(click.menu, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitMenuTest, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

// mainTabShown takes the selected index (-1 for none) and the cash-entry setting; voucherNumbering
// decides the unit data panel and the total keeps its consolidation-only buttons.
TEST(MainTab, UnitDataPanelFollowsVoucherNumberingAndTotalKeepsItsButtons) {
    Session s;
    MainMenuState start;
    s.voucherNumbering = 1;
    // No unit selected with voucherNumbering 1: the unit data panel and both entry buttons are
    // visible.
    MainMenuState none = mainTabShown(s, start, -1, false);
    EXPECT_TRUE(none.unitDataPanelVisible);
    EXPECT_TRUE(none.transferEntryVisible);
    EXPECT_TRUE(none.cashEntryVisible);

    s.voucherNumbering = 0;
    // With voucherNumbering 0 and the total selected, the panel goes and only consolidation stays.
    MainMenuState total = mainTabShown(s, start, 0, false);
    EXPECT_FALSE(total.unitDataPanelVisible);
    EXPECT_TRUE(total.consolidationVisible);
    EXPECT_FALSE(total.reportPanelVisible);
    EXPECT_FALSE(total.cashEntryVisible);

    // An ordinary unit with cash entry hidden gets the same height 50 as a click does.
    MainMenuState hidden = mainTabShown(s, start, 3, true);
    EXPECT_FALSE(hidden.cashEntryVisible);
    EXPECT_EQ(hidden.transferEntryHeight, 50);
}

// 消費税計算 on the total waits for 合計処理: selecting the total hides the report panel until
// it has run, and the work folder holds the last unit's books meanwhile.
TEST(MainTab, ConsumptionTaxOnTheTotalWaitsForConsolidation) {
    Session s;
    // Kind 0 is not a subtotal kind, so the click on the total is accepted.
    s.unitKind[0] = 0;
    const MainMenuState total = clickUnitEntry(s, MainMenuState{}, 0, QStringLiteral("合　計"), false).menu;
    // consumptionTaxRefusal reads the unit from the session, so the total is set by hand here.
    s.currentUnit = 0;
    EXPECT_EQ(consumptionTaxRefusal(s, total), msg::totalNotConsolidated());

    MainMenuState consolidated = total;
    consolidated.reportPanelVisible = true; // what 合計処理 leaves
    EXPECT_TRUE(consumptionTaxRefusal(s, consolidated).isEmpty());
    // Showing the main tab again with the total selected asks for 合計処理 again.
    EXPECT_EQ(consumptionTaxRefusal(s, mainTabShown(s, consolidated, 0, false)), msg::totalNotConsolidated());

    // An ordinary unit is never refused, even when clicked from the total's menu.
    s.currentUnit = 1;
    const MainMenuState unit = clickUnitEntry(s, total, 1, QStringLiteral("一般会計"), false).menu;
    EXPECT_TRUE(consumptionTaxRefusal(s, unit).isEmpty());
}

// The setting is P1 of Regist row 400: no row reads as not hidden, P1 = 1 hides, P1 = 0 shows
// again.
TEST(CashEntrySetting, ReadsRegistRow400) {
    test::AppFolder app;
    Database& hm = app.session.hm;
    EXPECT_FALSE(cashEntryButtonHidden(hm));
    hm.insertRow(QStringLiteral("Regist"), {{QStringLiteral("ID"), 400}, {QStringLiteral("P1"), 1}});
    EXPECT_TRUE(cashEntryButtonHidden(hm));
    hm.updateRows(QStringLiteral("Regist"), {{QStringLiteral("P1"), 0}}, QStringLiteral("\"ID\" = 400"));
    EXPECT_FALSE(cashEntryButtonHidden(hm));
}

// Fixture with an initialised app folder whose aaa Head row carries a representative and a seal
// and PM1 = PM2 = 0, plus a corporation name in the session.
class LeaveUnitListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With this date the tests expect the fiscal year 2015-04-01 to 2016-03-31.
        ASSERT_TRUE(app.init(QDate(2016, 1, 15)).ok());
        Database& aaa = app.session.aaa;
        aaa.updateRows(QStringLiteral("Head"),
                       {{QStringLiteral("代表者"), QStringLiteral("山田太郎")},
                        {QStringLiteral("職印１"), QStringLiteral("理事長")},
                        {QStringLiteral("PM1"), 0},
                        {QStringLiteral("PM2"), 0}},
                       QString());
        app.session.corporationName = QStringLiteral("社団法人テスト会");
    }
    // Reads one column of the first www Head row as text, so dates come back as ISO strings such
    // as "2015-04-01"; quoteId makes the Japanese column names valid identifiers.
    QString workHead(const char* column) {
        return app.session.www
            .scalar(QStringLiteral("SELECT %1 FROM \"Head\" LIMIT 1").arg(quoteId(QString::fromUtf8(column))))
            .toString();
    }
    test::AppFolder app;
};

// Leaving the list stores index, text and name in the session and rebuilds the single www Head row
// from the session's corporation name, the unit name as 施設名, the aaa representative and seal, and
// the fiscal year as the period.
TEST_F(LeaveUnitListTest, SetsTheUnitAndRefreshesItsReportHeader) {
    Session& s = app.session;
    leaveUnitList(s, 2, QStringLiteral("事業会計"));
    EXPECT_EQ(s.currentUnit, 2);
    EXPECT_EQ(s.currentUnitText, QStringLiteral("2"));
    EXPECT_EQ(s.currentUnitName, QStringLiteral("事業会計"));
    EXPECT_EQ(s.voucherNumbering, 0);
    EXPECT_EQ(s.datePrintStyle, 0);
    EXPECT_EQ(s.fiscalYearStart, QDate(2015, 4, 1));
    EXPECT_EQ(s.www.rowCount(QStringLiteral("Head")), 1);
    EXPECT_EQ(workHead("法人名"), QStringLiteral("社団法人テスト会"));
    EXPECT_EQ(workHead("施設名"), QStringLiteral("事業会計"));
    EXPECT_EQ(workHead("代表者"), QStringLiteral("山田太郎"));
    EXPECT_EQ(workHead("職印１"), QStringLiteral("理事長"));
    EXPECT_EQ(workHead("会計期首"), QStringLiteral("2015-04-01"));
    EXPECT_EQ(workHead("至期日"), QStringLiteral("2016-03-31"));
}

// A second leave keeps www columns already filled (代表者, 自期日) but always copies 職印１ and 会計期首 from
// aaa; index -1 with an empty name leaves 施設名 empty.
TEST_F(LeaveUnitListTest, KeepsFilledWorkColumnsButAlwaysTakesSealsAndFiscalYear) {
    Session& s = app.session;
    leaveUnitList(s, 1, QStringLiteral("一般会計"));
    // Edits the work header as if the user had changed it after the first leave.
    s.www.updateRows(QStringLiteral("Head"),
                     {{QStringLiteral("代表者"), QStringLiteral("別人")},
                      {QStringLiteral("職印１"), QStringLiteral("古い印")},
                      {QStringLiteral("自期日"), QDate(2015, 10, 1)}},
                     QString());
    // Changes the source values that the second leave must pick up.
    s.aaa.updateRows(
        QStringLiteral("Head"),
        {{QStringLiteral("職印１"), QStringLiteral("会長")}, {QStringLiteral("会計期首"), QDate(2015, 5, 1)}},
        QString());
    leaveUnitList(s, -1, QString());
    EXPECT_EQ(s.currentUnit, -1);
    EXPECT_EQ(s.currentUnitText, QStringLiteral("-1"));
    EXPECT_TRUE(s.currentUnitName.isEmpty());
    EXPECT_EQ(workHead("代表者"), QStringLiteral("別人"));
    EXPECT_EQ(workHead("自期日"), QStringLiteral("2015-10-01"));
    EXPECT_EQ(workHead("職印１"), QStringLiteral("会長"));
    EXPECT_EQ(workHead("会計期首"), QStringLiteral("2015-05-01"));
    EXPECT_TRUE(workHead("施設名").isEmpty());
}

// The reset sets 自期日 to the aaa 会計期首 and 至期日 to the day before a year later: 2016-01-01 gives
// 2016-12-31.
TEST_F(LeaveUnitListTest, PeriodResetCoversTheWholeFiscalYear) {
    Session& s = app.session;
    leaveUnitList(s, 1, QStringLiteral("一般会計"));
    s.www.updateRows(
        QStringLiteral("Head"),
        {{QStringLiteral("自期日"), QDate(2015, 10, 1)}, {QStringLiteral("至期日"), QDate(2015, 12, 31)}},
        QString());
    s.aaa.updateRows(QStringLiteral("Head"), {{QStringLiteral("会計期首"), QDate(2016, 1, 1)}}, QString());
    resetWorkHeadPeriod(s);
    EXPECT_EQ(workHead("自期日"), QStringLiteral("2016-01-01"));
    EXPECT_EQ(workHead("至期日"), QStringLiteral("2016-12-31"));
}

// A fresh folder has no www Head row; the reset inserts one and fills it with the fiscal year of
// aaa.
TEST_F(LeaveUnitListTest, PeriodResetAddsTheWorkRowWhenMissing) {
    Session& s = app.session;
    ASSERT_EQ(s.www.rowCount(QStringLiteral("Head")), 0);
    resetWorkHeadPeriod(s);
    EXPECT_EQ(s.www.rowCount(QStringLiteral("Head")), 1);
    EXPECT_EQ(workHead("自期日"), QStringLiteral("2015-04-01"));
    EXPECT_EQ(workHead("至期日"), QStringLiteral("2016-03-31"));
}

// With no unit set requireUnit returns false and shows exactly the unitNotSelected text; after the
// total is set it returns true and prompts nothing, so the total counts as a selected unit.
TEST(RequireUnit, NotSelectedShowsTheMessage) {
    Session s;
    RecordingPrompter prompter;
    EXPECT_FALSE(requireUnit(s, prompter));
    EXPECT_EQ(prompter.texts(), QStringList{msg::unitNotSelected()});

    // Empties the recorded texts so the second check only sees what that call shows.
    prompter.clear();
    s.setCurrentUnit(0, QStringLiteral("合　計"));
    EXPECT_TRUE(requireUnit(s, prompter));
    EXPECT_TRUE(prompter.shown.empty());
}

} // namespace
} // namespace k9
