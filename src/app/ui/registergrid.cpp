// SPDX-License-Identifier: GPL-3.0-or-later
// Register grid view and its editor delegate; see registergrid.h.
#include "app/ui/registergrid.h"

#include "app/gridmodel.h"
#include "widgets/fieldwidth.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace k9 {

// Each cell is edited in a frameless QLineEdit whose limits come from the model: a MaxBytesRole of
// zero or less leaves the length open, any positive value is passed to limitToCp932Width, and
// InputHintsRole supplies the input-method hints as an int.
QWidget* RegisterGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    const int maxBytes = index.data(TableGridModel::MaxBytesRole).toInt();
    if (maxBytes > 0)
        limitToCp932Width(edit, maxBytes);
    const auto hints = Qt::InputMethodHints(index.data(TableGridModel::InputHintsRole).toInt());
    edit->setInputMethodHints(hints);
    return edit;
}

void RegisterGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    // When the model refused the last commit for this very cell, the reopened editor shows the
    // refused text rather than the stored value, so the user corrects what was typed; the saved
    // index is then cleared so the next edit of the cell reads the model again.
    if (m_refusedIndex.isValid() && m_refusedIndex == index) {
        edit->setText(m_refusedText);
        m_refusedIndex = QPersistentModelIndex();
        return;
    }
    edit->setText(index.data(Qt::EditRole).toString());
}

void RegisterGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    const QString text = edit->text();
    if (model->setData(index, text, Qt::EditRole))
        return;
    // A refusal is kept in three places: the index and text for setEditorData, m_refused for
    // closeEditor through takeRefusal, and the editRefused signal, which makes the view reopen the
    // editor on the same cell.
    m_refusedIndex = index;
    m_refusedText = text;
    m_refused = true;
    emit editRefused(index);
}

// Reads and resets the flag in one step, so each refusal is reported to one closeEditor call only.
bool RegisterGridDelegate::takeRefusal() {
    bool r = m_refused;
    m_refused = false;
    return r;
}

RegisterGridView::RegisterGridView(QWidget* parent)
    : QTableView(parent), m_delegate(new RegisterGridDelegate(this)) {
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Enter is not an edit trigger here: typing, a double click or the platform edit key opens an
    // editor, while Enter moves the current cell (see keyPressEvent).
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    connect(m_delegate, &RegisterGridDelegate::editRefused, this, [this](const QModelIndex& index) {
        QPersistentModelIndex target(index);
        // The editor is reopened from a zero-delay timer, after the refused editor has finished
        // closing; the persistent index follows row moves and turns invalid if its row is removed
        // meanwhile, and then nothing reopens.
        QTimer::singleShot(0, this, [this, target] {
            if (!target.isValid())
                return;
            setCurrentIndex(target);
            edit(target);
        });
    });
}

bool RegisterGridView::isEditable(int row, int column) const {
    // False when no model is set.
    return model() && (model()->flags(model()->index(row, column)) & Qt::ItemIsEditable);
}

// Looks right along the row for the next visible editable column, then at the first visible
// editable column of the next row, else keeps the column on the next row. With only columns 1 and
// 2 editable, (3,1) gives (3,2) and (3,2) gives (4,1); from the last row it returns an invalid
// index.
QModelIndex RegisterGridView::nextCell(const QModelIndex& index) const {
    if (!model() || !index.isValid())
        return QModelIndex();
    const int columns = model()->columnCount();
    for (int c = index.column() + 1; c < columns; ++c)
        if (isEditable(index.row(), c) && !isColumnHidden(c))
            return model()->index(index.row(), c);
    const int next = index.row() + 1;
    if (next >= model()->rowCount())
        return QModelIndex();
    for (int c = 0; c < columns; ++c)
        if (isEditable(next, c) && !isColumnHidden(c))
            return model()->index(next, c);
    return model()->index(next, index.column());
}

bool RegisterGridView::commitPendingEdit() {
    if (state() != QAbstractItemView::EditingState)
        return true;
    // Cleared first so a refusal left from an earlier edit cannot leak into this result;
    // closeEditor sets it again during the call below.
    m_lastCommitRefused = false;
    const QModelIndex current = currentIndex();
    // Leaving the cell commits and closes its editor.
    QTableView::currentChanged(current, current);
    return !m_lastCommitRefused;
}

void RegisterGridView::keyPressEvent(QKeyEvent* event) {
    // Enter outside an editor is consumed even when there is no next cell, so the key is not
    // passed on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        const QModelIndex next = nextCell(currentIndex());
        if (next.isValid())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RegisterGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool refused = m_delegate->takeRefusal();
    m_lastCommitRefused = refused;
    // A hint other than SubmitModelCache passes through unchanged; after a refusal it becomes
    // NoHint so the view does not move away from the cell the editor is about to reopen on.
    if (hint != QAbstractItemDelegate::SubmitModelCache || refused) {
        QTableView::closeEditor(editor, refused ? QAbstractItemDelegate::NoHint : hint);
        return;
    }
    // Enter in an editor: the edit is written; move on as Enter does outside an editor.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // SubmitModelCache is the hint the standard delegate sends for Enter in its editor, so Enter
    // inside and outside an editor both end on nextCell.
    const QModelIndex next = nextCell(currentIndex());
    if (next.isValid())
        setCurrentIndex(next);
}

} // namespace k9
