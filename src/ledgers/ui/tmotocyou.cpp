// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger screen.
#include "ledgers/ui/tmotocyou.h"

#include "chart/ui/thojo_sel2.h"
#include "chart/ui/tindex.h"
#include "chart/ui/tkamoku_sel.h"
#include "engine/runtotals.h"
#include "engine/ui/perioddialog.h"
#include "journal/ui/tinput3.h"
#include "ledgers/ledgerexport.h"
#include "ledgers/ui/ledgercsvdialog.h"
#include "ledgers/ui/tmotocyou_p.h"
#include "output/reportrenderers.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "widgets/busy.h"
#include "widgets/reportgrid.h"
#include "widgets/spreadsheetexport.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace k9 {
namespace {

// This is for display-only boxes; amount boxes are right-aligned so the figures line up.
QLineEdit* readOnlyBox(QWidget* parent, bool amount) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    if (amount)
        box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// The default voucher editor and the CSV runner capture session and prompter by reference, so both
// must outlive the screen. The editor opens voucher entry on the given voucher, and the runner
// shows the CSV dialog modally.
Tmotocyou::Tmotocyou(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_state(session),
      m_presenter(defaultReportPresenter()),
      m_voucherEditor([&session, &prompter](QWidget* owner, int voucher) {
          TInput3 entry(session, prompter, owner);
          entry.run(voucher);
      }),
      m_runCsvDialog([](LedgerCsvDialog& dialog) { dialog.exec(); }) {
    setObjectName(QStringLiteral("Tmotocyou"));
    setWindowTitle(dataPathCaption(session.dataPath) + session.currentUnitName);
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(QStringLiteral("勘定元帳"), this);
    layout->addWidget(heading);

    auto* top = new QHBoxLayout;
    // Each button is parented to the screen, wired to its slot and put in the top row. It is
    // returned so the caller can keep it, as is done for m_csv.
    auto addButton = [&](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        top->addWidget(b);
        return b;
    };
    addButton(QStringLiteral("科目選択"), [this] { chooseAccount(); });
    addButton(QStringLiteral("補助科目"), [this] { chooseSubAccount(); });
    addButton(QStringLiteral("期間変更"), [this] { changePeriod(); });
    m_period = new QLabel(this);
    top->addWidget(m_period);
    m_accountName = readOnlyBox(this, false);
    m_subName = readOnlyBox(this, false);
    top->addWidget(m_accountName);
    top->addWidget(m_subName);
    addButton(QStringLiteral("印　　刷"), [this] { print(); });
    addButton(QStringLiteral("エクセル出力"), [this] { exportSpreadsheet(); });
    addButton(QStringLiteral("インデックス"), [this] {
        TIndex labels(m_session, m_prompter, indexlabels::Source::Accounts, this);
        labels.exec();
    });
    addButton(QStringLiteral("全科目エクセル"), [this] { exportAllAccounts(); });
    m_csv = addButton(QStringLiteral("CSV出力"), [this] { exportCsv(); });
    // The CSV button starts hidden and is shown only through a double-click on m_csvReveal; see
    // eventFilter.
    m_csv->setVisible(false);
    // An otherwise empty label: a double-click shows the "CSV出力" button.
    m_csvReveal = new QLabel(QStringLiteral("　　"), this);
    m_csvReveal->installEventFilter(this);
    top->addWidget(m_csvReveal);
    layout->addLayout(top);

    m_correctionPanel = new QWidget(this);
    auto* correction = new QHBoxLayout(m_correctionPanel);
    m_correct = new QPushButton(QStringLiteral("伝票の訂正"), m_correctionPanel);
    // Correction is disabled when session.viewOnly is 1.
    m_correct->setEnabled(session.viewOnly != 1);
    connect(m_correct, &QPushButton::clicked, this, [this] { correctVoucher(); });
    correction->addWidget(m_correct);
    correction->addWidget(
        new QLabel(QStringLiteral("日付を変更した場合は「期間変更」ボタンを押して、再計算をしてください。"),
                   m_correctionPanel));
    correction->addStretch();
    // The correction panel is hidden while the current unit is 0.
    m_correctionPanel->setVisible(session.currentUnit != 0);
    layout->addWidget(m_correctionPanel);

    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("件数"), this));
    m_count = new QLabel(QStringLiteral("0"), this);
    second->addWidget(m_count);
    second->addSpacing(24);
    second->addWidget(new QLabel(
        QStringLiteral("空白 対象外　０非課税　１課税　２課税個別対応科目　３使途特定　４不特定"), this));
    second->addStretch();
    layout->addLayout(second);

    // The grid sizes its columns to their content, so descriptions and the month total
    // labels stay on one line; the window's spare width goes to the text columns.
    m_model = new ReportTableModel(this);
    m_grid = new ReportGridView(m_model, this);
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("累計合計"), this));
    m_debit = readOnlyBox(this, true);
    m_credit = readOnlyBox(this, true);
    m_balance = readOnlyBox(this, true);
    bottom->addWidget(m_debit);
    bottom->addWidget(m_credit);
    bottom->addWidget(m_balance);
    layout->addLayout(bottom);

    // If periodText() throws K9Error, the error is reported and the label stays empty, but the
    // screen is still built.
    guarded([this] { m_period->setText(m_state.periodText()); });
}

// Returns true when work finished. A K9Error is shown through the prompter and gives false; any
// other exception passes on to the caller.
bool Tmotocyou::guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return false;
    }
}

void Tmotocyou::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // This runs on the first showing only: the window is maximized and, unless tests turned it
    // off, the account picker is queued. Queuing lets it open after the dialog is on screen
    // instead of inside showEvent.
    if (!m_shownOnce) {
        m_shownOnce = true;
        setWindowState(windowState() | Qt::WindowMaximized);
        if (m_pickOnFirstShow)
            QMetaObject::invokeMethod(
                this, [this] { chooseAccount(); }, Qt::QueuedConnection);
    }
}

bool Tmotocyou::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on the blank label is consumed and reveals the CSV button; every other event
    // goes to the base filter.
    if (watched == m_csvReveal && event->type() == QEvent::MouseButtonDblClick) {
        revealCsvButton();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tmotocyou::revealCsvButton() {
    m_csv->setVisible(true);
}

void Tmotocyou::showAccount(const QString& code, const QString& name) {
    // If the state throws, the name boxes keep their old text. fill() still runs, so the grid and
    // totals match whatever the state holds.
    guarded([&] {
        m_state.showAccount(code);
        m_accountName->setText(removeSpaces(name));
        m_subName->clear();
    });
    fill();
}

void Tmotocyou::showSubAccount(const QString& code, const QString& sub, const QString& accountName,
                               const QString& subName) {
    // The account name is not shown for a sub-account: the account box is cleared and only the
    // sub-account's name appears.
    Q_UNUSED(accountName);
    guarded([&] {
        m_state.showSubAccount(code, sub);
        m_accountName->clear();
        m_subName->setText(subName);
    });
    fill();
}

QTableView* Tmotocyou::grid() const {
    return m_grid;
}

void Tmotocyou::fill() {
    // Everything shown is taken from the state again: the period, the first table built from its
    // ledgers, the line count and the three totals.
    guarded([this] { m_period->setText(m_state.periodText()); });
    m_model->setTable(ledger::ledgerTables(m_state.ledgers(), {}, {}).front());
    m_count->setText(m_state.lineCountText());
    m_debit->setText(m_state.debitText());
    m_credit->setText(m_state.creditText());
    m_balance->setText(m_state.balanceText());
    // Row 0 is selected so that correctVoucher has a current line right after a fill.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

void Tmotocyou::chooseAccount() {
    guarded([this] {
        Tkamoku_SEL picker(m_session, m_prompter, this);
        // The picker opens at the current account code; a cancelled pick returns nothing and
        // leaves the shown ledger as it is.
        const std::optional<PickedAccount> picked = picker.pick(m_state.accountCode());
        if (picked)
            showAccount(picked->code, picked->name);
    });
}

void Tmotocyou::chooseSubAccount() {
    guarded([this] {
        Thojo_SEL2 picker(m_session, this);
        // The picked entry carries its own account code, and that code, not the one passed in, is
        // what showSubAccount receives.
        const std::optional<SubAccountEntry> picked = picker.pick(m_state.accountCode());
        if (picked)
            showSubAccount(picked->accountCode, picked->code, picked->accountName, picked->name);
    });
}

void Tmotocyou::changePeriod() {
    // An injected period changer is used when one is set; otherwise the screen runs its own period
    // dialog. A cancel on either returns early.
    if (m_changePeriod) {
        if (!m_changePeriod(this))
            return;
    } else {
        PeriodDialog dialog(PeriodDialog::Variant::Ledgers, m_session, m_prompter, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    guarded([this] { m_period->setText(m_state.periodText()); });
    // After the period changes, the label is refreshed and the account picker opens again. The
    // ledger is rebuilt for the new period only when an account is picked.
    chooseAccount();
}

void Tmotocyou::exportSpreadsheet() {
    // The grid's current table is exported as shown, without building anything again.
    exportToSpreadsheet(m_session, m_prompter, {m_model->table()});
}

void Tmotocyou::exportAllAccounts() {
    std::vector<ReportTable> tables;
    // All accounts are built over the stored period, and their rows replace the stored rows, so
    // the state is rebuilt to restore the shown ledger. After a K9Error, tables stays empty and
    // nothing is exported, but fill() still runs.
    guarded([this, &tables] {
        BusyCursor busy;
        const ledger::Ledgers all =
            ledger::allAccountLedgers(m_session.www, ledger::storedLedgerPeriod(m_session));
        ledger::storeLedgerRows(m_session.www, all.rows);
        tables.push_back(ledger::ledgerGridTable(all.rows));
        m_state.rebuild();
    });
    fill();
    if (!tables.empty())
        exportToSpreadsheet(m_session, m_prompter, tables);
}

void Tmotocyou::exportCsv() {
    // The CSV dialog works on a copy of the state's current rows; its outcome is not used here.
    LedgerCsvDialog dialog(m_prompter, m_state.rows(), this);
    m_runCsvDialog(dialog);
}

void Tmotocyou::print() {
    Tmotocyou_P dialog(m_session, m_prompter, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The print dialog's choice and options are used only when it was accepted.
    printLedgers(dialog.choice(), dialog.options());
}

void Tmotocyou::printLedgers(const ledger::PrintChoice& choice, const ledger::LedgerPrintOptions& options) {
    std::vector<ReportDocument> docs;
    const bool built = guarded([&] {
        BusyCursor busy;
        // The shown range lays out the state's ledgers. Any other range builds its own ledgers
        // from the choice, and those replace the stored rows.
        if (choice.range == ledger::PrintRange::Shown) {
            docs = reportAsPages(ledger::ledgerPrintout(m_session, m_state.ledgers(), true, options));
        } else {
            const ledger::Ledgers kept = ledger::printLedgers(m_session, choice);
            docs = reportAsPages(ledger::ledgerPrintout(m_session, kept, false, options));
            // The range overwrote the stored rows: the shown ledger is built again.
            m_state.rebuild();
        }
    });
    // fill() runs whether or not building succeeded. The preview is handed to the presenter only
    // when building succeeded and a presenter is set.
    fill();
    if (built && m_presenter)
        m_presenter(this, ledger::previewDocument(docs, options));
}

void Tmotocyou::correctVoucher() {
    const QModelIndex current = m_grid->currentIndex();
    // With no current cell the row is -1, and voucherAt decides whether a voucher exists; when
    // none does, an information message is shown.
    const int row = current.isValid() ? current.row() : -1;
    const std::optional<long long> voucher = m_state.voucherAt(row);
    if (!voucher) {
        m_prompter.message(ledger::LedgerScreenState::noVoucherMessage(), MessageIcon::Information);
        return;
    }
    // The line's sNo is kept because the rebuild can move lines. For example, if the line at row
    // 12 has sNo 57 and ends up at row 13 after the correction, row 13 is selected again.
    const int sNo = m_state.rows()[static_cast<std::size_t>(row)].sNo;
    // Voucher entry may switch the unit; the ledger stays on the unit it shows.
    ledger::editKeepingUnit(m_session, [&] {
        if (m_voucherEditor)
            m_voucherEditor(this, static_cast<int>(*voucher));
    });
    guarded([this] { m_state.refreshAfterCorrection(); });
    fill();
    const int again = m_state.rowOfSNo(sNo);
    // The line is selected again only when it is still found and still within the model's rows;
    // otherwise fill()'s row 0 selection stays.
    if (again >= 0 && again < m_model->rowCount())
        m_grid->selectRow(again);
}

QString Tmotocyou::countText() const {
    return m_count->text();
}

QStringList Tmotocyou::totalTexts() const {
    return {m_debit->text(), m_credit->text(), m_balance->text()};
}

QString Tmotocyou::periodText() const {
    return m_period->text();
}

QPushButton* Tmotocyou::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace k9
