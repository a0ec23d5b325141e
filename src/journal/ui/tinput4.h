// SPDX-License-Identifier: GPL-3.0-or-later
// The cash book "現金・預金入力" (Tinput4): the selectors (会計部門, 現預金科目, 補助科目, 期　間),
// the rows of receipts and payments with their counter accounts and descriptions, 繰越金,
// 収入, 支出 and 残高, and the buttons. The rules live in journal/cashentry.h; this window
// turns keys into its calls and draws its state.
#pragma once

#include "journal/cashentry.h"
#include "widgets/editgrid.h"
#include "widgets/reportpreview.h"

#include <QDialog>
#include <QTableView>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace k9 {

class Prompter;
struct Session;

// The rows of the cash book as the grid shows them.
class CashRowsModel : public EditGridModel {
    Q_OBJECT
public:
    using Column = CashEntry::Column;
    using enum CashEntry::Column;
    CashRowsModel(CashEntry& entry, Prompter& prompter, QObject* parent = nullptr);
    // Shows the 残高 column again from `firstRow` down (an amount, a date or a row changed).
    void refreshBalances(int firstRow = 0);

protected:
    int rowsInGrid() const override { return m_entry.count(); }
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int row, int column) const override;
    bool writeCell(int row, int column, const QVariant& value) override;
    // An edit can change the row's names and its other amount.
    std::pair<int, int> shownAfterEdit(int) const override { return {0, ColumnCount - 1}; }

private:
    CashEntry& m_entry;
    Prompter& m_prompter;
};

// The grid: Enter walks the columns as the cash book's keyboard flow says.
class CashGrid : public CommittingTableView {
    Q_OBJECT
public:
    using CommittingTableView::CommittingTableView;
    std::function<void(int row, int column)> onEnter;
    std::function<void(int row)> onLeaveRow;
    // Scrolls the current cell into view, also right after the rows were replaced.
    void scrollToCurrent();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool m_enterPending = false;
};

class Tinput4 : public QDialog {
    Q_OBJECT
public:
    Tinput4(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ~Tinput4() override;

    // Opening (the selectors, the first fund account, the period up to `today`).
    void prepare(const QDate& today = QDate::currentDate());

    CashEntry& entry() { return m_entry; }
    CashGrid* grid() const { return m_grid; }
    CashRowsModel* model() const { return m_model; }
    QComboBox* unitBox() const { return m_unitBox; }
    QComboBox* fundBox() const { return m_fundBox; }
    QComboBox* subBox() const { return m_subBox; }
    QDateEdit* fromEdit() const { return m_from; }
    QDateEdit* toEdit() const { return m_to; }
    QLabel* countLabel() const { return m_count; }
    QLabel* broughtForwardLabel() const { return m_broughtForward; }
    QLabel* balanceLabel() const { return m_balance; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* addLineButton() const { return m_addLine; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* writeButton() const { return m_write; }
    QPushButton* recalcButton() const { return m_recalc; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* excelButton() const { return m_excel; }
    QPushButton* transferButton() const { return m_transfer; }
    QPushButton* closeButton() const { return m_close; }
    // How the printout is shown and how voucher entry runs (tests replace them).
    void setPresenter(ReportPresenter p) { m_presenter = std::move(p); }
    void setTransferRunner(std::function<void()> run) { m_runTransfer = std::move(run); }

    void reject() override;

private:
    void fillSelectors();
    void refresh(int focusRow = -1, int focusColumn = CashRowsModel::Date);
    void refreshBalances();
    void enterOn(int row, int column);
    // Runs a write of the entry (after committing an open cell); when it succeeds the rows are
    // shown again in the entry's order with the cursor on the row it was on, otherwise the
    // cursor goes to the refused row.
    bool writeKeepingRow(const std::function<std::optional<int>(int)>& write);
    void focusCell(int row, int column);

    void onNew();
    void onAddLine();
    void onDelete();
    void onWrite();
    void onRecalc();
    void onPrint();
    void onExcel();
    void onTransfer();
    void onClose();
    void onUnit(int index);
    void onFund(int index);
    void onSub(int index);
    void onPeriod();
    void changeSelector(const std::function<bool()>& change, bool recalculate, bool refill);

    Session& m_session;
    Prompter& m_prompter;
    CashEntry m_entry;
    CashRowsModel* m_model = nullptr;
    CashGrid* m_grid = nullptr;
    QComboBox* m_unitBox = nullptr;
    QComboBox* m_fundBox = nullptr;
    QLabel* m_fundCode = nullptr;
    QComboBox* m_subBox = nullptr;
    QLabel* m_subCode = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_broughtForward = nullptr;
    QLabel* m_receipts = nullptr;
    QLabel* m_payments = nullptr;
    QLabel* m_balance = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_addLine = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_write = nullptr;
    QPushButton* m_recalc = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_excel = nullptr;
    QPushButton* m_transfer = nullptr;
    QPushButton* m_close = nullptr;
    ReportPresenter m_presenter = defaultReportPresenter();
    std::function<void()> m_runTransfer;
    EntryPickers m_pickers;
    bool m_filling = false;
};

} // namespace k9
