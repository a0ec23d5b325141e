// SPDX-License-Identifier: GPL-3.0-or-later
// The trial balance screen on a small unit after a totals run: the three tabs and their
// grids, the check pair of each tab, "０円科目の表示", the period change, the sub-account and
// description totals with their printouts, the print dialog with Regist row 202 and its
// layouts, the activity-versus-fund check and the spreadsheet export. Screenshots are
// written to $K9_SCREENSHOT_DIR when it is set.
#include "app/ui/menuscreens.h"
#include "engine/ui/tkikan1b.h"
#include "reports/trialbalancefixture.h"
#include "reports/ui/tshisanhyou1.h"
#include "reports/ui/tshisanhyou1pform.h"
#include "reports/ui/tshisanhyou2.h"
#include "reports/ui/tshisanhyou3.h"
#include "reports/ui/tshisanhyou_chk.h"
#include "store/prompter.h"
#include "support/xlsxread.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace k9;

namespace {

// Fixture shared by every test: a small unit whose totals have been run, a prompter that records
// messages and answers instead of asking, and the screen built on both. Members are constructed in
// declaration order and destroyed in reverse, so `unit` exists before `screen` is made and
// outlives it.
struct Screen {
    test::TrialBalanceUnit unit;
    RecordingPrompter prompter;
    std::vector<ReportDocument> shown;
    std::unique_ptr<Tshisanhyou1> screen;

    // The year's totals are run before the screen is constructed, so the screen is created against
    // a unit whose figures already exist.
    Screen() {
        unit.runYear();
        screen = std::make_unique<Tshisanhyou1>(unit.session, prompter);
        // Every report the screen or its sub-dialogs present is copied into `shown` in print
        // order, so tests index `shown[0]`, `shown[1]` by the order of their print clicks. The
        // lambda captures `this`, so the fixture stays where it was built.
        screen->setReportPresenter([this](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
        // A fixed size keeps screenshots and the column-fill check in
        // gridsFillTheWindowWithNumbersRightAligned comparable between runs.
        screen->resize(1280, 720);
    }

    QAbstractItemModel* model(TrialTab tab) const { return screen->grid(tab)->model(); }

    // Linear scan over column 0, the account code. It returns the first matching row, or -1 when
    // the code is absent. Tests use the -1 to prove a line is hidden.
    int rowOf(TrialTab tab, const QString& code) const {
        QAbstractItemModel* m = model(tab);
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == code)
                return r;
        return -1;
    }

    // The tab is switched before the row is looked up and made current, so the screen's buttons
    // act on that tab. On a missing code, QVERIFY records the failure and returns from this helper
    // without setting a current index.
    void select(TrialTab tab, const QString& code) {
        screen->findChild<QTabWidget*>("tabs")->setCurrentIndex(static_cast<int>(tab));
        const int row = rowOf(tab, code);
        QVERIFY(row >= 0);
        // Column 1 is chosen rather than column 0, so the current index lands on the account name
        // cell.
        screen->grid(tab)->setCurrentIndex(model(tab)->index(row, 1));
    }

    // Buttons are found by object name, so these names must match the ones the screen gives its
    // buttons.
    void click(const char* name) { screen->findChild<QPushButton*>(name)->click(); }
};

// Does nothing unless K9_SCREENSHOT_DIR is set. Otherwise it renders page 0 of each document at 96
// dpi into `<name>_<i>.png`, where i is the document's position in `shown`.
void saveDocuments(const std::vector<ReportDocument>& docs, const QString& name) {
    const QString dir = qEnvironmentVariable("K9_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // mkpath creates any missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(dir);
    for (std::size_t i = 0; i < docs.size(); ++i)
        renderReportPage(docs[i], 0, 96)
            .save(QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(name).arg(i)));
}

// Same environment switch as saveDocuments. It saves the widget's current rendering as a single
// PNG named after `name`.
void saveScreenshot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("K9_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Each slot builds its own Screen, so no unit, prompter state or stored setting carries over from
// one test to the next.
class Tshisanhyou1Test : public QObject {
    Q_OBJECT

private slots:
    // One row per tab, with `tab` in TrialTab order: 0 balance sheet, 1 net assets, 2 funds. Each
    // row gives the tab caption, its grid row count (12, 12, 7), the two check captions, and the
    // single figure both sides must show when the unit balances.
    void showsTheThreeTabsAndTheirCheckPairs_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("value");
        QTest::newRow("balance sheet") << 0 << "貸借対照表（試算表）" << 12 << "借方合計"
                                       << "貸方合計"
                                       << "2,250";
        QTest::newRow("net assets") << 1 << "正味財産増減計算書（試算表）" << 12 << "正味財産合計（B/S）"
                                    << "正味財産合計（P/L）"
                                    << "2,200";
        QTest::newRow("funds") << 2 << "収支計算書(試算表）" << 7 << "流動資産－流動負債（B/S）"
                               << "次期繰越収支差額（C/F）"
                               << "1,930";
    }
    // The same `value` is compared with both sides, so each tab's check pair must agree. For
    // example, on the balance sheet the debit and credit totals are both 2,250.
    void showsTheThreeTabsAndTheirCheckPairs() {
        QFETCH(int, tab);
        QFETCH(QString, caption);
        QFETCH(int, rows);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, value);
        Screen s;
        auto* tabs = s.screen->findChild<QTabWidget*>("tabs");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(tab), caption);
        // leftCaption and rightCaption take no tab argument yet differ per row, so they follow the
        // current tab; the tab must be switched before they are read.
        tabs->setCurrentIndex(tab);
        QCOMPARE(s.model(static_cast<TrialTab>(tab))->rowCount(), rows);
        QCOMPARE(s.screen->leftCaption(), left);
        QCOMPARE(s.screen->rightCaption(), right);
        QCOMPARE(s.screen->leftValue(), value);
        QCOMPARE(s.screen->rightValue(), value);
        // The title is built from the data path inside 【 】, followed by the office name 本部.
        QVERIFY(s.screen->windowTitle().startsWith(QStringLiteral("データパス名【")));
        QVERIFY(s.screen->windowTitle().endsWith(QStringLiteral("】本部")));
        // Opening on a run unit must raise no message through the prompter.
        QVERIFY(s.prompter.shown.empty());
        // The widget is shown before grabbing so that it is laid out at its 1280×720 size.
        s.screen->show();
        saveScreenshot(*s.screen, QStringLiteral("tshisanhyou1_tab%1").arg(tab));
    }

    void gridsShowTitlesAmountsAndRedSubAccountLines() {
        Screen s;
        // The tester checks the net-assets model's consistency for as long as it lives, and
        // reports breaches as QtTest failures.
        QAbstractItemModelTester tester(s.model(TrialTab::NetAssets),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModel* sheet = s.model(TrialTab::BalanceSheet);
        QCOMPARE(sheet->headerData(2, Qt::Horizontal).toString(), QStringLiteral("前 残 高"));
        QCOMPARE(sheet->headerData(5, Qt::Horizontal).toString(), QStringLiteral("当 残 高"));
        const int cash = s.rowOf(TrialTab::BalanceSheet, "10100");
        QCOMPARE(sheet->index(cash, 5).data().toString(), QStringLiteral("1,300"));
        // The alignment role combines horizontal and vertical flags, so only the AlignRight bit is
        // compared.
        QCOMPARE(sheet->index(cash, 5).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));
        const int bank = s.rowOf(TrialTab::BalanceSheet, "10200");
        // 10200 carries sub-accounts (its sub-account totals show two rows below), and its name
        // cell is painted red. 10100 has none and returns no foreground role at all.
        QCOMPARE(sheet->index(bank, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(!sheet->index(cash, 1).data(Qt::ForegroundRole).isValid());
        QAbstractItemModel* activity = s.model(TrialTab::NetAssets);
        QCOMPARE(activity->headerData(2, Qt::Horizontal).toString(), QStringLiteral("前年度"));
        QCOMPARE(activity->headerData(8, Qt::Horizontal).toString(), QStringLiteral("比(%)"));
        // Column 8 is the ratio. For 41000 it shows the whole number "50", without decimals.
        QCOMPARE(activity->index(s.rowOf(TrialTab::NetAssets, "41000"), 8).data().toString(),
                 QStringLiteral("50"));
    }

    // The radio pair filters every tab at once. With "hide" chosen, 10300 leaves the balance sheet
    // and 41200 leaves the net-assets tab, while lines with amounts such as 10100 and 41100 stay.
    // Choosing "show" again brings the hidden rows back.
    void zeroLinesHideAndComeBack() {
        Screen s;
        auto* hide = s.screen->findChild<QRadioButton*>("zeroHide");
        QCOMPARE(s.screen->findChild<QRadioButton*>("zeroShow")->isChecked(), true);
        hide->click();
        QCOMPARE(s.rowOf(TrialTab::BalanceSheet, "10300"), -1);
        QVERIFY(s.rowOf(TrialTab::BalanceSheet, "10100") >= 0);
        QVERIFY(s.rowOf(TrialTab::NetAssets, "41100") >= 0);
        QCOMPARE(s.rowOf(TrialTab::NetAssets, "41200"), -1);
        s.screen->findChild<QRadioButton*>("zeroShow")->click();
        QVERIFY(s.rowOf(TrialTab::BalanceSheet, "10300") >= 0);
    }

    void periodChangeRerunsAndRefills() {
        Screen s;
        bool asked = false;
        // The period changer stands in for the period dialog. Returning true re-runs the totals
        // from 2015-07-01, and the screen must then refill its grids and period label.
        s.screen->setPeriodChanger([&](QWidget*) {
            asked = true;
            s.unit.runYear("2015-07-01");
            return true;
        });
        s.click("changePeriod");
        QVERIFY(asked);
        QCOMPARE(s.screen->findChild<QLabel*>("period")->text(), QStringLiteral("2015/07/01 ～ 2016/03/31"));
        const int cash = s.rowOf(TrialTab::BalanceSheet, "10100");
        // After the rerun, column 2 (前残高) of cash holds 1,300, the balance carried into July. The
        // check total stays 2,250.
        QCOMPARE(s.model(TrialTab::BalanceSheet)->index(cash, 2).data().toString(), QStringLiteral("1,300"));
        QCOMPARE(s.screen->leftValue(), QStringLiteral("2,250"));

        // A cancelled dialog leaves the figures as they are.
        s.screen->setPeriodChanger([&](QWidget*) {
            // The cancelled changer zeroes the stored totals before returning false. The unchanged
            // 2,250 that follows shows the screen does not reread figures when the dialog is
            // cancelled.
            s.unit.session.www.run(QStringLiteral("UPDATE \"kamoku\" SET \"残高合計\"=0"));
            return false;
        });
        s.click("changePeriod");
        QCOMPARE(s.screen->leftValue(), QStringLiteral("2,250"));
    }

    void subAccountTotalsOpenOnTheCurrentAccount() {
        Screen s;
        QString chosen;
        QStringList sums;
        int rows = -1;
        // The screen runner replaces showing the sub-dialog, so the dialog is inspected
        // synchronously inside the callback while it is still alive.
        s.screen->setScreenRunner([&](QDialog& d) {
            auto* sub = qobject_cast<Tshisanhyou2*>(&d);
            QVERIFY(sub);
            chosen = sub->chosenCode();
            sums = sub->sumTexts();
            rows = sub->grid()->model()->rowCount();
            // The sub-dialog's printout reaches `s.shown`, so it presents its report through the
            // screen's presenter.
            sub->print();
            saveScreenshot(d, QStringLiteral("tshisanhyou2"));
        });
        s.select(TrialTab::BalanceSheet, "10200");
        s.click("subAccounts");
        QCOMPARE(chosen, QStringLiteral("10200"));
        QCOMPARE(rows, 2);
        // The five sums agree with each other: 500 + 200 − 20 = 680, and 180 = 200 − 20.
        QCOMPARE(sums, (QStringList{"500", "200", "20", "180", "680"}));
        QCOMPARE(s.shown.size(), std::size_t(1));
        QCOMPARE(s.shown[0].header.title, QStringLiteral("補助科目による金額集計"));
        QCOMPARE(s.shown[0].rows.back().cells[1], QStringLiteral("合　　計"));
        QCOMPARE(s.shown[0].header.corporationName, QStringLiteral("公益財団法人テスト協会"));

        s.select(TrialTab::BalanceSheet, "10100");
        s.click("subAccounts");
        // An account without sub-accounts still opens the dialog, with chosen code "00000".
        QCOMPARE(chosen, QStringLiteral("00000"));
        s.screen->findChild<QTabWidget*>("tabs")->setCurrentIndex(2);
        // On the funds tab (index 2) the sub-account button is disabled.
        QVERIFY(!s.screen->findChild<QPushButton*>("subAccounts")->isEnabled());
    }

    void descriptionTotalsOpenForInputLines() {
        Screen s;
        QString heading;
        int rows = -1;
        s.screen->setScreenRunner([&](QDialog& d) {
            auto* desc = qobject_cast<Tshisanhyou3*>(&d);
            QVERIFY(desc);
            heading = desc->heading();
            rows = desc->grid()->model()->rowCount();
            desc->print();
            // Selecting row 1 before printDetail prints the detail of that description line. Here
            // it is the depreciation statement, holding the line and its sum.
            desc->grid()->setCurrentIndex(desc->grid()->model()->index(1, 0));
            desc->printDetail();
            saveScreenshot(d, QStringLiteral("tshisanhyou3"));
        });
        s.select(TrialTab::NetAssets, "41990");
        s.click("descriptions");
        QCOMPARE(rows, -1); // a total line opens nothing
        s.select(TrialTab::NetAssets, "51000");
        s.click("descriptions");
        QCOMPARE(heading, QStringLiteral("事業費／消耗品費"));
        QCOMPARE(rows, 3);
        QCOMPARE(s.shown.size(), std::size_t(2));
        QCOMPARE(s.shown[0].header.title, QStringLiteral("事業費／消耗品費の摘要名による金額集計"));
        QCOMPARE(s.shown[1].header.title, QStringLiteral("減価償却の明細書印刷"));
        QCOMPARE(s.shown[1].rows.size(), std::size_t(2)); // the line and the sum
        QCOMPARE(s.shown[1].rows[0].cells[3], QStringLiteral("什器備品"));
    }

    // The net-assets tab is made current first, which is why the form opens with statement 1.
    void printDialogKeepsItsSettingsAndPreviewsLayouts() {
        Screen s;
        s.screen->findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
        s.screen->setScreenRunner([&](QDialog& d) {
            auto* form = qobject_cast<Tshisanhyou1PForm*>(&d);
            QVERIFY(form);
            QCOMPARE(form->statement(), 1);
            QVERIFY(form->layoutBAvailable());
            // The major-account zero choice starts on 印刷しない, and clicking zeroLines0 turns it off.
            // Layout B is offered for statement 1 but not for statement 2.
            QVERIFY(form->majorZeroShown()); // "０円の科目" starts at 印刷しない
            form->findChild<QRadioButton*>("zeroLines0")->click();
            QVERIFY(!form->majorZeroShown());
            form->findChild<QRadioButton*>("statement2")->click();
            QVERIFY(!form->layoutBAvailable());
            form->findChild<QRadioButton*>("statement3")->click();
            form->findChild<QRadioButton*>("shading3")->click();
            // statement3 with printA and statement0 with printB yield four documents in total: the
            // three statement titles, then a layout ending in a 補助科目残高 column.
            form->findChild<QPushButton*>("printA")->click();
            form->findChild<QRadioButton*>("statement0")->click();
            form->findChild<QPushButton*>("printB")->click();
            saveScreenshot(d, QStringLiteral("tshisanhyou1pform"));
            form->accept();
        });
        s.click("print");
        saveDocuments(s.shown, QStringLiteral("layout"));
        QCOMPARE(s.shown.size(), std::size_t(4));
        QCOMPARE(s.shown[0].header.title, QStringLiteral(" 試算表（貸借対照表）"));
        QCOMPARE(s.shown[1].header.title, QStringLiteral(" 試算表（正味財産増減計算書）"));
        QCOMPARE(s.shown[2].header.title, QStringLiteral(" 試算表（収支計算書）"));
        QCOMPARE(s.shown[3].columns.back().caption, QStringLiteral("補助科目残高"));
        QCOMPARE(s.shown[0].header.periodTo, QStringLiteral("平成28年 3月31日まで"));
        QCOMPARE(s.shown[0].header.seals[0], QStringLiteral("理事長"));
        // Accepting the form stores its choices in `hm`, and the shading choice is also copied
        // onto the session.
        const TrialPrintSettings stored = loadTrialPrintSettings(s.unit.session.hm);
        QCOMPARE(stored.zeroLines, 0);
        QCOMPARE(stored.shading, 3);
        QCOMPARE(s.unit.session.printShading, 3);

        // The next opening starts from the stored choices.
        s.screen->setScreenRunner([&](QDialog& d) {
            auto* form = qobject_cast<Tshisanhyou1PForm*>(&d);
            QCOMPARE(form->settings(), stored);
        });
        s.click("print");
    }

    void fundCheckListsTheDifferences() {
        Screen s;
        s.screen->setScreenRunner([&](QDialog& d) {
            auto* chk = qobject_cast<Tshisanhyou_CHK*>(&d);
            QVERIFY(chk);
            QCOMPARE(chk->windowTitle(), QStringLiteral("損益科目と資金科目のチェック一覧"));
            QAbstractItemModel* m = chk->grid()->model();
            int row = -1;
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString() == QLatin1String("51000"))
                    row = r;
            QVERIFY(row >= 0);
            // Column 4 of the 51000 line holds the difference between its activity and fund
            // amounts, which is 30 in this unit.
            QCOMPARE(m->index(row, 4).data().toString(), QStringLiteral("30"));
            chk->print();
            saveScreenshot(d, QStringLiteral("tshisanhyou_chk"));
        });
        s.click("fundCheck");
        QCOMPARE(s.shown.size(), std::size_t(1));
        QCOMPARE(s.shown[0].header.title, QStringLiteral("損益科目(PL)と資金科目(CF)の金額チェック表"));
        QCOMPARE(s.shown[0].columns[2].caption, QStringLiteral("PL借方"));
    }

    void spreadsheetExportWritesTheShownTab() {
        Screen s;
        s.screen->findChild<QTabWidget*>("tabs")->setCurrentIndex(2);
        // workDir is joined without a separator, so it must already end in one for the folder to
        // sit inside it.
        const QString folder = s.unit.session.workDir + QStringLiteral("xlsx");
        QVERIFY(QDir().mkpath(folder));
        // Exactly one folder answer is queued. The second export below finds the queue empty, so
        // it succeeds only if the folder was remembered.
        s.prompter.paths.push_back(folder); // the folder is asked for once
        s.click("exportSpreadsheet");
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(s.screen->findChild<QPushButton*>("exportSpreadsheet")->isEnabled());
        // A written and opened file is no error: nothing is said.
        QCOMPARE(s.prompter.opened.size(), 1);
        QVERIFY2(s.prompter.shown.empty(), qPrintable(s.prompter.texts().join('|')));
        // The sheet is the shown tab's grid: its captions, amounts as numbers.
        bool caption = false;
        bool number = false;
        // Any cell equal to the 予    算 caption and any cell stored as a number satisfy the two
        // flags. Amounts must be written as numbers, not text.
        for (const auto& [ref, cell] : test::readCells(dir.filePath(files.first()))) {
            caption = caption || cell.value == QStringLiteral("予    算");
            number = number || cell.number;
        }
        QVERIFY(caption);
        QVERIFY(number);
        // The folder is remembered: the next export asks nothing.
        s.click("exportSpreadsheet");
        // A second file appears beside the first, so each export writes under a new name rather
        // than overwriting.
        QCOMPARE(dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files).size(), 2);
        QVERIFY(s.prompter.shown.empty());
    }

    void gridsFillTheWindowWithNumbersRightAligned() {
        Screen s;
        s.screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.screen.get()));
        auto* tabs = s.screen->findChild<QTabWidget*>("tabs");
        for (int t = 0; t < kTrialTabCount; ++t) {
            tabs->setCurrentIndex(t);
            QTableView* grid = s.screen->grid(static_cast<TrialTab>(t));
            int width = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                width += grid->columnWidth(c);
            // The summed column widths must cover the viewport. One pixel of slack allows for
            // rounding when columns are stretched.
            QVERIFY2(width >= grid->viewport()->width() - 1, qPrintable(QString::number(t)));
        }
        // A whole-number ratio ("50") is right-aligned like every figure.
        QAbstractItemModel* m = s.model(TrialTab::NetAssets);
        const int fees = s.rowOf(TrialTab::NetAssets, "41000");
        QVERIFY(fees >= 0);
        // The last column is the ratio. Its "50" has no decimal part yet must still carry right
        // alignment.
        const QModelIndex ratio = m->index(fees, m->columnCount() - 1);
        QCOMPARE(ratio.data().toString(), QStringLiteral("50"));
        QVERIFY(ratio.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    }

    void menuEntryOpensTheScreenOnlyAfterThePeriodDialog() {
        test::TrialBalanceUnit unit;
        unit.runYear("2015-10-01");
        RecordingPrompter prompter;
        QWidget parent;
        const MenuScreens screens = defaultMenuScreens();
        QVERIFY(bool(screens.trialBalance));

        // Cancelled: the screen does not open.
        bool screenOpened = false;
        // trialBalance runs the period dialog modally and does not return until it closes. This
        // zero-delay timer fires inside that modal loop and rejects the dialog.
        QTimer::singleShot(0, [&] {
            auto* period = qobject_cast<Tkikan1B*>(QApplication::activeModalWidget());
            QVERIFY(period);
            period->reject();
            // The nested timer checks whether a screen became modal after the rejection, and
            // closes any modal widget so the call can return.
            QTimer::singleShot(0, [&] {
                screenOpened = qobject_cast<Tshisanhyou1*>(QApplication::activeModalWidget()) != nullptr;
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
            });
        });
        screens.trialBalance(&parent, unit.session, prompter);
        // When nothing opens, trialBalance returns at once. The wait lets the nested timer run
        // before `screenOpened` is read.
        QTest::qWait(20); // lets the check above run when nothing was opened
        QVERIFY(!screenOpened);

        // Accepted: the dialog runs the totals for the shown period, then the screen opens.
        QString period;
        QString left;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Tkikan1B*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Clicking "run" runs the totals for the period the dialog shows. The nested timer
            // then reads the opened screen and accepts it, ending its modal loop.
            dialog->findChild<QPushButton*>("run")->click();
            QTimer::singleShot(0, [&] {
                auto* screen = qobject_cast<Tshisanhyou1*>(QApplication::activeModalWidget());
                QVERIFY(screen);
                period = screen->findChild<QLabel*>("period")->text();
                left = screen->leftValue();
                screen->accept();
            });
        });
        screens.trialBalance(&parent, unit.session, prompter);
        // The label follows the period of the earlier runYear("2015-10-01"). The check total 2,250
        // matches the one the other tests see.
        QCOMPARE(period, QStringLiteral("2015/10/01 ～ 2016/03/31"));
        QCOMPARE(left, QStringLiteral("2,250"));
        QVERIFY2(prompter.shown.empty(), qPrintable(prompter.texts().join('\n')));
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The .moc include is required because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(Tshisanhyou1Test)
#include "tshisanhyou1_test.moc"
