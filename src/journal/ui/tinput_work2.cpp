// SPDX-License-Identifier: GPL-3.0-or-later
// The side-work screens as widgets; see tinput_work2.h.
#include "journal/ui/tinput_work2.h"

#include "journal/ui/entrypieces.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/yearheader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace k9 {
namespace {

// Builds a push button with an object name, so button() and findChild can look it up by that name
// rather than by its caption.
QPushButton* namedButton(const QString& text, const QString& name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

// Every date field on these screens shows year/month/day as "yyyy/MM/dd" and opens a calendar
// popup.
QDateEdit* dateEdit(const QDate& date) {
    auto* e = new QDateEdit(date);
    e->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    e->setCalendarPopup(true);
    return e;
}

// Caps the field at `chars` characters and sizes it to the width of `chars + 3` zero digits. For
// example, with `chars` 6 and a zero 8 px wide, the field is 72 px wide, which leaves room for the
// frame.
QLineEdit* shortEdit(int chars) {
    auto* e = new QLineEdit;
    e->setMaxLength(chars);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 3));
    return e;
}

// Only key presses count. Both the main Return key and the keypad Enter key are taken as Enter;
// key releases and other events give false.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter in an account-code field: the field and the name beside it take what the state says.
void showEntered(QLineEdit* edit, QLabel* name, const ToolAccountEnter& entered) {
    // The code and name come back from the state, not from what was typed. Focus is kept and the
    // text is selected, so the next keystroke replaces the whole code.
    edit->setText(entered.code);
    name->setText(entered.name);
    edit->setFocus();
    edit->selectAll();
}

QLabel* note(const QString& text) {
    // The text is copied before replacing, because the argument is const. CRLF pairs become plain
    // newlines so the word-wrapped label shows one break, not two.
    auto* l = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    l->setWordWrap(true);
    return l;
}

} // namespace

// --- TInput_Work2 -----------------------------------------------------------------------

TInput_Work2::TInput_Work2(Session& session, Prompter& prompter, SideWorkOpeners openers, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_state(session, prompter),
      m_openers(std::move(openers)), m_pickers(entryPickers(session, prompter, this)) {
    setWindowTitle(m_state.caption());
    auto* v = new QVBoxLayout(this);
    // Both warnings are shown in one red label, joined by a newline.
    auto* warn = note(sidework::kBackupWarning + QLatin1Char('\n') + sidework::kExpertWarning);
    warn->setStyleSheet(QStringLiteral("color: #b00000;"));
    v->addWidget(warn);
    auto* grid = new QGridLayout;
    v->addLayout(grid);
    int row = 0;
    // `grid` and `row` are captured by reference, so each call fills the next grid row: the number
    // goes in column 0, the button in column 1 and the optional widget in column 2. Code that
    // places its own widget afterwards must advance `row` itself.
    const auto add = [&](const QString& number, QPushButton* button, QWidget* beside) {
        grid->addWidget(new QLabel(number), row, 0);
        grid->addWidget(button, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    // Puts the widgets in one borderless row with a trailing stretch, so they pack to the left of
    // column 2 instead of spreading across it.
    const auto hbox = [](std::initializer_list<QWidget*> widgets) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : widgets)
            h->addWidget(x);
        h->addStretch(1);
        return w;
    };

    // 1 伝票番号の付替え
    auto* renumber = namedButton(QStringLiteral("伝票番号の付替え"), QStringLiteral("renumber"));
    // Which radio starts checked follows `m_state.scheme`: 0 checks the overall serial, anything
    // else checks per-unit. readInputs maps them back to 0 and 1 the same way.
    m_serial = new QRadioButton(QStringLiteral("全体の連番"));
    m_perUnit = new QRadioButton(QStringLiteral("部門別の連番(既定)"));
    (m_state.scheme == 0 ? m_serial : m_perUnit)->setChecked(true);
    // Both radios share the group box as their parent, which makes them mutually exclusive.
    auto* numbering = new QGroupBox(QStringLiteral("伝票番号"));
    auto* nh = new QHBoxLayout(numbering);
    nh->addWidget(m_serial);
    nh->addWidget(m_perUnit);
    add(QStringLiteral("1"), renumber, hbox({new QLabel(sidework::kRenumberLabel), numbering}));

    // 2 学習箱の再編成
    auto* learning = namedButton(QStringLiteral("学習箱の再編成"), QStringLiteral("learning"));
    m_range = new QCheckBox(QStringLiteral("範囲選択"));
    // The tick starts from the state. done() writes it back on every close, even when the rebuild
    // button was never pressed.
    m_range->setChecked(m_state.descriptionsPerUnit);
    learning->setToolTip(
        QString(sidework::kLearningHint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    add(QStringLiteral("2"), learning, hbox({m_range}));

    // 3 伝票削除の実行
    auto* remove = namedButton(QStringLiteral("伝票削除の実行"), QStringLiteral("delete"));
    m_deleteFrom = shortEdit(6);
    m_deleteTo = shortEdit(6);
    m_deleteAll = new QCheckBox(QStringLiteral("全部門"));
    add(QStringLiteral("3"), remove,
        hbox({new QLabel(QStringLiteral("伝票番号の範囲")), m_deleteFrom, new QLabel(QStringLiteral("～")),
              m_deleteTo, m_deleteAll}));

    // 4 ＣＳＶ入力・出力 (and the import shown on a double-click)
    auto* csv = namedButton(QStringLiteral("ＣＳＶ入力・出力"), QStringLiteral("csv"));
    csv->setToolTip(sidework::kCsvHint);
    // The button is disabled when no CSV opener was supplied. The click handler checks the opener
    // again before calling it.
    csv->setEnabled(static_cast<bool>(m_openers.csv));
    m_csvImport = namedButton(QStringLiteral("ＣＳＶ伝票の読込"), QStringLiteral("csvImport"));
    // The import button stays hidden until a double-click on an empty part of the dialog (see
    // mouseDoubleClickEvent). It is also disabled when no import opener exists.
    m_csvImport->setVisible(false);
    m_csvImport->setEnabled(static_cast<bool>(m_openers.csvImport));
    add(QStringLiteral("4"), csv, hbox({m_csvImport}));

    // 5 科目コードの付け替え
    auto* recode = namedButton(QStringLiteral("科目コードの付け替え"), QStringLiteral("recode"));
    add(QStringLiteral("5"), recode, nullptr);

    // 6 補助コードの削除
    auto* removeSub = namedButton(QStringLiteral("補助コードの削除"), QStringLiteral("removeSub"));
    m_removeCode = shortEdit(5);
    m_removeName = new QLabel;
    add(QStringLiteral("6"), removeSub,
        hbox({new QLabel(QStringLiteral("削除対象の科目コード")), m_removeCode, m_removeName}));
    // The name beside the field follows every change to the code. Enter is handled separately by
    // the event filter, which can replace the code itself.
    connect(m_removeCode, &QLineEdit::textChanged, this,
            [this](const QString& code) { m_removeName->setText(m_state.accountName(code)); });
    // Routes this field's events through eventFilter, so Enter there is caught before the dialog
    // sees it.
    m_removeCode->installEventFilter(this);

    // 7 一括設定の実行
    auto* taxSet = namedButton(QStringLiteral("一括設定の実行"), QStringLiteral("taxSet"));
    m_taxMode = new QComboBox;
    m_taxMode->addItems({QStringLiteral("設　定"), QStringLiteral("解　除"), QStringLiteral("すべて解除")});
    m_taxFrom = shortEdit(2);
    m_taxTo = shortEdit(2);
    // Both period fields start from the state's period. readInputs copies them back before each
    // action.
    m_periodFrom = dateEdit(m_state.periodFrom);
    m_periodTo = dateEdit(m_state.periodTo);
    QStringList classes;
    const QStringList names = m_state.taxClassNames();
    for (int i = 0; i < names.size(); ++i)
        classes << QStringLiteral("%1 %2").arg(i).arg(names[i]);
    auto* classList = new QLabel(classes.join(QStringLiteral("　")));
    add(QStringLiteral("7"), taxSet,
        hbox({new QLabel(QStringLiteral("消費税区分の一括設定")), m_taxMode,
              new QLabel(QStringLiteral("消費税区分コードを入力")), m_taxFrom,
              new QLabel(QStringLiteral("～")), m_taxTo, new QLabel(QStringLiteral("期間範囲")), m_periodFrom,
              new QLabel(QStringLiteral("～")), m_periodTo}));
    // The class list goes in column 2 of the row after item 7. `row++` moves past it, so item 8
    // lands below.
    grid->addWidget(classList, row++, 2);

    // 8 一括変更の実行
    auto* taxChange = namedButton(QStringLiteral("一括変更の実行"), QStringLiteral("taxChange"));
    m_changeFrom = shortEdit(2);
    m_changeTo = shortEdit(2);
    add(QStringLiteral("8"), taxChange,
        hbox({new QLabel(QStringLiteral("消費税区分の一括変更")), m_changeFrom,
              new QLabel(QStringLiteral("→")), m_changeTo}));

    // 9 表示科目の設定
    auto* display = namedButton(QStringLiteral("表示科目の設定"), QStringLiteral("display"));
    display->setEnabled(static_cast<bool>(m_openers.displaySelection));
    add(QStringLiteral("9"), display, note(sidework::kDisplayHint));

    // 10 伝票の部門変更, 11 期間指定した伝票の読込
    auto* move = namedButton(QStringLiteral("伝票の部門変更"), QStringLiteral("move"));
    add(QStringLiteral("10"), move, nullptr);
    auto* load = namedButton(QStringLiteral("期間指定した伝票の読込"), QStringLiteral("load"));
    add(QStringLiteral("11"), load, nullptr);

    auto* close = namedButton(QStringLiteral("閉じる"), QStringLiteral("close"));
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(close);
    v->addLayout(foot);

    // Gives the input widgets fixed object names, so they can be found by name the same way the
    // buttons are.
    const std::pair<QWidget*, const char*> objectNames[] = {
        {m_serial, "serial"},         {m_perUnit, "perUnit"},       {m_range, "range"},
        {m_deleteFrom, "deleteFrom"}, {m_deleteTo, "deleteTo"},     {m_deleteAll, "deleteAll"},
        {m_removeCode, "removeCode"}, {m_removeName, "removeName"}, {m_taxMode, "taxMode"},
        {m_taxFrom, "taxFrom"},       {m_taxTo, "taxTo"},           {m_periodFrom, "periodFrom"},
        {m_periodTo, "periodTo"},     {m_changeFrom, "changeFrom"}, {m_changeTo, "changeTo"}};
    for (const auto& [widget, name] : objectNames)
        widget->setObjectName(QLatin1String(name));

    // Each state action below first copies every widget into the state through readInputs.
    // closeAfter then closes the dialog only when the action returns true.
    connect(renumber, &QPushButton::clicked, this, [this] {
        readInputs();
        closeAfter(m_state.renumber());
    });
    connect(learning, &QPushButton::clicked, this, [this] {
        readInputs();
        closeAfter(m_state.rebuildLearning());
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        readInputs();
        closeAfter(m_state.deleteRange());
    });
    // The CSV screens get the session's current unit number and name. Nothing is read into the
    // state first.
    connect(csv, &QPushButton::clicked, this, [this] {
        if (m_openers.csv)
            m_openers.csv(this, m_session.currentUnit, m_session.currentUnitName);
    });
    connect(m_csvImport, &QPushButton::clicked, this, [this] {
        if (m_openers.csvImport)
            m_openers.csvImport(this, m_session.currentUnit, m_session.currentUnitName);
    });
    // Account recoding runs TdenpyoReNo through m_runDialog, then closes this dialog whatever
    // happened on that screen.
    connect(recode, &QPushButton::clicked, this, [this] {
        TdenpyoReNo screen(m_session, m_prompter, this);
        m_runDialog(screen);
        closeAfter(true);
    });
    // These actions ignore any result, so the dialog stays open for further work.
    connect(removeSub, &QPushButton::clicked, this, [this] {
        readInputs();
        m_state.removeSubAccounts();
    });
    connect(taxSet, &QPushButton::clicked, this, [this] {
        readInputs();
        m_state.setTaxes();
    });
    connect(taxChange, &QPushButton::clicked, this, [this] {
        readInputs();
        m_state.changeTaxes();
    });
    connect(display, &QPushButton::clicked, this, [this] {
        if (m_openers.displaySelection)
            m_openers.displaySelection(this);
    });
    // The unit move and the period load run their own screens and leave this dialog open. The load
    // screen is given the current date as its "today".
    connect(move, &QPushButton::clicked, this, [this] {
        Tdenpyo_Bhenkou screen(m_session, m_prompter, this);
        m_runDialog(screen);
    });
    connect(load, &QPushButton::clicked, this, [this] {
        Tdenpyo_Load screen(m_session, m_prompter, QDate::currentDate(), this);
        m_runDialog(screen);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Looks up a button by object name among all descendants. It returns null when no button has that
// name.
QPushButton* TInput_Work2::button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

// Copies every field into the state, whichever action will run. The tax mode is the combo's index
// cast straight to TaxBulkMode, so the item order (設定, 解除, すべて解除) is tied to that enum's values.
void TInput_Work2::readInputs() {
    m_state.scheme = m_serial->isChecked() ? 0 : 1;
    m_state.descriptionsPerUnit = m_range->isChecked();
    m_state.deleteFrom = m_deleteFrom->text();
    m_state.deleteTo = m_deleteTo->text();
    m_state.deleteAllUnits = m_deleteAll->isChecked();
    m_state.removeAccount = m_removeCode->text();
    m_state.taxMode = static_cast<TaxBulkMode>(m_taxMode->currentIndex());
    m_state.taxFrom = m_taxFrom->text();
    m_state.taxTo = m_taxTo->text();
    m_state.periodFrom = m_periodFrom->date();
    m_state.periodTo = m_periodTo->date();
    m_state.changeFrom = m_changeFrom->text();
    m_state.changeTo = m_changeTo->text();
}

// Actions report whether the dialog should close; false leaves it open.
void TInput_Work2::closeAfter(bool closes) {
    if (closes)
        accept();
}

// childAt gives null only when the point is on the dialog's own background. A double-click on a
// label or button therefore does not reveal the import.
void TInput_Work2::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click on the screen itself (no control under it) shows the CSV import.
    if (childAt(event->position().toPoint()) == nullptr)
        m_csvImport->setVisible(true);
    // The base handler still runs whether or not the import was shown.
    QDialog::mouseDoubleClickEvent(event);
}

// Enter in the removal code field asks the state to resolve the typed code with the pickers, then
// shows the code and name it returns. Returning true consumes the key, so the dialog does not act
// on Enter as well.
bool TInput_Work2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_removeCode && isEnter(event)) {
        showEntered(m_removeCode, m_removeName, m_state.enterRemoveAccount(m_removeCode->text(), m_pickers));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs for every way the dialog ends (accept, reject or close). It saves the 範囲選択 tick and lets
// the state close before the base class finishes the dialog.
void TInput_Work2::done(int result) {
    m_state.descriptionsPerUnit = m_range->isChecked();
    m_state.close();
    QDialog::done(result);
}

// --- TdenpyoReNo -------------------------------------------------------------------------

TdenpyoReNo::TdenpyoReNo(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_state(session, prompter), m_pickers(entryPickers(session, prompter, this)) {
    // The caption on this screen is fixed, unlike TInput_Work2's, which comes from the state.
    setWindowTitle(QStringLiteral("伝票の科目コードの付替"));
    auto* v = new QVBoxLayout(this);
    auto* warn = new QLabel(QStringLiteral("必ずバックアップを取ってから実行してください。"));
    warn->setStyleSheet(QStringLiteral("color: #b00000;"));
    v->addWidget(warn);
    auto* h = new QHBoxLayout;
    v->addLayout(h);
    // Starts with 20 empty rows of old-code/new-code pairs. showRows can grow the table when a
    // loaded list is longer.
    m_grid = new QTableWidget(20, 2);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("OldCode"), QStringLiteral("NewCode")});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    h->addWidget(m_grid, 1);
    auto* side = new QVBoxLayout;
    h->addLayout(side);
    auto* units = new QGroupBox(QStringLiteral("部門"));
    auto* uv = new QVBoxLayout(units);
    m_allUnits = new QCheckBox(QStringLiteral("全て　チェックを外すと下記選択が有効"));
    // "全て" starts ticked, so by default every unit and the whole period apply. The unit combo
    // stores each unit number as item data.
    m_allUnits->setChecked(true);
    m_unit = new QComboBox;
    for (const ToolUnit& u : m_state.units())
        m_unit->addItem(u.name, u.unit);
    uv->addWidget(m_allUnits);
    uv->addWidget(m_unit);
    side->addWidget(units);
    auto* period = new QGroupBox(QStringLiteral("期間"));
    auto* pv = new QVBoxLayout(period);
    m_allPeriod = new QCheckBox(QStringLiteral("全て　チェックを外すと下記選択が有効"));
    m_allPeriod->setChecked(true);
    m_from = dateEdit(m_state.from);
    m_to = dateEdit(m_state.to);
    pv->addWidget(m_allPeriod);
    pv->addWidget(m_from);
    pv->addWidget(m_to);
    side->addWidget(period);
    auto* accounts = namedButton(QStringLiteral("科目コードの付け替え"), QStringLiteral("accounts"));
    side->addWidget(accounts);
    auto* subs = new QGroupBox(QStringLiteral("補助コードの付け替え"));
    auto* sv = new QHBoxLayout(subs);
    m_account = shortEdit(5);
    m_account->setObjectName(QStringLiteral("account"));
    m_accountName = new QLabel;
    m_accountName->setObjectName(QStringLiteral("accountName"));
    auto* subButton = namedButton(QStringLiteral("補助コードの付け替え"), QStringLiteral("subAccounts"));
    sv->addWidget(new QLabel(QStringLiteral("科目コード")));
    sv->addWidget(m_account);
    sv->addWidget(m_accountName);
    sv->addWidget(subButton);
    connect(m_account, &QLineEdit::textChanged, this,
            [this](const QString& code) { m_accountName->setText(m_state.accountName(code)); });
    // Enter in the account field is caught by eventFilter, which uses the state's answer for
    // sub-account lookups.
    m_account->installEventFilter(this);
    side->addWidget(subs);
    auto* csvOut = namedButton(QStringLiteral("CSV出力"), QStringLiteral("csvOut"));
    auto* csvIn = namedButton(QStringLiteral("CSV入力"), QStringLiteral("csvIn"));
    auto* close = namedButton(QStringLiteral("閉じる"), QStringLiteral("close"));
    side->addWidget(csvOut);
    side->addWidget(csvIn);
    side->addStretch(1);
    side->addWidget(close);

    // The unit and the period take effect only with "全て" unticked.
    m_unit->setEnabled(false);
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    // Unticking "全て" enables the matching selectors, and ticking it disables them again. This
    // matches the disabled start set just above.
    connect(m_allUnits, &QCheckBox::toggled, m_unit, [this](bool all) { m_unit->setEnabled(!all); });
    connect(m_allPeriod, &QCheckBox::toggled, this, [this](bool all) {
        m_from->setEnabled(!all);
        m_to->setEnabled(!all);
    });
    connect(accounts, &QPushButton::clicked, this, [this] {
        readInputs();
        m_state.changeAccounts();
    });
    connect(subButton, &QPushButton::clicked, this, [this] {
        readInputs();
        m_state.changeSubAccounts();
    });
    connect(csvOut, &QPushButton::clicked, this, [this] {
        readInputs();
        m_state.saveList();
    });
    // Loading does not read the grid first. The state's rows are replaced by the load, and the
    // grid is redrawn from them.
    connect(csvIn, &QPushButton::clicked, this, [this] {
        m_state.loadList();
        showRows();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Same Enter handling as TInput_Work2::eventFilter, but it resolves through enterSubAccountOf.
bool TdenpyoReNo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_account && isEnter(event)) {
        showEntered(m_account, m_accountName, m_state.enterSubAccountOf(m_account->text(), m_pickers));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QPushButton* TdenpyoReNo::button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

// Rebuilds the rows from the grid. Cells never typed in have no item and read as empty. A row is
// kept when either cell has non-blank text, and the text is stored untrimmed. For example, ("101",
// "") is kept, while ("  ", "") is skipped.
void TdenpyoReNo::readInputs() {
    m_state.rows.clear();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const auto text = [&](int c) { return m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString(); };
        if (!text(0).trimmed().isEmpty() || !text(1).trimmed().isEmpty())
            m_state.rows.push_back({text(0), text(1)});
    }
    m_state.allUnits = m_allUnits->isChecked();
    // With no unit in the combo, currentData is invalid and toInt gives 0.
    m_state.unit = m_unit->currentData().toInt();
    m_state.allPeriod = m_allPeriod->isChecked();
    m_state.from = m_from->date();
    m_state.to = m_to->date();
    m_state.subAccountOf = m_account->text();
}

void TdenpyoReNo::showRows() {
    m_grid->clearContents();
    // Always leaves at least one blank row after the loaded list and never fewer than 20 rows. For
    // example, 3 rows give 20, and 25 rows give 26.
    m_grid->setRowCount(std::max(20, static_cast<int>(m_state.rows.size()) + 1));
    for (int r = 0; r < static_cast<int>(m_state.rows.size()); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(m_state.rows[static_cast<size_t>(r)].oldCode));
        m_grid->setItem(r, 1, new QTableWidgetItem(m_state.rows[static_cast<size_t>(r)].newCode));
    }
}

// --- Tdenpyo_Bhenkou ---------------------------------------------------------------------

Tdenpyo_Bhenkou::Tdenpyo_Bhenkou(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_state(session, prompter) {
    setWindowTitle(QStringLiteral("伝票の部門一括変更"));
    auto* g = new QGridLayout(this);
    m_from = shortEdit(6);
    m_to = shortEdit(6);
    m_source = new QComboBox;
    m_target = new QComboBox;
    // Both combos begin with a placeholder whose data is -1, followed by each unit with its number
    // as data.
    for (QComboBox* box : {m_source, m_target}) {
        box->addItem(QStringLiteral("クリックして選択"), -1);
        for (const ToolUnit& u : m_state.units())
            box->addItem(u.name, u.unit);
    }
    auto* range = new QHBoxLayout;
    range->addWidget(m_from);
    range->addWidget(new QLabel(QStringLiteral("～")));
    range->addWidget(m_to);
    range->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("伝票の範囲")), 0, 0);
    g->addLayout(range, 0, 1);
    auto* sourceLabel = new QLabel(QStringLiteral("変更前部門"));
    g->addWidget(sourceLabel, 1, 0);
    g->addWidget(m_source, 1, 1);
    // The source unit is asked only under one serial: per unit, the numbers name the unit.
    const bool serial = readYearHeader(session.aaa).voucherNumbering.value_or(session.voucherNumbering) == 0;
    sourceLabel->setVisible(serial);
    m_source->setVisible(serial);
    g->addWidget(new QLabel(QStringLiteral("変更後部門")), 2, 0);
    g->addWidget(m_target, 2, 1);
    g->addWidget(note(sidework::kMoveNote), 3, 0, 1, 2);
    m_run = namedButton(QStringLiteral("部門変更の実行"), QStringLiteral("run"));
    auto* close = namedButton(QStringLiteral("閉じる"), QStringLiteral("close"));
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(m_run);
    foot->addWidget(close);
    g->addLayout(foot, 4, 0, 1, 2);
    connect(m_run, &QPushButton::clicked, this, [this] {
        m_state.from = m_from->text();
        m_state.to = m_to->text();
        // The placeholder's -1, or any negative data, means no unit was chosen and becomes
        // nullopt.
        const auto unitOf = [](QComboBox* box) {
            const int unit = box->currentData().toInt();
            return unit >= 0 ? std::optional<int>(unit) : std::nullopt;
        };
        // When the source combo is hidden (per-unit numbering), no source unit is passed, whatever
        // the combo holds.
        m_state.sourceUnit = m_source->isHidden() ? std::nullopt : unitOf(m_source);
        m_state.targetUnit = unitOf(m_target);
        m_state.run();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// --- Tdenpyo_Load ------------------------------------------------------------------------

Tdenpyo_Load::Tdenpyo_Load(Session& session, Prompter& prompter, const QDate& today, QWidget* parent)
    : QDialog(parent), m_state(session, prompter, today) {
    setWindowTitle(QStringLiteral("伝票の読込"));
    auto* g = new QGridLayout(this);
    // The folder field starts from the state's folder, and the dates from its period.
    m_folder = new QLineEdit(m_state.folder);
    m_folder->setMinimumWidth(320);
    auto* browse = namedButton(QStringLiteral("参照"), QStringLiteral("browse"));
    g->addWidget(new QLabel(QStringLiteral("読込先のデータフォルダの指定")), 0, 0);
    g->addWidget(m_folder, 0, 1);
    g->addWidget(browse, 0, 2);
    m_from = dateEdit(m_state.from);
    m_to = dateEdit(m_state.to);
    auto* period = new QHBoxLayout;
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("～")));
    period->addWidget(m_to);
    period->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("期間指定")), 1, 0);
    g->addLayout(period, 1, 1, 1, 2);
    m_run = namedButton(QStringLiteral("実　　行"), QStringLiteral("run"));
    auto* close = namedButton(QStringLiteral("閉じる"), QStringLiteral("close"));
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(m_run);
    foot->addWidget(close);
    g->addLayout(foot, 2, 0, 1, 3);
    // The typed values are copied before browsing. The field then shows whatever folder the state
    // holds afterwards.
    connect(browse, &QPushButton::clicked, this, [this] {
        readInputs();
        m_state.browse();
        m_folder->setText(m_state.folder);
    });
    connect(m_run, &QPushButton::clicked, this, [this] {
        readInputs();
        m_state.run();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies the folder and the period into the state. It is called before browse, run and close.
void Tdenpyo_Load::readInputs() {
    m_state.folder = m_folder->text();
    m_state.from = m_from->date();
    m_state.to = m_to->date();
}

// Reads the fields once more before the state closes, so the state sees the last typed folder and
// period even if nothing was run.
void Tdenpyo_Load::done(int result) {
    readInputs();
    m_state.close();
    QDialog::done(result);
}

} // namespace k9
