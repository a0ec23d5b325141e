// SPDX-License-Identifier: GPL-3.0-or-later
// The voucher entry windows' shared pieces; see entrypieces.h.
#include "journal/ui/entrypieces.h"

#include "chart/pickertexts.h"
#include "chart/ui/thojo_sel.h"
#include "chart/ui/tkamoku_sel.h"
#include "chart/ui/ttekiyou.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace k9 {

QPushButton* entryButton(const QString& text, const QString& hint) {
    auto* b = new QPushButton(text);
    // With both default flags off, Enter in a dialog never presses this button and stays with the
    // focused field or grid.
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
    // Returns early on the same text, so a refresh does not reset the cursor or selection the user
    // has.
    if (edit->text() == text)
        return;
    edit->setText(text);
    // Only the field with focus gets select-all; other fields keep Qt's default selection.
    if (edit->hasFocus())
        edit->selectAll();
}

void setUpEntryGrid(QTableView* grid) {
    grid->verticalHeader()->hide();
    // A single click only selects a cell; editing starts only on a typed key, a double click or
    // the edit key.
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
}

EntryPickers entryPickers(Session& session, Prompter& prompter, QWidget* parent) {
    EntryPickers pickers;
    // Each lambda keeps references to session and prompter, so both must outlive the returned
    // pickers. Each call opens a fresh picker window over parent, and closing it without a choice
    // gives nullopt.
    pickers.account = [&session, &prompter, parent](const QString& near) -> std::optional<QString> {
        Tkamoku_SEL picker(session, prompter, parent);
        if (const auto picked = picker.choose(near))
            return picked->code;
        return std::nullopt;
    };
    // The sub-account picker is given the account first and the nearby text second; it does not
    // use the prompter.
    pickers.subAccount = [&session, parent](const QString& account,
                                            const QString& near) -> std::optional<QString> {
        Thojo_SEL picker(session, parent);
        if (const auto picked = picker.pick(account, near))
            return picked->code;
        return std::nullopt;
    };
    // The chosen unit is set on the description picker before it opens, and its result is returned
    // unchanged.
    pickers.description = [&session, &prompter, parent](std::optional<int> unit) {
        Ttekiyou picker(session, prompter, parent);
        picker.setUnit(unit);
        return picker.pick();
    };
    return pickers;
}

} // namespace k9
