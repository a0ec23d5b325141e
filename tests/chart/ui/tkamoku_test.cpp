// SPDX-License-Identifier: GPL-3.0-or-later
// The chart editor on the offscreen platform with a recording prompter: caption, tabs,
// columns and notes; the transfer role on opening; the Enter order; post refusals; the
// code jump; the sub-account panel and double-click set-up; deleting an account in use;
// the attribute help; the spreadsheet export; and the propagation to the units on
// closing (per-unit names kept or overwritten, templates never propagated).
#include "chart/chartfixture.h"
#include "chart/chartmessages.h"
#include "chart/charttablemodel.h"
#include "chart/pickertexts.h"
#include "chart/ui/chartgrid.h"
#include "chart/ui/tkamoku.h"
#include "chart/ui/tkamoku_renumber.h"
#include "store/prompter.h"
#include "store/schema.h"
#include "store/session.h"
#include "widgets/gridtable.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace k9;

namespace {

using Col = ChartTableModel;

// Folders with a small chart: units 0 "合　計", 1 and 2 named; a few accounts of every
// kind the editor treats differently, and their fund-statement lines.
struct Env {
    // The fixture folders and the session the editor opens on; aaa() and www() below reach its
    // databases, and session.currentUnit, templateDir and workDir are set or read by the tests.
    test::ChartFolders f;
    // Records each message the editor shows in shown and serves the replies queued in answers and
    // the folders queued in paths; tests read it back through last(), texts() and opened.
    RecordingPrompter prompter;

    // Seven accounts and five fund lines make the counts the tests compare against: 7 and 5 grid
    // rows, 8 accounts per unit once one is added, and 21 unit account rows (7 accounts × units 0,
    // 1 and 2) after a plain close.
    Env() {
        Database& db = f.aaa();
        test::addAccount(db, "10100", QStringLiteral("現金"),
                         {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgG", 1}});
        // 10200 carries FlgD 1, so the sub-account panel shows on it and a double-click on it asks
        // for sub-account set-up; 10100 above has no FlgD and gets neither.
        test::addAccount(db, "10200", QStringLiteral("普通預金"),
                         {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgD", 1}, {"FlgG", 1}});
        // 11100 also carries FlgD 1, yet the tests expect its panel hidden and its line drawn blue
        // where 10200 is drawn red.
        test::addAccount(db, "11100", QStringLiteral("基本財産預金"),
                         {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgD", 1}, {"FlgG", 11}});
        // 19000 has FlgA 4: double-clicking it is refused with a message, it has no fund line for
        // the code jump, and the delete test removes it because no journal line uses it.
        test::addAccount(db, "19000", QStringLiteral("資産合計"), {{"FlgA", 4}, {"FlgB", 1}, {"FlgC", 0}});
        test::addAccount(db, "21000", QStringLiteral("長期借入金"),
                         {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 1}, {"FlgD", 1}, {"FlgH", 210}});
        // The editor raises FlgG of 71000 to 30 on opening, and the fund line that names it (SNo
        // 500, row 4) gets the same value.
        test::addAccount(db, "71000", QStringLiteral("他会計からの繰入額"),
                         {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}});
        // 72000 is named by two fund lines, SNo 200 and SNo 400. In SNo order these are rows 1 and
        // 3, the two stops of the code jump.
        test::addAccount(db, "72000", QStringLiteral("受取会費"),
                         {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}, {"FlgF", 0}});
        // The first fund line uses "*****" as its code, so no account matches it.
        test::addFundLine(db, 100, "*****", QStringLiteral("収入の部"),
                          {{"FlgA", 9}, {"FlgB", 2}, {"FlgC", 1}});
        test::addFundLine(db, 200, "72000", QStringLiteral("会費収入"),
                          {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}});
        test::addFundLine(db, 300, "10200", QStringLiteral("預金取崩収入"),
                          {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}});
        test::addFundLine(db, 400, "72000", QStringLiteral("会費収入（特別）"),
                          {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}});
        test::addFundLine(db, 500, "71000", QStringLiteral("他会計からの繰入収入"),
                          {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}});
        // The only sub-account in the chart. It keeps 10200's FlgD meaningful and is the row whose
        // unit names the closing tests compare.
        test::addSubAccount(db, "10200", "001", QStringLiteral("第一銀行"));
        // The tax settings are read from Head on opening. The tax-note test sets PM3 to each of 0,
        // 1 and 2, and renaming the table makes the editor report an error.
        db.insertRow("Head", {{"PM3", 0}});
        // The unit name given here becomes the window caption, and the tests expect currentUnit to
        // still be 1 after the editor closes.
        f.session.setCurrentUnit(1, QStringLiteral("一般会計"));
    }
    Database& aaa() { return f.aaa(); }
    // Parameters bind in order to ?1, ?2 and so on in the SQL.
    int count(const QString& sql, const std::vector<QVariant>& params = {}) { return f.count(sql, params); }
};

// Takes the row of the line whose key is the code; the renumbering test treats any row >= 0 as
// found.
int rowOf(ChartTableModel* m, const QString& code) {
    return m->rowOfKey(code);
}

// Looks the widget up by objectName. A missing name stops the whole run with qFatal rather than
// handing a null pointer to the test.
template <typename T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("missing child %s", name);
    return c;
}

void click(QWidget& w, const char* button) {
    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
}

// Key, focus and visibility checks need the dialog shown, active and exposed. A window that never
// becomes exposed fails the test here.
void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

} // namespace

// Every slot builds its own Env and dialog, so no state carries from one test to the next. Each
// slot ending in _data supplies the rows for the slot of the same name without the suffix.
class TkamokuTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithCaptionTabsAndColumns();
    void taxNoteFollowsTheTaxMethod_data();
    void taxNoteFollowsTheTaxMethod();
    void transferRoleIsGivenOnOpening();
    void modelsPassTheModelTester();
    void linesAreDrawnRedOrBlue();
    void enterOrder_data();
    void enterOrder();
    void enterInAnOpenEditorMovesOn();
    void codeLengthIsCheckedOnPost_data();
    void codeLengthIsCheckedOnPost();
    void fundLineWithoutSerialIsRefused();
    void codeJumpBothDirections();
    void codeJumpWithoutFundLineStaysOnTheStartLine();
    void subAccountPanelFollowsTheLine();
    void perUnitNamesChoice();
    void doubleClickSetsUpSubAccounts();
    void usedAccountIsNotDeleted();
    void attributeHelpShowsTheHelpText();
    void exportWritesTheVisibleGrid();
    void printButtonsPrintTheChartLists();
    void hiddenCsvDumpAndLoad();
    void hiddenPanelRenumbersTheFundLines();
    void codeRenumberingMovesTheJournal();
    void unreadableTaxSettingsAreReported();
    void closingPropagatesWithUnitNamesKept();
    void closingWithCommonNamesOverwrites();
    void closingStaysOpenWhileALineIsRefused();
    void templateFolderIsEditedButNeverPropagated();
    void grabForInspection();
};

// Opening must show nothing through the prompter. The row counts come straight from the seven
// accounts and five fund lines in Env.
void TkamokuTest::opensWithCaptionTabsAndColumns() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("一般会計"));
    QCOMPARE(dlg.tabs()->count(), 2);
    QCOMPARE(dlg.tabs()->tabText(0), QStringLiteral("勘定科目(B/S,P/L)"));
    QCOMPARE(dlg.tabs()->tabText(1), QStringLiteral("資金収支の科目(C/F)"));
    QCOMPARE(dlg.accounts()->rowCount(), 7);
    QCOMPARE(dlg.fundLines()->rowCount(), 5);
    QCOMPARE(dlg.accounts()->headerData(Col::AccSmall, Qt::Horizontal).toString(), QStringLiteral("小科目"));
    QCOMPARE(dlg.accounts()->headerData(Col::AccTax, Qt::Horizontal).toString(), QStringLiteral("消費税"));
    QCOMPARE(dlg.fundLines()->headerData(Col::FundSNo, Qt::Horizontal).toString(), QStringLiteral("連番"));
    QCOMPARE(child<QLabel>(dlg, "subAccountNote")->text(),
             QStringLiteral("補助科目の設定は補助 = 1にして、ダブルクリック"));
    QCOMPARE(
        child<QLabel>(dlg, "smallAccountNote")->text(),
        QStringLiteral("【小科目の設定】\n①　集計科目のFlgAを「1」にする。\n②　小科目に「1」をつける。"));
    QCOMPARE(child<QGroupBox>(dlg, "codeJump")->title(), QStringLiteral("資金収支科目へのコードジャンプ"));
    QCOMPARE(child<QPushButton>(dlg, "jumpTowardEnd")->text(), QStringLiteral("後方検索"));
    QCOMPARE(child<QPushButton>(dlg, "jumpTowardStart")->toolTip(),
             QStringLiteral("対応する資金科目を検索します。"));
    QCOMPARE(child<QPushButton>(dlg, "exportAccounts")->text(), QStringLiteral("エクセル"));
    QCOMPARE(child<QPushButton>(dlg, "exportFundLines")->text(), QStringLiteral("エクセル"));
    QCOMPARE(child<QPushButton>(dlg, "checkListPrint")->text(), QStringLiteral("チェック表印刷"));
    QVERIFY(child<QPushButton>(dlg, "checkListPrint")->isEnabled());
    QVERIFY(env.prompter.shown.empty());
}

// Methods 0, 1 and 2 share the first line of the note. The last line differs: method 0 has a plain
// space after 空白, while 1 and 2 put a full-width space before it.
void TkamokuTest::taxNoteFollowsTheTaxMethod_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("本則") << 0 << QStringLiteral("【消費税区分の既定値】")
                          << QStringLiteral("空白 消費税対象外の科目");
    QTest::newRow("簡易") << 1 << QStringLiteral("【消費税区分の既定値】")
                          << QStringLiteral("　空白消費税対象外の科目");
    QTest::newRow("しない") << 2 << QStringLiteral("【消費税区分の既定値】")
                            << QStringLiteral("　空白消費税対象外の科目");
}

// PM3 has to be written before the dialog is built, because the note is filled in on opening. The
// label must match chartmsg::taxNote line for line.
void TkamokuTest::taxNoteFollowsTheTaxMethod() {
    QFETCH(int, method);
    QFETCH(QString, first);
    QFETCH(QString, last);
    Env env;
    env.aaa().updateRows("Head", {{"PM3", method}}, QString());
    Tkamoku dlg(env.f.session, env.prompter);
    const QStringList lines = child<QLabel>(dlg, "taxNote")->text().split('\n');
    QCOMPARE(lines, chartmsg::taxNote(method));
    QCOMPARE(lines.first(), first);
    QCOMPARE(lines.last(), last);
}

// 51000 is added with FlgG 1 and keeps it, while 71000 goes to 30. The change reaches the open
// model, the fund line that names 71000 (row 4), and the kamoku table itself.
void TkamokuTest::transferRoleIsGivenOnOpening() {
    Env env;
    test::addAccount(env.aaa(), "51000", QStringLiteral("他会計への繰出額"), {{"FlgA", 0}, {"FlgG", 1}});
    Tkamoku dlg(env.f.session, env.prompter);
    ChartTableModel* m = dlg.accounts();
    QCOMPARE(m->flag(rowOf(m, "71000"), "FlgG"), Flag(30));
    QCOMPARE(m->flag(rowOf(m, "51000"), "FlgG"), Flag(1));
    QCOMPARE(dlg.fundLines()->flag(4, "FlgG"), Flag(30));
    QCOMPARE(env.f.cell("SELECT FlgG FROM kamoku WHERE code='71000'").toInt(), 30);
}

// The testers watch the signals of both models through a full cycle: insert a line and post it,
// start an edit on row 0 and cancel it, delete the new line, then reload.
void TkamokuTest::modelsPassTheModelTester() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    QAbstractItemModelTester accounts(dlg.accounts(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester fund(dlg.fundLines(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    ChartTableModel* m = dlg.accounts();
    const int row = m->insertLine(0);
    QVERIFY(m->setData(m->index(row, Col::AccCode), "30000"));
    QVERIFY(m->post());
    QVERIFY(m->setData(m->index(0, Col::AccName), QStringLiteral("現金預金")));
    m->cancel();
    QVERIFY(m->deleteLine(rowOf(m, "30000")));
    m->reload();
}

// The colour is read through LineColourRole at column 0 of the line's row.
void TkamokuTest::linesAreDrawnRedOrBlue() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    ChartTableModel* m = dlg.accounts();
    auto colour = [m](const char* code) {
        return static_cast<LineColour>(m->data(m->index(rowOf(m, code), 0), Col::LineColourRole).toInt());
    };
    QCOMPARE(colour("10100"), LineColour::Normal);
    QCOMPARE(colour("10200"), LineColour::Red);
    QCOMPARE(colour("11100"), LineColour::Blue);
    QCOMPARE(colour("21000"), LineColour::Red);
}

// Columns are tab, start column, start row, expected row and expected column. For example, FlgH
// (column 8) on row 1 moves to column 0 of row 2, but on row 6, the last of the seven accounts, it
// stays put. The tax column 9 never moves.
void TkamokuTest::enterOrder_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedColumn");
    QTest::newRow("code → name") << 0 << 0 << 1 << 1 << 1;
    QTest::newRow("FlgG → FlgH") << 0 << 7 << 1 << 1 << 8;
    QTest::newRow("FlgH → next line") << 0 << 8 << 1 << 2 << 0;
    QTest::newRow("消費税 stays") << 0 << 9 << 1 << 1 << 9;
    QTest::newRow("FlgH on the last line stays") << 0 << 8 << 6 << 6 << 8;
    QTest::newRow("fund: 連番 → code") << 1 << 0 << 2 << 2 << 1;
    QTest::newRow("fund: FlgH → next line") << 1 << 8 << 2 << 3 << 0;
}

// The grid must have focus in a shown, active window for the key to reach it. An empty prompter
// shows that leaving a line posted it without a refusal.
void TkamokuTest::enterOrder() {
    QFETCH(int, tab);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedColumn);
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    dlg.tabs()->setCurrentIndex(tab);
    ChartGrid* grid = tab == 0 ? dlg.accountGrid() : dlg.fundLineGrid();
    grid->setFocus();
    grid->goTo(row, column);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentIndex().row(), expectedRow);
    QCOMPARE(grid->currentIndex().column(), expectedColumn);
    QVERIFY(env.prompter.shown.empty());
}

// Typing a digit opens a cell editor, and the editor then has focus, not the grid. Enter in that
// editor commits the 2 into FlgH of 71000 and goes to column 0 of 72000, the next line, which
// writes 71000 to the table and ends the edit.
void TkamokuTest::enterInAnOpenEditorMovesOn() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    ChartGrid* grid = dlg.accountGrid();
    grid->setFocus();
    grid->goTo(rowOf(dlg.accounts(), "71000"), Col::AccFlgH);
    QTest::keyClick(grid, Qt::Key_2);
    QVERIFY(grid->isEditingCell());
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClick(editor, Qt::Key_Return);
    // The value went in, and Enter on FlgH went to the first column of the next line,
    // which wrote the line.
    QCOMPARE(grid->currentIndex().row(), rowOf(dlg.accounts(), "72000"));
    QCOMPARE(grid->currentIndex().column(), 0);
    QCOMPARE(env.f.cell("SELECT FlgH FROM kamoku WHERE code='71000'").toInt(), 2);
    QVERIFY(!dlg.accounts()->isEditing());
}

// Only a five-digit code posts: four and six digits are refused with the same message.
void TkamokuTest::codeLengthIsCheckedOnPost_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("posted");
    QTest::newRow("four") << QStringLiteral("3000") << false;
    QTest::newRow("five") << QStringLiteral("30000") << true;
    QTest::newRow("six") << QStringLiteral("300000") << false;
}

// navInsert starts a new line. Any editor it opened is committed before the model is written
// directly, so no open editor can overwrite the code afterward. A refused post leaves the insert
// pending, and navCancel drops it, leaving seven rows.
void TkamokuTest::codeLengthIsCheckedOnPost() {
    QFETCH(QString, code);
    QFETCH(bool, posted);
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    click(dlg, "navInsert");
    ChartTableModel* m = dlg.accounts();
    QVERIFY(m->isInserting());
    dlg.accountGrid()->commitOpenEditor();
    const int row = m->editRow();
    QVERIFY(m->setData(m->index(row, Col::AccCode), code));
    QVERIFY(m->setData(m->index(row, Col::AccName), QStringLiteral("正味財産")));
    click(dlg, "navPost");
    QCOMPARE(env.count("SELECT COUNT(*) FROM kamoku WHERE code=?1", {code}), posted ? 1 : 0);
    if (posted) {
        QVERIFY(env.prompter.shown.empty());
    } else {
        QCOMPARE(env.prompter.last(),
                 QStringLiteral("科目コードが不備です。科目コードの桁数などを確認してください。"));
        QVERIFY(m->isInserting());
        click(dlg, "navCancel");
        QVERIFY(!m->isEditing());
        QCOMPARE(m->rowCount(), 7);
    }
}

// The insert lands at the fund grid's current row, 2. A post without SNo is refused; once SNo 250
// is set, which falls between 200 and 300, the line posts.
void TkamokuTest::fundLineWithoutSerialIsRefused() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    dlg.tabs()->setCurrentIndex(1);
    dlg.fundLineGrid()->goTo(2, 0);
    click(dlg, "navInsert");
    ChartTableModel* m = dlg.fundLines();
    dlg.fundLineGrid()->commitOpenEditor();
    QCOMPARE(m->editRow(), 2);
    QVERIFY(m->setData(m->index(2, Col::FundName), QStringLiteral("寄付金収入")));
    click(dlg, "navPost");
    QCOMPARE(env.prompter.last(), QStringLiteral("連番がありませんので確認してください。"));
    QVERIFY(m->setData(m->index(2, Col::FundSNo), "250"));
    click(dlg, "navPost");
    QCOMPARE(env.count("SELECT COUNT(*) FROM kamoku2 WHERE SNo=250"), 1);
}

// Trace from 72000 on the accounts tab: toward the end finds row 1, then row 3; a third search has
// no match and stays on 3, and toward the start goes back to 1. Starting again from the accounts
// tab, toward the start begins at the last line and finds 3, then 1, then stays on 1.
void TkamokuTest::codeJumpBothDirections() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    ChartGrid* fund = dlg.fundLineGrid();
    dlg.accountGrid()->goTo(rowOf(dlg.accounts(), "72000"), 0);

    click(dlg, "jumpTowardEnd");
    QCOMPARE(dlg.tabs()->currentIndex(), 1);
    QCOMPARE(dlg.jumpKey(), QStringLiteral("72000"));
    QCOMPARE(fund->currentIndex().row(), 1);
    click(dlg, "jumpTowardEnd");
    QCOMPARE(fund->currentIndex().row(), 3);
    click(dlg, "jumpTowardEnd"); // no further match: back where this search started
    QCOMPARE(fund->currentIndex().row(), 3);
    click(dlg, "jumpTowardStart");
    QCOMPARE(fund->currentIndex().row(), 1);

    dlg.tabs()->setCurrentIndex(0);
    click(dlg, "jumpTowardStart");
    QCOMPARE(dlg.tabs()->currentIndex(), 1);
    QCOMPARE(fund->currentIndex().row(), 3);
    click(dlg, "jumpTowardStart");
    QCOMPARE(fund->currentIndex().row(), 1);
    click(dlg, "jumpTowardStart");
    QCOMPARE(fund->currentIndex().row(), 1);
}

// 19000 has no fund line. The fund grid was on row 2 beforehand, yet a search toward the end lands
// on row 0 and a search toward the start lands on row 4, the last line, so each search begins from
// its own end of the list.
void TkamokuTest::codeJumpWithoutFundLineStaysOnTheStartLine() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    dlg.fundLineGrid()->goTo(2, 0);
    dlg.accountGrid()->goTo(rowOf(dlg.accounts(), "19000"), 0);
    click(dlg, "jumpTowardEnd");
    QCOMPARE(dlg.tabs()->currentIndex(), 1);
    QCOMPARE(dlg.fundLineGrid()->currentIndex().row(), 0);
    dlg.tabs()->setCurrentIndex(0);
    click(dlg, "jumpTowardStart");
    QCOMPARE(dlg.fundLineGrid()->currentIndex().row(), 4);
}

// The panel follows the current line as the grid moves. Clearing FlgD through the model hides it
// without moving the cursor.
void TkamokuTest::subAccountPanelFollowsTheLine() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    QWidget* panel = child<QWidget>(dlg, "subAccountPanel");
    const struct {
        const char* code;
        bool visible;
    } cases[] = {{"10100", false}, {"10200", true}, {"11100", false}, {"19000", false}, {"21000", true}};
    for (const auto& c : cases) {
        dlg.accountGrid()->goTo(rowOf(dlg.accounts(), c.code), 0);
        QVERIFY2(panel->isVisible() == c.visible, c.code);
    }
    // Clearing FlgD on the line hides the panel at once.
    ChartTableModel* m = dlg.accounts();
    QVERIFY(m->setData(m->index(rowOf(m, "21000"), Col::AccSubAccounts), QString()));
    QVERIFY(!panel->isVisible());
}

// Per-unit names is the default. Choosing "しない" switches to Common, hides the names button and
// changes the label. The opener set here receives the code of the current line, 10200.
void TkamokuTest::perUnitNamesChoice() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    dlg.accountGrid()->goTo(rowOf(dlg.accounts(), "10200"), 0);
    auto* on = child<QRadioButton>(dlg, "perUnitNamesOn");
    auto* off = child<QRadioButton>(dlg, "perUnitNamesOff");
    QVERIFY(on->isChecked());
    QCOMPARE(on->text(), QStringLiteral("する"));
    QCOMPARE(off->text(), QStringLiteral("しない"));
    QCOMPARE(child<QGroupBox>(dlg, "perUnitNamesChoice")->title(), QStringLiteral("部門別の科目名称"));
    QCOMPARE(dlg.subAccountNames(), UnitSubAccountNames::PerUnit);
    QVERIFY(child<QPushButton>(dlg, "perUnitNamesButton")->isVisible());
    QCOMPARE(child<QLabel>(dlg, "perUnitNamesLabel")->text(),
             QStringLiteral("補助科目名は部門別の名称に変更できます。"));
    off->click();
    QCOMPARE(dlg.subAccountNames(), UnitSubAccountNames::Common);
    QVERIFY(!child<QPushButton>(dlg, "perUnitNamesButton")->isVisible());
    QCOMPARE(child<QLabel>(dlg, "perUnitNamesLabel")->text(),
             QStringLiteral("補助科目名はすべての部門が同じ名松になります。"));
    on->click();
    QStringList opened;
    dlg.setPerUnitNamesOpener([&](const QString& code) { opened << code; });
    click(dlg, "perUnitNamesButton");
    QCOMPARE(opened, QStringList{"10200"});
}

// Each outcome is distinct: 19000 is refused with a message, 10100 does nothing silently, and
// 21000 and 10200 each send a request with its own picker hint. Only the refusal goes through the
// prompter, so the shown count ends at 1.
void TkamokuTest::doubleClickSetsUpSubAccounts() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    std::vector<Tkamoku::SubAccountRequest> requests;
    dlg.setSubAccountOpener([&](const Tkamoku::SubAccountRequest& r) { requests.push_back(r); });
    ChartGrid* grid = dlg.accountGrid();
    ChartTableModel* m = dlg.accounts();
    auto dclick = [&](const char* code) {
        const QModelIndex idx = m->index(rowOf(m, code), Col::AccName);
        grid->goTo(idx.row(), idx.column());
        // A widget double-click arrives after the press that began it.
        const QPoint at = grid->visualRect(idx).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    dclick("19000");
    QCOMPARE(env.prompter.last(),
             QStringLiteral("ここは入力科目ではありませんので、補助科目の設定は出来ません。"));
    QVERIFY(requests.empty());
    dclick("10100");
    QVERIFY(requests.empty());
    dclick("21000");
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests.back().accountCode, QStringLiteral("21000"));
    QCOMPARE(requests.back().hint, pickertext::kBorrowingCodeHint);
    dclick("10200");
    QCOMPARE(requests.back().accountCode, QStringLiteral("10200"));
    QCOMPARE(requests.back().hint, pickertext::kSampleCodeHint);
    // The panel's button opens it without a hint.
    click(dlg, "subAccountSetUp");
    QCOMPARE(requests.back().accountCode, QStringLiteral("10200"));
    QVERIFY(requests.back().hint.isEmpty());
    QCOMPARE(env.prompter.shown.size(), size_t(1));
}

// With one journal line using 72000, deletion is refused and the message gives the name, the code
// and the count of journal lines. 19000 is used nowhere, so the queued Yes confirms and the row
// goes.
void TkamokuTest::usedAccountIsNotDeleted() {
    Env env;
    test::addJournalLine(env.aaa(), 1, "10100", "72000");
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    dlg.accountGrid()->goTo(rowOf(dlg.accounts(), "72000"), 0);
    click(dlg, "navDelete");
    QCOMPARE(env.prompter.last(),
             QStringLiteral("「受取会費」（72000）は仕訳1行で使用されているため、削除できません。"));
    QCOMPARE(env.count("SELECT COUNT(*) FROM kamoku WHERE code='72000'"), 1);
    // An unused account goes after a plain confirmation.
    env.prompter.answers = {Answer::Yes};
    dlg.accountGrid()->goTo(rowOf(dlg.accounts(), "19000"), 0);
    click(dlg, "navDelete");
    QCOMPARE(env.prompter.last(), QStringLiteral("「資産合計」（19000）を削除してもよいですか。"));
    QCOMPARE(env.count("SELECT COUNT(*) FROM kamoku WHERE code='19000'"), 0);
}

// The help dialog is modal, so click() does not return until it closes. The zero-delay timer runs
// inside that modal loop, copies the text and closes the dialog.
void TkamokuTest::attributeHelpShowsTheHelpText() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    QString shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* text = modal->findChild<QPlainTextEdit*>(QStringLiteral("attributeHelpText")))
            shown = text->toPlainText();
        modal->close();
    });
    click(dlg, "attributeHelp");
    QString expected = chartmsg::attributeHelp();
    // The help text is compared with its carriage returns turned into line feeds.
    expected.replace('\r', '\n');
    QCOMPARE(shown, expected);
}

// The presenter takes the place of any on-screen report and stores each document. While a document
// is handed over, chartPrint is disabled; afterward it is enabled again. chartPrint prints the
// current tab: 7 account rows on tab 0 and 5 fund rows on tab 1. The check list leaves 7 rows in
// WTBL.
void TkamokuTest::printButtonsPrintTheChartLists() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    std::vector<ReportDocument> shown;
    bool disabledMeanwhile = false;
    dlg.setReportPresenter([&](QWidget*, const ReportDocument& doc) {
        shown.push_back(doc);
        disabledMeanwhile = disabledMeanwhile || !child<QPushButton>(dlg, "chartPrint")->isEnabled();
    });
    showActive(dlg);
    click(dlg, "chartPrint");
    dlg.tabs()->setCurrentIndex(1);
    click(dlg, "chartPrint");
    click(dlg, "subAccountPrint");
    click(dlg, "checkListPrint");
    QCOMPARE(shown.size(), size_t(4));
    QCOMPARE(shown[0].header.title, QStringLiteral("総勘定科目の一覧表"));
    QCOMPARE(shown[0].rows.size(), size_t(7));
    QCOMPARE(shown[1].header.title, QStringLiteral("資金収支科目の一覧表"));
    QCOMPARE(shown[1].rows.size(), size_t(5));
    QCOMPARE(shown[2].header.title, QStringLiteral("補助勘定科目の一覧表"));
    QCOMPARE(shown[3].header.title, QStringLiteral("勘定科目と資金収支科目との連携チェック表"));
    QCOMPARE(shown[3].header.subtitle, QStringLiteral("FlgEは小科目フラグ"));
    QCOMPARE(env.f.www().rowCount("WTBL"), 7);
    QVERIFY(disabledMeanwhile);
    QVERIFY(child<QPushButton>(dlg, "chartPrint")->isEnabled());
    QVERIFY(env.prompter.shown.empty());
}

// The CSV tools stay hidden until the label is double-clicked. Export writes both tables into the
// chart folder. Import brings back the name changed behind the editor's back, both in the table
// and in the open model, and its last message counts 7 account lines.
void TkamokuTest::hiddenCsvDumpAndLoad() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    QWidget* tools = child<QWidget>(dlg, "csvTools");
    QVERIFY(!tools->isVisible());
    QTest::mouseDClick(child<QLabel>(dlg, "accountsToolsLabel"), Qt::LeftButton);
    QVERIFY(tools->isVisible());
    click(dlg, "chartCsvExport");
    QVERIFY(QFileInfo::exists(QDir(dlg.chartFolder()).filePath("kamoku.CSV")));
    QVERIFY(QFileInfo::exists(QDir(dlg.chartFolder()).filePath("kamoku2.CSV")));
    env.aaa().exec("UPDATE kamoku SET \"科目名\" = '変更' WHERE code = '10100'");
    click(dlg, "chartCsvImport");
    QCOMPARE(env.f.cell("SELECT 科目名 FROM kamoku WHERE code='10100'").toString(), QStringLiteral("現金"));
    QCOMPARE(dlg.accounts()->index(rowOf(dlg.accounts(), "10100"), Col::AccName).data().toString(),
             QStringLiteral("現金"));
    QVERIFY(env.prompter.texts().last().contains(QStringLiteral("勘定科目 7 行")));
}

void TkamokuTest::hiddenPanelRenumbersTheFundLines() {
    Env env;
    // SNo 300, 400 and 500 become 350, 450 and 550, and renumbering brings the list back to 100
    // through 500.
    env.aaa().exec("UPDATE kamoku2 SET SNo = SNo + 50 WHERE SNo >= 300");
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    dlg.tabs()->setCurrentIndex(1);
    QWidget* panel = child<QWidget>(dlg, "maintenancePanel");
    QVERIFY(!panel->isVisible());
    QTest::mouseDClick(child<QLabel>(dlg, "fundLinesToolsLabel"), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    // Showing the hidden panel first warns through the prompter.
    QVERIFY(env.prompter.texts().first().startsWith(QStringLiteral("このボタンは、隠し機能です。")));
    QCOMPARE(child<QPushButton>(dlg, "renumberFundLines")->toolTip(),
             QStringLiteral("科目挿入が出来なくなったら実行してください。"));
    click(dlg, "renumberFundLines");
    QCOMPARE(
        env.f.cell("SELECT group_concat(SNo, ',') FROM (SELECT SNo FROM kamoku2 ORDER BY SNo)").toString(),
        QStringLiteral("100,200,300,400,500"));
    QCOMPARE(dlg.fundLines()->rowCount(), 5);
    // 勘定科目の複写 asks first; No leaves the names.
    env.prompter.answers = {Answer::No};
    click(dlg, "copyAccountNames");
    QCOMPARE(env.prompter.texts().last(), QStringLiteral("コード番号をキーに消費収支科目から複写します。"));
    QCOMPARE(env.f.cell("SELECT 科目名 FROM kamoku2 WHERE SNo=200").toString(), QStringLiteral("会費収入"));
}

// The opener runs the renumber dialog inline in place of a real one. The first run is cancelled
// and 10100 stays. The second renumbers 10100 to 10500 and 10200 to 10510, in steps of ten, moving
// the journal line, the fund line at SNo 300 and the sub-account along with it, and the editor
// then shows 10510.
void TkamokuTest::codeRenumberingMovesTheJournal() {
    Env env;
    test::addJournalLine(env.aaa(), 1, "10100", "72000");
    Tkamoku dlg(env.f.session, env.prompter);
    bool opened = false;
    dlg.setRenumberOpener([&] {
        opened = true;
        Tkamoku_Renumber r(env.aaa(), &env.f.www(), env.prompter, &dlg);
        QCOMPARE(child<QLabel>(r, "note")->text(),
                 QStringLiteral("この処理を実行すると、科目ｺｰﾄﾞは１０番刻みでﾘﾅﾝﾊﾞﾘﾝｸﾞされます。"));
        child<QLineEdit>(r, "firstCode")->setText("10100");
        child<QLineEdit>(r, "lastCode")->setText("10200");
        child<QLineEdit>(r, "newStart")->setText("10500");
        env.prompter.answers = {Answer::Cancel};
        click(r, "run");
        QCOMPARE(env.f.count("SELECT COUNT(*) FROM kamoku WHERE code='10100'"), 1);
        click(r, "run");
        QVERIFY(r.changed());
    });
    showActive(dlg);
    dlg.tabs()->setCurrentIndex(1);
    QTest::mouseDClick(child<QLabel>(dlg, "fundLinesToolsLabel"), Qt::LeftButton);
    click(dlg, "renumberCodes");
    QVERIFY(opened);
    QCOMPARE(env.f.cell("SELECT Lcode FROM denpyou1").toString(), QStringLiteral("10500"));
    QCOMPARE(env.f.cell("SELECT code FROM kamoku2 WHERE SNo=300").toString(), QStringLiteral("10510"));
    QCOMPARE(env.f.count("SELECT COUNT(*) FROM hojokamoku WHERE kamoku_CD='10510'"), 1);
    QVERIFY(rowOf(dlg.accounts(), "10510") >= 0);
}

// The sheet takes only the visible columns: 10, or 9 once the tax column is hidden. Cells keep
// their types, with the code as text, FlgA as an integer and an unset flag as empty.
void TkamokuTest::exportWritesTheVisibleGrid() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    const ReportTable sheet = reportTableFromGrid(*dlg.accounts(), dlg.accountGrid(), QString());
    QCOMPARE(sheet.columns.size(), 10u);
    QCOMPARE(sheet.columns.at(0).caption, QStringLiteral("科目ｺｰﾄﾞ"));
    QCOMPARE(sheet.rows.size(), size_t(7));
    QCOMPARE(sheet.rows[0].cells[0], ReportCell::ofText("10100"));
    QCOMPARE(sheet.rows[0].cells[2], ReportCell::ofInteger(0));
    QCOMPARE(sheet.rows[0].cells[6], ReportCell::empty());
    dlg.accountGrid()->setColumnHidden(Col::AccTax, true);
    QCOMPARE(reportTableFromGrid(*dlg.accounts(), dlg.accountGrid(), QString()).columns.size(), 9u);

    // The export asks once for its folder.
    env.prompter.paths.push_back(QDir::cleanPath(env.f.session.workDir));
    click(dlg, "exportFundLines");
    QCOMPARE(env.prompter.opened.size(), 1);
    const QString file = env.prompter.opened.first();
    QVERIFY(file.startsWith(QDir::cleanPath(env.f.session.workDir) + '/'));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(2), QByteArray("PK"));
    QVERIFY(env.prompter.shown.empty());
}

// The chart editor opens without the tax settings when they cannot be read, and says why
// instead of passing over it.
void TkamokuTest::unreadableTaxSettingsAreReported() {
    // With Head renamed, the tax settings cannot be read. The dialog still opens, and its first
    // message carries the error prefix and the error icon.
    Env env;
    env.aaa().exec(QStringLiteral("ALTER TABLE \"Head\" RENAME TO \"HeadGone\""));
    Tkamoku dlg(env.f.session, env.prompter);
    QVERIFY(!env.prompter.shown.empty());
    QVERIFY2(env.prompter.shown.front().text.startsWith(QStringLiteral("[エラー] ")),
             qPrintable(env.prompter.shown.front().text));
    QCOMPARE(env.prompter.shown.front().icon, MessageIcon::Error);
}

// Unit 2 has its own name for 001 and an extra row 905. After closing, each of units 0, 1 and 2
// has 8 accounts, 5 fund lines and the sub-account of 10300, and no unit above 2 gets rows. Unit 2
// keeps its name for 001, but 905 takes the common name 共通口座.
void TkamokuTest::closingPropagatesWithUnitNamesKept() {
    Env env;
    test::addUnitSubAccount(env.aaa(), 2, "10200", "001", QStringLiteral("事業用口座"));
    test::addUnitSubAccount(env.aaa(), 2, "10200", "905", QStringLiteral("事業の905"));
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    // A new account with sub-accounts: the line through the grid, its sub-accounts as
    // the sub-account editor writes them.
    ChartTableModel* m = dlg.accounts();
    // The new line is left in edit: accept must post it before propagating.
    const int row = m->insertLine(m->rowCount());
    QVERIFY(m->setData(m->index(row, Col::AccCode), "10300"));
    QVERIFY(m->setData(m->index(row, Col::AccName), QStringLiteral("定期預金")));
    QVERIFY(m->setData(m->index(row, Col::AccFlgA), "0"));
    QVERIFY(m->setData(m->index(row, Col::AccSubAccounts), "1"));
    test::addSubAccount(env.aaa(), "10300", "001", QStringLiteral("第一信金"));
    test::addSubAccount(env.aaa(), "10200", "905", QStringLiteral("共通口座"));
    dlg.accept(); // the line in edit is posted first
    QVERIFY(!dlg.isVisible());
    QVERIFY(env.prompter.shown.empty());

    for (int unit : {0, 1, 2}) {
        QCOMPARE(env.count("SELECT COUNT(*) FROM Mkamoku WHERE B_ID=?1 AND code='10300'", {unit}), 1);
        QCOMPARE(env.count("SELECT COUNT(*) FROM Mkamoku WHERE B_ID=?1", {unit}), 8);
        QCOMPARE(env.count("SELECT COUNT(*) FROM Mkamoku2 WHERE B_ID=?1", {unit}), 5);
        QCOMPARE(env.count("SELECT COUNT(*) FROM Mhojokamoku WHERE B_ID=?1 AND kamoku_CD='10300'", {unit}),
                 1);
    }
    QCOMPARE(env.count("SELECT COUNT(*) FROM Mkamoku WHERE B_ID>2"), 0);
    QCOMPARE(
        env.f
            .cell(
                "SELECT \"補助科目名\" FROM Mhojokamoku WHERE B_ID=2 AND hojo_CD='001' AND kamoku_CD='10200'")
            .toString(),
        QStringLiteral("事業用口座"));
    QCOMPARE(env.f.cell("SELECT \"補助科目名\" FROM Mhojokamoku WHERE B_ID=2 AND hojo_CD='905'").toString(),
             QStringLiteral("共通口座"));
    // Sub-accounts of accounts without FlgD 1 (11100 has none, 21000 none) are untouched;
    // the work copy is unit 1's.
    QCOMPARE(env.f.session.www.rowCount("kamoku"), 8);
    QCOMPARE(env.f.session.currentUnit, 1);
}

// Even reject writes the common names: unit 2's own name for 001 is replaced with 第一銀行. A second
// editor then clears FlgD of 10200, and on accept both the sub-account and its unit rows go.
void TkamokuTest::closingWithCommonNamesOverwrites() {
    Env env;
    test::addUnitSubAccount(env.aaa(), 2, "10200", "001", QStringLiteral("事業用口座"));
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    child<QRadioButton>(dlg, "perUnitNamesOff")->click();
    // Clearing FlgD of 10200 would drop its sub-accounts; keep it and only close.
    dlg.reject();
    QCOMPARE(env.f.cell("SELECT \"補助科目名\" FROM Mhojokamoku WHERE B_ID=2 AND hojo_CD='001'").toString(),
             QStringLiteral("第一銀行"));

    // Clearing FlgD removes the sub-accounts and their unit rows at the same close.
    Tkamoku again(env.f.session, env.prompter);
    showActive(again);
    ChartTableModel* m = again.accounts();
    QVERIFY(m->setData(m->index(rowOf(m, "10200"), Col::AccSubAccounts), QString()));
    again.accept();
    QCOMPARE(env.count("SELECT COUNT(*) FROM hojokamoku"), 0);
    QCOMPARE(env.count("SELECT COUNT(*) FROM Mhojokamoku"), 0);
}

// A line with a three-digit code blocks accept: the dialog stays open, shows the code message and
// propagates nothing. After navCancel, accept writes 7 accounts to each of the 3 units, 21 rows.
void TkamokuTest::closingStaysOpenWhileALineIsRefused() {
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    ChartTableModel* m = dlg.accounts();
    const int row = m->insertLine(0);
    QVERIFY(m->setData(m->index(row, Col::AccCode), "123"));
    dlg.accept();
    QVERIFY(dlg.isVisible());
    QCOMPARE(env.prompter.last(),
             QStringLiteral("科目コードが不備です。科目コードの桁数などを確認してください。"));
    QCOMPARE(env.count("SELECT COUNT(*) FROM Mkamoku"), 0);
    click(dlg, "navCancel");
    dlg.accept();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(env.count("SELECT COUNT(*) FROM Mkamoku"), 21);
}

// With templateDir set, the editor works on that folder's own database, two accounts and one fund
// line, and still sets FlgG of 71000 (row 1) to 30. The panel stays hidden on 10200 despite its
// FlgD. Accept writes only the template: no unit rows appear and the unit chart's name is
// unchanged.
void TkamokuTest::templateFolderIsEditedButNeverPropagated() {
    Env env;
    const QString folder = env.f.folders.path("Data1/");
    QDir().mkpath(folder);
    {
        Database tmpl;
        tmpl.open(folder + "k9.db", Database::Kind::Other);
        createTable(tmpl, tables::kamoku());
        createTable(tmpl, tables::kamoku2());
        createTable(tmpl, tables::hojokamoku());
        test::addAccount(tmpl, "10200", QStringLiteral("普通預金"), {{"FlgA", 0}, {"FlgD", 1}});
        test::addAccount(tmpl, "71000", QStringLiteral("他会計からの繰入額"), {{"FlgA", 0}});
        test::addFundLine(tmpl, 100, "10200", QStringLiteral("預金"), {{"FlgA", 0}});
    }
    env.f.session.templateDir = folder;
    {
        Tkamoku dlg(env.f.session, env.prompter);
        showActive(dlg);
        QVERIFY(dlg.editsTemplate());
        QCOMPARE(dlg.accounts()->codes(), (QStringList{"10200", "71000"}));
        QCOMPARE(dlg.accounts()->flag(1, "FlgG"), Flag(30));
        dlg.accountGrid()->goTo(0, 0);
        QVERIFY(!child<QWidget>(dlg, "subAccountPanel")->isVisible());
        ChartTableModel* m = dlg.accounts();
        QVERIFY(m->setData(m->index(0, Col::AccName), QStringLiteral("普通預金（雛型）")));
        dlg.accept();
        QVERIFY(env.prompter.shown.empty());
    }
    QCOMPARE(env.count("SELECT COUNT(*) FROM Mkamoku"), 0);
    QCOMPARE(env.count("SELECT COUNT(*) FROM Mkamoku2"), 0);
    QCOMPARE(env.count("SELECT COUNT(*) FROM Mhojokamoku"), 0);
    QCOMPARE(env.f.cell("SELECT \"科目名\" FROM kamoku WHERE code='10200'").toString(),
             QStringLiteral("普通預金"));
    Database tmpl;
    tmpl.open(folder + "k9.db", Database::Kind::Other);
    QCOMPARE(tmpl.scalar("SELECT \"科目名\" FROM kamoku WHERE code='10200'").toString(),
             QStringLiteral("普通預金（雛型）"));
}

// The test is skipped unless the variable is set. The help dialog is modal, so it is grabbed from
// a zero-delay timer and closed there, which lets click() return.
void TkamokuTest::grabForInspection() {
    // Set K9_GRAB_DIR to keep a picture of the editor for a look at its layout.
    const QString dir = qEnvironmentVariable("K9_GRAB_DIR");
    if (dir.isEmpty())
        QSKIP("K9_GRAB_DIR not set");
    Env env;
    Tkamoku dlg(env.f.session, env.prompter);
    showActive(dlg);
    dlg.accountGrid()->goTo(rowOf(dlg.accounts(), "10200"), 1);
    QVERIFY(dlg.grab().save(QDir(dir).filePath("tkamoku-accounts.png")));
    dlg.tabs()->setCurrentIndex(1);
    dlg.fundLineGrid()->goTo(2, 2);
    QTest::mouseDClick(child<QLabel>(dlg, "fundLinesToolsLabel"), Qt::LeftButton);
    QVERIFY(dlg.grab().save(QDir(dir).filePath("tkamoku-fundlines.png")));
    bool helpSaved = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            helpSaved = modal->grab().save(QDir(dir).filePath("tkamoku-help.png"));
            modal->close();
        }
    });
    click(dlg, "attributeHelp");
    QVERIFY(helpSaved);
}

// QTEST_MAIN builds the application the widgets need. The moc include supplies the Q_OBJECT code
// for the class declared in this file.
QTEST_MAIN(TkamokuTest)
#include "tkamoku_test.moc"
