// SPDX-License-Identifier: GPL-3.0-or-later
// Theigou4, the choice of units when the vouchers of the total are printed: the caption, a
// grid of the units (部門名, 選択) where "1" puts a unit in the total, the check box
// 自動按分伝票も含む and 閉じる. Each choice is stored as it is typed; on close the check box
// becomes Session::includeAllocatedVouchers. The rules are statements/printunits.h.
#pragma once

#include "statements/printunits.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QTableView>

class QCheckBox;

namespace k9 {

class Prompter;
struct Session;

class PrintUnitsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PrintUnitsModel(Session& session, Prompter& prompter, QObject* parent = nullptr);
    void reload();
    const std::vector<PrintUnitRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // 選択: stored at once; a refused text is reported and nothing changes.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    Session& m_session;
    Prompter& m_prompter;
    std::vector<PrintUnitRow> m_rows;
};

// Enter moves to the next row.
class PrintUnitsView : public QTableView {
    Q_OBJECT
public:
    explicit PrintUnitsView(QWidget* parent = nullptr);
    void commitOpenEditor();

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveDown();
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
