// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/tshisanhyou1pform.h"

#include "output/reportheader.h"
#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace k9 {
// The trial balance print dialog: radio groups for the statement and small accounts, plus
// PrintLookControls for zero lines, 大科目 zeros, shading and the numbers row. The constructor loads
// the saved settings (it reports a K9Error and keeps the defaults), presets the statement and
// wires the buttons. printA and printB both go through present, which applies the settings to the
// session and sends one or three tables, layout A or B, to the presenter. All closing runs through
// done, which applies the settings and saves them unless the session is view-only.
Tshisanhyou1PForm::Tshisanhyou1PForm(Session& session, Prompter& prompter, const TrialBalance& tb,
                                     int statement, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_tb(tb),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("Tshisanhyou1PForm"));
    setWindowTitle(QStringLiteral("試算表の印刷"));

    auto* grid = new QGridLayout;
    // present casts the checked id straight to TrialTab, so the first three entries must stay in
    // TrialTab order, and the fourth is the kAllThree choice.
    grid->addWidget(radioBox(this, QStringLiteral("印刷する計算書"),
                             {QStringLiteral("貸借対照表"), QStringLiteral("正味財産増減計算書"),
                              QStringLiteral("収支計算書"), QStringLiteral("３表連の続印刷")},
                             m_statement, QStringLiteral("statement")),
                    0, 0, 2, 1);
    m_look = new PrintLookControls(this);
    grid->addWidget(m_look->zeroLinesBox(), 0, 1);
    grid->addWidget(m_look->majorZeroBox(), 1, 1);
    grid->addWidget(radioBox(this, QStringLiteral("小科目の印刷"),
                             {QStringLiteral("印刷する"), QStringLiteral("印刷しない")}, m_smallAccounts,
                             QStringLiteral("smallAccounts")),
                    0, 2);
    grid->addWidget(m_look->shadingBox(), 1, 2);

    auto* printA = new QPushButton(QStringLiteral("印　刷　Ａ"), this);
    printA->setObjectName(QStringLiteral("printA"));
    m_printB = new QPushButton(QStringLiteral("印　刷　Ｂ"), this);
    m_printB->setObjectName(QStringLiteral("printB"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    // With auto-default off, none of the three buttons becomes the default button that Enter
    // presses.
    for (auto* b : {printA, m_printB, close})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printA);
    buttons->addWidget(m_printB);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(m_look->numbers());
    layout->addLayout(buttons);

    // If loading throws, loaded stays default-constructed, so the dialog opens with the defaults
    // after the error is reported.
    TrialPrintSettings loaded;
    try {
        loaded = loadTrialPrintSettings(session.hm);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    setSettings(loaded);
    // An out-of-range statement falls back to 0: -1 or 4, for example, presets 貸借対照表.
    setStatement(statement);

    // idToggled fires for the button that is unchecked as well as the one that is checked;
    // updateVisibility reads checkedId, so both calls give the same result.
    connect(m_statement, &QButtonGroup::idToggled, this, [this](int, bool) { updateVisibility(); });
    connect(printA, &QPushButton::clicked, this, &Tshisanhyou1PForm::printA);
    connect(m_printB, &QPushButton::clicked, this, &Tshisanhyou1PForm::printB);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    updateVisibility();
}

int Tshisanhyou1PForm::statement() const {
    return m_statement->checkedId();
}

void Tshisanhyou1PForm::setStatement(int statement) {
    checkRadio(m_statement, statement >= 0 && statement <= kAllThree ? statement : 0);
    updateVisibility();
}

TrialPrintSettings Tshisanhyou1PForm::settings() const {
    TrialPrintSettings s;
    static_cast<PrintLook&>(s) = m_look->look();
    s.smallAccounts = m_smallAccounts->checkedId();
    return s;
}

void Tshisanhyou1PForm::setSettings(const TrialPrintSettings& s) {
    m_look->setLook(s);
    checkRadio(m_smallAccounts, s.smallAccounts);
    updateVisibility();
}

bool Tshisanhyou1PForm::layoutBAvailable() const {
    return !m_printB->isHidden();
}

bool Tshisanhyou1PForm::majorZeroShown() const {
    return m_look->majorZeroShown();
}

void Tshisanhyou1PForm::updateVisibility() {
    // Returns early while m_printB has not been created yet.
    if (!m_printB)
        return;
    const int s = m_statement->checkedId();
    // Layout B is offered only for ids 0 and 1; for 2, for 3 (all three) and for -1 (nothing
    // checked) the button is hidden.
    m_printB->setHidden(!(s == 0 || s == 1));
}

void Tshisanhyou1PForm::present(bool layoutB) {
    const TrialPrintSettings s = settings();
    // The session receives the current choices before the tables are built, just as on closing.
    applyTrialPrintSettings(m_session, s);
    const ReportHeader header = unitReportHeader(m_session, QString());
    const int choice = statement();
    std::vector<TrialTab> tabs;
    // All three runs the presenter three times in the order balance sheet, net assets, funds;
    // otherwise it runs once for the chosen tab.
    if (choice == kAllThree)
        tabs = {TrialTab::BalanceSheet, TrialTab::NetAssets, TrialTab::Funds};
    else
        tabs = {static_cast<TrialTab>(choice)};
    const TrialTableOptions options{
        .print = s, .header = header, .adjustingMode = m_session.adjustingVoucherMode};
    for (TrialTab tab : tabs)
        m_presenter(this, reportAsPages(layoutB ? trialBalanceLayoutBTable(m_tb, tab, options)
                                                : trialBalanceTable(m_tb, tab, options)));
}

void Tshisanhyou1PForm::printA() {
    present(false);
}

void Tshisanhyou1PForm::printB() {
    // A direct call while the button is hidden does nothing.
    if (!layoutBAvailable())
        return;
    present(true);
}

// accept, reject and closing the window all end here through QDialog::done. View-only mode skips
// only the save; a failed save is reported and the dialog still closes.
void Tshisanhyou1PForm::done(int result) {
    const TrialPrintSettings s = settings();
    applyTrialPrintSettings(m_session, s);
    if (!m_session.viewOnly) {
        try {
            saveTrialPrintSettings(m_session.hm, s);
        } catch (const K9Error& e) {
            m_prompter.reportError(e.message());
        }
    }
    QDialog::done(result);
}

} // namespace k9
