// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of transfer voucher entry as widgets; see voucherlinesview.h.
#include "journal/ui/voucherlinesview.h"

#include "chart/pickertexts.h"
#include "journal/journaltexts.h"
#include "journal/linefields.h"
#include "journal/ui/entrypieces.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <functional>

namespace k9 {
namespace {

// Runs an action when the watched widget is double-clicked (the account names of a line
// open the budget popup).
class DoubleClickAction : public QObject {
public:
    // Being a child of the watched name field, the filter is deleted together with that field.
    DoubleClickAction(std::function<void()> action, QObject* parent)
        : QObject(parent), m_action(std::move(action)) {}
    // A double click runs the action and is consumed, so the name field does not handle it as
    // well. Every other event passes on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// makeField stores each entry field's line and EntryField under these property names, and
// positionOf reads them back.
const char* kRowProperty = "k9row";
const char* kFieldProperty = "k9field";

} // namespace

// Row 0 of the grid holds the headings, and each line then takes two grid rows. makeField records
// every entry field in m_lines as it is built, so field() and setLinesReadOnly work only after
// this constructor has run.
VoucherLinesView::VoucherLinesView(QObject* fieldWatcher, QWidget* parent)
    : QScrollArea(parent), m_fieldWatcher(fieldWatcher) {
    using F = EntryField;
    setWidgetResizable(true);
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);

    // Column widths: code, name, sub-account, its name, amount, class, class name.
    const int wCode = 52, wName = 118, wSub = 36, wSubName = 96, wAmount = 96, wTax = 28, wTaxName = 112;
    // The debit and credit headings for code, sub-account and tax class each span two columns: the
    // code field and its name.
    auto heading = [&](const QString& text, int col, int span = 1) {
        auto* l = new QLabel(text);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: #dde6f0; padding: 1px;"));
        grid->addWidget(l, 0, col, 1, span);
    };
    heading(QStringLiteral("No"), 0);
    heading(journaltext::kDebitCode, 1, 2);
    heading(journaltext::kSubAccountCode, 3, 2);
    heading(journaltext::kDebitAmount, 5);
    heading(journaltext::kTaxClass, 6, 2);
    heading(journaltext::kCreditCode, 8, 2);
    heading(journaltext::kSubAccountCode, 10, 2);
    heading(journaltext::kCreditAmount, 12);
    heading(journaltext::kTaxClass, 13, 2);

    for (int row = 0; row < kVoucherLines; ++row) {
        LineWidgets& l = m_lines[static_cast<size_t>(row)];
        const int r = 1 + row * 2;
        l.number = new QLabel(QString::number(row + 1));
        l.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l.number->setFixedWidth(24);
        // The number label spans both grid rows of its line.
        grid->addWidget(l.number, r, 0, 2, 1);
        grid->addWidget(makeField(row, F::DebitCode, wCode, 5), r, 1);
        grid->addWidget(l.debitName = makeName(wName), r, 2);
        grid->addWidget(makeField(row, F::DebitSub, wSub, 3), r, 3);
        grid->addWidget(l.debitSubName = makeName(wSubName), r, 4);
        grid->addWidget(makeField(row, F::DebitAmount, wAmount, 20), r, 5);
        grid->addWidget(makeField(row, F::DebitTax, wTax, 2), r, 6);
        grid->addWidget(l.debitTaxName = makeName(wTaxName), r, 7);
        grid->addWidget(makeField(row, F::CreditCode, wCode, 5), r, 8);
        grid->addWidget(l.creditName = makeName(wName), r, 9);
        grid->addWidget(makeField(row, F::CreditSub, wSub, 3), r, 10);
        grid->addWidget(l.creditSubName = makeName(wSubName), r, 11);
        grid->addWidget(makeField(row, F::CreditAmount, wAmount, 20), r, 12);
        grid->addWidget(makeField(row, F::CreditTax, wTax, 2), r, 13);
        grid->addWidget(l.creditTaxName = makeName(wTaxName), r, 14);
        // Only the two account-name fields get a double-click filter. Each lambda captures its own
        // row and side, so the signal names the line and side that was clicked.
        for (const Side side : {Side::Debit, Side::Credit}) {
            QLineEdit* name = side == Side::Debit ? l.debitName : l.creditName;
            name->installEventFilter(
                new DoubleClickAction([this, row, side] { emit accountNameDoubleClicked(row, side); }, name));
        }

        auto* d1 = makeField(row, F::Description1, wCode + wName + wSub + wSubName + 6, 40);
        auto* d2 = makeField(row, F::Description2, wCode + wName + wSub + wSubName + 6, 40);
        d1->setPlaceholderText(journaltext::kDescription1);
        d2->setPlaceholderText(journaltext::kDescription2);
        // This lifts the fixed width that makeField set, so each description stretches across the
        // seven columns it spans.
        d1->setMinimumWidth(0);
        d1->setMaximumWidth(QWIDGETSIZE_MAX);
        d2->setMinimumWidth(0);
        d2->setMaximumWidth(QWIDGETSIZE_MAX);
        grid->addWidget(d1, r + 1, 1, 1, 7);
        grid->addWidget(d2, r + 1, 8, 1, 7);
        d1->setInputMethodHints(Qt::ImhNone);
        d2->setInputMethodHints(Qt::ImhNone);
    }
    // Stretching the empty grid row after the last line, and column 15, keeps the fields packed at
    // the top left when the area is larger than they need.
    grid->setRowStretch(1 + kVoucherLines * 2, 1);
    grid->setColumnStretch(15, 1);
    setWidget(area);
}

// A maxLength of zero or less leaves the field's length unlimited by this code. The field is
// tagged with its line and field, given a validator and input hints by its kind, handed to the
// watcher, and stored so that field(row, f) finds it.
QLineEdit* VoucherLinesView::makeField(int row, EntryField f, int width, int maxLength) {
    auto* e = new QLineEdit;
    e->setFixedWidth(width);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setProperty(kRowProperty, row);
    e->setProperty(kFieldProperty, static_cast<int>(f));
    if (f == EntryField::CreditAmount)
        e->setToolTip(pickertext::displayLines(journaltext::kCreditAmountHint));
    // As a worked case, the validator accepts "-1,200" and "１２００" but rejects "12a".
    if (isAmountField(f)) {
        e->setAlignment(Qt::AlignRight);
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Only what an amount can be, as it is typed: a sign, digits (full-width too) and
        // separators; "/" and "." are handled as keys (amountKey).
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-－−]?[0-9０-９,，]*")), e));
    } else if (isTaxField(f)) {
        // Tax-class fields take only half-width or full-width digits.
        e->setInputMethodHints(Qt::ImhDigitsOnly);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9０-９]*")), e));
    } else if (!isDescriptionField(f)) {
        // Code and sub-account fields get hints that favour numbers and Latin letters, but no
        // validator. Descriptions get neither.
        e->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
    }
    e->installEventFilter(m_fieldWatcher);
    m_lines[static_cast<size_t>(row)].fields[static_cast<size_t>(f)] = e;
    return e;
}

// A name field is read-only, out of the focus chain and grey. showLine writes it, and the user
// never types in it.
QLineEdit* VoucherLinesView::makeName(int width) {
    auto* e = new QLineEdit;
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(width);
    e->setStyleSheet(QStringLiteral("background: #f0f0f0;"));
    return e;
}

// Null, or any widget without the line property, gives nullopt. A widget that has the property is
// taken as an entry field, and its field property is cast back to EntryField.
std::optional<FieldPos> VoucherLinesView::positionOf(const QObject* widget) {
    const QVariant row = widget ? widget->property(kRowProperty) : QVariant();
    if (!row.isValid())
        return std::nullopt;
    return FieldPos{row.toInt(), static_cast<EntryField>(widget->property(kFieldProperty).toInt())};
}

void VoucherLinesView::showLine(int row, const VoucherLine& line) {
    using F = EntryField;
    LineWidgets& w = m_lines[static_cast<size_t>(row)];
    // The focused amount shows the plain amount, so the user edits digits without separators; the
    // other amounts are formatted.
    auto amountText = [](QLineEdit* e, Money m) { setEntryText(e, e->hasFocus() ? m.plain() : m.format()); };
    setEntryText(field(row, F::DebitCode), line.debit.code);
    w.debitName->setText(line.debit.name);
    setEntryText(field(row, F::DebitSub), line.debit.subCode);
    w.debitSubName->setText(line.debit.subName);
    amountText(field(row, F::DebitAmount), line.debit.amount);
    setEntryText(field(row, F::DebitTax), taxClassText(line.debit.tax));
    w.debitTaxName->setText(line.debit.taxName);
    // The tax-class name field has a fixed width, so the tooltip carries the whole name.
    w.debitTaxName->setToolTip(line.debit.taxName);
    setEntryText(field(row, F::CreditCode), line.credit.code);
    w.creditName->setText(line.credit.name);
    setEntryText(field(row, F::CreditSub), line.credit.subCode);
    w.creditSubName->setText(line.credit.subName);
    amountText(field(row, F::CreditAmount), line.credit.amount);
    setEntryText(field(row, F::CreditTax), taxClassText(line.credit.tax));
    w.creditTaxName->setText(line.credit.taxName);
    w.creditTaxName->setToolTip(line.credit.taxName);
    setEntryText(field(row, F::Description1), line.tekiyou1);
    setEntryText(field(row, F::Description2), line.tekiyou2);
}

// Only the entry fields change here; the name fields stay read-only regardless.
void VoucherLinesView::setLinesReadOnly(bool readOnly) {
    for (auto& l : m_lines)
        for (QLineEdit* f : l.fields)
            f->setReadOnly(readOnly);
}

} // namespace k9
