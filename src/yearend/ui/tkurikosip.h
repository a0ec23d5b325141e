// SPDX-License-Identifier: GPL-3.0-or-later
// TKurikosiP, the print options of the opening balance sheet: "行間隔" (standard 16),
// "フォントサイズ" (standard 9), "０円の科目", "小科目の印刷" and "改ページ". "印　刷　Ａ" shows the
// opening balance sheet of the screen's unit in the print preview; the button is disabled
// while the printout is made.
#pragma once

#include "widgets/reportpreview.h"
#include "yearend/openingsheet.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;
class QSpinBox;

namespace k9 {

class Prompter;
struct Session;

class TKurikosiP : public QDialog {
    Q_OBJECT
public:
    TKurikosiP(Session& session, Prompter& prompter, int unit, ReportPresenter presenter,
               QWidget* parent = nullptr);

    yearend::OpeningSheetOptions options() const;
    void printA(); // 印　刷　Ａ

private:
    Session& m_session;
    Prompter& m_prompter;
    int m_unit;
    ReportPresenter m_presenter;
    QSpinBox* m_rowHeight = nullptr;
    QSpinBox* m_fontSize = nullptr;
    QButtonGroup* m_zero = nullptr;
    QButtonGroup* m_small = nullptr;
    QButtonGroup* m_newPage = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace k9
