// SPDX-License-Identifier: GPL-3.0-or-later
// 科目表示選択 on the offscreen platform: the note and the columns of the units in use, the
// unit name of the current column, a double click toggling a mark, the two bulk settings
// asked first (only Yes proceeds), CSV out and in through the prompter's file dialogs, and
// the "伝票入力時" choice written on closing.
#include "chart/accountlist.h"
#include "chart/chartfixture.h"
#include "chart/displayselection.h"
#include "chart/ui/tkamoku_view.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/editgrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace k9;

namespace {

struct Env {
    test::ChartFolders f{
        {{0, QStringLiteral("合　計")}, {1, QStringLiteral("一般会計")}, {2, QStringLiteral("事業会計")}}};
    RecordingPrompter prompter;
    Env() {
        // These accounts become grid rows 0 to 2 in this order. 10000 (FlgA 9) is the row the
        // tests treat as taking no mark. 10100 and 10200 (FlgA 0) can be marked. Of the three,
        // only 10100 carries FlgG 1, and after the first bulk setting the tests expect 10100 and
        // 10200 to differ in column 0.
        test::addAccount(f.aaa(), "10000", QStringLiteral("資産の部"), {{"FlgA", 9}, {"FlgB", 1}});
        test::addAccount(f.aaa(), "10100", QStringLiteral("現金"),
                         {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgG", 1}});
        test::addAccount(f.aaa(), "10200", QStringLiteral("未収金"), {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}});
    }
    // Reads the stored mark straight from kamoku, so a test checks what was written and not only
    // what the grid shows. The column number is zero-padded to two digits: column 1 reads B01 and
    // column 12 reads B12.
    int mark(const char* code, int column) {
        return f.aaa()
            .scalar(
                QStringLiteral("SELECT B%1 FROM kamoku WHERE code=?1").arg(column, 2, 10, QLatin1Char('0')),
                {QString::fromLatin1(code)})
            .toInt();
    }
};

// Looks a widget up by its object name. qFatal stops the run at once when the name is missing,
// instead of returning null to the caller.
template <typename T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("missing child %s", name);
    return c;
}

void click(QWidget& w, const char* button) {
    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
}

// visualRect is in viewport coordinates, so both events go to the viewport at the cell's centre. A
// single click comes before the double click on the same point.
void doubleClick(EditGridView* grid, int row, int column) {
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

// Every slot builds its own Env and dialog, so no marks or stored choices carry over from one test
// to the next.
class TkamokuViewTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheUnitsColumns();
    void doubleClickTogglesAMark();
    void bulkSettingsAskFirst();
    void csvOutAndIn();
    void closingStoresTheEntryChoice();
    void grabForInspection();
};

void TkamokuViewTest::opensWithTheUnitsColumns() {
    Env env;
    Tkamoku_View dlg(env.f.session, env.prompter);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("科目表示選択"));
    QCOMPARE(child<QLabel>(dlg, "note")->text(),
             QStringLiteral("\"1\"を設定すると選択した科目のみの表示が可能になります。"));
    // Three columns in use match the three registered units 0 to 2.
    QCOMPARE(dlg.state()->columnsInUse(), 3);
    EditGridView* grid = dlg.grid();
    QCOMPARE(grid->model()->rowCount(), 3);
    // Column kFirstMark + n belongs to unit n. Unit 2 is visible, and unit 3, which is not
    // registered here, is hidden.
    QVERIFY(!grid->isColumnHidden(DisplaySelectionModel::kFirstMark + 2));
    QVERIFY(grid->isColumnHidden(DisplaySelectionModel::kFirstMark + 3));
    // The unitName field follows the current column. Column kFirstMark + 2 shows unit 2's name,
    // and kFirstMark itself shows 自動按分科目 rather than a unit name.
    grid->setCurrentIndex(grid->model()->index(1, DisplaySelectionModel::kFirstMark + 2));
    QCOMPARE(child<QLineEdit>(dlg, "unitName")->text(), QStringLiteral("事業会計"));
    grid->setCurrentIndex(grid->model()->index(1, DisplaySelectionModel::kFirstMark));
    QCOMPARE(child<QLineEdit>(dlg, "unitName")->text(), QStringLiteral("自動按分科目"));
    // Only input accounts take a mark.
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, DisplaySelectionModel::kFirstMark + 1)) &
              Qt::ItemIsEditable));
    QVERIFY(grid->model()->flags(grid->model()->index(2, DisplaySelectionModel::kFirstMark + 1)) &
            Qt::ItemIsEditable);
    // A fresh fixture opens with entryOn unchecked, and opening the dialog raises no prompt.
    QVERIFY(!child<QRadioButton>(dlg, "entryOn")->isChecked());
    QVERIFY(env.prompter.shown.empty());
}

void TkamokuViewTest::doubleClickTogglesAMark() {
    Env env;
    Tkamoku_View dlg(env.f.session, env.prompter);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Row 2 is 10200. The first double click stores 1 in B01 and the grid shows "1", and the
    // second double click sets B01 back to 0.
    doubleClick(dlg.grid(), 2, DisplaySelectionModel::kFirstMark + 1);
    QCOMPARE(env.mark("10200", 1), 1);
    QCOMPARE(dlg.grid()->model()->index(2, DisplaySelectionModel::kFirstMark + 1).data().toString(),
             QStringLiteral("1"));
    doubleClick(dlg.grid(), 2, DisplaySelectionModel::kFirstMark + 1);
    QCOMPARE(env.mark("10200", 1), 0);
    // A heading line takes no mark.
    doubleClick(dlg.grid(), 0, DisplaySelectionModel::kFirstMark + 1);
    // Row 0 is 10000, which is not editable, so B01 stays 0.
    QCOMPARE(env.mark("10000", 1), 0);
}

void TkamokuViewTest::bulkSettingsAskFirst() {
    Env env;
    Tkamoku_View dlg(env.f.session, env.prompter);
    dlg.show();
    // Answers are queued before the click that asks. With No, the setAll prompt is shown but B01
    // of 10200 keeps 0.
    env.prompter.answers = {Answer::No};
    click(dlg, "setAll");
    QCOMPARE(env.prompter.texts().last(), QStringLiteral("一括設定を実行してもよいですか。"));
    QCOMPARE(env.mark("10200", 1), 0);
    env.prompter.answers = {Answer::Yes};
    click(dlg, "setAll");
    // After Yes, column 1 is marked for 10200. Column 0 is not filled the same way: 10100 gets 1
    // and 10200 keeps 0.
    QCOMPARE(env.mark("10200", 1), 1);
    QCOMPARE(env.mark("10100", 0), 1);
    QCOMPARE(env.mark("10200", 0), 0);
    // setColumn acts on the current column, here kFirstMark + 2 chosen from row 0, with bulkOff
    // selected. A Cancel answer leaves B02 of 10200 at 1, just as a No would.
    dlg.grid()->setCurrentIndex(dlg.grid()->model()->index(0, DisplaySelectionModel::kFirstMark + 2));
    child<QRadioButton>(dlg, "bulkOff")->setChecked(true);
    env.prompter.answers = {Answer::Cancel};
    click(dlg, "setColumn");
    QCOMPARE(env.mark("10200", 2), 1);
    env.prompter.answers = {Answer::Yes};
    click(dlg, "setColumn");
    QCOMPARE(env.prompter.texts().last(), QStringLiteral("列の一括設定を実行してもよいですか。"));
    // Only column 2 is cleared: B01 of 10200 keeps its 1, and a cleared cell shows an empty string
    // rather than "0".
    QCOMPARE(env.mark("10200", 2), 0);
    QCOMPARE(env.mark("10200", 1), 1);
    QCOMPARE(dlg.grid()->model()->index(2, DisplaySelectionModel::kFirstMark + 2).data().toString(),
             QString());
}

void TkamokuViewTest::csvOutAndIn() {
    Env env;
    Tkamoku_View dlg(env.f.session, env.prompter);
    dlg.show();
    // Marks 10200 in column 2, exports it, and clears it again, so the import below must restore
    // B02 to 1 from the file.
    doubleClick(dlg.grid(), 2, DisplaySelectionModel::kFirstMark + 2);
    const QString file = env.f.folders.path(QStringLiteral("marks.CSV"));
    // Each push answers exactly one file dialog, so one path is queued before each CSV button.
    env.prompter.paths.push_back(file);
    click(dlg, "csvOut");
    doubleClick(dlg.grid(), 2, DisplaySelectionModel::kFirstMark + 2);
    QCOMPARE(env.mark("10200", 2), 0);
    env.prompter.paths.push_back(file);
    click(dlg, "csvIn");
    QCOMPARE(env.mark("10200", 2), 1);
    QCOMPARE(dlg.grid()->model()->index(2, DisplaySelectionModel::kFirstMark + 2).data().toString(),
             QStringLiteral("1"));
    // The closing message counts 3 科目, matching the three accounts of the fixture.
    QVERIFY(env.prompter.texts().last().contains(QStringLiteral("3 科目")));
    // A cancelled file dialog does nothing.
    env.prompter.paths.push_back(std::nullopt);
    // Counting the shown messages before the cancelled import shows that no message at all follows
    // a cancelled dialog.
    const qsizetype shown = env.prompter.shown.size();
    click(dlg, "csvIn");
    QCOMPARE(env.prompter.shown.size(), shown);
}

void TkamokuViewTest::closingStoresTheEntryChoice() {
    Env env;
    {
        // The inner scope destroys the dialog before the stored choice is read, so the check
        // covers what closing wrote.
        Tkamoku_View dlg(env.f.session, env.prompter);
        dlg.show();
        child<QRadioButton>(dlg, "entryOn")->setChecked(true);
        click(dlg, "close");
    }
    QCOMPARE(readAccountDisplay(env.f.session.hm), std::optional(AccountDisplay::MarkedOnly));
    // A second dialog on the same session reads the stored choice back, and entryOn comes up
    // checked.
    Tkamoku_View again(env.f.session, env.prompter);
    QVERIFY(child<QRadioButton>(again, "entryOn")->isChecked());
}

// Runs the bulk setting with Yes and makes a column 1 cell current, so the saved picture shows
// marks and a unit name.
void TkamokuViewTest::grabForInspection() {
    // Set K9_GRAB_DIR to keep a picture of the screen for a look at its layout.
    const QString dir = qEnvironmentVariable("K9_GRAB_DIR");
    if (dir.isEmpty())
        QSKIP("K9_GRAB_DIR not set");
    Env env;
    Tkamoku_View dlg(env.f.session, env.prompter);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    env.prompter.answers = {Answer::Yes};
    click(dlg, "setAll");
    dlg.grid()->setCurrentIndex(dlg.grid()->model()->index(1, DisplaySelectionModel::kFirstMark + 1));
    QVERIFY(dlg.grab().save(QDir(dir).filePath("tkamoku-view.png")));
}

QTEST_MAIN(TkamokuViewTest)
#include "tkamoku_view_test.moc"
