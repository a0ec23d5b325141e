// SPDX-License-Identifier: GPL-3.0-or-later
// Tyosansyo2 (補正予算書), the dialog of the correction statement of the unit the budget
// screen shows: which correction (１次…４次), the print date, the zero-line, small-line,
// remark, page-break, 大科目, page-number and shading choices, the row height and font
// sizes, kept in Regist row 204. "実　　行" fills WKTBL and previews the statement.
#pragma once

#include "budget/budgetprint.h"
#include "budget/ui/budgetprintchoices.h"
#include "widgets/reportpreview.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QDateEdit;

namespace k9 {

class Prompter;
struct Session;

class Tyosansyo2 : public QDialog {
    Q_OBJECT
public:
    Tyosansyo2(Session& session, Prompter& prompter, int unit, QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    budget::CorrectionPrintSettings settings() const;
    void setSettings(const budget::CorrectionPrintSettings& s);

    // 実　　行: the statement of the chosen correction.
    void run();
    // Closing stores the settings in Regist row 204 (not in view-only mode).
    void done(int result) override;

private:
    Session& m_session;
    Prompter& m_prompter;
    int m_unit;
    ReportPresenter m_presenter;
    QButtonGroup* m_correction = nullptr;
    QDateEdit* m_date = nullptr;
    std::unique_ptr<BudgetPrintChoices> m_choices;
    QButtonGroup* m_pageBreak = nullptr;
};

} // namespace k9
