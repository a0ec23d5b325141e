// SPDX-License-Identifier: GPL-3.0-or-later
// The description picker's model.
#include "chart/ui/descriptionmodel.h"

#include "chart/descriptions.h"
#include "chart/pickertexts.h"

namespace k9 {

DescriptionModel::DescriptionModel(DescriptionPicker& picker, QObject* parent)
    : EditGridModel({pickertext::kDescriptionHeader}, parent), m_picker(picker) {}

// The row count is taken from the picker on each call, so the grid follows its list.
int DescriptionModel::rowsInGrid() const {
    return m_picker.rowCount();
}

// Display and edit roles both return the picker text, so an editor opens holding the current text.
QVariant DescriptionModel::cellData(int row, int, int role) const {
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_picker.text(row);
    return {};
}

// The column is ignored, and the write always reports success.
bool DescriptionModel::writeCell(int row, int, const QVariant& value) {
    m_picker.setText(row, value.toString());
    return true;
}

} // namespace k9
