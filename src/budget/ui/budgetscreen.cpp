// SPDX-License-Identifier: GPL-3.0-or-later
// The budget screen; see budgetscreen.h.
#include "budget/ui/budgetscreen.h"

#include "budget/ui/tyosanpform.h"
#include "budget/ui/tyosansyo2.h"
#include "engine/ui/theigou.h"
#include "store/captions.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/unitsintotal.h"
#include "widgets/busy.h"
#include "widgets/editgrid.h"
#include "widgets/printchoices.h"
#include "widgets/spreadsheetexport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace k9 {

using budget::BudgetTab;

// Every widget is built before the sheet is read, so a failed read still leaves a whole but empty
// screen. The default dialog runner shows print dialogs modally with exec.
BudgetScreen::BudgetScreen(Session& session, Prompter& prompter, BudgetUnitRule unitRule, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_unitRule(std::move(unitRule)),
      m_presenter(defaultReportPresenter()), m_runDialog([](QDialog& d) { d.exec(); }) {
    setObjectName(QStringLiteral("Tyosan"));
    setWindowTitle(dataPathCaption(session.dataPath));
    resize(1100, 700);

    m_unitList = new QComboBox(this);
    m_unitList->setObjectName(QStringLiteral("unitList"));
    m_unitList->setMinimumWidth(180);
    auto* recalc = screenButton(QStringLiteral("再計算"), QStringLiteral("recalculate"), this);
    auto* print = screenButton(QStringLiteral("予算書印刷"), QStringLiteral("print"), this);
    m_printCorrections =
        screenButton(QStringLiteral("補正予算書印刷"), QStringLiteral("printCorrections"), this);
    auto* exportButton =
        screenButton(QStringLiteral("エクセル出力"), QStringLiteral("exportSpreadsheet"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_unitList);
    for (QWidget* w : std::initializer_list<QWidget*>{recalc, print, m_printCorrections, exportButton})
        top->addWidget(w);
    top->addStretch(1);
    top->addWidget(close);

    QGroupBox* filterBox = radioBox(
        this, QString(), {QStringLiteral("全科目"), QStringLiteral("収　入"), QStringLiteral("支　出")},
        m_filter, QStringLiteral("filter"), Qt::Horizontal);
    auto* switchRow = new QHBoxLayout;
    switchRow->addWidget(filterBox);
    // The captions take the full-width digits １ to ４ by adding i to u'１'; the object names are
    // switch1 to switch4.
    for (int i = 0; i < 4; ++i) {
        m_switches[i] = new QCheckBox(QStringLiteral("補正額") + QChar(u'１' + i), this);
        m_switches[i]->setObjectName(QStringLiteral("switch%1").arg(i + 1));
        switchRow->addWidget(m_switches[i]);
    }
    switchRow->addWidget(new QLabel(QStringLiteral("チェックをはずすと合計されません。"), this));
    m_unitNote = new QLabel(this);
    m_unitNote->setObjectName(QStringLiteral("unitNote"));
    m_unitNote->setStyleSheet(QStringLiteral("color: red"));
    switchRow->addWidget(m_unitNote);
    switchRow->addStretch(1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    const QString tabCaptions[] = {QStringLiteral("当年度予算書"), QStringLiteral("次年度予算書")};
    for (int t = 0; t < 2; ++t) {
        auto* page = new QWidget(m_tabs);
        auto* v = new QVBoxLayout(page);
        // The entry grid of the program: typing edits a cell, Enter stores it and moves to
        // the same column of the next line.
        m_grids[t] =
            new EditGridView(t == 0 ? QStringLiteral("currentGrid") : QStringLiteral("nextGrid"), page);
        v->addWidget(m_grids[t], 1);
        auto* totals = new QHBoxLayout;
        for (int k = 0; k < 2; ++k) {
            auto* label = new QLabel(
                k == 0 ? QStringLiteral("予算の借方合計") : QStringLiteral("予算の貸方合計"), page);
            // Totals are indexed tab*2 + k: tab 0 debit 0, credit 1; tab 1 debit 2, credit 3.
            // showTotals and totalText rely on this order.
            auto*& box = m_totals[static_cast<std::size_t>(t * 2 + k)];
            box = new QLineEdit(page);
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignRight);
            box->setObjectName(QStringLiteral("total%1%2").arg(t).arg(k));
            totals->addWidget(label);
            totals->addWidget(box);
        }
        totals->addStretch(1);
        v->addLayout(totals);
        m_tabs->addTab(page, tabCaptions[t]);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(switchRow);
    layout->addWidget(m_tabs, 1);

    fillUnitList();
    // A selected unit counts only when its number is not negative and its text is not blank. For
    // example, unit 0 with a name opens on the total, while a blank selection opens on unit 1.
    const int start = m_session.currentUnit >= 0 && !m_session.currentUnitText.trimmed().isEmpty()
                          ? m_session.currentUnit
                          : 1;
    try {
        m_sheet = std::make_unique<budget::BudgetSheet>(m_session.aaa, start);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    if (m_sheet) {
        for (int t = 0; t < 2; ++t) {
            m_models[t] = new budget::BudgetGridModel(*m_sheet, static_cast<BudgetTab>(t), m_prompter, this);
            m_grids[t]->setModel(m_models[t]);
            // Either grid's edit refreshes both models, because the two tabs show the same lines
            // and the roll-up changes lines other than the one keyed.
            connect(m_models[t], &budget::BudgetGridModel::budgetChanged, this, [this] {
                for (auto* m : m_models)
                    m->refresh();
                showTotals();
            });
        }
        for (int i = 0; i < 4; ++i)
            m_switches[i]->setChecked(m_sheet->switches().on[static_cast<std::size_t>(i)]);
        showSheet();
    }

    // activated fires only on a user's choice. When the choice is refused, the list goes back to
    // the row last shown, m_shownEntry, so it never names a unit the grids do not show.
    connect(m_unitList, &QComboBox::activated, this, [this](int index) {
        if (!chooseUnit(m_unitList->itemData(index).toInt()))
            m_unitList->setCurrentIndex(m_shownEntry);
    });
    connect(m_filter, &QButtonGroup::idClicked, this,
            [this](int id) { setFilter(static_cast<budget::BudgetFilter>(id)); });
    for (int i = 0; i < 4; ++i)
        connect(m_switches[i], &QCheckBox::clicked, this, [this, i](bool on) { setSwitch(i, on); });
    // Changing tabs runs Calc. The corrections print button is shown only on the current-year tab,
    // index 0.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        runCalc();
        m_printCorrections->setVisible(index == 0);
    });
    connect(recalc, &QPushButton::clicked, this, &BudgetScreen::recalculate);
    connect(print, &QPushButton::clicked, this, &BudgetScreen::print);
    connect(m_printCorrections, &QPushButton::clicked, this, &BudgetScreen::printCorrections);
    connect(exportButton, &QPushButton::clicked, this, &BudgetScreen::exportSpreadsheet);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

BudgetScreen::~BudgetScreen() = default;

// Each entry carries the unit code as its data, which chooseUnit and showSheet search with
// findData; names are trimmed.
void BudgetScreen::fillUnitList() {
    m_unitList->clear();
    for (const RegisteredUnit& u : registeredUnits(m_session.aaa))
        m_unitList->addItem(u.name.trimmed(), QVariant(u.code));
}

int BudgetScreen::unit() const {
    return m_sheet ? m_sheet->unit() : -1;
}

// A unit missing from the list, or a screen without a sheet, gives false with no message. Choosing
// the unit already shown gives true without a Calc.
bool BudgetScreen::chooseUnit(int unit) {
    const int entry = m_unitList->findData(QVariant(static_cast<long long>(unit)));
    if (entry < 0 || !m_sheet)
        return false;
    if (unit == m_sheet->unit())
        return true;
    // The rule the screen was given (the main menu's); the session's selection stays as it is.
    const BudgetUnitChoice choice = m_unitRule(unit, m_unitList->itemText(entry));
    if (!choice.allowed) {
        if (!choice.refusal.isEmpty())
            m_prompter.message(choice.refusal, MessageIcon::Warning);
        return false;
    }
    // setUnit may raise partway through. The sheet is shown either way, and the result compares
    // the unit now shown with the one asked for, so a failed change gives false.
    try {
        BusyCursor busy;
        m_sheet->setUnit(unit);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    showSheet();
    return m_sheet->unit() == unit;
}

// Runs whenever a unit is shown. It records the list row for restoring a refused choice, sets
// column widths to 60, 220, then 105 for each further column, and warns about duplicate input
// codes every time.
void BudgetScreen::showSheet() {
    const int entry = m_unitList->findData(QVariant(static_cast<long long>(m_sheet->unit())));
    m_shownEntry = entry;
    m_unitList->setCurrentIndex(entry);
    m_unitNote->setText(m_sheet->isTotal() ? QStringLiteral("合計には入力できません。") : QString());
    for (auto* m : m_models)
        m->refresh();
    for (auto* g : m_grids) {
        g->setColumnWidth(0, 60);
        g->setColumnWidth(1, 220);
        for (int c = 2; c < g->model()->columnCount(); ++c)
            g->setColumnWidth(c, 105);
    }
    showTotals();
    const QStringList twice = m_sheet->duplicates();
    if (!twice.isEmpty())
        m_prompter.message(budget::duplicateCodesMessage(twice), MessageIcon::Warning);
}

// Each of the four figures goes through orZero before it is formatted, in the order debit, credit,
// next-year debit, next-year credit.
void BudgetScreen::showTotals() {
    if (!m_sheet)
        return;
    const budget::BudgetTotals t = m_sheet->totals();
    const Money values[] = {t.debit, t.credit, t.nextDebit, t.nextCredit};
    for (int i = 0; i < 4; ++i)
        m_totals[static_cast<std::size_t>(i)]->setText(values[i].orZero().format());
}

// The index is the same tab*2 + credit layout the constructor used.
QString BudgetScreen::totalText(BudgetTab tab, bool credit) const {
    return m_totals[static_cast<std::size_t>(static_cast<int>(tab) * 2 + (credit ? 1 : 0))]->text();
}

QString BudgetScreen::unitNote() const {
    return m_unitNote->text();
}

QTableView* BudgetScreen::grid(BudgetTab tab) const {
    return m_grids[static_cast<std::size_t>(tab)];
}

BudgetTab BudgetScreen::currentTab() const {
    return static_cast<BudgetTab>(m_tabs->currentIndex());
}

// The models are refreshed even after a refused save, because the sheet then holds the lines as
// stored.
void BudgetScreen::runCalc() {
    if (!m_sheet)
        return;
    try {
        BusyCursor busy;
        m_sheet->recalculate();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    for (auto* m : m_models)
        m->refresh();
    showTotals();
}

// The radio is set here too, so a call from code matches a click. The single filter goes to both
// models; exportSpreadsheet reads it from the first.
void BudgetScreen::setFilter(budget::BudgetFilter filter) {
    checkRadio(m_filter, static_cast<int>(filter));
    runCalc();
    for (auto* m : m_models)
        m->setFilter(filter);
}

// The checkbox is set back from the sheet's switches whatever the outcome, so it shows the sheet's
// value rather than the click.
void BudgetScreen::setSwitch(int index, bool on) {
    if (!m_sheet)
        return;
    try {
        m_sheet->setSwitch(index, on);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    m_switches[static_cast<std::size_t>(index)]->setChecked(
        m_sheet->switches().on[static_cast<std::size_t>(index)]);
    for (auto* m : m_models)
        m->refresh();
    showTotals();
}

// A unit proper gets a plain Calc. On the total, the unit-0 entry takes the trimmed name from the
// total-selection dialog before the cancel check, so it is renamed even when the dialog is
// cancelled.
void BudgetScreen::recalculate() {
    if (!m_sheet)
        return;
    if (!m_sheet->isTotal()) {
        runCalc();
        return;
    }
    // The user first says which units make the total (and its name), as 合計処理 asks.
    QString totalName;
    const bool chosen = chooseUnitsOfTotal(m_session, m_prompter, this, m_runDialog, &totalName);
    if (const int entry = m_unitList->findData(QVariant(0LL)); entry >= 0)
        m_unitList->setItemText(entry, totalName.trimmed());
    if (!chosen)
        return;
    try {
        // The units are read after the dialog, so the selection just made is used. The progress
        // steps run up to kLastUnit, one for each unit number the rebuild reports.
        const std::vector<int> units = unitsInTotal(m_session.aaa);
        StepProgress progress(this, QStringLiteral("予算設定"),
                              QStringLiteral("合計の予算を集計しています。"), kLastUnit);
        m_sheet->rebuildTotal(units, [&progress](int unit) { progress.setStep(unit); });
        progress.finish();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    for (auto* m : m_models)
        m->refresh();
    showTotals();
}

// Calc runs first so the dialog prints recomputed lines. The current tab preselects the year in
// the dialog.
void BudgetScreen::print() {
    if (!m_sheet)
        return;
    runCalc();
    TyosanPForm dialog(m_session, m_prompter, *m_sheet, currentTab(), this);
    dialog.setReportPresenter(m_presenter);
    m_runDialog(dialog);
}

// Only the unit number is passed to this dialog, not the sheet.
void BudgetScreen::printCorrections() {
    if (!m_sheet)
        return;
    runCalc();
    Tyosansyo2 dialog(m_session, m_prompter, m_sheet->unit(), this);
    dialog.setReportPresenter(m_presenter);
    m_runDialog(dialog);
}

// The table follows the current tab, the shared filter, the sheet's totals and the unit name shown
// in the list.
void BudgetScreen::exportSpreadsheet() {
    if (!m_sheet)
        return;
    runCalc();
    const BudgetTab tab = currentTab();
    const ReportTable table = budget::budgetGridTable(m_sheet->lines(), tab, m_models[0]->filter(),
                                                      m_sheet->totals(), m_unitList->currentText());
    exportToSpreadsheet(m_session, m_prompter, {table});
}

// QDialog routes accept and reject through done, so the Calc runs whether the screen is closed by
// its button or by Escape.
void BudgetScreen::done(int result) {
    // Closing leaves the figures on disk recomputed.
    runCalc();
    QDialog::done(result);
}

} // namespace k9
