// SPDX-License-Identifier: GPL-3.0-or-later
// The fund ledger screen and its print dialog.
#include "ledgers/ui/tmotocyou2.h"

#include "chart/ui/tindex.h"
#include "chart/ui/tkamoku2_sel.h"
#include "engine/runtotals.h"
#include "engine/ui/perioddialog.h"
#include "journal/ui/tinput3.h"
#include "ledgers/ledgerscreen.h"
#include "output/reportrenderers.h"
#include "output/reporttablemodel.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/printchoices.h"
#include "widgets/reportgrid.h"
#include "widgets/spreadsheetexport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {
namespace {

// Runs work and reports any K9Error through the given prompter, returning false; on success it
// returns true. Other exceptions propagate.
bool guarded(Prompter& prompter, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
        return false;
    }
}

} // namespace

// The defaults capture session and prompter by reference. The print asker gives the print dialog's
// choice and options, or nullopt on cancel. The line picker gives the sNo of the picked line.
// m_sNo starts from the session's fundLedgerLine, the last line shown.
Tmotocyou2::Tmotocyou2(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_presenter(defaultReportPresenter()),
      m_voucherEditor([&session, &prompter](QWidget* owner, int voucher) {
          TInput3 entry(session, prompter, owner);
          entry.run(voucher);
      }),
      m_askPrint([&session, &prompter](QWidget* owner)
                     -> std::optional<std::pair<ledger::FundPrintChoice, ledger::LedgerPrintOptions>> {
          Tmotocyou2_P dialog(session, prompter, owner);
          if (dialog.exec() != QDialog::Accepted)
              return std::nullopt;
          return std::pair{dialog.choice(), dialog.options()};
      }),
      m_pickLine([&session](QWidget* owner, std::optional<long long> near) -> std::optional<long long> {
          Tkamoku2_SEL picker(session, owner);
          // Total lines can be picked as well as posting lines.
          picker.setChoice(FundLineChoice::TotalLinesToo);
          const std::optional<FundLine> picked = picker.pick(near);
          return picked ? std::optional<long long>(picked->sNo) : std::nullopt;
      }),
      m_sNo(session.fundLedgerLine) {
    setObjectName(QStringLiteral("Tmotocyou2"));
    setWindowTitle(dataPathCaption(session.dataPath) + session.currentUnitName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("勘定元帳"), this));

    auto* top = new QHBoxLayout;
    // Like the general ledger's helper, but each button also gets an object name through
    // screenButton.
    auto addButton = [&](const QString& caption, const QString& name, auto slot) {
        auto* b = screenButton(caption, name, this);
        connect(b, &QPushButton::clicked, this, slot);
        top->addWidget(b);
        return b;
    };
    addButton(QStringLiteral("科目選択"), QStringLiteral("chooseLine"), [this] { chooseLine(); });
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    // 閉じる closes the screen by accepting it.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(close);
    addButton(QStringLiteral("期間変更"), QStringLiteral("changePeriod"), [this] { changePeriod(); });
    m_period = new QLabel(this);
    top->addWidget(m_period);
    m_name = new QLineEdit(this);
    m_name->setReadOnly(true);
    m_name->setObjectName(QStringLiteral("lineName"));
    top->addWidget(m_name);
    addButton(QStringLiteral("印　　刷"), QStringLiteral("print"), [this] { print(); });
    addButton(QStringLiteral("エクセル出力"), QStringLiteral("exportSpreadsheet"),
              [this] { exportSpreadsheet(); });
    QPushButton* index = addButton(QStringLiteral("インデックス"), QStringLiteral("index"), [this] {
        TIndex labels(m_session, m_prompter, indexlabels::Source::FundLines, this);
        labels.exec();
    });
    index->setToolTip(QStringLiteral("インデックスのタックシール印刷"));
    top->addStretch(1);
    layout->addLayout(top);

    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("件数"), this));
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("count"));
    second->addWidget(m_count);
    second->addSpacing(24);
    auto* correct = screenButton(QStringLiteral("伝票の訂正"), QStringLiteral("correctVoucher"), this);
    connect(correct, &QPushButton::clicked, this, [this] { correctVoucher(); });
    // Correction is offered only while the current unit is not 0.
    correct->setVisible(session.currentUnit != 0);
    second->addWidget(correct);
    second->addStretch(1);
    layout->addLayout(second);

    m_model = new ReportTableModel(this);
    m_grid = new ReportGridView(m_model, this);
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("累計合計"), this));
    m_debit = makeTotalBox(this);
    m_credit = makeTotalBox(this);
    m_balance = makeTotalBox(this);
    for (QLineEdit* box : {m_debit, m_credit, m_balance})
        bottom->addWidget(box);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    // The constructor does not call rebuild(), so m_ledger is empty here even when m_sNo is set.
    // The first fill shows an empty table, a count of 0 and blank totals until a line is picked.
    fill();
}

void Tmotocyou2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // On the first showing the window is maximized and the line picker is queued, as on the
        // general ledger screen.
        setWindowState(windowState() | Qt::WindowMaximized);
        if (m_pickOnFirstShow)
            QMetaObject::invokeMethod(
                this, [this] { chooseLine(); }, Qt::QueuedConnection);
    }
}

QTableView* Tmotocyou2::grid() const {
    return m_grid;
}

void Tmotocyou2::showLine(long long sNo) {
    m_sNo = sNo;
    // The session keeps the line too, so the next fund ledger screen starts from it.
    m_session.fundLedgerLine = sNo;
    rebuild();
    fill();
}

void Tmotocyou2::rebuild() {
    // The old ledger is cleared first, so with no line, an error or an empty build, fill() shows
    // an empty screen. Only the first built ledger is kept.
    m_ledger.reset();
    if (!m_sNo)
        return;
    guarded(m_prompter, [this] {
        BusyCursor busy;
        std::vector<ledger::FundLedger> built =
            ledger::buildFundLedgers(m_session.www, ledger::storedLedgerPeriod(m_session), *m_sNo);
        if (!built.empty())
            m_ledger = std::move(built.front());
    });
}

ReportTable Tmotocyou2::shownTable() const {
    if (!m_ledger)
        return ledger::fundLedgerTable({}, {});
    return ledger::fundLedgerTable(*m_ledger, {});
}

void Tmotocyou2::fill() {
    m_model->setTable(shownTable());
    guarded(m_prompter, [this] {
        const ledger::LedgerPeriod p = ledger::storedLedgerPeriod(m_session);
        // The period is shown as both ends in yyyy/MM/dd joined by "～". If reading the stored
        // period fails, the error is reported and the label keeps its old text.
        m_period->setText(p.from.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" ～ ") +
                          p.to.toString(QStringLiteral("yyyy/MM/dd")));
    });
    m_name->setText(m_ledger ? m_ledger->name : QString());
    m_count->setText(QString::number(m_ledger ? m_ledger->lineCount : 0));
    // An empty amount shows as a blank box instead of a formatted zero.
    const auto text = [](const Money& m) { return m.isEmpty() ? QString() : m.format(); };
    m_debit->setText(m_ledger ? text(m_ledger->debit) : QString());
    m_credit->setText(m_ledger ? text(m_ledger->credit) : QString());
    m_balance->setText(m_ledger ? text(m_ledger->balance) : QString());
}

void Tmotocyou2::chooseLine() {
    // A cleared picker makes this do nothing. The current sNo is passed so the picker can start
    // near the shown line, and a cancel leaves the screen unchanged.
    if (!m_pickLine)
        return;
    if (const std::optional<long long> picked = m_pickLine(this, m_sNo))
        showLine(*picked);
}

void Tmotocyou2::changePeriod() {
    if (m_changePeriod) {
        if (!m_changePeriod(this))
            return;
    } else {
        PeriodDialog dialog(PeriodDialog::Variant::Ledgers, m_session, m_prompter, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // Unlike the general ledger screen, the same line is rebuilt for the new period directly,
    // without reopening the picker.
    rebuild();
    fill();
}

void Tmotocyou2::exportSpreadsheet() {
    exportToSpreadsheet(m_session, m_prompter, {m_model->table()});
}

void Tmotocyou2::print() {
    if (!m_askPrint)
        return;
    // The asker returns nothing on cancel, and then nothing is printed.
    const auto asked = m_askPrint(this);
    if (asked)
        printLedgers(asked->first, asked->second);
}

void Tmotocyou2::printLedgers(const ledger::FundPrintChoice& choice,
                              const ledger::LedgerPrintOptions& options) {
    std::optional<ReportDocument> doc;
    guarded(m_prompter, [&] {
        BusyCursor busy;
        std::vector<ledger::FundLedger> ledgers;
        // The shown scope prints a copy of the current ledger, if there is one. The other scopes
        // read their ledgers for the stored period according to the choice.
        if (choice.scope == ledger::FundPrintScope::Shown) {
            if (m_ledger)
                ledgers.push_back(*m_ledger);
        } else {
            ledgers =
                ledger::fundLedgersToPrint(m_session.www, ledger::storedLedgerPeriod(m_session), choice);
        }
        // With no ledgers, no document is made and nothing reaches the presenter, without a
        // message.
        if (!ledgers.empty())
            doc = reportAsPages(ledger::fundLedgerPrintout(m_session, ledgers, m_session.adjustingVoucherMode,
                                                           options.pageNumbers, options.duplex,
                                                           options.continuous));
    });
    if (doc && m_presenter)
        m_presenter(this, *doc);
}

void Tmotocyou2::correctVoucher() {
    // The grid row is used directly as an index into the ledger's rows. A row out of range, or one
    // with no voucher, gets the message instead.
    const int row = m_grid->currentTableRow();
    if (!m_ledger || row < 0 || row >= static_cast<int>(m_ledger->rows.size()) ||
        !m_ledger->rows[static_cast<std::size_t>(row)].voucher) {
        m_prompter.message(QStringLiteral("選択行には伝票が存在しません。"), MessageIcon::Information);
        return;
    }
    const long long voucher = *m_ledger->rows[static_cast<std::size_t>(row)].voucher;
    // Voucher entry may switch the unit; the ledger stays on the unit it shows.
    ledger::editKeepingUnit(m_session, [&] {
        if (m_voucherEditor)
            m_voucherEditor(this, static_cast<int>(voucher));
    });
    // The corrected journal is read again and the engines rerun, so that the carry-forward
    // balance and the postings show the correction.
    guarded(m_prompter, [this] { ledger::rerunShownUnitTotals(m_session); });
    // The ledger is built again from the rerun totals.
    rebuild();
    fill();
    // The same row position is selected again, not the same line, if it is still within the model;
    // row is already known to be at least 0.
    if (row < m_model->rowCount())
        m_grid->selectRow(row);
}

QString Tmotocyou2::countText() const {
    return m_count->text();
}

QStringList Tmotocyou2::totalTexts() const {
    return {m_debit->text(), m_credit->text(), m_balance->text()};
}

Tmotocyou2_P::Tmotocyou2_P(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("Tmotocyou2_P"));
    setWindowTitle(QStringLiteral("資金収支元帳の印刷"));
    auto* layout = new QVBoxLayout(this);
    // The scope radios are read by position in choice(): 0 is the shown line, 1 a range of lines
    // and 2 all lines.
    layout->addWidget(radioBox(this, QStringLiteral("印刷範囲の選択"),
                               {QStringLiteral("画面に表示されている科目を印刷する。"),
                                QStringLiteral("勘定科目を範囲指定して、連続印刷をする。"),
                                QStringLiteral("勘定科目をすべて連続印刷する。")},
                               m_scope, QStringLiteral("scope")));
    m_rangePanel = new QWidget(this);
    auto* range = new QHBoxLayout(m_rangePanel);
    // The member pointer picks which end of the range a button sets. The picker writes the picked
    // sNo into that field and shows "sNo name" beside the button; a cancelled pick changes
    // neither.
    auto pickButton = [&](const QString& caption, const QString& name,
                          long long ledger::FundPrintChoice::*field) {
        auto* b = screenButton(caption, name, m_rangePanel);
        auto* shown = new QLabel(m_rangePanel);
        connect(b, &QPushButton::clicked, this, [this, shown, field] {
            Tkamoku2_SEL picker(m_session, this);
            if (const std::optional<FundLine> picked = picker.pick()) {
                m_choice.*field = picked->sNo;
                shown->setText(QStringLiteral("%1 %2").arg(picked->sNo).arg(picked->name));
            }
        });
        range->addWidget(b);
        range->addWidget(shown);
    };
    pickButton(QStringLiteral("印刷開始科目"), QStringLiteral("first"), &ledger::FundPrintChoice::first);
    pickButton(QStringLiteral("印刷終了科目"), QStringLiteral("last"), &ledger::FundPrintChoice::last);
    layout->addWidget(m_rangePanel);
    m_emptyBox = radioBox(this, QStringLiteral("期間範囲内に取引のない科目"),
                          {QStringLiteral("印刷する"), QStringLiteral("印刷しない")}, m_empty,
                          QStringLiteral("empty"), Qt::Horizontal);
    layout->addWidget(m_emptyBox);
    layout->addWidget(radioBox(this, QStringLiteral("ページ番号"),
                               {QStringLiteral("印刷する"), QStringLiteral("印刷しない")}, m_pages,
                               QStringLiteral("pages"), Qt::Horizontal));
    m_duplex = new QCheckBox(QStringLiteral("両面印刷時科目改頁"), this);
    m_continuous = new QCheckBox(QStringLiteral("科目改頁しないで印刷"), this);
    layout->addWidget(m_duplex);
    layout->addWidget(m_continuous);
    auto* buttons = new QHBoxLayout;
    auto* ok = screenButton(QStringLiteral("印　　刷"), QStringLiteral("ok"), this);
    auto* cancel = screenButton(QStringLiteral("キャンセル"), QStringLiteral("cancel"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The range pickers show only for the range scope (1). The question about lines with no
    // transactions is hidden for the shown scope (0). update runs once now for the initial state
    // and again on each toggle.
    const auto update = [this] {
        const int scope = m_scope->checkedId();
        m_rangePanel->setVisible(scope == 1);
        m_emptyBox->setVisible(scope != 0);
    };
    connect(m_scope, &QButtonGroup::idToggled, this, update);
    update();
}

ledger::FundPrintChoice Tmotocyou2_P::choice() const {
    ledger::FundPrintChoice c = m_choice;
    // The dialog lists 範囲指定 before すべて.
    const int scope = m_scope->checkedId();
    // No checked button (-1) falls to Shown, the same as id 0.
    c.scope = scope == 1   ? ledger::FundPrintScope::Range
              : scope == 2 ? ledger::FundPrintScope::All
                           : ledger::FundPrintScope::Shown;
    // Lines with no transactions are printed when the first option, 印刷する, is checked.
    c.printEmpty = m_empty->checkedId() == 0;
    return c;
}

ledger::LedgerPrintOptions Tmotocyou2_P::options() const {
    // Page numbers are printed when the first option, 印刷する, is checked.
    return {.pageNumbers = m_pages->checkedId() == 0,
            .duplex = m_duplex->isChecked(),
            .continuous = m_continuous->isChecked()};
}

} // namespace k9
