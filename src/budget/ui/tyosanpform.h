// SPDX-License-Identifier: GPL-3.0-or-later
// TyosanPForm, the print options of the budget statements: 当年度予算書 / 次年度予算書, the
// zero-line, 大科目, small-line, remark, page-number, shading, fiscal-year and (案) choices,
// the row height and font sizes, kept in Regist row 203. "印　刷　Ａ" previews 収支予算書 (or
// 収支予算書(案)) of the chosen year; "印　刷　Ｂ" the current year with its correction columns.
#pragma once

#include "budget/budgetprint.h"
#include "budget/budgetsheet.h"
#include "budget/ui/budgetprintchoices.h"
#include "widgets/reportpreview.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace k9 {

class Prompter;
struct Session;

class TyosanPForm : public QDialog {
    Q_OBJECT
public:
    TyosanPForm(Session& session, Prompter& prompter, const budget::BudgetSheet& sheet, budget::BudgetTab tab,
                QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }

    budget::BudgetYear year() const;
    void setYear(budget::BudgetYear year);
    budget::BudgetPrintSettings settings() const;
    void setSettings(const budget::BudgetPrintSettings& s);
    bool draftShown() const;
    bool printBShown() const;

    void printA();
    void printB();

    // Closing stores the settings in Regist row 203 (not in view-only mode).
    void done(int result) override;

private:
    void updateVisibility();

    Session& m_session;
    Prompter& m_prompter;
    const budget::BudgetSheet& m_sheet;
    ReportPresenter m_presenter;
    QButtonGroup* m_year = nullptr;
    std::unique_ptr<BudgetPrintChoices> m_choices;
    QButtonGroup* m_fiscalYear = nullptr;
    QButtonGroup* m_draft = nullptr;
    QGroupBox* m_draftBox = nullptr;
    QPushButton* m_printB = nullptr;
};

} // namespace k9
