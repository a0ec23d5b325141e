// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly totals screen on a small unit: the three tabs with their month captions, the
// two views (switching back gives the first figures), "０円科目の表示", the stop on an invalid
// sub-account (the message names the vouchers and every tab stays empty), and the print
// dialog with Regist row 210 and its printout.
#include "engine/runtotals.h"
#include "output/reportpages.h"
#include "reports/monthlyreport.h"
#include "reports/trialbalancefixture.h"
#include "reports/ui/ttukibetu.h"
#include "reports/ui/ttukibetupform.h"
#include "store/prompter.h"
#include "store/registrows.h"

#include <QBrush>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace k9;

namespace {

struct Screen {
    test::TrialBalanceUnit unit;
    RecordingPrompter prompter;
    std::vector<ReportDocument> shown;
    std::unique_ptr<Ttukibetu> screen;

    explicit Screen(bool open = true) {
        storeMonthlyPeriod(unit.session, {QDate(), QDate(2015, 9, 30), 0, 0});
        if (open)
            make();
    }
    void make() {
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
    void showsTabsMonthsAndViews();
    void zeroLineChoiceHidesZeroSumRows();
    void invalidSubAccountShowsNothing();
    void printDialogKeepsRow210AndPrints();
    void topMarginMovesThePrintedPage();
    void filesAreNamedAfterTitleAndView();
    void totalColumnIsLime();
    void codeAndNameStayWhileTheMonthsScrollToTotal();
};

void TtukibetuTest::showsTabsMonthsAndViews() {
    Screen s;
    QVERIFY(s.prompter.shown.empty());
    QCOMPARE(s.screen->windowTitle().endsWith(QStringLiteral("本部")), true);
    QAbstractItemModel* bs = s.model(MonthlyTab::BalanceSheet);
    QCOMPARE(bs->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" 15年04月"));
    QCOMPARE(bs->headerData(13, Qt::Horizontal).toString(), QStringLiteral(" 16年03月"));
    QCOMPARE(bs->headerData(14, Qt::Horizontal).toString(), QStringLiteral("合　　計"));
    // 10100 現金: +300 in April, −100 and +100 in June.
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 2), QStringLiteral("300"));
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 14), QStringLiteral("300"));
    QCOMPARE(s.cell(MonthlyTab::Activity, "41000", 5), QStringLiteral("200"));
    QCOMPARE(s.cell(MonthlyTab::Funds, "#1020", 2), QString());
    const QStringList first = s.gridTexts(MonthlyTab::Activity);

    s.screen->findChild<QRadioButton*>("view1")->click();
    QCOMPARE(s.screen->view(), MonthlyView::Cumulative);
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 2), QStringLiteral("1,300"));
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 13), QStringLiteral("1,300"));
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 14), QString());
    QCOMPARE(s.cell(MonthlyTab::Funds, "#1020", 2), QStringLiteral("1,500"));
    QCOMPARE(s.cell(MonthlyTab::Funds, "41000", 7), QStringLiteral("500"));
    QCOMPARE(s.cell(MonthlyTab::Funds, "41000", 8), QString());

    s.screen->findChild<QRadioButton*>("view0")->click();
    QCOMPARE(s.gridTexts(MonthlyTab::Activity), first);
}

void TtukibetuTest::zeroLineChoiceHidesZeroSumRows() {
    Screen s;
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10300", 1), QStringLiteral("　仮払金"));
    s.screen->setShowZeroLines(false);
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10300", 1), QStringLiteral("<none>"));
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 1), QStringLiteral("　現金"));
    s.screen->findChild<QRadioButton*>("view1")->click();
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10300", 1), QStringLiteral("<none>"));
}

void TtukibetuTest::invalidSubAccountShowsNothing() {
    Screen s(false);
    s.unit.session.aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgG\"=11 WHERE \"code\"='10200'"));
    s.make();
    QCOMPARE(s.prompter.shown.size(), std::size_t(1));
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("補助科目コード")));
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("5")));
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("7")));
    for (MonthlyTab tab : {MonthlyTab::BalanceSheet, MonthlyTab::Activity, MonthlyTab::Funds})
        QCOMPARE(s.model(tab)->rowCount(), 0);
}

void TtukibetuTest::printDialogKeepsRow210AndPrints() {
    Screen s;
    s.screen->setCurrentTab(static_cast<int>(MonthlyTab::Activity));
    s.screen->findChild<QRadioButton*>("view1")->click();
    {
        TtukibetuPForm form(s.unit.session, s.prompter, s.screen->figures(), MonthlyView::Cumulative,
                            MonthlyTab::Activity);
        form.setReportPresenter([&](QWidget*, const ReportDocument& doc) { s.shown.push_back(doc); });
        QCOMPARE(form.statement(), MonthlyTab::Activity);
        QCOMPARE(form.settings(), MonthlyPrintSettings{});
        QVERIFY(form.majorZeroShown());
        form.findChild<QRadioButton*>("zeroLines0")->click();
        QVERIFY(!form.majorZeroShown());
        form.findChild<QRadioButton*>("range0")->click();
        form.findChild<QSpinBox*>("rowHeight")->setValue(7);
        form.findChild<QPushButton*>("printA")->click();
        QCOMPARE(s.shown.size(), std::size_t(1));
        QCOMPARE(s.shown[0].header.title, QStringLiteral("月別集計(消費収支計算書)累　計"));
        QCOMPARE(s.shown[0].orientation, QPageLayout::Landscape);
        form.done(QDialog::Accepted);
    }
    const auto row = readRegistRow(s.unit.session.hm, kMonthlyPrintRegistId,
                                   {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("S1")});
    QVERIFY(row);
    QCOMPARE(row->at(0).toInt(), 0);
    QCOMPARE(row->at(1).toInt(), 0);
    QCOMPARE(row->at(2).toString(), QStringLiteral("7"));
    TtukibetuPForm again(s.unit.session, s.prompter, s.screen->figures(), MonthlyView::Delta,
                         MonthlyTab::Funds);
    QCOMPARE(again.settings().zeroLines, 0);
    QCOMPARE(again.settings().rowHeight, 7);
    QCOMPARE(again.statement(), MonthlyTab::Funds);
}

namespace {

// The first row of pixels (from the top of the page) that holds ink: where the title starts.
int firstInkRow(const QImage& page) {
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return y;
    return -1;
}

} // namespace

void TtukibetuTest::topMarginMovesThePrintedPage() {
    Screen s;
    TtukibetuPForm form(s.unit.session, s.prompter, s.screen->figures(), MonthlyView::Delta,
                        MonthlyTab::BalanceSheet);
    form.setReportPresenter([&](QWidget*, const ReportDocument& doc) { s.shown.push_back(doc); });
    auto* top = form.findChild<QSpinBox*>("topMargin");
    QVERIFY(top);
    QCOMPARE(top->value(), 10);
    // "上余白" in millimetres sets the space above the title; 行間隔 and the rows follow it.
    struct Case {
        int mm;
        double pixels;
    };
    std::vector<int> inkRows;
    std::vector<int> pageCounts;
    for (const Case& c : {Case{10, 37.795}, Case{40, 151.18}, Case{0, 0.0}}) {
        top->setValue(c.mm);
        form.findChild<QPushButton*>("printA")->click();
        const ReportDocument& doc = s.shown.back();
        QVERIFY(doc.topMargin.has_value());
        QVERIFY2(std::abs(*doc.topMargin - c.pixels) < 0.01, qPrintable(QString::number(*doc.topMargin)));
        QCOMPARE(reportGeometry(doc).bodyTop(), c.pixels + 118 + 26);
        inkRows.push_back(firstInkRow(renderReportPage(doc, 0)));
        pageCounts.push_back(paginate(doc).count());
    }
    // 30 mm more margin moves the title 30 mm (113 pixels at 96 dpi) down the page.
    QVERIFY2(std::abs(inkRows[1] - inkRows[0] - 113) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(inkRows[0]).arg(inkRows[1])));
    QVERIFY(inkRows[2] < inkRows[0]);
    QVERIFY(pageCounts[1] >= pageCounts[0]);
    // The margin is asked each time: closing keeps the other settings, not the margin.
    form.done(QDialog::Accepted);
    TtukibetuPForm again(s.unit.session, s.prompter, s.screen->figures(), MonthlyView::Delta,
                         MonthlyTab::BalanceSheet);
    QCOMPARE(again.findChild<QSpinBox*>("topMargin")->value(), 10);
}

void TtukibetuTest::filesAreNamedAfterTitleAndView() {
    Screen s;
    QTemporaryDir folder;
    struct Case {
        MonthlyTab tab;
        const char* view;
        const char* name;
    };
    for (const Case& c : {Case{MonthlyTab::BalanceSheet, "view0", "月 別 集 計(貸借対照表) 月間増減"},
                          Case{MonthlyTab::Activity, "view1", "月別集計(消費収支計算書) 累　計"},
                          Case{MonthlyTab::Funds, "view0", "月別集計(資金収支計算書) 月間増減"}}) {
        const QString name = QString::fromUtf8(c.name);
        s.screen->findChild<QRadioButton*>(QString::fromLatin1(c.view))->click();
        s.screen->setCurrentTab(static_cast<int>(c.tab));
        // The preview offers the name for its PDF, whatever the adjusting mark of the title.
        s.shown.clear();
        TtukibetuPForm form(s.unit.session, s.prompter, s.screen->figures(), s.screen->view(), c.tab);
        form.setReportPresenter([&](QWidget*, const ReportDocument& doc) { s.shown.push_back(doc); });
        form.findChild<QPushButton*>("printA")->click();
        QCOMPARE(s.shown.size(), std::size_t(1));
        QCOMPARE(s.shown[0].fileName, name);
        // The spreadsheet of "エクセル出力" is named after it too (blanks made "_").
        s.prompter.paths.push_back(folder.path());
        s.prompter.opened.clear();
        s.screen->exportSpreadsheet();
        QCOMPARE(s.prompter.opened.size(), 1);
        const QString written = QFileInfo(s.prompter.opened[0]).fileName();
        QString stem = name;
        stem.replace(QChar(u' '), QChar(u'_')).replace(QChar(0x3000), QChar(u'_'));
        QVERIFY2(written.startsWith(stem + QLatin1Char('_')) && written.endsWith(QStringLiteral(".xlsx")),
                 qPrintable(written));
        QCOMPARE(s.screen->table(static_cast<int>(c.tab)).fileName, name);
    }
}

void TtukibetuTest::totalColumnIsLime() {
    Screen s;
    for (MonthlyTab tab : {MonthlyTab::BalanceSheet, MonthlyTab::Activity, MonthlyTab::Funds}) {
        QAbstractItemModel* m = s.model(tab);
        QVERIFY(m->rowCount() > 0);
        const int total = 14;
        QCOMPARE(m->headerData(total, Qt::Horizontal).toString(), QStringLiteral("合　　計"));
        QCOMPARE(m->headerData(total, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(0, 255, 0));
        for (int r = 0; r < m->rowCount(); ++r) {
            QCOMPARE(m->index(r, total).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 0));
            QVERIFY(!m->index(r, total - 1).data(Qt::BackgroundRole).isValid());
        }
    }
}

// A large year: eleven-digit amounts in every month make the grid wider than the window
// (1366 wide on a screen, the offscreen screen's width in the test). 科目ｺｰﾄﾞ and 科目名 are
// frozen: scrolled to the end, the grid shows 合計 whole, clear of the frozen columns, which
// still show the names and follow the grid up and down.
void TtukibetuTest::codeAndNameStayWhileTheMonthsScrollToTotal() {
    Screen s(false);
    storeMonthlyPeriod(s.unit.session, {QDate(), QDate(2016, 3, 31), 0, 0});
    for (int m = 0; m < 12; ++m) {
        const QByteArray date = QDate(2015, 4, 15).addMonths(m).toString(Qt::ISODate).toLatin1();
        s.unit.voucher(
            {.sNo = 100 + m, .date = date.constData(), .l = "10100", .r = "41000", .amount = 98765432100});
    }
    s.make();
    s.screen->resize(1366, 700);
    s.screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.screen.get()));
    auto* grid = s.screen->grid(static_cast<int>(MonthlyTab::BalanceSheet));
    QCOMPARE(s.cell(MonthlyTab::BalanceSheet, "10100", 14),
             QStringLiteral("1,185,185,185,500")); // with the 300 of April

    auto* frozen = grid->findChild<QTableView*>(QStringLiteral("frozenColumns"));
    QVERIFY(frozen);
    QVERIFY(frozen->isVisible());
    QVERIFY(!frozen->isColumnHidden(0) && !frozen->isColumnHidden(1) && frozen->isColumnHidden(2));
    const int frozenWidth = grid->columnWidth(0) + grid->columnWidth(1);
    QCOMPARE(frozen->width(), frozenWidth);
    for (int c = 0; c < 2; ++c)
        QCOMPARE(frozen->columnWidth(c), grid->columnWidth(c));

    // The months are sized to their amounts: the grid is wider than the window.
    const int total = 14;
    QVERIFY(grid->columnWidth(2) >= grid->fontMetrics().horizontalAdvance(QStringLiteral("98,765,432,100")));
    QVERIFY(grid->columnViewportPosition(total) + grid->columnWidth(total) > grid->viewport()->width());
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QVERIFY(grid->columnViewportPosition(total) >= frozenWidth);
    QVERIFY(grid->columnViewportPosition(total) + grid->columnWidth(total) <= grid->viewport()->width());
    QCOMPARE(frozen->columnViewportPosition(1), grid->columnWidth(0)); // the names stay in place
    QCOMPARE(frozen->horizontalHeader()->height(), grid->horizontalHeader()->height());

    // Up and down together, whichever view is scrolled (the grid made lower than its rows).
    grid->setFixedHeight(grid->horizontalHeader()->height() + 5 * 22);
    QTRY_VERIFY(grid->verticalScrollBar()->maximum() > 0);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QTRY_COMPARE(frozen->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    QCOMPARE(frozen->rowAt(0), grid->rowAt(0));
    frozen->verticalScrollBar()->setValue(0);
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
    // The row chosen in one is the row of the other.
    grid->setCurrentIndex(grid->model()->index(3, total));
    QCOMPARE(frozen->selectionModel()->currentIndex().row(), 3);
}

QTEST_MAIN(TtukibetuTest)
#include "ttukibetu_test.moc"
