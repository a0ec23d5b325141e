// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/ui/tyosansyo2.h"

#include "output/reportrenderers.h"
#include "reports/ui/printchoices.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace k9 {

using namespace budget;

// The unit is fixed for the dialog's life; run always prints that unit's correction budget.
Tyosansyo2::Tyosansyo2(Session& session, Prompter& prompter, int unit, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_unit(unit),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("Tyosansyo2"));
    setWindowTitle(QStringLiteral("補正予算書"));
    const QStringList yesNo{QStringLiteral("す　る"), QStringLiteral("しない")};
    const QStringList printNot{QStringLiteral("印刷する"), QStringLiteral("印刷しない")};

    auto* grid = new QGridLayout;
    // Button ids 0 to 3 stand for corrections 1 to 4: settings adds one and setSettings takes one
    // away, so "２次補正予算書" (id 1) gives correction 2.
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
    m_look = new PrintLookControls(this);
    // Only the title of the shared zero-line box changes here; its choices stay as
    // PrintLookControls makes them.
    m_look->zeroLinesBox()->setTitle(QStringLiteral("0円金額の科目"));
    grid->addWidget(m_look->zeroLinesBox(), 0, 1);
    grid->addWidget(m_look->majorZeroBox(), 1, 1);
    grid->addWidget(
        radioBox(this, QStringLiteral("小科目の印刷"), printNot, m_smallLines, QStringLiteral("smallLines")),
        0, 2);
    grid->addWidget(radioBox(this, QStringLiteral("注記欄の印刷"),
                             {QStringLiteral("あり"), QStringLiteral("なし")}, m_remarks,
                             QStringLiteral("remarks")),
                    1, 2);
    grid->addWidget(
        radioBox(this, QStringLiteral("改ページ"), yesNo, m_pageBreak, QStringLiteral("pageBreak")), 2, 2);
    grid->addWidget(m_look->shadingBox(), 0, 3, 2, 1);
    auto* pageBox = radioBox(this, QStringLiteral("ページ数の印刷"), yesNo, m_pageNumbers,
                             QStringLiteral("pageNumbers"), Qt::Horizontal);
    // The start page accepts zero and negative numbers, from -9999 to 9999.
    m_firstPage = numberBox(this, QStringLiteral("firstPage"), -9999, 9999);
    pageBox->layout()->addWidget(new QLabel(QStringLiteral("開始ページ番号"), this));
    pageBox->layout()->addWidget(m_firstPage);
    grid->addWidget(pageBox, 2, 1);

    auto* runButton = screenButton(QStringLiteral("実　　行"), QStringLiteral("run"), this);
    auto* cancel = screenButton(QStringLiteral("キャンセル"), QStringLiteral("cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(runButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(m_look->numbers());
    layout->addLayout(buttons);

    CorrectionPrintSettings loaded;
    // Today's date is the fallback when the read throws. A successful read replaces the whole
    // struct, date included, and setSettings then covers an invalid stored date.
    loaded.printDate = QDate::currentDate();
    try {
        loaded = readCorrectionPrintSettings(session.hm);
    } catch (const K9Error& e) {
        // A read error is shown as a message, and the dialog still opens with the fallback
        // settings.
        prompter.message(QStringLiteral("[エラー] ") + e.message(), MessageIcon::Error);
    }
    setSettings(loaded);
    connect(runButton, &QPushButton::clicked, this, &Tyosansyo2::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CorrectionPrintSettings Tyosansyo2::settings() const {
    CorrectionPrintSettings s;
    // With no correction checked, checkedId is -1, so the correction becomes 0.
    s.correction = m_correction->checkedId() + 1;
    s.printDate = m_date->date();
    s.look = m_look->look();
    s.smallLines = m_smallLines->checkedId();
    s.remarks = m_remarks->checkedId();
    s.pageBreak = m_pageBreak->checkedId();
    s.pageNumbers = m_pageNumbers->checkedId();
    s.firstPage = m_firstPage->value();
    return s;
}

void Tyosansyo2::setSettings(const CorrectionPrintSettings& s) {
    checkRadio(m_correction, s.correction - 1);
    // An invalid date, such as one never stored, shows as today's date.
    m_date->setDate(s.printDate.isValid() ? s.printDate : QDate::currentDate());
    m_look->setLook(s.look);
    checkRadio(m_smallLines, s.smallLines);
    checkRadio(m_remarks, s.remarks);
    checkRadio(m_pageBreak, s.pageBreak);
    checkRadio(m_pageNumbers, s.pageNumbers);
    m_firstPage->setValue(s.firstPage);
}

// The settings are read once, so the table and the preview use the same choices.
void Tyosansyo2::run() {
    const CorrectionPrintSettings s = settings();
    ReportTable t;
    try {
        // The busy cursor is a local of the try block, so it is gone before an error message
        // appears and before the preview opens.
        BusyCursor busy;
        // The correction table is first filled in the www store from aaa for this unit and
        // correction number, then read back and laid out. The fill must come before the load.
        fillCorrectionTable(m_session.aaa, m_session.www, m_unit, s.correction);
        t = correctionStatement(loadCorrectionTable(m_session.www), s, budgetHeading(m_session, m_unit));
    } catch (const K9Error& e) {
        m_prompter.message(QStringLiteral("[エラー] ") + e.message(), MessageIcon::Error);
        return;
    }
    // The preview opens only when building succeeded; the early return above skips it on error.
    m_presenter(this, reportAsPages(t));
}

// The settings are written on every close, cancel included, unless the session is view-only. A
// write error is shown, and the dialog still closes.
void Tyosansyo2::done(int result) {
    if (!m_session.viewOnly) {
        try {
            writeCorrectionPrintSettings(m_session.hm, settings());
        } catch (const K9Error& e) {
            m_prompter.message(QStringLiteral("[エラー] ") + e.message(), MessageIcon::Error);
        }
    }
    QDialog::done(result);
}

} // namespace k9
