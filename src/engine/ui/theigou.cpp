// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/theigou.h"

#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace k9 {
namespace {

// Column indices of the unit grid.
enum Column { NameColumn = 0, ChosenColumn = 1, HiddenColumn = 2 };

// 0 is shown blank, and gridRows reads a blank cell back as 0.
QTableWidgetItem* numberItem(int value) {
    auto* item = new QTableWidgetItem(value == 0 ? QString() : QString::number(value));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

// The rows are read once, when the dialog is built. The vertical header shows each unit's number,
// and only the chosen and hidden cells are editable.
Theigou::Theigou(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("Theigou"));
    setWindowTitle(QStringLiteral("合計処理"));
    m_rows = openTotalSelection(session.aaa);

    auto* layout = new QVBoxLayout(this);
    auto* lead = new QLabel(
        QStringLiteral("合計したい部門（経理区分）を選択してください。　選択できる会計数は最大19会計です。"),
        this);
    layout->addWidget(lead);
    layout->addWidget(new QLabel(QStringLiteral("選択は 1 を入れる"), this));

    layout->addWidget(new QLabel(QStringLiteral("合計の名称"), this));
    m_name = new QLineEdit(session.currentUnitName, this);
    m_name->setObjectName(QStringLiteral("totalName"));
    layout->addWidget(m_name);
    layout->addWidget(
        new QLabel(QStringLiteral("（下記部門名をダブルクリックすると選択した部門名が入ります。）"), this));

    layout->addWidget(new QLabel(QStringLiteral("合計処理を取りたい会計の選択（最大19）"), this));
    m_grid = new QTableWidget(static_cast<int>(m_rows.size()), 3, this);
    m_grid->setObjectName(QStringLiteral("unitGrid"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("部門名"), QStringLiteral("選択"), QStringLiteral("非表示")});
    QStringList numbers;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const auto& row = m_rows[r];
        numbers << QString::number(row.unit);
        auto* name = new QTableWidgetItem(row.name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(static_cast<int>(r), NameColumn, name);
        m_grid->setItem(static_cast<int>(r), ChosenColumn, numberItem(row.chosen));
        m_grid->setItem(static_cast<int>(r), HiddenColumn, numberItem(row.hidden));
    }
    m_grid->setVerticalHeaderLabels(numbers);
    m_grid->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_grid->setColumnWidth(ChosenColumn, 60);
    m_grid->setColumnWidth(HiddenColumn, 60);
    // A double-click is not an edit trigger, so it reaches cellDoubleClicked and copies the unit
    // name. Typing or F2 starts an edit.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    m_grid->installEventFilter(this);
    // A double-click in any column copies that row's unit name into the total name, unless the
    // name is blank.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (auto* item = m_grid->item(row, NameColumn); item && !item->text().trimmed().isEmpty())
            m_name->setText(item->text());
    });
    layout->addWidget(m_grid, 1);

    auto* note = new QLabel(
        QStringLiteral(
            "非表示列の選択は、部門の小計・中計を行った時に”計”部門だけ表示したい場合に用意したものです。\n"
            "表示選択をしてかつその列を非表示にしたいときのみ「１」を入れてください。\n"
            "ただし、通常はこの”非表示”の列は空白にしてください。"),
        this);
    note->setObjectName(QStringLiteral("hiddenNote"));
    layout->addWidget(note);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("ＯＫ"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Neither button is default, so Enter in the grid never closes the dialog; eventFilter moves
    // the cursor down instead.
    for (auto* b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(620, 640);
}

QString Theigou::totalName() const {
    return m_name->text();
}

// Returns a copy of the loaded rows with chosen and hidden taken from the cells: "1" gives 1,
// blank or spaces give 0, and text such as "x" gives -1. It relies on every cell having an item,
// which the constructor sets.
std::vector<TotalSelectionRow> Theigou::gridRows() const {
    std::vector<TotalSelectionRow> rows = m_rows;
    for (size_t r = 0; r < rows.size(); ++r) {
        auto value = [&](int column) {
            const QString text = m_grid->item(static_cast<int>(r), column)->text().trimmed();
            if (text.isEmpty())
                return 0;
            bool ok = false;
            const int v = text.toInt(&ok);
            return ok ? v : -1; // refused by the check with the unit named
        };
        rows[r].chosen = value(ChosenColumn);
        rows[r].hidden = value(HiddenColumn);
    }
    return rows;
}

// OK and Cancel both pass through here and both store the selection. A storing error warns and
// keeps the dialog open, even after Cancel.
void Theigou::done(int result) {
    // Pending edits of the grid are taken as they stand.
    if (auto* editor = m_grid->focusWidget(); editor && editor != m_grid)
        m_grid->setFocus();
    m_grid->setCurrentCell(m_grid->currentRow(), m_grid->currentColumn());
    try {
        closeTotalSelection(m_session, gridRows(), totalName());
    } catch (const K9Error& e) {
        m_prompter.message(e.message(), MessageIcon::Warning);
        return;
    }
    QDialog::done(result);
}

// Enter moves down in the same column. On the last row it is swallowed, and in both cases it never
// reaches the dialog.
bool Theigou::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves to the next row of the same column.
            const int row = m_grid->currentRow();
            if (row + 1 < m_grid->rowCount())
                m_grid->setCurrentCell(row + 1, m_grid->currentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// `run` lets the caller drive the dialog instead of exec(). `totalName` receives the typed name
// even after a cancel. The result is true only when the dialog was accepted and the stored total
// layout takes units.
bool chooseUnitsOfTotal(Session& session, Prompter& prompter, QWidget* parent,
                        const std::function<void(QDialog&)>& run, QString* totalName) {
    Theigou dialog(session, prompter, parent);
    if (run)
        run(dialog);
    else
        dialog.exec();
    if (totalName)
        *totalName = dialog.totalName();
    if (dialog.result() != QDialog::Accepted) {
        prompter.message(consolidationCancelledText());
        return false;
    }
    if (!readTotalLayout(session.aaa).takesUnits()) {
        prompter.message(emptyTotalText(), MessageIcon::Warning);
        return false;
    }
    return true;
}

} // namespace k9
