// SPDX-License-Identifier: GPL-3.0-or-later
// 前年度事業活動実績; see tzennendo.h.
#include "yearend/ui/tzennendo.h"

#include "reports/ui/printchoices.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/unitsintotal.h"
#include "widgets/busy.h"
#include "widgets/reportgrid.h"
#include "yearend/openingbalances.h"
#include "yearend/openingsheet.h"
#include "yearend/ui/amountgrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

TZennendo::TZennendo(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("TZennendo"));
    setWindowTitle(dataPathCaption(session.dataPath));

    auto* caption = yearEndCaption(QStringLiteral("前年度事業活動実績"), this);
    m_units = yearEndUnitSelector(session, m_unit, this);

    auto* sides = radioBox(this, QString(),
                           {QStringLiteral("全科目"), QStringLiteral("収　入"), QStringLiteral("支　出")},
                           m_sides, QStringLiteral("sides"), Qt::Horizontal);

    m_model = new AmountGridModel(
        {QStringLiteral("コード"), QStringLiteral("科目名"), QStringLiteral("前年度実績")}, prompter, this);
    m_model->onEdit = [this](int row, Money amount) { return storeEdit(row, amount); };
    m_grid = new AmountGridView(this);
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(0, 60);
    m_grid->setColumnWidth(1, 280);
    m_grid->setColumnWidth(2, 130);
    m_grid->setMinimumSize(500, 420);

    m_debit = makeTotalBox(this);
    m_debit->setObjectName(QStringLiteral("debitTotal"));
    m_credit = makeTotalBox(this);
    m_credit->setObjectName(QStringLiteral("creditTotal"));
    auto* recalc = screenButton(QStringLiteral("再計算"), QStringLiteral("recalcButton"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("closeButton"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("会計"), this));
    top->addWidget(m_units);
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addWidget(new QLabel(QStringLiteral("借方合計"), this));
    totalsRow->addWidget(m_debit);
    totalsRow->addWidget(new QLabel(QStringLiteral("貸方合計"), this));
    totalsRow->addWidget(m_credit);
    totalsRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(recalc);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sides);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totalsRow);
    layout->addLayout(buttons);

    connect(m_units, &QComboBox::activated, this, &TZennendo::chooseUnit);
    connect(m_sides, &QButtonGroup::idClicked, this, &TZennendo::chooseSide);
    connect(recalc, &QPushButton::clicked, this, &TZennendo::recalculate);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    recalculate();
}

void TZennendo::chooseUnit(int entry) {
    if (entry == m_unit)
        return;
    if (!yearend::unitSelectable(m_session.aaa, entry)) {
        m_prompter.message(yearend::subtotalRefusal(), MessageIcon::Warning);
        m_units->setCurrentIndex(m_unit);
        return;
    }
    m_unit = entry;
    recalculate();
}

void TZennendo::chooseSide(int side) {
    m_side = side == 1   ? yearend::ActivitySide::Receipts
             : side == 2 ? yearend::ActivitySide::Payments
                         : yearend::ActivitySide::All;
    reload();
}

void TZennendo::recalculate() {
    try {
        if (m_unit == 0) {
            StepProgress progress(this, windowTitle(), QStringLiteral("合計処理中です。"), kLastUnit,
                                  QStringLiteral("progress"));
            m_totals = yearend::consolidatePreviousYear(m_session.aaa, [&progress](int done, int of) {
                progress.setStep(done * kLastUnit / std::max(1, of));
            });
            progress.finish();
        } else {
            m_totals = yearend::recalcPreviousYear(m_session.aaa, m_unit);
        }
    } catch (const K9Error& e) {
        m_prompter.error(QStringLiteral("[エラー] ") + e.message());
    }
    reload();
}

void TZennendo::reload() {
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    m_rows = yearend::loadPreviousYearRows(m_session.aaa, m_unit, m_side);
    std::vector<AmountGridRow> grid;
    for (const yearend::PreviousYearRow& r : m_rows) {
        QColor colour;
        if (!r.levelIs(0) && r.flgG != 112 && r.flgG != 132)
            colour = Qt::blue;
        grid.push_back({r.code, r.name, r.figure, yearend::previousYearEditable(r), colour});
    }
    m_model->setReadOnly(m_unit == 0 || m_session.viewOnly == 1);
    m_model->setRows(std::move(grid));
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 2));
    m_debit->setText(m_totals.debit.format());
    m_credit->setText(m_totals.credit.format());
}

bool TZennendo::storeEdit(int row, Money amount) {
    try {
        yearend::setPreviousYearFigure(m_session.aaa, m_unit, m_rows[static_cast<std::size_t>(row)].code,
                                       amount);
    } catch (const K9Error& e) {
        m_prompter.error(QStringLiteral("[エラー] ") + e.message());
        return false;
    }
    m_rows[static_cast<std::size_t>(row)].figure = amount;
    return true;
}

void TZennendo::done(int result) {
    m_grid->commitOpenEditor();
    if (m_unit != 0 && m_session.viewOnly != 1) {
        try {
            yearend::recalcPreviousYear(m_session.aaa, m_unit);
        } catch (const K9Error& e) {
            m_prompter.error(QStringLiteral("[エラー] ") + e.message());
        }
    }
    QDialog::done(result);
}

} // namespace k9
