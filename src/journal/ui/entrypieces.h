// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces the voucher entry windows share: their buttons (Enter stays with the grid or field
// that has the cursor), the sunken boxes of their totals, the text of an entry field, and
// the set-up of a grid edited in place.
#pragma once

#include <QDate>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace k9 {

// A button that is never pressed by Enter; `hint` (with "\r\n" line breaks) is its tool tip.
QPushButton* entryButton(const QString& text, const QString& hint = QString());

// A sunken box at least `minWidth` wide for a total, its text right-aligned as amounts are.
QLabel* totalBox(int minWidth);

// Sets an entry field's text; a field with the cursor keeps all of it selected, so that
// typing replaces it.
void setEntryText(QLineEdit* edit, const QString& text);

// A grid edited in place: no row headers; a typed key, a double click or F2 starts an edit.
void setUpEntryGrid(QTableView* grid);

} // namespace k9
