// SPDX-License-Identifier: GPL-3.0-or-later
// Transfer voucher entry "伝票入力" (TInput3): the header (date, 整理伝票, 未決済伝票, the unit),
// twenty lines of debit and credit sides with descriptions, the totals, and the buttons and
// keys that save, browse, copy and delete vouchers. The rules live in journal/voucherentry.h
// and the cursor's way in journal/voucherkeyflow.h; this window turns keys into their calls,
// opens the pickers they ask for, moves the focus where they say and draws the state through
// its header, lines and foot (voucherheaderview.h, voucherlinesview.h, voucherbuttonsview.h).
#pragma once

#include "journal/ui/tinput_work2.h"
#include "journal/voucherentry.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace k9 {

class JournalCheckTab;
class JournalListTab;
class JournalSearchTab;
class Prompter;
class TWKTBL0;
class TWKTBL1;
class VoucherButtonsView;
class VoucherHeaderView;
class VoucherLinesView;
class Thojo_SEL;
class Tkamoku_SEL;
struct Session;

class TInput3 : public QDialog {
    Q_OBJECT
public:
    // The entry fields of a line, in the order Enter walks them (TInput3::DebitCode, …).
    using Field = EntryField;
    using enum EntryField;

    TInput3(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ~TInput3() override;

    // Opening: a new voucher, or the voucher handed in (edit mode). False when the journal
    // cannot be read (the message was shown); the screen is then not to be shown.
    bool prepare(std::optional<int> voucherToOpen = std::nullopt);
    // prepare() and the modal window.
    int run(std::optional<int> voucherToOpen = std::nullopt);

    VoucherEntry& entry() { return m_entry; }
    QLineEdit* field(int row, Field f) const;
    QLineEdit* yearField() const { return m_year; }
    QLineEdit* monthField() const { return m_month; }
    QLineEdit* dayField() const { return m_day; }
    QComboBox* unitBox() const { return m_unitBox; }
    QLabel* modeLabel() const { return m_modeLabel; }
    QLabel* savedLabel() const { return m_savedLabel; }
    QLabel* debitTotal() const;
    QLabel* creditTotal() const;
    QTabWidget* tabs() const { return m_tabs; }
    QCheckBox* budgetPopupBox() const { return m_budgetPopup; }
    QPushButton* templateButton() const;
    // How the template screen and the budget popup run (tests replace exec).
    void setTemplateRunner(std::function<void(QDialog&)> run) { m_runTemplates = std::move(run); }
    // "補助作業": the side-work screen is run by `run` (tests drive it without exec()), with the
    // openers of the screens of other subsystems it offers.
    void setSideWorkRunner(std::function<void(TInput_Work2&)> run) { m_runSideWork = std::move(run); }
    void setSideWorkOpeners(SideWorkOpeners openers) { m_sideWorkOpeners = std::move(openers); }
    void setPopupRunner(std::function<void(QDialog&)> run) { m_runPopup = std::move(run); }
    // How the print dialogs of "単票印刷", "伝票印刷" and "日記帳印刷" run (tests replace exec), and
    // what their choice of the total opens (the choice of units in the total).
    void setPrintRunner(std::function<void(QDialog&)> run) { m_runPrint = std::move(run); }
    void setTotalUnitsRunner(std::function<void()> run) { m_totalUnits = std::move(run); }
    // "調　書": the receipt and payment statements of another subsystem, opened with the voucher
    // on screen; the button stays disabled while no opener is given.
    void setStatementsOpener(std::function<void(QWidget* parent, long long voucherNo)> open);
    QPushButton* saveButton() const { return m_save; }
    JournalListTab* listTab() const { return m_listTab; }
    JournalSearchTab* searchTab() const { return m_searchTab; }
    JournalCheckTab* checkTab() const { return m_checkTab; }
    // The voucher the list, search or check tab chose (VoucherToOpen and its unit), which the
    // entry tab loads when it is chosen again.
    std::optional<std::pair<int, int>> voucherToOpen() const { return m_voucherToOpen; }

    // Closing (Esc, the window frame): asks first when typed lines would be lost.
    void reject() override;

    // The screen's first size: as large as the layout wants, within the screen's available
    // area (the line area scrolls when the window is small, down to 1366×768 displays).
    static QSize initialSize(const QSize& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEntryTab();
    QWidget* buildHeader();
    QWidget* buildLines();
    QWidget* buildButtons();

    // Drawing the model.
    void refreshAll();
    void refreshHeader();
    void refreshLine(int row);
    void refreshTotals();

    // Keys: each is turned into an EntryKey, and the key flow (journal/voucherkeyflow.h) and
    // the state say what it does; these carry it out on the widgets.
    bool fieldKey(int row, Field f, QKeyEvent* key);
    bool headerKey(QLineEdit* edit, QKeyEvent* key);
    // Enter in a line field: the state's step, the picker it asks for, and the cursor's move.
    void enterOn(int row, Field f);
    EnterStep runPicker(int row, Field f, const EnterStep& step);
    void moveTo(FieldPos to);
    // The field's text into the model (leaving the field). False when the text is refused:
    // the message was shown and the model keeps its value.
    bool commitField(int row, Field f);
    bool commitCurrent();
    // Puts the cursor back into a field whose text was refused, all of it selected.
    void stayIn(QLineEdit* edit);
    bool checkHeaderField(QLineEdit* edit);

    // Buttons. A voucher operation: the open field's text first (when asked), the state's
    // call, and the screen drawn again when the call changed the voucher shown.
    void runOperation(bool commitFirst, const std::function<bool()>& operation);
    void onSave();
    void onNew();
    void onInsertLine();
    void onDeleteLine();
    void onRevert();
    void onCopy();
    void onDelete();
    void onBrowse(VoucherEntry::Move move);
    void onNumberSearch();
    void onUnitChosen(int index);
    // "雛型読出" / "雛型登録" and the budget popup of a chosen account.
    void onTemplate();
    void onSideWork();
    void showBudgetPopup(const QString& code);
    // "単票印刷" (preset to the voucher on screen) and "伝票印刷"; "日記帳印刷". The dialogs work on
    // the entry's unit and the entry's unit is the session's again afterwards.
    void onPrintVouchers(bool preset);
    void onPrintJournal();
    void onStatements();
    void afterReload();
    void addShortcuts();
    // Tab changes: unsaved lines or grid changes are offered for saving before leaving a tab;
    // the entry tab loads the voucher chosen on another tab.
    void onTabChanged(int index);
    void openChosenVoucher();

    Session& m_session;
    Prompter& m_prompter;
    VoucherEntry m_entry;
    std::unique_ptr<Tkamoku_SEL> m_accountPicker;
    std::unique_ptr<Thojo_SEL> m_subPicker;
    std::unique_ptr<TWKTBL0> m_debitList;
    std::unique_ptr<TWKTBL1> m_creditList;

    QTabWidget* m_tabs = nullptr;
    VoucherHeaderView* m_header = nullptr;
    QLineEdit* m_year = nullptr;
    QLineEdit* m_month = nullptr;
    QLineEdit* m_day = nullptr;
    QCheckBox* m_adjusting = nullptr;
    QCheckBox* m_unsettled = nullptr;
    QCheckBox* m_budgetPopup = nullptr;
    QComboBox* m_unitBox = nullptr;
    QLabel* m_modeLabel = nullptr;
    QLabel* m_savedLabel = nullptr;
    QLineEdit* m_numberSearch = nullptr;
    VoucherLinesView* m_linesView = nullptr;
    VoucherButtonsView* m_buttons = nullptr;
    QPushButton* m_save = nullptr;

    std::function<void(QDialog&)> m_runTemplates = [](QDialog& d) { d.exec(); };
    std::function<void(TInput_Work2&)> m_runSideWork = [](TInput_Work2& d) { d.exec(); };
    SideWorkOpeners m_sideWorkOpeners;
    std::function<void(QWidget* parent, long long voucherNo)> m_openStatements;
    std::function<void(QDialog&)> m_runPopup = [](QDialog& d) { d.exec(); };
    std::function<void(QDialog&)> m_runPrint = [](QDialog& d) { d.exec(); };
    std::function<void()> m_totalUnits;
    JournalListTab* m_listTab = nullptr;
    JournalSearchTab* m_searchTab = nullptr;
    JournalCheckTab* m_checkTab = nullptr;
    std::optional<std::pair<int, int>> m_voucherToOpen;
    int m_tabIndex = 0;
    int m_row = 0;       // the current line
    bool m_busy = false; // a key is being handled: focus changes do not commit
};

} // namespace k9
