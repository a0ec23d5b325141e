// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of the year-end screens that key one amount per account of a unit (繰越金設定,
// 前年度実績): the caption, the screen's own unit selector, the amount grid with 借方合計 and
// 貸方合計 beneath, and what they do alike. Choosing a unit refuses a subtotal column and never
// changes the main menu's unit; 再計算 builds unit 0 from the units in the total under a step
// progress and any other unit on its own; unit 0 and a view-only login are not keyed; closing
// recalculates a keyed unit. A screen says how its figures are loaded, stored and recalculated.
#pragma once

#include "store/money.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace k9 {

class AmountGridModel;
class AmountGridView;
class Prompter;
struct AmountGridRow;
struct Session;

class UnitAmountScreen : public QDialog {
    Q_OBJECT
public:
    int unit() const { return m_unit; }
    // The unit selector: a subtotal column is refused with a message and the selector goes back.
    void chooseUnit(int entry);
    // 再計算: the unit's figures rolled up (unit 0 gathered first), then shown again.
    void recalculate();

    // Closing recalculates the unit.
    void done(int result) override;

protected:
    using UnitSteps = std::function<void(int done, int of)>;

    // The window named `objectName` with the large `caption` and the unit selector.
    UnitAmountScreen(Session& session, Prompter& prompter, const QString& objectName, const QString& caption,
                     QWidget* parent);
    // The grid (コード, 科目名, `amountHeading`) and the two total boxes.
    void buildGrid(const QString& amountHeading, int nameWidth, const QSize& minimum);
    // The caption, "会計" and the unit selector in a row.
    QHBoxLayout* topRow();
    // 借方合計 and 貸方合計 in a row.
    QHBoxLayout* totalsRow();
    // Shows the rows, the cursor kept on its row in the amount column.
    void showRows(std::vector<AmountGridRow> rows);
    void showTotals(Money debit, Money credit);
    // Runs `work`; a failure of the books is shown as an error. False then.
    bool guarded(const std::function<void()>& work);

    // Unit 0 as the sum of the units in the total; `steps` is told each unit done.
    virtual void consolidateTotal(const UnitSteps& steps) = 0;
    // The selected unit's own recalculation.
    virtual void recalculateOwnUnit() = 0;
    // Reads the unit's rows and shows them.
    virtual void reload() = 0;
    // Stores an edited amount of a row; true when it was stored.
    virtual bool storeEdit(int row, Money amount) = 0;

    Session& m_session;
    Prompter& m_prompter;
    int m_unit = 1;
    QLabel* m_caption = nullptr;
    QComboBox* m_units = nullptr;
    AmountGridModel* m_model = nullptr;
    AmountGridView* m_grid = nullptr;
    QLineEdit* m_debit = nullptr;
    QLineEdit* m_credit = nullptr;
};

} // namespace k9
