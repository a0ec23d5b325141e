// SPDX-License-Identifier: GPL-3.0-or-later
// The voucher print dialog; see tinput3pform.h.
#include "journal/ui/tinput3pform.h"

#include "engine/runtotals.h"
#include "engine/ui/datespinrow.h"
#include "engine/workstore.h"
#include "journal/voucherformprint.h"
#include "output/reportrenderers.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "widgets/printchoices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace k9 {

// Lays out the unit row, the two columns of choice boxes and the buttons, then fills them from the
// stored data. A K9Error while loading is reported, and the dialog still opens with whatever was
// filled before it.
TInput3PForm::TInput3PForm(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_presenter(defaultPagesPresenter()) {
    setObjectName(QStringLiteral("TInput3PForm"));
    setWindowTitle(QStringLiteral("印刷する伝票番号の範囲"));

    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(QStringLiteral("会計部門の選択"), this));
    m_unitBox = new QComboBox(this);
    m_unitBox->setObjectName(QStringLiteral("unit"));
    unitRow->addWidget(m_unitBox, 1);

    m_periodBox = new QGroupBox(QStringLiteral("期間範囲"), this);
    auto* periodGrid = new QGridLayout(m_periodBox);
    m_from = std::make_unique<DateSpinRow>(
        DateSpinRow::add(this, periodGrid, 0, QStringLiteral("自"), QStringLiteral("from")));
    m_to = std::make_unique<DateSpinRow>(
        DateSpinRow::add(this, periodGrid, 1, QStringLiteral("至"), QStringLiteral("to")));

    m_rangeBox = new QGroupBox(QStringLiteral("伝票番号範囲"), this);
    auto* rangeRow = new QHBoxLayout(m_rangeBox);
    m_fromNo = new QLineEdit(this);
    m_fromNo->setObjectName(QStringLiteral("fromNo"));
    m_toNo = new QLineEdit(this);
    m_toNo->setObjectName(QStringLiteral("toNo"));
    rangeRow->addWidget(m_fromNo);
    rangeRow->addWidget(new QLabel(QStringLiteral("～"), this));
    rangeRow->addWidget(m_toNo);

    // One caption per layout index from 0 to kLayoutCount - 1. options() reads the layout back as
    // the checked id, and updateVisibility() compares that id with 2, 6 and 0–5.
    QStringList layouts;
    for (int i = 0; i < kLayoutCount; ++i)
        layouts << layoutCaption(i);
    auto* orderBox =
        radioBox(this, QStringLiteral("整列順"), {QStringLiteral("日付順"), QStringLiteral("伝票番号順")},
                 m_order, QStringLiteral("order"), Qt::Horizontal);
    auto* layoutBox =
        radioBox(this, QStringLiteral("選　　　　択"), layouts, m_layout, QStringLiteral("layout"));
    // Id 1, 摘要名下段, is what options() and done() turn into descriptionBelow.
    m_counterpartBox = radioBox(this, QStringLiteral("相手方表示"),
                                {QStringLiteral("摘要名上段"), QStringLiteral("摘要名下段")}, m_counterpart,
                                QStringLiteral("counterpart"), Qt::Horizontal);
    m_kindsBox =
        radioBox(this, QStringLiteral("入出金振替別表示"), {QStringLiteral("なし"), QStringLiteral("あり")},
                 m_kinds, QStringLiteral("kinds"), Qt::Horizontal);
    m_unitNamesBox =
        radioBox(this, QStringLiteral("会計名"), {QStringLiteral("合計"), QStringLiteral("部門名")},
                 m_unitNames, QStringLiteral("unitNames"), Qt::Horizontal);
    // Here "あり" comes first, so id 0 means a receipt is shown. In the 入出金振替別表示 box "なし" comes
    // first, so id 1 is the true value there.
    m_receiptBox =
        radioBox(this, QStringLiteral("領収書表示"), {QStringLiteral("あり"), QStringLiteral("なし")},
                 m_receipt, QStringLiteral("receipt"), Qt::Horizontal);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("摘要名のフォントサイズ（空白だと既定値8）"), this));
    m_fontSize = new QLineEdit(this);
    m_fontSize->setObjectName(QStringLiteral("fontSize"));
    m_fontSize->setMaximumWidth(60);
    fontRow->addWidget(m_fontSize);
    fontRow->addStretch(1);

    auto* run = screenButton(QStringLiteral("実　　行"), QStringLiteral("execute"), this);
    auto* cancel = screenButton(QStringLiteral("キャンセル"), QStringLiteral("cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(cancel);

    auto* left = new QVBoxLayout;
    left->addLayout(unitRow);
    left->addWidget(orderBox);
    left->addWidget(m_periodBox);
    left->addWidget(m_rangeBox);
    left->addWidget(m_unitNamesBox);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(layoutBox);
    right->addWidget(m_kindsBox);
    right->addWidget(m_counterpartBox);
    right->addWidget(m_receiptBox);
    right->addLayout(fontRow);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Opening: the total's common lines are left out until the total's dialog says otherwise.
    m_session.includeAllocatedVouchers = 0;
    try {
        // The combo entries are added in m_units order, so a combo index is also an index into
        // m_units, as onUnitChosen relies on.
        m_units = readPrintUnitEntries(m_session.aaa);
        for (const PrintUnitEntry& u : m_units)
            m_unitBox->addItem(u.name, u.unit);
        // When no unit has been chosen yet and there is more than the first entry, the session is
        // set to unit 1 with the second entry's name, spaces removed.
        if (m_session.currentUnitText.isEmpty() && m_units.size() > 1)
            m_session.setCurrentUnit(1, removeSpaces(m_units[1].name));
        // findData gives -1 when the session's unit is not in the list; the max falls back to the
        // first entry.
        m_unitBox->setCurrentIndex(std::max(0, m_unitBox->findData(m_session.currentUnit)));
        const totals::StoredPeriod period = totals::loadStoredPeriod(m_session.www);
        // A stored date is used only when it is valid. Otherwise the period is the fiscal year:
        // from its start to the day before the start one year later.
        m_from->show(period.from.isValid() ? period.from : m_session.fiscalYearStart);
        m_to->show(period.to.isValid() ? period.to : m_session.fiscalYearStart.addYears(1).addDays(-1));
        VoucherPrintOptions remembered;
        loadVoucherPrintChoices(m_session.hm, remembered);
        // The remembered choices are mapped to radio ids in the same way options() maps them back;
        // for example, receipt true becomes id 0.
        checkRadio(m_layout, remembered.layout);
        checkRadio(m_order, static_cast<int>(remembered.order));
        checkRadio(m_counterpart, remembered.descriptionBelow ? 1 : 0);
        checkRadio(m_receipt, remembered.receipt ? 0 : 1);
        checkRadio(m_kinds, remembered.separateKinds ? 1 : 0);
        m_fromNo->setText(remembered.fromNo);
        m_toNo->setText(remembered.toNo);
        m_fontSize->setText(remembered.fontSize);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    // Runs after the radios are restored, and also after a load error, so the boxes shown match
    // the checked radios.
    updateVisibility();

    connect(m_unitBox, &QComboBox::activated, this, &TInput3PForm::onUnitChosen);
    // idToggled fires for the radio being unchecked as well as the one being checked.
    // updateVisibility only reads the current state, so running it twice does no harm.
    for (QButtonGroup* g : {m_order, m_layout})
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool) { updateVisibility(); });
    connect(run, &QPushButton::clicked, this, &TInput3PForm::execute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TInput3PForm::~TInput3PForm() = default;

// Switches to number order and puts the voucher number in both range boxes. The visibility update
// then shows the range box and hides the period box.
void TInput3PForm::preset(long long sNo) {
    checkRadio(m_order, static_cast<int>(VoucherOrder::ByNumber));
    m_fromNo->setText(QString::number(sNo));
    m_toNo->setText(QString::number(sNo));
    updateVisibility();
}

// An index outside m_units is ignored. When choosePrintUnit refuses the unit, the combo goes back
// to the session's unit. Choosing the total (unit 0) runs the total-units runner when one is set.
// Visibility is updated last because 会計名 depends on the unit.
void TInput3PForm::onUnitChosen(int index) {
    if (index < 0 || index >= static_cast<int>(m_units.size()))
        return;
    if (!choosePrintUnit(m_session, m_prompter, m_units[static_cast<std::size_t>(index)])) {
        m_unitBox->setCurrentIndex(std::max(0, m_unitBox->findData(m_session.currentUnit)));
        return;
    }
    if (m_session.currentUnit == 0 && m_totalUnits)
        m_totalUnits();
    updateVisibility();
}

void TInput3PForm::updateVisibility() {
    // A checked id of -1, meaning no layout is chosen, hides the receipt, counterpart and kinds
    // boxes.
    const bool byDate = m_order->checkedId() == static_cast<int>(VoucherOrder::ByDate);
    const int layout = m_layout->checkedId();
    m_periodBox->setVisible(byDate);
    m_rangeBox->setVisible(!byDate);
    m_receiptBox->setVisible(layout == 2);
    m_counterpartBox->setVisible(layout == 6);
    m_kindsBox->setVisible(layout >= 0 && layout <= 5);
    m_unitNamesBox->setVisible(m_session.currentUnit == 0);
}

// The unit and the layout are clamped to 0. Any order id other than 1, including none, gives
// ByDate. Both dates are parsed even when number order makes the period box hidden.
VoucherPrintOptions TInput3PForm::options() const {
    VoucherPrintOptions o;
    o.unit = std::max(0, m_session.currentUnit);
    o.layout = std::max(0, m_layout->checkedId());
    o.order = m_order->checkedId() == 1 ? VoucherOrder::ByNumber : VoucherOrder::ByDate;
    o.from = dateFromEntry(m_from->entry(), QStringLiteral("開始日"));
    o.to = dateFromEntry(m_to->entry(), QStringLiteral("終了日"));
    o.fromNo = m_fromNo->text();
    o.toNo = m_toNo->text();
    o.descriptionBelow = m_counterpart->checkedId() == 1;
    o.receipt = m_receipt->checkedId() == 0;
    o.separateKinds = m_kinds->checkedId() == 1;
    o.unitNames = m_unitNames->checkedId() == 1;
    o.fontSize = m_fontSize->text();
    return o;
}

// options() can throw on an impossible date; the error is reported and the dialog stays open. When
// there are no tables, only a message is shown. Otherwise the pages are presented under the
// caption of the chosen layout.
void TInput3PForm::execute() {
    try {
        const VoucherPrintOptions o = options();
        const TotalLineChoice choice =
            readTotalLineChoice(m_session.aaa, m_session.includeAllocatedVouchers != 0);
        const std::vector<ReportTable> tables = printVoucherForms(m_session, o, choice);
        if (tables.empty()) {
            m_prompter.message(QStringLiteral("印刷する伝票がありません。"));
            return;
        }
        m_presenter(this, documentsAsPages(reportAsPages(tables), layoutCaption(o.layout)));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

// Also runs on cancel. The choices are stored first and the period second, so an impossible date
// only skips storing the period. Any K9Error, including one from storing, is swallowed so the
// dialog always closes.
void TInput3PForm::done(int result) {
    try {
        // Takes only the choices to be kept. The unit, 会計名 and the dates are left out, so the
        // choices can be stored before any date is parsed.
        const VoucherPrintOptions o = [this] {
            VoucherPrintOptions kept;
            kept.layout = std::max(0, m_layout->checkedId());
            kept.order = m_order->checkedId() == 1 ? VoucherOrder::ByNumber : VoucherOrder::ByDate;
            kept.fromNo = m_fromNo->text();
            kept.toNo = m_toNo->text();
            kept.descriptionBelow = m_counterpart->checkedId() == 1;
            kept.receipt = m_receipt->checkedId() == 0;
            kept.separateKinds = m_kinds->checkedId() == 1;
            kept.fontSize = m_fontSize->text();
            return kept;
        }();
        if (!m_session.viewOnly)
            storeVoucherPrintChoices(m_session.hm, o);
        // The period is stored even in view-only mode, unlike the choices above.
        const QDate from = dateFromEntry(m_from->entry(), QStringLiteral("開始日"));
        const QDate to = dateFromEntry(m_to->entry(), QStringLiteral("終了日"));
        totals::storePeriod(m_session.www, m_session.fiscalYearStart, from, to);
    } catch (const K9Error&) {
        // An impossible date is not kept; the dialog closes all the same.
    }
    QDialog::done(result);
}

} // namespace k9
