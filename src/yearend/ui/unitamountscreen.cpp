// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of the year-end amount screens; see unitamountscreen.h.
#include "yearend/ui/unitamountscreen.h"

#include "store/captions.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/units.h"
#include "widgets/busy.h"
#include "widgets/reportgrid.h"
#include "yearend/openingbalances.h"
#include "yearend/ui/amountgrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace k9 {

UnitAmountScreen::UnitAmountScreen(Session& session, Prompter& prompter, const QString& objectName,
                                   const QString& caption, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(objectName);
    setWindowTitle(dataPathCaption(session.dataPath));
    m_caption = yearEndCaption(caption, this);
    // The selector starts on m_unit, which is 1. The combo index is used directly as the unit
    // number.
    m_units = yearEndUnitSelector(session, m_unit, this);
    connect(m_units, &QComboBox::activated, this, &UnitAmountScreen::chooseUnit);
}

void UnitAmountScreen::buildGrid(const QString& amountHeading, int nameWidth, const QSize& minimum) {
    m_model = new AmountGridModel({QStringLiteral("コード"), QStringLiteral("科目名"), amountHeading},
                                  m_prompter, this);
    // Each edit made in the grid goes to the subclass's storeEdit(). A false return means the
    // amount was not stored.
    m_model->onEdit = [this](int row, Money amount) { return storeEdit(row, amount); };
    m_grid = new AmountGridView(this);
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(0, 60);
    m_grid->setColumnWidth(1, nameWidth);
    m_grid->setColumnWidth(2, 130);
    m_grid->setMinimumSize(minimum);

    m_debit = makeTotalBox(this);
    m_debit->setObjectName(QStringLiteral("debitTotal"));
    m_credit = makeTotalBox(this);
    m_credit->setObjectName(QStringLiteral("creditTotal"));
}

QHBoxLayout* UnitAmountScreen::topRow() {
    auto* top = new QHBoxLayout;
    top->addWidget(m_caption);
    top->addStretch(1);
    // Call this only after the constructor has made m_caption and m_units. totalsRow() likewise
    // needs buildGrid() to have run.
    top->addWidget(new QLabel(QStringLiteral("会計"), this));
    top->addWidget(m_units);
    return top;
}

QHBoxLayout* UnitAmountScreen::totalsRow() {
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("借方合計"), this));
    totals->addWidget(m_debit);
    totals->addWidget(new QLabel(QStringLiteral("貸方合計"), this));
    totals->addWidget(m_credit);
    return totals;
}

void UnitAmountScreen::chooseUnit(int entry) {
    if (entry == m_unit)
        return;
    // A refused entry resets the selector to the current unit's index. The unit and the grid stay
    // as they were.
    if (!yearend::unitSelectable(m_session.aaa, entry)) {
        m_prompter.message(yearend::subtotalRefusal(), MessageIcon::Warning);
        m_units->setCurrentIndex(m_unit);
        return;
    }
    m_unit = entry;
    recalculate();
}

void UnitAmountScreen::recalculate() {
    guarded([this] {
        if (m_unit == 0) {
            // Consolidation reports each unit done. The progress scales done out of `of` to steps
            // out of kLastUnit; for example, done 2 of 4 gives kLastUnit/2. std::max(1, of) avoids
            // a division by zero when `of` is 0.
            StepProgress progress(this, windowTitle(), QStringLiteral("合計処理中です。"), kLastUnit,
                                  QStringLiteral("progress"));
            consolidateTotal(
                [&progress](int done, int of) { progress.setStep(done * kLastUnit / std::max(1, of)); });
            progress.finish();
        } else {
            recalculateOwnUnit();
        }
    });
    // reload() runs even if the recalculation failed, so the grid shows what is actually stored.
    reload();
}

void UnitAmountScreen::showRows(std::vector<AmountGridRow> rows) {
    // The cursor row is clamped to the new list. For example, row 12 in a list that shrinks to 8
    // rows becomes row 7. It is always placed in column 2, the amount column.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    m_model->setReadOnly(m_unit == 0 || m_session.viewOnly == 1);
    m_model->setRows(std::move(rows));
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 2));
}

void UnitAmountScreen::showTotals(Money debit, Money credit) {
    m_debit->setText(debit.format());
    m_credit->setText(credit.format());
}

bool UnitAmountScreen::guarded(const std::function<void()>& work) {
    // The return value is runShowingError's: false after a failure that was shown.
    return runShowingError(m_prompter, work);
}

void UnitAmountScreen::done(int result) {
    // An amount still being typed is committed first, so it is stored before the unit is
    // recalculated. If the recalculation fails, the error is shown but the dialog still closes.
    m_grid->commitOpenEditor();
    if (m_unit != 0 && m_session.viewOnly != 1)
        guarded([this] { recalculateOwnUnit(); });
    QDialog::done(result);
}

} // namespace k9
