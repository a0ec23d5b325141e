// SPDX-License-Identifier: GPL-3.0-or-later
// TshihankiPForm, the print dialog of the quarterly report: "0円印刷" (する, しない（正式）,
// しない（略式）) and "小科目印刷" (する, しない); "実　　行" previews the screen's tab as the
// 定期報告書 of the quarter and closes the dialog, "キャンセル" closes it.
#pragma once

#include "reports/quarterlyreport.h"
#include "widgets/reportpreview.h"

#include <QDialog>

class QButtonGroup;

namespace k9 {

struct Session;

class TshihankiPForm : public QDialog {
    Q_OBJECT
public:
    TshihankiPForm(Session& session, const QuarterlyFigures& figures, QuarterlyTab tab,
                   QWidget* parent = nullptr);
    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }

    QuarterlyPrintSettings settings() const;
    void setSettings(const QuarterlyPrintSettings& settings);
    // The table "実　　行" previews.
    ReportTable printedTable() const;
    void execute(); // 実　　行

private:
    Session& m_session;
    const QuarterlyFigures& m_figures;
    QuarterlyTab m_tab;
    ReportPresenter m_presenter;
    QButtonGroup* m_zeroLines = nullptr;
    QButtonGroup* m_smallLines = nullptr;
};

} // namespace k9
