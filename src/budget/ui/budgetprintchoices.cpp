// SPDX-License-Identifier: GPL-3.0-or-later
// The budget print dialogs' shared choices; see budgetprintchoices.h.
#include "budget/ui/budgetprintchoices.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QSpinBox>

namespace k9 {

// The look controls are made here with the parent, but the three radio groups and the spin box
// stay null until their make…Box is called, so a dialog must make all three boxes before calling
// show or readInto.
BudgetPrintChoices::BudgetPrintChoices(QWidget* parent)
    : m_parent(parent), m_look(new PrintLookControls(parent)) {}

QGroupBox* BudgetPrintChoices::makeSmallLinesBox() {
    return radioBox(m_parent, QStringLiteral("小科目の印刷"),
                    {QStringLiteral("印刷する"), QStringLiteral("印刷しない")}, m_smallLines,
                    QStringLiteral("smallLines"));
}

QGroupBox* BudgetPrintChoices::makeRemarksBox() {
    return radioBox(m_parent, QStringLiteral("注記欄の印刷"),
                    {QStringLiteral("あり"), QStringLiteral("なし")}, m_remarks, QStringLiteral("remarks"));
}

// The two radios run horizontally and the box's own layout then takes the caption and the
// first-page spin box, so the starting page is keyed inside the page-number box. Its range is
// -9999 to 9999.
QGroupBox* BudgetPrintChoices::makePageNumbersBox() {
    auto* box = radioBox(m_parent, QStringLiteral("ページ数の印刷"),
                         {QStringLiteral("す　る"), QStringLiteral("しない")}, m_pageNumbers,
                         QStringLiteral("pageNumbers"), Qt::Horizontal);
    m_firstPage = numberBox(m_parent, QStringLiteral("firstPage"), -9999, 9999);
    box->layout()->addWidget(new QLabel(QStringLiteral("開始ページ番号"), m_parent));
    box->layout()->addWidget(m_firstPage);
    return box;
}

// Radios are checked by id. QSpinBox clamps a value outside its range, so a stored first page of
// 12000 comes back as 9999 when read.
void BudgetPrintChoices::show(const PrintLook& look, int smallLines, int remarks, int pageNumbers,
                              int firstPage) {
    m_look->setLook(look);
    checkRadio(m_smallLines, smallLines);
    checkRadio(m_remarks, remarks);
    checkRadio(m_pageNumbers, pageNumbers);
    m_firstPage->setValue(firstPage);
}

// Each getter returns the id of the checked button, or -1 when none is checked, as
// QButtonGroup::checkedId does.
int BudgetPrintChoices::smallLines() const {
    return m_smallLines->checkedId();
}

int BudgetPrintChoices::remarks() const {
    return m_remarks->checkedId();
}

int BudgetPrintChoices::pageNumbers() const {
    return m_pageNumbers->checkedId();
}

int BudgetPrintChoices::firstPage() const {
    return m_firstPage->value();
}

} // namespace k9
