// SPDX-License-Identifier: GPL-3.0-or-later
// Print options of the opening balance sheet; see tkurikosip.h.
#include "yearend/ui/tkurikosip.h"

#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace k9 {

TKurikosiP::TKurikosiP(Session& session, Prompter& prompter, int unit, ReportPresenter presenter,
                       QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_unit(unit),
      m_presenter(std::move(presenter)) {
    setObjectName(QStringLiteral("TKurikosiP"));
    setWindowTitle(QStringLiteral("開始貸借対照表の印刷"));
    m_rowHeight = numberBox(this, QStringLiteral("rowHeight"), 8, 60);
    m_rowHeight->setValue(16);
    m_fontSize = numberBox(this, QStringLiteral("fontSize"), 5, 30);
    m_fontSize->setValue(9);
    const QStringList printOrNot{QStringLiteral("印刷する"), QStringLiteral("印刷しない")};
    auto* zero =
        radioBox(this, QStringLiteral("０円の科目"), printOrNot, m_zero, QStringLiteral("zeroAccounts"));
    auto* small =
        radioBox(this, QStringLiteral("小科目の印刷"), printOrNot, m_small, QStringLiteral("smallAccounts"));
    auto* page =
        radioBox(this, QStringLiteral("改ページ"), {QStringLiteral("す　る"), QStringLiteral("しない")},
                 m_newPage, QStringLiteral("newPage"));
    // Only 改ページ gets a starting choice here: id 1, "しない". The other two groups keep whatever
    // radioBox gave them.
    checkRadio(m_newPage, 1);

    auto* numbers = new QGridLayout;
    numbers->addWidget(new QLabel(QStringLiteral("行間隔"), this), 0, 0);
    numbers->addWidget(m_rowHeight, 0, 1);
    numbers->addWidget(new QLabel(QStringLiteral("(標準　16)"), this), 0, 2);
    numbers->addWidget(new QLabel(QStringLiteral("フォントサイズ"), this), 1, 0);
    numbers->addWidget(m_fontSize, 1, 1);
    numbers->addWidget(new QLabel(QStringLiteral("(標準　9)"), this), 1, 2);
    auto* choices = new QHBoxLayout;
    choices->addWidget(zero);
    choices->addWidget(small);
    choices->addWidget(page);

    m_print = screenButton(QStringLiteral("印　刷　Ａ"), QStringLiteral("printAButton"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("closeButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &TKurikosiP::printA);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

yearend::OpeningSheetOptions TKurikosiP::options() const {
    yearend::OpeningSheetOptions o;
    o.rowHeight = m_rowHeight->value();
    o.fontSize = m_fontSize->value();
    o.zeroAccounts = m_zero->checkedId() == 0;
    o.smallAccounts = m_small->checkedId() == 0;
    o.newPageOnGroup = m_newPage->checkedId() == 0;
    return o;
}

void TKurikosiP::printA() {
    // The button stays disabled while the sheet is built and presented. It is enabled again at the
    // end, both after success and after a K9Error.
    m_print->setEnabled(false);
    try {
        ReportDocument doc;
        {
            // The inner scope ends the busy cursor once the pages are built, before the presenter
            // shows the preview.
            BusyCursor busy;
            doc = reportAsPages(yearend::openingBalanceSheet(m_session, m_unit, options()));
        }
        m_presenter(this, doc);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    m_print->setEnabled(true);
}

} // namespace k9
