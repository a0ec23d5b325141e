// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/datespinrow.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace k9 {
namespace {

// Builds one spin box limited to `min`…`max`, owned by `parent`. The digits-only hint asks an
// on-screen keyboard or input method for numbers only.
QSpinBox* spinBox(int min, int max, const QString& name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(min, max);
    box->setObjectName(name);
    box->setInputMethodHints(Qt::ImhDigitsOnly);
    return box;
}

} // namespace

// Caption, year, 年, month, 月, day and 日 take columns 0 to 6 of `row`, and every widget is parented
// to `owner`. The day box always accepts 1–31 whatever the month, so entry() can hold a day such
// as 2/31. The caller has to reject it.
DateSpinRow DateSpinRow::add(QWidget* owner, QGridLayout* grid, int row, const QString& caption,
                             const QString& name) {
    DateSpinRow r;
    r.year = spinBox(1990, 2999, name + QStringLiteral("Year"), owner);
    r.month = spinBox(1, 12, name + QStringLiteral("Month"), owner);
    r.day = spinBox(1, 31, name + QStringLiteral("Day"), owner);
    grid->addWidget(new QLabel(caption, owner), row, 0);
    grid->addWidget(r.year, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("年"), owner), row, 2);
    grid->addWidget(r.month, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("月"), owner), row, 4);
    grid->addWidget(r.day, row, 5);
    grid->addWidget(new QLabel(QStringLiteral("日"), owner), row, 6);
    return r;
}

// A year of 0 marks an entry that holds no date. setValue clamps to each box's range, so a stored
// year of 1985 would show as 1990.
void DateSpinRow::show(const DateEntry& entry) const {
    if (entry.year == 0)
        return;
    year->setValue(entry.year);
    month->setValue(entry.month);
    day->setValue(entry.day);
}

void DateSpinRow::show(const QDate& date) const {
    if (date.isValid())
        show(DateEntry{date.year(), date.month(), date.day()});
}

// Returns the three values exactly as shown, without checking that they form a real date.
DateEntry DateSpinRow::entry() const {
    return {year->value(), month->value(), day->value()};
}

// Only the three boxes change state; the caption and the 年/月/日 labels stay as they are.
void DateSpinRow::setEnabled(bool enabled) const {
    for (QSpinBox* box : {year, month, day})
        box->setEnabled(enabled);
}

} // namespace k9
