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
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

// The grid has two columns, 部門名 and 選択, and its rows are loaded as soon as the model is built.
PrintUnitsModel::PrintUnitsModel(Session& session, Prompter& prompter, QObject* parent)
    : EditGridModel({QStringLiteral("部門名"), QStringLiteral("選択")}, parent), m_session(session),
      m_prompter(prompter) {
    reload();
}

// The row replacement runs inside resetRows. If loading fails, the rows are emptied and the error
// is reported, so the grid shows no rows.
void PrintUnitsModel::reload() {
    resetRows([this] {
        try {
            m_rows = loadPrintUnits(m_session.aaa);
        } catch (const K9Error& e) {
            m_rows.clear();
            m_prompter.reportError(e.message());
        }
    });
}

// For display and editing, column 0 gives the unit name and column 1 the stored choice. The choice
// is centred.
QVariant PrintUnitsModel::cellData(int row, int column, int role) const {
    const PrintUnitRow& r = m_rows[static_cast<std::size_t>(row)];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return column == 0 ? r.name : r.choice;
    if (role == Qt::TextAlignmentRole && column == 1)
        return QVariant(Qt::AlignCenter);
    return {};
}

// The choice is stored before the row changes. A ConversionError is shown as a warning, and other
// K9Errors are reported; in both cases the row keeps its old value. After a store succeeds, blank
// text becomes empty, "1" or "１" becomes "1", and any other accepted text becomes "0". For
// example, " １ " becomes "1".
bool PrintUnitsModel::writeCell(int row, int, const QVariant& value) {
    PrintUnitRow& r = m_rows[static_cast<std::size_t>(row)];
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
    return true;
}

// The title is the data path's caption. When there are rows, the first row's 選択 cell starts as the
// current cell.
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
    // The check box starts checked each time the dialog is built.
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

// The open editor is committed first, so a choice still being typed is stored before
// closePrintUnits receives the check box's state.
void Theigou4::done(int result) {
    m_grid->commitOpenEditor();
    closePrintUnits(m_session, m_includeAllocated->isChecked());
    QDialog::done(result);
}

} // namespace k9
