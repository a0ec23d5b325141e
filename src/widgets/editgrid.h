// SPDX-License-Identifier: GPL-3.0-or-later
// The editable grids of the screens. EditGridModel is a table whose columns are named by a
// list of headings and whose cells are written one at a time: a screen's model says how
// many rows there are, what a cell shows, which cells take input and how an edit is stored,
// and the model gates every edit on that and shows the row again once it was stored.
// EditGridView is the grid they are shown in: whole cells, typing starts an edit, Enter
// (after an edit or on a cell) moves on.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <utility>

namespace k9 {

class EditGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // One column per heading.
    explicit EditGridModel(QStringList headings, QObject* parent = nullptr);

    // Shows every row again after the rows changed outside the model.
    void refresh();
    // Shows one row again (its stored values changed).
    void refreshRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const final;
    int columnCount(const QModelIndex& parent = QModelIndex()) const final;
    // Outside the grid's rows and columns a cell is empty; inside, cellData says.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const final;
    // An edit of a cell that takes input is handed to writeCell; once it is stored, the
    // columns shownAfterEdit names are shown again on that row.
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

    void setHeading(int section, const QString& heading);
    // Replaces the rows: `change` runs between the model's reset notices.
    void resetRows(const std::function<void()>& change);

private:
    QStringList m_headings;
};

// A grid whose open editor can be committed from outside it: what the user has typed into a
// cell is written to the model before a screen acts on its rows, starts a new row or closes.
class CommittingTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    // Writes an open editor's text into the model and closes it; nothing when no edit is open.
    void commitOpenEditor();
};

class EditGridView : public CommittingTableView {
    Q_OBJECT
public:
    // A grid named `objectName`: one cell selected at a time, no row headers, rows 22 high;
    // a typed key, a double click or F2 starts an edit.
    explicit EditGridView(const QString& objectName, QWidget* parent = nullptr);
    // Where Enter leaves the cursor, after an edit or on a cell: the same column of the next
    // row, staying on the last row.
    virtual void moveAfterEnter();

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace k9
