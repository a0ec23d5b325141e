// SPDX-License-Identifier: GPL-3.0-or-later
// The state behind the budget screen (Tyosan): the unit it shows (its own, never the
// session's selected unit), the unit's budget lines as the last roll-up left them, the
// correction switches, and the grid models of its two tabs. Every change is saved at once in
// one transaction together with the roll-up of the whole unit, so the figures on disk are
// always recomputed; a refused save is reported and the lines are read back as stored.
#pragma once

#include "budget/budget.h"
#include "budget/budgetprint.h"
#include "output/editgridmodel.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace k9 {
class Database;
class Prompter;
} // namespace k9

namespace k9::budget {

class BudgetSheet {
public:
    // Reads the switches (empty ones become on) and the unit's budget; the roll-up runs and is
    // saved (as the screen's opening Calc). Raises StoreError.
    BudgetSheet(Database& aaa, int unit);

    int unit() const { return m_unit; }
    // Unit 0, the total: only the remarks can be keyed.
    bool isTotal() const { return m_unit == 0; }
    const std::vector<BudgetLine>& lines() const { return m_lines; }
    const CorrectionSwitches& switches() const { return m_switches; }
    BudgetTotals totals() const { return budgetTotals(m_lines); }
    // Input-line codes on two lines of one nature (reported when the unit is shown).
    QStringList duplicates() const { return duplicateCodes(m_lines); }

    // Calc: rolls the unit up again and saves it. Raises StoreError; the lines are then
    // read back as stored.
    void recalculate();
    // Shows another unit: Calc on the one shown, then on the new one.
    void setUnit(int unit);
    // Stores a correction switch in Head and recalculates.
    void setSwitch(int index, bool on);
    // The total's budget from the units in the total (Calc_Data0), then Calc. Only on unit 0.
    void rebuildTotal(const std::vector<int>& units, const std::function<void(int)>& progress = {});

    // Whether a grid cell may be keyed: amounts on input lines (FlgA 0 or 10) of a unit
    // proper, remarks on every line.
    bool editable(int line, const BudgetGridColumn& column) const;
    // Keys an amount or a remark and saves the unit with its roll-up. False when the cell
    // may not be keyed. Raises StoreError (the lines are then read back as stored) or
    // EncodingError for a remark CP932 cannot carry.
    bool setAmount(int line, BCol column, Money value);
    bool setNote(int line, bool nextYear, const QString& text);

private:
    void save();

    Database& m_aaa;
    int m_unit;
    CorrectionSwitches m_switches;
    std::vector<BudgetLine> m_lines;
};

// The grid of one tab over a sheet: the tab's columns (budgetGridColumns), the lines the
// radio group lets through, computed lines in blue. Edits go through the sheet; a refused
// edit is reported through the prompter and the grid shows the budget as stored. An editable
// grid (output/editgridmodel.h) with the rows numbered down the side.
class BudgetGridModel : public EditGridModel {
    Q_OBJECT
public:
    BudgetGridModel(BudgetSheet& sheet, BudgetTab tab, Prompter& prompter, QObject* parent = nullptr);

    void setFilter(BudgetFilter filter);
    BudgetFilter filter() const { return m_filter; }
    // Reads the lines of the sheet again (after a recalculation or a change of unit). When
    // the grid keeps the same lines, only their cells change: the cursor stays where it is.
    void refresh() override;
    // The sheet's line behind a grid row.
    int lineOf(int row) const { return m_rows.at(row); }

signals:
    // After every saved edit: the totals under the grid follow.
    void budgetChanged();

protected:
    int rowsInGrid() const override { return static_cast<int>(m_rows.size()); }
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int row, int column) const override;
    // Keys an amount (whole yen, "," allowed, blank = 0) or a remark through the sheet. The
    // roll-up changes other lines too: every cell is shown again, also after a refused save.
    bool writeCell(int row, int column, const QVariant& value) override;

private:
    BudgetSheet& m_sheet;
    BudgetTab m_tab;
    Prompter& m_prompter;
    BudgetFilter m_filter = BudgetFilter::All;
    std::vector<int> m_rows;
};

} // namespace k9::budget
