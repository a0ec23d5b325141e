// SPDX-License-Identifier: GPL-3.0-or-later
// The header of transfer voucher entry as widgets; see voucherheaderview.h.
#include "journal/ui/voucherheaderview.h"

#include "journal/journaltexts.h"
#include "journal/ui/entrypieces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>

namespace k9 {

// Lays the header out in two grid rows: row 0 holds the date, the voucher number and count, the
// mode, the saved mark and the unit box, and row 1 holds the ticks, the navigator and the number
// search.
VoucherHeaderView::VoucherHeaderView(QObject* fieldWatcher, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    // Each date field takes at most `digits` characters and only digits. The validator also
    // accepts an empty text, so a field can be cleared while typing. Its events go to
    // fieldWatcher, which is how the screen sees keys and focus in the date.
    auto dateField = [fieldWatcher](int digits, int width) {
        auto* e = new QLineEdit;
        e->setMaxLength(digits);
        e->setFixedWidth(width);
        e->setAlignment(Qt::AlignRight);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        e->setInputMethodHints(Qt::ImhDigitsOnly);
        e->installEventFilter(fieldWatcher);
        return e;
    };
    // dateEdit indexes this array by the DateField value, so Year, Month and Day must map to 0, 1
    // and 2 in that order. The year field is wider because it takes four digits against two.
    m_date = {dateField(4, 56), dateField(2, 36), dateField(2, 36)};
    auto* date = new QHBoxLayout;
    date->addWidget(m_date[0]);
    date->addWidget(new QLabel(QStringLiteral("年")));
    date->addWidget(m_date[1]);
    date->addWidget(new QLabel(QStringLiteral("月")));
    date->addWidget(m_date[2]);
    date->addWidget(new QLabel(QStringLiteral("日")));
    date->addSpacing(16);

    // The voucher number is for display only: it is read-only and out of the focus chain, so
    // typing never stops here. showEntry fills it.
    m_number = new QLineEdit;
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::NoFocus);
    m_number->setFixedWidth(80);
    m_number->setAlignment(Qt::AlignRight);
    m_count = new QLabel;
    date->addWidget(new QLabel(QStringLiteral("伝票番号")));
    date->addWidget(m_number);
    date->addWidget(m_count);
    date->addSpacing(16);

    // The mode label gets its text and colours in showEntry: yellow for new mode, red for edit
    // mode.
    m_modeLabel = new QLabel;
    m_modeLabel->setAlignment(Qt::AlignCenter);
    m_modeLabel->setMinimumWidth(130);
    m_modeLabel->setAutoFillBackground(true);
    date->addWidget(m_modeLabel);
    // The saved mark starts hidden, and nothing in this view shows it; the screen reaches it
    // through savedLabel().
    m_savedLabel = new QLabel(journaltext::kSaved);
    m_savedLabel->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    m_savedLabel->setVisible(false);
    date->addWidget(m_savedLabel);
    date->addStretch(1);

    // The unit box is filled elsewhere. showEntry selects an item by its data, so each item must
    // carry the entry's unit value as its item data.
    m_unitBox = new QComboBox;
    m_unitBox->setMinimumWidth(160);
    date->addWidget(new QLabel(QStringLiteral("会計")));
    date->addWidget(m_unitBox);
    grid->addLayout(date, 0, 0);

    auto* second = new QHBoxLayout;
    m_adjusting = new QCheckBox(journaltext::kAdjusting);
    m_unsettled = new QCheckBox(journaltext::kUnsettled);
    m_budgetPopup = new QCheckBox(journaltext::kBudgetPopup);
    m_budgetPopup->setObjectName(QStringLiteral("budgetPopup"));
    second->addWidget(m_adjusting);
    second->addWidget(m_unsettled);
    second->addWidget(m_budgetPopup);
    second->addStretch(1);

    // navText and moves are parallel arrays: button i shows navText[i] and emits browse(moves[i]).
    // The lambda captures `move` by value, so each button keeps its own direction after the loop.
    const QString navText[] = {QStringLiteral("|◀"), QStringLiteral("◀"), QStringLiteral("▶"),
                               QStringLiteral("▶|")};
    const VoucherEntry::Move moves[] = {VoucherEntry::Move::First, VoucherEntry::Move::Prior,
                                        VoucherEntry::Move::Next, VoucherEntry::Move::Last};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton;
        button->setText(navText[i]);
        // NoFocus keeps a navigator click from taking focus away from the field being typed in.
        button->setFocusPolicy(Qt::NoFocus);
        const VoucherEntry::Move move = moves[i];
        connect(button, &QToolButton::clicked, this, [this, move] { emit browse(move); });
        second->addWidget(button);
    }
    second->addSpacing(16);
    m_numberSearch = new QLineEdit;
    m_numberSearch->setFixedWidth(90);
    m_numberSearch->setToolTip(journaltext::kNumberSearchHint);
    m_numberSearch->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    second->addWidget(new QLabel(journaltext::kNumberSearch));
    second->addWidget(m_numberSearch);
    grid->addLayout(second, 1, 0);
}

// Compares the widget with the year, month and day fields in turn. Any other widget, null
// included, gives nullopt.
std::optional<DateField> VoucherHeaderView::dateFieldOf(const QObject* widget) const {
    for (const DateField f : {DateField::Year, DateField::Month, DateField::Day})
        if (widget == dateEdit(f))
            return f;
    return std::nullopt;
}

void VoucherHeaderView::showEntry(const VoucherEntry& entry) {
    setEntryText(dateEdit(DateField::Year), entry.year);
    setEntryText(dateEdit(DateField::Month), entry.month);
    setEntryText(dateEdit(DateField::Day), entry.day);
    {
        // Blocking both ticks stops setChecked from emitting, so a redraw is not taken as the user
        // ticking them. The blockers release at the end of this inner block.
        const QSignalBlocker b1(m_adjusting), b2(m_unsettled);
        m_adjusting->setChecked(entry.adjusting);
        m_unsettled->setChecked(entry.unsettled);
    }
    // If no item carries the entry's unit, findData gives -1 and the box keeps its current
    // selection.
    const int index = m_unitBox->findData(entry.entryUnit());
    if (index >= 0)
        m_unitBox->setCurrentIndex(index);
    m_number->setText(QString::number(entry.voucherNo()));
    // For example, a count of 12 shows "(12件)".
    m_count->setText(QStringLiteral("(%1件)").arg(entry.voucherCount()));

    const bool isNew = entry.isNewMode();
    m_modeLabel->setText(isNew ? journaltext::kNewMode : journaltext::kEditMode);
    m_modeLabel->setStyleSheet(
        isNew ? QStringLiteral("background: yellow; color: black; font-weight: bold; padding: 2px;")
              : QStringLiteral("background: red; color: white; font-weight: bold; padding: 2px;"));
}

} // namespace k9
