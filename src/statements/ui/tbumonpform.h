// SPDX-License-Identifier: GPL-3.0-or-later
// TBumonPForm, the print dialog of the per-unit breakdown (総括表印刷): the statement (preset to
// the screen's tab), "０円の科目", "大科目の0円" (only while "０円の科目" is "印刷しない"),
// "小科目の印刷", "改ページ" (only for the balance sheet), "ページ数の印刷" with "開始ページ番号"
// (only with "す　る"), "網掛け", "内部取引勘定の表示", "法人名の表示", the orientation, "用紙の選択",
// "行間隔", the two font sizes and "列数" (preset from the screen, 1–21). The settings are kept
// in Regist row 205. "印　　　刷" previews the summary sheet one page of columns after another.
#pragma once

#include "statements/breakdownreport.h"
#include "widgets/reportpreview.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace k9 {

class Prompter;
struct Session;

class TBumonPForm : public QDialog {
    Q_OBJECT
public:
    TBumonPForm(Session& session, Prompter& prompter, const Breakdown& breakdown, BreakdownTab tab,
                QWidget* parent = nullptr);
    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }

    BreakdownTab statement() const;
    void setStatement(BreakdownTab tab);
    BreakdownPrintSettings settings() const;
    void setSettings(const BreakdownPrintSettings& settings);
    // Which of the boxes shown only for some choices are shown now.
    bool majorZeroShown() const;
    bool pageBreakShown() const;
    bool firstPageShown() const;
    // The pages of columns "印　　　刷" previews; a 列数 outside 1–21 is said and gives none.
    std::vector<ReportTable> printedTables();
    void print(); // 印　　　刷
    // Closing stores the settings in Regist row 205 (not in view-only mode).
    void done(int result) override;

private:
    void updateVisibility();

    Session& m_session;
    Prompter& m_prompter;
    const Breakdown& m_breakdown;
    ReportPresenter m_presenter;
    QButtonGroup* m_statement = nullptr;
    QButtonGroup* m_zeroLines = nullptr;
    QGroupBox* m_majorZeroBox = nullptr;
    QButtonGroup* m_majorZero = nullptr;
    QButtonGroup* m_smallAccounts = nullptr;
    QGroupBox* m_pageBreakBox = nullptr;
    QButtonGroup* m_pageBreak = nullptr;
    QButtonGroup* m_pageNumbers = nullptr;
    QButtonGroup* m_shading = nullptr;
    QButtonGroup* m_interUnit = nullptr;
    QButtonGroup* m_corporation = nullptr;
    QButtonGroup* m_orientation = nullptr;
    QButtonGroup* m_paper = nullptr;
    QSpinBox* m_rowHeight = nullptr;
    QSpinBox* m_nameFont = nullptr;
    QSpinBox* m_firstPage = nullptr;
    QLabel* m_firstPageLabel = nullptr;
    QSpinBox* m_columns = nullptr;
    QSpinBox* m_amountFont = nullptr;
};

} // namespace k9
