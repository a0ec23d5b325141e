// SPDX-License-Identifier: GPL-3.0-or-later
// One date of a period screen as year (1990–2999), month and day spin boxes after a caption,
// with "年", "月", "日" between them: the period dialogs before the reports and the consumption-
// tax period screens lay out their 自 and 至 with it.
#pragma once

#include "engine/runtotals.h"

#include <QString>

class QDate;
class QGridLayout;
class QSpinBox;
class QWidget;

namespace k9 {

struct DateSpinRow {
    QSpinBox* year = nullptr;
    QSpinBox* month = nullptr;
    QSpinBox* day = nullptr;

    // Adds the row `row` to `grid` (columns 0–6), the boxes named NAMEYear, NAMEMonth, NAMEDay.
    static DateSpinRow add(QWidget* owner, QGridLayout* grid, int row, const QString& caption,
                           const QString& name);
    // Shows `entry`; an entry without a year leaves the boxes as they are.
    void show(const DateEntry& entry) const;
    // Shows `date`; an invalid date leaves the boxes as they are.
    void show(const QDate& date) const;
    DateEntry entry() const;
    void setEnabled(bool enabled) const;
};

} // namespace k9
