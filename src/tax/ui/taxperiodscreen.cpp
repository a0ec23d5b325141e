// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/ui/taxperiodscreen.h"

#include "engine/enginemessages.h"
#include "store/captions.h"
#include "store/session.h"
#include "widgets/printchoices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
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
    m_from = addDateRow(grid, 0, engine_text::fromCaption(), QStringLiteral("from"));
    m_to = addDateRow(grid, 1, engine_text::toCaption(), QStringLiteral("to"));
    grid->setColumnStretch(7, 1);
    layout->addLayout(grid);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_run = new QPushButton(QStringLiteral("実　行"), this);
    m_run->setObjectName(QStringLiteral("run"));
    m_run->setDefault(true);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    buttons->addWidget(m_run);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_run, &QPushButton::clicked, this, [this] { run(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

TaxPeriodScreen::Boxes TaxPeriodScreen::addDateRow(QGridLayout* grid, int row, const QString& caption,
                                                   const QString& name) {
    auto box = [this](int lo, int hi, const QString& boxName) {
        auto* b = new QSpinBox(this);
        b->setRange(lo, hi);
        b->setObjectName(boxName);
        b->setInputMethodHints(Qt::ImhDigitsOnly);
        return b;
    };
    Boxes b{box(1990, 2999, name + QStringLiteral("Year")), box(1, 12, name + QStringLiteral("Month")),
            box(1, 31, name + QStringLiteral("Day"))};
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(b.year, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("年"), this), row, 2);
    grid->addWidget(b.month, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("月"), this), row, 4);
    grid->addWidget(b.day, row, 5);
    grid->addWidget(new QLabel(QStringLiteral("日"), this), row, 6);
    return b;
}

void TaxPeriodScreen::showEntry(const Boxes& boxes, const DateEntry& entry) {
    if (entry.year == 0)
        return;
    boxes.year->setValue(entry.year);
    boxes.month->setValue(entry.month);
    boxes.day->setValue(entry.day);
}

DateEntry TaxPeriodScreen::entryOf(const Boxes& boxes) {
    return {boxes.year->value(), boxes.month->value(), boxes.day->value()};
}

bool TaxPeriodScreen::prepare() {
    if (!m_state.open(m_prompter))
        return false;
    showEntry(m_from, m_state.from);
    showEntry(m_to, m_state.to);
    return true;
}

void TaxPeriodScreen::readBoxes() {
    m_state.from = entryOf(m_from);
    m_state.to = entryOf(m_to);
}

} // namespace k9::tax
