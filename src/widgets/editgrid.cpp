// SPDX-License-Identifier: GPL-3.0-or-later
// The editable grid's view; see editgrid.h.
#include "widgets/editgrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace k9 {

EditGridView::EditGridView(const QString& objectName, QWidget* parent) : CommittingTableView(parent) {
    setObjectName(objectName);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
}

// The open editor is a direct child of the viewport. The first visible one is committed and then
// closed through QTableView's closeEditor with NoHint, which bypasses EditGridView's override so
// the cursor does not move.
void CommittingTableView::commitOpenEditor() {
    if (state() != EditingState)
        return;
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue;
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

void EditGridView::moveAfterEnter() {
    const QModelIndex here = currentIndex();
    // The cursor moves only when a next row exists. With 5 rows, Enter on row 4 leaves it where it
    // is.
    if (here.isValid() && model() && here.row() + 1 < model()->rowCount())
        setCurrentIndex(model()->index(here.row() + 1, here.column()));
}

void EditGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Only the submit hints move the cursor down; NoHint and RevertModelCache leave it in place.
    if (hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem)
        moveAfterEnter();
}

void EditGridView::keyPressEvent(QKeyEvent* event) {
    // Outside an edit, Enter moves the cursor here. Inside an edit, Enter ends the edit and the
    // move happens in closeEditor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        moveAfterEnter();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace k9
