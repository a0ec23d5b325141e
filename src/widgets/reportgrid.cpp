// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/reportgrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>
#include <numeric>

namespace k9 {

// Columns are fitted now and again after every model reset, because the widths depend on the
// table's columns.
ReportGridView::ReportGridView(ReportTableModel* model, QWidget* parent)
    : QTableView(parent), m_model(model) {
    setObjectName(QStringLiteral("grid"));
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    // This row height is copied to the frozen view later, so that the rows of both views line up.
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(false);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
    fitColumns();
}

int ReportGridView::currentTableRow() const {
    const QModelIndex index = currentIndex();
    // The grid row is mapped through tableRow, so the result is an index into the table, not the
    // model row.
    return index.isValid() ? m_model->tableRow(index.row()) : -1;
}

// m_base is rebuilt from scratch on each call, with one entry per model column.
void ReportGridView::measureColumns() {
    const int count = m_model->columnCount();
    m_base.assign(static_cast<std::size_t>(count), 0);
    for (int c = 0; c < count; ++c) {
        // tableColumn maps a model column to its table column; a positive gridWidth there fixes
        // the width.
        const auto& column = m_model->table().columns[static_cast<std::size_t>(m_model->tableColumn(c))];
        int width = column.gridWidth;
        if (width <= 0)
            width = std::max(horizontalHeader()->sectionSizeHint(c), sizeHintForColumn(c)) + 8;
        m_base[static_cast<std::size_t>(c)] = width;
    }
}

void ReportGridView::fitColumns() {
    measureColumns();
    const int count = static_cast<int>(m_base.size());
    if (count == 0)
        return;
    // e.g. bases of 80, 120 and 100 need 300, so a 500-pixel viewport leaves an extra of 200.
    const int needed = std::accumulate(m_base.begin(), m_base.end(), 0);
    const int available = viewport()->width();
    int extra = std::max(0, available - needed);
    // The extra width goes to the text columns in proportion to their own width (to every
    // column when there is no text column).
    std::vector<int> takers;
    for (int c = 0; c < count; ++c) {
        const auto& column = m_model->table().columns[static_cast<std::size_t>(m_model->tableColumn(c))];
        if (column.kind == ReportColumnKind::Text)
            takers.push_back(c);
    }
    if (takers.empty())
        for (int c = 0; c < count; ++c)
            takers.push_back(c);
    int takerWidth = 0;
    for (int c : takers)
        takerWidth += m_base[static_cast<std::size_t>(c)];
    std::vector<int> widths = m_base;
    // Each taker gets extra times its base over the bases still unserved, and the last one gets
    // all that remains, so rounding loses no pixel; e.g. an extra of 200 over text bases 80 and
    // 120 gives 200*80/200=80 to the first and the remaining 120 to the second.
    for (std::size_t i = 0; i < takers.size() && extra > 0 && takerWidth > 0; ++i) {
        const int c = takers[i];
        const int share = i + 1 == takers.size()
                              ? extra
                              : static_cast<int>(static_cast<long long>(extra) *
                                                 m_base[static_cast<std::size_t>(c)] / takerWidth);
        widths[static_cast<std::size_t>(c)] += share;
        extra -= share;
        takerWidth -= m_base[static_cast<std::size_t>(c)];
    }
    // Once columns are frozen, setColumnWidth emits sectionResized, which resizes the matching
    // frozen columns.
    for (int c = 0; c < count; ++c)
        setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void ReportGridView::resizeEvent(QResizeEvent* event) {
    // The base class runs first, so the viewport width is current before fitting.
    QTableView::resizeEvent(event);
    fitColumns();
    placeFrozenView();
}

void ReportGridView::setFrozenColumns(int count) {
    // A negative count acts as 0, which deletes the frozen view; the lambdas connected on this
    // object stay, and they check m_frozen before use.
    m_frozenCount = std::max(0, count);
    if (m_frozenCount == 0) {
        delete m_frozen;
        m_frozen = nullptr;
        return;
    }
    if (!m_frozen) {
        m_frozen = new QTableView(this);
        m_frozen->setObjectName(QStringLiteral("frozenColumns"));
        m_frozen->setModel(m_model);
        // Sharing the selection model makes a row picked in either view selected in both.
        m_frozen->setSelectionModel(selectionModel());
        m_frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_frozen->setSelectionMode(QAbstractItemView::SingleSelection);
        m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->setWordWrap(false);
        m_frozen->verticalHeader()->hide();
        m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        m_frozen->horizontalHeader()->setHighlightSections(false);
        m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The frozen view has no scroll bars of its own; its vertical position follows the grid
        // through the two connections below.
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollMode(verticalScrollMode());
        m_frozen->setFrameShape(QFrame::NoFrame);
        // The frozen columns are drawn over the scrolling ones.
        viewport()->stackUnder(m_frozen);
        // Per-pixel horizontal scrolling lets moveCursor and scrollTo shift the grid by exact
        // pixel amounts.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The sync runs both ways without looping, because valueChanged is emitted only when the
        // value actually changes.
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        // Widths of frozen columns follow the grid's, and the overlay is resized to the new total.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (m_frozen && section < m_frozenCount) {
                m_frozen->setColumnWidth(section, size);
                placeFrozenView();
            }
        });
        // A click on a frozen cell is a click on the grid's row.
        connect(m_frozen, &QTableView::clicked, this, &QTableView::clicked);
        connect(m_frozen, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
        // A reset may change the column count, so the hiding and widths are applied again.
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showFrozenColumns(); });
        m_frozen->show();
    }
    showFrozenColumns();
}

void ReportGridView::showFrozenColumns() {
    if (!m_frozen)
        return;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Every column past the frozen ones is hidden in the overlay; e.g. with 2 of 5 frozen,
        // columns 2 to 4 are hidden.
        m_frozen->setColumnHidden(c, c >= m_frozenCount);
        if (c < m_frozenCount)
            m_frozen->setColumnWidth(c, columnWidth(c));
    }
    placeFrozenView();
}

int ReportGridView::frozenWidth() const {
    int width = 0;
    // The sum is capped at the column count, so a freeze count larger than the model sums only the
    // columns that exist.
    for (int c = 0; c < std::min(m_frozenCount, m_model->columnCount()); ++c)
        width += columnWidth(c);
    return width;
}

void ReportGridView::placeFrozenView() {
    if (!m_frozen)
        return;
    // The overlay sits inside the frame and covers the header and viewport heights; its width is
    // the frozen columns' sum, so the scrolling grid shows to its right.
    m_frozen->setGeometry(frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
    // The overlay is realigned because it may have been resized or created since the last scroll.
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void ReportGridView::updateGeometries() {
    // Qt calls this whenever headers and scroll bars are laid out again, so the overlay follows
    // them.
    QTableView::updateGeometries();
    placeFrozenView();
}

QModelIndex ReportGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (m_frozen && action == MoveLeft && current.column() >= m_frozenCount) {
        // hidden is the number of pixels of the new cell that lie under the overlay; e.g. a frozen
        // width of 150 and a cell starting at 100 scroll left by 50.
        const int hidden = frozenWidth() - visualRect(current).left();
        if (hidden > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
    return current;
}

void ReportGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!m_frozen || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    if (index.column() < m_frozenCount) {
        // Only up or down: the column the grid shows next to the frozen ones keeps its place.
        const int sideways = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    QTableView::scrollTo(index, hint);
    // The same correction as in moveCursor, applied after the ordinary scroll.
    const int hidden = frozenWidth() - visualRect(index).left();
    if (hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

std::vector<ReportGridView*> addReportTabs(QTabWidget* tabs, const QStringList& captions) {
    std::vector<ReportGridView*> grids;
    for (int i = 0; i < captions.size(); ++i) {
        // Each model is parented to tabs, so it lives as long as the tab widget rather than the
        // grid.
        auto* grid = new ReportGridView(new ReportTableModel(tabs), tabs);
        grid->setObjectName(QStringLiteral("grid%1").arg(i));
        tabs->addTab(grid, captions[i]);
        grids.push_back(grid);
    }
    return grids;
}

QLineEdit* makeTotalBox(QWidget* parent, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace k9
