// SPDX-License-Identifier: GPL-3.0-or-later
// 前年度事業活動実績; see tzennendo.h.
#include "yearend/ui/tzennendo.h"

#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"
#include "yearend/openingbalances.h"
#include "yearend/openingsheet.h"
#include "yearend/ui/amountgrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

TZennendo::TZennendo(Session& session, Prompter& prompter, QWidget* parent)
    : UnitAmountScreen(session, prompter, QStringLiteral("TZennendo"), QStringLiteral("前年度事業活動実績"),
                       parent) {
    // The button ids follow the list order, 0, 1 and 2, which is what chooseSide() expects.
    auto* sides = radioBox(this, QString(),
                           {QStringLiteral("全科目"), QStringLiteral("収　入"), QStringLiteral("支　出")},
                           m_sides, QStringLiteral("sides"), Qt::Horizontal);

    // buildGrid must come before totalsRow() and the layout, because it creates m_grid and the two
    // total boxes they use.
    buildGrid(QStringLiteral("前年度実績"), 280, QSize(500, 420));
    auto* recalc = screenButton(QStringLiteral("再計算"), QStringLiteral("recalcButton"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("closeButton"), this);

    auto* totalsLine = totalsRow();
    totalsLine->addStretch(1);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("totalsNote"));
    m_note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(recalc);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topRow());
    layout->addWidget(sides);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totalsLine);
    layout->addWidget(m_note);
    layout->addLayout(buttons);

    connect(m_sides, &QButtonGroup::idClicked, this, &TZennendo::chooseSide);
    connect(recalc, &QPushButton::clicked, this, &TZennendo::recalculate);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The virtual calls inside recalculate() reach this class, because this class's constructor
    // body is already running; they fill the grid and totals for the starting unit.
    recalculate();
}

void TZennendo::chooseSide(int side) {
    // Any id other than 1 or 2 selects All. Changing the side only reloads the rows; m_totals is
    // not recalculated.
    m_side = side == 1   ? yearend::ActivitySide::Receipts
             : side == 2 ? yearend::ActivitySide::Payments
                         : yearend::ActivitySide::All;
    reload();
}

void TZennendo::consolidateTotal(const UnitSteps& steps) {
    m_totals = yearend::consolidatePreviousYear(m_session.aaa, steps);
}

void TZennendo::recalculateOwnUnit() {
    m_totals = yearend::recalcPreviousYear(m_session.aaa, m_unit);
}

void TZennendo::reload() {
    // Grid rows are built in the same order as m_rows, so a grid row number is also an index into
    // m_rows for storeEdit().
    m_rows = yearend::loadPreviousYearRows(m_session.aaa, m_unit, m_side);
    std::vector<AmountGridRow> grid;
    for (const yearend::PreviousYearRow& r : m_rows) {
        QColor colour;
        if (yearend::previousYearHeadingRow(r))
            colour = Qt::blue;
        grid.push_back({r.code, r.name, r.figure, yearend::previousYearEditable(r), colour});
    }
    showRows(std::move(grid));
    showTotals(m_totals.debit, m_totals.credit);
    const QString note = yearend::previousYearTotalsNote(m_totals);
    m_note->setText(note);
    // The note line is hidden when there is nothing to explain.
    m_note->setVisible(!note.isEmpty());
}

bool TZennendo::storeEdit(int row, Money amount) {
    yearend::PreviousYearRow& r = m_rows[static_cast<std::size_t>(row)];
    // The figure is written to the books first. m_rows is updated only if the write succeeds, so a
    // refused edit leaves the shown row as it was. The totals are not refreshed until 再計算.
    if (!m_prompter.guard([&] { yearend::setPreviousYearFigure(m_session.aaa, m_unit, r.code, amount); }))
        return false;
    r.figure = amount;
    return true;
}

} // namespace k9
