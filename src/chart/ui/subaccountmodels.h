// SPDX-License-Identifier: GPL-3.0-or-later
// The editable models of the two sub-account editors: THojokamoku's common list of one
// account (コード, 補助科目名) and Tkamoku_hojo's per-unit names (補助科目コード read-only,
// 補助科目名). Edits are written at once through the chart logic; refusals and store errors
// are shown through the Prompter.
#pragma once

#include "chart/subaccounts.h"
#include "widgets/editgrid.h"

namespace k9 {

class Prompter;

class SubAccountEditModel : public EditGridModel {
    Q_OBJECT
public:
    enum Column { CodeColumn = 0, NameColumn = 1 };
    SubAccountEditModel(SubAccountEditor& editor, Prompter& prompter, QObject* parent = nullptr);
    // The Down key on the last row; returns whether a row was added.
    bool appendRow();
    // "削    除" on a row: refused with a message when journal lines carry the sub-account,
    // otherwise deleted after Yes to a question naming what would be lost.
    void removeRowAsked(int row);

protected:
    int rowsInGrid() const override { return m_editor.rowCount(); }
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int, int) const override { return true; }
    // A refused code or name is reported and the row shows what the editor kept.
    bool writeCell(int row, int column, const QVariant& value) override;
    std::pair<int, int> shownAfterEdit(int) const override { return {CodeColumn, NameColumn}; }

private:
    void setCode(int row, const QString& typed);
    SubAccountEditor& m_editor;
    Prompter& m_prompter;
};

class UnitNameModel : public EditGridModel {
    Q_OBJECT
public:
    enum Column { CodeColumn = 0, NameColumn = 1 };
    UnitNameModel(Database& aaa, Prompter& prompter, QString accountCode, QObject* parent = nullptr);
    // Shows the unit's names of the account.
    void setUnit(int unit);
    int unit() const { return m_unit; }

protected:
    int rowsInGrid() const override { return static_cast<int>(m_rows.size()); }
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int, int column) const override { return column == NameColumn; }
    bool writeCell(int row, int column, const QVariant& value) override;

private:
    Database& m_aaa;
    Prompter& m_prompter;
    QString m_accountCode;
    int m_unit = -1;
    std::vector<UnitSubAccountName> m_rows;
};

} // namespace k9
