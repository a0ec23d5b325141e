// SPDX-License-Identifier: GPL-3.0-or-later
// The property inventory screen on the small unit of the statements after a totals run,
// opened from the statements screen's "財産目録": the grid and the net assets, notes typed
// into the grid and kept, a line inserted with [+], renumbered in the grid and deleted with
// [-], the refusals, the rebuild, Enter across the columns, the print options and their ties,
// the printout through the preview and the spreadsheet export, and the view-only login.
#include "statements/statementsfixture.h"
#include "statements/ui/tkessansyo1.h"
#include "statements/ui/tzaisan.h"
#include "store/prompter.h"
#include "widgets/editgrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using namespace k9;

namespace {

// Holds one unit after its year is run, a prompter that records messages and queues answers, and
// the screen under test. Documents passed to the report presenter are collected in `shown` rather
// than displayed.
struct Screen {
    test::StatementsUnit unit;
    RecordingPrompter prompter;
    std::vector<ReportDocument> shown;
    std::unique_ptr<Tzaisan> screen;

    Screen() {
        unit.runYear();
        open();
    }
    // Replaces any earlier screen with a new one over the data already stored, so a test can
    // reopen and see what was kept. The presenter must be set again because each Tzaisan is a new
    // object.
    void open() {
        screen = std::make_unique<Tzaisan>(unit.session, prompter,
                                           PropertyInventory::open(unit.session, prompter));
        screen->setReportPresenter([this](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
    }

    QAbstractItemModel* model() const { return screen->grid()->model(); }
    QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }
    // Scans the Code column from the top and returns the first match, or -1 when no line has that
    // code; the tests use -1 to check that a line was deleted or rebuilt away.
    int rowOf(const QString& code) const {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (cell(r, InventoryGridModel::Code) == code)
                return r;
        return -1;
    }
    // Goes through the model's setData with EditRole, not through an editor widget. The returned
    // bool is the model's acceptance, so a refused value shows up as false.
    bool type(int row, int column, const QString& text) {
        return model()->setData(model()->index(row, column), text, Qt::EditRole);
    }
    // insert, delete and the other editing controls are tool buttons, while rebuild, print and
    // export are looked up first as push buttons.
    void click(const char* name) {
        if (auto* b = screen->findChild<QPushButton*>(name))
            b->click();
        else
            screen->findChild<QToolButton*>(name)->click();
    }
    // Reads the note straight from the zaisan table for B_ID 1, so a passing check shows the note
    // reached storage and was not only held in the model.
    QString storedNote(const char* code) {
        return unit.session.aaa
            .scalar(QStringLiteral("SELECT \"注記\" FROM \"zaisan\" WHERE \"B_ID\"=1 AND \"code\"=?1"),
                    {QString::fromLatin1(code)})
            .toString();
    }
};

// Writes a picture of the widget to $K9_SCREENSHOT_DIR when it is set, for looking at.
void saveScreenshot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("K9_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

class TzaisanTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheLinesTheNetAssetsAndTheCursorOnTheFirstNote() {
        Screen s;
        // The tester watches the model for the whole test and reports any inconsistency in its
        // signals or indexes as a QtTest failure.
        QAbstractItemModelTester tester(s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(s.screen->windowTitle().startsWith(QStringLiteral("データパス名【")));
        QCOMPARE(s.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("コード"));
        QCOMPARE(s.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("注記"));
        // Ten lines: the chart's lines plus the closing 差引純資産 line, which is row 9.
        QCOMPARE(s.model()->rowCount(), 10);
        QCOMPARE(s.cell(s.rowOf("10100"), InventoryGridModel::Name), QStringLiteral("　現金"));
        QCOMPARE(s.cell(s.rowOf("10100"), InventoryGridModel::Balance), QStringLiteral("1,300"));
        QCOMPARE(s.cell(9, InventoryGridModel::Name), QStringLiteral("差引純資産"));
        // 2,200 is the same net assets the statements screen checks in
        // theStatementsScreenOpensTheInventory.
        QCOMPARE(s.screen->findChild<QLabel*>("netAssets")->text(), QStringLiteral("2,200"));
        QCOMPARE(s.screen->findChild<QLabel*>("hint")->text(),
                 QStringLiteral("行を追加する場合\n[+]を押して、行挿入をしてください。"));
        QCOMPARE(s.screen->grid()->currentIndex().column(), int(InventoryGridModel::Note));
        // Notes take input everywhere, codes and names only on the user's own lines, 残高 never.
        const auto editable = [&](int r, int c) {
            return bool(s.model()->flags(s.model()->index(r, c)) & Qt::ItemIsEditable);
        };
        QVERIFY(editable(1, InventoryGridModel::Note));
        QVERIFY(!editable(1, InventoryGridModel::Code));
        QVERIFY(!editable(1, InventoryGridModel::Name));
        QVERIFY(!editable(1, InventoryGridModel::Balance));
        s.screen->show();
        saveScreenshot(*s.screen, QStringLiteral("tzaisan"));
    }

    void notesTypedAreKeptAcrossOpenings() {
        Screen s;
        // The note is written as soon as setData accepts it, since storedNote sees it before any
        // reopen.
        QVERIFY(s.type(s.rowOf("10100"), InventoryGridModel::Note, QStringLiteral("事務所金庫")));
        QCOMPARE(s.storedNote("10100"), QStringLiteral("事務所金庫"));
        s.open();
        QCOMPARE(s.cell(s.rowOf("10100"), InventoryGridModel::Note), QStringLiteral("事務所金庫"));
        // A character CP932 cannot carry is refused and leaves the note as it was.
        QVERIFY(!s.type(s.rowOf("10100"), InventoryGridModel::Note, QStringLiteral("金庫😀")));
        // The refusal is reported through the prompter as an error message, and the stored note
        // stays as it was.
        QVERIFY(s.prompter.last().startsWith(QStringLiteral("[エラー] ")));
        QCOMPARE(s.storedNote("10100"), QStringLiteral("事務所金庫"));
    }

    void aLineIsInsertedRenumberedAndDeleted() {
        Screen s;
        s.screen->grid()->setCurrentIndex(s.model()->index(s.rowOf("10400"), InventoryGridModel::Note));
        s.click("insert");
        const int row = s.rowOf("10401");
        QCOMPARE(row, s.rowOf("10400") + 1);
        QCOMPARE(s.screen->grid()->currentIndex().row(), row);
        // After [+] the cursor lands on the new line's Name column, ready for typing.
        QCOMPARE(s.screen->grid()->currentIndex().column(), int(InventoryGridModel::Name));
        QVERIFY(s.type(row, InventoryGridModel::Name, QStringLiteral("　　応接セット")));
        QVERIFY(s.type(row, InventoryGridModel::Note, QStringLiteral("会議室")));
        // A new code moves the line to its place; the cursor follows it.
        s.screen->grid()->setCurrentIndex(s.model()->index(row, InventoryGridModel::Code));
        // Changing the code re-sorts the grid: 10150 sorts after 10100 and before 10200, so the
        // line moves there with its note.
        QVERIFY(s.type(row, InventoryGridModel::Code, QStringLiteral("10150")));
        const int moved = s.rowOf("10150");
        QCOMPARE(moved, s.rowOf("10200") - 1);
        QCOMPARE(s.screen->grid()->currentIndex().row(), moved);
        QCOMPARE(s.cell(moved, InventoryGridModel::Note), QStringLiteral("会議室"));
        // Codes of 30000 and above are refused with the message checked below, and the line keeps
        // 10150.
        QVERIFY(!s.type(moved, InventoryGridModel::Code, QStringLiteral("99999")));
        QCOMPARE(s.prompter.last(),
                 QStringLiteral("30000 以上のコードは正味財産の科目なので、財産目録には入れられません。"));
        // [-] on an account is refused; on the user's line it deletes it.
        s.screen->grid()->setCurrentIndex(s.model()->index(s.rowOf("10100"), InventoryGridModel::Note));
        s.prompter.clear();
        // [-] on a chart account adds exactly one prompt and removes nothing, so the row count
        // stays 11, the ten lines plus the inserted one.
        s.click("delete");
        QCOMPARE(s.prompter.shown.size(), std::size_t(1));
        QCOMPARE(s.model()->rowCount(), 11);
        s.screen->grid()->setCurrentIndex(s.model()->index(moved, InventoryGridModel::Note));
        s.click("delete");
        QCOMPARE(s.rowOf("10150"), -1);
        QCOMPARE(s.model()->rowCount(), 10);
    }

    void rebuildAsksAndKeepsTheChartsLines() {
        Screen s;
        s.screen->grid()->setCurrentIndex(s.model()->index(0, InventoryGridModel::Note));
        s.click("insert");
        QVERIFY(s.type(s.rowOf("10001"), InventoryGridModel::Note, QStringLiteral("x")));
        // The single queued No declines the first rebuild, so the inserted line survives. The
        // second click runs the rebuild, which drops 10001 and returns the grid to the ten chart
        // lines.
        s.prompter.answers = {Answer::No};
        s.click("rebuild");
        QCOMPARE(s.model()->rowCount(), 11);
        s.click("rebuild");
        QCOMPARE(s.prompter.shown.back().text,
                 QStringLiteral("科目などに変更があった場合、財産目録を作り直します。\n\nこの処理を実行しても"
                                "注記は消えません。"));
        QCOMPARE(s.model()->rowCount(), 10);
        QCOMPARE(s.rowOf("10001"), -1);
    }

    void enterMovesAcrossTheColumnsThenToTheNextLine() {
        Screen s;
        auto* grid = s.screen->grid();
        grid->setCurrentIndex(s.model()->index(1, InventoryGridModel::Note));
        QTest::keyClick(grid, Qt::Key_Return);
        // Enter moves to the Balance column even though Balance cannot be edited. Enter on the
        // last column wraps to the next row's Code.
        QCOMPARE(grid->currentIndex(), s.model()->index(1, InventoryGridModel::Balance));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), s.model()->index(2, InventoryGridModel::Code));
    }

    void printOptionsAreTiedAndPrintThroughThePreview() {
        Screen s;
        // The screen starts with default-constructed options, and with the first-page field shown.
        QCOMPARE(s.screen->printOptions(), InventoryPrintOptions{});
        QVERIFY(s.screen->firstPageShown());
        // The pageNumbers1 choice hides the first-page field. pageNumbers0 shows it again, and the
        // value 4 set there becomes the document's firstPageNumber.
        s.screen->findChild<QRadioButton*>("pageNumbers1")->click();
        QVERIFY(!s.screen->firstPageShown());
        s.screen->findChild<QRadioButton*>("pageNumbers0")->click();
        s.screen->findChild<QSpinBox*>("firstPage")->setValue(4);
        // This note is what keeps the zero-balance 10500 line in the printout counted below.
        QVERIFY(s.type(s.rowOf("10500"), InventoryGridModel::Note, QStringLiteral("敷金の注記")));

        s.click("print");
        QCOMPARE(s.shown.size(), std::size_t(1));
        const ReportDocument& doc = s.shown.back();
        QCOMPARE(doc.header.title, QStringLiteral("財　　産　　目　　録"));
        QCOMPARE(doc.firstPageNumber, 4);
        QCOMPARE(doc.footer, QStringLiteral("- [PAGE#] -"));
        QCOMPARE(doc.columns.size(), std::size_t(3));
        QCOMPARE(int(doc.rows.size()), 9); // 仮払金 (0, no note) left out; 敷金 kept by its note
        // The print options are written back to the session; printZeroLines goes from 0 here to 1
        // once notes are not printed.
        QCOMPARE(s.unit.session.printZeroLines, 0);

        // "注記印刷" "しない" turns "注記あり0円科目印刷" to "しない": 敷金 goes too.
        s.screen->findChild<QRadioButton*>("notes1")->click();
        // Choosing not to print notes also switches the zero-with-notes choice. The printout then
        // loses the note column (3 to 2 columns) and the noted zero line (9 to 8 rows).
        QVERIFY(s.screen->findChild<QRadioButton*>("zeroWithNotes1")->isChecked());
        s.click("print");
        QCOMPARE(s.shown.back().columns.size(), std::size_t(2));
        QCOMPARE(int(s.shown.back().rows.size()), 8);
        QCOMPARE(s.unit.session.printZeroLines, 1);
    }

    void exportWritesTheGridAsASpreadsheet() {
        Screen s;
        // The queued path answers the folder prompt, and `opened` records the file the export
        // produced, which the test then removes.
        s.prompter.paths = {QDir::tempPath()};
        s.click("export");
        QCOMPARE(s.prompter.opened.size(), 1);
        QVERIFY(s.prompter.opened.front().endsWith(QStringLiteral(".xlsx")));
        QFile::remove(s.prompter.opened.front());
    }

    void aViewOnlyLoginShowsTheInventoryWithoutEditing() {
        Screen s;
        // View-only is set before open, so the rebuilt screen is checked from the start.
        s.unit.session.setViewOnly(true);
        s.open();
        QVERIFY(!(s.model()->flags(s.model()->index(1, InventoryGridModel::Note)) & Qt::ItemIsEditable));
        // All five editing tool buttons and rebuild are disabled, while print stays enabled.
        for (const char* name : {"insert", "delete", "edit", "post", "cancel"})
            QVERIFY(!s.screen->findChild<QToolButton*>(name)->isEnabled());
        QVERIFY(!s.screen->findChild<QPushButton*>("rebuild")->isEnabled());
        QVERIFY(s.screen->findChild<QPushButton*>("print")->isEnabled());
    }

    void theStatementsScreenOpensTheInventory() {
        test::StatementsUnit unit;
        unit.runYear();
        RecordingPrompter prompter;
        Tkessansyo1 statements(unit.session, prompter);
        auto* button = statements.findChild<QPushButton*>("inventory");
        QVERIFY(button->isEnabled());
        bool opened = false;
        // The runner receives the dialog instead of it being executed, so the test can inspect the
        // Tzaisan it was given.
        statements.setScreenRunner([&](QDialog& d) {
            auto* screen = qobject_cast<Tzaisan*>(&d);
            QVERIFY(screen);
            opened = true;
            QCOMPARE(screen->inventory().netAssets(), Money::fromYen(2200));
        });
        button->click();
        QVERIFY(opened);
        // Opening the inventory from the statements screen stored the ten lines for unit 1.
        QCOMPARE(unit.session.aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"zaisan\" WHERE \"B_ID\"=1"))
                     .toInt(),
                 10);

        // Without a work chart the inventory cannot open: the user is told and no screen runs.
        unit.session.www.exec(QStringLiteral("DROP TABLE \"kamoku\""));
        // The flag is reset so the second click is shown not to reach the runner.
        opened = false;
        button->click();
        QVERIFY(!opened);
        QVERIFY(prompter.last().startsWith(QStringLiteral("[エラー] ")));
    }
};

QTEST_MAIN(TzaisanTest)
#include "tzaisan_test.moc"
