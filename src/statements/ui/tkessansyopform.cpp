// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/ui/tkessansyopform.h"

#include "output/reportrenderers.h"
#include "statements/statementlayouts.h"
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
// m_st is held by reference, so the caller's Statements must outlive this dialog.
TkessansyoPForm::TkessansyoPForm(Session& session, Prompter& prompter, const Statements& st,
                                 StatementKind statement, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_st(st),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("TkessansyoPForm"));
    setWindowTitle(QStringLiteral("決算書の印刷"));

    auto* grid = new QGridLayout;
    grid->addWidget(
        radioBox(this, QStringLiteral("印刷する計算書"),
                 {statementCaption(StatementKind::BalanceSheet), statementCaption(StatementKind::NetAssets),
                  statementCaption(StatementKind::Funds)},
                 m_statement, QStringLiteral("statement")),
        0, 0, 2, 1);
    m_look = new PrintLookControls(this);
    // Subtotals and totals print whether zero or not, as the filed formats have them.
    m_look->setMajorZeroOffered(false);
    grid->addWidget(m_look->zeroLinesBox(), 0, 1);
    grid->addWidget(radioBox(this, QStringLiteral("負数の表示"), {QStringLiteral("△"), QStringLiteral("－")},
                             m_negatives, QStringLiteral("negatives"), Qt::Horizontal),
                    1, 1);
    grid->addWidget(radioBox(this, QStringLiteral("決裁欄"),
                             {QStringLiteral("す　る"), QStringLiteral("しない")}, m_seals,
                             QStringLiteral("seals"), Qt::Horizontal),
                    2, 0);
    grid->addWidget(
        radioBox(this, QStringLiteral("印刷範囲"),
                 {QStringLiteral("小区分以上"), QStringLiteral("中区分以上"), QStringLiteral("大区分以上")},
                 m_range, QStringLiteral("range")),
        0, 2);
    grid->addWidget(m_look->shadingBox(), 1, 2);
    auto* pageBox =
        radioBox(this, QStringLiteral("ページ数の印刷"), {QStringLiteral("す　る"), QStringLiteral("しない")},
                 m_pageNumbers, QStringLiteral("pageNumbers"), Qt::Horizontal);
    // The first-page field sits in its own widget inside the page-number box, so updateVisibility
    // can hide it as a whole whenever page numbers are set to "しない".
    m_firstPageBox = new QWidget(this);
    auto* firstPageLayout = new QHBoxLayout(m_firstPageBox);
    firstPageLayout->setContentsMargins(0, 0, 0, 0);
    m_firstPage = numberBox(m_firstPageBox, QStringLiteral("firstPage"), 1, 99999);
    firstPageLayout->addWidget(new QLabel(QStringLiteral("開始ページ番号"), m_firstPageBox));
    firstPageLayout->addWidget(m_firstPage);
    pageBox->layout()->addWidget(m_firstPageBox);
    grid->addWidget(pageBox, 2, 1, 1, 2);
    grid->addWidget(m_look->majorZeroBox(), 3, 1);

    auto* printA = screenButton(QStringLiteral("印　刷　Ａ"), QStringLiteral("printA"), this);
    // B, C and D are kept as members because updateVisibility shows them only for the
    // receipts-and-payments statement.
    m_printB = screenButton(QStringLiteral("印　刷　Ｂ"), QStringLiteral("printB"), this,
                            QStringLiteral("摘要名による金額集計が表示できます。"));
    m_printC = screenButton(QStringLiteral("印　刷　Ｃ"), QStringLiteral("printC"), this,
                            QStringLiteral("支払資金科目（現預金等）を相手に仕訳を行った仕訳については\n"
                                           "摘要名による金額集計が表示できます。"));
    m_printD = screenButton(QStringLiteral("印　刷　D"), QStringLiteral("printD"), this,
                            QStringLiteral("当初予算、補正額等の列が出ます。"));
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (auto* b : {printA, m_printB, m_printC, m_printD, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(m_look->numbers());
    layout->addLayout(buttons);

    // If reading Regist fails, the error is reported and the default-constructed settings are used
    // instead.
    StatementPrintSettings loaded;
    try {
        loaded = loadStatementPrintSettings(session.hm);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    // The stored settings go in first, then the caller's statement is checked, so the preset
    // statement wins over any stored state of that radio group.
    setSettings(loaded);
    setStatement(statement);

    // The statement choice decides which print buttons show, and the page-number choice decides
    // whether the first-page field shows, so either change reruns updateVisibility.
    for (QButtonGroup* g : {m_statement, m_pageNumbers})
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool) { updateVisibility(); });
    // "決裁欄" is kept per statement: the filed statements, and the receipts-and-payments one.
    connect(m_statement, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Only the newly checked statement acts: m_seals is set to the value saved for that
        // statement's group. For example, switching to funds shows m_sealsOnFunds.
        if (on)
            checkRadio(m_seals, static_cast<StatementKind>(id) == StatementKind::Funds ? m_sealsOnFunds
                                                                                       : m_sealsOnFiled);
    });
    // Each pick on the seal radio is stored in the slot of the statement now chosen, so the two
    // groups keep separate values.
    connect(m_seals, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on)
            return;
        (this->statement() == StatementKind::Funds ? m_sealsOnFunds : m_sealsOnFiled) = id;
    });
    connect(printA, &QPushButton::clicked, this, [this] { print(Layout::A); });
    connect(m_printB, &QPushButton::clicked, this, [this] { print(Layout::B); });
    connect(m_printC, &QPushButton::clicked, this, [this] { print(Layout::C); });
    connect(m_printD, &QPushButton::clicked, this, [this] { print(Layout::D); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    updateVisibility();
}

// checkedId is -1 when no button is checked, and that value is cast as it stands.
StatementKind TkessansyoPForm::statement() const {
    return static_cast<StatementKind>(m_statement->checkedId());
}

void TkessansyoPForm::setStatement(StatementKind statement) {
    checkRadio(m_statement, static_cast<int>(statement));
    updateVisibility();
}

// StatementPrintSettings is built on PrintLook, so the look controls fill the base part.
// m_pageBreak goes back exactly as it was loaded, and both seal values are kept whichever
// statement is shown.
StatementPrintSettings TkessansyoPForm::settings() const {
    StatementPrintSettings s;
    static_cast<PrintLook&>(s) = m_look->look();
    s.range = m_range->checkedId();
    s.pageBreak = m_pageBreak;
    s.pageNumbers = m_pageNumbers->checkedId();
    s.firstPage = m_firstPage->value();
    s.negatives = m_negatives->checkedId();
    s.sealsOnFiled = m_sealsOnFiled;
    s.sealsOnFunds = m_sealsOnFunds;
    return s;
}

// The seal radio shows only the slot of the current statement, while both values are kept in the
// members.
void TkessansyoPForm::setSettings(const StatementPrintSettings& s) {
    m_look->setLook(s);
    checkRadio(m_range, s.range);
    m_pageBreak = s.pageBreak;
    checkRadio(m_pageNumbers, s.pageNumbers);
    m_firstPage->setValue(s.firstPage);
    checkRadio(m_negatives, s.negatives);
    m_sealsOnFiled = s.sealsOnFiled;
    m_sealsOnFunds = s.sealsOnFunds;
    checkRadio(m_seals, statement() == StatementKind::Funds ? m_sealsOnFunds : m_sealsOnFiled);
    updateVisibility();
}

bool TkessansyoPForm::majorZeroShown() const {
    return m_look->majorZeroShown();
}

// isHidden reflects the widget's own hidden flag, so the answer holds even while the dialog itself
// is not on screen, where isVisible would be false.
bool TkessansyoPForm::firstPageShown() const {
    return !m_firstPageBox->isHidden();
}

bool TkessansyoPForm::fundLayoutsShown() const {
    return !m_printB->isHidden();
}

// The guard covers calls made before the buttons and the first-page box exist.
void TkessansyoPForm::updateVisibility() {
    if (!m_printD || !m_firstPageBox)
        return;
    const bool funds = statement() == StatementKind::Funds;
    for (auto* b : {m_printB, m_printC, m_printD})
        b->setHidden(!funds);
    m_firstPageBox->setHidden(m_pageNumbers->checkedId() != 0);
}

void TkessansyoPForm::print(Layout layout) {
    const StatementKind kind = statement();
    // Layouts B to D do nothing unless the funds statement is chosen, even when print is called
    // directly.
    if (layout != Layout::A && kind != StatementKind::Funds)
        return;
    // The choices are applied to the session before anything is built, and they stay applied even
    // when building throws below.
    const StatementPrintSettings s = settings();
    applyStatementPrintSettings(m_session, s);
    try {
        const ReportHeader header = statementReportHeader(m_session, m_st, kind, s);
        switch (layout) {
        case Layout::A:
            // Footnote lines go only on the balance sheet; the other statements get an empty list.
            m_presenter(this, reportAsPages(statementTable(m_st, kind,
                                                           {.print = s,
                                                            .header = header,
                                                            .footnotes = kind == StatementKind::BalanceSheet
                                                                             ? footnoteLines(m_session)
                                                                             : QStringList()})));
            break;
        case Layout::B:
            m_presenter(this, reportAsPages(statementLayoutB(m_st, s, header)));
            break;
        case Layout::C:
            // Layout C reads the amounts by description from the www store on every press.
            m_presenter(this, reportAsPages(
                                  statementLayoutC(m_st, loadDescriptionAmounts(m_session.www), s, header)));
            break;
        case Layout::D:
            m_presenter(this, reportAsPages(statementLayoutD(m_st, s, header)));
            break;
        }
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

// Closing by the close button, by Escape or by the window frame all pass through done, so the
// settings are applied to the session each time and saved unless the session is view-only. A save
// error is reported without keeping the dialog open.
void TkessansyoPForm::done(int result) {
    const StatementPrintSettings s = settings();
    applyStatementPrintSettings(m_session, s);
    if (!m_session.viewOnly) {
        try {
            saveStatementPrintSettings(m_session.hm, s);
        } catch (const K9Error& e) {
            m_prompter.reportError(e.message());
        }
    }
    QDialog::done(result);
}

} // namespace k9
