// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/tshihankipform.h"

#include "output/reportrenderers.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

// The quarterly report's print dialog: two radio groups pick the zero-line and small-account
// modes, and execute builds the table of the tab given at construction from the screen's figures,
// those choices and a quarterly header, hands it to the presenter as pages and accepts. Session
// and figures are held by reference, so the dialog must not outlive them. The choices start from a
// default-constructed QuarterlyPrintSettings each time the dialog is built, and nothing here
// stores them.
TshihankiPForm::TshihankiPForm(Session& session, const QuarterlyFigures& figures, QuarterlyTab tab,
                               QWidget* parent)
    : QDialog(parent), m_session(session), m_figures(figures), m_tab(tab),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("TshihankiPForm"));
    setWindowTitle(QStringLiteral("定期報告書の印刷"));

    auto* choices = new QHBoxLayout;
    choices->addWidget(
        radioBox(this, QStringLiteral("0円印刷"),
                 {QStringLiteral("する"), QStringLiteral("しない（正式）"), QStringLiteral("しない（略式）")},
                 m_zeroLines, QStringLiteral("zeroLines")));
    choices->addWidget(radioBox(this, QStringLiteral("小科目印刷"),
                                {QStringLiteral("する"), QStringLiteral("しない")}, m_smallLines,
                                QStringLiteral("smallLines")));

    auto* run = screenButton(QStringLiteral("実　　行"), QStringLiteral("execute"), this);
    auto* cancel = screenButton(QStringLiteral("キャンセル"), QStringLiteral("cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    // setSettings checks the radio whose id equals each field, and settings() reads the checked
    // ids back, so the fields and the group ids are the same values.
    setSettings(QuarterlyPrintSettings{});
    connect(run, &QPushButton::clicked, this, &TshihankiPForm::execute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QuarterlyPrintSettings TshihankiPForm::settings() const {
    return {.zeroLines = m_zeroLines->checkedId(), .smallLines = m_smallLines->checkedId()};
}

void TshihankiPForm::setSettings(const QuarterlyPrintSettings& s) {
    checkRadio(m_zeroLines, s.zeroLines);
    checkRadio(m_smallLines, s.smallLines);
}

ReportTable TshihankiPForm::printedTable() const {
    // The header is built at each call, so it always matches the figures and tab held by the
    // dialog.
    return quarterlyTable(m_figures, m_tab,
                          {.print = settings(), .header = quarterlyHeader(m_session, m_figures, m_tab)});
}

void TshihankiPForm::execute() {
    const ReportTable table = printedTable();
    // accept runs only after the presenter returns, so the dialog stays open while the preview is
    // shown.
    m_presenter(this, reportAsPages(table));
    accept();
}

} // namespace k9
