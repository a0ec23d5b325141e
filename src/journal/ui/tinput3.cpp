// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ui/tinput3.h"

#include "chart/ui/thojo_sel.h"
#include "chart/ui/tkamoku_sel.h"
#include "chart/ui/ttekiyou.h"
#include "chart/ui/twktbl.h"
#include "journal/journaltexts.h"
#include "journal/ui/entrypieces.h"
#include "journal/ui/journaltabs.h"
#include "journal/ui/tinput3pform.h"
#include "journal/ui/tinput3pform2.h"
#include "journal/ui/tshiwakemem3.h"
#include "journal/ui/voucherbuttonsview.h"
#include "journal/ui/voucherheaderview.h"
#include "journal/ui/voucherlinesview.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "store/unitchart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace k9 {
// A voucher-entry dialog whose first tab edits one voucher through the VoucherEntry held in
// m_entry, while the list, search and check tabs browse the journal. A voucher chosen in those
// tabs is only recorded in m_voucherToOpen and is opened when the entry tab becomes current again.
// The header, line grid and buttons views are built once and their signals are routed to handlers.
// Each handler asks m_entry to do the work and then redraws through refreshAll, refreshLine or
// refreshTotals. Keys and focus changes on the line edits go through eventFilter, which commits a
// field's text when it is left unless m_busy shows that the code itself is moving the focus. run,
// or prepare, must succeed before the pickers and unit list exist.
TInput3::TInput3(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_entry(session, prompter) {
    setWindowTitle(journaltext::kCaption);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->addTab(buildEntryTab(), journaltext::kEntryTab);
    // Evaluated on every call, so the list and search tabs see the unit, scheme and date as typed
    // at that moment; an empty or non-numeric date field makes toInt give 0 and the QDate invalid.
    auto entryState = [this] {
        EntryState e;
        e.unit = m_entry.entryUnit();
        e.date = QDate(m_entry.year.toInt(), m_entry.month.toInt(), m_entry.day.toInt());
        e.scheme = m_entry.scheme();
        return e;
    };
    // Only records the choice; onTabChanged opens it through openChosenVoucher once the entry tab
    // is shown.
    auto choose = [this](int sNo, int unit, const QDate&) { m_voucherToOpen = std::pair{sNo, unit}; };
    m_listTab = new JournalListTab(m_session, m_prompter, entryState);
    m_searchTab = new JournalSearchTab(m_session, m_prompter, entryState);
    m_checkTab = new JournalCheckTab(m_session, m_prompter);
    m_tabs->addTab(m_listTab, journaltext::kListTab);
    m_tabs->addTab(m_searchTab, journaltext::kSearchTab);
    m_tabs->addTab(m_checkTab, journaltext::kCheckTab);
    // Only a choice from the list tab also moves the entry's date to that voucher's date.
    connect(m_listTab, &JournalListTab::voucherChosen, this,
            [this, choose](int sNo, int unit, const QDate& date) {
                choose(sNo, unit, date);
                m_entry.setDate(date);
            });
    connect(m_searchTab, &JournalSearchTab::voucherChosen, this, choose);
    connect(m_checkTab, &JournalCheckTab::voucherChosen, this, choose);
    // Switching to tab 0 runs onTabChanged, so the voucher opens at once unless leaving the search
    // tab is refused; it then stays pending in m_voucherToOpen.
    connect(m_searchTab, &JournalSearchTab::openVoucher, this, [this](int sNo, int unit) {
        m_voucherToOpen = std::pair{sNo, unit};
        m_tabs->setCurrentIndex(0);
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, &TInput3::onTabChanged);
    layout->addWidget(m_tabs);
    addShortcuts();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size is worked out from a 1366x768 area.
    resize(initialSize(screen ? screen->availableGeometry().size() : QSize(1366, 768)));
}

QSize TInput3::initialSize(const QSize& available) {
    // Room for the window frame and title bar, which the available area does not leave out.
    constexpr int kFrameWidth = 16;
    constexpr int kFrameHeight = 40;
    // Capped at 1220x760: a 1366x728 area gives 1220x688, and a 1024x600 area gives 1008x560.
    return QSize(std::min(1220, available.width() - kFrameWidth),
                 std::min(760, available.height() - kFrameHeight));
}

// F5, F7, PageUp and PageDown work wherever the cursor is inside the screen: the date, a
// line, the unit drop-down, a tick or a button.
void TInput3::addShortcuts() {
    const std::pair<Qt::Key, std::function<void()>> keys[] = {
        {Qt::Key_F5, [this] { onNew(); }},
        {Qt::Key_F7, [this] { onSave(); }},
        {Qt::Key_PageUp, [this] { onBrowse(VoucherEntry::Move::Prior); }},
        {Qt::Key_PageDown, [this] { onBrowse(VoucherEntry::Move::Next); }},
    };
    for (const auto& [key, action] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The window context lets the key act from any child widget, and without auto-repeat,
        // holding PageDown browses only one voucher.
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, action);
    }
}

TInput3::~TInput3() = default;

QWidget* TInput3::buildEntryTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(buildHeader());
    // The line grid gets stretch 1, so extra height goes to the lines and not to the header or
    // buttons.
    v->addWidget(buildLines(), 1);
    v->addWidget(buildButtons());
    return page;
}

QWidget* TInput3::buildHeader() {
    // The header's child widgets are cached in members so eventFilter and the handlers can tell
    // the date edits apart by pointer.
    auto* header = new VoucherHeaderView(this);
    m_header = header;
    m_year = header->dateEdit(DateField::Year);
    m_month = header->dateEdit(DateField::Month);
    m_day = header->dateEdit(DateField::Day);
    m_unitBox = header->unitBox();
    m_modeLabel = header->modeLabel();
    m_savedLabel = header->savedLabel();
    m_adjusting = header->adjustingBox();
    m_unsettled = header->unsettledBox();
    m_budgetPopup = header->budgetPopupBox();
    m_numberSearch = header->numberSearch();
    for (const DateField f : {DateField::Year, DateField::Month, DateField::Day})
        connect(header->dateEdit(f), &QLineEdit::textEdited, this, [this, f](const QString& text) {
            // Each keystroke goes to the entry at once, not only when the field is left.
            m_entry.typeDate(f, text);
            // The classes are named at their rates on the date as typed.
            for (int row = 0; row < kVoucherLines; ++row)
                refreshLine(row);
        });
    // Either tick sends both states together, so the entry never holds one new mark with one stale
    // one.
    auto marks = [this] { m_entry.setMarks(m_adjusting->isChecked(), m_unsettled->isChecked()); };
    connect(m_adjusting, &QCheckBox::toggled, this, marks);
    connect(m_unsettled, &QCheckBox::toggled, this, marks);
    connect(m_unitBox, &QComboBox::activated, this, &TInput3::onUnitChosen);
    connect(header, &VoucherHeaderView::browse, this, &TInput3::onBrowse);
    connect(m_numberSearch, &QLineEdit::returnPressed, this, &TInput3::onNumberSearch);
    return header;
}

QWidget* TInput3::buildLines() {
    m_linesView = new VoucherLinesView(this);
    connect(m_linesView, &VoucherLinesView::accountNameDoubleClicked, this, [this](int row, Side side) {
        const QString code = m_entry.line(row).side(side).code;
        // A side with no account code has no budget to show.
        if (!code.isEmpty())
            showBudgetPopup(code);
    });
    return m_linesView;
}

QWidget* TInput3::buildButtons() {
    m_buttons = new VoucherButtonsView;
    m_save = m_buttons->saveButton();
    // Each button is paired with a member-function pointer and connected in the loop below.
    const std::pair<QPushButton*, void (TInput3::*)()> actions[] = {
        {m_buttons->newButton(), &TInput3::onNew},
        {m_save, &TInput3::onSave},
        {m_buttons->insertLineButton(), &TInput3::onInsertLine},
        {m_buttons->deleteLineButton(), &TInput3::onDeleteLine},
        {m_buttons->revertButton(), &TInput3::onRevert},
        {m_buttons->copyButton(), &TInput3::onCopy},
        {m_buttons->deleteButton(), &TInput3::onDelete},
        {m_buttons->templateButton(), &TInput3::onTemplate},
        {m_buttons->sideWorkButton(), &TInput3::onSideWork},
    };
    for (const auto& [button, action] : actions)
        connect(button, &QPushButton::clicked, this, action);
    // The single-voucher print presets the number of the voucher on screen; the other print does
    // not.
    connect(m_buttons->printOneButton(), &QPushButton::clicked, this, [this] { onPrintVouchers(true); });
    connect(m_buttons->printVouchersButton(), &QPushButton::clicked, this,
            [this] { onPrintVouchers(false); });
    connect(m_buttons->printJournalButton(), &QPushButton::clicked, this, &TInput3::onPrintJournal);
    connect(m_buttons->statementsButton(), &QPushButton::clicked, this, &TInput3::onStatements);
    return m_buttons;
}

bool TInput3::prepare(std::optional<int> voucherToOpen) {
    // RightsMode 1 keeps the user in the unit chosen at the main menu.
    m_unitBox->setEnabled(m_session.rightsMode != 1);
    // When the entry cannot open, nothing below runs and the pickers are not created.
    if (!m_entry.open(voucherToOpen))
        return false;
    setWindowTitle(dataPathCaption(m_session.dataPath));
    // prepare runs again after onSideWork, and each make_unique replaces the picker made before.
    m_accountPicker = std::make_unique<Tkamoku_SEL>(m_session, m_prompter, this);
    m_subPicker = std::make_unique<Thojo_SEL>(m_session, this);
    m_debitList = std::make_unique<TWKTBL0>(m_session, m_prompter, *m_accountPicker, this);
    m_creditList = std::make_unique<TWKTBL1>(m_session, m_prompter, *m_accountPicker, this);
    m_unitBox->clear();
    for (const auto& u : m_entry.units())
        m_unitBox->addItem(removeSpaces(u.name), u.unit);
    refreshAll();
    m_day->setFocus();
    return true;
}

// A K9Error while preparing is reported and gives Rejected without showing the dialog; otherwise
// the dialog runs modally.
int TInput3::run(std::optional<int> voucherToOpen) {
    try {
        if (!prepare(voucherToOpen))
            return QDialog::Rejected;
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return QDialog::Rejected;
    }
    return exec();
}

// --- drawing

void TInput3::refreshAll() {
    refreshHeader();
    for (int row = 0; row < kVoucherLines; ++row)
        refreshLine(row);
    refreshTotals();
}

void TInput3::refreshHeader() {
    m_header->showEntry(m_entry);
    m_buttons->showEntry(m_entry);
    // A read-only voucher locks the whole grid, along with the header and buttons drawn above.
    m_linesView->setLinesReadOnly(m_entry.isReadOnly());
}

QLabel* TInput3::debitTotal() const {
    return m_buttons->debitTotal();
}
QLabel* TInput3::creditTotal() const {
    return m_buttons->creditTotal();
}
QPushButton* TInput3::templateButton() const {
    return m_buttons->templateButton();
}
QLineEdit* TInput3::field(int row, Field f) const {
    return m_linesView->field(row, f);
}

void TInput3::refreshLine(int row) {
    m_linesView->showLine(row, m_entry.line(row));
}

void TInput3::refreshTotals() {
    m_buttons->showTotals(m_entry.totals());
}

// --- keys

bool TInput3::eventFilter(QObject* watched, QEvent* event) {
    // Only line edits are handled here; every other watched object goes straight to the base
    // filter.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    const std::optional<FieldPos> at = VoucherLinesView::positionOf(edit);
    const bool isLineField = at.has_value();
    const int row = at ? at->row : -1;
    // Header edits have no grid position, so row -1 and DebitCode are placeholders that only
    // line-field branches read.
    const Field f = at ? at->field : DebitCode;

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isLineField)
            return fieldKey(row, f, key);
        return headerKey(edit, key);
    }
    case QEvent::FocusIn: {
        if (isLineField) {
            // m_row remembers the last grid row entered; insert and delete act on it, and
            // headerKey returns to it.
            m_row = row;
            // When the entry gives a text to show on entering, it replaces the field's text before
            // the selection below.
            if (const auto shown = m_entry.fieldEntered(row, f, edit->text()))
                edit->setText(*shown);
        }
        // A field reached by Enter, Tab or an arrow key has all of its text selected, so that
        // typing replaces it; a mouse click puts the cursor where it was clicked.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            edit->selectAll();
        break;
    }
    case QEvent::FocusOut: {
        // A message box, a picker or another window taking the focus does not leave the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (isLineField) {
            // While m_busy is set the focus is being moved by this code, so the field is not
            // committed again; a refused text keeps the cursor there.
            if (!m_busy && !commitField(row, f)) {
                stayIn(edit);
                break;
            }
            // Leaving an amount by any key or click shows it formatted.
            if (isAmountField(f))
                setEntryText(edit, m_entry.line(row).side(sideOf(f)).amount.format());
        } else if (!m_busy && (edit == m_year || edit == m_month)) {
            checkHeaderField(edit);
        } else if (!m_busy && edit == m_day) {
            m_savedLabel->setVisible(false);
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// On a refused date part the message is shown, the field is emptied and refocused under m_busy,
// and false tells the caller to stop.
bool TInput3::checkHeaderField(QLineEdit* edit) {
    const auto message = m_entry.checkDateField(*m_header->dateFieldOf(edit), edit->text());
    if (!message)
        return true;
    m_busy = true;
    m_prompter.message(message->text, message->icon);
    edit->clear();
    edit->setFocus();
    m_busy = false;
    return false;
}

bool TInput3::headerKey(QLineEdit* edit, QKeyEvent* key) {
    // Keys in the number-search box and other non-date edits are passed on untouched.
    const std::optional<DateField> at = m_header->dateFieldOf(edit);
    if (!at)
        return false;
    const DateKeyStep step = dateKeyStep(*at, entryKeyOf(key->key()), edit->text());
    if (!step.handled)
        return false;
    // A date part that fails its check keeps the key consumed and the cursor in place.
    if (step.check && !checkHeaderField(edit))
        return true;
    if (step.to) {
        m_header->dateEdit(*step.to)->setFocus();
    } else if (step.toLines) {
        m_savedLabel->setVisible(false);
        // Leaving the date for the grid goes to the debit code of the row last entered.
        moveTo({m_row, DebitCode});
    }
    return true;
}

bool TInput3::fieldKey(int row, Field f, QKeyEvent* key) {
    QLineEdit* e = field(row, f);
    // The key, its typed text and whether Ctrl is held are given to lineKeyStep, which decides
    // what happens without touching widgets.
    LineKey k{entryKeyOf(key->key()), key->text(), (key->modifiers() & Qt::ControlModifier) != 0, QString()};
    if (isAmountField(f)) {
        // What the key types replaces the selected text: "5/" typed over 12,500 gives 5000.
        k.textBefore = e->text();
        // With all of 12,500 selected, textBefore becomes empty, so the step sees only what the
        // key adds.
        if (e->hasSelectedText())
            k.textBefore.remove(e->selectionStart(), e->selectedText().size());
    }
    const LineKeyStep step = lineKeyStep({row, f}, k, m_entry.line(row), m_entry.isReadOnly());
    using Action = LineKeyStep::Action;
    switch (step.action) {
    case Action::Pass:
        // Pass returns false, so the line edit handles the key as usual.
        return false;
    case Action::Swallow:
        return true;
    case Action::Enter:
        enterOn(row, f);
        return true;
    case Action::CopyLineAbove:
        // Busy during the copy, so moving the cursor to the next field does not commit the copied
        // text a second time.
        m_busy = true;
        if (m_entry.copyLineAbove(row)) {
            refreshLine(row);
            refreshTotals();
            moveTo(step.to);
        }
        m_busy = false;
        return true;
    case Action::SetText:
        // An unchanged text is not set again, so the cursor is not moved to the end for nothing.
        if (step.text != e->text())
            e->setText(step.text);
        return true;
    case Action::CommitThenPass:
        // Tab moves on as the toolkit does, once the field's text is accepted.
        if (commitField(row, f))
            return false;
        // A refused text stays selected and the key is consumed, so the focus does not leave the
        // field.
        e->selectAll();
        return true;
    case Action::CommitThenMove:
        if (!commitField(row, f)) {
            e->selectAll();
        } else if (step.toDate) {
            // The field is already committed, so m_busy keeps its focus-out from committing it
            // again on the way to the day.
            m_busy = true;
            m_day->setFocus();
            m_busy = false;
        } else {
            moveTo(step.to);
        }
        return true;
    }
    return false;
}

void TInput3::moveTo(FieldPos to) {
    // Out-of-range rows are pulled in: row -1 goes to 0 and row kVoucherLines goes to the last
    // line.
    to.row = std::clamp(to.row, 0, kVoucherLines - 1);
    QLineEdit* e = field(to.row, to.field);
    // The earlier m_busy is restored, not cleared, so a caller that is already busy stays busy.
    const bool wasBusy = m_busy;
    m_busy = true;
    m_row = to.row;
    e->setFocus();
    e->selectAll();
    m_linesView->reveal(e);
    m_busy = wasBusy;
}

void TInput3::stayIn(QLineEdit* edit) {
    // After the message the cursor returns to the field (a click elsewhere had moved it).
    QTimer::singleShot(0, edit, [this, edit] {
        const bool wasBusy = m_busy;
        m_busy = true;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        m_linesView->reveal(edit);
        m_busy = wasBusy;
    });
}

bool TInput3::commitField(int row, Field f) {
    const bool wasBusy = m_busy;
    // A refused text's message takes the focus: the field is not left meanwhile.
    m_busy = true;
    bool accepted = true;
    // If commitText throws, accepted stays true: the error is reported and the line is redrawn
    // from the entry.
    try {
        accepted = m_entry.commitText(row, f, field(row, f)->text());
    } catch (const K9Error& err) {
        m_prompter.reportError(err.message());
    }
    if (accepted) {
        refreshLine(row);
        refreshTotals();
    }
    m_busy = wasBusy;
    return accepted;
}

bool TInput3::commitCurrent() {
    QWidget* w = focusWidget();
    auto* e = qobject_cast<QLineEdit*>(w);
    const std::optional<FieldPos> at = VoucherLinesView::positionOf(e);
    // The focus outside a grid field counts as success; false comes only from a refused text,
    // after which the refocus is queued.
    if (!e || !at || commitField(at->row, at->field))
        return true;
    stayIn(e);
    return false;
}

void TInput3::enterOn(int row, Field f) {
    m_busy = true;
    try {
        // The entry decides what Enter does with the text: accept it, open a picker, replace the
        // text, or name the next field.
        EnterStep step = m_entry.enterField(row, f, field(row, f)->text());
        if (step.picker != EntryPicker::None)
            step = runPicker(row, f, step);
        if (step.fieldText)
            setEntryText(field(row, f), *step.fieldText);
        if (step.next) {
            refreshLine(row);
            // The budget popup opens only for an account just chosen and only while the header's
            // popup box is ticked.
            if (!step.chosenAccount.isEmpty() && m_budgetPopup->isChecked())
                showBudgetPopup(step.chosenAccount);
        }
        // A refused text stays in its field, selected, with the cursor.
        moveTo(step.next.value_or(FieldPos{row, f}));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        refreshLine(row);
    }
    refreshTotals();
    m_busy = false;
}

EnterStep TInput3::runPicker(int row, Field f, const EnterStep& step) {
    const Side side = sideOf(f);
    switch (step.picker) {
    case EntryPicker::Account: {
        std::optional<QString> code;
        // A cancelled account picker gives nullopt to the entry.
        if (const auto picked = m_accountPicker->choose(step.near))
            code = picked->code.trimmed();
        return m_entry.accountChosen(row, side, code);
    }
    case EntryPicker::DebitLearning:
    case EntryPicker::CreditLearning: {
        const bool chosen =
            step.picker == EntryPicker::DebitLearning ? m_debitList->pick() : m_creditList->pick();
        return m_entry.accountChosen(row, side,
                                     chosen ? std::optional(m_entry.learnedAccount(side)) : std::nullopt);
    }
    case EntryPicker::SubAccount: {
        QString code = step.near;
        // A cancelled sub-account picker passes the typed text on unchanged.
        if (const auto picked = m_subPicker->pick(step.account, step.near))
            code = picked->code;
        return m_entry.subAccountChosen(row, side, code);
    }
    case EntryPicker::Description: {
        // The description picker is created afresh for each Enter, and its result goes to the
        // entry even when nothing was picked.
        Ttekiyou picker(m_session, m_prompter, this);
        return m_entry.descriptionChosen(row, picker.pick());
    }
    case EntryPicker::None:
        break;
    }
    return step;
}

// --- buttons

void TInput3::afterReload() {
    refreshAll();
    // Row 0 becomes the remembered row, matching the grid scrolled to its top.
    m_row = 0;
    const bool wasBusy = m_busy;
    m_busy = true;
    m_linesView->verticalScrollBar()->setValue(0);
    // Another voucher is shown: "書込完了" belonged to the one before.
    m_savedLabel->setVisible(false);
    // The day gets the focus only while the entry tab is current, so a reload on leaving the tab
    // does not pull focus back to it.
    if (m_tabs->currentIndex() == 0) {
        m_day->setFocus();
        m_day->selectAll();
    }
    m_busy = wasBusy;
}

void TInput3::onSave() {
    if (!commitCurrent())
        return;
    // The save button stays disabled until the save has finished, so a second click cannot start
    // another save.
    m_save->setEnabled(false);
    m_busy = true;
    // Moving to the day under m_busy leaves the field that was current without committing it
    // again.
    m_day->setFocus();
    m_busy = false;
    bool saved = false;
    try {
        saved = m_entry.save();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    afterReload();
    // afterReload hides the notice, so it has to be shown again after the reload and only when the
    // save succeeded.
    m_savedLabel->setVisible(saved);
    m_save->setEnabled(!m_entry.isReadOnly());
}

void TInput3::runOperation(bool commitFirst, const std::function<bool()>& operation) {
    // The operation returns true when another voucher or state is loaded; only then is the screen
    // reloaded, and a K9Error leaves the screen as it was.
    if (commitFirst && !commitCurrent())
        return;
    try {
        if (operation())
            afterReload();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

void TInput3::onNew() {
    runOperation(true, [this] { return m_entry.startNew(); });
}

void TInput3::onInsertLine() {
    // Both line operations do nothing on a read-only voucher or on a refused current field.
    if (m_entry.isReadOnly() || !commitCurrent())
        return;
    const int row = m_row;
    if (m_entry.insertLine(row)) {
        refreshAll();
        // The cursor goes to the row below the one it was on, clamped to the last row by moveTo.
        moveTo({row + 1, DebitCode});
    }
}

void TInput3::onDeleteLine() {
    if (m_entry.isReadOnly() || !commitCurrent())
        return;
    const int row = m_row;
    m_entry.deleteLine(row);
    refreshAll();
    // After the delete the cursor stays on the same row number.
    moveTo({row, DebitCode});
}

void TInput3::onRevert() {
    try {
        m_entry.revert();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    // The screen reloads even when reverting reported an error.
    afterReload();
}

void TInput3::onCopy() {
    runOperation(true, [this] { return m_entry.copyCurrent(); });
}

void TInput3::onDelete() {
    // Nothing is committed first, since the voucher on screen is being deleted.
    runOperation(false, [this] { return m_entry.deleteCurrent(); });
}

void TInput3::onBrowse(VoucherEntry::Move move) {
    runOperation(true, [this, move] { return m_entry.browse(move); });
}

void TInput3::onNumberSearch() {
    bool ok = false;
    const int sNo = m_numberSearch->text().trimmed().toInt(&ok);
    // Text that is not a whole number is ignored; " 12 " opens voucher 12.
    if (ok)
        runOperation(false, [this, sNo] { return m_entry.openNumber(sNo); });
}

void TInput3::onUnitChosen(int index) {
    const int unit = m_unitBox->itemData(index).toInt();
    if (!commitCurrent()) {
        // The combo box already shows the new choice; redrawing the header from the entry puts the
        // old one back.
        refreshHeader();
        return;
    }
    try {
        if (m_entry.changeUnit(unit)) {
            afterReload();
            return;
        }
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    refreshHeader(); // the previous choice stays
}

void TInput3::onTabChanged(int index) {
    // m_tabIndex holds the tab that was current before this change, since QTabWidget reports only
    // the new index.
    const int previous = m_tabIndex;
    if (index == previous)
        return;
    auto stay = [&] {
        // The signal is blocked so that switching back does not run this handler again.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(previous);
    };
    if (previous == 0) {
        // Typed lines of a voucher are saved or dropped before the journal is shown.
        if (!commitCurrent() || !m_entry.confirmLeave()) {
            stay();
            return;
        }
        // The entry is reloaded on leaving, so the tab later returns to what the entry holds after
        // confirmLeave.
        afterReload();
    } else if (previous == 2 && !m_searchTab->confirmChanges()) {
        stay();
        return;
    }
    m_tabIndex = index;
    switch (index) {
    case 0:
        openChosenVoucher();
        break;
    case 1:
        // Entering the list tab drops any voucher still pending from an earlier choice.
        m_voucherToOpen.reset();
        m_listTab->entered();
        break;
    case 2:
        m_searchTab->entered();
        break;
    default:
        break;
    }
}

void TInput3::openChosenVoucher() {
    if (!m_voucherToOpen)
        return;
    const auto [sNo, unit] = *m_voucherToOpen;
    // The pending choice is cleared before opening, so a failed open is not retried on the next
    // visit; the screen reloads either way.
    m_voucherToOpen.reset();
    try {
        m_entry.openChosen(sNo, unit);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    afterReload();
}

void TInput3::reject() {
    // Escape or closing the window first commits the current field, then asks to save or drop; a
    // refusal keeps the dialog open.
    if (!commitCurrent())
        return;
    if (!m_entry.confirmLeave()) {
        refreshAll();
        return;
    }
    QDialog::reject();
}

void TInput3::onTemplate() {
    // The template screen works on the voucher as last loaded or saved: unsaved lines are
    // saved or dropped first.
    if (!m_entry.confirmLeave())
        return;
    afterReload();
    // A new voucher opens the template screen to select lines; an existing one opens it to
    // register the voucher as a template.
    const bool isNew = m_entry.isNewMode();
    journal::TemplateVoucher info{m_entry.entryUnit(), m_entry.entryUnitName(), m_entry.adjusting ? 1 : 0,
                                  m_entry.unsettled ? 1 : 0};
    TShiwakeMem3 screen(
        m_session, m_prompter, isNew ? TShiwakeMem3::Mode::Select : TShiwakeMem3::Mode::Register,
        m_entry.buffer(), info,
        [this](const QString& code) { return m_entry.chart().account(code) != nullptr; }, this);
    m_runTemplates(screen);
    // Lines are loaded only when a template was chosen for a new voucher and the screen is still
    // in select mode.
    if (!screen.templateChosen() || !isNew || screen.mode() != TShiwakeMem3::Mode::Select)
        return;
    m_entry.loadTemplateLines(screen.loaded().buffer);
    refreshAll();
    moveTo({0, DebitCode});
    // After moveTo has revealed the first line, the cursor goes on to the day.
    m_day->setFocus();
}

void TInput3::onSideWork() {
    // The tools rewrite the journal: unsaved lines are saved or dropped first, and the entry
    // opens again afterwards on what the tools left.
    if (!m_entry.confirmLeave())
        return;
    {
        TInput_Work2 screen(m_session, m_prompter, m_sideWorkOpeners, this);
        m_runSideWork(screen);
    }
    try {
        // prepare rebuilds the pickers and unit list for whatever the tools left; a false result
        // is not acted on.
        prepare(std::nullopt);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

void TInput3::onPrintVouchers(bool preset) {
    // While printing, the session's current unit carries the name without spaces; the entry's own
    // name is put back after a K9Error too.
    m_session.setCurrentUnit(m_entry.entryUnit(), removeSpaces(m_entry.entryUnitName()));
    try {
        refreshSubAccountNames(m_session);
        TInput3PForm dialog(m_session, m_prompter, this);
        // m_totalUnits is passed on to the print dialog unchanged.
        dialog.setTotalUnitsRunner(m_totalUnits);
        if (preset)
            dialog.preset(m_entry.voucherNo());
        m_runPrint(dialog);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    m_session.setCurrentUnit(m_entry.entryUnit(), m_entry.entryUnitName());
}

void TInput3::onPrintJournal() {
    m_session.setCurrentUnit(m_entry.entryUnit(), removeSpaces(m_entry.entryUnitName()));
    try {
        refreshSubAccountNames(m_session);
        Tinput3PForm2 dialog(m_session, m_prompter, this);
        dialog.setTotalUnitsRunner(m_totalUnits);
        m_runPrint(dialog);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    m_session.setCurrentUnit(m_entry.entryUnit(), m_entry.entryUnitName());
}

void TInput3::setStatementsOpener(std::function<void(QWidget* parent, long long voucherNo)> open) {
    m_openStatements = std::move(open);
    // An empty opener leaves the statements button disabled.
    m_buttons->statementsButton()->setEnabled(static_cast<bool>(m_openStatements));
}

void TInput3::onStatements() {
    // Unsaved lines are saved or dropped first, so the statements print what the books hold. The
    // screen opens on the voucher that was on screen (a new voucher saved now keeps its number,
    // while the entry moves on to the next one).
    const long long shown = m_entry.voucherNo();
    // Nothing opens without an opener or when leaving is refused.
    if (!m_openStatements || !m_entry.confirmLeave())
        return;
    m_openStatements(this, shown);
}

void TInput3::showBudgetPopup(const QString& code) {
    // A new popup is made for each call, for the entry's unit and the given account code.
    TInput_Work3 popup(m_session, m_prompter, m_entry.entryUnit(), code, this);
    m_runPopup(popup);
}

} // namespace k9
