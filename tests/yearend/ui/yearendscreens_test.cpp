// SPDX-License-Identifier: GPL-3.0-or-later
// The year-end screens on the two-unit corporation: 繰越金設定 (keying, totals and their
// agreement, the sub-account grid, the subtotal refusal, unit 0, the printout), 前年度実績
// (filter, keying, totals) and 新年度更新処理 (prefilled fields, refusals, the roll-over).
// None of them changes the unit selected on the main menu.
#include "engine/consolidation.h"
#include "engine/ui/theigou.h"
#include "engine/workstore.h"
#include "output/reportpages.h"
#include "yearend/newyear.h"
#include "yearend/openingbalances.h"
#include "yearend/ui/amountgrid.h"
#include "yearend/ui/tkurikosi.h"
#include "yearend/ui/tkurikosihojo.h"
#include "yearend/ui/tkurikosip.h"
#include "yearend/ui/tsinnendo.h"
#include "yearend/ui/tzennendo.h"
#include "yearend/yearendfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace k9;

namespace {

// Saves a PNG of the widget only when K9_GRAB_DIR is set. With the variable empty or unset it
// returns at once, so ordinary runs write no files. The folder is created first, because saving
// into a folder that does not exist would fail.
void grab(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("K9_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.grab().save(dir + '/' + name + ".png");
}

// Looks a descendant widget up by its object name. A missing one stops the whole run through
// qFatal with "no child <name>" instead of returning null, so the callers can use the pointer
// directly and a renamed widget is reported by name.
template <typename T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Searches the grid model's rows in order for an account code and returns the row index, or -1
// when the code is absent. The side-filter checks rely on that -1 to prove a row is hidden.
int rowOf(const AmountGridModel& m, const char* code) {
    for (int i = 0; i < m.rowCount(); ++i)
        if (m.rows()[static_cast<std::size_t>(i)].code == QLatin1String(code))
            return i;
    return -1;
}

// Each test builds its own Books, so no state carries over between slots. The constructor sets the
// main menu's unit to -1 with an empty name, which lets each test finish by checking that the
// screen left currentUnit unchanged.
struct Books : test::YearEndFixture {
    RecordingPrompter prompter;
    Books() { session.setCurrentUnit(-1, QString()); }
};

} // namespace

// Qt Test runs these private slots one after another in the order they are declared.
class YearEndScreensTest : public QObject {
    Q_OBJECT
private slots:
    void openingBalancesKeyedAndTotalled();
    void openingBalancesSubAccountsAndUnits();
    void openingBalanceSheetPrintout();
    void previousYearFiguresKeyedAndTotalled();
    void newYearScreenRefusesAndRollsOver();
    void openingBalancesOfTheTotalAskForItsUnitsFirst();
    void newYearScreenAsksAboutABoundaryBeforeTheYearsEnd();
};

// With no menu unit selected (-1), 繰越金設定 opens on unit 1, and its debit total matches the
// 4,700,000 of the keyed balances.
void YearEndScreensTest::openingBalancesKeyedAndTotalled() {
    Books b;
    TKurikosi screen(b.session, b.prompter);
    screen.show();
    grab(screen, "tkurikosi");
    QCOMPARE(screen.unit(), 1);
    auto* model = qobject_cast<AmountGridModel*>(child<AmountGridView>(screen, "grid")->model());
    QCOMPARE(child<QLineEdit>(screen, "debitTotal")->text(), QStringLiteral("4,700,000"));
    QCOMPARE(child<QLabel>(screen, "agreement")->text(), QStringLiteral("貸借一致"));
    // Colours: subtotal rows blue, accounts with sub-accounts red.
    QCOMPARE(model->data(model->index(rowOf(*model, "10290"), 1), Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::blue));
    QCOMPARE(model->data(model->index(rowOf(*model, "10120"), 1), Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::red));
    // Column 2 holds the amount. An account with sub-accounts and a subtotal row both refuse
    // direct keying.
    QVERIFY(!(model->flags(model->index(rowOf(*model, "10120"), 2)) & Qt::ItemIsEditable));
    QVERIFY(!(model->flags(model->index(rowOf(*model, "10290"), 2)) & Qt::ItemIsEditable));

    // Keying cash: the totals follow at once and show the difference.
    QVERIFY(model->setData(model->index(rowOf(*model, "10100"), 2), QStringLiteral("600,000")));
    // Keying 600,000 lifts the debit total from 4,700,000 to 4,800,000, so cash stood at 500,000
    // before. The credit side is unchanged, so the agreement label switches to the mismatch text.
    QCOMPARE(child<QLineEdit>(screen, "debitTotal")->text(), QStringLiteral("4,800,000"));
    QVERIFY(child<QLabel>(screen, "agreement")->text().startsWith(QStringLiteral("貸借不一致")));
    // Text that is not an amount is refused with a false return, and the prompter's message
    // repeats what was typed.
    QVERIFY(!model->setData(model->index(rowOf(*model, "10100"), 2), QStringLiteral("abc")));
    QVERIFY(b.prompter.last().contains(QStringLiteral("abc")));
    child<QPushButton>(screen, "recalcButton")->click();
    // After 再計算, 流動資産合計 is 1,700,000 + 100,000 = 1,800,000.
    QCOMPARE(model->rows()[static_cast<std::size_t>(rowOf(*model, "10290"))].amount, Money::fromYen(1800000));
    // Only accept() writes the keyed amount to the books; the check after it reads the stored
    // value.
    screen.accept();
    QCOMPARE(b.opening(1, "10100"), Money::fromYen(600000));
    QCOMPARE(b.session.currentUnit, -1);
}

void YearEndScreensTest::openingBalancesSubAccountsAndUnits() {
    Books b;
    b.session.setCurrentUnit(2, QStringLiteral("事業"));
    TKurikosi screen(b.session, b.prompter);
    // When the menu already has unit 2 selected, the screen opens on that unit instead of unit 1.
    QCOMPARE(screen.unit(), 2);
    auto* units = child<QComboBox>(screen, "units");
    // Unit 3 is the subtotal column. Choosing it is refused with a message, and both the screen's
    // unit and the combo stay on 2.
    screen.chooseUnit(3);
    QCOMPARE(b.prompter.last(), QStringLiteral("ここは[小計]であるので、選択できません。"));
    QCOMPARE(screen.unit(), 2);
    QCOMPARE(units->currentIndex(), 2);

    screen.chooseUnit(1);
    auto* grid = child<AmountGridView>(screen, "grid");
    auto* model = qobject_cast<AmountGridModel*>(grid->model());
    grid->setCurrentIndex(model->index(rowOf(*model, "10120"), 2));
    // The sub-account button appears only while the current cell belongs to an account with
    // sub-accounts.
    QVERIFY(child<QPushButton>(screen, "subAccountButton")->isVisibleTo(&screen));
    // runDialog replaces running the dialog modally, so the test drives TKurikosiHojo without
    // blocking. Keying 300,000 into the second row gives 1,300,000, up 100,000 from 1,200,000, so
    // that row held 200,000 before. openSubAccounts then writes the sum to the account.
    screen.runDialog = [](QDialog& d) {
        auto& sub = dynamic_cast<TKurikosiHojo&>(d);
        QCOMPARE(sub.windowTitle(), QStringLiteral("補助科目の繰越金設定"));
        QCOMPARE(sub.model()->rowCount(), 2);
        QVERIFY(sub.model()->setData(sub.model()->index(1, 2), QStringLiteral("300000")));
        sub.accept();
        QCOMPARE(sub.carried(), Money::fromYen(1300000));
    };
    screen.openSubAccounts();
    QCOMPARE(b.opening(1, "10120"), Money::fromYen(1300000));
    QCOMPARE(child<QLineEdit>(screen, "debitTotal")->text(), QStringLiteral("4,800,000"));

    // Unit 0: the sum of the units in the total, not keyed.
    screen.chooseUnit(0);
    // Choosing unit 0 shows the sum of the units in the total: 700,000 for cash. The grid is
    // read-only there, and the menu's unit 2 is left as it was.
    QCOMPARE(b.opening(0, "10100"), Money::fromYen(700000));
    QVERIFY(!(model->flags(model->index(rowOf(*model, "10100"), 2)) & Qt::ItemIsEditable));
    QCOMPARE(b.session.currentUnit, 2);
}

void YearEndScreensTest::openingBalanceSheetPrintout() {
    Books b;
    std::vector<ReportDocument> shown;
    TKurikosi screen(b.session, b.prompter);
    // The presenter collects each report document instead of showing it, so the printout's rows
    // and header can be checked here.
    screen.setReportPresenter([&shown](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
    screen.runDialog = [](QDialog& d) {
        auto& p = dynamic_cast<TKurikosiP&>(d);
        // The print dialog opens with a row height of 16 and a font size of 9.
        QCOMPARE(child<QSpinBox>(p, "rowHeight")->value(), 16);
        QCOMPARE(child<QSpinBox>(p, "fontSize")->value(), 9);
        child<QRadioButton>(p, "zeroAccounts1")->click();
        grab(p, "tkurikosip");
        child<QPushButton>(p, "printAButton")->click();
    };
    child<QPushButton>(screen, "printButton")->click();
    QCOMPARE(shown.size(), std::size_t(1));
    QVERIFY(shown[0].header.title.endsWith(QStringLiteral(" 開始貸借対照表")));
    QCOMPARE(shown[0].header.unitName, QStringLiteral("本部"));
    QCOMPARE(shown[0].nameFontSize, 8.0);
    // Zero accounts left out: cash is the first debit line, 未払金 the first credit line.
    QCOMPARE(shown[0].rows[0].cells.value(0), QStringLiteral("　　現金"));
    QCOMPARE(shown[0].rows[0].cells.value(2), QStringLiteral("　　未払金"));
}

// The grid model is fetched once and reused, so the later side and unit changes must refill the
// same model.
void YearEndScreensTest::previousYearFiguresKeyedAndTotalled() {
    Books b;
    TZennendo screen(b.session, b.prompter);
    screen.show();
    grab(screen, "tzennendo");
    auto* model = qobject_cast<AmountGridModel*>(child<AmountGridView>(screen, "grid")->model());
    const int dues = rowOf(*model, "41310");
    QVERIFY(dues >= 0);
    QVERIFY(model->setData(model->index(dues, 2), QStringLiteral("120000")));
    QVERIFY(model->setData(model->index(rowOf(*model, "51050"), 2), QStringLiteral("20000")));
    QVERIFY(!(model->flags(model->index(rowOf(*model, "41300"), 2)) & Qt::ItemIsEditable));
    child<QPushButton>(screen, "recalcButton")->click();
    QCOMPARE(child<QLineEdit>(screen, "creditTotal")->text(), QStringLiteral("120,000"));
    QCOMPARE(child<QLineEdit>(screen, "debitTotal")->text(), QStringLiteral("20,000"));
    // The line under the totals says why they differ.
    QCOMPARE(child<QLabel>(screen, "totalsNote")->text(),
             QStringLiteral(
                 "借方・貸方の差額 100,000 は、期首残高の行 0 と当期の正味財産増減額 100,000 の合計です。"));
    QVERIFY(child<QLabel>(screen, "totalsNote")->isVisible());
    // 受取会費 (FlgA 1) takes its small accounts.
    QCOMPARE(model->rows()[static_cast<std::size_t>(rowOf(*model, "41300"))].amount, Money::fromYen(120000));

    // Side 2 drops the receipt row 41310 but keeps the payment row 51050.
    screen.chooseSide(2);
    QVERIFY(rowOf(*model, "41310") < 0);
    QVERIFY(rowOf(*model, "51050") >= 0);
    screen.chooseUnit(3);
    QCOMPARE(b.prompter.last(), QStringLiteral("ここは[小計]であるので、選択できません。"));
    QCOMPARE(screen.unit(), 1);
    // In unit 0 on side 0, 41310 shows 120,000, because unit 1 is the only unit with a figure.
    screen.chooseUnit(0);
    screen.chooseSide(0);
    QCOMPARE(model->rows()[static_cast<std::size_t>(rowOf(*model, "41310"))].amount, Money::fromYen(120000));
    QCOMPARE(b.session.currentUnit, -1);
}

void YearEndScreensTest::newYearScreenRefusesAndRollsOver() {
    Books b;
    TSinnendo screen(b.session, b.prompter);
    screen.show();
    grab(screen, "tsinnendo");
    QCOMPARE(screen.pathField()->text(), QStringLiteral("2015/"));
    QCOMPARE(screen.boundary(), QDate(2016, 3, 31));
    QVERIFY(screen.windowTitle().startsWith(QStringLiteral("データパス名【")));

    // The old folder itself is refused before anything is asked.
    QVERIFY(!screen.execute());
    // The same-folder refusal is a single plain message, not a question, so the confirmation is
    // never reached.
    QCOMPARE(b.prompter.shown.size(), std::size_t(1));
    QVERIFY(!b.prompter.shown[0].question);
    QVERIFY(b.prompter.last().contains(QStringLiteral("前年度のデータフォルダと同じ")));

    // The work folder holds the closing year's period, as after reports of that year.
    totals::storePeriod(b.session.www, QDate(2015, 4, 1), QDate(2015, 4, 1), QDate(2016, 3, 31));
    // A usable folder is asked about; No makes nothing.
    screen.pathField()->setText(QStringLiteral("2016/"));
    b.prompter.clear();
    // The prompter answers questions from this queue. Answering No to the confirmation leaves the
    // 2016 folder uncreated and the data path unchanged.
    b.prompter.answers = {Answer::No};
    QVERIFY(!screen.execute());
    QCOMPARE(b.prompter.texts(),
             QStringList{QStringLiteral("新年度更新処理を実行しますが、実行してもよろしいでしょうか？")});
    QVERIFY(!QFileInfo::exists(b.folders.path(QStringLiteral("2016"))));
    QCOMPARE(b.session.dataPath, QStringLiteral("2015/"));

    // A successful roll-over switches the session to 2016/, fills the gauge and moves the year
    // start in Head to 2016-04-01. It also replaces the stored report period with the full new
    // year, 2016-04-01 to 2017-03-31.
    QVERIFY(screen.execute());
    QVERIFY(screen.rolledOver());
    QCOMPARE(b.session.dataPath, QStringLiteral("2016/"));
    QVERIFY(b.prompter.last().startsWith(QStringLiteral("新年度更新処理が終了しました。")));
    QCOMPARE(child<QProgressBar>(screen, "gauge")->value(), child<QProgressBar>(screen, "gauge")->maximum());
    QCOMPARE(b.session.aaa.scalar(QStringLiteral("SELECT \"会計期首\" FROM \"Head\"")).toDate(),
             QDate(2016, 4, 1));
    // Every report of the new folder opens on the new year.
    QCOMPARE(b.session.fiscalYearStart, QDate(2016, 4, 1));
    const totals::StoredPeriod period = totals::loadStoredPeriod(b.session.www);
    QCOMPARE(period.from, QDate(2016, 4, 1));
    QCOMPARE(period.to, QDate(2017, 3, 31));
}

// 再計算 of unit 0 on 繰越金設定 first shows the total-selection dialog: OK with unit 1 alone sums
// unit 1 only; cancel keeps the choices and sums nothing.
void YearEndScreensTest::openingBalancesOfTheTotalAskForItsUnitsFirst() {
    Books b;
    TKurikosi screen(b.session, b.prompter);
    screen.chooseUnit(0);
    // Removing unit 2 from the total brings cash down from 700,000 to 500,000, so unit 1 holds
    // 500,000 and unit 2 holds 200,000.
    QCOMPARE(b.opening(0, "10100"), Money::fromYen(700000)); // units 1 and 2
    int shown = 0;
    screen.runDialog = [&shown](QDialog& d) {
        auto* t = qobject_cast<Theigou*>(&d);
        QVERIFY(t);
        ++shown;
        grab(*t, "theigou-tkurikosi");
        t->grid()->item(1, 1)->setText(QString()); // unit 2 leaves the total
        t->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    };
    child<QPushButton>(screen, "recalcButton")->click();
    QCOMPARE(shown, 1);
    QCOMPARE(b.opening(0, "10100"), Money::fromYen(500000));

    b.prompter.shown.clear();
    screen.runDialog = [](QDialog& d) {
        auto* t = qobject_cast<Theigou*>(&d);
        QVERIFY(t);
        t->grid()->item(1, 1)->setText(QStringLiteral("1"));
        t->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    };
    child<QPushButton>(screen, "recalcButton")->click();
    // Cancelling the selection dialog shows only the cancellation text and leaves unit 0's sums as
    // the previous OK stored them.
    QCOMPARE(b.prompter.texts(), QStringList{consolidationCancelledText()});
    QCOMPARE(b.opening(0, "10100"), Money::fromYen(500000));
    QCOMPARE(b.session.currentUnit, -1);
}

// A boundary before the year's last day is asked about, saying what it means; No makes nothing.
void YearEndScreensTest::newYearScreenAsksAboutABoundaryBeforeTheYearsEnd() {
    Books b;
    TSinnendo screen(b.session, b.prompter);
    screen.pathField()->setText(QStringLiteral("2016/"));
    screen.setBoundary(QDate(2016, 1, 31));
    // The first Yes answers the general confirmation, and the second question is about the
    // boundary. Its text is the earlyBoundaryMeaning text for 2015-04-01 to 2016-01-31 followed by
    // the confirmation line.
    b.prompter.answers = {Answer::Yes, Answer::No};
    QVERIFY(!screen.execute());
    QCOMPARE(b.prompter.shown.size(), std::size_t(2));
    QVERIFY(b.prompter.shown[1].question);
    QCOMPARE(b.prompter.shown[1].text,
             *yearend::earlyBoundaryMeaning(QDate(2015, 4, 1), QDate(2016, 1, 31)) +
                 QStringLiteral("\nこの期日で新年度更新処理を実行してもよろしいですか？"));
    QVERIFY(!QFileInfo::exists(b.folders.path(QStringLiteral("2016"))));
    QCOMPARE(b.session.dataPath, QStringLiteral("2015/"));

    b.prompter.answers = {Answer::Yes, Answer::Yes};
    QVERIFY(screen.execute());
    QCOMPARE(b.session.dataPath, QStringLiteral("2016/"));
    // After a roll-over at the 2016-01-31 boundary, the new folder's denpyou1 holds 4 rows.
    QCOMPARE(b.session.aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\"")).toInt(), 4);
}

// QTEST_MAIN supplies the application object and main(). The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(YearEndScreensTest)
#include "yearendscreens_test.moc"
