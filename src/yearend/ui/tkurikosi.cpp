// SPDX-License-Identifier: GPL-3.0-or-later
// 繰越金設定; see tkurikosi.h.
#include "yearend/ui/tkurikosi.h"

#include "engine/ui/theigou.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"
#include "widgets/spreadsheetexport.h"
#include "yearend/openingsheet.h"
#include "yearend/ui/amountgrid.h"
#include "yearend/ui/tkurikosihojo.h"
#include "yearend/ui/tkurikosip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

// By default dialogs run modally with exec(). Tests replace runDialog.
TKurikosi::TKurikosi(Session& session, Prompter& prompter, QWidget* parent)
    : UnitAmountScreen(session, prompter, QStringLiteral("TKurikosi"), QStringLiteral("繰越金設定"), parent),
      m_presenter(defaultReportPresenter()) {
    runDialog = [](QDialog& d) { d.exec(); };

    buildGrid(QStringLiteral("期首繰越"), 260, QSize(480, 420));
    // After Enter commits an edit, the totals and the agreement line are refreshed.
    m_grid->onEnter = [this] { showTotals(); };
    m_agreement = new QLabel(this);
    m_agreement->setObjectName(QStringLiteral("agreement"));

    auto* recalc = screenButton(QStringLiteral("再計算"), QStringLiteral("recalcButton"), this);
    auto* print = screenButton(QStringLiteral("印　　刷"), QStringLiteral("printButton"), this);
    auto* excel = screenButton(QStringLiteral("エクセル出力"), QStringLiteral("excelButton"), this);
    // Kept as a member because its visibility follows the current row.
    m_subAccounts =
        screenButton(QStringLiteral("補助科目繰越金設定"), QStringLiteral("subAccountButton"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("closeButton"), this);

    auto* totalsLine = totalsRow();
    totalsLine->addWidget(m_agreement, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(recalc);
    buttons->addWidget(print);
    buttons->addWidget(excel);
    buttons->addWidget(m_subAccounts);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topRow());
    layout->addWidget(m_grid, 1);
    layout->addLayout(totalsLine);
    layout->addLayout(buttons);

    connect(recalc, &QPushButton::clicked, this, &TKurikosi::recalculateAsked);
    connect(print, &QPushButton::clicked, this, &TKurikosi::print);
    connect(excel, &QPushButton::clicked, this, &TKurikosi::exportGrid);
    connect(m_subAccounts, &QPushButton::clicked, this, &TKurikosi::openSubAccounts);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // A double click opens the sub-account dialog only on rows that have sub-accounts (the red
    // rows).
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_rows[static_cast<std::size_t>(index.row())].hasSubAccounts())
            openSubAccounts();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TKurikosi::currentRowChanged);

    // Fills the grid from the books first, so currentRowChanged can read m_rows for the button's
    // visibility.
    recalculate();
    currentRowChanged();
}

// On unit 0, the first selector entry takes the total name returned by the dialog even when the
// dialog is cancelled. Only a confirmed choice goes on to recalculate.
void TKurikosi::recalculateAsked() {
    if (m_unit == 0) {
        // The total: the user first says which units make it, as 合計処理 asks.
        QString totalName;
        const bool chosen = chooseUnitsOfTotal(m_session, m_prompter, this, runDialog, &totalName);
        m_units->setItemText(0, totalName.trimmed());
        if (!chosen)
            return;
    }
    recalculate();
}

// The total: sums the opening balances of the units in the total, reporting each unit through
// steps.
void TKurikosi::consolidateTotal(const UnitSteps& steps) {
    yearend::consolidateOpeningBalances(m_session.aaa, steps);
}

void TKurikosi::recalculateOwnUnit() {
    yearend::recalcOpeningBalances(m_session.aaa, m_unit);
}

// Posting rows keep the default colour and other rows are blue. Rows with sub-accounts are red,
// which overrides the blue. Editability comes from openingEditable.
void TKurikosi::reload() {
    m_rows = yearend::loadOpeningRows(m_session.aaa, m_unit);
    std::vector<AmountGridRow> grid;
    for (const yearend::OpeningRow& r : m_rows) {
        QColor colour;
        if (!r.levelIs(0))
            colour = Qt::blue;
        if (r.hasSubAccounts())
            colour = Qt::red;
        grid.push_back({r.code, r.name, r.opening, yearend::openingEditable(r), colour});
    }
    showRows(std::move(grid));
    showTotals();
    currentRowChanged();
}

// The totals come from m_rows in memory, not from the books. The agreement text turns red when the
// two sides differ.
void TKurikosi::showTotals() {
    m_totals = yearend::openingTotals(m_rows);
    UnitAmountScreen::showTotals(m_totals.debit, m_totals.credit);
    m_agreement->setText(yearend::agreementText(m_totals));
    m_agreement->setStyleSheet(m_totals.agree() ? QString() : QStringLiteral("color: red;"));
}

void TKurikosi::currentRowChanged() {
    const QModelIndex index = m_grid->currentIndex();
    m_subAccounts->setVisible(index.isValid() &&
                              m_rows[static_cast<std::size_t>(index.row())].hasSubAccounts());
}

// The amount goes to the books under the prompter's guard. If that fails, m_rows and the grid keep
// the old amount. Only after a successful write is the row updated and the totals refreshed.
bool TKurikosi::storeEdit(int row, Money amount) {
    yearend::OpeningRow& r = m_rows[static_cast<std::size_t>(row)];
    if (!m_prompter.guard([&] { yearend::setAccountOpening(m_session.aaa, m_unit, r.code, amount); }))
        return false;
    r.opening = amount;
    showTotals();
    return true;
}

// Recalculates first, so the print options and the sheet start from current balances.
void TKurikosi::print() {
    recalculate();
    TKurikosiP options(m_session, m_prompter, m_unit, m_presenter, this);
    runDialog(options);
}

// Uses the totals last shown and the unit name from the selector's item text.
void TKurikosi::exportGrid() {
    exportToSpreadsheet(m_session, m_prompter,
                        {yearend::openingGridTable(m_rows, m_totals, m_units->itemText(m_unit))});
}

// The dialog is scoped so that it closes, carrying the sub-account sum, before recalculate()
// reloads the parent account. It is read-only on unit 0 or when viewOnly is 1.
void TKurikosi::openSubAccounts() {
    const QModelIndex index = m_grid->currentIndex();
    if (!index.isValid() || !m_rows[static_cast<std::size_t>(index.row())].hasSubAccounts())
        return;
    {
        TKurikosiHojo sub(m_session, m_prompter, m_unit, m_rows[static_cast<std::size_t>(index.row())].code,
                          this);
        sub.setReadOnly(m_unit == 0 || m_session.viewOnly == 1);
        runDialog(sub);
    }
    recalculate();
}

} // namespace k9
