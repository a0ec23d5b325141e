// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly totals screen on a small unit: the three tabs with their month captions, the
// two views (switching back gives the first figures), "０円科目の表示", the stop on an invalid
// sub-account (the message names the vouchers and every tab stays empty), and the print
// dialog with Regist row 210 and its printout.
#include "engine/runtotals.h"
#include "reports/trialbalancefixture.h"
#include "statements/monthlyreport.h"
#include "statements/ui/ttukibetu.h"
#include "statements/ui/ttukibetupform.h"
#include "store/prompter.h"
#include "store/registrows.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using namespace k9;

namespace {

struct Screen {
    test::TrialBalanceUnit unit;
    RecordingPrompter prompter;
    std::vector<ReportDocument> shown;
    std::unique_ptr<Ttukibetu> screen;

    explicit Screen(bool open = true) {
        // A monthly period with an invalid start date, an end of 2015-09-30 and two zeros is
        // stored before any screen is made.
        storeMonthlyPeriod(unit.session, {QDate(), QDate(2015, 9, 30), 0, 0});
        // Passing false leaves the screen unmade, so a test can change the data first and then
        // call make.
        if (open)
            make();
    }
    void make() {
        // Messages shown while the screen is constructed land in prompter.shown.
        screen = std::make_unique<Ttukibetu>(unit.session, prompter);
        screen->setReportPresenter([this](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
    }
    QAbstractItemModel* model(MonthlyTab tab) const { return screen->grid(static_cast<int>(tab))->model(); }
    // The grid text of the row with `code` in column `column`; "<none>" when the row is missing.
    QString cell(MonthlyTab tab, const QString& code, int column) const {
        QAbstractItemModel* m = model(tab);
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == code)
                return m->index(r, column).data().toString();
        return QStringLiteral("<none>");
    }
    // The grid's texts row by row, for comparing whole grids.
    QStringList gridTexts(MonthlyTab tab) const {
        QStringList out;
        QAbstractItemModel* m = model(tab);
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                out << m->index(r, c).data().toString();
        return out;
    }
};

} // namespace

class TtukibetuTest : public QObject {
    Q_OBJECT
private slots:
    // Declared here and defined below the class.
    void showsTabsMonthsAndViews();
    void zeroLineChoiceHidesZeroSumRows();
    void invalidSubAccountShowsNothing();
    void printDialogKeepsRow210AndPrints();
};

void TtukibetuTest::showsTabsMonthsAndViews() {
    Screen s;
    QVERIFY(s.prompter.shown.empty());
    QCOMPARE(s.screen->windowTitle().endsWith(QStringLiteral("本部")), true);
    QAbstractItemModel* bs = s.model(MonthlyTab::BalanceSheet);
    // Columns 2 to 13 are the twelve months from April 2015 to March 2016, and column 14 is the
    // total.
    QCOMPARE(bs->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" 15年04月"));
    QCOMPARE(bs->headerData(13, Qt::Horizontal).toString(), QStringLiteral(" 16年03月"));
    QCOMPARE(bs->headerData(14, Qt::Horizontal).toString(), QStringLiteral("合　　計"));
    // 10100 現金: +300 in April, −100 and +100 in June.
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 2), QStringLiteral("300"));
    // The total column is 300 + (-100) + 100 = 300.
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 14), QStringLiteral("300"));
    // Column 5 is the fourth month, July 2015.
    QCOMPARE(s.cell(MonthlyTab::Activity, "41000", 5), QStringLiteral("200"));
    // In the first view #1020 shows no text for April.
    QCOMPARE(s.cell(MonthlyTab::Funds, "#1020", 2), QString());
    const QStringList first = s.gridTexts(MonthlyTab::Activity);

    s.screen->findChild<QRadioButton*>("view1")->click();
    // The cumulative view shows 1,300 in April where the first view showed 300.
    QCOMPARE(s.screen->view(), MonthlyView::Cumulative);
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 2), QStringLiteral("1,300"));
    // Still 1,300 in March, since June's -100 and +100 cancel.
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 13), QStringLiteral("1,300"));
    // The total column stays empty in the cumulative view.
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 14), QString());
    QCOMPARE(s.cell(MonthlyTab::Funds, "#1020", 2), QStringLiteral("1,500"));
    QCOMPARE(s.cell(MonthlyTab::Funds, "41000", 7), QStringLiteral("500"));
    // Column 7 is September, the stored period's last month, and column 8 is October, past
    // 2015-09-30, so it is empty.
    QCOMPARE(s.cell(MonthlyTab::Funds, "41000", 8), QString());

    s.screen->findChild<QRadioButton*>("view0")->click();
    // Going back to view0 gives the same Activity texts as before the switch.
    QCOMPARE(s.gridTexts(MonthlyTab::Activity), first);
}

void TtukibetuTest::zeroLineChoiceHidesZeroSumRows() {
    Screen s;
    // Column 1 holds the account name.
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10300", 1), QStringLiteral("　仮払金"));
    s.screen->setShowZeroLines(false);
    // 仮払金 is hidden while 現金, which has figures, stays.
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10300", 1), QStringLiteral("<none>"));
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 1), QStringLiteral("　現金"));
    s.screen->findChild<QRadioButton*>("view1")->click();
    // The choice still holds in the cumulative view.
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10300", 1), QStringLiteral("<none>"));
}

void TtukibetuTest::invalidSubAccountShowsNothing() {
    Screen s(false);
    // FlgG is set to 11 on 10200 before the screen is made, so the check runs while it is
    // constructed.
    s.unit.session.aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgG\"=11 WHERE \"code\"='10200'"));
    s.make();
    QCOMPARE(s.prompter.shown.size(), std::size_t(1));
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("補助科目コード")));
    // The message names vouchers 5 and 7.
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("5")));
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("7")));
    // After the stop all three grids stay empty.
    for (MonthlyTab tab : {MonthlyTab::BalanceSheet, MonthlyTab::Activity, MonthlyTab::Funds})
        QCOMPARE(s.model(tab)->rowCount(), 0);
}

void TtukibetuTest::printDialogKeepsRow210AndPrints() {
    Screen s;
    s.screen->setCurrentTab(static_cast<int>(MonthlyTab::Activity));
    s.screen->findChild<QRadioButton*>("view1")->click();
    {
        // The form is built directly on the screen's figures and the cumulative view, without
        // going through the screen.
        TtukibetuPForm form(s.unit.session, s.prompter, s.screen->figures(), MonthlyView::Cumulative,
                            MonthlyTab::Activity);
        form.setReportPresenter([&](QWidget*, const ReportDocument& doc) { s.shown.push_back(doc); });
        QCOMPARE(form.statement(), MonthlyTab::Activity);
        // The form opens on default settings.
        QCOMPARE(form.settings(), MonthlyPrintSettings{});
        // "大科目の0円" is offered here, unlike on the statements, and hides once zeroLines0 is chosen.
        QVERIFY(form.majorZeroShown());
        form.findChild<QRadioButton*>("zeroLines0")->click();
        QVERIFY(!form.majorZeroShown());
        form.findChild<QRadioButton*>("range0")->click();
        form.findChild<QSpinBox*>("rowHeight")->setValue(7);
        form.findChild<QPushButton*>("printA")->click();
        QCOMPARE(s.shown.size(), std::size_t(1));
        QCOMPARE(s.shown[0].header.title, QStringLiteral("月別集計(消費収支計算書)累　計"));
        // The monthly printout is in landscape.
        QCOMPARE(s.shown[0].orientation, QPageLayout::Landscape);
        // The scope then destroys the form before its row is read back.
        form.done(QDialog::Accepted);
    }
    // Reads P1, P2 and S1 of the monthly print row; P1 and P2 come back as 0 and S1 holds the row
    // height 7 as text.
    const auto row = readRegistRow(s.unit.session.hm, kMonthlyPrintRegistId,
                                   {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("S1")});
    QVERIFY(row);
    QCOMPARE(row->at(0).toInt(), 0);
    QCOMPARE(row->at(1).toInt(), 0);
    QCOMPARE(row->at(2).toString(), QStringLiteral("7"));
    // A new form opens on the stored zero-line choice and row height, whatever view and tab it is
    // given.
    TtukibetuPForm again(s.unit.session, s.prompter, s.screen->figures(), MonthlyView::Delta,
                         MonthlyTab::Funds);
    QCOMPARE(again.settings().zeroLines, 0);
    QCOMPARE(again.settings().rowHeight, 7);
    QCOMPARE(again.statement(), MonthlyTab::Funds);
}

QTEST_MAIN(TtukibetuTest)
#include "ttukibetu_test.moc"
