// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ui/tinput4.h"

#include "journal/journaltexts.h"
#include "journal/ui/entrypieces.h"
#include "journal/ui/tinput3.h"
#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/spreadsheetexport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace k9 {
namespace {

// Tooltip of データ書込: writing also happens in bulk on closing, so the button is optional.
const QString kWriteHint =
    QStringLiteral("終了時点で一括書込みが実行されますので、\r\n必ずしも実行する必要はありませんが、\r\n"
                   "多数の仕訳を入力する場合は、時々実行すると安心できます。");

} // namespace

// ---------------------------------------------------------------- the rows

CashRowsModel::CashRowsModel(CashEntry& entry, Prompter& prompter, QObject* parent)
    : EditGridModel({QStringLiteral("伝票番号"), QStringLiteral("枝番"), QStringLiteral("日付"),
                     QStringLiteral("相手科目"), QStringLiteral("科目名"), QStringLiteral("補助"),
                     QStringLiteral("補助科目"), QStringLiteral("収入金額"), QStringLiteral("支出金額"),
                     QStringLiteral("残高"), QStringLiteral("摘要名１"), QStringLiteral("摘要名２")},
                    parent),
      m_entry(entry), m_prompter(prompter) {}

// Amount and number columns are right-aligned. Zero numbers and invalid dates show as empty text.
// The balance is not stored in a row; balanceAfter works it out for the row.
QVariant CashRowsModel::cellData(int row, int c, int role) const {
    const CashBookRow& r = m_entry.rows()[static_cast<size_t>(row)];
    if (role == Qt::TextAlignmentRole) {
        return int((c == Number || c == SubNo || c == Receipt || c == Payment || c == Balance
                        ? Qt::AlignRight
                        : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    if (role == Qt::ToolTipRole && c == CounterName) {
        // The counter side's tax class, named at its rate on the row's date.
        const QString tax = m_entry.counterTaxText(row);
        // No tooltip when the entry has no tax text for the row.
        return tax.isEmpty() ? QVariant() : QVariant(journaltext::kTaxClass + u' ' + tax);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (c) {
    case Number:
        return r.sNo > 0 ? QString::number(r.sNo) : QString();
    case SubNo:
        return r.subNo > 0 ? QString::number(r.subNo) : QString();
    case Date:
        return r.date.isValid() ? r.date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
    case Counter:
        return r.counterCode;
    case CounterName:
        return m_entry.accountName(r.counterCode);
    case CounterSub:
        return r.counterSub;
    case CounterSubName:
        return m_entry.subAccountName(r.counterCode, r.counterSub);
    case Receipt:
        // The editor gets the plain amount, and the display gets the formatted one.
        return role == Qt::EditRole ? r.receipt.plain() : r.receipt.format();
    case Payment:
        return role == Qt::EditRole ? r.payment.plain() : r.payment.format();
    case Balance:
        return m_entry.balanceAfter(row).format();
    case Description1:
        return r.tekiyou1;
    case Description2:
        return r.tekiyou2;
    default:
        return {};
    }
}

// The row does not matter; only CashEntry's list of typed columns decides which cells are
// editable.
bool CashRowsModel::cellEditable(int, int column) const {
    return CashEntry::isTypedColumn(column);
}

// typeCell checks the text. A refusal warns, if there is a message, and returns false so the old
// value stays. When balances moved, every Balance cell from this row down is redrawn, because each
// one depends on the rows above it.
bool CashRowsModel::writeCell(int row, int column, const QVariant& value) {
    const CashCellEdit edit = m_entry.typeCell(row, column, value.toString());
    if (!edit.accepted) {
        if (!edit.message.isEmpty())
            m_prompter.warning(edit.message);
        return false;
    }
    if (edit.balancesMoved)
        refreshBalances(row);
    return true;
}

// A firstRow outside the rows is ignored.
void CashRowsModel::refreshBalances(int firstRow) {
    if (firstRow >= 0 && firstRow < rowCount())
        emit dataChanged(index(firstRow, Balance), index(rowCount() - 1, Balance));
}

// ---------------------------------------------------------------- the grid

void CashGrid::keyPressEvent(QKeyEvent* event) {
    // Outside editing, Enter is handed to onEnter instead of the view's default. Left moves one
    // column back, and at column 0 the default handling applies.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        if (onEnter)
            onEnter(currentIndex().row(), currentIndex().column());
        return;
    }
    if (event->key() == Qt::Key_Left && state() != EditingState && currentIndex().column() > 0) {
        setCurrentIndex(model()->index(currentIndex().row(), currentIndex().column() - 1));
        return;
    }
    QTableView::keyPressEvent(event);
}

// The editor is always closed with NoHint, so the view itself never moves on. Tab (EditNextItem)
// or Escape (RevertModelCache) only close the editor, without onEnter.
void CashGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Enter in an editor commits it; the keyboard flow then decides where the cursor goes.
    const bool enter =
        hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (enter && onEnter && currentIndex().isValid()) {
        const QModelIndex at = currentIndex();
        onEnter(at.row(), at.column());
    }
}

void CashGrid::scrollToCurrent() {
    if (!currentIndex().isValid())
        return;
    // After the rows were replaced the scroll range still has the old row count until the
    // delayed layout runs; lay out first so that the cell can be reached.
    executeDelayedItemsLayout();
    scrollTo(currentIndex());
}

// Runs onLeaveRow for the row just left, only when the row changes and there was a previous cell.
void CashGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && current.row() != previous.row() && onLeaveRow)
        onLeaveRow(previous.row());
}

// ---------------------------------------------------------------- the screen

Tinput4::Tinput4(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_entry(session, prompter) {
    setWindowTitle(QStringLiteral("データパス名【") + session.dataPath + QStringLiteral("】"));
    auto* v = new QVBoxLayout(this);
    auto* sel = new QGridLayout;
    m_unitBox = new QComboBox;
    m_unitBox->setMinimumWidth(140);
    m_fundBox = new QComboBox;
    m_fundBox->setMinimumWidth(160);
    m_fundCode = new QLabel;
    m_subBox = new QComboBox;
    m_subBox->setMinimumWidth(160);
    m_subCode = new QLabel;
    m_from = new QDateEdit;
    m_to = new QDateEdit;
    for (QDateEdit* d : {m_from, m_to}) {
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setCalendarPopup(true);
    }
    sel->addWidget(new QLabel(QStringLiteral("会計部門")), 0, 0);
    sel->addWidget(m_unitBox, 0, 1);
    sel->addWidget(new QLabel(QStringLiteral("現預金科目")), 0, 2);
    sel->addWidget(m_fundBox, 0, 3);
    sel->addWidget(m_fundCode, 0, 4);
    sel->addWidget(new QLabel(QStringLiteral("補助科目")), 0, 5);
    sel->addWidget(m_subBox, 0, 6);
    sel->addWidget(m_subCode, 0, 7);
    auto* period = new QHBoxLayout;
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("～")));
    period->addWidget(m_to);
    period->addStretch();
    sel->addWidget(new QLabel(QStringLiteral("期　間")), 1, 0);
    sel->addLayout(period, 1, 1, 1, 3);
    m_count = new QLabel;
    sel->addWidget(new QLabel(QStringLiteral("件数")), 1, 5);
    sel->addWidget(m_count, 1, 6);
    sel->setColumnStretch(8, 1);
    v->addLayout(sel);

    m_model = new CashRowsModel(m_entry, prompter, this);
    m_grid = new CashGrid;
    m_grid->setModel(m_model);
    setUpEntryGrid(m_grid);
    // One width for each of the model's twelve columns, in column order.
    const int widths[] = {70, 40, 90, 60, 140, 40, 100, 100, 100, 110, 160, 120};
    for (int c = 0; c < CashEntry::ColumnCount; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->onEnter = [this](int row, int column) { enterOn(row, column); };
    // Skipped while m_filling, when refresh or focusCell moves the cursor. Otherwise the row left
    // is posted, and that row, the balances below it and the totals are redrawn.
    m_grid->onLeaveRow = [this](int row) {
        if (m_filling)
            return;
        m_entry.postRow(row);
        m_model->refreshRow(row);
        m_model->refreshBalances(row);
        refreshBalances();
    };
    v->addWidget(m_grid, 1);

    auto* totals = new QHBoxLayout;
    m_broughtForward = totalBox(110);
    m_receipts = totalBox(110);
    m_payments = totalBox(110);
    m_balance = totalBox(110);
    totals->addWidget(new QLabel(QStringLiteral("繰越金")));
    totals->addWidget(m_broughtForward);
    totals->addWidget(new QLabel(QStringLiteral("収入")));
    totals->addWidget(m_receipts);
    totals->addWidget(new QLabel(QStringLiteral("支出")));
    totals->addWidget(m_payments);
    totals->addWidget(new QLabel(QStringLiteral("残高")));
    totals->addWidget(m_balance);
    totals->addStretch();
    v->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    m_new = entryButton(QStringLiteral("新規伝票(F5)"));
    m_addLine = entryButton(QStringLiteral("枝番追加"));
    m_delete = entryButton(QStringLiteral("削　除"));
    m_write = entryButton(QStringLiteral("データ書込"), kWriteHint);
    m_recalc = entryButton(QStringLiteral("再  計  算"));
    m_print = entryButton(QStringLiteral("印　　刷"));
    m_excel = entryButton(QStringLiteral("エクセル出力"));
    m_transfer = entryButton(QStringLiteral("振替仕訳画面へ"));
    m_close = entryButton(QStringLiteral("閉じる"));
    for (QPushButton* b :
         {m_new, m_addLine, m_delete, m_write, m_recalc, m_print, m_excel, m_transfer, m_close})
        buttons->addWidget(b);
    v->addLayout(buttons);

    connect(m_new, &QPushButton::clicked, this, &Tinput4::onNew);
    // F5 starts a new voucher wherever the cursor is in the window (the grid, a cell being
    // typed, a selector), as 新規登録(F5) does in voucher entry.
    auto* newKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The window context makes F5 work from any child widget. Without auto-repeat, holding F5
    // starts one voucher, not many.
    newKey->setContext(Qt::WindowShortcut);
    newKey->setAutoRepeat(false);
    connect(newKey, &QShortcut::activated, this, [this] {
        m_grid->commitOpenEditor();
        onNew();
    });
    connect(m_addLine, &QPushButton::clicked, this, &Tinput4::onAddLine);
    connect(m_delete, &QPushButton::clicked, this, &Tinput4::onDelete);
    connect(m_write, &QPushButton::clicked, this, &Tinput4::onWrite);
    connect(m_recalc, &QPushButton::clicked, this, &Tinput4::onRecalc);
    connect(m_print, &QPushButton::clicked, this, &Tinput4::onPrint);
    connect(m_excel, &QPushButton::clicked, this, &Tinput4::onExcel);
    connect(m_transfer, &QPushButton::clicked, this, &Tinput4::onTransfer);
    connect(m_close, &QPushButton::clicked, this, &Tinput4::onClose);
    connect(m_unitBox, &QComboBox::activated, this, &Tinput4::onUnit);
    connect(m_fundBox, &QComboBox::activated, this, &Tinput4::onFund);
    connect(m_subBox, &QComboBox::activated, this, &Tinput4::onSub);
    connect(m_from, &QDateEdit::editingFinished, this, &Tinput4::onPeriod);
    connect(m_to, &QDateEdit::editingFinished, this, &Tinput4::onPeriod);
    m_pickers = entryPickers(m_session, m_prompter, this);
    // The default transfer runner opens the transfer entry screen modally on the same session.
    m_runTransfer = [this] {
        TInput3 screen(m_session, m_prompter, this);
        screen.run();
    };
    resize(1180, 700);
}

Tinput4::~Tinput4() = default;

// The entry opens at today's date. Unit changes are blocked when rightsMode is 1. Then the
// selectors are filled and the rows shown, with the cursor on the last row.
void Tinput4::prepare(const QDate& today) {
    BusyCursor busy;
    m_entry.open(today);
    // A rights-limited login keeps the unit chosen on the main menu.
    m_unitBox->setEnabled(m_session.rightsMode != 1);
    fillSelectors();
    refresh();
}

// The blockers keep filling from firing the selectors' handlers. An item not in the list gives
// findData -1, so the box shows no choice. The sub-account box is disabled when the fund has no
// sub-accounts.
void Tinput4::fillSelectors() {
    const QSignalBlocker b1(m_unitBox), b2(m_fundBox), b3(m_subBox), b4(m_from), b5(m_to);
    const CashBookSelection& sel = m_entry.selection();
    m_unitBox->clear();
    for (const auto& u : m_entry.units())
        m_unitBox->addItem(u.name, u.unit);
    m_unitBox->setCurrentIndex(m_unitBox->findData(sel.unit));
    m_fundBox->clear();
    for (const auto& f : m_entry.funds())
        m_fundBox->addItem(f.name, f.code);
    m_fundBox->setCurrentIndex(m_fundBox->findData(sel.fundCode));
    m_fundCode->setText(sel.fundCode);
    m_subBox->clear();
    for (const auto& s : m_entry.subAccounts())
        m_subBox->addItem(s.name, s.code);
    m_subBox->setCurrentIndex(m_subBox->findData(sel.fundSub));
    m_subBox->setEnabled(!m_entry.subAccounts().empty());
    m_subCode->setText(sel.fundSub);
    m_from->setDate(sel.from);
    m_to->setDate(sel.to);
}

// m_filling stops cursor moves during the model reset from posting rows. With no rows, nothing
// gets the focus. A negative focusRow means the last row.
void Tinput4::refresh(int focusRow, int focusColumn) {
    m_filling = true;
    m_model->refresh();
    m_filling = false;
    refreshBalances();
    if (m_entry.count() == 0)
        return;
    focusCell(focusRow < 0 ? m_entry.count() - 1 : focusRow, focusColumn);
}

void Tinput4::refreshBalances() {
    m_count->setText(QString::number(m_entry.count()));
    const CashBalances& b = m_entry.balances();
    m_broughtForward->setText(b.broughtForward.format());
    m_receipts->setText(b.receipts.format());
    m_payments->setText(b.payments.format());
    m_balance->setText(b.balance.format());
}

// Sets the cursor under m_filling, so moving between rows here does not post the row left.
// Scrolling runs after the current index is set.
void Tinput4::focusCell(int row, int column) {
    m_filling = true;
    m_grid->setFocus();
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->scrollToCurrent();
    m_filling = false;
}

// The entry decides the step. A new voucher or a new line is carried out by its handler, which
// redraws everything. Otherwise only this row is redrawn, plus the balances below when the row was
// posted, and the cursor goes to the cell the entry names.
void Tinput4::enterOn(int row, int column) {
    const CashEnterStep step = m_entry.enter(row, column, m_pickers);
    switch (step.then) {
    case CashEnterStep::Then::NewVoucher:
        onNew();
        return;
    case CashEnterStep::Then::AddLine:
        onAddLine();
        return;
    case CashEnterStep::Then::Cell:
        break;
    }
    m_model->refreshRow(row);
    if (step.rowPosted)
        m_model->refreshBalances(row);
    focusCell(step.row, step.column);
}

// A negative row means the entry refused. The cursor then goes to the entry's error row, in the
// Date column.
void Tinput4::onNew() {
    try {
        const int row = m_entry.newVoucher();
        refresh(row < 0 ? m_entry.errorRow() : row, CashRowsModel::Date);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

void Tinput4::onAddLine() {
    try {
        // The line is added from the current row, and the cursor lands in its Counter column. A
        // refusal puts it on the error row's Date column.
        const int row = m_entry.addLine(m_grid->currentIndex().row());
        refresh(row < 0 ? m_entry.errorRow() : row, row < 0 ? CashRowsModel::Date : CashRowsModel::Counter);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

// For example, deleting row 4 of 5 leaves 4 rows, so the cursor goes to row 3. When no rows
// remain, refresh places no cursor.
void Tinput4::onDelete() {
    const int row = m_grid->currentIndex().row();
    try {
        if (m_entry.deleteRow(row))
            refresh(std::min(row, m_entry.count() - 1));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

void Tinput4::onWrite() {
    try {
        if (!writeKeepingRow([this](int row) { return m_entry.writeBookFollowing(row); }))
            return;
        // The rows in book order, their balances and the totals are shown first, then the note.
        m_entry.tellWritten();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

// An open editor is committed first, and write gets the current row or -1 when there is none. No
// result means refused: the cursor goes to the error row, if any, and false is returned. Otherwise
// the rows are redrawn at the returned row, keeping the column or using Date.
bool Tinput4::writeKeepingRow(const std::function<std::optional<int>(int)>& write) {
    m_grid->commitOpenEditor();
    const QModelIndex at = m_grid->currentIndex();
    const std::optional<int> row = write(at.isValid() ? at.row() : -1);
    if (!row) {
        if (m_entry.errorRow() >= 0)
            focusCell(m_entry.errorRow(), CashRowsModel::Date);
        return false;
    }
    refresh(*row, at.isValid() ? at.column() : int(CashRowsModel::Date));
    return true;
}

void Tinput4::onRecalc() {
    try {
        // Whether the recalculation went through does not matter here; writeKeepingRow already
        // placed the cursor.
        writeKeepingRow([this](int row) { return m_entry.recalculateFollowing(row); });
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

void Tinput4::onPrint() {
    try {
        // The report is taken only after a successful recalculation, so the balances printed are
        // current.
        if (!writeKeepingRow([this](int row) { return m_entry.recalculateFollowing(row); }))
            return;
        m_presenter(this, reportAsPages(m_entry.report(m_session)));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

void Tinput4::onExcel() {
    // Exports the same report as printing, but without recalculating or writing first.
    exportToSpreadsheet(m_session, m_prompter, {m_entry.report(m_session)});
}

void Tinput4::onTransfer() {
    try {
        // The transfer screen opens only after the rows are written; a refused write leaves the
        // cash book as it is.
        if (!m_entry.write())
            return;
        {
            // The loan exists only inside this block, so it ends before the cash book is reloaded.
            const CashBookUnitLoan loan = m_entry.lendUnit();
            m_runTransfer();
        }
        // Reloaded because the transfer screen works on the same session's vouchers.
        m_entry.reload();
        refresh();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

void Tinput4::onClose() {
    try {
        // The dialog closes only when the entry's close succeeds. Otherwise the cursor goes to the
        // error row, if there is one, and the window stays open.
        if (m_entry.close())
            QDialog::accept();
        else if (m_entry.errorRow() >= 0)
            focusCell(m_entry.errorRow(), CashRowsModel::Date);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

void Tinput4::reject() {
    // Esc and the window frame go through the same close, with its writing and checks, instead of
    // QDialog::reject.
    onClose();
}

// A selector change: the entry refuses it while a row is incomplete (the selectors go back
// to what the entry still shows) or takes it; then the rows are shown as they now stand.
void Tinput4::changeSelector(const std::function<bool()>& change, bool recalculate, bool refill) {
    try {
        // A refused change refills the selectors from the entry's selection and returns without
        // redrawing the rows.
        if (!change()) {
            fillSelectors();
            return;
        }
        if (recalculate)
            m_entry.recalculate();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    // Refilling after the change lets the lists follow it; for example, a new unit can list other
    // funds. An error is reported first, and the refill and refresh still run.
    if (refill)
        fillSelectors();
    refresh();
}

void Tinput4::onUnit(int index) {
    // A unit change takes no recalculation here.
    changeSelector([&] { return m_entry.changeUnit(m_unitBox->itemData(index).toInt()); }, false, true);
}

void Tinput4::onFund(int index) {
    // A new fund is recalculated, and the selectors are refilled so the sub-account list follows
    // the fund.
    changeSelector([&] { return m_entry.changeFund(m_fundBox->itemData(index).toString()); }, true, true);
}

void Tinput4::onSub(int index) {
    changeSelector([&] { return m_entry.changeSubAccount(m_subBox->itemData(index).toString()); }, true,
                   true);
}

void Tinput4::onPeriod() {
    // Both date edits end here. No refill, so the typed dates stay as they are in the boxes.
    changeSelector([&] { return m_entry.changePeriod(m_from->date(), m_to->date()); }, true, false);
}

} // namespace k9
