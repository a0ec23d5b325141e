// SPDX-License-Identifier: GPL-3.0-or-later
// TInput3PForm, "印刷する伝票番号の範囲": the voucher entry's dialog that prints voucher forms.
// The unit ("会計部門の選択"), the period ("期間範囲", with "日付順") or the voucher numbers
// ("伝票番号範囲", with "伝票番号順"), the layout ("選　　　　択"), "相手方表示" (layout 6),
// "入出金振替別表示" (layouts 0–5), "会計名" (the total), "領収書表示" (layout 2) and the
// description font size; "実　　行" shows the forms in the print preview (journal/voucherformprint.h).
// The choices are kept in Regist row 1 and the period in the work Head when the dialog closes.
#pragma once

#include "journal/voucherforms.h"
#include "widgets/reportpreview.h"

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace k9 {

class Prompter;
struct DateSpinRow;
struct Session;

class TInput3PForm : public QDialog {
    Q_OBJECT
public:
    TInput3PForm(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ~TInput3PForm() override;

    // "単票印刷": "伝票番号順" with both range boxes set to the voucher.
    void preset(long long sNo);
    // How the forms are shown (tests record them instead of opening the preview).
    void setPagesPresenter(PagesPresenter presenter) { m_presenter = std::move(presenter); }
    // What choosing the total (unit 0) opens: the choice of units in the total.
    void setTotalUnitsRunner(std::function<void()> run) { m_totalUnits = std::move(run); }

    VoucherPrintOptions options() const; // raises PeriodError for an impossible date
    QComboBox* unitBox() const { return m_unitBox; }
    QLineEdit* fromNoBox() const { return m_fromNo; }
    QLineEdit* toNoBox() const { return m_toNo; }
    QLineEdit* fontSizeBox() const { return m_fontSize; }
    QButtonGroup* layoutGroup() const { return m_layout; }
    QButtonGroup* orderGroup() const { return m_order; }
    QButtonGroup* kindsGroup() const { return m_kinds; }
    QGroupBox* periodBox() const { return m_periodBox; }
    QGroupBox* rangeBox() const { return m_rangeBox; }
    QGroupBox* receiptBox() const { return m_receiptBox; }
    QGroupBox* counterpartBox() const { return m_counterpartBox; }
    QGroupBox* kindsBox() const { return m_kindsBox; }
    QGroupBox* unitNamesBox() const { return m_unitNamesBox; }

    // "実　　行": the forms in the preview; a message when there is nothing to print or a
    // choice is wrong.
    void execute();
    // Closing (also after cancel) keeps the choices and the period.
    void done(int result) override;

private:
    void onUnitChosen(int index);
    void updateVisibility();

    Session& m_session;
    Prompter& m_prompter;
    PagesPresenter m_presenter;
    std::function<void()> m_totalUnits;
    std::vector<PrintUnitEntry> m_units;
    QComboBox* m_unitBox = nullptr;
    std::unique_ptr<DateSpinRow> m_from, m_to;
    QGroupBox* m_periodBox = nullptr;
    QGroupBox* m_rangeBox = nullptr;
    QLineEdit* m_fromNo = nullptr;
    QLineEdit* m_toNo = nullptr;
    QButtonGroup* m_order = nullptr;
    QButtonGroup* m_layout = nullptr;
    QGroupBox* m_counterpartBox = nullptr;
    QButtonGroup* m_counterpart = nullptr;
    QGroupBox* m_kindsBox = nullptr;
    QButtonGroup* m_kinds = nullptr;
    QGroupBox* m_unitNamesBox = nullptr;
    QButtonGroup* m_unitNames = nullptr;
    QGroupBox* m_receiptBox = nullptr;
    QButtonGroup* m_receipt = nullptr;
    QLineEdit* m_fontSize = nullptr;
};

} // namespace k9
