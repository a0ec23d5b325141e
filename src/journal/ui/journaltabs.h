// SPDX-License-Identifier: GPL-3.0-or-later
// The three tabs of voucher entry that work on the journal as a whole: "仕訳一覧表" (the lines
// of the unit, of one day or all of them by number or date), "仕訳検索" (the search, with
// simple entries corrected in its grid) and "仕訳点検" (the check of every line against the
// chart). Each tells the entry tab which voucher to open through voucherChosen; the search
// grid's double-click asks for it at once through openVoucher.
#pragma once

#include "journal/checkstate.h"
#include "journal/searchstate.h"
#include "widgets/editgrid.h"
#include "widgets/reportpreview.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace k9 {

class Prompter;
class ReportGridView;
class ReportTableModel;
class VoucherEntry;
struct Session;

// How the tabs' printouts are shown (the preview dialog; tests record the documents).
void setJournalTabsPresenter(ReportPresenter presenter);

class JournalListTab : public QWidget {
    Q_OBJECT
public:
    JournalListTab(Session& session, Prompter& prompter, std::function<EntryState()> entryState,
                   QWidget* parent = nullptr);
    // Entering the tab: "当日絞込" unless an order of "すべての一覧表" is chosen.
    void entered();
    void showToday();
    void showAll(SearchOrder order);
    ReportGridView* grid() const { return m_grid; }
    const std::vector<JournalListRow>& rows() const { return m_rows; }
    QPushButton* todayButton() const { return m_today; }
    QRadioButton* byNumber() const { return m_byNumber; }
    QRadioButton* byDate() const { return m_byDate; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* excelButton() const { return m_excel; }

signals:
    void voucherChosen(int sNo, int unit, const QDate& date);

private:
    void fill(const JournalListFilter& filter, std::optional<std::pair<long long, long long>> keep);
    void rowChanged();

    Session& m_session;
    Prompter& m_prompter;
    std::function<EntryState()> m_entryState;
    std::vector<JournalListRow> m_rows;
    ReportTableModel* m_model = nullptr;
    ReportGridView* m_grid = nullptr;
    QPushButton* m_today = nullptr;
    QRadioButton* m_byNumber = nullptr;
    QRadioButton* m_byDate = nullptr;
    QButtonGroup* m_order = nullptr;
    QPushButton* m_excel = nullptr;
    QPushButton* m_print = nullptr;
};

// The search grid (SearchGrid) as the view shows it: compound lines blue and read-only.
class SearchGridModel : public EditGridModel {
    Q_OBJECT
public:
    using Column = SearchGrid::Column;
    using enum SearchGrid::Column;
    SearchGridModel(SearchGrid& grid, Prompter& prompter, QObject* parent = nullptr);

    // The widest a column is made, in full-width characters: the grid sizes its columns to
    // their content up to this, so that names do not push 摘要名 out of the window (a longer
    // text is cut short on screen and shown whole as the cell's tip). 0: as wide as the content.
    static int widestCharacters(int column);

    const std::vector<JournalListRow>& rows() const { return m_grid.rows(); }
    // Runs a change that replaces the grid's rows, the view reset around it.
    void replaceRows(const std::function<void()>& change);

signals:
    void changesPending(bool pending);

protected:
    int rowsInGrid() const override { return m_grid.count(); }
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int row, int column) const override;
    // An unknown code returns the row to its stored values.
    bool writeCell(int row, int column, const QVariant& value) override;
    // The credit amount follows the debit amount, names follow their codes.
    std::pair<int, int> shownAfterEdit(int) const override { return {0, ColumnCount - 1}; }

private:
    SearchGrid& m_grid;
    Prompter& m_prompter;
};

class JournalSearchTab : public QWidget {
    Q_OBJECT
public:
    JournalSearchTab(Session& session, Prompter& prompter, std::function<EntryState()> entryState,
                     QWidget* parent = nullptr);
    void entered();
    // "検索実行"; false when the inputs were refused (the message was shown).
    bool runSearch();
    // "変更確定" and the question before leaving: true when the grid may be left (saved, or the
    // changes dropped on No); false on Cancel or a refused correction.
    bool confirmChanges(bool withCancel = false);

    QLineEdit* debitCode() const { return m_debit; }
    QLineEdit* creditCode() const { return m_credit; }
    QLineEdit* debitSub() const { return m_debitSub; }
    QLineEdit* creditSub() const { return m_creditSub; }
    QLabel* debitName() const { return m_debitName; }
    QLabel* creditName() const { return m_creditName; }
    QLineEdit* description() const { return m_text; }
    QLineEdit* amountFrom() const { return m_amountFrom; }
    QLineEdit* amountTo() const { return m_amountTo; }
    QLineEdit* dateFrom() const { return m_from; }
    QLineEdit* dateTo() const { return m_to; }
    QRadioButton* allUnits() const { return m_allUnits; }
    QComboBox* unitBox() const { return m_unitBox; }
    QComboBox* kindBox() const { return m_kind; }
    QRadioButton* byDate() const { return m_byDate; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* excelButton() const { return m_excel; }
    QTableView* grid() const { return m_grid; }
    SearchGridModel* model() const { return m_model; }
    QLabel* debitTotal() const { return m_debitTotal; }
    QLabel* creditTotal() const { return m_creditTotal; }
    QLabel* countLabel() const { return m_count; }
    SearchCondition condition() const;

signals:
    void voucherChosen(int sNo, int unit, const QDate& date);
    void openVoucher(int sNo, int unit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The columns as wide as their content up to SearchGridModel::widestCharacters, the last
    // one (摘要名２) taking the rest of the window.
    void sizeColumns();
    void showTotals();
    QWidget* fieldWidget(SearchField field) const;
    void onPrint();
    void onExcel();

    Session& m_session;
    Prompter& m_prompter;
    std::function<EntryState()> m_entryState;
    JournalSearchState m_state;
    EntryPickers m_pickers;
    QLineEdit* m_debit = nullptr;
    QLineEdit* m_credit = nullptr;
    QLabel* m_debitName = nullptr;
    QLabel* m_creditName = nullptr;
    QLineEdit* m_debitSub = nullptr;
    QLineEdit* m_creditSub = nullptr;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_amountFrom = nullptr;
    QLineEdit* m_amountTo = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QRadioButton* m_allUnits = nullptr;
    QRadioButton* m_perUnit = nullptr;
    QComboBox* m_unitBox = nullptr;
    QComboBox* m_kind = nullptr;
    QRadioButton* m_byNumber = nullptr;
    QRadioButton* m_byDate = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_excel = nullptr;
    QPushButton* m_confirm = nullptr;
    QTableView* m_grid = nullptr;
    SearchGridModel* m_model = nullptr;
    QLabel* m_debitTotal = nullptr;
    QLabel* m_creditTotal = nullptr;
    QLabel* m_count = nullptr;
};

class JournalCheckTab : public QWidget {
    Q_OBJECT
public:
    JournalCheckTab(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    // "点　検": the findings into WTBL10 and the grid, or the all-clear message.
    void runCheck();
    // "消費税区分の修正": asks, then clears the stray tax classes and checks again.
    void fixTaxClasses();
    const std::vector<CheckFinding>& findings() const { return m_state.findings(); }
    ReportGridView* grid() const { return m_grid; }
    QPushButton* checkButton() const { return m_check; }
    QPushButton* fixButton() const { return m_fix; }

signals:
    void voucherChosen(int sNo, int unit, const QDate& date);

private:
    JournalCheckState m_state;
    ReportTableModel* m_model = nullptr;
    ReportGridView* m_grid = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_fix = nullptr;
};

} // namespace k9
