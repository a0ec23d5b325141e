// SPDX-License-Identifier: GPL-3.0-or-later
// The sub-account editors' models.
#include "chart/ui/subaccountmodels.h"

#include "chart/pickertexts.h"
#include "store/errors.h"
#include "store/prompter.h"

namespace k9 {

using namespace pickertext;

// ---------------------------------------------------------------- SubAccountEditModel

SubAccountEditModel::SubAccountEditModel(SubAccountEditor& editor, Prompter& prompter, QObject* parent)
    : EditGridModel({kSubAccountCodeHeader, kSubAccountNameHeader}, parent), m_editor(editor),
      m_prompter(prompter) {}

// Asks the editor before touching the view, so views are told of a new row only when the editor
// will really add one; otherwise returns false and nothing changes.
bool SubAccountEditModel::appendRow() {
    if (!m_editor.canAppendRow())
        return false;
    // The first and last positions are both the current row count, so views hear of exactly one
    // row after the last; the notice has to come before the editor grows.
    beginInsertRows(QModelIndex(), rowCount(), rowCount());
    m_editor.appendRow();
    endInsertRows();
    return true;
}

// Rows outside 0..rowCount()-1 are ignored. A row never stored is removed without a question. A
// stored row first goes through the deletion check, which either refuses with a warning or asks a
// Yes/No question with its text.
void SubAccountEditModel::removeRowAsked(int row) {
    if (row < 0 || row >= rowCount())
        return;
    try {
        const auto& r = m_editor.row(row);
        if (r.isStored()) {
            const auto check = subAccountDeletionCheck(r.storedCode, r.name, m_editor.uses(row));
            if (check.refused) {
                m_prompter.warning(check.text);
                return;
            }
            if (!m_prompter.confirm(check.text))
                return;
        }
        // Removal is announced only after every refusal and question has passed, so a cancelled
        // delete leaves the views untouched.
        beginRemoveRows(QModelIndex(), row, row);
        m_editor.removeRow(row);
        endRemoveRows();
    } catch (const K9Error& e) {
        // After a store error the editor reloads and the model refreshes, so the grid shows what
        // the editor read back rather than a half-removed row.
        m_prompter.error(e.message());
        m_editor.reload();
        refresh();
    }
}

// Only the display and edit roles carry text. The code column shows the row's current code, which
// for a stored row may differ from its storedCode until the recode is written.
QVariant SubAccountEditModel::cellData(int row, int column, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const auto& r = m_editor.row(row);
    return column == CodeColumn ? r.code : r.name;
}

void SubAccountEditModel::setCode(int row, const QString& typed) {
    const auto& r = m_editor.row(row);
    // The recode check runs only for a stored row given a valid code that differs from its stored
    // one. A new row, an invalid code or the same code again goes straight to the editor, which
    // decides on it.
    if (r.isStored() && isValidSubAccountCode(typed) && typed != r.storedCode) {
        const auto check = subAccountRecodeCheck(r.storedCode, r.name, m_editor.uses(row));
        if (check.refused) {
            m_prompter.warning(check.text);
            return;
        }
        // A check that neither refuses nor has text means the recode needs no question.
        if (!check.text.isEmpty() && !m_prompter.confirm(check.text))
            return;
    }
    // The duplicate warning names the typed code; the editor's row keeps whatever setCode left in
    // it.
    if (m_editor.setCode(row, typed) == SubAccountEditor::CodeResult::Duplicate)
        m_prompter.warning(subAccountDuplicate(typed));
}

bool SubAccountEditModel::writeCell(int row, int column, const QVariant& value) {
    try {
        if (column == CodeColumn)
            setCode(row, value.toString());
        else
            m_editor.setName(row, value.toString());
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
    }
    // Returns true on every path, including after a caught error, so the message is the only
    // report of a refusal.
    return true;
}

// ---------------------------------------------------------------- UnitNameModel

UnitNameModel::UnitNameModel(Database& aaa, Prompter& prompter, QString accountCode, QObject* parent)
    : EditGridModel({kUnitNamesCodeHeader, kUnitNamesNameHeader}, parent), m_aaa(aaa), m_prompter(prompter),
      m_accountCode(std::move(accountCode)) {}

// The unit change and the reload run inside one row reset. On a read error the rows are emptied,
// so the grid never shows the previous unit's names, while m_unit still takes the new unit.
void UnitNameModel::setUnit(int unit) {
    resetRows([&] {
        m_unit = unit;
        try {
            m_rows = loadUnitSubAccountNames(m_aaa, unit, m_accountCode);
        } catch (const K9Error& e) {
            m_rows.clear();
            m_prompter.error(e.message());
        }
    });
}

QVariant UnitNameModel::cellData(int row, int column, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The row indexes m_rows directly after a cast to size_t.
    const auto& r = m_rows[static_cast<size_t>(row)];
    return column == CodeColumn ? r.code : r.name;
}

// The column is unused because cellEditable allows only NameColumn. The typed name is stored, then
// the unit's names are read again and the one with this row's code is copied back. The cell
// therefore shows the stored name, and it keeps its old text when no stored row has that code.
bool UnitNameModel::writeCell(int row, int, const QVariant& value) {
    auto& r = m_rows[static_cast<size_t>(row)];
    try {
        storeUnitSubAccountName(m_aaa, m_unit, m_accountCode, r.code, value.toString());
        for (const auto& stored : loadUnitSubAccountNames(m_aaa, m_unit, m_accountCode))
            if (stored.code == r.code)
                r.name = stored.name;
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
        // False on a store error, after the message; the row's name is left as it was.
        return false;
    }
    return true;
}

} // namespace k9
