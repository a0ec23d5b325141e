// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/ui/tyosansyo2.h"

#include "output/reportrenderers.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

using namespace budget;

// The stored settings are loaded only after every control exists, because setSettings writes into
// the correction group, the date edit, m_choices and the page-break group that the layout code
// above creates.
Tyosansyo2::Tyosansyo2(Session& session, Prompter& prompter, int unit, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_unit(unit),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("Tyosansyo2"));
    setWindowTitle(QStringLiteral("補正予算書"));
    const QStringList yesNo{QStringLiteral("す　る"), QStringLiteral("しない")};

    auto* grid = new QGridLayout;
    // The correction group spans rows 0 and 1 of column 0, and its button ids run from 0, one
    // below the correction number: settings adds 1 and setSettings subtracts 1.
    grid->addWidget(radioBox(this, QStringLiteral("選　　択"),
                             {QStringLiteral("１次補正予算書"), QStringLiteral("２次補正予算書"),
                              QStringLiteral("３次補正予算書"), QStringLiteral("４次補正予算書")},
                             m_correction, QStringLiteral("correction")),
                    0, 0, 2, 1);
    auto* dateBox = new QGroupBox(QStringLiteral("印刷年月日"), this);
    m_date = new QDateEdit(dateBox);
    m_date->setObjectName(QStringLiteral("printDate"));
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_date->setCalendarPopup(true);
    (new QHBoxLayout(dateBox))->addWidget(m_date);
    grid->addWidget(dateBox, 2, 0);
    // m_choices is owned through a unique_ptr, and each box it supplies is placed at its own grid
    // cell.
    m_choices = std::make_unique<BudgetPrintChoices>(this);
    PrintLookControls* look = m_choices->look();
    look->zeroLinesBox()->setTitle(QStringLiteral("0円金額の科目"));
    grid->addWidget(look->zeroLinesBox(), 0, 1);
    grid->addWidget(look->majorZeroBox(), 1, 1);
    grid->addWidget(m_choices->makeSmallLinesBox(), 0, 2);
    grid->addWidget(m_choices->makeRemarksBox(), 1, 2);
    grid->addWidget(
        radioBox(this, QStringLiteral("改ページ"), yesNo, m_pageBreak, QStringLiteral("pageBreak")), 2, 2);
    grid->addWidget(look->shadingBox(), 0, 3, 2, 1);
    grid->addWidget(m_choices->makePageNumbersBox(), 2, 1);

    auto* runButton = screenButton(QStringLiteral("実　　行"), QStringLiteral("run"), this);
    auto* cancel = screenButton(QStringLiteral("キャンセル"), QStringLiteral("cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(runButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(look->numbers());
    layout->addLayout(buttons);

    // The current date is the fallback. If reading Regist fails inside guard, the assignment never
    // runs, so the dialog opens with these defaults.
    CorrectionPrintSettings loaded;
    loaded.printDate = QDate::currentDate();
    prompter.guard([&] { loaded = readCorrectionPrintSettings(session.hm); });
    setSettings(loaded);
    connect(runButton, &QPushButton::clicked, this, &Tyosansyo2::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The correction is the checked id plus one, so the id 1 (２次) gives 2. The page break is the raw
// id with no offset.
CorrectionPrintSettings Tyosansyo2::settings() const {
    CorrectionPrintSettings s;
    s.correction = m_correction->checkedId() + 1;
    s.printDate = m_date->date();
    m_choices->readInto(s);
    s.pageBreak = m_pageBreak->checkedId();
    return s;
}

void Tyosansyo2::setSettings(const CorrectionPrintSettings& s) {
    checkRadio(m_correction, s.correction - 1);
    // An invalid stored date falls back to today, so the date edit never shows an invalid date.
    m_date->setDate(s.printDate.isValid() ? s.printDate : QDate::currentDate());
    m_choices->show(s);
    checkRadio(m_pageBreak, s.pageBreak);
}

// Everything is read from the controls at the moment of the click, not from the stored settings.
// Any failure inside guard makes it return false, and nothing is presented.
void Tyosansyo2::run() {
    const CorrectionPrintSettings s = settings();
    ReportTable t;
    const bool built = m_prompter.guard([&] {
        // The busy cursor lives only for the lambda, so it is gone before the preview opens.
        BusyCursor busy;
        // The work table in m_session.www has to be filled for this unit and correction before
        // loadCorrectionTable reads it back.
        fillCorrectionTable(m_session.aaa, m_session.www, m_unit, s.correction);
        t = correctionStatement(loadCorrectionTable(m_session.www), s, budgetHeading(m_session, m_unit));
    });
    if (!built)
        return;
    // The presenter is defaultReportPresenter unless setReportPresenter replaced it.
    m_presenter(this, reportAsPages(t));
}

// This runs on both 実行 closes and キャンセル (reject), so the current choices are kept either way. A
// failed write is handled by guard and does not stop QDialog::done.
void Tyosansyo2::done(int result) {
    if (!m_session.viewOnly)
        m_prompter.guard([this] { writeCorrectionPrintSettings(m_session.hm, settings()); });
    QDialog::done(result);
}

} // namespace k9
