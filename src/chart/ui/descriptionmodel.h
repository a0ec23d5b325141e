// SPDX-License-Identifier: GPL-3.0-or-later
// The editable one-column model (摘要名) of the description picker over DescriptionPicker.
#pragma once

#include "widgets/editgrid.h"

namespace k9 {

class DescriptionPicker;

class DescriptionModel : public EditGridModel {
    Q_OBJECT
public:
    explicit DescriptionModel(DescriptionPicker& picker, QObject* parent = nullptr);

protected:
    int rowsInGrid() const override;
    QVariant cellData(int row, int column, int role) const override;
    bool cellEditable(int, int) const override { return true; }
    // Typing into a row keeps the text in the picker; it is stored when the row is left or
    // chosen.
    bool writeCell(int row, int column, const QVariant& value) override;

private:
    DescriptionPicker& m_picker;
};

} // namespace k9
