// SPDX-License-Identifier: GPL-3.0-or-later
// Theigou, the total-selection dialog of 合計処理: which units (1..19) make up the total
// (選択 1; 2 or 3 a subtotal column), which columns the breakdown printout hides (非表示 1),
// and the total's name (合計の名称; a double-click on a unit's row puts its name there).
// Whether it ends by OK or by cancel, the choices and the name are saved and the layout of
// the total is put into the session (closeTotalSelection); only OK goes on to build it.
#pragma once

#include "engine/consolidation.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QTableWidget;

namespace k9 {

class Prompter;
struct Session;

class Theigou : public QDialog {
    Q_OBJECT
public:
    Theigou(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    QString totalName() const;
    QTableWidget* grid() const { return m_grid; }
    QLineEdit* nameEdit() const { return m_name; }

    // OK and cancel alike save what the grid and the name hold; a 選択 or 非表示 that may not
    // be saved is reported and keeps the dialog open.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<TotalSelectionRow> gridRows() const;

    Session& m_session;
    Prompter& m_prompter;
    std::vector<TotalSelectionRow> m_rows;
    QLineEdit* m_name = nullptr;
    QTableWidget* m_grid = nullptr;
};

// The total-selection dialog that comes first wherever the total is built from the units
// (合計処理, and 再計算 of unit 0 on the budget and the opening-balance screens). `run` shows the
// dialog (exec when not given; tests drive it). After cancel the choices are kept and
// consolidationCancelledText() is said; after OK with no unit chosen for the total,
// emptyTotalText(). True only when the total may be built. `totalName`, when given, receives
// the total's name as the dialog left it (OK and cancel alike).
bool chooseUnitsOfTotal(Session& session, Prompter& prompter, QWidget* parent,
                        const std::function<void(QDialog&)>& run = {}, QString* totalName = nullptr);

} // namespace k9
