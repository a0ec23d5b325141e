// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledgers/ui/ledgercsvdialog.h"

#include "widgets/printchoices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

// The dialog owns its file state, built from the prompter and the ledger rows, and the name field
// starts with the file name that state proposes.
LedgerCsvDialog::LedgerCsvDialog(Prompter& prompter, const std::vector<ledger::LedgerRow>& rows,
                                 QWidget* parent)
    : QDialog(parent), m_state(prompter, rows) {
    setObjectName(QStringLiteral("LedgerCsvDialog"));
    setWindowTitle(ledger::LedgerCsvFileState::title());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ledger::LedgerCsvFileState::title(), this));

    auto* fileRow = new QHBoxLayout;
    m_file = new QLineEdit(m_state.fileName, this);
    m_file->setObjectName(QStringLiteral("fileName"));
    m_file->setMinimumWidth(420);
    fileRow->addWidget(m_file, 1);
    m_browse = screenButton(QStringLiteral("参照"), QStringLiteral("browse"), this);
    fileRow->addWidget(m_browse);
    layout->addLayout(fileRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Enter in the name field presses OK.
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // Without this, Cancel would become the default button while it has focus; this way Enter
    // keeps going to OK.
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_browse, &QPushButton::clicked, this, [this] {
        // The typed name goes into the state first, so browsing starts from it; the field takes
        // the state's name only when browse() reports true.
        m_state.fileName = m_file->text();
        if (m_state.browse())
            m_file->setText(m_state.fileName);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The field is copied into the state before the check. When accept() refuses, the dialog
        // stays open and focus goes back to the field.
        m_state.fileName = m_file->text();
        if (m_state.accept())
            accept();
        else
            m_file->setFocus();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With all of the proposed name selected, typing replaces it.
    m_file->setFocus();
    m_file->selectAll();
}

} // namespace k9
