// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/ui/tcyosyo.h"

#include "output/reportrenderers.h"
#include "store/cp932.h"
#include "store/prompter.h"
#include "widgets/busy.h"
#include "widgets/fieldwidth.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

namespace {

// Builds a named line edit whose input is capped at `maxBytes` as limitToCp932Width measures it. A
// non-empty hint becomes both the tooltip and the placeholder, and an empty hint sets neither.
QLineEdit* field(QWidget* parent, const QString& name, int maxBytes, const QString& hint = {}) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    limitToCp932Width(e, maxBytes);
    if (!hint.isEmpty()) {
        e->setToolTip(hint);
        e->setPlaceholderText(hint);
    }
    return e;
}

// Gives a plain label to the given parent, so the label belongs to that widget once a layout takes
// it.
QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

} // namespace

// Builds every widget first and only then opens the state and shows its settings. showSettings
// touches each field, so this order is needed. The presenter starts as defaultReportPresenter
// until setReportPresenter replaces it.
Tcyosyo::Tcyosyo(Session& session, Prompter& prompter, std::optional<long long> voucherNo, const QDate& today,
                 QWidget* parent)
    : EnterDialog(parent), m_state(session, prompter), m_prompter(prompter),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("Tcyosyo"));
    setWindowTitle(QStringLiteral("調書作成"));

    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // With stretch 3 against 2, the left column takes three fifths of any extra width.
    main->addLayout(left, 3);
    main->addLayout(right, 2);

    // Voucher numbers.
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(caption(QStringLiteral("* 伝票番号を入れて下さい。"), this));
    // The digits-only flag set below is only an input-method hint. It does not reject other
    // characters, and the 100-byte cap is what bounds these boxes.
    m_from = field(this, QStringLiteral("fromNo"), 100);
    m_to = field(this, QStringLiteral("toNo"), 100);
    for (QLineEdit* e : {m_from, m_to})
        e->setInputMethodHints(Qt::ImhDigitsOnly);
    numbers->addWidget(m_from);
    numbers->addWidget(caption(QStringLiteral("～"), this));
    numbers->addWidget(m_to);
    left->addLayout(numbers);

    // Seal-box titles.
    auto* titles = new QGridLayout;
    titles->addWidget(caption(QStringLiteral("* 役職名"), this), 0, 0, 1, 4);
    // The eight titles sit in two rows of four under the caption, which spans row 0. Row is 1 + i
    // / 4 and column is i % 4, so i = 5 lands at row 2, column 1, with object name "title6".
    for (int i = 0; i < 8; ++i) {
        m_titles[static_cast<std::size_t>(i)] = field(this, QStringLiteral("title%1").arg(i + 1), 50);
        titles->addWidget(m_titles[static_cast<std::size_t>(i)], 1 + i / 4, i % 4);
    }
    left->addLayout(titles);

    auto* addressee = new QHBoxLayout;
    addressee->addWidget(caption(QStringLiteral("* 名称"), this));
    m_addressee = field(this, QStringLiteral("addressee"), 100, QStringLiteral("例）　○○○○　殿"));
    addressee->addWidget(m_addressee);
    left->addLayout(addressee);

    // Heading data.
    m_headingPanel = new QGroupBox(this);
    m_headingPanel->setObjectName(QStringLiteral("headingPanel"));
    auto* heading = new QGridLayout(m_headingPanel);
    heading->addWidget(caption(QStringLiteral("* 起票日を設定して下さい。"), m_headingPanel), 0, 0);
    m_issueDate = new QDateEdit(m_headingPanel);
    m_issueDate->setObjectName(QStringLiteral("issueDate"));
    m_issueDate->setCalendarPopup(true);
    m_issueDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    heading->addWidget(m_issueDate, 0, 1);
    heading->addWidget(caption(QStringLiteral("* 年度"), m_headingPanel), 1, 0);
    m_year = field(m_headingPanel, QStringLiteral("year"), 50, QStringLiteral("例）　2009年度"));
    heading->addWidget(m_year, 1, 1);
    heading->addWidget(caption(QStringLiteral("* 収入・支出方法を記入して下さい。"), m_headingPanel), 2, 0);
    m_method =
        field(m_headingPanel, QStringLiteral("method"), 100, QStringLiteral("例：現金・預金引落・小切手"));
    heading->addWidget(m_method, 2, 1);
    heading->addWidget(caption(QStringLiteral("* 会計名称"), m_headingPanel), 3, 0);
    m_unitTitle = field(m_headingPanel, QStringLiteral("unitTitle"), 100);
    heading->addWidget(m_unitTitle, 3, 1);
    left->addWidget(m_headingPanel);

    // Code range.
    m_codePanel = new QGroupBox(this);
    m_codePanel->setObjectName(QStringLiteral("codePanel"));
    auto* code = new QVBoxLayout(m_codePanel);
    auto* codeNote =
        caption(QStringLiteral("下記に科目コード設定すると設定したコード科目が借方にあるときは収入調書"
                               "が、貸方にあるときには支出調書が出力されます。"),
                m_codePanel);
    codeNote->setWordWrap(true);
    code->addWidget(codeNote);
    auto* codes = new QHBoxLayout;
    m_codeFrom = field(m_codePanel, QStringLiteral("codeFrom"), 50);
    m_codeTo = field(m_codePanel, QStringLiteral("codeTo"), 50);
    for (QLineEdit* e : {m_codeFrom, m_codeTo})
        e->setInputMethodHints(Qt::ImhDigitsOnly);
    codes->addWidget(m_codeFrom);
    codes->addWidget(caption(QStringLiteral("～"), m_codePanel));
    codes->addWidget(m_codeTo);
    code->addLayout(codes);
    code->addWidget(caption(QStringLiteral("空白の場合は、従来通りＦｌｇで判断します。"), m_codePanel));
    left->addWidget(m_codePanel);

    // Receipt choices.
    m_diagonals = new QCheckBox(QStringLiteral("空白印欄には斜線を入れる"), this);
    m_diagonals->setObjectName(QStringLiteral("diagonals"));
    left->addWidget(m_diagonals);
    auto* wording = new QHBoxLayout;
    wording->addWidget(caption(QStringLiteral("* 書式１の領収書文言"), this));
    m_wording = field(this, QStringLiteral("wording"), 100);
    wording->addWidget(m_wording);
    left->addLayout(wording);
    auto* nameSeal = new QHBoxLayout;
    nameSeal->addWidget(caption(QStringLiteral("* 書式１の領収書　氏名　印の欄"), this));
    m_hideNameSeal = new QCheckBox(QStringLiteral("表示しない"), this);
    m_hideNameSeal->setObjectName(QStringLiteral("hideNameSeal"));
    nameSeal->addWidget(m_hideNameSeal);
    nameSeal->addStretch(1);
    left->addLayout(nameSeal);
    m_hideReceipt = new QCheckBox(QStringLiteral("領収書・請求書の表示しない"), this);
    m_hideReceipt->setObjectName(QStringLiteral("hideReceipt"));
    left->addWidget(m_hideReceipt);
    left->addStretch(1);

    // Layout and the description choices.
    QStringList layouts;
    // The layout captions come from cyosyoLayoutCaption for ids 0 to kCyosyoLayoutCount − 1. The
    // checked id is the layout index read by shownSettings and updatePanels.
    for (int i = 0; i < kCyosyoLayoutCount; ++i)
        layouts << cyosyoLayoutCaption(i);
    auto* layoutBox = radioBox(this, QStringLiteral("書式選択"), layouts, m_layout, QStringLiteral("layout"));
    right->addWidget(layoutBox);
    m_descriptionBox = radioBox(
        this, QStringLiteral("摘要名表示"),
        {QStringLiteral("摘要１＝相手先　摘要２＝内容"), QStringLiteral("摘要１＝内容     摘要２＝相手先")},
        m_description, QStringLiteral("description"));
    right->addWidget(m_descriptionBox);
    // In this second 摘要名表示 group, id 1 means 複数行印刷. shownSettings treats any other id, including
    // none checked, as one-line printing.
    m_descriptionBBox = radioBox(this, QStringLiteral("摘要名表示"),
                                 {QStringLiteral("一行印刷"), QStringLiteral("複数行印刷")}, m_descriptionB,
                                 QStringLiteral("descriptionB"));
    right->addWidget(m_descriptionBBox);

    m_notePanel = new QWidget(this);
    m_notePanel->setObjectName(QStringLiteral("notePanel"));
    auto* note = new QVBoxLayout(m_notePanel);
    note->setContentsMargins(0, 0, 0, 0);
    note->addWidget(caption(QStringLiteral("* 備考"), m_notePanel));
    m_note = new QPlainTextEdit(m_notePanel);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setTabChangesFocus(true);
    note->addWidget(m_note);
    right->addWidget(m_notePanel);
    // The note is kept whole up to what its settings row holds; typing beyond that is undone.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_note->toPlainText();
        if (cp932::byteWidth(text) <= kCyosyoNoteBytes)
            return;
        QSignalBlocker block(m_note);
        m_note->setPlainText(cp932::truncate(text, kCyosyoNoteBytes));
        m_note->moveCursor(QTextCursor::End);
    });

    m_pairsPanel = new QGroupBox(QStringLiteral("上）団体名　　下）氏名"), this);
    m_pairsPanel->setObjectName(QStringLiteral("pairsPanel"));
    auto* pairs = new QGridLayout(m_pairsPanel);
    pairs->addWidget(caption(QStringLiteral("項目"), m_pairsPanel), 0, 0);
    pairs->addWidget(caption(QStringLiteral("部門"), m_pairsPanel), 1, 0);
    // Each pair takes grid column p + 1, with rows label, units, group and person. Column 0 holds
    // only the 項目 and 部門 captions in rows 0 and 1. The units text, for example "2,3", is parsed by
    // cyosyoParseUnits when the settings are read back.
    for (int p = 0; p < 3; ++p) {
        auto& w = m_pairs[static_cast<std::size_t>(p)];
        w.label = field(m_pairsPanel, QStringLiteral("pairLabel%1").arg(p + 1), kCyosyoPairLabelBytes);
        w.units =
            field(m_pairsPanel, QStringLiteral("pairUnits%1").arg(p + 1), 60, QStringLiteral("例）2,3"));
        w.group = field(m_pairsPanel, QStringLiteral("pairGroup%1").arg(p + 1), 50);
        w.person = field(m_pairsPanel, QStringLiteral("pairPerson%1").arg(p + 1), 50);
        pairs->addWidget(w.label, 0, p + 1);
        pairs->addWidget(w.units, 1, p + 1);
        pairs->addWidget(w.group, 2, p + 1);
        pairs->addWidget(w.person, 3, p + 1);
    }
    right->addWidget(m_pairsPanel);

    auto* buttons = new QHBoxLayout;
    auto* print = screenButton(QStringLiteral("調書印刷"), QStringLiteral("print"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    right->addStretch(1);
    right->addLayout(buttons);
    // QDialog::reject goes through done(). So 閉じる, like any other way of closing, stores the shown
    // settings.
    connect(print, &QPushButton::clicked, this, &Tcyosyo::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked fires only on a user's click, not when a button is checked in code. That is why
    // showSettings calls updatePanels itself.
    connect(m_layout, &QButtonGroup::idClicked, this, [this] { updatePanels(); });

    // The state loads its settings for the given voucher and date, and the widgets then mirror
    // them.
    m_state.open(voucherNo, today);
    showSettings(m_state.settings());
}

// Starts from the stored settings, so any field with no widget keeps its stored value. Every shown
// field is then overwritten from its widget.
CyosyoSettings Tcyosyo::shownSettings() const {
    CyosyoSettings s = m_state.settings();
    s.fromNo = m_from->text();
    s.toNo = m_to->text();
    for (std::size_t i = 0; i < 8; ++i)
        s.titles[i] = m_titles[i]->text();
    s.addressee = m_addressee->text();
    s.issueDate = m_issueDate->date();
    s.year = m_year->text();
    s.method = m_method->text();
    s.unitTitle = m_unitTitle->text();
    s.codeFrom = m_codeFrom->text();
    s.codeTo = m_codeTo->text();
    s.diagonals = m_diagonals->isChecked();
    s.receiptWording = m_wording->text();
    s.hideNameSeal = m_hideNameSeal->isChecked();
    s.hideReceiptInvoice = m_hideReceipt->isChecked();
    // With no radio checked, checkedId() is −1, and std::max turns it into layout 0. The
    // description order is handled the same way.
    s.layout = std::max(0, m_layout->checkedId());
    s.descriptionOrder = std::max(0, m_description->checkedId());
    s.multiLine = m_descriptionB->checkedId() == 1;
    s.note = m_note->toPlainText();
    for (std::size_t p = 0; p < 3; ++p) {
        s.pairs[p].label = m_pairs[p].label->text();
        s.pairs[p].units = cyosyoParseUnits(m_pairs[p].units->text());
        s.pairs[p].group = m_pairs[p].group->text();
        s.pairs[p].person = m_pairs[p].person->text();
    }
    return s;
}

// Fills every widget from `s`, then calls updatePanels. Panel visibility then follows the layout
// just set without waiting for a click.
void Tcyosyo::showSettings(const CyosyoSettings& s) {
    m_from->setText(s.fromNo);
    m_to->setText(s.toNo);
    for (std::size_t i = 0; i < 8; ++i)
        m_titles[i]->setText(s.titles[i]);
    m_addressee->setText(s.addressee);
    m_issueDate->setDate(s.issueDate);
    m_year->setText(s.year);
    m_method->setText(s.method);
    m_unitTitle->setText(s.unitTitle);
    m_codeFrom->setText(s.codeFrom);
    m_codeTo->setText(s.codeTo);
    m_diagonals->setChecked(s.diagonals);
    m_wording->setText(s.receiptWording);
    m_hideNameSeal->setChecked(s.hideNameSeal);
    m_hideReceipt->setChecked(s.hideReceiptInvoice);
    checkRadio(m_layout, s.layout);
    checkRadio(m_description, s.descriptionOrder);
    checkRadio(m_descriptionB, s.multiLine ? 1 : 0);
    // setPlainText emits textChanged. A stored note wider than kCyosyoNoteBytes is therefore cut
    // right away by the handler above.
    m_note->setPlainText(s.note);
    for (std::size_t p = 0; p < 3; ++p) {
        m_pairs[p].label->setText(s.pairs[p].label);
        m_pairs[p].units->setText(cyosyoUnitsText(s.pairs[p].units));
        m_pairs[p].group->setText(s.pairs[p].group);
        m_pairs[p].person->setText(s.pairs[p].person);
    }
    updatePanels();
}

// Uses isHidden rather than isVisible. Each panel's own flag is then reported even while the
// dialog itself is not shown, when isVisible would be false for all of them.
CyosyoPanels Tcyosyo::shownPanels() const {
    CyosyoPanels p;
    p.heading = !m_headingPanel->isHidden();
    p.description = !m_descriptionBox->isHidden();
    p.codeRange = !m_codePanel->isHidden();
    p.descriptionB = !m_descriptionBBox->isHidden();
    p.note = !m_notePanel->isHidden();
    p.namePairs = !m_pairsPanel->isHidden();
    return p;
}

// cyosyoPanels maps the layout index to the panels it uses. When no layout is checked, layout 0 is
// used.
void Tcyosyo::updatePanels() {
    const CyosyoPanels p = cyosyoPanels(std::max(0, m_layout->checkedId()));
    m_headingPanel->setVisible(p.heading);
    m_descriptionBox->setVisible(p.description);
    m_codePanel->setVisible(p.codeRange);
    m_descriptionBBox->setVisible(p.descriptionB);
    m_notePanel->setVisible(p.note);
    m_pairsPanel->setVisible(p.namePairs);
}

// Copies the widgets into the state first, so the printout uses what is on screen. The busy cursor
// covers only building the tables and ends before the first preview. Each table then gets its own
// preview, in order.
void Tcyosyo::print() {
    m_state.settings() = shownSettings();
    std::vector<ReportTable> tables;
    {
        BusyCursor busy;
        tables = m_state.print();
    }
    for (const ReportTable& t : tables)
        m_presenter(this, reportAsPages(t));
}

// The shown settings must be in the state before close() runs, because close() is what writes
// them.
void Tcyosyo::done(int result) {
    m_state.settings() = shownSettings();
    m_state.close();
    QDialog::done(result);
}

} // namespace k9
