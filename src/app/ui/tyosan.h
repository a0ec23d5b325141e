// SPDX-License-Identifier: GPL-3.0-or-later
// Tyosan, the budget screen (予算設定): the unit list, "再計算", "予算書印刷", "補正予算書印刷",
// "エクセル出力" and close; 全科目 / 収　入 / 支　出; the four correction switches; the tabs
// "当年度予算書" and "次年度予算書" with their grids and the debit and credit totals. The
// screen shows a unit of its own choosing and never changes the session's selected unit;
// its unit list applies the same rules as the main menu's (names, subtotal columns, the
// access codes of the rights mode).
#pragma once

#include "statements/budgetsheet.h"
#include "widgets/reportpreview.h"

#include <QDialog>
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

class Tyosan : public QDialog {
    Q_OBJECT
public:
    // Opens on the session's selected unit, or unit 1 when none is selected. A failure to
    // read the budget is shown and the screen stays empty.
    Tyosan(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ~Tyosan() override;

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
