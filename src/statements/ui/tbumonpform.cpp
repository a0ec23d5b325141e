// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/ui/tbumonpform.h"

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

// The dialog holds a reference to the breakdown, so the caller's breakdown must outlive it.
// Printing goes through defaultReportPresenter until setReportPresenter replaces it.
TBumonPForm::TBumonPForm(Session& session, Prompter& prompter, const Breakdown& breakdown, BreakdownTab tab,
                         QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_breakdown(breakdown),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("TBumonPForm"));
    setWindowTitle(QStringLiteral("総括表印刷"));
    // Radio ids follow the order of the captions, so in both lists 0 means print or do it and 1
    // means not. updateVisibility and printedTables test against 0.
    const QStringList doOrNot = {QStringLiteral("印刷する"), QStringLiteral("印刷しない")};
    const QStringList spacedDoOrNot = {QStringLiteral("す　る"), QStringLiteral("しない")};

    auto* grid = new QGridLayout;
    // statement() and setStatement treat the radio ids as BreakdownTab values, so these captions
    // must follow that enum's order.
    grid->addWidget(radioBox(this, QString(),
                             {QStringLiteral("貸借対照表"), QStringLiteral("正味財産増減統括表"),
                              QStringLiteral("収支統括表"), QStringLiteral("収支予算統括表"),
                              QStringLiteral("次年度収支予算統括表")},
                             m_statement, QStringLiteral("statement")),
                    0, 0, 3, 1);
    grid->addWidget(
        radioBox(this, QStringLiteral("０円の科目"), doOrNot, m_zeroLines, QStringLiteral("zeroLines")), 0,
        1);
    // Kept as a member so updateVisibility can hide it; it never shows.
    m_majorZeroBox =
        radioBox(this, QStringLiteral("大科目の0円"), doOrNot, m_majorZero, QStringLiteral("majorZero"));
    grid->addWidget(m_majorZeroBox, 1, 1);
    grid->addWidget(radioBox(this, QStringLiteral("小科目の印刷"), doOrNot, m_smallAccounts,
                             QStringLiteral("smallAccounts")),
                    2, 1);
    m_pageBreakBox =
        radioBox(this, QStringLiteral("改ページ"), spacedDoOrNot, m_pageBreak, QStringLiteral("pageBreak"));
    grid->addWidget(m_pageBreakBox, 0, 2);
    grid->addWidget(radioBox(this, QStringLiteral("ページ数の印刷"), spacedDoOrNot, m_pageNumbers,
                             QStringLiteral("pageNumbers")),
                    1, 2);
    grid->addWidget(radioBox(this, QStringLiteral("網掛け"),
                             {QStringLiteral("しない"), QStringLiteral("大科目のみ"),
                              QStringLiteral("準大科目以上"), QStringLiteral("小科目の合計科目以上")},
                             m_shading, QStringLiteral("shading")),
                    2, 2);
    grid->addWidget(radioBox(this, QStringLiteral("内部取引勘定の表示"),
                             {QStringLiteral("する"), QStringLiteral("しない")}, m_interUnit,
                             QStringLiteral("interUnit")),
                    0, 3);
    grid->addWidget(radioBox(this, QStringLiteral("法人名の表示"), spacedDoOrNot, m_corporation,
                             QStringLiteral("corporation")),
                    1, 3);
    grid->addWidget(radioBox(this, QString(), {QStringLiteral("縦置"), QStringLiteral("横置")}, m_orientation,
                             QStringLiteral("orientation")),
                    2, 3);
    grid->addWidget(radioBox(this, QStringLiteral("用紙の選択"),
                             {QStringLiteral("A4用紙"), QStringLiteral("A3用紙")}, m_paper,
                             QStringLiteral("paper")),
                    0, 4);

    auto* numbers = new QGridLayout;
    m_rowHeight = numberBox(this, QStringLiteral("rowHeight"), 1, 99);
    m_nameFont = numberBox(this, QStringLiteral("nameFontSize"), 1, 99);
    m_amountFont = numberBox(this, QStringLiteral("amountFontSize"), 1, 99);
    m_firstPage = numberBox(this, QStringLiteral("firstPage"), 1, 9999);
    // 列数: twenty columns and the total at most; 0 would leave a page without columns.
    m_columns = numberBox(this, QStringLiteral("columns"), 1, kMaxPrintColumns);
    // Kept as a member so it is hidden together with the first-page box whenever page numbers are
    // off.
    m_firstPageLabel = new QLabel(QStringLiteral("開始ページ番号"), this);
    const std::pair<QLabel*, QSpinBox*> items[] = {
        {new QLabel(QStringLiteral("行間隔\n(標準　16)"), this), m_rowHeight},
        {new QLabel(QStringLiteral("科目名のフォントサイズ\n(標準　9)"), this), m_nameFont},
        {new QLabel(QStringLiteral("金額のフォントサイズ\n(標準　9)"), this), m_amountFont},
        {new QLabel(QStringLiteral("列数"), this), m_columns},
        {m_firstPageLabel, m_firstPage},
    };
    // Each label goes in row 0 above its box in row 1, one column per item, in the order of items.
    int column = 0;
    for (const auto& [label, box] : items) {
        numbers->addWidget(label, 0, column);
        numbers->addWidget(box, 1, column);
        ++column;
    }

    auto* print = new QPushButton(QStringLiteral("印　　　刷"), this);
    print->setObjectName(QStringLiteral("print"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("close"));
    // Auto-default is off so that pressing Enter in a spin box neither prints nor closes the
    // dialog.
    for (auto* b : {print, close})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(numbers);
    layout->addLayout(buttons);

    BreakdownPrintSettings loaded;
    // A failed load is reported, but the dialog still opens with default-constructed settings.
    try {
        loaded = loadBreakdownPrintSettings(session.hm);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    // The column count never comes from the stored row. It is reset from the breakdown's labelled
    // columns each time the dialog opens.
    loaded.columns = labelledColumnCount(breakdown);
    setSettings(loaded);
    // Runs after setSettings so the page-break box ends up matching the chosen tab.
    setStatement(tab);

    for (QButtonGroup* g : {m_zeroLines, m_pageNumbers, m_statement})
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool) { updateVisibility(); });
    connect(print, &QPushButton::clicked, this, &TBumonPForm::print);
    // Closing accepts the dialog. The settings are saved in done(), which every closing path
    // passes through.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

BreakdownTab TBumonPForm::statement() const {
    return static_cast<BreakdownTab>(m_statement->checkedId());
}

void TBumonPForm::setStatement(BreakdownTab tab) {
    checkRadio(m_statement, static_cast<int>(tab));
    updateVisibility();
}

// The radio indexes are stored, not the captions, along with the spin box values.
BreakdownPrintSettings TBumonPForm::settings() const {
    BreakdownPrintSettings s;
    s.zeroLines = m_zeroLines->checkedId();
    s.majorZero = m_majorZero->checkedId();
    s.smallAccounts = m_smallAccounts->checkedId();
    s.pageBreak = m_pageBreak->checkedId();
    s.pageNumbers = m_pageNumbers->checkedId();
    s.shading = m_shading->checkedId();
    s.interUnit = m_interUnit->checkedId();
    s.corporation = m_corporation->checkedId();
    s.orientation = m_orientation->checkedId();
    s.paper = m_paper->checkedId();
    s.rowHeight = m_rowHeight->value();
    s.nameFontSize = m_nameFont->value();
    s.firstPage = m_firstPage->value();
    s.columns = m_columns->value();
    s.amountFontSize = m_amountFont->value();
    return s;
}

void TBumonPForm::setSettings(const BreakdownPrintSettings& s) {
    checkRadio(m_zeroLines, s.zeroLines);
    checkRadio(m_majorZero, s.majorZero);
    checkRadio(m_smallAccounts, s.smallAccounts);
    checkRadio(m_pageBreak, s.pageBreak);
    checkRadio(m_pageNumbers, s.pageNumbers);
    checkRadio(m_shading, s.shading);
    checkRadio(m_interUnit, s.interUnit);
    checkRadio(m_corporation, s.corporation);
    checkRadio(m_orientation, s.orientation);
    checkRadio(m_paper, s.paper);
    m_rowHeight->setValue(s.rowHeight);
    m_nameFont->setValue(s.nameFontSize);
    m_firstPage->setValue(s.firstPage);
    m_columns->setValue(s.columns);
    m_amountFont->setValue(s.amountFontSize);
    updateVisibility();
}

// isHidden reflects only an explicit hide, so these answers hold before the dialog is shown.
// isVisible would be false then.
bool TBumonPForm::majorZeroShown() const {
    return !m_majorZeroBox->isHidden();
}
bool TBumonPForm::pageBreakShown() const {
    return !m_pageBreakBox->isHidden();
}
bool TBumonPForm::firstPageShown() const {
    return !m_firstPage->isHidden();
}

void TBumonPForm::updateVisibility() {
    // Subtotals and totals print whether zero or not, as on the statements: "大科目の0円" is
    // not offered.
    m_majorZeroBox->setHidden(true);
    // "改ページ" is offered only while the balance sheet is selected.
    m_pageBreakBox->setHidden(m_statement->checkedId() != static_cast<int>(BreakdownTab::BalanceSheet));
    m_firstPage->setHidden(m_pageNumbers->checkedId() != 0);
    m_firstPageLabel->setHidden(m_pageNumbers->checkedId() != 0);
}

std::vector<ReportTable> TBumonPForm::printedTables() {
    BreakdownPrintSettings s = settings();
    // checkPrintColumns gives an empty string when the count is acceptable. Any other text is
    // warned and nothing prints.
    if (const QString refused = checkPrintColumns(s.columns); !refused.isEmpty()) {
        m_prompter.warning(refused);
        return {};
    }
    // The override applies only to this copy. done() saves the dialog's own values, so the stored
    // majorZero is left unchanged.
    if (s.zeroLines == 0)
        s.majorZero = 1; // "大科目の0円" counts only while zero lines are left out
    const BreakdownTab tab = statement();
    // The page header is built from the same adjusted settings as the tables.
    return breakdownPrintTables(m_breakdown, tab, s, breakdownHeader(m_session, m_breakdown, tab, s));
}

void TBumonPForm::print() {
    try {
        // Each table is presented as its own set of pages, and an empty list presents nothing. A
        // K9Error stops the remaining tables and is reported.
        for (const ReportTable& t : printedTables())
            m_presenter(this, reportAsPages(t));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

// Saving here covers accept, reject and Escape alike. A view-only session saves nothing, and a
// failed save is reported while the dialog still closes.
void TBumonPForm::done(int result) {
    if (!m_session.viewOnly) {
        try {
            saveBreakdownPrintSettings(m_session.hm, settings());
        } catch (const K9Error& e) {
            m_prompter.reportError(e.message());
        }
    }
    QDialog::done(result);
}

} // namespace k9
