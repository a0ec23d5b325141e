// SPDX-License-Identifier: GPL-3.0-or-later
// The one model of the grids that are edited cell by cell: rows × columns of cells, the
// columns named by a list of headings. A grid's model says how many rows there are, what a
// cell shows, which cells take input and how a typed cell is stored (writeCell); this base
// gates every edit on that and on the grid being read-only, and shows the changed cells again
// once the edit is stored. The typed cell a printout or spreadsheet takes of a cell is
// answered through kReportCellRole. The logic of a subsystem builds its grid models on it
// (the register grids, the chart editor, the budget sheet); the screens' own grids too
// (widgets/editgrid.h adds the view).
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <utility>

namespace k9 {

class EditGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The width of a text cell in CP932 bytes (0 for numbers), for editors that limit input.
    static constexpr int MaxBytesRole = Qt::UserRole + 1;

    // One column per heading.
    explicit EditGridModel(QStringList headings, QObject* parent = nullptr);

    // Shows every row again after the rows changed outside the model.
    virtual void refresh();
    // Shows one row again (its stored values changed).
    void refreshRow(int row);

    // A read-only grid takes input in no cell (view-only login); its cells are shown again
    // when this changes.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const final;
    int columnCount(const QModelIndex& parent = QModelIndex()) const final;
    // Outside the grid's rows and columns a cell is empty; inside, kReportCellRole is
    // reportCell and every other role cellData.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;
    // The headings across; row numbers down the side.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A cell takes input when the grid is not read-only and cellEditable says so.
    Qt::ItemFlags flags(const QModelIndex& index) const final;
    // An edit of a cell that takes input is handed to writeCell; once it is stored, the
    // columns shownAfterEdit names are shown again on the row the edited line then stands on
    // (writeCell may move lines).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) final;

protected:
    virtual int rowsInGrid() const = 0;
    virtual QVariant cellData(int row, int column, int role) const = 0;
    virtual bool cellEditable(int row, int column) const = 0;
    // Stores an edit; false when it was refused (the reason shown), the row then unchanged.
    virtual bool writeCell(int row, int column, const QVariant& value) = 0;
    // The first and last column an accepted edit of `column` changes: the cell itself
    // unless a row's other cells follow from it.
    virtual std::pair<int, int> shownAfterEdit(int column) const { return {column, column}; }
    // The typed cell (a ReportCell as a QVariant) the grid's printout and spreadsheet take;
    // invalid when the shown text serves.
    virtual QVariant reportCell(int row, int column) const;

    void setHeading(int section, const QString& heading);
    // Replaces the rows: `change` runs between the model's reset notices.
    void resetRows(const std::function<void()>& change);
    // Shows every cell again, the rows staying as they are (the cursor keeps its place).
    void showAllCells();

private:
    QStringList m_headings;
    bool m_readOnly = false;
};

} // namespace k9
