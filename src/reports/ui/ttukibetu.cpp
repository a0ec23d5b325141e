// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/ttukibetu.h"

#include "reports/monthlyreport.h"
#include "reports/ui/ttukibetupform.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace k9 {

// tabTable and openPrintDialog cast the tab index straight to MonthlyTab, so the captions must
// stay in the enum's order: BalanceSheet, Activity, Funds.
Ttukibetu::Ttukibetu(Session& session, Prompter& prompter, QWidget* parent)
    : ReportTabsScreen(
          session, prompter,
          {.objectName = QStringLiteral("Ttukibetu"),
           .tabCaptions = {monthlyTabCaption(MonthlyTab::BalanceSheet),
                           monthlyTabCaption(MonthlyTab::Activity), monthlyTabCaption(MonthlyTab::Funds)},
           .zeroChoice = true,
           // 科目ｺｰﾄﾞ and 科目名 stay in place while the months scroll, up to 合計.
           .frozenColumns = 2},
          parent) {
    m_presenter = defaultReportPresenter();
    // By default the print dialog runs modally. setScreenRunner swaps this out.
    m_runScreen = [](QDialog& d) { d.exec(); };

    auto* print = screenButton(QStringLiteral("印　　刷"), QStringLiteral("print"), this);
    // The clicked button id is cast straight to MonthlyView, so the ids the buttons carry must
    // follow the enum: Delta first, then Cumulative.
    QGroupBox* views = radioBox(
        this, QString(), {monthlyViewText(MonthlyView::Delta), monthlyViewText(MonthlyView::Cumulative)},
        m_viewGroup, QStringLiteral("view"), Qt::Horizontal);
    setTopRow({print, exportButton(), views, zeroBox(), periodLabel()});

    connect(print, &QPushButton::clicked, this, &Ttukibetu::openPrintDialog);
    connect(m_viewGroup, &QButtonGroup::idClicked, this,
            [this](int id) { setView(static_cast<MonthlyView>(id)); });
    reload();
}

void Ttukibetu::setView(MonthlyView view) {
    // The radio is checked even when the view is unchanged, so a call from code keeps the buttons
    // in step. The early return avoids rebuilding every grid when the same view is picked again.
    checkRadio(m_viewGroup, static_cast<int>(view));
    if (view == m_view)
        return;
    m_view = view;
    // 単月 and 累計 are two readings of the same month-end figures: nothing is computed again.
    BusyCursor busy;
    fillGrids();
}

std::pair<QDate, QDate> Ttukibetu::readFigures() {
    // The whole figure set is stored for tabTable and the print dialog; only the fiscal-year start
    // and the end date go back as the period.
    m_figures = loadMonthlyFigures(m_session);
    return {m_figures.fiscalYearStart, m_figures.to};
}

ReportTable Ttukibetu::tabTable(int tab, bool showZeroLines) const {
    // Each tab's table is rebuilt from the stored figures in the current view, with the zero-line
    // choice the base passes in.
    return monthlyTable(m_figures, static_cast<MonthlyTab>(tab), m_view, {.showZeroLines = showZeroLines});
}

void Ttukibetu::openPrintDialog() {
    // The dialog keeps m_figures by reference, so it must not outlive this screen. Here it is a
    // local object run to completion by m_runScreen, preset to the current view and tab.
    TtukibetuPForm dialog(m_session, m_prompter, m_figures, m_view, static_cast<MonthlyTab>(currentTab()),
                          this);
    // Passing the presenter on means a replacement set on this screen also reaches the dialog.
    dialog.setReportPresenter(m_presenter);
    m_runScreen(dialog);
}

} // namespace k9
