// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ui/tshiwakemem3.h"

#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace k9 {

using namespace journal;

TShiwakeMem3::TShiwakeMem3(Session& session, Prompter& prompter, Mode mode, const VoucherBuffer& voucher,
                           TemplateVoucher voucherInfo, std::function<bool(const QString&)> accountExists,
                           QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_mode(mode), m_voucher(voucher),
      m_voucherInfo(std::move(voucherInfo)), m_accountExists(std::move(accountExists)) {
    setObjectName(QStringLiteral("TShiwakeMem3"));
    setWindowTitle(mode == Mode::Select ? QStringLiteral("雛型読出") : QStringLiteral("雛型登録"));
    resize(460, 520);

    // Column 0 shows the number and keeps the stored id under Qt::UserRole, which templateAt
    // reads. Column 1 holds the name.
    m_list = new QTableWidget(0, 2, this);
    m_list->setObjectName(QStringLiteral("templates"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("雛型の名前")});
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only register mode lets cells be edited; cellEdited also returns early in select mode.
    m_list->setEditTriggers(mode == Mode::Register ? QAbstractItemView::AllEditTriggers
                                                   : QAbstractItemView::NoEditTriggers);
    // The filter turns ↓ on the last row into a new row and Delete into deleteCurrent, in register
    // mode only.
    m_list->installEventFilter(this);

    // Button id 0 is "全体" and id 1 is "部門別"; reload, addTemplate and cellEdited all test
    // checkedId() == 1 for the per-unit case.
    auto* scopeBox =
        radioBox(this, QStringLiteral("選択"), {QStringLiteral("全体"), QStringLiteral("部門別")}, m_scope,
                 QStringLiteral("scope"), Qt::Horizontal);
    // Id 0 keeps the amounts and id 1 zeroes them, as select passes checkedId() == 0 to
    // readTemplate.
    auto* amountBox =
        radioBox(this, QString(), {QStringLiteral("金額も含む複写"), QStringLiteral("金額は0円にする")},
                 m_amounts, QStringLiteral("amounts"), Qt::Horizontal);
    auto* selectButton = screenButton(QStringLiteral("選　択"), QStringLiteral("select"), this);
    auto* registerButton = screenButton(QStringLiteral("登　録"), QStringLiteral("register"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    selectButton->setVisible(mode == Mode::Select);
    amountBox->setVisible(mode == Mode::Select);
    registerButton->setVisible(mode == Mode::Register);

    auto* note = new QLabel(
        QStringLiteral("↓キーを押して追加登録が出来ます。登録したい場所にカーソルポインタを移動させて、"
                       "「登録」ボタンを押してください。"),
        this);
    note->setWordWrap(true);
    note->setVisible(mode == Mode::Register);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectButton);
    buttons->addWidget(registerButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scopeBox);
    layout->addWidget(m_list, 1);
    layout->addWidget(note);
    layout->addWidget(amountBox);
    layout->addLayout(buttons);

    // A failure here is reported but the dialog is still built. reload then reports its own error
    // if listing fails and shows an empty list.
    try {
        ensureTemplateTables(session.www);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    reload();
    connect(m_scope, &QButtonGroup::idClicked, this, [this](int) { reload(); });
    connect(m_list, &QTableWidget::cellChanged, this, &TShiwakeMem3::cellEdited);
    connect(selectButton, &QPushButton::clicked, this, &TShiwakeMem3::select);
    connect(registerButton, &QPushButton::clicked, this, &TShiwakeMem3::registerCurrent);
    // Clearing m_chosen makes templateChosen() false after a plain close, even following an
    // earlier failed attempt.
    connect(close, &QPushButton::clicked, this, [this] {
        m_chosen = false;
        reject();
    });
}

// Rebuilds the table from storage for the chosen scope. Under "部門別" only the current unit's
// templates are asked for; otherwise the unit is left out.
void TShiwakeMem3::reload() {
    std::vector<TemplateHeader> list;
    try {
        const bool byUnit = m_scope->checkedId() == 1;
        // If listing throws, list stays empty, so the table is cleared rather than keeping rows
        // from the previous scope.
        list =
            listTemplates(m_session.www, byUnit ? std::optional<int>(m_session.currentUnit) : std::nullopt);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    // While m_filling is set, the cellChanged signals raised by setItem are ignored by cellEdited,
    // so filling is not taken as user edits.
    m_filling = true;
    m_list->setRowCount(0);
    for (const TemplateHeader& h : list) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        auto* id = new QTableWidgetItem(QString::number(h.id));
        id->setData(Qt::UserRole, h.id);
        m_list->setItem(r, 0, id);
        m_list->setItem(r, 1, new QTableWidgetItem(h.name));
    }
    m_filling = false;
    if (m_list->rowCount() > 0)
        m_list->setCurrentCell(0, 0);
}

int TShiwakeMem3::rowCount() const {
    return m_list->rowCount();
}

int TShiwakeMem3::templateAt(int row) const {
    const QTableWidgetItem* item = m_list->item(row, 0);
    // Returns 0 for a missing item. A freshly added row also stores 0 until its number is saved,
    // so 0 always means "no template".
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

int TShiwakeMem3::currentId() const {
    const int row = m_list->currentRow();
    // currentRow() is -1 when nothing is current, which maps to 0 as well.
    return row < 0 ? 0 : templateAt(row);
}

// Reloads directly so the list matches the new scope right away.
void TShiwakeMem3::setByUnit(bool byUnit) {
    checkRadio(m_scope, byUnit ? 1 : 0);
    reload();
}

// true checks id 0 (with amounts) and false checks id 1 (amounts set to 0 yen).
void TShiwakeMem3::setWithAmounts(bool withAmounts) {
    checkRadio(m_amounts, withAmounts ? 0 : 1);
}

// Scans the rows for the stored id and makes the first match current.
bool TShiwakeMem3::setCurrentTemplate(int id) {
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (templateAt(r) == id) {
            m_list->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TShiwakeMem3::addTemplate(int typedNumber, const QString& name) {
    // The typed number goes through storedTemplateNumber with the scope and unit, so under "部門別"
    // the stored id can differ from the typed one. The lookup after reload uses the stored id.
    const int id = storedTemplateNumber(typedNumber, m_scope->checkedId() == 1, m_session.currentUnit);
    try {
        saveTemplateHeader(m_session.www, {id, name});
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        // On failure the list is left as it was, with no reload.
        return;
    }
    reload();
    setCurrentTemplate(id);
}

// old is 0 for a row added with ↓, so the same path both creates a template and renumbers or
// renames an existing one.
void TShiwakeMem3::cellEdited(int row, int column) {
    if (m_filling || m_mode != Mode::Register)
        return;
    const QString idText = m_list->item(row, 0) ? m_list->item(row, 0)->text() : QString();
    const QString name = m_list->item(row, 1) ? m_list->item(row, 1)->text().trimmed() : QString();
    const int old = m_list->item(row, 0) ? m_list->item(row, 0)->data(Qt::UserRole).toInt() : 0;
    // templateListEdit decides the stored id. If it gives none, the edit is dropped, and a warning
    // is shown only when it gives a reason.
    const TemplateListOutcome edit =
        templateListEdit({idText, old, column == 0}, m_scope->checkedId() == 1, m_session.currentUnit);
    if (!edit.id) {
        if (!edit.problem.isEmpty())
            m_prompter.message(edit.problem, MessageIcon::Warning);
        return;
    }
    const int id = *edit.id;
    try {
        // A renumbered template keeps its lines under the new number.
        renumberTemplate(m_session.www, old, {id, name});
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return;
    }
    if (old == 0 && column == 0) {
        // A new row's number is stored and the row kept as it is, so the user goes on to type
        // its name in the same row (a reload here would close that editor).
        m_filling = true;
        m_list->item(row, 0)->setData(Qt::UserRole, id);
        m_list->item(row, 0)->setText(QString::number(id));
        m_filling = false;
        return;
    }
    // Deferred to the event loop because reload deletes the table's items while their own
    // cellChanged signal is still being handled.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            reload();
            setCurrentTemplate(id);
        },
        Qt::QueuedConnection);
}

void TShiwakeMem3::deleteCurrent() {
    const int id = currentId();
    // Without a current template, nothing is asked or deleted.
    if (id == 0)
        return;
    if (m_prompter.ask(QStringLiteral("雛型 %1 を削除しますか？").arg(id)) != Answer::Yes)
        return;
    try {
        deleteTemplate(m_session.www, id);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    // The list is reloaded even when the delete failed, so it shows what storage actually holds.
    reload();
}

bool TShiwakeMem3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress && m_mode == Mode::Register) {
        auto* key = static_cast<QKeyEvent*>(event);
        // On an empty list currentRow() is -1 and rowCount() - 1 is -1 too, so ↓ there also adds
        // the first row.
        if (key->key() == Qt::Key_Down && m_list->currentRow() == m_list->rowCount() - 1) {
            // The new row's items are set under m_filling so they do not trigger cellEdited. Its
            // UserRole of 0 marks it as new.
            m_filling = true;
            const int r = m_list->rowCount();
            m_list->insertRow(r);
            auto* id = new QTableWidgetItem;
            id->setData(Qt::UserRole, 0);
            m_list->setItem(r, 0, id);
            m_list->setItem(r, 1, new QTableWidgetItem);
            m_filling = false;
            // The new row opens in 番号 with its editor open, so the first thing typed is the
            // template's number (the name follows with Tab).
            m_list->setCurrentCell(r, 0);
            m_list->setFocus();
            m_list->editItem(id);
            return true;
        }
        // The key is consumed even when there is no current template or the user declines.
        if (key->key() == Qt::Key_Delete) {
            deleteCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TShiwakeMem3::select() {
    const int id = currentId();
    if (id == 0)
        return;
    try {
        // Accounts that accountExists rejects come back in missing. They are shown as a warning,
        // but the selection still completes.
        m_loaded = readTemplate(m_session.www, id, m_amounts->checkedId() == 0, m_accountExists);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        // On a read error the dialog stays open and m_chosen is left unchanged.
        return;
    }
    if (!m_loaded.missing.isEmpty())
        m_prompter.message(missingAccountsMessage(id, m_loaded.missing), MessageIcon::Warning);
    m_chosen = true;
    accept();
}

void TShiwakeMem3::registerCurrent() {
    const int id = currentId();
    if (id == 0)
        return;
    try {
        // Stores the voucher buffer given at construction under the current template's number,
        // replacing whatever that number held.
        registerTemplate(m_session.www, id, m_voucher, m_voucherInfo);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return;
    }
    m_chosen = true;
    accept();
}

TInput_Work3::TInput_Work3(Session& session, Prompter& prompter, int unit, const QString& code,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TInput_Work3"));
    setWindowTitle(QStringLiteral("予算・累計額等の情報"));
    try {
        // If reading fails, m_figures keeps its default values. found is then false, and the
        // labels show whatever text that default holds.
        m_figures = budgetPopupFigures(session.aaa, unit, code);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    auto* grid = new QGridLayout;
    auto* unitLabel = new QLabel(m_figures.unitText, this);
    unitLabel->setObjectName(QStringLiteral("unit"));
    auto* accountLabel = new QLabel(m_figures.accountText, this);
    accountLabel->setObjectName(QStringLiteral("account"));
    grid->addWidget(new QLabel(QStringLiteral("会計"), this), 0, 0);
    grid->addWidget(unitLabel, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("科目"), this), 1, 0);
    grid->addWidget(accountLabel, 1, 1);
    // Three label/value pairs fill grid rows 2 to 4, under the unit and account rows.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(m_figures.labels[static_cast<std::size_t>(i)], this), 2 + i, 0);
        auto* value = new QLabel(
            m_figures.found ? m_figures.values[static_cast<std::size_t>(i)].orZero().format() : QString(),
            this);
        value->setObjectName(QStringLiteral("value%1").arg(i));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(140);
        grid->addWidget(value, 2 + i, 1);
    }
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    // Being the default button lets Enter close the dialog, as the note below it says.
    close->setDefault(true);
    close->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("エンターキーを押しても閉じます。"), this));
    layout->addWidget(close);
}

} // namespace k9
