// SPDX-License-Identifier: GPL-3.0-or-later
// The pickers' grid and the cell editor of the small chart editors.
#include "chart/ui/pickerview.h"

#include "widgets/fieldwidth.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace k9 {

// With edit triggers off, cells open an editor only when code asks for one. Rows are the font
// height plus 6 pixels tall.
PickerView::PickerView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
}

// Copies the view's row into the cursor before a key is passed on, so moves made by mouse or
// arrows are seen. An invalid index leaves the cursor as it is.
void PickerView::syncCursor(PickerCursor& cursor) const {
    if (currentIndex().isValid())
        cursor.setCurrentRow(currentIndex().row());
}

// Returns true only when the cursor reports Chosen. Otherwise the cursor may have jumped, and the
// view follows it.
bool PickerView::passEnter(PickerCursor& cursor) {
    syncCursor(cursor);
    if (cursor.pressEnter() == PickerCursor::Outcome::Chosen)
        return true;
    goToRow(cursor.currentRow());
    return false;
}

// Only a Moved outcome moves the view.
void PickerView::passCharacter(PickerCursor& cursor, QChar c) {
    syncCursor(cursor);
    if (cursor.typeCharacter(c) == PickerCursor::Outcome::Moved)
        goToRow(cursor.currentRow());
}

// Ignores rows out of range, including -1, and keeps the current column.
void PickerView::goToRow(int row) {
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex index = model()->index(row, column);
    setCurrentIndex(index);
    scrollTo(index);
}

// Without a current index, the row is -1, so Up counts as being at the first row. Down on an empty
// grid or on the last row signals instead of staying put. Arrows pressed with Ctrl, Alt or Meta
// fall through to QTableView. Printable text is reported one character per signal, and only while
// m_reportCharacters is set.
void PickerView::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().row();
    const int rows = model() ? model()->rowCount() : 0;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        event->accept();
        return;
    case Qt::Key_Down:
        if (plain && (rows == 0 || row == rows - 1)) {
            emit downAtLastRow();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Up:
        if (plain && row <= 0) {
            emit upAtFirstRow();
            event->accept();
            return;
        }
        break;
    default:
        if (m_reportCharacters && plain && !event->text().isEmpty() && event->text().at(0).isPrint()) {
            for (QChar c : event->text())
                emit characterTyped(c);
            event->accept();
            return;
        }
        break;
    }
    QTableView::keyPressEvent(event);
}

// Grows the list so that any column can be set; columns skipped over get a default Limit.
void GridEditDelegate::setColumnLimit(int column, int maxBytes, Qt::InputMethodHints hints) {
    if (column >= static_cast<int>(m_limits.size()))
        m_limits.resize(static_cast<size_t>(column) + 1);
    m_limits[static_cast<size_t>(column)] = {maxBytes, hints};
}

// Only QLineEdit editors get limits. A maxBytes of 0 sets no byte limit, but the hints still
// apply. The editor is recorded so that commitOpenEditor can close it later.
QWidget* GridEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor);
        edit && index.column() < static_cast<int>(m_limits.size())) {
        const Limit& limit = m_limits[static_cast<size_t>(index.column())];
        if (limit.maxBytes > 0)
            limitToCp932Width(edit, limit.maxBytes);
        edit->setInputMethodHints(limit.hints);
    }
    m_openEditor = editor;
    return editor;
}

void GridEditDelegate::commitOpenEditor() {
    // An editor already closed by the view is hidden until it is deleted.
    if (!m_openEditor || !m_openEditor->isVisible())
        return;
    // The editor pointer is cleared before the signals, so a second call does nothing.
    QWidget* editor = m_openEditor;
    m_openEditor = nullptr;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Enter commits, closes and then signals enterPressed. Escape closes with a revert and commits
// nothing. Clearing m_openEditor keeps commitOpenEditor off the closed editor, and returning true
// stops the view's own handling of the key.
bool GridEditDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_openEditor = nullptr;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterPressed();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            m_openEditor = nullptr;
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            emit escapePressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace k9
