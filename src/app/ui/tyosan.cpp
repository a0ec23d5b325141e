// SPDX-License-Identifier: GPL-3.0-or-later
// The budget screen with the main menu's unit rules; see tyosan.h.
#include "app/ui/tyosan.h"

#include "app/unitselection.h"

namespace k9 {
namespace {

// The rules of a click on the main menu's unit list, applied to the budget screen's own list:
// nothing of the main menu changes.
BudgetUnitRule mainMenuUnitRule(const Session& session) {
    return [&session](int unit, const QString& name) {
        const UnitClick click = clickUnitEntry(session, MainMenuState{}, unit, name, false);
        return BudgetUnitChoice{click.selected, click.message};
    };
}

} // namespace

Tyosan::Tyosan(Session& session, Prompter& prompter, QWidget* parent)
    : BudgetScreen(session, prompter, mainMenuUnitRule(session), parent) {}

} // namespace k9
