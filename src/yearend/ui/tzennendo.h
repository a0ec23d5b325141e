// SPDX-License-Identifier: GPL-3.0-or-later
// TZennendo, 前年度事業活動実績: the previous year's result ("前年度実績", Mkamoku.当初予算) of each
// activity account of one unit, filtered to 全科目 / 収　入 / 支　出, with 借方合計 / 貸方合計 and
// "再計算". The unit shown is the screen's own (the main menu's unit never changes here);
// subtotal columns are refused; unit 0 shows the sum of the units in the total and is not
// keyed.
#pragma once

#include "yearend/previousyear.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace k9 {

class AmountGridModel;
class AmountGridView;
class Prompter;
struct Session;

class TZennendo : public QDialog {
    Q_OBJECT
public:
    TZennendo(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    int unit() const { return m_unit; }
    void chooseUnit(int entry);
    void chooseSide(int side); // 0 全科目, 1 収　入, 2 支　出
    void recalculate();        // 再計算
    yearend::PreviousYearTotals totals() const { return m_totals; }

    // Closing recalculates the unit.
    void done(int result) override;

private:
    void reload();
    bool storeEdit(int row, Money amount);

    Session& m_session;
    Prompter& m_prompter;
    int m_unit = 1;
    yearend::ActivitySide m_side = yearend::ActivitySide::All;
    std::vector<yearend::PreviousYearRow> m_rows;
    yearend::PreviousYearTotals m_totals;
    QComboBox* m_units = nullptr;
    QButtonGroup* m_sides = nullptr;
    AmountGridModel* m_model = nullptr;
    AmountGridView* m_grid = nullptr;
    QLineEdit* m_debit = nullptr;
    QLineEdit* m_credit = nullptr;
};

} // namespace k9
