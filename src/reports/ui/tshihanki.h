// SPDX-License-Identifier: GPL-3.0-or-later
// Tshihanki, the quarterly report screen (四半期報告書): the quarter ("第一期" … "第四期"),
// "計算実行", the three tabs (貸借対照表, 正味財産増減計算書, 収支計算書) comparing the quarter
// with the one before, "エクセル出力" of the shown tab and "印　　刷" (TshihankiPForm). The
// figures come from reports/quarterly.h; the grids stay empty until "計算実行", and choosing
// another quarter empties them again.
#pragma once

#include "reports/quarterly.h"
#include "reports/ui/reporttabsscreen.h"
#include "widgets/reportpreview.h"

#include <functional>

class QButtonGroup;
class QPushButton;

namespace k9 {

class Tshihanki : public ReportTabsScreen {
    Q_OBJECT
public:
    Tshihanki(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    // How the print dialog is run; tests replace it to drive the dialog without a modal loop.
    void setScreenRunner(std::function<void(QDialog&)> runner) { m_runScreen = std::move(runner); }

    const QuarterlyFigures& figures() const { return m_figures; }
    int quarter() const { return m_quarter; }
    // Choosing a quarter (0 … 3) empties the tabs until the next "計算実行".
    void setQuarter(int quarter);
    void compute();         // 計算実行
    void openPrintDialog(); // 印　　刷

protected:
    std::pair<QDate, QDate> readFigures() override;
    void clearFigures() override { m_figures = QuarterlyFigures{}; }
    ReportTable tabTable(int tab, bool showZeroLines) const override;

private:
    QuarterlyFigures m_figures;
    int m_quarter = 0;
    QButtonGroup* m_quarterGroup = nullptr;
    QPushButton* m_print = nullptr;
    ReportPresenter m_presenter;
    std::function<void(QDialog&)> m_runScreen;
};

} // namespace k9
