// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the journal tabs of voucher entry without their window. SearchGrid holds the
// rows of "仕訳検索" as its grid shows them: which cells take input (simple entries only), what
// a typed cell takes, the corrections pending until "変更確定" and the return of a row to its
// stored values. JournalSearchState is the search tab: Enter in the condition's fields (codes
// chosen in the pickers, their names), the unit and voucher-kind choices, the search itself
// and 変更確定 with its question. The list tab's filters and the line it shows first are here
// too. The screens (journal/ui/journaltabs.h) draw this state; the tests drive it directly.
#pragma once

#include "journal/journalsearch.h"
#include "journal/linefields.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace k9 {

class Prompter;
struct Session;

// What typing into a cell of the search grid came to: taken; refused (the row as it was); or
// refused with the row returned to its stored values (an unknown code). The message to show.
struct SearchCellEdit {
    enum class Result { Accepted, Refused, Reverted };
    Result result = Result::Refused;
    QString message{};
};

class SearchGrid {
public:
    // The columns of the grid.
    enum Column {
        SNo,
        SubNo,
        Hizuke,
        FlgU,
        FlgV,
        Lkingaku,
        Rkingaku,
        LflgS,
        Lcode,
        Lname,
        LHcode,
        LHname,
        RflgS,
        Rcode,
        Rname,
        RHcode,
        RHname,
        Tekiyou1,
        Tekiyou2,
        ColumnCount
    };

    // New rows (a search's result): none changed; `names` are the names typed codes take.
    void setRows(std::vector<JournalListRow> rows, SearchNames names);
    const std::vector<JournalListRow>& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }

    // A simple entry's 整理 and 未決済 marks, debit amount, tax classes, codes, sub-account codes
    // and descriptions take input; a line of a compound voucher takes none.
    bool isEditable(int row, int column) const;
    // Text typed into an editable cell. Marks and tax classes: blank (an unmarked line: a
    // stored 0 stays 0) or a number 0..99; with a prompter, a tax class typed anew that entry
    // no longer uses on the line's date is offered its dated class (typedTaxClass). The debit
    // amount: an amount (the credit amount follows it, so the entry stays balanced). Codes:
    // blank or an account of the chart, and sub-account codes one of the line's account; an
    // unknown one returns the row to its stored values. Descriptions as typed.
    SearchCellEdit type(int row, int column, const QString& text, Prompter* prompter = nullptr);
    // The text beside a tax-class cell (LflgS, RflgS): the line's class with its name and its
    // rate on the line's date ("21 課税科目 10%"); empty for no class or another column.
    QString taxClassName(int row, int column) const;
    // The row as stored, its pending correction dropped.
    void revertRow(int row);

    bool hasChanges() const;
    // The rows changed since they were set or last saved, as corrections to write.
    std::vector<LineCorrection> corrections() const;
    // The corrections were saved: the rows as they now stand are the stored ones.
    void clearChanges();

private:
    std::vector<JournalListRow> m_rows;
    std::vector<JournalListRow> m_original;
    std::vector<bool> m_changed;
    SearchNames m_names;
};

// The fields of the search condition in the order Enter walks them.
enum class SearchField {
    DebitCode,
    CreditCode,
    DebitSub,
    CreditSub,
    Description,
    AmountFrom,
    AmountTo,
    DateFrom,
    DateTo,
    SearchButton,
};

// Enter in a field of the condition: where the cursor goes, the field's new text (nullopt:
// as typed) and, for a code field, the name shown beside it.
struct SearchFieldEnter {
    SearchField next = SearchField::SearchButton;
    std::optional<QString> text;
    std::optional<QString> name;
};

class JournalSearchState {
public:
    JournalSearchState(Session& session, Prompter& prompter);

    // Enter walks 借方 → 貸方 → 摘要名, 補助 借方 → 貸方 → 摘要名, then 金額 from → to → 期間 from
    // → to → 検索実行. A code field takes a code of full length as typed; a shorter one is chosen
    // in the account picker opened near it (Esc keeps it as typed); its name is the account's
    // from the chart, "該当なし" when there is none, blank for no code. A sub-account field of
    // fewer than three digits, with its side's code typed (`account`), is chosen in the
    // account's sub-account picker.
    SearchFieldEnter enterField(SearchField field, const QString& typed, const QString& account,
                                const EntryPickers& pickers);

    // The unit chosen for 部門別: a subtotal column is refused with its message (false).
    bool acceptUnit(int unit);
    // "伝票区分" chosen (its index): pending corrections are asked about first (Cancel keeps the
    // kind as it was, false).
    bool changeKind(int index);
    int kindIndex() const { return m_kindIndex; }

    // "検索実行": pending corrections asked about first, then the search of `c`; the rows go to
    // the grid and the work table wdenpyo. False (the message shown) when the corrections
    // stay or the condition is refused; the grid is as it was then.
    bool search(const SearchCondition& c);
    // "変更確定" and the question before leaving the rows: true when they may be left (saved,
    // or the corrections dropped on No); false on Cancel or a refused correction (the message
    // says which line and why; nothing is written). Saved corrections move 借方合計 and 貸方合計.
    bool confirmChanges(bool withCancel = false);

    const SearchGrid& grid() const { return m_grid; }
    SearchGrid& grid() { return m_grid; }
    const SearchResult& result() const { return m_result; }
    // "仕訳検索一覧表" of the result as it stands, for the period and units searched.
    ReportTable report() const;
    // How the grid's rows are replaced: `replace` runs the change (a view resets around it).
    // Every replacement happens after the last question of the step that makes it.
    void setRowsReplacer(std::function<void(const std::function<void()>& change)> replace) {
        m_replace = std::move(replace);
    }

private:
    void replaceRows(const std::vector<JournalListRow>& rows);

    Session& m_session;
    Prompter& m_prompter;
    SearchGrid m_grid;
    SearchResult m_result;
    bool m_searched = false;
    SearchCondition m_searchedCondition; // the printed period and units of the result
    int m_kindIndex = 0;
    std::function<void(const std::function<void()>&)> m_replace;
};

// The entry tab's state the journal tabs read: its unit, its date and the numbering scheme.
struct EntryState {
    int unit = 1;
    QDate date;
    int scheme = 0;
};

// "当日絞込": the lines of the entry's date; with one serial per unit, of the entry's unit only.
JournalListFilter todaysLines(const EntryState& entry);
// "すべての一覧表" in `order`; with one serial per unit, of the entry's unit only.
JournalListFilter allLines(const EntryState& entry, SearchOrder order);
// The line the list shows first: the line (SNo, Sub_No) that was current, else the first
// line of `day`, else the last; -1 when there are no rows.
int journalListRowToShow(const std::vector<JournalListRow>& rows,
                         std::optional<std::pair<long long, long long>> keep, const QDate& day);

} // namespace k9
