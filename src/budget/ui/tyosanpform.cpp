// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/ui/tyosanpform.h"

#include "output/reportrenderers.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

using namespace budget;

// The stored settings are loaded before the year, so the year always comes from the screen's tab
// and not from storage. The year radios are connected only after this setup.
TyosanPForm::TyosanPForm(Session& session, Prompter& prompter, const BudgetSheet& sheet, BudgetTab tab,
                         QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_sheet(sheet),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("TyosanPForm"));
    setWindowTitle(QStringLiteral("予算書の印刷"));
    const QStringList yesNo{QStringLiteral("す　る"), QStringLiteral("しない")};

    // Grid placement: year at (0,0); the zero-line and 大科目 boxes in column 1; small lines and
    // remarks in column 2; shading across two rows in column 3; page numbers across columns 0–1 of
    // row 2.
    auto* grid = new QGridLayout;
    grid->addWidget(radioBox(this, QString(),
                             {QStringLiteral("当年度予算書"), QStringLiteral("次年度予算書")}, m_year,
                             QStringLiteral("year")),
                    0, 0);
    m_choices = std::make_unique<BudgetPrintChoices>(this);
    PrintLookControls* look = m_choices->look();
    grid->addWidget(look->zeroLinesBox(), 0, 1);
    grid->addWidget(look->majorZeroBox(), 1, 1);
    grid->addWidget(m_choices->makeSmallLinesBox(), 0, 2);
    grid->addWidget(m_choices->makeRemarksBox(), 1, 2);
    grid->addWidget(look->shadingBox(), 0, 3, 2, 1);
    grid->addWidget(m_choices->makePageNumbersBox(), 2, 0, 1, 2);
    grid->addWidget(radioBox(this, QStringLiteral("年度の表示"), yesNo, m_fiscalYear,
                             QStringLiteral("fiscalYear"), Qt::Horizontal),
                    2, 2);
    m_draftBox =
        radioBox(this, QStringLiteral("(案)の表示"), yesNo, m_draft, QStringLiteral("draft"), Qt::Horizontal);
    grid->addWidget(m_draftBox, 2, 3);

    auto* printAButton = screenButton(QStringLiteral("印　刷　Ａ"), QStringLiteral("printA"), this);
    m_printB = screenButton(QStringLiteral("印　刷　Ｂ"), QStringLiteral("printB"), this,
                            QStringLiteral("当初予算、補正額の列が出ます。"));
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (auto* b : {printAButton, m_printB, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    auto* numbers = look->numbers();
    numbers->addWidget(new QLabel(QStringLiteral("(標準　16)"), this));
    layout->addLayout(numbers);
    layout->addLayout(buttons);

    // If the read fails inside the guard, loaded keeps its default-constructed settings.
    BudgetPrintSettings loaded;
    prompter.guard([&] { loaded = readBudgetPrintSettings(session.hm); });
    setSettings(loaded);
    setYear(tab == BudgetTab::NextYear ? BudgetYear::Next : BudgetYear::Current);

    // idToggled fires both for the button turned off and for the one turned on. updateVisibility
    // depends only on the checked year, so the second call changes nothing.
    connect(m_year, &QButtonGroup::idToggled, this, [this](int, bool) { updateVisibility(); });
    connect(printAButton, &QPushButton::clicked, this, &TyosanPForm::printA);
    connect(m_printB, &QPushButton::clicked, this, &TyosanPForm::printB);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Id 1 is the next year; any other id, including -1 when none is checked, is the current year.
BudgetYear TyosanPForm::year() const {
    return m_year->checkedId() == 1 ? BudgetYear::Next : BudgetYear::Current;
}

void TyosanPForm::setYear(BudgetYear year) {
    checkRadio(m_year, year == BudgetYear::Next ? 1 : 0);
    updateVisibility();
}

// Combines the shared choices with this dialog's own fiscal-year and draft ids, each -1 when
// nothing is checked.
BudgetPrintSettings TyosanPForm::settings() const {
    BudgetPrintSettings s;
    m_choices->readInto(s);
    s.fiscalYear = m_fiscalYear->checkedId();
    s.draft = m_draft->checkedId();
    return s;
}

void TyosanPForm::setSettings(const BudgetPrintSettings& s) {
    m_choices->show(s);
    checkRadio(m_fiscalYear, s.fiscalYear);
    checkRadio(m_draft, s.draft);
    updateVisibility();
}

bool TyosanPForm::draftShown() const {
    return !m_draftBox->isHidden();
}

bool TyosanPForm::printBShown() const {
    return !m_printB->isHidden();
}

// The (案) choice applies only to the next year and print B only to the current year, so exactly
// one of the two is visible.
void TyosanPForm::updateVisibility() {
    const bool next = year() == BudgetYear::Next;
    m_draftBox->setVisible(next);
    m_printB->setVisible(!next);
}

// Prints the sheet's lines as they stand; the screen runs Calc before opening this dialog.
void TyosanPForm::printA() {
    const ReportTable t =
        budgetStatement(m_sheet.lines(), year(), settings(), budgetHeading(m_session, m_sheet.unit()));
    m_presenter(this, reportAsPages(t));
}

// The button is hidden for the next year, but the method can still be called directly, so it
// checks the year again.
void TyosanPForm::printB() {
    if (year() != BudgetYear::Current)
        return;
    const ReportTable t = budgetCorrectionColumns(m_sheet.lines(), m_sheet.switches(), settings(),
                                                  budgetHeading(m_session, m_sheet.unit()));
    m_presenter(this, reportAsPages(t));
}

// In view-only mode nothing is written. Otherwise the write runs through prompter.guard, as the
// read in the constructor does, and the dialog then closes.
void TyosanPForm::done(int result) {
    if (!m_session.viewOnly)
        m_prompter.guard([this] { writeBudgetPrintSettings(m_session.hm, settings()); });
    QDialog::done(result);
}

} // namespace k9
