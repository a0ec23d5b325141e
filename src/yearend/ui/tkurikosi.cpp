// SPDX-License-Identifier: GPL-3.0-or-later
// 繰越金設定; see tkurikosi.h.
#include "yearend/ui/tkurikosi.h"

#include "reports/ui/printchoices.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/unitsintotal.h"
#include "widgets/busy.h"
#include "widgets/reportgrid.h"
#include "widgets/spreadsheetexport.h"
#include "yearend/openingsheet.h"
#include "yearend/ui/amountgrid.h"
#include "yearend/ui/tkurikosihojo.h"
#include "yearend/ui/tkurikosip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

TKurikosi::TKurikosi(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("TKurikosi"));
    setWindowTitle(dataPathCaption(session.dataPath));
    runDialog = [](QDialog& d) { d.exec(); };

    auto* caption = yearEndCaption(QStringLiteral("繰越金設定"), this);
    m_units = yearEndUnitSelector(session, m_unit, this);

    m_model = new AmountGridModel(
        {QStringLiteral("コード"), QStringLiteral("科目名"), QStringLiteral("期首繰越")}, prompter, this);
    m_model->onEdit = [this](int row, Money amount) { return storeEdit(row, amount); };
    m_grid = new AmountGridView(this);
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(0, 60);
    m_grid->setColumnWidth(1, 260);
    m_grid->setColumnWidth(2, 130);
    m_grid->setMinimumSize(480, 420);
    m_grid->onEnter = [this] { showTotals(); };

    m_debit = makeTotalBox(this);
    m_debit->setObjectName(QStringLiteral("debitTotal"));
    m_credit = makeTotalBox(this);
    m_credit->setObjectName(QStringLiteral("creditTotal"));
    m_agreement = new QLabel(this);
    m_agreement->setObjectName(QStringLiteral("agreement"));

    auto* recalc = screenButton(QStringLiteral("再計算"), QStringLiteral("recalcButton"), this);
    auto* print = screenButton(QStringLiteral("印　　刷"), QStringLiteral("printButton"), this);
    auto* excel = screenButton(QStringLiteral("エクセル出力"), QStringLiteral("excelButton"), this);
    m_subAccounts =
        screenButton(QStringLiteral("補助科目繰越金設定"), QStringLiteral("subAccountButton"), this);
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
    totalsRow->addWidget(m_agreement, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(recalc);
    buttons->addWidget(print);
    buttons->addWidget(excel);
    buttons->addWidget(m_subAccounts);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totalsRow);
    layout->addLayout(buttons);

    connect(m_units, &QComboBox::activated, this, &TKurikosi::chooseUnit);
    connect(recalc, &QPushButton::clicked, this, &TKurikosi::recalculate);
    connect(print, &QPushButton::clicked, this, &TKurikosi::print);
    connect(excel, &QPushButton::clicked, this, &TKurikosi::exportGrid);
    connect(m_subAccounts, &QPushButton::clicked, this, &TKurikosi::openSubAccounts);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_rows[static_cast<std::size_t>(index.row())].hasSubAccounts())
            openSubAccounts();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TKurikosi::currentRowChanged);

    recalculate();
    currentRowChanged();
}

void TKurikosi::chooseUnit(int entry) {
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

void TKurikosi::recalculate() {
    try {
        if (m_unit == 0) {
            StepProgress progress(this, windowTitle(), QStringLiteral("合計処理中です。"),
                                  static_cast<int>(kLastUnit), QStringLiteral("progress"));
            yearend::consolidateOpeningBalances(m_session.aaa, [&progress](int done, int of) {
                progress.setStep(done * kLastUnit / std::max(1, of));
            });
            progress.finish();
        } else {
            yearend::recalcOpeningBalances(m_session.aaa, m_unit);
        }
    } catch (const K9Error& e) {
        m_prompter.error(QStringLiteral("[エラー] ") + e.message());
    }
    reload();
}

void TKurikosi::reload() {
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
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
    m_model->setReadOnly(m_unit == 0 || m_session.viewOnly == 1);
    m_model->setRows(std::move(grid));
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 2));
    showTotals();
    currentRowChanged();
}

void TKurikosi::showTotals() {
    m_totals = yearend::openingTotals(m_rows);
    m_debit->setText(m_totals.debit.format());
    m_credit->setText(m_totals.credit.format());
    m_agreement->setText(yearend::agreementText(m_totals));
    m_agreement->setStyleSheet(m_totals.agree() ? QString() : QStringLiteral("color: red;"));
}

void TKurikosi::currentRowChanged() {
    const QModelIndex index = m_grid->currentIndex();
    m_subAccounts->setVisible(index.isValid() &&
                              m_rows[static_cast<std::size_t>(index.row())].hasSubAccounts());
}

bool TKurikosi::storeEdit(int row, Money amount) {
    yearend::OpeningRow& r = m_rows[static_cast<std::size_t>(row)];
    try {
        yearend::setAccountOpening(m_session.aaa, m_unit, r.code, amount);
    } catch (const K9Error& e) {
        m_prompter.error(QStringLiteral("[エラー] ") + e.message());
        return false;
    }
    r.opening = amount;
    showTotals();
    return true;
}

void TKurikosi::print() {
    recalculate();
    TKurikosiP options(m_session, m_prompter, m_unit, m_presenter, this);
    runDialog(options);
}

void TKurikosi::exportGrid() {
    exportToSpreadsheet(m_session, m_prompter,
                        {yearend::openingGridTable(m_rows, m_totals, m_units->itemText(m_unit))});
}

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

void TKurikosi::done(int result) {
    m_grid->commitOpenEditor();
    if (m_unit != 0 && m_session.viewOnly != 1) {
        try {
            yearend::recalcOpeningBalances(m_session.aaa, m_unit);
        } catch (const K9Error& e) {
            m_prompter.error(QStringLiteral("[エラー] ") + e.message());
        }
    }
    QDialog::done(result);
}

} // namespace k9
