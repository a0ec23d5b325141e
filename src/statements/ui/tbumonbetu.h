// SPDX-License-Identifier: GPL-3.0-or-later
// The per-unit breakdown's screens: Tbumonbetu (部門別集計), the five tabs of the breakdown of
// the total (the balance sheet, the net-assets statement, the receipts and payments, the
// budget and next year's budget; code and name stay in place while the columns of the units
// scroll), "０円科目の表示", "エクセル出力", "決算書脚注" and "印　　刷" (TBumonPForm); and the
// main menu's "総　括　表": the total built again, the period dialog Tkikan3C ("部門集計") whose
// "実    行" computes the breakdown, then the screen.
#pragma once

#include "reports/ui/reporttabsscreen.h"
#include "statements/breakdown.h"
#include "statements/breakdownreport.h"
#include "widgets/reportpreview.h"

#include <functional>

namespace k9 {

class Prompter;
struct Session;

class Tbumonbetu : public ReportTabsScreen {
    Q_OBJECT
public:
    Tbumonbetu(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    // How the footnote editor and the print dialog are run; tests replace it.
    void setScreenRunner(std::function<void(QDialog&)> runner) { m_runScreen = std::move(runner); }

    const Breakdown& breakdown() const { return m_breakdown; }
    BreakdownTab currentBreakdownTab() const { return static_cast<BreakdownTab>(currentTab()); }

    void openFootnotes();   // 決算書脚注
    void openPrintDialog(); // 印　　刷

protected:
    std::pair<QDate, QDate> readFigures() override;
    void clearFigures() override { m_breakdown = Breakdown{}; }
    ReportTable tabTable(int tab, bool showZeroLines) const override;

private:
    Breakdown m_breakdown;
    ReportPresenter m_presenter;
    std::function<void(QDialog&)> m_runScreen;
};

// The main menu's "総　括　表": builds the total again from the register (with progress), then
// the period dialog Tkikan3C; when its run was accepted, the breakdown screen. A total without
// units is said and nothing opens.
void openBreakdown(QWidget* parent, Session& session, Prompter& prompter);

} // namespace k9
