// SPDX-License-Identifier: GPL-3.0-or-later
// The budget screen (予算設定, Tyosan): the unit list, "再計算", "予算書印刷", "補正予算書印刷",
// "エクセル出力" and close; 全科目 / 収　入 / 支　出; the four correction switches; the tabs
// "当年度予算書" and "次年度予算書" with their grids and the debit and credit totals. The
// screen shows a unit of its own choosing and never changes the session's selected unit;
// which units its list lets it choose is a rule it is given: the main menu gives its own
// (names, subtotal columns, the access codes of the rights mode; app/ui/tyosan.h).
#pragma once

#include "budget/budgetsheet.h"
#include "widgets/reportpreview.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace k9 {

class Prompter;
struct Session;

// Whether a unit of the list may be chosen; `refusal` is shown when it may not (empty: the
// choice is silently dropped).
struct BudgetUnitChoice {
    bool allowed = false;
    QString refusal;
};
// The rule of the unit list: the unit and its name as the list shows it.
using BudgetUnitRule = std::function<BudgetUnitChoice(int unit, const QString& name)>;

class BudgetScreen : public QDialog {
    Q_OBJECT
public:
    // Opens on the session's selected unit, or unit 1 when none is selected. A failure to
    // read the budget is shown and the screen stays empty.
    BudgetScreen(Session& session, Prompter& prompter, BudgetUnitRule unitRule, QWidget* parent = nullptr);
    ~BudgetScreen() override;

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    // How the print dialogs run (tests replace exec).
    void setDialogRunner(std::function<void(QDialog&)> run) { m_runDialog = std::move(run); }

    int unit() const;
    // Chooses the unit in the list as a click does; false (with the reason shown) when the
    // unit may not be chosen.
    bool chooseUnit(int unit);
    void setFilter(budget::BudgetFilter filter);
    void setSwitch(int index, bool on);
    // 再計算: Calc; on unit 0 first the total-selection dialog (through the dialog runner), then
    // the total's budget from the units in the total. Cancelling the dialog, or a total
    // without units, leaves the total's budget as it was.
    void recalculate();
    void print();
    void printCorrections();
    void exportSpreadsheet();

    QTableView* grid(budget::BudgetTab tab) const;
    budget::BudgetSheet* sheet() const { return m_sheet.get(); }
    QString totalText(budget::BudgetTab tab, bool credit) const;
    QString unitNote() const;

protected:
    void done(int result) override;

private:
    void fillUnitList();
    void showSheet();
    void showTotals();
    void runCalc();
    budget::BudgetTab currentTab() const;

    Session& m_session;
    Prompter& m_prompter;
    BudgetUnitRule m_unitRule;
    ReportPresenter m_presenter;
    std::function<void(QDialog&)> m_runDialog;
    std::unique_ptr<budget::BudgetSheet> m_sheet;
    std::array<budget::BudgetGridModel*, 2> m_models{};
    std::array<QTableView*, 2> m_grids{};
    std::array<QLineEdit*, 4> m_totals{};
    std::array<QCheckBox*, 4> m_switches{};
    QComboBox* m_unitList = nullptr;
    QButtonGroup* m_filter = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_unitNote = nullptr;
    QPushButton* m_printCorrections = nullptr;
    int m_shownEntry = -1;
};

} // namespace k9
