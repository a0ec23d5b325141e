// SPDX-License-Identifier: GPL-3.0-or-later
// TtukibetuPForm, the print dialog of the monthly totals: the statement (preset to the
// screen's tab), "０円の科目", "大科目の０円" (only while "０円の科目" is "印刷しない"),
// "表示科目の範囲", "大科目の網掛け", "行間隔" and "フォントサイズ", kept in Regist row 210, and
// "上余白" (10 mm each time the dialog opens); "印　刷　Ａ" previews the statement in the
// screen's view, A4 landscape, its PDF named after the title and the view.
#pragma once

#include "reports/monthlyreport.h"
#include "widgets/reportpreview.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QSpinBox;

namespace k9 {

class Prompter;
struct Session;

class TtukibetuPForm : public QDialog {
    Q_OBJECT
public:
    TtukibetuPForm(Session& session, Prompter& prompter, const MonthlyFigures& figures, MonthlyView view,
                   MonthlyTab tab, QWidget* parent = nullptr);
    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }

    MonthlyTab statement() const;
    void setStatement(MonthlyTab tab);
    MonthlyPrintSettings settings() const;
    void setSettings(const MonthlyPrintSettings& settings);
    bool majorZeroShown() const;
    // The table "印　刷　Ａ" previews.
    ReportTable printedTable() const;
    void printA(); // 印　刷　Ａ
    // Closing stores the settings in Regist row 210 (not in view-only mode) and sets the
    // session's PrintRowHeight and PrintNameFontSize.
    void done(int result) override;

private:
    void updateVisibility();

    Session& m_session;
    Prompter& m_prompter;
    const MonthlyFigures& m_figures;
    MonthlyView m_view;
    ReportPresenter m_presenter;
    QButtonGroup* m_statement = nullptr;
    QButtonGroup* m_zeroLines = nullptr;
    QGroupBox* m_majorZeroBox = nullptr;
    QButtonGroup* m_majorZero = nullptr;
    QButtonGroup* m_range = nullptr;
    QButtonGroup* m_shading = nullptr;
    QSpinBox* m_topMargin = nullptr;
    QSpinBox* m_rowHeight = nullptr;
    QSpinBox* m_fontSize = nullptr;
};

} // namespace k9
