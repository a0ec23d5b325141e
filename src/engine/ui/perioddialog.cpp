// SPDX-License-Identifier: GPL-3.0-or-later
// The period dialog screen: widgets, loading the stored period, and "実    行".
#include "engine/ui/perioddialog.h"

#include "engine/enginemessages.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"

#include <QApplication>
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
namespace {

// Each radio button's id in `group` is its index in `captions`, so checkedId() gives the position
// of the chosen caption. For example, with name "adjusting" the buttons are named adjusting0,
// adjusting1 and so on. The first button is checked, so `captions` must not be empty or button(0)
// is null.
QGroupBox* optionGroup(const QString& title, const QStringList& captions, QButtonGroup* group,
                       const QString& name, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], box);
        button->setObjectName(QStringLiteral("%1%2").arg(name).arg(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

PeriodDialog::PeriodDialog(Variant variant, Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_variant(variant), m_session(session), m_prompter(prompter) {
    setWindowTitle(variant == Variant::Breakdown ? QStringLiteral("部門集計") : engine_text::dialogTitle());
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    m_fiscalStart = new QLabel(this);
    m_fiscalStart->setObjectName(QStringLiteral("fiscalStart"));
    layout->addWidget(m_fiscalStart);

    auto* grid = new QGridLayout;
    m_from = addDateRow(grid, 0, engine_text::fromCaption(), QStringLiteral("from"));
    m_to = addDateRow(grid, 1, engine_text::toCaption(), QStringLiteral("to"));
    layout->addLayout(grid);
    // For Monthly, currentChoice() takes the start from the fiscal-year start and never reads this
    // row, so the row is only shown.
    if (m_variant == Variant::Monthly) {
        m_from.setEnabled(false);
    }
    m_dateHint = new QLabel(this);
    m_dateHint->setObjectName(QStringLiteral("dateHint"));
    m_dateHint->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(m_dateHint);

    // The Ledgers variant gets three adjusting options (ids 0, 1, 2) and the others get two. These
    // ids become PeriodChoice::adjustingMode.
    QStringList adjusting = {engine_text::include()};
    if (m_variant == Variant::Ledgers)
        adjusting << engine_text::excludeAdjustingLedgers() << engine_text::adjustingOnly();
    else
        adjusting << engine_text::excludeAdjusting();
    m_adjusting = new QButtonGroup(this);
    m_unsettled = new QButtonGroup(this);
    auto* options = new QHBoxLayout;
    options->addWidget(optionGroup(engine_text::adjustingGroup(), adjusting, m_adjusting,
                                   QStringLiteral("adjusting"), this));
    options->addWidget(optionGroup(engine_text::unsettledGroup(),
                                   {engine_text::include(), engine_text::excludeUnsettled()}, m_unsettled,
                                   QStringLiteral("unsettled"), this));
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_run = new QPushButton(engine_text::runButton(), this);
    m_run->setObjectName(QStringLiteral("run"));
    m_run->setDefault(true);
    auto* cancel = new QPushButton(engine_text::cancelButton(), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(m_run);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_run, &QPushButton::clicked, this, &PeriodDialog::run);
    // Cancel goes to the reject() override below, which puts back the options the dialog opened
    // with.
    connect(cancel, &QPushButton::clicked, this, &PeriodDialog::reject);
}

// Every change in any of the six boxes re-runs the checks, so the red hint follows the typing.
DateSpinRow PeriodDialog::addDateRow(QGridLayout* grid, int row, const QString& caption,
                                     const QString& name) {
    const DateSpinRow boxes = DateSpinRow::add(this, grid, row, caption, name);
    for (QSpinBox* box : {boxes.year, boxes.month, boxes.day})
        connect(box, &QSpinBox::valueChanged, this, &PeriodDialog::updateDateHint);
    return boxes;
}

// Monthly and Breakdown always start at the fiscal-year start. The others use the stored start.
// show() leaves a row unchanged for an invalid date, so a stored period without dates keeps
// whatever the boxes last held.
void PeriodDialog::refresh() {
    const QDate start = m_session.fiscalYearStart;
    m_fiscalStart->setText(engine_text::fiscalStartLabel() + start.toString(QStringLiteral("yyyy/MM/dd")));
    const PeriodChoice stored = storedPeriodChoice(m_session);
    m_from.show(m_variant == Variant::Monthly || m_variant == Variant::Breakdown ? start : stored.from);
    m_to.show(stored.to);
    // These option ids are the ones reject() restores, so they must be recorded on every opening.
    m_openedAdjusting = m_adjusting->checkedId();
    m_openedUnsettled = m_unsettled->checkedId();
    m_run->setEnabled(true);
    // Called directly because show() with unchanged values emits no valueChanged, yet the
    // fiscal-year start may have changed.
    updateDateHint();
}

void PeriodDialog::showEvent(QShowEvent* event) {
    refresh();
    // 実行 was disabled while the last run worked, which moved the focus to キャンセル; the
    // dialog is kept between openings, so without this Enter would cancel the next time.
    m_run->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

// dateFromEntry throws for an impossible date such as 2/30. The label it gets lets the message
// name which of the two dates is wrong.
PeriodChoice PeriodDialog::currentChoice() const {
    PeriodChoice choice;
    choice.from = m_variant == Variant::Monthly ? m_session.fiscalYearStart
                                                : dateFromEntry(m_from.entry(), engine_text::fromLabel());
    choice.to = dateFromEntry(m_to.entry(), engine_text::toLabel());
    choice.adjustingMode = m_adjusting->checkedId();
    choice.unsettledMode = m_unsettled->checkedId();
    return choice;
}

// Runs the same checks as run() but writes the first failure into the red label instead of a
// dialog. An empty label means run() would pass these checks.
void PeriodDialog::updateDateHint() {
    try {
        const PeriodChoice choice = currentChoice();
        checkPeriodChoice(choice);
        checkPeriodInFiscalYear(choice, m_session.fiscalYearStart);
        m_dateHint->clear();
    } catch (const K9Error& e) {
        m_dateHint->setText(e.message());
    }
}

// A failed check only warns and keeps the dialog open for correction. A failure of the run itself
// closes it.
void PeriodDialog::run() {
    PeriodChoice choice;
    try {
        choice = currentChoice();
        checkPeriodChoice(choice);
        checkPeriodInFiscalYear(choice, m_session.fiscalYearStart);
    } catch (const K9Error& e) {
        m_prompter.warning(e.message());
        return;
    }
    bool done = false;
    m_run->setEnabled(false);
    // The work below blocks the event loop, so the disabled state is painted at once rather than
    // after the run.
    m_run->repaint();
    try {
        BusyCursor busy;
        // A function given through setRun takes priority over the variant's own work.
        if (m_runInstead)
            m_runInstead(choice);
        else if (m_variant == Variant::Monthly)
            storeMonthlyPeriod(m_session, choice);
        else
            runTotals(m_session, choice, kScreenJournalCopy);
        done = true;
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
    }
    // Re-enabled before closing, so the kept dialog does not open again with 実行 disabled.
    m_run->setEnabled(true);
    if (done)
        accept();
    else
        QDialog::reject();
}

// button() returns null for an id with no button, hence the checks.
void PeriodDialog::reject() {
    if (QAbstractButton* b = m_adjusting->button(m_openedAdjusting))
        b->setChecked(true);
    if (QAbstractButton* b = m_unsettled->button(m_openedUnsettled))
        b->setChecked(true);
    QDialog::reject();
}

} // namespace k9
