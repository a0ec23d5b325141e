// SPDX-License-Identifier: GPL-3.0-or-later
// Tzaisan, the property inventory (財産目録) of the selected unit, opened from the statements
// screen after a totals run: the grid of its lines (code, 科目名, 注記, 残高) with the
// navigator, the net assets, "財産目録の再構築", the print options, "印　刷" through the report
// preview and "エクセル出力". The lines, their storage per unit and every rule are
// statements/inventory.h; the printout statements/inventoryprint.h.
#pragma once

#include "statements/inventory.h"
#include "statements/inventoryprint.h"
#include "widgets/reportpreview.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

namespace k9 {

class EditGridView;
class Prompter;
struct Session;

class Tzaisan : public QDialog {
    Q_OBJECT
public:
    // Shows `inventory`, opened by the caller (PropertyInventory::open).
    Tzaisan(Session& session, Prompter& prompter, PropertyInventory inventory, QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }

    const PropertyInventory& inventory() const { return m_inventory; }
    EditGridView* grid() const { return m_grid; }

    InventoryPrintOptions printOptions() const;
    void setPrintOptions(const InventoryPrintOptions& options);
    bool firstPageShown() const;

    void insertLine();        // [+]
    void deleteLine();        // [-]
    void rebuild();           // 財産目録の再構築
    void print();             // 印　刷
    void exportSpreadsheet(); // エクセル出力

private:
    ReportTable table() const;
    void showNetAssets();
    void goToRow(int row, int column);
    void optionsChanged();

    Session& m_session;
    Prompter& m_prompter;
    PropertyInventory m_inventory;
    ReportPresenter m_presenter;
    InventoryGridModel* m_model = nullptr;
    EditGridView* m_grid = nullptr;
    QLabel* m_netAssets = nullptr;
    QSpinBox* m_rowHeight = nullptr;
    QButtonGroup* m_pageNumbers = nullptr;
    QWidget* m_firstPageBox = nullptr;
    QSpinBox* m_firstPage = nullptr;
    QButtonGroup* m_zeroWithNotes = nullptr;
    QButtonGroup* m_notes = nullptr;
};

} // namespace k9
