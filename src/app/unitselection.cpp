// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/unitselection.h"

#include "app/messages.h"
#include "app/settings.h"
#include "store/database.h"
#include "store/prompter.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/yearheader.h"

namespace k9 {
namespace {

// A work field left blank takes the data folder's value.
void fillBlank(QString& work, const QString& data) {
    // A field holding only spaces also counts as blank, so "  " is replaced by the data folder's
    // text.
    if (work.trimmed().isEmpty())
        work = data;
}

// An unset work value takes the data value, which may itself be unset; a set value is kept, even
// 0.
template <typename T> void fillBlank(std::optional<T>& work, const std::optional<T>& data) {
    if (!work)
        work = data;
}

// A null or otherwise invalid work date counts as blank.
void fillBlank(QDate& work, const QDate& data) {
    if (!work.isValid())
        work = data;
}

} // namespace

// With no Regist row the button stays shown; it is hidden only when P1, read through registInt,
// comes out as 1.
bool cashEntryButtonHidden(Database& hm) {
    const auto row = readRegistRow(hm, kCashEntryRegistId, {QStringLiteral("P1")});
    return row && registInt(row->front(), 0, 1, 0) == 1;
}

void applyCashEntrySetting(MainMenuState& menu, bool cashEntryHidden, bool totalSelected) {
    menu.cashEntryVisible = !cashEntryHidden && !totalSelected;
    // The height follows the setting alone, so it is 50 whenever the button is hidden, even while
    // the total is selected.
    menu.transferEntryHeight = cashEntryHidden ? 50 : 40;
}

namespace {

// The consolidated total offers only 合計処理: both entry buttons, 総括表 and the report panel are
// hidden.
void showTotalButtons(MainMenuState& menu) {
    menu.consolidationVisible = true;
    menu.transferEntryVisible = false;
    menu.cashEntryVisible = false;
    menu.summaryVisible = false;
    menu.reportPanelVisible = false;
}

} // namespace

UnitClick clickUnitEntry(const Session& session, const MainMenuState& menu, int entry,
                         const QString& entryText, bool cashEntryHidden) {
    UnitClick click;
    click.menu = menu;
    // An index outside 0..maxUnitIndex or a blank name returns with selected false, no message and
    // the menu unchanged, which clears the list's selection.
    if (entry < 0 || entry > session.maxUnitIndex || entryText.trimmed().isEmpty())
        return click;
    // The subtotal check comes before the rights check, so a subtotal unit is refused even with
    // the right code.
    if (session.unitKind[entry] >= 2) {
        click.message = msg::subtotalUnit();
        return click;
    }
    if (session.rightsMode == 1) {
        // Example: access code 42 becomes "0042" and must equal the login text exactly, so a login
        // of "42" is refused.
        QString code = QStringLiteral("%1").arg(session.unitAccessCode[entry], 4, 10, QLatin1Char('0'));
        if (code != session.loginPassword) {
            click.message = msg::noRights();
            return click;
        }
    }
    click.selected = true;
    // The total returns before applyCashEntrySetting, so transferEntryHeight keeps its previous
    // value here.
    if (entry == 0) {
        showTotalButtons(click.menu);
        return click;
    }
    click.menu.consolidationVisible = false;
    click.menu.summaryVisible = false;
    click.menu.transferEntryVisible = true;
    click.menu.reportPanelVisible = true;
    applyCashEntrySetting(click.menu, cashEntryHidden, false);
    return click;
}

QString consumptionTaxRefusal(const Session& session, const MainMenuState& menu) {
    // The refusal applies only while the total is current and the report panel is still hidden,
    // which means 合計処理 has not shown it yet.
    return session.currentUnit == 0 && !menu.reportPanelVisible ? msg::totalNotConsolidated() : QString();
}

MainMenuState mainTabShown(const Session& session, const MainMenuState& menu, int selectedEntry,
                           bool cashEntryHidden) {
    MainMenuState next = menu;
    // The unit data panel depends only on the voucher numbering, not on the selected entry.
    next.unitDataPanelVisible = session.voucherNumbering != 0;
    if (selectedEntry == 0)
        showTotalButtons(next);
    // This runs after showTotalButtons, so with entry 0 the cash-entry button stays hidden
    // whatever the setting says.
    applyCashEntrySetting(next, cashEntryHidden, selectedEntry == 0);
    return next;
}

void refreshWorkHead(Session& session) {
    // The data folder's Head is read once, and the update copies from this snapshot.
    const YearHeader data = readYearHeader(session.aaa);
    updateYearHeader(session.www, [&](YearHeader& work) {
        work.corporationName = session.corporationName;
        work.facilityName = session.currentUnitName;
        // Fiscal year start, its text and the seals are overwritten every time; the fields below
        // are filled only when blank.
        work.fiscalYearStart = data.fiscalYearStart;
        work.fiscalYearStartText = data.fiscalYearStartText;
        work.seals = data.seals;
        fillBlank(work.representative, data.representative);
        fillBlank(work.postalCode, data.postalCode);
        fillBlank(work.address, data.address);
        fillBlank(work.phone, data.phone);
        fillBlank(work.voucherNumbering, data.voucherNumbering);
        fillBlank(work.datePrintStyle, data.datePrintStyle);
        fillBlank(work.taxMethod, data.taxMethod);
        fillBlank(work.periodFrom, data.periodFrom);
        fillBlank(work.periodTo, data.periodTo);
        fillBlank(work.ownerStamp, data.ownerStamp);
        for (size_t i = 0; i < work.budgetCorrections.size(); ++i)
            fillBlank(work.budgetCorrections[i], data.budgetCorrections[i]);
    });
}

void leaveUnitList(Session& session, int selectedEntry, const QString& entryText) {
    // Any negative selection is stored as -1.
    session.setCurrentUnit(selectedEntry < 0 ? -1 : selectedEntry, entryText);
    // The unit is set first because refreshWorkHead writes currentUnitName into 施設名.
    refreshWorkHead(session);
    readFiscalYearValues(session);
}

void readFiscalYearValues(Session& session) {
    const YearHeader h = readYearHeader(session.aaa);
    // When the data folder's Head has no row, the session keeps its earlier values.
    if (h.stored) {
        // An unset value in the data folder's Head becomes 0.
        session.voucherNumbering = h.voucherNumbering.value_or(0);
        session.datePrintStyle = h.datePrintStyle.value_or(0);
        session.fiscalYearStart = h.fiscalYearStart;
    }
}

void resetWorkHeadPeriod(Session& session) {
    const QDate start = readYearHeader(session.aaa).fiscalYearStart;
    updateYearHeader(session.www, [&](YearHeader& work) {
        work.periodFrom = start;
        // Example: a start of 2024-04-01 gives 2024-04-01..2025-03-31; an invalid start leaves
        // both dates invalid.
        work.periodTo = start.isValid() ? start.addYears(1).addDays(-1) : QDate();
    });
}

bool requireUnit(const Session& session, Prompter& prompter) {
    // Any unit 0 or above passes, the consolidated total included.
    if (session.currentUnit >= 0)
        return true;
    prompter.message(msg::unitNotSelected());
    return false;
}

} // namespace k9
