// SPDX-License-Identifier: GPL-3.0-or-later
// The journal tabs of voucher entry on the offscreen platform: a search by description, a
// correction typed into the search grid and "変更確定" change exactly one journal row; a
// compound line cannot be edited; the list jumps to a voucher that the entry tab then shows;
// the check lists a stray tax class and clears it only after its own question.
#include "journal/journalfixture.h"
#include "journal/ui/journaltabs.h"
#include "journal/ui/tinput3.h"
#include "output/reporttablemodel.h"
#include "store/session.h"
#include "widgets/reportgrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace k9;

namespace {

struct Screen {
    test::JournalFixture f;
    TInput3 w{f.session, f.prompter};
    std::vector<ReportDocument> printed;
    Screen() {
        f.session.aaa.insertRow("Head", {{"会計期首", QDate(2015, 4, 1)}});
        f.addLine(1, 1, 1, "51100", 5000, "11100", 5000, QDate(2015, 5, 1));
        f.addLine(2, 1, 1, "52100", 3000, "11100", 1000, QDate(2015, 5, 2));
        f.addLine(2, 2, 1, "", 0, "11100", 2000, QDate(2015, 5, 2));
        f.addLine(3, 1, 1, "52100", 700, "11100", 700, QDate(2015, 6, 1));
        f.session.aaa.run("UPDATE denpyou1 SET tekiyou1 = '水道代 100%' WHERE SNo = 3");
        f.session.aaa.run("UPDATE denpyou1 SET tekiyou1 = '給料' WHERE SNo = 1");
        setJournalTabsPresenter([this](QWidget*, const ReportDocument& d) { printed.push_back(d); });
    }
    bool open() {
        if (!w.prepare())
            return false;
        w.show();
        QApplication::setActiveWindow(&w);
        return QTest::qWaitForWindowActive(&w);
    }
    // A snapshot of every journal row, to see what a step changed.
    QStringList journal() {
        QStringList out;
        Statement st = f.session.aaa.prepare("SELECT SNo, Sub_No, Lcode, Rcode, Lkingaku, Rkingaku, tekiyou1 "
                                             "FROM denpyou1 ORDER BY SNo, Sub_No");
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells << st.text(i);
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

class JournalTabsTest : public QObject {
    Q_OBJECT
private slots:
    void searchCorrectAndConfirmChangesOneRow();
    void compoundLinesCannotBeEdited();
    void searchGridFitsItsColumnsToTheWindow();
    void listChoosesTheVoucherTheEntryTabShows();
    void checkReportsAndFixesOnlyWhenAsked();
};

void JournalTabsTest::searchCorrectAndConfirmChangesOneRow() {
    Screen s;
    QVERIFY(s.open());
    s.w.tabs()->setCurrentIndex(2);
    JournalSearchTab* tab = s.w.searchTab();
    tab->dateFrom()->setText("2015/04/01");
    tab->dateTo()->setText("2016/03/31");
    tab->description()->setText("0%");
    tab->searchButton()->click();
    QCOMPARE(tab->model()->rowCount(), 1);
    QCOMPARE(tab->countLabel()->text(), QStringLiteral("1"));
    QCOMPARE(tab->debitTotal()->text(), QStringLiteral("700"));
    // Text that would open the statement finds nothing and changes nothing.
    const QStringList before = s.journal();
    tab->description()->setText("') or (1=1");
    tab->searchButton()->click();
    QCOMPARE(tab->model()->rowCount(), 0);
    QCOMPARE(s.journal(), before);

    tab->description()->setText("水道");
    tab->searchButton()->click();
    QCOMPARE(tab->model()->rowCount(), 1);
    // Typing 900 over the debit amount of the simple entry, then Enter.
    QTableView* grid = tab->grid();
    grid->setFocus();
    grid->setCurrentIndex(tab->model()->index(0, SearchGridModel::Lkingaku));
    QTest::keyClicks(grid, "9"); // the first key opens the cell's editor
    QTest::keyClicks(QApplication::focusWidget(), "00");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(tab->confirmButton()->isEnabled());
    QCOMPARE(s.journal(), before); // nothing written before 変更確定
    s.f.prompter.answers = {Answer::Yes};
    tab->confirmButton()->click();
    QCOMPARE(s.f.prompter.last(), QStringLiteral("変更したデータを保存しますか。"));
    QStringList expected = before;
    expected[3] = "3|1|52100|11100|900|900|水道代 100%";
    QCOMPARE(s.journal(), expected);
    QVERIFY(!tab->confirmButton()->isEnabled());
    // The totals under the grid follow the confirmed correction without a new search.
    QCOMPARE(tab->debitTotal()->text(), QStringLiteral("900"));
    QCOMPARE(tab->creditTotal()->text(), QStringLiteral("900"));
    QCOMPARE(tab->countLabel()->text(), QStringLiteral("1"));

    // A correction to a total line is refused by the voucher rules; nothing is written.
    grid->setCurrentIndex(tab->model()->index(0, SearchGridModel::Lcode));
    QVERIFY(tab->model()->setData(tab->model()->index(0, SearchGridModel::Lcode), "10000"));
    s.f.prompter.answers = {Answer::Yes};
    QVERIFY(!tab->confirmChanges());
    QVERIFY(s.f.prompter.last().startsWith(QStringLiteral("3-1 ")));
    QCOMPARE(s.journal(), expected);

    // The printout of the result names the unit searched; a search of every unit, "全部門".
    tab->printButton()->click();
    QCOMPARE(s.printed.size(), size_t(1));
    QCOMPARE(s.printed[0].header.title, QStringLiteral("仕訳検索一覧表"));
    QCOMPARE(s.printed[0].header.unitName, QStringLiteral("本部"));
    s.f.prompter.answers = {Answer::No};
    tab->allUnits()->click();
    tab->searchButton()->click();
    tab->printButton()->click();
    QCOMPARE(s.printed.size(), size_t(2));
    QCOMPARE(s.printed[1].header.unitName, QStringLiteral("全部門"));
}

void JournalTabsTest::compoundLinesCannotBeEdited() {
    Screen s;
    QVERIFY(s.open());
    s.w.tabs()->setCurrentIndex(2);
    JournalSearchTab* tab = s.w.searchTab();
    tab->dateFrom()->setText("2015/04/01");
    tab->dateTo()->setText("2016/03/31");
    tab->creditCode()->setText("11100");
    tab->searchButton()->click();
    QCOMPARE(tab->model()->rowCount(), 4);
    const QModelIndex compound = tab->model()->index(1, SearchGridModel::Lkingaku);
    QVERIFY(!(tab->model()->flags(compound) & Qt::ItemIsEditable));
    QCOMPARE(tab->model()->data(compound, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QVERIFY(!tab->model()->setData(compound, "1"));
    // A double-click opens the compound voucher on the entry tab.
    tab->grid()->doubleClicked(compound);
    QCOMPARE(s.w.tabs()->currentIndex(), 0);
    QCOMPARE(s.w.entry().voucherNo(), 2);
    QVERIFY(!s.w.entry().isNewMode());
}

void JournalTabsTest::searchGridFitsItsColumnsToTheWindow() {
    Screen s;
    const QString longName = QStringLiteral("事業費／消耗什器備品費及び修繕費の長い科目名");
    s.f.session.aaa.run("UPDATE kamoku SET 科目名 = ?1 WHERE code = '52100'", {"　　" + longName});
    s.f.session.aaa.run("UPDATE denpyou1 SET FlgU = 0, FlgV = 0 WHERE SNo = 1");
    s.f.session.aaa.run("UPDATE denpyou1 SET FlgU = 1, FlgV = 1 WHERE SNo = 3");
    QVERIFY(s.open());
    s.w.resize(1366, 740);
    s.w.tabs()->setCurrentIndex(2);
    JournalSearchTab* tab = s.w.searchTab();
    tab->dateFrom()->setText("2015/04/01");
    tab->dateTo()->setText("2016/03/31");
    // A grid lower than the result: the search ends on the last row, in view.
    tab->grid()->setFixedHeight(tab->grid()->horizontalHeader()->height() + 2 * 30);
    QTRY_VERIFY(tab->grid()->height() < 150);
    QVERIFY(tab->runSearch());
    SearchGridModel* model = tab->model();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(tab->grid()->currentIndex().row(), 3);
    QVERIFY(tab->grid()->verticalScrollBar()->value() > 0);
    QCOMPARE(tab->grid()->rowAt(tab->grid()->viewport()->height() - 2), 3);
    tab->grid()->setMinimumHeight(0);
    tab->grid()->setMaximumHeight(QWIDGETSIZE_MAX);

    // *1 and *2 are blank on an unmarked line, whether it holds 0 or nothing; a mark shows.
    struct Flags {
        int row;
        const char* shown;
    };
    for (const Flags& f : {Flags{0, ""}, Flags{1, ""}, Flags{2, ""}, Flags{3, "1"}})
        for (int column : {int(SearchGridModel::FlgU), int(SearchGridModel::FlgV)}) {
            QCOMPARE(model->index(f.row, column).data().toString(), QString::fromUtf8(f.shown));
            QCOMPARE(model->index(f.row, column).data(Qt::EditRole).toString(), QString::fromUtf8(f.shown));
        }

    // Columns as wide as their content, names capped and cut on one line with the whole
    // name as the tip, so that 摘要名1 starts well inside a 1366-wide window.
    QTableView* grid = tab->grid();
    QVERIFY(!grid->wordWrap());
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < SearchGridModel::ColumnCount; ++c)
        QVERIFY2(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c) - 1,
                 qPrintable(model->headerData(c, Qt::Horizontal).toString()));
    QVERIFY(grid->columnWidth(SearchGridModel::SNo) < 100);
    QVERIFY(grid->columnWidth(SearchGridModel::FlgU) < 60);
    const int nameWidth = grid->columnWidth(SearchGridModel::Lname);
    QVERIFY(nameWidth < fm.horizontalAdvance(longName));
    QCOMPARE(model->index(1, SearchGridModel::Lname).data().toString(), longName);
    QCOMPARE(model->index(1, SearchGridModel::Lname).data(Qt::ToolTipRole).toString(), longName);
    const int descriptionAt = grid->columnViewportPosition(SearchGridModel::Tekiyou1);
    QVERIFY2(
        descriptionAt + 100 < grid->viewport()->width(),
        qPrintable(QStringLiteral("摘要名1 at %1 of %2").arg(descriptionAt).arg(grid->viewport()->width())));
}

void JournalTabsTest::listChoosesTheVoucherTheEntryTabShows() {
    Screen s;
    QVERIFY(s.open());
    s.w.tabs()->setCurrentIndex(1);
    JournalListTab* list = s.w.listTab();
    list->byNumber()->click();
    QCOMPARE(list->rows().size(), size_t(4));
    QVERIFY(!s.w.voucherToOpen());
    list->grid()->setFocus();
    list->grid()->setCurrentIndex(list->grid()->reportModel()->index(0, 0));
    QVERIFY(s.w.voucherToOpen());
    QCOMPARE(s.w.voucherToOpen()->first, 1);
    s.w.tabs()->setCurrentIndex(0);
    QCOMPARE(s.w.entry().voucherNo(), 1);
    QCOMPARE(s.w.entry().line(0).debit.code, QStringLiteral("51100"));
    // "当日絞込" shows the day of the entry tab's date.
    s.w.tabs()->setCurrentIndex(1);
    list->todayButton()->click();
    QCOMPARE(list->rows().size(), size_t(1));
    list->printButton()->click();
    QCOMPARE(s.printed.size(), size_t(1));
    QCOMPARE(s.printed[0].header.title, QStringLiteral("仕訳一覧表"));
}

void JournalTabsTest::checkReportsAndFixesOnlyWhenAsked() {
    Screen s;
    s.f.session.aaa.run("UPDATE denpyou1 SET LflgS = 3 WHERE SNo = 3"); // water has no default class
    QVERIFY(s.open());
    s.w.tabs()->setCurrentIndex(3);
    JournalCheckTab* tab = s.w.checkTab();
    tab->checkButton()->click();
    QCOMPARE(tab->findings().size(), size_t(1));
    QCOMPARE(tab->findings()[0].memo, QStringLiteral("消費税区分が不要です"));
    QCOMPARE(s.f.session.www.rowCount("WTBL10"), 1);
    QCOMPARE(s.f.session.aaa.scalar("SELECT LflgS FROM denpyou1 WHERE SNo = 3").toInt(), 3);
    QVERIFY(tab->fixButton()->isEnabled());
    s.f.prompter.answers = {Answer::No};
    tab->fixButton()->click();
    QCOMPARE(s.f.session.aaa.scalar("SELECT LflgS FROM denpyou1 WHERE SNo = 3").toInt(), 3);
    s.f.prompter.answers = {Answer::Yes};
    tab->fixButton()->click();
    QVERIFY(s.f.session.aaa.scalar("SELECT LflgS FROM denpyou1 WHERE SNo = 3").isNull());
    QCOMPARE(s.f.prompter.last(),
             QStringLiteral(
                 "点検の結果、不正な伝票はありませんでした。ただし、仕訳の間違いなどは点検の対象外です。"));
    QVERIFY(!tab->fixButton()->isEnabled());
}

QTEST_MAIN(JournalTabsTest)
#include "journaltabs_test.moc"
