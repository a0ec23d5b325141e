// SPDX-License-Identifier: GPL-3.0-or-later
// Tyosan, the budget screen as the main menu's 予算設定 opens it: the screen of
// budget/ui/budgetscreen.h with the main menu's unit rules on its unit list (unnamed units,
// subtotal columns and, in the rights mode, the access codes; app/unitselection.h). The
// session's selected unit is never changed.
#pragma once

#include "budget/ui/budgetscreen.h"

namespace k9 {

class Tyosan : public BudgetScreen {
    Q_OBJECT
public:
    Tyosan(Session& session, Prompter& prompter, QWidget* parent = nullptr);
};

} // namespace k9
