// SPDX-License-Identifier: GPL-3.0-or-later
// TKurikosi, 繰越金設定: the opening balances of one accounting unit's balance-sheet accounts,
// the totals 借方合計 / 貸方合計 with whether they agree, "再計算", "印　　刷" (the print options
// and the opening balance sheet), "エクセル出力" and "補助科目繰越金設定". The unit shown is the
// screen's own: choosing another unit here never changes the unit selected on the main menu.
// Unit 0 shows the sum of the units in the total and is not keyed.
#pragma once

#include "widgets/reportpreview.h"
#include "yearend/openingbalances.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace k9 {

class AmountGridModel;
class AmountGridView;
class Prompter;
struct Session;

class TKurikosi : public QDialog {
    Q_OBJECT
public:
    TKurikosi(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    // How the sub-account grid and the print options are shown (tests replace them).
    std::function<void(QDialog& dialog)> runDialog;

    int unit() const { return m_unit; }
    // The unit selector: a subtotal column is refused with a message and the selector goes back.
    void chooseUnit(int entry);
    void recalculate();     // 再計算
    void print();           // 印　　刷
    void exportGrid();      // エクセル出力
    void openSubAccounts(); // 補助科目繰越金設定, or a double click on a red row
    yearend::OpeningTotals totals() const { return m_totals; }

    // Closing recalculates the unit.
    void done(int result) override;

private:
    void reload();
    void showTotals();
    void currentRowChanged();
    bool storeEdit(int row, Money amount);

    Session& m_session;
    Prompter& m_prompter;
    ReportPresenter m_presenter;
    int m_unit = 1;
    std::vector<yearend::OpeningRow> m_rows;
    yearend::OpeningTotals m_totals;
    QComboBox* m_units = nullptr;
    AmountGridModel* m_model = nullptr;
    AmountGridView* m_grid = nullptr;
    QLineEdit* m_debit = nullptr;
    QLineEdit* m_credit = nullptr;
    QLabel* m_agreement = nullptr;
    QPushButton* m_subAccounts = nullptr;
};

} // namespace k9
