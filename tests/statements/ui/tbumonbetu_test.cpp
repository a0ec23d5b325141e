// SPDX-License-Identifier: GPL-3.0-or-later
// The per-unit breakdown's screens on the demo corporation's total: the five tabs with the
// total's and the units' names over their columns and the elimination, "０円科目の表示", the
// spreadsheet export, the print dialog TBumonPForm with Regist row 205 and its pages of 列数
// columns, and the main menu's "総　括　表" through the period dialog "部門集計".
#include "app/batchtotals.h"
#include "app/ui/menuscreens.h"
#include "engine/ui/perioddialog.h"
#include "statements/breakdown.h"
#include "statements/ui/tbumonbetu.h"
#include "statements/ui/tbumonpform.h"
#include "store/prompter.h"
#include "support/demobatch.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>
#include <functional>

using namespace k9;

namespace {

struct Screen {
    test::DemoBooks books;
    RecordingPrompter prompter;
    std::vector<ReportDocument> shown;
    std::unique_ptr<Tbumonbetu> screen;

    Screen() {
        selectBatchUnit(books.session, 0);
        runBreakdown(books.session, books.fiscalYear());
        screen = std::make_unique<Tbumonbetu>(books.session, prompter);
        screen->setReportPresenter([this](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
        screen->resize(1280, 720);
    }

    QAbstractItemModel* model(int tab) const { return screen->grid(tab)->model(); }
    QStringList headings(int tab) const {
        QStringList out;
        for (int c = 0; c < model(tab)->columnCount(); ++c)
            out << model(tab)->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The cells of the row with the code.
    QStringList row(int tab, const QString& code) const {
        QStringList out;
        for (int r = 0; r < model(tab)->rowCount(); ++r)
            if (model(tab)->index(r, 0).data().toString() == code)
                for (int c = 0; c < model(tab)->columnCount(); ++c)
                    out << model(tab)->index(r, c).data().toString();
        return out;
    }
    // The name must match the objectName of a push button on the screen, since the result of
    // findChild is clicked without a check.
    void click(const char* name) { screen->findChild<QPushButton*>(name)->click(); }
};

// Strips the thousands separators before parsing, so "1,234" gives 1234 and "-5,000" gives -5000;
// text that is not a number gives 0 through toLongLong.
long long amount(const QString& text) {
    return QString(text).remove(u',').toLongLong();
}

// Runs `then` on the modal widget of type T once it is the active one (a progress window may
// come and go before it).
template <class T> void whenModal(std::function<void(T*)> then, int tries = 500) {
    // Polls every 10 ms, up to `tries` more times (500 by default, roughly five seconds); each
    // retry schedules a new single shot, so the event loop of whatever modal call is blocking
    // keeps running between attempts.
    QTimer::singleShot(10, [then, tries] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()))
            then(w);
        else if (tries > 0)
            whenModal<T>(then, tries - 1);
        else
            QFAIL("the dialog never opened");
    });
}

} // namespace

class TbumonbetuTest : public QObject {
    Q_OBJECT
private slots:
    void tabsShowTheColumnsOfTheTotalWithTheirNames() {
        Screen s;
        // The title names the session's data path.
        QCOMPARE(s.screen->windowTitle(), QStringLiteral("データパス名【demo/】"));
        const QStringList expected = {QStringLiteral("科目ｺｰﾄﾞ"),       QStringLiteral("科目名"),
                                      QStringLiteral("合　計"),         QStringLiteral("公益目的事業会計"),
                                      QStringLiteral("収益事業等会計"), QStringLiteral("法人会計"),
                                      QStringLiteral("内部取引消去")};
        // Every tab carries the same seven headings: code, name, the total, the three units and
        // the elimination.
        for (int tab = 0; tab < kBreakdownTabCount; ++tab)
            QCOMPARE(s.headings(tab), expected);
        // The transfer between the units: each unit's side, and nothing in the total.
        const QStringList received = s.row(1, QStringLiteral("62210"));
        QCOMPARE(received.size(), 7);
        // Column 2 is the total, which stays "0" because the elimination cancels the units' sides.
        QCOMPARE(received[2], QStringLiteral("0"));
        // Columns 3 to 5 are the three units and column 6 the elimination, so units of 500, -200
        // and 0 require an elimination of -300.
        QCOMPARE(amount(received[3]) + amount(received[4]) + amount(received[5]), -amount(received[6]));
        // Rules out the case where every column is zero and the equation holds trivially.
        QVERIFY(amount(received[6]) != 0);
        // The balance sheet balances in every column.
        const QStringList assets = s.row(0, QStringLiteral("10990"));
        const QStringList both = s.row(0, QStringLiteral("30990"));
        QVERIFY(!assets.isEmpty());
        // mid(2) drops the code and the name, so the five figure columns of 10990 and 30990 are
        // compared pairwise.
        QCOMPARE(assets.mid(2), both.mid(2));
    }

    void zeroLinesAreHiddenOnceChosen() {
        Screen s;
        // The row count with zero lines shown, the state the screen opens in.
        const int all = s.model(0)->rowCount();
        s.screen->setShowZeroLines(false);
        QVERIFY(s.model(0)->rowCount() < all);
        // After hiding, no remaining row has "0" in the total column 2.
        for (int r = 0; r < s.model(0)->rowCount(); ++r)
            QVERIFY(s.model(0)->index(r, 2).data().toString() != QStringLiteral("0"));
    }

    void spreadsheetExportWritesTheShownTab() {
        Screen s;
        // The current tab is set before the export, so the file comes from that tab.
        s.screen->setCurrentTab(3);
        const QString folder = s.books.session.workDir + QStringLiteral("xlsx");
        QVERIFY(QDir().mkpath(folder));
        // RecordingPrompter hands out queued paths in order; this one answers the export's folder
        // question.
        s.prompter.paths.push_back(folder);
        s.click("exportSpreadsheet");
        // Exactly one .xlsx file appears in the newly made folder.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files).size(), 1);
        // Any message shown during the export fails the test, with the joined texts as the failure
        // message.
        QVERIFY2(s.prompter.shown.empty(), qPrintable(s.prompter.texts().join('|')));
    }

    void printDialogKeepsRegist205AndPrintsPagesOfColumns() {
        Screen s;
        Session& session = s.books.session;
        s.screen->setCurrentTab(static_cast<int>(BreakdownTab::NetAssets));
        // The runner takes the place of running the dialog, so the checks and clicks below run
        // synchronously inside s.click("print").
        s.screen->setScreenRunner([&](QDialog& d) {
            auto* form = qobject_cast<TBumonPForm*>(&d);
            QVERIFY(form);
            QCOMPARE(form->windowTitle(), QStringLiteral("総括表印刷"));
            QCOMPARE(form->statement(), BreakdownTab::NetAssets);
            // 列数 from the screen: the total, three units and the elimination.
            QCOMPARE(form->settings().columns, 5);
            // The page-break choice is hidden for this statement and appears only after statement0
            // is chosen.
            QVERIFY(!form->pageBreakShown());
            QVERIFY(!form->majorZeroShown()); // totals always print, as on the statements
            QVERIFY(form->firstPageShown());
            // Choosing pageNumbers1 hides the first-page field.
            form->findChild<QRadioButton*>("pageNumbers1")->click();
            QVERIFY(!form->firstPageShown());
            form->findChild<QRadioButton*>("statement0")->click();
            QVERIFY(form->pageBreakShown());
            form->findChild<QRadioButton*>("statement1")->click();
            // With two columns a page, the screen's five columns give three pages: 5 / 2 rounded
            // up is 3, and the last page is padded with one blank column.
            form->findChild<QSpinBox*>("columns")->setValue(2);
            form->findChild<QRadioButton*>("shading1")->click();
            // print sends the previews through the screen's presenter into s.shown; accept then
            // closes the dialog inside the runner.
            form->findChild<QPushButton*>("print")->click();
            form->accept();
        });
        s.click("print");
        // Three pages of two columns: two units; the third and 内部取引消去; a blank and the total.
        QCOMPARE(s.shown.size(), std::size_t(3));
        QCOMPARE(s.shown[0].header.title, QStringLiteral("正 味 財 産 増 減 計 算 書 総 括 表"));
        QCOMPARE(s.shown[0].columns[1].caption, QStringLiteral("公益目的事業会計"));
        QCOMPARE(s.shown[1].columns[2].caption, QStringLiteral("内部取引消去"));
        // The blank caption is the padding column on the last page, set before 合計.
        QCOMPARE(s.shown[2].columns[1].caption, QString());
        QCOMPARE(s.shown[2].columns[2].caption, QStringLiteral("合計"));
        // With pageNumbers1 chosen, the first page carries no footer.
        QVERIFY(s.shown[0].footer.isEmpty());
        // The choices are read back from storage rather than from the form, so this checks that
        // they were written.
        const BreakdownPrintSettings stored = loadBreakdownPrintSettings(session.hm);
        QCOMPARE(stored.pageNumbers, 1);
        QCOMPARE(stored.shading, 1);
        // Column S4 of Regist row 205 holds the column count as text, "2" from the spin box.
        QCOMPARE(
            session.hm.scalar(QStringLiteral("SELECT \"S4\" FROM \"Regist\" WHERE \"ID\"=205")).toString(),
            QStringLiteral("2"));
    }

    // Unlike Screen, this test does not run the breakdown itself; the menu entry has to build the
    // total.
    void menuEntryBuildsTheTotalThenAsksForThePeriod() {
        test::DemoBooks books;
        selectBatchUnit(books.session, 0);
        RecordingPrompter prompter;
        QWidget parent;
        const MenuScreens screens = defaultMenuScreens();
        QVERIFY(screens.offers(MenuButtonId::Summary));
        QString total;
        // The handlers are queued before summary() because that call blocks in the period dialog's
        // modal loop.
        whenModal<PeriodDialog>([&](PeriodDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("部門集計"));
            // The period dialog starts on the demo fiscal year's first day.
            QCOMPARE(dialog->currentChoice().from, books.demo.fiscalYearStart);
            dialog->findChild<QPushButton*>("run")->click();
            // The nested wait targets Tbumonbetu, which becomes the active modal widget only after
            // run, possibly after a progress window.
            whenModal<Tbumonbetu>([&](Tbumonbetu* screen) {
                const QAbstractItemModel* m = screen->grid(0)->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    if (m->index(r, 0).data().toString() == QStringLiteral("10990"))
                        total = m->index(r, 2).data().toString();
                // Accepting ends the screen's modal loop so that summary() returns.
                screen->accept();
            });
        });
        screens.summary(&parent, books.session, prompter);
        // total is filled only if a 10990 row was found in the first tab.
        QVERIFY(!total.isEmpty());
        QVERIFY(total != QStringLiteral("0"));
        QVERIFY2(prompter.shown.empty(), qPrintable(prompter.texts().join('\n')));
    }
};

QTEST_MAIN(TbumonbetuTest)
#include "tbumonbetu_test.moc"
