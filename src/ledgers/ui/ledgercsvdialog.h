// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger's "CSV出力" file dialog "出力ファイル名の入力": the file name field, "参照",
// OK and キャンセル. Only maps its widgets to ledger::LedgerCsvFileState (ledgers/ledgercsvfile.h).
#pragma once

#include "ledgers/ledgercsvfile.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace k9 {

class Prompter;

class LedgerCsvDialog : public QDialog {
    Q_OBJECT
public:
    LedgerCsvDialog(Prompter& prompter, const std::vector<ledger::LedgerRow>& rows,
                    QWidget* parent = nullptr);

    ledger::LedgerCsvFileState& state() { return m_state; }
    QLineEdit* fileField() const { return m_file; }
    QPushButton* browseButton() const { return m_browse; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    ledger::LedgerCsvFileState m_state;
    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace k9
