// SPDX-License-Identifier: GPL-3.0-or-later
// The journal book's dialog; see tinput3pform2.h.
#include "journal/ui/tinput3pform2.h"

#include "engine/runtotals.h"
#include "engine/ui/datespinrow.h"
#include "engine/workstore.h"
#include "journal/journalbook.h"
#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace k9 {

// Sets up the unit, the period and the paging choice, then loads the unit list, the stored period
// and the stored paging. Unlike TInput3PForm, it leaves includeAllocatedVouchers as it was.
Tinput3PForm2::Tinput3PForm2(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("Tinput3PForm2"));
    setWindowTitle(QStringLiteral("仕訳日記帳の集計期間"));

    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(QStringLiteral("会計部門の選択"), this));
    m_unitBox = new QComboBox(this);
    m_unitBox->setObjectName(QStringLiteral("unit"));
    unitRow->addWidget(m_unitBox, 1);

    auto* periodBox = new QGroupBox(QStringLiteral("期間範囲"), this);
    auto* periodGrid = new QGridLayout(periodBox);
    m_from = std::make_unique<DateSpinRow>(
        DateSpinRow::add(this, periodGrid, 0, QStringLiteral("自"), QStringLiteral("from")));
    m_to = std::make_unique<DateSpinRow>(
        DateSpinRow::add(this, periodGrid, 1, QStringLiteral("至"), QStringLiteral("to")));
    auto* pagingBox = radioBox(this, QStringLiteral("改ページの選択"),
                               {QStringLiteral("日次改ページ"), QStringLiteral("連続印刷")}, m_paging,
                               QStringLiteral("paging"), Qt::Horizontal);

    auto* run = screenButton(QStringLiteral("実　　行"), QStringLiteral("execute"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(unitRow);
    layout->addWidget(periodBox);
    layout->addWidget(pagingBox);
    layout->addLayout(buttons);

    try {
        m_units = readPrintUnitEntries(m_session.aaa);
        for (const PrintUnitEntry& u : m_units)
            m_unitBox->addItem(u.name, u.unit);
        // When no unit is chosen yet and there is more than one entry, the session is set to unit
        // 1 with the second entry's name, spaces removed.
        if (m_session.currentUnitText.isEmpty() && m_units.size() > 1)
            m_session.setCurrentUnit(1, removeSpaces(m_units[1].name));
        m_unitBox->setCurrentIndex(std::max(0, m_unitBox->findData(m_session.currentUnit)));
        const totals::StoredPeriod period = totals::loadStoredPeriod(m_session.www);
        m_from->show(period.from.isValid() ? period.from : m_session.fiscalYearStart);
        m_to->show(period.to.isValid() ? period.to : m_session.fiscalYearStart.addYears(1).addDays(-1));
        // A stored true for daily paging checks id 0, 日次改ページ; done() stores it back the same way.
        checkRadio(m_paging, loadJournalBookPaging(m_session.hm) ? 0 : 1);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }

    connect(m_unitBox, &QComboBox::activated, this, &Tinput3PForm2::onUnitChosen);
    // Each change of a day spin box re-checks the whole date, so an impossible day is reported
    // right away.
    connect(m_from->day, &QSpinBox::valueChanged, this,
            [this] { checkDate(*m_from, QStringLiteral("開始日")); });
    connect(m_to->day, &QSpinBox::valueChanged, this, [this] { checkDate(*m_to, QStringLiteral("終了日")); });
    connect(run, &QPushButton::clicked, this, &Tinput3PForm2::execute);
    // 閉じる accepts, and done() then keeps the paging choice.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

Tinput3PForm2::~Tinput3PForm2() = default;

// Parses the row's date only to report an impossible one; the result is not kept.
void Tinput3PForm2::checkDate(const DateSpinRow& row, const QString& which) {
    try {
        dateFromEntry(row.entry(), which);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

// Works like TInput3PForm::onUnitChosen: a refusal puts the combo back on the session's unit, and
// choosing unit 0 runs the total-units runner. There are no boxes to show or hide here.
void Tinput3PForm2::onUnitChosen(int index) {
    if (index < 0 || index >= static_cast<int>(m_units.size()))
        return;
    if (!choosePrintUnit(m_session, m_prompter, m_units[static_cast<std::size_t>(index)])) {
        m_unitBox->setCurrentIndex(std::max(0, m_unitBox->findData(m_session.currentUnit)));
        return;
    }
    if (m_session.currentUnit == 0 && m_totalUnits)
        m_totalUnits();
}

// The unit is clamped to 0, and paging id 0 means a new page for each day. A bad date or a failed
// read is reported, and the dialog stays open.
void Tinput3PForm2::execute() {
    try {
        JournalBookOptions o;
        o.unit = std::max(0, m_session.currentUnit);
        o.from = dateFromEntry(m_from->entry(), QStringLiteral("開始日"));
        o.to = dateFromEntry(m_to->entry(), QStringLiteral("終了日"));
        o.dailyPages = m_paging->checkedId() == 0;
        const TotalLineChoice choice =
            readTotalLineChoice(m_session.aaa, m_session.includeAllocatedVouchers != 0);
        const ReportTable table = printJournalBook(m_session, o, choice);
        m_presenter(this, reportAsPages(table));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

// Stores only the paging choice, and not in view-only mode; the period is not stored here. A
// storing error is reported, and the dialog still closes.
void Tinput3PForm2::done(int result) {
    try {
        if (!m_session.viewOnly)
            storeJournalBookPaging(m_session.hm, m_paging->checkedId() == 0);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    QDialog::done(result);
}

} // namespace k9
