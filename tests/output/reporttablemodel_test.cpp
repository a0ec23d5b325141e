// SPDX-License-Identifier: GPL-3.0-or-later
// The report screens' grid model over a report table: only the Screen columns and rows, the
// grid's texts and alignment, the rows' colours, the typed cells for the export, and the
// mapping between grid rows and table rows.
#include "output/reporttablemodel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Converts a QVariant to std::string so that EXPECT_EQ compares and prints the grid's texts as
// ordinary strings.
std::string s(const QVariant& v) {
    return v.toString().toStdString();
}

// Five columns, of which only the middle three (科目名, 残高, 比(%)) reach the screen: "code" is limited
// to kFileOutputs and 増減 to Print. Three rows, of which the second is Print only, so the grid
// shows two.
ReportTable table() {
    ReportTable t;
    t.columns = {
        {.caption = QStringLiteral("code"), .outputs = kFileOutputs},
        {.caption = QStringLiteral("科目名")},
        {.caption = QStringLiteral("残高"), .kind = ReportColumnKind::Amount},
        {.caption = QStringLiteral("比(%)"), .kind = ReportColumnKind::Ratio},
        {.caption = QStringLiteral("増減"), .kind = ReportColumnKind::Amount, .outputs = ReportOutput::Print},
    };
    // Builds the cells in column order. The last cell is a one-yen amount for the print-only 増減
    // column, so it never appears in the grid.
    auto row = [](const char* code, const char* name, long long yen, double ratio) {
        return ReportTable::Row{
            .cells = {ReportCell::ofText(QString::fromLatin1(code)),
                      ReportCell::ofText(QString::fromUtf8(name)), ReportCell::ofAmount(Money::fromYen(yen)),
                      ReportCell::ofRatio(ratio), ReportCell::ofAmount(Money::fromYen(1))}};
    };
    t.rows.push_back(row("10100", "　現金", 1300, 95));
    ReportTable::Row printed = row("10200", "　預金", 0, 0);
    // Limiting the row to Print hides it from the grid, which shifts the third table row up to
    // grid row 1.
    printed.outputs = ReportOutput::Print;
    t.rows.push_back(printed);
    // Grid row 1 checks the formatting and styling: -25000 yen reads "-25,000" and the ratio 12.25
    // reads "12.3", with red text, a grey background and Subtotal emphasis.
    ReportTable::Row red = row("10300", "　普通預金", -25000, 12.25);
    red.gridText = Qt::red;
    red.gridBackground = QColor(232, 232, 232);
    red.emphasis = ReportEmphasis::Subtotal;
    t.rows.push_back(red);
    return t;
}

TEST(ReportTableModel, ShowsTheScreenPartOfTheTable) {
    ReportTableModel model;
    // Fatal mode stops the test at the first inconsistency that QAbstractItemModelTester finds
    // while setTable resets the model.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTable(table());
    // Three table rows minus the Print-only one.
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    // Grid column 0 is table column 1, because the "code" column is not on screen.
    EXPECT_EQ(s(model.headerData(0, Qt::Horizontal)), "科目名");
    EXPECT_EQ(s(model.headerData(2, Qt::Horizontal)), "比(%)");
    EXPECT_EQ(s(model.data(model.index(0, 0))), "　現金");
    EXPECT_EQ(s(model.data(model.index(0, 1))), "1,300");
    // A whole-number ratio, 95, shows without decimals.
    EXPECT_EQ(s(model.data(model.index(0, 2))), "95");
    EXPECT_EQ(s(model.data(model.index(1, 1))), "-25,000");
    EXPECT_EQ(s(model.data(model.index(1, 2))), "12.3");

    // Amounts and ratios, whole or not, are right-aligned; names left.
    const auto align = [&](int r, int c) {
        return model.data(model.index(r, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    EXPECT_EQ(align(0, 0), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(align(0, 1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(align(0, 2), Qt::AlignRight | Qt::AlignVCenter);

    // A row with no gridText gives no foreground, which leaves the view's default colour.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    // The background applies across the row, so it is checked on a column other than the name
    // column.
    EXPECT_EQ(model.data(model.index(1, 2), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(232, 232, 232));
    EXPECT_EQ(model.data(model.index(1, 1), kReportEmphasisRole).toInt(),
              static_cast<int>(ReportEmphasis::Subtotal));
    // kReportCellRole hands back the typed cell for the export rather than the formatted text.
    EXPECT_EQ(model.data(model.index(1, 1), kReportCellRole).value<ReportCell>(),
              ReportCell::ofAmount(Money::fromYen(-25000)));
}

TEST(ReportTableModel, MapsGridRowsToTableRows) {
    ReportTableModel model;
    model.setTable(table());
    EXPECT_EQ(model.tableRow(0), 0);
    // Grid row 1 maps to table row 2, skipping the hidden row. Grid row 2 is past the end and maps
    // to -1.
    EXPECT_EQ(model.tableRow(1), 2);
    EXPECT_EQ(model.tableRow(2), -1);
    EXPECT_EQ(model.gridRow(2), 1);
    // Table row 1 has no grid row because it is Print only.
    EXPECT_EQ(model.gridRow(1), -1);
    EXPECT_EQ(model.tableColumn(0), 1);
    // With three grid columns, index 3 is out of range and maps to -1.
    EXPECT_EQ(model.tableColumn(3), -1);
    // An empty table empties the model again.
    model.setTable(ReportTable{});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

} // namespace
} // namespace k9::test
