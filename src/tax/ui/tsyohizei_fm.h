// SPDX-License-Identifier: GPL-3.0-or-later
// Tsyohizei_fm, the worksheet screen of the general method: a top panel with "エクセル出力"
// (hidden while the worksheet tab is shown), "印    刷" and "閉じる", and five tabs:
// "収入科目の集計", "支出科目の集計", "消費税計算", "仕訳明細一覧１", "仕訳明細一覧２". The
// worksheet tab holds the choices (the method, "課税売上95%未満の場合の選択", the add-back
// of purchases without a qualified invoice paid from use-designated 特定収入, the
// simplified method's default category and the legacy-categories switch), the three ratios,
// the grid of the worksheet's lines and the note "注）". Every change of a choice computes the
// worksheet again at once. The state is TaxWorksheetState; printing previews the shown tab's
// table.
#pragma once

#include "tax/taxscreens.h"
#include "widgets/reportpreview.h"

#include <QDialog>
#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace k9 {
class Prompter;
class ReportGridView;
class ReportTableModel;
struct Session;
} // namespace k9

namespace k9::tax {

class Tsyohizei_fm : public QDialog {
    Q_OBJECT
public:
    Tsyohizei_fm(Session& session, Prompter& prompter, TaxWorksheetState state, QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    const TaxWorksheetState& state() const { return m_state; }

    int currentTab() const;
    void setCurrentTab(int tab);
    ReportGridView* grid(int tab) const { return m_grids[tab]; }
    // The table each tab's grid shows now.
    const ReportTable& shownTable(int tab) const;

    void print();             // 印    刷
    void exportSpreadsheet(); // エクセル出力

private:
    QWidget* worksheetPage();
    QGroupBox* addBackBox(QWidget* parent);
    QGroupBox* simplifiedBox(QWidget* parent);
    void tabShown(int tab);
    // The worksheet changed: its grid, the ratios and the enabled inputs follow.
    void showWorksheet();
    void fillAccountTabs();

    Session& m_session;
    Prompter& m_prompter;
    TaxWorksheetState m_state;
    ReportPresenter m_presenter;

    QPushButton* m_export = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::array<ReportTableModel*, kTaxTabCount> m_models{};
    std::array<ReportGridView*, kTaxTabCount> m_grids{};
    QButtonGroup* m_method = nullptr;
    QButtonGroup* m_apportion = nullptr;
    QGroupBox* m_apportionBox = nullptr;
    QGroupBox* m_addBackBox = nullptr;
    std::array<std::array<QLineEdit*, 2>, 2> m_addBack{}; // [use][rate]
    QSpinBox* m_addBackPercent = nullptr;
    QGroupBox* m_simplifiedBox = nullptr;
    QComboBox* m_defaultCategory = nullptr;
    QCheckBox* m_legacy = nullptr;
    std::vector<std::array<QLabel*, 4>> m_ratios;
};

} // namespace k9::tax
