// SPDX-License-Identifier: GPL-3.0-or-later
// The report grid: columns as wide as asked or as their content, the window's extra width
// given to the text columns so the grid fills the window, and the current table row.
#include "widgets/reportgrid.h"

#include <QHeaderView>
#include <QtTest>

using namespace k9;

class ReportGridTest : public QObject {
    Q_OBJECT

    static ReportTable table() {
        ReportTable t;
        t.columns = {{.caption = QStringLiteral("code"), .gridWidth = 60},
                     {.caption = QStringLiteral("科目名"), .gridWidth = 200},
                     {.caption = QStringLiteral("摘要"), .outputs = ReportOutput::Print},
                     {.caption = QStringLiteral("残高"), .kind = ReportColumnKind::Amount, .gridWidth = 120},
                     {.caption = QStringLiteral("摘要名１")}};
        t.rows.push_back(
            {.cells = {ReportCell::ofText(QStringLiteral("10100")),
                       ReportCell::ofText(QStringLiteral("現金")), ReportCell{},
                       ReportCell::ofAmount(Money::fromYen(1)),
                       ReportCell::ofText(QStringLiteral(" ＊＊ 04 月　計　＊＊ とても長い摘要の行"))}});
        t.rows.push_back(
            {.cells = {ReportCell::ofText(QStringLiteral("10200"))}, .outputs = ReportOutput::Print});
        t.rows.push_back({.cells = {ReportCell::ofText(QStringLiteral("10300"))}});
        return t;
    }

private slots:
    void columnsFillTheWindow() {
        ReportTableModel model;
        ReportGridView grid(&model);
        grid.resize(1200, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        model.setTable(table());
        QCOMPARE(model.columnCount(), 4);
        // The content-sized column holds its longest text on one line.
        const QString longest = model.data(model.index(0, 3)).toString();
        QVERIFY(grid.columnWidth(3) > grid.fontMetrics().horizontalAdvance(longest));
        // The amount column keeps its width; the text columns share what is left.
        QCOMPARE(grid.columnWidth(2), 120);
        int total = 0;
        for (int c = 0; c < model.columnCount(); ++c)
            total += grid.columnWidth(c);
        QCOMPARE(total, grid.viewport()->width());
        QVERIFY(grid.columnWidth(1) > 200);
        QVERIFY(grid.columnWidth(0) > 60);

        // A narrow window keeps the columns' own widths (the grid scrolls).
        grid.resize(300, 400);
        QCoreApplication::processEvents();
        QCOMPARE(grid.columnWidth(1), 200);
        QCOMPARE(grid.columnWidth(2), 120);
    }

    void currentRowIsATableRow() {
        ReportTableModel model;
        ReportGridView grid(&model);
        model.setTable(table());
        QCOMPARE(grid.currentTableRow(), -1);
        grid.setCurrentIndex(model.index(1, 0));
        QCOMPARE(grid.currentTableRow(), 2);
    }
};

QTEST_MAIN(ReportGridTest)
#include "reportgrid_test.moc"
