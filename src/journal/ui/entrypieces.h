// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces the voucher entry windows share: their buttons (Enter stays with the grid or field
// that has the cursor), the sunken boxes of their totals, the text of an entry field, the
// set-up of a grid edited in place, and the pickers their state opens.
#pragma once

#include "journal/linefields.h"

#include <QDate>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace k9 {

class Prompter;
struct Session;

// A button that is never pressed by Enter; `hint` (with "\r\n" line breaks) is its tool tip.
QPushButton* entryButton(const QString& text, const QString& hint = QString());

// A sunken box at least `minWidth` wide for a total, its text right-aligned as amounts are.
QLabel* totalBox(int minWidth);

// Sets an entry field's text; a field with the cursor keeps all of it selected, so that
// typing replaces it.
void setEntryText(QLineEdit* edit, const QString& text);

// A grid edited in place: no row headers; a typed key, a double click or F2 starts an edit.
void setUpEntryGrid(QTableView* grid);

// The pickers the entry state opens, as windows over `parent`: 科目選択, the sub-account
// picker of an account and the description picker.
EntryPickers entryPickers(Session& session, Prompter& prompter, QWidget* parent);

} // namespace k9
