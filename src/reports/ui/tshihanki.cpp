// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/tshihanki.h"

#include "reports/quarterlyreport.h"
#include "reports/ui/tshihankipform.h"
#include "store/prompter.h"
#include "widgets/busy.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace k9 {

// The quarterly report screen, built on the base tab screen: the constructor adds the quarter
// radio buttons, the compute, print and export buttons and the period label above the three tabs,
// then fills the grids while m_figures is still default-constructed. readFigures and tabTable are
// the overrides through which the base class gets the quarter's figures and each tab's table;
// compute calls reload for the selected quarter, and setQuarter throws the figures away and
// refills the grids. Printing opens TshihankiPForm on the kept m_figures and the current tab, so
// it needs a prior compute.
Tshihanki::Tshihanki(Session& session, Prompter& prompter, QWidget* parent)
    : ReportTabsScreen(session, prompter,
                       {.objectName = QStringLiteral("Tshihanki"),
                        .tabCaptions = {quarterlyTabCaption(QuarterlyTab::BalanceSheet),
                                        quarterlyTabCaption(QuarterlyTab::Activity),
                                        quarterlyTabCaption(QuarterlyTab::Funds)},
                        .zeroChoice = true},
                       parent) {
    // Defaults for the program; setReportPresenter and setScreenRunner replace them after
    // construction.
    m_presenter = defaultReportPresenter();
    m_runScreen = [](QDialog& d) { d.exec(); };

    QStringList quarters;
    for (int q = 0; q < kQuarters; ++q)
        quarters << quarterCaption(q);
    QGroupBox* quarterBox =
        radioBox(this, QString(), quarters, m_quarterGroup, QStringLiteral("quarter"), Qt::Horizontal);
    auto* run = screenButton(QStringLiteral("計算実行"), QStringLiteral("compute"), this);
    m_print = screenButton(QStringLiteral("印　　刷"), QStringLiteral("print"), this);
    // Every line is shown: the screen has no zero-line choice.
    zeroBox()->hide();
    setTopRow({quarterBox, run, m_print, exportButton(), periodLabel()});

    // idClicked passes the radio's id, which setQuarter uses directly as the quarter index.
    connect(m_quarterGroup, &QButtonGroup::idClicked, this, &Tshihanki::setQuarter);
    connect(run, &QPushButton::clicked, this, &Tshihanki::compute);
    connect(m_print, &QPushButton::clicked, this, &Tshihanki::openPrintDialog);
    fillGrids();
}

void Tshihanki::setQuarter(int quarter) {
    // The radio is checked before the early return, so a call from code other than the button
    // group still shows the quarter in m_quarter; choosing the current quarter again keeps its
    // figures.
    checkRadio(m_quarterGroup, quarter);
    if (quarter == m_quarter)
        return;
    m_quarter = quarter;
    // The figures and period label belonged to the old quarter, so both are cleared before the
    // grids are refilled empty.
    clearFigures();
    periodLabel()->clear();
    fillGrids();
}

void Tshihanki::compute() {
    // The busy cursor is held until reload returns.
    BusyCursor busy;
    reload();
}

std::pair<QDate, QDate> Tshihanki::readFigures() {
    // Recomputed from scratch each time: nothing of the last run is kept (a failure leaves the
    // tabs empty).
    m_figures = loadQuarterlyFigures(m_session, m_quarter);
    return {m_figures.dates.first, m_figures.dates.last};
}

ReportTable Tshihanki::tabTable(int tab, bool) const {
    // The tab index follows the caption order of QuarterlyTab; the zero-line flag is ignored and
    // empty options are passed, because the zero-line box is hidden.
    return quarterlyTable(m_figures, static_cast<QuarterlyTab>(tab), {});
}

void Tshihanki::openPrintDialog() {
    // computed() stays false until a compute succeeds, and again after setQuarter clears the
    // figures.
    if (!m_figures.computed()) {
        m_prompter.warning(QStringLiteral("「計算実行」を押してから印刷してください。"));
        return;
    }
    // The dialog holds a reference to m_figures; it lives only for this call.
    TshihankiPForm dialog(m_session, m_figures, static_cast<QuarterlyTab>(currentTab()), this);
    dialog.setReportPresenter(m_presenter);
    m_runScreen(dialog);
}

} // namespace k9
