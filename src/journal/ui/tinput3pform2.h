// SPDX-License-Identifier: GPL-3.0-or-later
// Tinput3PForm2, "仕訳日記帳の集計期間": the voucher entry's dialog that prints the journal book
// (journal/journalbook.h). The unit ("会計部門の選択"), the period (an impossible day is reported
// as soon as it is typed) and "改ページの選択" (日次改ページ / 連続印刷, kept in Regist row 1);
// "実　　行" shows the book in the print preview.
#pragma once

#include "journal/voucherforms.h"
#include "widgets/reportpreview.h"

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;

namespace k9 {

class Prompter;
struct DateSpinRow;
struct Session;

class Tinput3PForm2 : public QDialog {
    Q_OBJECT
public:
    Tinput3PForm2(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ~Tinput3PForm2() override;

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    void setTotalUnitsRunner(std::function<void()> run) { m_totalUnits = std::move(run); }

    QComboBox* unitBox() const { return m_unitBox; }
    QButtonGroup* pagingGroup() const { return m_paging; }
    DateSpinRow& fromRow() const { return *m_from; }
    DateSpinRow& toRow() const { return *m_to; }

    void execute(); // 実　　行
    // Closing keeps "改ページの選択".
    void done(int result) override;

private:
    void onUnitChosen(int index);
    void checkDate(const DateSpinRow& row, const QString& which);

    Session& m_session;
    Prompter& m_prompter;
    ReportPresenter m_presenter;
    std::function<void()> m_totalUnits;
    std::vector<PrintUnitEntry> m_units;
    QComboBox* m_unitBox = nullptr;
    std::unique_ptr<DateSpinRow> m_from, m_to;
    QButtonGroup* m_paging = nullptr;
};

} // namespace k9
