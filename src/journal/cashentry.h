// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the cash book "現金・預金入力" without its window: the selectors (unit, fund
// account, sub-account, period), the rows, what a typed cell takes, where Enter leaves the
// cursor and which picker it opens, the two error flags that keep an incomplete row from
// being left behind, and the buttons. The screen Tinput4 draws this state and turns keys
// into these calls; the tests drive it directly. Messages go through the Prompter.
#pragma once

#include "journal/cashbook.h"
#include "journal/entrychart.h"
#include "journal/linefields.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Prompter;
struct Session;

struct CashFundItem {
    QString code, name; // the name without spaces
    bool hasSubAccounts = false;
};
struct CashSubItem {
    QString code, name;
};

// What typing into a cell came to: taken, or refused with the message to show (the row then
// as it was). `balancesMoved`: the 残高 column changes from the row down.
struct CashCellEdit {
    bool accepted = false;
    QString message{};
    bool balancesMoved = false;
};

// Where Enter leaves the cursor: on a cell, or a new voucher or line is started (the buttons
// 新規伝票 and 枝番追加). `rowPosted`: the row was left, its sub-account and date checked.
struct CashEnterStep {
    enum class Then { Cell, NewVoucher, AddLine };
    Then then = Then::Cell;
    int row = -1;
    int column = 0;
    bool rowPosted = false;
};

// Voucher entry opens on the session's selected unit and may select another through its own
// unit list. Opened from the cash book it runs on the cash book's unit: while the loan lives,
// the session's unit is the cash book's, and the main menu's selection is put back when it
// ends, as the user left it.
class CashBookUnitLoan {
public:
    CashBookUnitLoan(Session& session, int unit, const QString& name);
    ~CashBookUnitLoan();
    CashBookUnitLoan(const CashBookUnitLoan&) = delete;
    CashBookUnitLoan& operator=(const CashBookUnitLoan&) = delete;

private:
    Session& m_session;
    int m_unit;
    QString m_text, m_name;
};

class CashEntry {
public:
    // The columns of the cash book's grid.
    enum Column {
        Number,
        SubNo,
        Date,
        Counter,
        CounterName,
        CounterSub,
        CounterSubName,
        Receipt,
        Payment,
        Balance,
        Description1,
        Description2,
        ColumnCount
    };

    CashEntry(Session& session, Prompter& prompter);

    // Opening: the unit list (item 0 "自動按分"), the session's unit (unit 1 when none is
    // selected) as the cash book's first unit, the unit's working chart,
    // the fund accounts (FlgG 1) with the first selected (and its first sub-account), the
    // period today − 60 days … today, then the rows.
    void open(const QDate& today);

    const std::vector<UnitChoice>& units() const { return m_units; }
    const std::vector<CashFundItem>& funds() const { return m_funds; }
    const std::vector<CashSubItem>& subAccounts() const { return m_subs; }
    const CashBookSelection& selection() const { return m_sel; }

    // The selectors. Each first writes the rows (putdata); when that fails, or the unit is a
    // subtotal column ("小計には入力できません。"), nothing changes and false is returned (the
    // selector goes back to its previous value). The unit chosen here is the cash book's own:
    // the session's selected unit never changes.
    bool changeUnit(int unit);
    // The name of the cash book's unit as its selector shows it ("自動按分" for unit 0).
    QString unitName() const;
    bool changeFund(const QString& code);
    bool changeSubAccount(const QString& code);
    bool changePeriod(const QDate& from, const QDate& to);
    // The cash book's unit lent to the session for voucher entry ("振替仕訳画面へ").
    CashBookUnitLoan lendUnit() const { return CashBookUnitLoan(m_session, m_sel.unit, unitName()); }

    // The rows as shown: in book order (date, voucher number, line number) when read and after
    // データ書込 or 再  計  算; rows added since stand where they were added.
    const std::vector<CashBookRow>& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    // The fund's balance after the row, in the order shown, from 繰越金 (runningBalances):
    // the rows' amounts as typed, the period's other lines on the fund as stored.
    Money balanceAfter(int row) const;
    // The row of the journal line (SNo, Sub_No), -1 when it is not shown.
    int rowOf(long long sNo, long long subNo) const;
    bool hasErrorFlag() const { return m_incomplete || m_invalidSub; }

    // --- typing a row
    // The cells that take input: 日付, 相手科目, 補助, 収入金額, 支出金額 and both descriptions.
    static bool isTypedColumn(int column);
    // Text typed into a cell: a date in one of the typed forms (or none), a counter account
    // kept as typed until Enter (a full code is checked then, a partial one opens the picker),
    // a sub-account code, an amount of whole yen from 0 within twelve digits (setting one clears
    // the other), a description that can be stored. A refused text leaves the row as it was.
    CashCellEdit typeCell(int row, int column, const QString& text);
    // Enter on a cell (row −1 or no rows: the grid is empty). The keyboard flow: 伝票番号 and
    // 枝番 → 日付 → 相手科目: a partial or empty code is chosen in the account picker (near the
    // last counter account when empty; Esc stays), a refused one stays, an account with
    // sub-accounts opens their picker, then 収入金額 for an account of credit nature, otherwise
    // 支出金額 → 補助: an empty code of an account with sub-accounts opens their picker, then
    // 収入金額 → 支出金額 → 摘要名１: an empty description of a row with its counter account
    // opens the description picker for the row's pair (Esc stays) → 摘要名２ → the row is left
    // (postRow) and the cursor goes to 日付 of the next row, or to 伝票番号 on the last. On an
    // empty grid: "枝番追加ですか？" when there are rows (Yes: 枝番追加), otherwise 新規伝票.
    CashEnterStep enter(int row, int column, const EntryPickers& pickers);
    void setDate(int row, const QDate& date);
    // A counter account chosen (typed in full or picked). False when refused: not an account
    // that takes entries, the fund account itself, or in unit 0 an account that is not
    // allocated ("この科目は按分対象科目ではありません。"); the code is cleared then.
    bool setCounter(int row, const QString& code);
    void setCounterSub(int row, const QString& code);
    // Setting one amount clears the other (a row is a receipt or a payment).
    void setReceipt(int row, Money amount);
    void setPayment(int row, Money amount);
    void setDescription(int row, int which, const QString& text);
    // Leaving a row: the sub-account code checked against the counter account (cleared with a
    // message when the account has none, "???" when not registered) and the date against the
    // voucher's other lines (reset to the voucher's date).
    void postRow(int row);

    // The counter account's name and whether it has sub-accounts; credit nature (FlgC 1).
    QString accountName(const QString& code) const;
    bool hasSubAccounts(const QString& code) const;
    bool isCreditNature(const QString& code) const;
    QString subAccountName(const QString& code, const QString& sub) const;
    // The tax class the row's counter side is written with (its stored class, or its
    // account's default class as used on the row's date), with its name and rate on that date
    // ("21 課税科目 10%"); empty when the side takes no class.
    QString counterTaxText(int row) const;
    const EntryChart& chart() const { return m_chart; }
    QString lastCounter() const { return m_lastCounter; }

    // --- buttons
    // "新規伝票": writes, then a new row with the next voucher number, the remembered date,
    // Sub_No 1. Returns the new row's index, -1 when writing failed.
    int newVoucher();
    // "枝番追加": writes, then a new line of the current row's voucher (a new voucher when it
    // has 20 lines). Returns the new row's index, -1 when none was added.
    int addLine(int currentRow);
    // "削　除": asks, then deletes the row and its journal line at once.
    bool deleteRow(int row);
    // Every changed row checked, then all written in one transaction, and the balances read
    // again. A refused row is shown with its reason; false then, nothing written and the error
    // flag set. Runs before every change of selection, new row, print and closing.
    bool write();
    // "データ書込": write(), then the rows in book order. writtenCount() tells how many lines
    // it wrote and tellWritten() says so.
    bool writeBook();
    int writtenCount() const { return m_written; }
    // The note after データ書込: "N件の仕訳を書き込みました。", or that nothing had changed.
    void tellWritten();
    // "再  計  算": writes, then the rows in book order and the balances.
    bool recalculate();
    const CashBalances& balances() const { return m_balances; }
    // データ書込 and 再  計  算 as the screen runs them, with the cursor's row followed: the row
    // where the journal line (SNo, Sub_No) the cursor stood on stands once the book is in order;
    // -1 when the cursor stood on no row or the line is gone; nullopt when the write was refused
    // (errorRow() is the refused row).
    std::optional<int> writeBookFollowing(int row);
    std::optional<int> recalculateFollowing(int row);
    // "閉じる": writes; true when the screen may close.
    bool close();
    // Reloads the rows (after voucher entry).
    void reload();
    // The printout of the rows and balances (after writing and recalculating).
    ReportTable report(Session& session) const;
    // The index of the row last written or refused.
    int errorRow() const { return m_errorRow; }

private:
    void loadFunds();
    void loadSubs();
    void getdata();
    void readBalances();
    void putInBookOrder();
    void updateRunning();
    CashBookRow blankRow() const;
    CashEnterStep counterEnter(int row, const EntryPickers& pickers);
    void pickSub(int row, const EntryPickers& pickers);
    int scheme() const;

    Session& m_session;
    Prompter& m_prompter;
    EntryChart m_chart;
    BookFacts m_facts;
    std::vector<UnitChoice> m_units;
    std::vector<CashFundItem> m_funds;
    std::vector<CashSubItem> m_subs;
    CashBookSelection m_sel;
    std::vector<CashBookRow> m_rows;
    std::vector<FundMovement> m_otherMovements;
    std::vector<Money> m_running; // balanceAfter of each row
    CashBalances m_balances;
    int m_written = 0;
    QString m_lastCounter;
    std::optional<QDate> m_rememberedDate;
    bool m_incomplete = false;
    bool m_invalidSub = false;
    int m_errorRow = -1;
};

} // namespace k9
