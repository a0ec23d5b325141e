// SPDX-License-Identifier: GPL-3.0-or-later
// The unit choice of a voucher printout of the total; see theigou4.h.
#include "statements/ui/theigou4.h"

#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

PrintUnitsModel::PrintUnitsModel(Session& session, Prompter& prompter, QObject* parent)
    : QAbstractTableModel(parent), m_session(session), m_prompter(prompter) {
    reload();
}

void PrintUnitsModel::reload() {
    beginResetModel();
    try {
        m_rows = loadPrintUnits(m_session.aaa);
    } catch (const K9Error& e) {
        m_rows.clear();
        m_prompter.reportError(e.message());
    }
    endResetModel();
}

int PrintUnitsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PrintUnitsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant PrintUnitsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const PrintUnitRow& r = m_rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return index.column() == 0 ? r.name : r.choice;
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return QVariant(Qt::AlignCenter);
    return {};
}

QVariant PrintUnitsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("部門名") : QStringLiteral("選択");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PrintUnitsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

bool PrintUnitsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    PrintUnitRow& r = m_rows[static_cast<std::size_t>(index.row())];
    try {
        setPrintUnitChoice(m_session.aaa, r.code, value.toString());
    } catch (const ConversionError& e) {
        m_prompter.message(e.message(), MessageIcon::Warning);
        return false;
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return false;
    }
    const QString t = value.toString().trimmed();
    r.choice = t.isEmpty() ? QString() : (t == QLatin1String("1") || t == QStringLiteral("１") ? "1" : "0");
    emit dataChanged(index, index);
    return true;
}

PrintUnitsView::PrintUnitsView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("unitGrid"));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
}

void PrintUnitsView::commitOpenEditor() {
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

void PrintUnitsView::moveDown() {
    const QModelIndex here = currentIndex();
    if (here.isValid() && here.row() + 1 < model()->rowCount())
        setCurrentIndex(model()->index(here.row() + 1, here.column()));
}

void PrintUnitsView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem)
        moveDown();
}

void PrintUnitsView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        moveDown();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

Theigou4::Theigou4(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("Theigou4"));
    setWindowTitle(dataPathCaption(session.dataPath));

    auto* caption = new QLabel(printUnitsCaption(), this);
    caption->setObjectName(QStringLiteral("caption"));
    m_model = new PrintUnitsModel(session, prompter, this);
    m_grid = new PrintUnitsView(this);
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(0, 220);
    m_grid->setColumnWidth(1, 60);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 1));

    m_includeAllocated = new QCheckBox(includeAllocatedText(), this);
    m_includeAllocated->setObjectName(QStringLiteral("includeAllocated"));
    m_includeAllocated->setChecked(true);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_includeAllocated);
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(400, 560);
}

void Theigou4::done(int result) {
    m_grid->commitOpenEditor();
    closePrintUnits(m_session, m_includeAllocated->isChecked());
    QDialog::done(result);
}

} // namespace k9
