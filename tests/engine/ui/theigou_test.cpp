// SPDX-License-Identifier: GPL-3.0-or-later
// The total-selection dialog and 合計処理 behind the main menu's entry: the texts, the grid of
// units 1..19 with 選択 and 非表示, the name filled by a double-click, Enter moving down, what
// OK and cancel save, a refused 選択, and the passes run only after OK.
#include "app/ui/menuscreens.h"
#include "engine/ui/theigou.h"
#include "engine/workjournal.h"
#include "store/database.h"
#include "store/prompter.h"
#include "support/fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace k9;

namespace {

// Builds a fresh set of books for each test, so nothing one dialog run saves can reach another
// test. BUMON codes 0 to 19 exist, and code 0 carries the total's name.
struct Books {
    test::SessionFixture fx;
    Session& s = fx.session;
    RecordingPrompter prompter;

    Books() {
        // INSERT OR IGNORE leaves alone any BUMON row the fixture already holds. The loop only
        // makes sure that codes 0 to 19 are present.
        for (int u = 0; u < 20; ++u)
            s.aaa.run("INSERT OR IGNORE INTO BUMON (code) VALUES (?1)", {u});
        s.aaa.run("UPDATE BUMON SET Bumonmei='合　計' WHERE code=0");
        // Unit 1 starts chosen (F1=1). This is the '1' that grid row 0 shows, and it is the only
        // choice the last test clears.
        s.aaa.run("UPDATE BUMON SET Bumonmei='本部', F1=1 WHERE code=1");
        s.aaa.run("UPDATE BUMON SET Bumonmei='事業' WHERE code=2");
        // 51101 has FlgB 2 and percentages A01=60 and A02=40, so the common line below is split
        // between units 1 and 2. 11101 has no percentages.
        s.aaa.insertRow("kamoku", {{"code", "51101"}, {"FlgB", 2}, {"A01", 60}, {"A02", 40}});
        s.aaa.insertRow("kamoku", {{"code", "11101"}, {"FlgB", 1}});
        for (int u : {0, 1, 2})
            for (const char* code : {"11101", "51101"})
                s.aaa.insertRow("Mkamoku", {{"B_ID", u}, {"code", code}});
        // This is one common line (FlgT 0) of 1,001 on both sides. The total's journal later
        // apportions it between units 1 and 2.
        s.aaa.insertRow("denpyou1", {{"SNo", 1},
                                     {"Sub_No", 1},
                                     {"hizuke", QDate(2015, 5, 1)},
                                     {"Lcode", "51101"},
                                     {"Rcode", "11101"},
                                     {"Lkingaku", 1001},
                                     {"Rkingaku", 1001},
                                     {"FlgT", 0}});
        // The work Head and the session both start with the total's name. The dialog prefills this
        // name and OK replaces it.
        s.www.insertRow("Head", {{"施設名", "合　計"}});
        s.setCurrentUnit(0, QStringLiteral("合　計"));
    }
};

// Saves a PNG of the widget only when K9_SCREENSHOT_DIR is set. Without it the call does nothing,
// and the tests behave the same.
void saveScreenshot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("K9_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + '/' + name + ".png");
}

} // namespace

class TheigouTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheTextsAndTheUnitsWithTheirChoices();
    void doubleClickFillsTheNameAndEnterMovesDown();
    void okSavesChoicesAndNameAndThePassesRun();
    void cancelSavesChoicesButBuildsNothingAndSaysSo();
    void aChoiceAboveThreeIsRefusedAndTheDialogStays();
    void okWithoutAUnitSaysSoAndBuildsNothing();
};

void TheigouTest::showsTheTextsAndTheUnitsWithTheirChoices() {
    Books b;
    Theigou d(b.s, b.prompter);
    saveScreenshot(d, "theigou");
    QStringList texts;
    for (auto* l : d.findChildren<QLabel*>())
        texts << l->text();
    const QString all = texts.join('\n');
    for (const char* t :
         {"合計したい部門（経理区分）を選択してください。　選択できる会計数は最大19会計です。",
          "選択は 1 を入れる", "合計処理を取りたい会計の選択（最大19）", "合計の名称",
          "（下記部門名をダブルクリックすると選択した部門名が入ります。）",
          "ただし、通常はこの”非表示”の列は空白にしてください。"})
        QVERIFY2(all.contains(QString::fromUtf8(t)), t);
    // There are 19 rows, codes 1 to 19, so row r shows code r+1. Code 0, the total itself, is not
    // listed.
    QCOMPARE(d.grid()->rowCount(), 19);
    QCOMPARE(d.grid()->item(0, 0)->text(), QStringLiteral("本部"));
    // Column 1 shows the saved F1. It reads '1' for unit 1 and empty for unit 2, whose F1 is NULL.
    QCOMPARE(d.grid()->item(0, 1)->text(), QStringLiteral("1"));
    QCOMPARE(d.grid()->item(1, 1)->text(), QString());
    QCOMPARE(d.nameEdit()->text(), QStringLiteral("合　計"));
    // Books never sets F1 on code 0, yet it reads 1 once the dialog is open.
    QCOMPARE(b.s.aaa.scalar("SELECT F1 FROM BUMON WHERE code=0").toInt(), 1);
}

void TheigouTest::doubleClickFillsTheNameAndEnterMovesDown() {
    Books b;
    Theigou d(b.s, b.prompter);
    d.show();
    QTableWidget* g = d.grid();
    // The single click makes the cell current before the double-click. The double-click then
    // copies that row's unit name (code 2, 事業) into the name edit.
    const QRect cell = g->visualItemRect(g->item(1, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(d.nameEdit()->text(), QStringLiteral("事業"));
    g->setFocus();
    // Enter moves one row down and keeps the column, so (3,1) becomes (4,1).
    g->setCurrentCell(3, 1);
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->currentRow(), 4);
    QCOMPARE(g->currentColumn(), 1);
}

void TheigouTest::okSavesChoicesAndNameAndThePassesRun() {
    Books b;
    MenuScreens screens = defaultMenuScreens();
    QVERIFY(screens.offers(MenuButtonId::Consolidation));
    QString name;
    // The dialog runs modally inside consolidation(). A zero-delay timer fires once the dialog's
    // event loop is running and drives it from there. A failing QVERIFY inside the lambda returns
    // only from the lambda.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<Theigou*>(QApplication::activeModalWidget());
        QVERIFY(d);
        // Row 1 is unit 2. Unit 1 is already chosen by Books, so units 1 and 2 make up the total.
        d->grid()->item(1, 1)->setText(QStringLiteral("1"));
        d->nameEdit()->setText(QStringLiteral("法人全体"));
        d->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    // On OK, consolidation returns true and hands the entered name back through name.
    QVERIFY(screens.consolidation(nullptr, b.s, b.prompter, name));
    QCOMPARE(name, QStringLiteral("法人全体"));
    QCOMPARE(b.s.aaa.scalar("SELECT F1 FROM BUMON WHERE code=2").toInt(), 1);
    QCOMPARE(b.s.aaa.scalar("SELECT Bumonmei FROM BUMON WHERE code=0").toString(),
             QStringLiteral("法人全体"));
    QCOMPARE(b.s.www.scalar("SELECT 施設名 FROM Head").toString(), QStringLiteral("法人全体"));
    QCOMPARE(b.s.currentUnitName, QStringLiteral("法人全体"));
    // With units 1 and 2 chosen, the session's total column count is 3.
    QCOMPARE(b.s.totalColumnCount, 3);
    // The total's journal is written when a ledger first reads it: empty and noted until then.
    QCOMPARE(b.s.www.rowCount(QStringLiteral("denpyou1")), 0);
    QVERIFY(pendingWorkJournal(b.s.www));
    QVERIFY(writePendingWorkJournal(b.s));
    // The common line of 1,001 at 60/40: 601 for unit 1, 400 for unit 2.
    QCOMPARE(b.s.www.scalar("SELECT group_concat(Lkingaku || '@' || FlgT) FROM denpyou1").toString(),
             QStringLiteral("601@1,400@2"));
    // A successful OK shows no message at all.
    QVERIFY(b.prompter.shown.empty());
}

void TheigouTest::cancelSavesChoicesButBuildsNothingAndSaysSo() {
    Books b;
    // A row already sits in the work journal before the run. Finding only SNo 77 afterwards shows
    // that cancel rebuilt nothing.
    b.s.www.insertRow("denpyou1", {{"SNo", 77}, {"Sub_No", 1}, {"Lkingaku", 5}});
    MenuScreens screens = defaultMenuScreens();
    QString name;
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<Theigou*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->grid()->item(1, 1)->setText(QStringLiteral("1"));
        // The grid's column 2 is stored in F3, as the check below shows.
        d->grid()->item(1, 2)->setText(QStringLiteral("1"));
        d->nameEdit()->setText(QStringLiteral("法人全体"));
        d->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    // Cancel returns false, yet the name is still handed back, and the choices and name are still
    // saved to BUMON.
    QVERIFY(!screens.consolidation(nullptr, b.s, b.prompter, name));
    QCOMPARE(name, QStringLiteral("法人全体"));
    QCOMPARE(b.s.aaa.scalar("SELECT F1 FROM BUMON WHERE code=2").toInt(), 1);
    QCOMPARE(b.s.aaa.scalar("SELECT F3 FROM BUMON WHERE code=2").toInt(), 1);
    QCOMPARE(b.s.aaa.scalar("SELECT Bumonmei FROM BUMON WHERE code=0").toString(),
             QStringLiteral("法人全体"));
    QCOMPARE(b.s.www.scalar("SELECT group_concat(SNo) FROM denpyou1").toString(), QStringLiteral("77"));
    // Exactly one message is shown, the cancellation text.
    QCOMPARE(b.prompter.texts(), QStringList{consolidationCancelledText()});
}

void TheigouTest::aChoiceAboveThreeIsRefusedAndTheDialogStays() {
    Books b;
    Theigou d(b.s, b.prompter);
    d.show();
    // Row 2 is unit 3, and 4 lies outside the accepted range of 0 to 3.
    d.grid()->item(2, 1)->setText(QStringLiteral("4"));
    d.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    // The choice is refused. The dialog stays open after a single message, and F1 of code 3 keeps
    // its NULL, so nothing was saved.
    QVERIFY(d.isVisible());
    QCOMPARE(b.prompter.shown.size(), size_t(1));
    QVERIFY(b.prompter.shown[0].text.contains(QStringLiteral("0～3")));
    QVERIFY(b.s.aaa.scalar("SELECT F1 FROM BUMON WHERE code=3").isNull());
    // With the bad value cleared, the same OK closes the dialog.
    d.grid()->item(2, 1)->setText(QString());
    d.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QVERIFY(!d.isVisible());
}

// 合計処理 with no unit chosen for the total: the menu's message, and the work folder keeps what
// it held instead of an all-zero corporation.
void TheigouTest::okWithoutAUnitSaysSoAndBuildsNothing() {
    Books b;
    b.s.www.insertRow("denpyou1", {{"SNo", 77}, {"Sub_No", 1}, {"Lkingaku", 5}});
    MenuScreens screens = defaultMenuScreens();
    QString name;
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<Theigou*>(QApplication::activeModalWidget());
        QVERIFY(d);
        saveScreenshot(*d, "theigou-none");
        // Clearing unit 1's '1' leaves no unit chosen at all.
        d->grid()->item(0, 1)->setText(QString());
        d->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    QVERIFY(!screens.consolidation(nullptr, b.s, b.prompter, name));
    QCOMPARE(b.prompter.texts(),
             QStringList{QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。")});
    // The cleared choice is still saved as NULL or 0, while the work journal keeps SNo 77 alone.
    QCOMPARE(b.s.aaa.scalar("SELECT IFNULL(F1,0) FROM BUMON WHERE code=1").toInt(), 0);
    QCOMPARE(b.s.www.scalar("SELECT group_concat(SNo) FROM denpyou1").toString(), QStringLiteral("77"));
}

QTEST_MAIN(TheigouTest)
#include "theigou_test.moc"
