// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/ui/tzeiritu.h"

#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace k9::tax {

namespace {

// The grid starts with no rows and one column per caption. It edits one cell at a time, and
// typing, a double click or F2 starts an edit.
QTableWidget* newGrid(const QStringList& captions, QWidget* parent) {
    auto* g = new QTableWidget(0, static_cast<int>(captions.size()), parent);
    g->setHorizontalHeaderLabels(captions);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(false);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
    return g;
}

} // namespace

// The editor is built from session.aaa before any widget exists. The header says it reads the
// tables there and raises StoreError when it cannot.
Tzeiritu::Tzeiritu(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_editor(std::make_unique<RateTableEditor>(session.aaa)) {
    setObjectName(QStringLiteral("Tzeiritu"));
    setWindowTitle(QStringLiteral("消費税の税率表"));
    setModal(true);

    m_tabs = new QTabWidget(this);
    m_rates = newGrid(RateTableEditor::columnCaptions(RateTableTab::Rates), this);
    m_transitional = newGrid(RateTableEditor::columnCaptions(RateTableTab::Transitional), this);
    m_rates->setObjectName(QStringLiteral("rates"));
    m_transitional->setObjectName(QStringLiteral("transitional"));
    m_tabs->addTab(m_rates, RateTableEditor::tabCaption(RateTableTab::Rates));
    m_tabs->addTab(m_transitional, RateTableEditor::tabCaption(RateTableTab::Transitional));

    auto* note = new QLabel(
        QStringLiteral("税率や経過措置の割合が変わるときは、新しい行を加え、前の行の終了日を入れてください。"
                       "終了日が空欄の行は、期限なしです。\n"
                       "税率＝国税率×（１＋地方分子÷地方分母）　例：10％＝7.8％×（１＋22÷78）"),
        this);
    note->setWordWrap(true);

    auto* add = screenButton(QStringLiteral("行追加"), QStringLiteral("add"), this);
    auto* remove = screenButton(QStringLiteral("行削除"), QStringLiteral("remove"), this);
    m_save = screenButton(QStringLiteral("保　存"), QStringLiteral("save"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    // On write-protected data, saving and adding or removing rows are disabled; 閉じる stays usable.
    m_save->setEnabled(!session.aaa.writeProtected());
    add->setEnabled(!session.aaa.writeProtected());
    remove->setEnabled(!session.aaa.writeProtected());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);
    resize(820, 420);

    fill(RateTableTab::Rates);
    fill(RateTableTab::Transitional);
    // These connections are made after both fills. Later refills are kept from writing back by
    // m_filling.
    connect(m_rates, &QTableWidget::cellChanged, this,
            [this](int r, int c) { onCellChanged(RateTableTab::Rates, r, c); });
    connect(m_transitional, &QTableWidget::cellChanged, this,
            [this](int r, int c) { onCellChanged(RateTableTab::Transitional, r, c); });
    connect(add, &QPushButton::clicked, this, &Tzeiritu::addRow);
    connect(remove, &QPushButton::clicked, this, &Tzeiritu::removeRow);
    connect(m_save, &QPushButton::clicked, this, &Tzeiritu::save);
    connect(close, &QPushButton::clicked, this, &Tzeiritu::reject);
}

QTableWidget* Tzeiritu::grid(RateTableTab tab) const {
    return tab == RateTableTab::Rates ? m_rates : m_transitional;
}

RateTableTab Tzeiritu::currentTab() const {
    // Index 1 is the transitional tab because it was added second.
    return m_tabs->currentIndex() == 1 ? RateTableTab::Transitional : RateTableTab::Rates;
}

// fill() rebuilds the whole grid from the editor. m_filling stops the cellChanged signals that
// setItem raises from being written back as edits.
void Tzeiritu::fill(RateTableTab tab) {
    QTableWidget* g = grid(tab);
    m_filling = true;
    g->setRowCount(m_editor->rowCount(tab));
    for (int r = 0; r < m_editor->rowCount(tab); ++r) {
        for (int c = 0; c < m_editor->columnCount(tab); ++c) {
            // In the rates tab the Kind column is a combo box placed as a cell widget, not an
            // item, so cellChanged never fires for it. Its handler finds the combo's current row
            // by searching for the widget. It is connected after setCurrentText, so showing the
            // stored kind writes nothing.
            if (tab == RateTableTab::Rates && c == ratecol::Kind) {
                auto* kind = new QComboBox(g);
                kind->addItems({standardKindText(), reducedKindText()});
                kind->setCurrentText(m_editor->cell(tab, r, c));
                connect(kind, &QComboBox::currentTextChanged, this, [this, g, kind](const QString& text) {
                    for (int row = 0; row < g->rowCount(); ++row)
                        if (g->cellWidget(row, ratecol::Kind) == kind)
                            m_editor->setCell(RateTableTab::Rates, row, ratecol::Kind, text);
                });
                g->setCellWidget(r, c, kind);
                continue;
            }
            auto* item = new QTableWidgetItem(m_editor->cell(tab, r, c));
            // Only the first column of the rates tab is left-aligned; every other cell is
            // right-aligned.
            if (c != 0 || tab == RateTableTab::Transitional)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, item);
        }
    }
    m_filling = false;
}

void Tzeiritu::onCellChanged(RateTableTab tab, int row, int column) {
    if (m_filling)
        return;
    // Cells with no item, such as the Kind combo, are skipped.
    if (QTableWidgetItem* item = grid(tab)->item(row, column))
        m_editor->setCell(tab, row, column, item->text());
}

void Tzeiritu::addRow() {
    const RateTableTab tab = currentTab();
    // The editor returns the new row's index. The grid is rebuilt and the cursor is put on that
    // row's first column.
    const int row = m_editor->addRow(tab);
    fill(tab);
    QTableWidget* g = grid(tab);
    g->setFocus();
    g->setCurrentCell(row, 0);
}

void Tzeiritu::removeRow() {
    const RateTableTab tab = currentTab();
    QTableWidget* g = grid(tab);
    // currentRow() is -1 when no cell is current, and then nothing is removed.
    const int row = g->currentRow();
    if (row < 0)
        return;
    m_editor->removeRow(tab, row);
    fill(tab);
    // The cursor stays at the same index or moves to the new last row. With 3 rows, removing row 2
    // leaves the cursor on row 1.
    g->setCurrentCell(qMin(row, g->rowCount() - 1), 0);
}

void Tzeiritu::save() {
    if (!m_editor->save(m_prompter)) {
        // A fault with a row of 0 or more sends the user to its tab and cell; the tab index is the
        // RateTableTab value. A fault without a row only leaves the screen as it is.
        if (const auto& f = m_editor->lastFault(); f && f->row >= 0) {
            m_tabs->setCurrentIndex(static_cast<int>(f->tab));
            grid(f->tab)->setFocus();
            grid(f->tab)->setCurrentCell(f->row, f->column);
        }
        return;
    }
    // After a successful save, both grids are refilled from the editor.
    fill(RateTableTab::Rates);
    fill(RateTableTab::Transitional);
    m_prompter.message(QStringLiteral("税率表を保存しました。"));
}

void Tzeiritu::reject() {
    // The dialog closes only when confirmClose agrees.
    if (m_editor->confirmClose(m_prompter))
        QDialog::reject();
}

} // namespace k9::tax
