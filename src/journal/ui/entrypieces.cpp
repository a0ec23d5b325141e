// SPDX-License-Identifier: GPL-3.0-or-later
// The voucher entry windows' shared pieces; see entrypieces.h.
#include "journal/ui/entrypieces.h"

#include "chart/pickertexts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace k9 {

QPushButton* entryButton(const QString& text, const QString& hint) {
    auto* b = new QPushButton(text);
    b->setAutoDefault(false);
    b->setDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(pickertext::displayLines(hint));
    return b;
}

QLabel* totalBox(int minWidth) {
    auto* l = new QLabel;
    l->setMinimumWidth(minWidth);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

void setEntryText(QLineEdit* edit, const QString& text) {
    if (edit->text() == text)
        return;
    edit->setText(text);
    if (edit->hasFocus())
        edit->selectAll();
}

void setUpEntryGrid(QTableView* grid) {
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
}

} // namespace k9
