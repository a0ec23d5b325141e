// SPDX-License-Identifier: GPL-3.0-or-later
// Theigou4, the choice of units when the vouchers of the total are printed: the caption, a
// grid of the units (部門名, 選択) where "1" puts a unit in the total, the check box
// 自動按分伝票も含む and 閉じる. Each choice is stored as it is typed; on close the check box
// becomes Session::includeAllocatedVouchers. The rules are statements/printunits.h.
#pragma once

#include "statements/printunits.h"
#include "widgets/editgrid.h"

#include <QDialog>

class QCheckBox;

namespace k9 {

class Prompter;
struct Session;

class PrintUnitsModel : public EditGridModel {
    Q_OBJECT
public:
    PrintUnitsModel(Session& session, Prompter& prompter, QObject* parent = nullptr);
    void reload();
    const std::vector<PrintUnitRow>& rows() const { return m_rows; }

protected:
    int rowsInGrid() const override { return static_cast<int>(m_rows.size()); }
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int, int column) const override { return column == 1; }
    // 選択: stored at once; a refused text is reported and nothing changes.
    bool writeCell(int row, int column, const QVariant& value) override;

private:
    Session& m_session;
    Prompter& m_prompter;
    std::vector<PrintUnitRow> m_rows;
};

// The grid of the units: Enter moves to the next row.
class PrintUnitsView : public EditGridView {
    Q_OBJECT
public:
    explicit PrintUnitsView(QWidget* parent = nullptr) : EditGridView(QStringLiteral("unitGrid"), parent) {}
};

class Theigou4 : public QDialog {
    Q_OBJECT
public:
    Theigou4(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    PrintUnitsView* grid() const { return m_grid; }
    PrintUnitsModel* model() const { return m_model; }
    QCheckBox* includeAllocated() const { return m_includeAllocated; }

    void done(int result) override;

private:
    Session& m_session;
    PrintUnitsModel* m_model = nullptr;
    PrintUnitsView* m_grid = nullptr;
    QCheckBox* m_includeAllocated = nullptr;
};

} // namespace k9
