// SPDX-License-Identifier: GPL-3.0-or-later
// Tanbunsette, 按分比（百分率）の設定: the allocation percentages of the income/expenditure
// accounts per unit (A01 … A20) and their sum (A00). Each edit is stored at once; 再計算 (also
// run on close) stores every sum and keeps the screen open, with the cursor on the row,
// while a row does not sum to 0 or 100; 按分比自動設定 copies the cursor row into every input
// row; CSV出力 / CSV入力 write and read the ratio file. The rules are engine/allocation.h.
#pragma once

#include "engine/allocation.h"
#include "widgets/editgrid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace k9 {

class Prompter;
struct Session;

// The grid's rows: code, 科目名, A00 … A20. A unit column takes input where the unit is in the
// total (or after the lock was lifted), on rows the user keys; total and heading rows are blue.
class RatioGridModel : public EditGridModel {
    Q_OBJECT
public:
    static constexpr int kCodeColumn = 0;
    static constexpr int kNameColumn = 1;
    static constexpr int kSumColumn = 2; // A00; A01 … A20 follow

    RatioGridModel(Prompter& prompter, QObject* parent = nullptr);

    void setRows(std::vector<allocation::RatioRow> rows);
    const std::vector<allocation::RatioRow>& rows() const { return m_rows; }
    void setHeadings(const std::array<QString, allocation::kSlots>& headings);
    void setKeyedUnits(const std::array<bool, allocation::kSlots>& keyed);
    void unlockUnits();
    bool unitKeyed(int slot) const;
    bool rowKeyable(int row) const;

    // Stores an edited row; true when it was stored.
    std::function<bool(const allocation::RatioRow& row)> onEdit;

protected:
    int rowsInGrid() const override { return static_cast<int>(m_rows.size()); }
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int row, int column) const override;
    // A percentage: a whole number 0 … 100 (blank is 0); A00 becomes the row's sum.
    bool writeCell(int row, int column, const QVariant& value) override;
    std::pair<int, int> shownAfterEdit(int) const override {
        return {kSumColumn, kSumColumn + allocation::kSlots - 1};
    }

private:
    Prompter& m_prompter;
    std::vector<allocation::RatioRow> m_rows;
    std::array<bool, allocation::kSlots> m_keyed{};
};

// The grid: Enter moves to the next column and from A20 to A00 of the next row; a key typed
// on a row that cannot be keyed moves to the next row.
class RatioGridView : public EditGridView {
    Q_OBJECT
public:
    explicit RatioGridView(QWidget* parent = nullptr);
    void moveAfterEnter() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class Tanbunsette : public QDialog {
    Q_OBJECT
public:
    Tanbunsette(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    RatioGridView* grid() const { return m_grid; }
    RatioGridModel* model() const { return m_model; }

    // 再計算: true when every row sums to 0 or 100.
    bool recalculate();
    void autoSet();   // 按分比自動設定
    void exportCsv(); // CSV出力
    void importCsv(); // CSV入力
    // Double-click on the note: every unit column takes input.
    void unlockUnitColumns();

    // Closing runs 再計算 first and is refused while a row's sum is wrong.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Recalculation { Sound, WrongSum, NotStored };
    Recalculation runRecalculation();
    void reload();
    void showUnitName();

    Session& m_session;
    Prompter& m_prompter;
    RatioGridModel* m_model = nullptr;
    RatioGridView* m_grid = nullptr;
    QLineEdit* m_unitName = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace k9
