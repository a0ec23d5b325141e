// SPDX-License-Identifier: GPL-3.0-or-later
// The editable grid: only cells that take input are written, a refused write leaves the row
// and sends no change, an accepted one shows the columns it changed; Enter moves down a row
// and stays on the last; an open editor is committed on demand.
#include "widgets/editgrid.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace k9;

namespace {

// Two columns: a name (read only) and an amount that refuses negative numbers; an accepted
// amount also changes the name column ("済").
class TinyModel : public EditGridModel {
public:
    TinyModel() : EditGridModel({QStringLiteral("名前"), QStringLiteral("金額")}) {}
    std::vector<std::pair<QString, int>> rowsHeld{{QStringLiteral("甲"), 1}, {QStringLiteral("乙"), 2}};

protected:
    int rowsInGrid() const override { return static_cast<int>(rowsHeld.size()); }
    QVariant cellData(int row, int column, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const auto& r = rowsHeld[static_cast<std::size_t>(row)];
        return column == 0 ? r.first : QString::number(r.second);
    }
    bool cellEditable(int, int column) const override { return column == 1; }
    bool writeCell(int row, int, const QVariant& value) override {
        bool ok = false;
        const int v = value.toString().toInt(&ok);
        if (!ok || v < 0)
            return false;
        auto& r = rowsHeld[static_cast<std::size_t>(row)];
        r.second = v;
        r.first += QStringLiteral("済");
        return true;
    }
    std::pair<int, int> shownAfterEdit(int) const override { return {0, 1}; }
};

// The cell editor the grid has open, if any.
QLineEdit* openEditor(EditGridView& grid) {
    for (auto* e : grid.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

} // namespace

class EditGridTest : public QObject {
    Q_OBJECT

private slots:
    void writesOnlyCellsThatTakeInput() {
        TinyModel model;
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("金額"));
        QVERIFY(!model.data(model.index(2, 0)).isValid());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // The read-only column and a refused amount change nothing and announce nothing.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("丙")));
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("-5")));
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("5"), Qt::DisplayRole));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(model.data(model.index(0, 1)).toInt(), 1);

        // An accepted amount shows the whole span the write changed.
        QVERIFY(model.setData(model.index(1, 1), QStringLiteral("7")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(1, 0));
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), model.index(1, 1));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("乙済"));
    }

    void enterMovesDownAndEditsCommit() {
        TinyModel model;
        EditGridView grid(QStringLiteral("tiny"));
        grid.setModel(&model);
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QCOMPARE(grid.objectName(), QStringLiteral("tiny"));

        grid.setCurrentIndex(model.index(0, 1));
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(grid.currentIndex(), model.index(1, 1));
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(grid.currentIndex(), model.index(1, 1)); // the last row keeps the cursor

        // An amount confirmed with Enter in its editor is stored and the cursor moves on.
        grid.setCurrentIndex(model.index(0, 1));
        grid.edit(grid.currentIndex());
        QLineEdit* editor = openEditor(grid);
        QVERIFY(editor);
        editor->setText(QStringLiteral("4"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(model.rowsHeld[0].second, 4);
        QCOMPARE(grid.currentIndex(), model.index(1, 1));

        // An editor left open is written by commitOpenEditor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid.edit(grid.currentIndex());
        editor = openEditor(grid);
        QVERIFY(editor);
        editor->setText(QStringLiteral("9"));
        grid.commitOpenEditor();
        QVERIFY(!openEditor(grid));
        QCOMPARE(model.rowsHeld[1].second, 9);
    }
};

QTEST_MAIN(EditGridTest)
#include "editgrid_test.moc"
