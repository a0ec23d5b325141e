// SPDX-License-Identifier: GPL-3.0-or-later
// The choices the two budget print dialogs (予算書の印刷, 補正予算書) share: the print look's
// boxes and numbers, "小科目の印刷", "注記欄の印刷" and "ページ数の印刷" with its
// "開始ページ番号". Each box is made when the dialog asks for it, so the dialog keeps its own
// order of boxes; it places them in its own grid. Both dialogs' settings carry these choices
// under the same names.
#pragma once

#include "output/printlook.h"
#include "widgets/printchoices.h"

class QButtonGroup;
class QGroupBox;
class QSpinBox;
class QWidget;

namespace k9 {

class BudgetPrintChoices {
public:
    explicit BudgetPrintChoices(QWidget* parent);

    PrintLookControls* look() const { return m_look; }
    QGroupBox* makeSmallLinesBox();
    QGroupBox* makeRemarksBox();
    QGroupBox* makePageNumbersBox();

    // The shared choices of `s` shown, and read back into `s`.
    template <typename Settings> void show(const Settings& s) {
        show(s.look, s.smallLines, s.remarks, s.pageNumbers, s.firstPage);
    }
    template <typename Settings> void readInto(Settings& s) const {
        s.look = m_look->look();
        s.smallLines = smallLines();
        s.remarks = remarks();
        s.pageNumbers = pageNumbers();
        s.firstPage = firstPage();
    }

private:
    void show(const PrintLook& look, int smallLines, int remarks, int pageNumbers, int firstPage);
    int smallLines() const;
    int remarks() const;
    int pageNumbers() const;
    int firstPage() const;

    QWidget* m_parent;
    PrintLookControls* m_look;
    QButtonGroup* m_smallLines = nullptr;
    QButtonGroup* m_remarks = nullptr;
    QButtonGroup* m_pageNumbers = nullptr;
    QSpinBox* m_firstPage = nullptr;
};

} // namespace k9
