// SPDX-License-Identifier: GPL-3.0-or-later
// The editable grids' one model: a read-only grid takes no input and hands nothing to the
// write; the typed cell of the printout and the spreadsheet comes through kReportCellRole;
// after a write that moved the edited line, the row shown again is the one the line stands
// on, not the one it was typed on.
#include "output/editgridmodel.h"
#include "output/reporttablemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace k9;

namespace {

// Names with an amount; an amount takes input except on the line "計". Writing an amount
// first posts a pending line above the edited one (as the chart editor posts a line in edit
// before it edits another), so the edited line moves down a row.
class LinesModel : public EditGridModel {
public:
    LinesModel() : EditGridModel({QStringLiteral("名前"), QStringLiteral("金額")}) {}
    std::vector<std::pair<QString, int>> lines{{QStringLiteral("甲"), 1}, {QStringLiteral("計"), 1}};
    bool postsFirst = false;
    int writes = 0;

protected:
    int rowsInGrid() const override { return static_cast<int>(lines.size()); }
    QVariant cellData(int row, int column, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const auto& l = lines[static_cast<std::size_t>(row)];
        return column == 0 ? QVariant(l.first) : QVariant(l.second);
    }
    bool cellEditable(int row, int column) const override {
        return column == 1 && lines[static_cast<std::size_t>(row)].first != QStringLiteral("計");
    }
    bool writeCell(int row, int, const QVariant& value) override {
        ++writes;
        if (postsFirst) {
            beginInsertRows(QModelIndex(), 0, 0);
            lines.insert(lines.begin(), {QStringLiteral("乙"), 0});
            endInsertRows();
            ++row;
        }
        lines[static_cast<std::size_t>(row)].second = value.toInt();
        return true;
    }
    QVariant reportCell(int row, int column) const override {
        if (column != 1)
            return {};
        return QVariant::fromValue(ReportCell::ofInteger(lines[static_cast<std::size_t>(row)].second));
    }
};

} // namespace

TEST(EditGridModel, AReadOnlyGridTakesNoInputAndWritesNothing) {
    LinesModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(m.flags(m.index(0, 1)).testFlag(Qt::ItemIsEditable));

    m.setReadOnly(true);
    EXPECT_EQ(changed.count(), 1); // the cells are shown again
    EXPECT_FALSE(m.flags(m.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(m.setData(m.index(0, 1), 5));
    EXPECT_EQ(m.writes, 0);
    m.setReadOnly(true);
    EXPECT_EQ(changed.count(), 1);

    m.setReadOnly(false);
    EXPECT_TRUE(m.setData(m.index(0, 1), 5));
    EXPECT_EQ(m.writes, 1);
    // A cell the grid's rule keeps out is refused whatever the read-only switch says.
    EXPECT_FALSE(m.setData(m.index(1, 1), 5));
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("丙")));
    EXPECT_EQ(m.writes, 1);
}

TEST(EditGridModel, TheReportCellRoleAnswersTheTypedCell) {
    LinesModel m;
    EXPECT_EQ(m.data(m.index(0, 1), kReportCellRole).value<ReportCell>(), ReportCell::ofInteger(1));
    // Where the model has no typed cell the shown text serves.
    EXPECT_FALSE(m.data(m.index(0, 0), kReportCellRole).isValid());
    EXPECT_FALSE(m.data(m.index(2, 1), kReportCellRole).isValid());
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("金額"));
    EXPECT_EQ(m.headerData(1, Qt::Vertical).toInt(), 2);
}

TEST(EditGridModel, TheRowShownAgainIsWhereTheEditedLineStandsAfterTheWrite) {
    LinesModel m;
    m.postsFirst = true;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(m.setData(m.index(0, 1), 7));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), m.index(1, 1));
    EXPECT_EQ(m.index(1, 0).data().toString(), QStringLiteral("甲"));
    EXPECT_EQ(m.index(1, 1).data().toInt(), 7);
}
