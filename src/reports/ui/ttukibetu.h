// SPDX-License-Identifier: GPL-3.0-or-later
// Ttukibetu, the monthly totals screen (月別集計): the selected unit's accounts and fund lines
// month by month in three tabs (Ｂ／Ｓ科目, P/L科目, C/F科目; code and name stay in place while the
// months scroll sideways to 合計), the views "月間増減" and "累　計",
// "０円科目の表示", "エクセル出力" and "印　　刷" (TtukibetuPForm). The figures come from
// reports/monthlytotals.h; a stop on an invalid sub-account shows the message naming the
// vouchers and leaves every tab empty.
#pragma once

#include "reports/monthlytotals.h"
#include "reports/ui/reporttabsscreen.h"
#include "widgets/reportpreview.h"

#include <functional>

class QButtonGroup;

namespace k9 {

class Ttukibetu : public ReportTabsScreen {
    Q_OBJECT
public:
    Ttukibetu(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    // How the print dialog is run; tests replace it to drive the dialog without a modal loop.
    void setScreenRunner(std::function<void(QDialog&)> runner) { m_runScreen = std::move(runner); }

    const MonthlyFigures& figures() const { return m_figures; }
    MonthlyView view() const { return m_view; }
    // "月間増減" / "累　計": computes the figures again in the view.
    void setView(MonthlyView view);
    void openPrintDialog(); // 印　　刷

protected:
    std::pair<QDate, QDate> readFigures() override;
    void clearFigures() override { m_figures = MonthlyFigures{}; }
    ReportTable tabTable(int tab, bool showZeroLines) const override;

private:
    MonthlyFigures m_figures;
    MonthlyView m_view = MonthlyView::Delta;
    QButtonGroup* m_viewGroup = nullptr;
    ReportPresenter m_presenter;
    std::function<void(QDialog&)> m_runScreen;
};

} // namespace k9
