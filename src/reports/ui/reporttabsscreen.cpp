// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/reporttabsscreen.h"

#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"
#include "widgets/reportgrid.h"
#include "widgets/spreadsheetexport.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace k9 {

// The widgets are made here, but only the close button is placed in the top row, by setTopRow. The
// grids stay empty until the derived screen calls reload, since readFigures and tabTable are pure
// virtual and cannot reach a derived override from this constructor.
ReportTabsScreen::ReportTabsScreen(Session& session, Prompter& prompter, Spec spec, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(spec.objectName);
    setWindowTitle(dataPathCaption(session.dataPath) + session.currentUnitName);
    setWindowState(windowState() | Qt::WindowMaximized);

    m_period = new QLabel(this);
    m_period->setObjectName(QStringLiteral("period"));
    m_export = screenButton(QStringLiteral("エクセル出力"), QStringLiteral("exportSpreadsheet"), this);
    m_zeroBox = new QGroupBox(QStringLiteral("０円科目の表示"), this);
    auto* zeroLayout = new QHBoxLayout(m_zeroBox);
    m_zeroShow = new QRadioButton(QStringLiteral("する"), m_zeroBox);
    m_zeroShow->setObjectName(QStringLiteral("zeroShow"));
    m_zeroHide = new QRadioButton(QStringLiteral("しない"), m_zeroBox);
    m_zeroHide->setObjectName(QStringLiteral("zeroHide"));
    auto* zeroGroup = new QButtonGroup(m_zeroBox);
    zeroGroup->addButton(m_zeroShow);
    zeroGroup->addButton(m_zeroHide);
    zeroLayout->addWidget(m_zeroShow);
    zeroLayout->addWidget(m_zeroHide);
    // The starting choice is stored before a button is checked. setChecked emits no clicked, and
    // the connections are made further down, so this starts no refill.
    m_showZero = spec.zeroChoice;
    (m_showZero ? m_zeroShow : m_zeroHide)->setChecked(true);
    m_close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);

    m_top = new QHBoxLayout;
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_grids = addReportTabs(m_tabs, spec.tabCaptions);
    for (ReportGridView* grid : m_grids)
        grid->setFrozenColumns(spec.frozenColumns);

    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(m_top);
    // Stretch factor 1 gives the tabs all the height the top row leaves.
    m_layout->addWidget(m_tabs, 1);

    connect(m_export, &QPushButton::clicked, this, &ReportTabsScreen::exportSpreadsheet);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_zeroShow, &QRadioButton::clicked, this, [this] { setShowZeroLines(true); });
    connect(m_zeroHide, &QRadioButton::clicked, this, [this] { setShowZeroLines(false); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) { tabShown(); });
}

// Each call appends to the row. The close button is then moved after a new stretch, so it ends at
// the right.
void ReportTabsScreen::setTopRow(const std::vector<QWidget*>& widgets) {
    for (QWidget* w : widgets)
        m_top->addWidget(w);
    m_top->addStretch(1);
    m_top->addWidget(m_close);
}

int ReportTabsScreen::currentTab() const {
    return m_tabs->currentIndex();
}

void ReportTabsScreen::setCurrentTab(int tab) {
    m_tabs->setCurrentIndex(tab);
}

QTableView* ReportTabsScreen::grid(int tab) const {
    // There is no bounds check: tab must be the index of an existing tab.
    return m_grids[static_cast<std::size_t>(tab)];
}

const ReportTable& ReportTabsScreen::table(int tab) const {
    return m_grids[static_cast<std::size_t>(tab)]->reportModel()->table();
}

void ReportTabsScreen::reload() {
    std::pair<QDate, QDate> period;
    try {
        period = readFigures();
    } catch (const K9Error& e) {
        clearFigures();
        m_prompter.reportError(e.message());
    }
    m_period->setText(period.first.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" ～ ") +
                      period.second.toString(QStringLiteral("yyyy/MM/dd")));
    fillGrids();
}

void ReportTabsScreen::setShowZeroLines(bool show) {
    // Keeps the radio buttons in step when this is called from code. Checking a button by code
    // emits no clicked, so this does not call back into itself.
    QRadioButton* chosen = show ? m_zeroShow : m_zeroHide;
    if (!chosen->isChecked())
        chosen->setChecked(true);
    // With the same choice, the grids are left as they are.
    if (m_showZero == show)
        return;
    m_showZero = show;
    fillGrids();
}

void ReportTabsScreen::fillGrids() {
    // Every tab is rebuilt with the current zero choice, then tabShown runs once.
    for (std::size_t t = 0; t < m_grids.size(); ++t)
        m_grids[t]->reportModel()->setTable(tabTable(static_cast<int>(t), m_showZero));
    tabShown();
}

void ReportTabsScreen::exportSpreadsheet() {
    // The button is disabled while the export runs, so a second click cannot start another. Only
    // the current tab's table is exported.
    m_export->setEnabled(false);
    exportToSpreadsheet(m_session, m_prompter, {table(currentTab())});
    m_export->setEnabled(true);
}

} // namespace k9
