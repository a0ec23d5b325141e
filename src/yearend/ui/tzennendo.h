// SPDX-License-Identifier: GPL-3.0-or-later
// TZennendo, 前年度事業活動実績: the previous year's result ("前年度実績", Mkamoku.当初予算) of each
// activity account of one unit, filtered to 全科目 / 収　入 / 支　出, with 借方合計 / 貸方合計, the
// line under them that says why they differ (the 期首残高 rows and the year's change) and
// "再計算". The unit shown is the screen's own (the main menu's unit never changes here);
// subtotal columns are refused; unit 0 shows the sum of the units in the total and is not
// keyed.
#pragma once

#include "yearend/previousyear.h"
#include "yearend/ui/unitamountscreen.h"

class QButtonGroup;
class QLabel;

namespace k9 {

class TZennendo : public UnitAmountScreen {
    Q_OBJECT
public:
    TZennendo(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    void chooseSide(int side); // 0 全科目, 1 収　入, 2 支　出
    yearend::PreviousYearTotals totals() const { return m_totals; }

protected:
    void consolidateTotal(const UnitSteps& steps) override;
    void recalculateOwnUnit() override;
    void reload() override;
    bool storeEdit(int row, Money amount) override;

private:
    yearend::ActivitySide m_side = yearend::ActivitySide::All;
    std::vector<yearend::PreviousYearRow> m_rows;
    yearend::PreviousYearTotals m_totals;
    QButtonGroup* m_sides = nullptr;
    QLabel* m_note = nullptr; // why 借方合計 and 貸方合計 differ
};

} // namespace k9
