// SPDX-License-Identifier: GPL-3.0-or-later
// Tkessansyo1, the statements screen (決算書): the balance sheet, the statement of changes in
// net assets and the receipts-and-payments statement of the selected unit in three tabs,
// with the figures of the last period dialog run; the zero-line choice, the spreadsheet
// export, the footnote editor, the print dialog and the property inventory. The rows come from
// statements/statements.h.
#pragma once

#include "reports/ui/reporttabsscreen.h"
#include "statements/statements.h"
#include "widgets/reportpreview.h"

#include <functional>

class QTableView;

namespace k9 {

class Prompter;
struct Session;

class Tkessansyo1 : public ReportTabsScreen {
    Q_OBJECT
public:
    Tkessansyo1(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    // How printouts are shown: the preview dialog in the program.
    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    // How the footnote editor and the print dialog are run; tests replace it to work them
    // without a modal loop.
    void setScreenRunner(std::function<void(QDialog&)> runner) { m_runScreen = std::move(runner); }

    const Statements& statements() const { return m_st; }
    StatementKind currentStatement() const { return static_cast<StatementKind>(currentTab()); }
    void setCurrentStatement(StatementKind kind) { setCurrentTab(static_cast<int>(kind)); }
    QTableView* grid(StatementKind kind) const { return ReportTabsScreen::grid(static_cast<int>(kind)); }

    void openFootnotes();   // 決算書脚注
    void openPrintDialog(); // 印　　刷
    void openInventory();   // 財産目録: the unit's inventory opened (balances refreshed), then Tzaisan

protected:
    std::pair<QDate, QDate> readFigures() override;
    void clearFigures() override { m_st = Statements{}; }
    ReportTable tabTable(int tab, bool showZeroLines) const override;

private:
    Statements m_st;
    ReportPresenter m_presenter;
    std::function<void(QDialog&)> m_runScreen;
};

} // namespace k9
