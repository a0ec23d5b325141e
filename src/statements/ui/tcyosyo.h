// SPDX-License-Identifier: GPL-3.0-or-later
// Tcyosyo, the screen "調書作成": the voucher numbers, the eight seal-box titles, the addressee,
// the heading panel (起票日, 年度, 収入・支出方法, 会計名称), the code range, the receipt choices,
// "書式選択" with its two 摘要名表示 choices, 備考 and the three name pairs with their labels
// and units. Which panels show follows the layout. "調書印刷" opens one preview per table in
// turn; closing writes the settings. Enter in a field moves to the next field. The rules are
// CyosyoScreen's (statements/cyosyoscreen.h).
#pragma once

#include "statements/cyosyoscreen.h"
#include "widgets/enterdialog.h"
#include "widgets/reportpreview.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace k9 {

class Tcyosyo : public EnterDialog {
    Q_OBJECT
public:
    // Opens on the voucher `voucherNo` (both boxes), 起票日 `today`.
    Tcyosyo(Session& session, Prompter& prompter, std::optional<long long> voucherNo, const QDate& today,
            QWidget* parent = nullptr);
    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }

    CyosyoScreen& state() { return m_state; }
    // The settings as the widgets hold them.
    CyosyoSettings shownSettings() const;
    void showSettings(const CyosyoSettings& s);
    // Which optional panels are shown (on screen, whether or not the window is visible).
    CyosyoPanels shownPanels() const;
    // 調書印刷
    void print();
    // Closing writes the settings.
    void done(int result) override;

private:
    void updatePanels();

    CyosyoScreen m_state;
    Prompter& m_prompter;
    ReportPresenter m_presenter;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    std::array<QLineEdit*, 8> m_titles{};
    QLineEdit* m_addressee = nullptr;
    QGroupBox* m_headingPanel = nullptr;
    QDateEdit* m_issueDate = nullptr;
    QLineEdit* m_year = nullptr;
    QLineEdit* m_method = nullptr;
    QLineEdit* m_unitTitle = nullptr;
    QGroupBox* m_codePanel = nullptr;
    QLineEdit* m_codeFrom = nullptr;
    QLineEdit* m_codeTo = nullptr;
    QCheckBox* m_diagonals = nullptr;
    QLineEdit* m_wording = nullptr;
    QCheckBox* m_hideNameSeal = nullptr;
    QCheckBox* m_hideReceipt = nullptr;
    QButtonGroup* m_layout = nullptr;
    QGroupBox* m_descriptionBox = nullptr;
    QButtonGroup* m_description = nullptr;
    QGroupBox* m_descriptionBBox = nullptr;
    QButtonGroup* m_descriptionB = nullptr;
    QWidget* m_notePanel = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QGroupBox* m_pairsPanel = nullptr;
    struct PairWidgets {
        QLineEdit* label = nullptr;
        QLineEdit* units = nullptr;
        QLineEdit* group = nullptr;
        QLineEdit* person = nullptr;
    };
    std::array<PairWidgets, 3> m_pairs{};
};

} // namespace k9
