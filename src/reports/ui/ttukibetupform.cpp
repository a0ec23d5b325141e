// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/ttukibetupform.h"

#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace k9 {

// Builds the option groups and number boxes, then loads the stored settings from session.hm. On a
// K9Error it reports the message and applies default-constructed settings instead. The statement
// is preset to tab. m_figures is held by reference, so the figures must outlive the dialog.
TtukibetuPForm::TtukibetuPForm(Session& session, Prompter& prompter, const MonthlyFigures& figures,
                               MonthlyView view, MonthlyTab tab, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_figures(figures), m_view(view),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("TtukibetuPForm"));
    setWindowTitle(QStringLiteral("月別集計の印刷"));
    // Both zero-line groups share this list, so id 0 is 印刷する and id 1 is 印刷しない. updateVisibility
    // and printedTable read the ids that way.
    const QStringList doOrNot = {QStringLiteral("印刷する"), QStringLiteral("印刷しない")};

    auto* grid = new QGridLayout;
    // The statement group spans two grid rows in column 0. The zero-line and major-zero groups are
    // stacked beside it in column 1.
    grid->addWidget(
        radioBox(this, QStringLiteral("印刷する計算書"),
                 {QStringLiteral("Ｂ／Ｓ科目"), QStringLiteral("Ｐ／Ｌ科目"), QStringLiteral("Ｃ／Ｆ科目")},
                 m_statement, QStringLiteral("statement")),
        0, 0, 2, 1);
    grid->addWidget(
        radioBox(this, QStringLiteral("０円の科目"), doOrNot, m_zeroLines, QStringLiteral("zeroLines")), 0,
        1);
    // Kept as a member so updateVisibility can hide and show it.
    m_majorZeroBox =
        radioBox(this, QStringLiteral("大科目の０円"), doOrNot, m_majorZero, QStringLiteral("majorZero"));
    grid->addWidget(m_majorZeroBox, 1, 1);
    grid->addWidget(radioBox(this, QStringLiteral("表示科目の範囲"),
                             {QStringLiteral("すべて印刷"), QStringLiteral("小科目を除く"),
                              QStringLiteral("準大科目以上"), QStringLiteral("大科目のみ")},
                             m_range, QStringLiteral("range")),
                    0, 2, 2, 1);
    grid->addWidget(radioBox(this, QStringLiteral("大科目の網掛け"),
                             {QStringLiteral("する"), QStringLiteral("しない")}, m_shading,
                             QStringLiteral("shading")),
                    0, 3);

    auto* numbers = new QHBoxLayout;
    // The ranges are top margin 0–99, row height 1–10 and font size 5–20. QSpinBox clamps any
    // value set outside them, including stored ones loaded in setSettings.
    m_topMargin = numberBox(this, QStringLiteral("topMargin"), 0, 99);
    m_rowHeight = numberBox(this, QStringLiteral("rowHeight"), 1, 10);
    m_fontSize = numberBox(this, QStringLiteral("fontSize"), 5, 20);
    numbers->addWidget(new QLabel(QStringLiteral("上余白 \n　　 mm"), this));
    numbers->addWidget(m_topMargin);
    numbers->addWidget(new QLabel(QStringLiteral("行間隔\n(標準　5mm)"), this));
    numbers->addWidget(m_rowHeight);
    numbers->addWidget(new QLabel(QStringLiteral("フォントサイズ\n(標準　8)"), this));
    numbers->addWidget(m_fontSize);
    numbers->addStretch(1);

    auto* printA = new QPushButton(QStringLiteral("印　刷　Ａ"), this);
    printA->setObjectName(QStringLiteral("printA"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("close"));
    for (auto* b : {printA, close})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printA);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(numbers);
    layout->addLayout(buttons);

    // If loading fails, this default-constructed value is what setSettings applies.
    MonthlyPrintSettings loaded;
    try {
        loaded = loadMonthlyPrintSettings(session.hm);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    // setSettings runs updateVisibility itself, so the major-zero box already matches the loaded
    // zero-line choice before the signal is connected.
    setSettings(loaded);
    setStatement(tab);

    // idToggled fires for the button turned off as well as the one turned on. Because
    // updateVisibility only reads the checked id, repeated calls give the same result.
    connect(m_zeroLines, &QButtonGroup::idToggled, this, [this](int, bool) { updateVisibility(); });
    connect(printA, &QPushButton::clicked, this, &TtukibetuPForm::printA);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

MonthlyTab TtukibetuPForm::statement() const {
    return static_cast<MonthlyTab>(m_statement->checkedId());
}

void TtukibetuPForm::setStatement(MonthlyTab tab) {
    checkRadio(m_statement, static_cast<int>(tab));
}

// Reads every control as it stands, including the top margin. done saves this value, so it is the
// on-screen choice, before printedTable adjusts anything.
MonthlyPrintSettings TtukibetuPForm::settings() const {
    MonthlyPrintSettings s;
    s.zeroLines = m_zeroLines->checkedId();
    s.majorZero = m_majorZero->checkedId();
    s.range = m_range->checkedId();
    s.shading = m_shading->checkedId();
    s.rowHeight = m_rowHeight->value();
    s.fontSize = m_fontSize->value();
    s.topMargin = m_topMargin->value();
    return s;
}

void TtukibetuPForm::setSettings(const MonthlyPrintSettings& s) {
    checkRadio(m_zeroLines, s.zeroLines);
    checkRadio(m_majorZero, s.majorZero);
    checkRadio(m_range, s.range);
    checkRadio(m_shading, s.shading);
    m_rowHeight->setValue(s.rowHeight);
    m_fontSize->setValue(s.fontSize);
    m_topMargin->setValue(s.topMargin);
    updateVisibility();
}

// isHidden reads the explicit hide flag, so the answer is right even before the dialog is shown,
// when isVisible would still be false.
bool TtukibetuPForm::majorZeroShown() const {
    return !m_majorZeroBox->isHidden();
}

void TtukibetuPForm::updateVisibility() {
    m_majorZeroBox->setHidden(m_zeroLines->checkedId() != 1);
}

ReportTable TtukibetuPForm::printedTable() const {
    MonthlyPrintSettings s = settings();
    // When zero lines are printed (id 0), the major-zero choice is forced to 1 for this table
    // only. settings() and the saved value keep whatever the hidden box holds.
    if (s.zeroLines == 0)
        s.majorZero = 1; // "大科目の０円" counts only while zero lines are left out
    const MonthlyTab tab = statement();
    // The header is built for the chosen statement and the screen's view, so the statement picked
    // in the dialog can differ from the screen's tab.
    return monthlyTable(m_figures, tab, m_view,
                        {.print = s, .header = monthlyHeader(m_session, m_figures, tab, m_view)});
}

void TtukibetuPForm::printA() {
    const ReportTable table = printedTable();
    // The session takes the row height from the page the table actually produced, not from the
    // spin box.
    m_session.printRowHeight = static_cast<int>(table.page.rowHeight);
    m_session.printNameFontSize = settings().fontSize;
    m_presenter(this, reportAsPages(table));
}

// QDialog::accept and reject both end in done, so closing by button, by Escape or by the window's
// close button all store the settings here.
void TtukibetuPForm::done(int result) {
    const MonthlyPrintSettings s = settings();
    // Worked number: a row height of 5 gives 5 × 3.7795 = 18.8975, which the cast truncates to 18.
    m_session.printRowHeight = static_cast<int>(s.rowHeight * 3.7795);
    m_session.printNameFontSize = s.fontSize;
    // In view-only mode the session values are still set; only the save is skipped.
    if (!m_session.viewOnly) {
        try {
            saveMonthlyPrintSettings(m_session.hm, s);
        } catch (const K9Error& e) {
            m_prompter.reportError(e.message());
        }
    }
    // The base done runs after the save attempt, so the dialog closes even when saving failed and
    // the error was reported.
    QDialog::done(result);
}

} // namespace k9
