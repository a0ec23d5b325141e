// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/reportgrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <numeric>

namespace k9 {

ReportGridView::ReportGridView(ReportTableModel* model, QWidget* parent)
    : QTableView(parent), m_model(model) {
    setObjectName(QStringLiteral("grid"));
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(false);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
    fitColumns();
}

int ReportGridView::currentTableRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? m_model->tableRow(index.row()) : -1;
}

void ReportGridView::measureColumns() {
    const int count = m_model->columnCount();
    m_base.assign(static_cast<std::size_t>(count), 0);
    for (int c = 0; c < count; ++c) {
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
    for (int c = 0; c < count; ++c)
        setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void ReportGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

std::vector<ReportGridView*> addReportTabs(QTabWidget* tabs, const QStringList& captions) {
    std::vector<ReportGridView*> grids;
    for (int i = 0; i < captions.size(); ++i) {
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
