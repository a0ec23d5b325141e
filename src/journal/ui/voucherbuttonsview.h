// SPDX-License-Identifier: GPL-3.0-or-later
// The foot of transfer voucher entry (TInput3) as widgets: the debit and credit totals and
// the two rows of buttons. It draws the state of a VoucherEntry (which buttons new mode and
// edit mode show, what a voucher that is only shown allows); what a button does is the
// screen's.
#pragma once

#include "journal/voucherentry.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace k9 {

class VoucherButtonsView : public QWidget {
    Q_OBJECT
public:
    explicit VoucherButtonsView(QWidget* parent = nullptr);

    QLabel* debitTotal() const { return m_debitTotal; }
    QLabel* creditTotal() const { return m_creditTotal; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* insertLineButton() const { return m_insertLine; }
    QPushButton* deleteLineButton() const { return m_deleteLine; }
    QPushButton* revertButton() const { return m_revert; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* templateButton() const { return m_template; }
    QPushButton* sideWorkButton() const { return m_sideWork; }
    QPushButton* printOneButton() const { return m_printOne; }
    QPushButton* printVouchersButton() const { return m_printVouchers; }
    QPushButton* printJournalButton() const { return m_printJournal; }
    QPushButton* statementsButton() const { return m_statements; }

    // The buttons of the entry's mode: edit mode adds 新規登録, 編集前に戻す, 伝票複写 and
    // 伝票削除, and the template button reads in new mode and stores in edit mode; a voucher
    // that is only shown cannot be saved, copied or changed line by line.
    void showEntry(const VoucherEntry& entry);
    void showTotals(const VoucherTotals& totals);

private:
    QLabel* m_debitTotal = nullptr;
    QLabel* m_creditTotal = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_insertLine = nullptr;
    QPushButton* m_deleteLine = nullptr;
    QPushButton* m_revert = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_template = nullptr;
    QPushButton* m_sideWork = nullptr;
    QPushButton* m_printOne = nullptr;
    QPushButton* m_printVouchers = nullptr;
    QPushButton* m_printJournal = nullptr;
    QPushButton* m_statements = nullptr;
};

} // namespace k9
