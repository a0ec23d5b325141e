// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/tshisanhyou1.h"

#include "engine/ui/tkikan1b.h"
#include "output/reportrenderers.h"
#include "reports/trialbalanceprint.h"
#include "reports/ui/tshisanhyou1pform.h"
#include "reports/ui/tshisanhyou2.h"
#include "reports/ui/tshisanhyou3.h"
#include "reports/ui/tshisanhyou_chk.h"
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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace k9 {

// The trial balance screen, built on the base tab screen: the constructor puts the period, export,
// sub-account, description, print and check buttons and the zero-line box in the top row, adds two
// caption/value pairs below the tabs and then loads the figures. readFigures fills m_tb from the
// session, tabTable renders each tab with the zero-line flag, and tabShown copies the shown tab's
// summary into the bottom pair. currentLine maps the grid's current row back to a line of m_tb by
// account code. The follow-up screens and dialogs run through m_runScreen and share this screen's
// presenter.
Tshisanhyou1::Tshisanhyou1(Session& session, Prompter& prompter, QWidget* parent)
    : ReportTabsScreen(
          session, prompter,
          {.objectName = QStringLiteral("Tshisanhyou1"),
           .tabCaptions = {trialTabCaption(TrialTab::BalanceSheet), trialTabCaption(TrialTab::NetAssets),
                           trialTabCaption(TrialTab::Funds)},
           .zeroChoice = true},
          parent) {
    m_presenter = defaultReportPresenter();
    m_runScreen = [](QDialog& d) { d.exec(); };
    // The default runs Tkikan1B modally and reports whether it was accepted; changePeriod reloads
    // only on true.
    m_changePeriod = [this](QWidget* parent) {
        Tkikan1B dialog(m_session, m_prompter, parent);
        return dialog.exec() == QDialog::Accepted;
    };

    auto* periodButton = screenButton(QStringLiteral("集計期間の変更"), QStringLiteral("changePeriod"), this);
    m_subAccounts = screenButton(QStringLiteral("補助科目集計"), QStringLiteral("subAccounts"), this);
    m_subAccounts->setToolTip(QStringLiteral("補助科目を付けた科目で実行してください。"));
    m_descriptions = screenButton(QStringLiteral("摘要名集計"), QStringLiteral("descriptions"), this);
    m_descriptions->setToolTip(QStringLiteral("カーソル位置の科目について、「摘要名」別に金額集計します。"));
    auto* print = screenButton(QStringLiteral("印　　刷"), QStringLiteral("print"), this);
    print->setToolTip(QStringLiteral("貸借形式での印刷をします。"));
    auto* check = screenButton(QStringLiteral("P/LとC/Fの点検"), QStringLiteral("fundCheck"), this);
    setTopRow({periodButton, periodLabel(), exportButton(), m_subAccounts, m_descriptions, print, check,
               zeroBox()});

    auto* bottom = new QHBoxLayout;
    // Builds one caption label and one total box, names them name + "Caption" and name + "Value"
    // (e.g. "leftCaption", "leftValue") and appends both to the bottom row.
    auto box = [this, bottom](QLabel*& caption, QLineEdit*& value, const QString& name) {
        caption = new QLabel(this);
        caption->setObjectName(name + QStringLiteral("Caption"));
        value = makeTotalBox(this);
        value->setObjectName(name + QStringLiteral("Value"));
        value->setMinimumWidth(160);
        bottom->addWidget(caption);
        bottom->addWidget(value);
    };
    box(m_leftCaption, m_leftValue, QStringLiteral("left"));
    bottom->addSpacing(40);
    box(m_rightCaption, m_rightValue, QStringLiteral("right"));
    bottom->addStretch(1);
    mainLayout()->addLayout(bottom);

    connect(periodButton, &QPushButton::clicked, this, &Tshisanhyou1::changePeriod);
    connect(m_subAccounts, &QPushButton::clicked, this, &Tshisanhyou1::openSubAccounts);
    connect(m_descriptions, &QPushButton::clicked, this, &Tshisanhyou1::openDescriptions);
    connect(print, &QPushButton::clicked, this, &Tshisanhyou1::openPrintDialog);
    connect(check, &QPushButton::clicked, this, &Tshisanhyou1::openFundCheck);

    // The figures are loaded at construction, so the grids are filled as soon as the screen opens.
    reload();
}

QString Tshisanhyou1::leftCaption() const {
    return m_leftCaption->text();
}
QString Tshisanhyou1::rightCaption() const {
    return m_rightCaption->text();
}
QString Tshisanhyou1::leftValue() const {
    return m_leftValue->text();
}
QString Tshisanhyou1::rightValue() const {
    return m_rightValue->text();
}

std::pair<QDate, QDate> Tshisanhyou1::readFigures() {
    m_tb = loadTrialBalance(m_session.www);
    return {m_tb.from, m_tb.to};
}

ReportTable Tshisanhyou1::tabTable(int tab, bool showZeroLines) const {
    // The tab index follows the TrialTab order of the captions given above.
    return trialBalanceTable(m_tb, static_cast<TrialTab>(tab), {.showZeroLines = showZeroLines});
}

void Tshisanhyou1::tabShown() {
    // The check pair is the summary of the shown tab's table.
    const ReportTable& shown = table(static_cast<int>(currentTab()));
    // Summary items fill the boxes in order, and items not marked for the screen are skipped
    // without using a box. For example, with items A (screen), B (print only), C (screen) and D
    // (screen), A goes left, C goes right and D is dropped.
    QLineEdit* values[] = {m_leftValue, m_rightValue};
    QLabel* captions[] = {m_leftCaption, m_rightCaption};
    std::size_t box = 0;
    for (const auto& item : shown.summary) {
        if (!item.outputs.testFlag(ReportOutput::Screen) || box >= 2)
            continue;
        captions[box]->setText(item.label);
        values[box]->setText(
            reportCellText(item.value, {.kind = ReportColumnKind::Amount}, ReportOutput::Screen));
        ++box;
    }
    // Sub-account and description totals work on account lines, so their buttons are disabled on
    // the funds tab.
    const bool accountsTab = currentTab() != TrialTab::Funds;
    m_subAccounts->setEnabled(accountsTab);
    m_descriptions->setEnabled(accountsTab);
}

const TrialLine* Tshisanhyou1::currentLine() const {
    const auto* grid =
        static_cast<const ReportGridView*>(ReportTabsScreen::grid(static_cast<int>(currentTab())));
    // A negative row means the grid has no current row.
    const int row = grid->currentTableRow();
    if (row < 0)
        return nullptr;
    // The grid's first column is the account code.
    const ReportTable& shown = grid->reportModel()->table();
    // Only a row whose first cell equals a line's code in m_tb for the current tab gives a line;
    // any other row gives nullptr. The returned pointer points into m_tb and is valid until the
    // next reload replaces it.
    const QString code = shown.cell(shown.rows[static_cast<std::size_t>(row)], 0).text;
    for (const TrialLine& l : m_tb.lines(currentTab()))
        if (l.code == code)
            return &l;
    return nullptr;
}

void Tshisanhyou1::changePeriod() {
    // A false result, such as a cancelled period dialog, keeps the current figures.
    if (!m_changePeriod(this))
        return;
    reload();
}

void Tshisanhyou1::openSubAccounts() {
    // subAccountTotalsCode chooses the account for the tab and line; with no code nothing opens.
    const std::optional<QString> code = subAccountTotalsCode(m_tb, currentTab(), currentLine());
    if (!code)
        return;
    Tshisanhyou2 screen(m_session, m_prompter, *code, this);
    screen.setReportPresenter(m_presenter);
    m_runScreen(screen);
}

void Tshisanhyou1::openDescriptions() {
    const TrialLine* line = currentLine();
    // line is dereferenced only after this check accepts it, so the check must refuse a null line.
    if (!opensDescriptionTotals(currentTab(), line))
        return;
    Tshisanhyou3 screen(m_session, m_prompter, line->code, line->name, this);
    screen.setReportPresenter(m_presenter);
    m_runScreen(screen);
}

void Tshisanhyou1::openPrintDialog() {
    // The current tab's index presets the statement choice; the dialog holds m_tb by reference
    // only while it runs.
    Tshisanhyou1PForm dialog(m_session, m_prompter, m_tb, static_cast<int>(currentTab()), this);
    dialog.setReportPresenter(m_presenter);
    m_runScreen(dialog);
}

void Tshisanhyou1::openFundCheck() {
    Tshisanhyou_CHK screen(m_session, m_prompter, this);
    screen.setReportPresenter(m_presenter);
    m_runScreen(screen);
}

} // namespace k9
