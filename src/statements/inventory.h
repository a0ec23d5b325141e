// SPDX-License-Identifier: GPL-3.0-or-later
// The property inventory (財産目録) of the selected unit: the assets and liabilities at the end
// of the period with their balances and a note per line, and the net assets. Each unit keeps
// its own lines in the data folder's `zaisan` (keyed by unit and code): the balance-sheet lines
// of its chart below 30000 with the engine's 残高合計, the lines the user inserts, and the net
// assets last. Opening the inventory refreshes the balances from the last totals run and keeps
// every note; the rebuild keeps only the chart's lines. The screen (ui/tzaisan.h), the printout
// (inventoryprint.h) and batch mode all go through this module.
#pragma once

#include "output/editgridmodel.h"
#include "reports/chartlines.h"
#include "store/money.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Database;
class Prompter;
struct Session;

// The first code that is no longer an asset or a liability: net-asset accounts and the
// activity side never enter the inventory.
inline constexpr int kInventoryCodeLimit = 30000;

enum class InventoryLineKind {
    Account,   // a balance-sheet line of the unit's chart: name, flags and balance from the engine
    Own,       // a line the user inserted, or an account gone from the chart that a note keeps
    NetAssets, // the closing line: total assets less total liabilities
};

struct InventoryLine {
    QString code;
    QString name; // 科目名, with the chart's indentation
    std::optional<int> flgA;
    std::optional<int> flgB;
    std::optional<int> flgC;
    Money balance; // 残高: the engine's 残高合計 (blank on headings and the user's own lines)
    QString note;  // 注記; empty when there is none (stored as NULL)
    InventoryLineKind kind = InventoryLineKind::Own;

    bool operator==(const InventoryLine&) const = default;
};

// The name of the closing line: "差引純資産".
QString inventoryNetAssetsName();
// Whether a stored line that is no balance-sheet line of the chart is the net-asset line of an
// earlier opening: named "差引純資産", or "正味財産" as earlier versions named it (blanks
// aside).
bool isNetAssetsName(const QString& name);

// The lines the inventory lists from the work chart after a totals run: the balance-sheet
// lines (FlgB 1) below code 30000, in code order. StoreError when the work kamoku is missing.
std::vector<ReportChartLine> inventorySourceLines(Database& www);
// Total assets less total liabilities: the 残高合計 of the last level-4 debit-nature line
// (資産合計) less that of the last level-4 credit-nature line (負債合計), rounded to whole yen.
// A unit without one of the two counts it as 0.
Money inventoryNetAssets(const std::vector<ReportChartLine>& source);

// The lines after an opening: lines from 30000 up dropped; every source line refreshed (name,
// flags, balance) or added, its note kept; a line that is no account of the chart
// (`chartCodes`, every code of the work kamoku) and has no note dropped; the earlier net-asset
// lines replaced by one, after the highest code, carrying the note of the last of them that
// had one. In code order, the net-asset line last.
std::vector<InventoryLine> refreshedInventory(const std::vector<InventoryLine>& stored,
                                              const std::vector<ReportChartLine>& source,
                                              const QSet<QString>& chartCodes);
// The lines after "財産目録の再構築": the source lines (refreshed, notes kept) and the net-asset
// line (its note kept); every other line goes, notes and all.
std::vector<InventoryLine> rebuiltInventory(const std::vector<InventoryLine>& stored,
                                            const std::vector<ReportChartLine>& source);

// --- the stored lines ---

// The lines stored for `unit` in code order (kinds not yet decided: Own).
std::vector<InventoryLine> readInventoryLines(Database& aaa, int unit);
// Replaces the lines of `unit` by `lines` (one transaction).
void writeInventoryLines(Database& aaa, int unit, const std::vector<InventoryLine>& lines);

// What the first unit to open its inventory took over from a data folder that kept one list
// for every unit.
struct InventoryClaim {
    int lines = 0; // lines moved to the unit
    int notes = 0; // of which with a note
};
// Moves the lines of no unit (kUnclaimedInventoryUnit) to `unit`, in the caller's transaction.
// A code the unit already has keeps the unit's line; its empty note takes the moved line's.
InventoryClaim claimUnclaimedInventory(Database& aaa, int unit);
// The message that tells the user which lines moved to which unit.
QString inventoryClaimMessage(const InventoryClaim& claim, const QString& unitName);

// --- the screen's state ---

// The inventory of the selected unit as Tzaisan shows and edits it. Every accepted edit is
// written at once; a refused one is explained through the prompter and changes nothing. In a
// view-only login nothing is written: the lines are refreshed for the screen only.
class PropertyInventory {
public:
    // Opens the inventory of the selected unit after a totals run, in one transaction: takes
    // over the lines of no unit (the user is told, after the commit), then refreshes the lines
    // (refreshedInventory) and stores them. StoreError when the work chart cannot be read.
    static PropertyInventory open(Session& session, Prompter& prompter);

    const std::vector<InventoryLine>& lines() const { return m_lines; }
    int unit() const { return m_unit; }
    bool readOnly() const { return m_readOnly; }
    // The balance of the net-asset line.
    Money netAssets() const;
    // The period end (至期日) and the fiscal-year start (会計期首) of the totals run, the unit's
    // name in the work head.
    QDate periodEnd() const { return m_periodEnd; }
    QDate fiscalYearStart() const { return m_fiscalYearStart; }
    QString unitName() const { return m_unitName; }

    // Whether a line's code and name may be changed: the user's own lines only (the chart's
    // lines take them from the chart at every opening).
    bool ownLine(int row) const;
    // 注記 of any line. A text over 100 bytes is cut as the field cuts it.
    bool setNote(int row, const QString& note);
    // The code of an own line: five digits below 30000 that no other line of the unit has.
    // The lines are put back in code order.
    bool setCode(int row, const QString& code);
    bool setName(int row, const QString& name);
    // Inserts an own line after `row` (-1: at the top) under the first free code after that
    // row's code; its row, or nullopt when no code below 30000 is free (the user is told).
    std::optional<int> insertLine(int row);
    // Deletes an own line; the chart's lines and the net assets come back at every opening,
    // so they are refused with a message.
    bool deleteLine(int row);
    // "財産目録の再構築" after the user confirmed it: rebuiltInventory on the work chart.
    bool rebuild();

private:
    PropertyInventory(Session& session, Prompter& prompter) : m_session(session), m_prompter(prompter) {}
    bool writable();
    void store();
    int rowOfCode(const QString& code) const;
    void sortLines();

    Session& m_session;
    Prompter& m_prompter;
    int m_unit = -1;
    bool m_readOnly = false;
    QDate m_periodEnd;
    QDate m_fiscalYearStart;
    QString m_unitName;
    std::vector<InventoryLine> m_lines;
};

// The grid of Tzaisan over the inventory: code, 科目名, 注記, 残高. Notes take input on every
// line, code and name on the user's own lines; 残高 never.
class InventoryGridModel : public EditGridModel {
    Q_OBJECT
public:
    enum Column { Code = 0, Name = 1, Note = 2, Balance = 3 };
    explicit InventoryGridModel(PropertyInventory& inventory, QObject* parent = nullptr);

protected:
    int rowsInGrid() const override;
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int row, int column) const override;
    bool writeCell(int row, int column, const QVariant& value) override;
    QVariant reportCell(int row, int column) const override;

private:
    PropertyInventory& m_inventory;
};

} // namespace k9
