// SPDX-License-Identifier: GPL-3.0-or-later
// TKurikosi, 繰越金設定: the opening balances of one accounting unit's balance-sheet accounts,
// the totals 借方合計 / 貸方合計 with whether they agree, "再計算", "印　　刷" (the print options
// and the opening balance sheet), "エクセル出力" and "補助科目繰越金設定". The unit shown is the
// screen's own: choosing another unit here never changes the unit selected on the main menu.
// Unit 0 shows the sum of the units in the total and is not keyed; its 再計算 first asks which
// units make the total.
#pragma once

#include "widgets/reportpreview.h"
#include "yearend/openingbalances.h"
#include "yearend/ui/unitamountscreen.h"

#include <functional>

class QLabel;
class QPushButton;

namespace k9 {

class TKurikosi : public UnitAmountScreen {
    Q_OBJECT
public:
    TKurikosi(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    // How the sub-account grid and the print options are shown (tests replace them).
    std::function<void(QDialog& dialog)> runDialog;

    // 再計算: on unit 0 the total-selection dialog first (through runDialog); cancelled, or
    // with no unit in the total, the figures stay as they were.
    void recalculateAsked();
    void print();           // 印　　刷
    void exportGrid();      // エクセル出力
    void openSubAccounts(); // 補助科目繰越金設定, or a double click on a red row
    yearend::OpeningTotals totals() const { return m_totals; }

protected:
    void consolidateTotal(const UnitSteps& steps) override;
    void recalculateOwnUnit() override;
    void reload() override;
    bool storeEdit(int row, Money amount) override;

private:
    void showTotals();
    void currentRowChanged();

    ReportPresenter m_presenter;
    std::vector<yearend::OpeningRow> m_rows;
    yearend::OpeningTotals m_totals;
    QLabel* m_agreement = nullptr;
    QPushButton* m_subAccounts = nullptr;
};

} // namespace k9
