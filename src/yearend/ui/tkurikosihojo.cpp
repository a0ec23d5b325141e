// SPDX-License-Identifier: GPL-3.0-or-later
// 補助科目の繰越金設定; see tkurikosihojo.h.
#include "yearend/ui/tkurikosihojo.h"

#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"
#include "yearend/openingbalances.h"
#include "yearend/ui/amountgrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

// Every sub-account row is marked editable. setReadOnly alone can turn editing off.
TKurikosiHojo::TKurikosiHojo(Session& session, Prompter& prompter, int unit, const QString& account,
                             QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_unit(unit), m_account(account) {
    setObjectName(QStringLiteral("TKurikosiHojo"));
    setWindowTitle(QStringLiteral("補助科目の繰越金設定"));
    m_model = new AmountGridModel(
        {QStringLiteral("コード番号"), QStringLiteral("補助科目名"), QStringLiteral("期首繰越")}, prompter,
        this);
    std::vector<AmountGridRow> rows;
    for (const yearend::SubOpeningRow& r : yearend::loadSubOpenings(session.aaa, unit, account))
        rows.push_back({r.code, r.name, r.opening, true, {}});
    m_model->setRows(std::move(rows));
    // Reads the sub-account's code from the model row. The guard's result is returned, so a failed
    // write leaves the cell at its old amount.
    m_model->onEdit = [this](int row, Money amount) {
        return m_prompter.guard([&] {
            yearend::setSubOpening(m_session.aaa, m_unit, m_account,
                                   m_model->rows()[static_cast<std::size_t>(row)].code, amount);
        });
    };
    m_grid = new AmountGridView(this);
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(0, 80);
    m_grid->setColumnWidth(1, 200);
    m_grid->setColumnWidth(2, 130);
    m_grid->setMinimumSize(440, 260);
    // The cursor starts on the amount cell of the first row, and only if there is one.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 2));
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("closeButton"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

// Stored here as well, so done() skips the carry when read-only.
void TKurikosiHojo::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    m_model->setReadOnly(readOnly);
}

// The open editor is committed before the carry, so the last typed amount counts in the sum. The
// dialog closes whether or not the guarded carry succeeds.
void TKurikosiHojo::done(int result) {
    // The open editor is posted before the sum is taken.
    m_grid->commitOpenEditor();
    if (!m_readOnly)
        m_prompter.guard(
            [this] { m_carried = yearend::carrySubAccountSum(m_session.aaa, m_unit, m_account); });
    QDialog::done(result);
}

} // namespace k9
