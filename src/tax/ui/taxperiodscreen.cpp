// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/ui/taxperiodscreen.h"

#include "engine/enginemessages.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "tax/ui/tzeiritu.h"
#include "widgets/printchoices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9::tax {

TaxPeriodScreen::TaxPeriodScreen(Session& session, Prompter& prompter, const QString& objectName,
                                 QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_state(session) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("消費税計算　") + session.currentUnitName);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The two date rows fill grid rows 0 and 1; the stretch on column 7 takes the grid's spare
    // width.
    m_from = DateSpinRow::add(this, grid, 0, engine_text::fromCaption(), QStringLiteral("from"));
    m_to = DateSpinRow::add(this, grid, 1, engine_text::toCaption(), QStringLiteral("to"));
    grid->setColumnStretch(7, 1);
    layout->addLayout(grid);
    // Subclasses add their own controls here through body(), between the dates and the buttons.
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);

    auto* buttons = new QHBoxLayout;
    auto* rates = screenButton(QStringLiteral("税率表"), QStringLiteral("rates"), this,
                               QStringLiteral("消費税の税率と経過措置の割合を確認・追加します"));
    buttons->addWidget(rates);
    buttons->addStretch();
    m_run = new QPushButton(QStringLiteral("実　行"), this);
    m_run->setObjectName(QStringLiteral("run"));
    // As the default button, Enter runs the screen.
    m_run->setDefault(true);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    buttons->addWidget(m_run);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_run, &QPushButton::clicked, this, [this] { run(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(rates, &QPushButton::clicked, this, &TaxPeriodScreen::openRateTables);
}

void TaxPeriodScreen::openRateTables() {
    std::unique_ptr<Tzeiritu> screen;
    // The screen is built under the prompter's guard; when the guard reports failure, nothing is
    // shown.
    if (!m_prompter.guard([&] { screen = std::make_unique<Tzeiritu>(m_session, m_prompter, this); }))
        return;
    screen->exec();
}

bool TaxPeriodScreen::prepare() {
    // When the state cannot open, the boxes are left as they were.
    if (!m_state.open(m_prompter))
        return false;
    m_from.show(m_state.from);
    m_to.show(m_state.to);
    return true;
}

void TaxPeriodScreen::readBoxes() {
    // Each run calls readBoxes first, so the state uses the period on screen.
    m_state.from = m_from.entry();
    m_state.to = m_to.entry();
}

} // namespace k9::tax
