// SPDX-License-Identifier: GPL-3.0-or-later
// The standard-description picker window.
#include "chart/ui/ttekiyou.h"

#include "chart/pickertexts.h"
#include "chart/ui/descriptionmodel.h"
#include "chart/ui/pickerview.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace k9 {

using namespace pickertext;

// The picker view edits its cells in place through a GridEditDelegate. The search box above it
// filters the list.
Ttekiyou::Ttekiyou(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_view(new PickerView(this)),
      m_delegate(new GridEditDelegate(this)), m_search(new QLineEdit(this)) {
    setWindowTitle(kDescriptionCaption);
    // Character keys are not reported by the view here. With AnyKeyPressed, a typed key opens the
    // cell's editor instead.
    m_view->setCharacterKeysReported(false);
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    m_view->setItemDelegate(m_delegate);
    // Editing in column 0 is limited to kDescriptionMaxBytes.
    m_delegate->setColumnLimit(0, kDescriptionMaxBytes);
    m_search->setMaxLength(60);
    m_search->setPlaceholderText(kDescriptionSearch);
    // The filter lets Down in the search box move into the list (see eventFilter).
    m_search->installEventFilter(this);

    auto* remove = new QPushButton(kDescriptionDelete, this);
    auto* insert = new QPushButton(kDescriptionInsert, this);
    for (QPushButton* b : {remove, insert})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(insert);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kDescriptionEnter, this));
    layout->addWidget(m_search);
    layout->addWidget(m_view, 1);
    layout->addWidget(new QLabel(displayLines(kDescriptionNote), this));
    layout->addLayout(buttons);
    resize(520, 520);

    connect(m_view, &PickerView::enterPressed, this, &Ttekiyou::onEnter);
    // Enter inside an open editor chooses the row just as Enter on the list does. Esc inside an
    // editor closes the whole window without a choice.
    connect(m_delegate, &GridEditDelegate::enterPressed, this, &Ttekiyou::onEnter);
    connect(m_delegate, &GridEditDelegate::escapePressed, this, &QDialog::reject);
    // Down on the last row asks the picker for a new row. Up on the first row returns to the
    // search box.
    connect(m_view, &PickerView::downAtLastRow, this, &Ttekiyou::onDownAtLastRow);
    connect(m_view, &PickerView::upAtFirstRow, m_search, qOverload<>(&QWidget::setFocus));
    connect(m_search, &QLineEdit::returnPressed, this, &Ttekiyou::onSearch);
    connect(insert, &QPushButton::clicked, this, &Ttekiyou::onInsert);
    connect(remove, &QPushButton::clicked, this, &Ttekiyou::onDelete);
}

void Ttekiyou::prepare() {
    // A fresh picker is built at every opening, for the session and the optional unit. The view is
    // given the new model before the old one is deleted, so it never refers to a deleted model.
    m_picker = std::make_unique<DescriptionPicker>(DescriptionPicker::forSession(m_session, m_unit));
    auto* old = m_model;
    m_model = new DescriptionModel(*m_picker, this);
    m_view->setModel(m_model);
    delete old;
    // setModel gives the view a new selection model, so the row-change handler is connected again
    // at every prepare().
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                onCurrentRowChanged(current.row(), previous.row());
            });
    m_search->clear();
    m_view->goToRow(0);
    m_view->setFocus();
}

QString Ttekiyou::pick() {
    // Cleared before opening, and again unless the dialog was accepted, so the result is empty
    // unless Enter chose a row. Resetting m_picker afterwards is why the handlers check it for
    // null.
    m_session.pickedDescription.clear();
    prepare();
    if (exec() != QDialog::Accepted)
        m_session.pickedDescription.clear();
    m_picker.reset();
    return m_session.pickedDescription;
}

void Ttekiyou::refresh(int row) {
    m_model->refresh();
    // The row is clamped to the last row. For example, row 5 with 3 rows goes to row 2.
    m_view->goToRow(qMin(row, m_model->rowCount() - 1));
}

void Ttekiyou::onCurrentRowChanged(int current, int previous) {
    // m_returning silences this handler while the code itself moves the cursor. previous < 0 means
    // there was no row to leave.
    if (m_returning || previous < 0 || !m_picker)
        return;
    try {
        // leaveRow returns true when the row stays in the list; then only that row is redrawn.
        if (m_picker->leaveRow(previous)) {
            m_model->refreshRow(previous);
        } else {
            // The empty new row went away: show the list again once the move is over.
            QTimer::singleShot(0, this, [this, current, previous] {
                // Rows after the removed one move up. Leaving removed row 2 for row 3 lands on 3 −
                // 1 = 2, while moving up to row 1 stays on 1. The picker may already be gone if
                // the window has closed.
                if (m_picker)
                    refresh(current > previous ? current - 1 : current);
            });
        }
    } catch (const DescriptionNotStored& e) {
        m_prompter.message(e.message());
        // The move back to the row that could not be stored is deferred until the current move
        // ends. m_returning keeps that move from running leaveRow again.
        m_returning = true;
        QTimer::singleShot(0, this, [this, previous] {
            m_view->goToRow(previous);
            m_returning = false;
        });
    } catch (const K9Error& e) {
        // Other errors are shown, and the cursor stays where the user moved it.
        m_prompter.error(e.message());
    }
}

void Ttekiyou::onDownAtLastRow() {
    if (m_picker && m_picker->addNewRow()) {
        m_model->refresh();
        m_view->goToRow(m_model->rowCount() - 1);
    }
}

void Ttekiyou::onEnter() {
    const int row = m_view->currentIndex().row();
    // Does nothing with no current row, or when the row lies outside the picker's rows.
    if (!m_picker || row < 0 || row >= m_picker->rowCount())
        return;
    try {
        // choose receives the row and the text picked so far. The window closes only when choose
        // succeeds; on an error a message shows and the window stays open.
        m_session.pickedDescription = m_picker->choose(row, m_session.pickedDescription);
        accept();
    } catch (const K9Error& e) {
        m_prompter.message(e.message());
    }
}

void Ttekiyou::onSearch() {
    if (!m_picker)
        return;
    // A pending edit is committed so the picker holds the typed text before the row is left.
    m_delegate->commitOpenEditor();
    try {
        // In Table mode the current row is left first, so its text is checked and stored before
        // the search replaces the list. A failure shows a message and cancels the search.
        if (m_picker->mode() == DescriptionPicker::Mode::Table && m_view->currentIndex().isValid())
            m_picker->leaveRow(m_view->currentIndex().row());
        m_picker->search(m_search->text());
    } catch (const K9Error& e) {
        m_prompter.message(e.message());
        return;
    }
    refresh(0);
    m_view->setFocus();
}

void Ttekiyou::onInsert() {
    if (!m_picker)
        return;
    m_delegate->commitOpenEditor();
    try {
        if (m_picker->mode() == DescriptionPicker::Mode::Table && m_view->currentIndex().isValid())
            m_picker->leaveRow(m_view->currentIndex().row());
        // The blank row is edited at row 0 below, so it is the first row after the refresh.
        m_picker->insertBlankRow();
        m_session.pickedDescription.clear();
    } catch (const K9Error& e) {
        m_prompter.message(e.message());
        return;
    }
    // The flag covers the cursor move to row 0, so the blank row's previous row is not put through
    // leaveRow by the refresh.
    m_returning = true;
    refresh(0);
    m_returning = false;
    m_view->setFocus();
    m_view->edit(m_model->index(0, 0));
}

void Ttekiyou::onDelete() {
    const int row = m_view->currentIndex().row();
    if (!m_picker || row < 0)
        return;
    try {
        // A failed remove is shown, but the list is still redrawn at the same row, clamped to the
        // rows left.
        m_picker->remove(row);
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
    }
    m_returning = true;
    refresh(row);
    m_returning = false;
    m_view->setFocus();
}

bool Ttekiyou::eventFilter(QObject* watched, QEvent* event) {
    // Down in the search box moves focus into the list, onto row 0 when no row is current. The key
    // is consumed so the line edit does not act on it. All other events take the default path.
    if (watched == m_search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        m_view->setFocus();
        if (!m_view->currentIndex().isValid())
            m_view->goToRow(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace k9
