// SPDX-License-Identifier: GPL-3.0-or-later
// The year-end screens' amount grid; see amountgrid.h.
#include "yearend/ui/amountgrid.h"

#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "yearend/openingbalances.h"
#include "yearend/openingsheet.h"

#include <QComboBox>
#include <QLabel>

namespace k9 {

// The prompter is held by reference, so it must outlive the model.
AmountGridModel::AmountGridModel(const QStringList& headings, Prompter& prompter, QObject* parent)
    : EditGridModel(headings, parent), m_prompter(prompter) {}

void AmountGridModel::setRows(std::vector<AmountGridRow> rows) {
    // The rows are replaced inside resetRows, so attached views are reset rather than left reading
    // stale rows.
    resetRows([&] { m_rows = std::move(rows); });
}

// Column 0 shows the code, column 1 the name with spaces removed, and column 2 the formatted
// amount. The edit role gives column 2 the plain amount for the editor; the other columns fall
// back to their display text.
QVariant AmountGridModel::cellData(int row, int column, int role) const {
    const AmountGridRow& r = m_rows[static_cast<std::size_t>(row)];
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0)
            return r.code;
        if (column == 1)
            return removeSpaces(r.name);
        return r.amount.format();
    case Qt::EditRole:
        return column == 2 ? QVariant(r.amount.plain()) : cellData(row, column, Qt::DisplayRole);
    case Qt::ForegroundRole:
        return r.text.isValid() ? QVariant(r.text) : QVariant();
    case Qt::TextAlignmentRole:
        return column == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

// Only the amount column can be edited, and only when the grid is not read-only and the row itself
// allows it.
bool AmountGridModel::cellEditable(int row, int column) const {
    return column == 2 && !m_readOnly && m_rows[static_cast<std::size_t>(row)].editable;
}

// Order matters. The text is parsed first, and a bad text is refused with a message. Then onEdit
// may refuse the amount. m_rows is changed only after both succeed, so onEdit still sees the old
// row. Without onEdit the amount is kept in the grid only.
bool AmountGridModel::writeCell(int row, int, const QVariant& value) {
    const std::optional<Money> amount = Money::parse(value.toString().trimmed());
    if (!amount) {
        m_prompter.message(QStringLiteral("金額「%1」が正しくありません。").arg(value.toString()),
                           MessageIcon::Warning);
        return false;
    }
    if (onEdit && !onEdit(row, *amount))
        return false;
    m_rows[static_cast<std::size_t>(row)].amount = *amount;
    return true;
}

AmountGridView::AmountGridView(QWidget* parent) : EditGridView(QStringLiteral("grid"), parent) {}

// onEnter runs before the base class moves the cursor, so the screen reacts to the committed edit
// first.
void AmountGridView::moveAfterEnter() {
    if (onEnter)
        onEnter();
    EditGridView::moveAfterEnter();
}

// Only K9Error is caught and shown. Any other exception passes through to the caller.
bool runShowingError(Prompter& prompter, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const K9Error& e) {
        prompter.error(QStringLiteral("[エラー] ") + e.message());
        return false;
    }
}

QLabel* yearEndCaption(const QString& text, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    caption->setObjectName(QStringLiteral("caption"));
    QFont big = caption->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    caption->setFont(big);
    return caption;
}

// The combo index equals the unit code because the names come in code order 0..19. A session unit
// out of range, or one that cannot be selected, gives unit 1. session.currentUnit is only read,
// never written.
QComboBox* yearEndUnitSelector(Session& session, int& unit, QWidget* parent) {
    auto* units = new QComboBox(parent);
    units->setObjectName(QStringLiteral("units"));
    const std::vector<QString> names = yearend::registerUnitNames(session.aaa);
    for (const QString& n : names)
        units->addItem(n);
    unit = session.currentUnit >= 0 && session.currentUnit < static_cast<int>(names.size())
               ? session.currentUnit
               : 1;
    if (!yearend::unitSelectable(session.aaa, unit))
        unit = 1;
    units->setCurrentIndex(unit);
    return units;
}

} // namespace k9
