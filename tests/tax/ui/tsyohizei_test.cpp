// SPDX-License-Identifier: GPL-3.0-or-later
// The screens of 消費税計算 on a small unit with tax classes at 10 %: Tsyohizei shows the work
// Head's period, refuses an impossible date, and opens Tsyohizei_fm on the collection; there
// switching 一括比例 / 個別対応 changes ② to ⑧ and leaves the base, ① and the ratios; the
// account tabs list every account until another tab is shown; "エクセル出力" hides on the
// worksheet tab; "印    刷" previews the shown tab. Tsyohizei2 opens the chosen listing and,
// under the simplified method, shows the tax payable. Without a unit both screens only show
// the main menu's message.
#include "app/ui/menuscreens.h"
#include "engine/unitfixture.h"
#include "engine/workstore.h"
#include "output/reporttablemodel.h"
#include "store/prompter.h"
#include "tax/ui/tsyohizei.h"
#include "tax/ui/tsyohizei2.h"
#include "tax/ui/tsyohizei_fm.h"
#include "widgets/reportgrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace k9;
using namespace k9::tax;

namespace {

// Unit 1 of a year from 2024-04-01 (in yen, tax included):
//   会費収入 (default class 21)  1,100,000 class 21: 課税売上 10 %
//   受取家賃 (default class 0)     500,000 class 0:  非課税売上
//   消耗品費 (default class 21)    220,000 class 21: 課税仕入 共通対応
//   研修費   (default class 22)    110,000 class 22: 課税仕入 課税売上対応
//   雑収入   (no default class)     30,000 no class
// 課税標準額 1,000,000, 消費税額 78,000; purchase tax 15,600 (common) and 7,800 (taxable use);
// 課税売上割合 1,000,000 / 1,500,000 = 66.66 %.
//   一括比例: (15,600 + 7,800) × 2/3 = 15,600; 差引 62,400; 地方 62,400 × 22/78 = 17,600;
//             合計 80,000.
//   個別対応: 7,800 + 15,600 × 2/3 = 18,200; 差引 78,000 − 18,200 = 59,800 → 59,800;
//             地方 59,800 × 22/78 = 16,866 → 16,800; 合計 76,600.
struct Books : test::UnitFixture {
    // The steps run in an order the later ones need: accounts exist before defaultClass updates
    // their rows, and vouchers exist before sideClass updates them by SNo, since an UPDATE that
    // matches no row changes nothing. storePeriod runs last and writes the whole year, 2024-04-01
    // to 2025-03-31, as the stored period that the screens open with.
    Books() {
        session.fiscalYearStart = QDate(2024, 4, 1);
        // 5130 雑収入 gets no defaultClass call below, which is what makes it the account without a
        // default class in the tab and unknown-class tests.
        account({.code = "1110", .a = 0, .b = 1, .c = 0, .name = "現金"});
        account({.code = "5110", .a = 0, .b = 2, .c = 1, .name = "会費収入"});
        account({.code = "5120", .a = 0, .b = 2, .c = 1, .name = "受取家賃"});
        account({.code = "5130", .a = 0, .b = 2, .c = 1, .name = "雑収入"});
        account({.code = "6110", .a = 0, .b = 2, .c = 0, .name = "消耗品費"});
        account({.code = "6120", .a = 0, .b = 2, .c = 0, .name = "研修費"});
        defaultClass("5110", 21);
        defaultClass("5120", 0);
        defaultClass("6110", 21);
        defaultClass("6120", 22);
        // Income vouchers put the income account in .r and cash in .l, and expense vouchers the
        // other way round. The SNo values 1 to 5 are the keys that sideClass uses.
        voucher(
            {.sNo = 1, .date = "2024-04-10", .l = "1110", .r = "5110", .amount = 1100000, .text = "会費"});
        voucher({.sNo = 2, .date = "2024-05-01", .l = "1110", .r = "5120", .amount = 500000, .text = "地代"});
        voucher({.sNo = 3, .date = "2024-06-01", .l = "6110", .r = "1110", .amount = 220000, .text = "用紙"});
        voucher({.sNo = 4, .date = "2024-07-01", .l = "6120", .r = "1110", .amount = 110000, .text = "研修"});
        voucher({.sNo = 5, .date = "2024-08-01", .l = "1110", .r = "5130", .amount = 30000, .text = "雑"});
        // Each class goes on the side that holds the income or expense account: RflgS for vouchers
        // 1 and 2, and LflgS for 3 and 4. Voucher 5 gets no class here, so
        // sidesOfAnUnknownClassAreNamed can give it one of its own.
        sideClass(1, "RflgS", 21);
        sideClass(2, "RflgS", 0);
        sideClass(3, "LflgS", 21);
        sideClass(4, "LflgS", 22);
        totals::storePeriod(session.www, session.fiscalYearStart, QDate(2024, 4, 1), QDate(2025, 3, 31));
    }
    // Writes the class into the FlgF column of the account's Mkamoku row. The code and the class
    // are put into the SQL text by arg(), so only the literal codes of this file are passed in.
    void defaultClass(const char* code, int cls) {
        session.aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgF\" = %1 WHERE \"code\" = '%2'")
                            .arg(cls)
                            .arg(QString::fromUtf8(code)));
    }
    // The column name is put into the SQL text as a quoted identifier, so the caller picks which
    // side of the voucher gets the class; the tests here pass only RflgS or LflgS.
    void sideClass(int sNo, const char* column, int cls) {
        session.aaa.run(QStringLiteral("UPDATE \"denpyou1\" SET \"%1\" = %2 WHERE \"SNo\" = %3")
                            .arg(QString::fromUtf8(column))
                            .arg(cls)
                            .arg(sNo));
    }
};

// A failing QVERIFY2 here returns from this helper only, after recording the failure; the calling
// test goes on with the box left unset.
void setBox(QWidget* screen, const char* name, int value) {
    auto* box = screen->findChild<QSpinBox*>(QString::fromUtf8(name));
    QVERIFY2(box, name);
    box->setValue(value);
}

// Gives -1 when no spin box has that name, so a missing box shows up as a failed QCOMPARE with a
// plain value instead of a null dereference.
int spin(QWidget* screen, const char* name) {
    auto* box = screen->findChild<QSpinBox*>(QString::fromUtf8(name));
    return box ? box->value() : -1;
}

// The worksheet table's amount in the 合計 column of the first line whose caption starts
// with `prefix`.
Money worksheetTotal(const ReportTable& t, const QString& prefix) {
    // Rows are scanned from the top and the first caption that matches wins, so a later line with
    // the same prefix is never read.
    for (const auto& row : t.rows) {
        if (row.cells.empty() || !row.cells.front().text.startsWith(prefix))
            continue;
        // Walking the cells from the right finds the rightmost amount cell, which this helper
        // takes as the 合計 column.
        for (auto it = row.cells.rbegin(); it != row.cells.rend(); ++it)
            if (it->kind == ReportCell::Kind::Amount)
                return it->amount;
        // A matching row with no amount cell ends the search with an empty Money instead of trying
        // later rows.
        return Money();
    }
    // A prefix that no row has also gives an empty Money, so two missing lines compare as equal.
    return Money();
}

} // namespace

class TsyohizeiTest : public QObject {
    Q_OBJECT
private slots:
    void openingShowsTheWorkHeadPeriod();
    void anImpossibleDateIsRefusedAndNothingIsComputed();
    void withoutAUnitBothScreensShowTheMenuMessage();
    void runOpensTheWorksheetAndTheMethodChangesTwoToEight();
    void accountTabsListEveryAccountUntilAnotherTabIsShown();
    void sidesOfAnUnknownClassAreNamed();
    void printAndExportFollowTheShownTab();
    void classSummaryOpensTheChosenListing_data();
    void classSummaryOpensTheChosenListing();
};

// A later period of 2024-06-01 to 2024-12-31 is stored over the constructor's full year, so the
// spin boxes must show the period stored last and not the fiscal year.
void TsyohizeiTest::openingShowsTheWorkHeadPeriod() {
    Books books;
    totals::storePeriod(books.session.www, books.session.fiscalYearStart, QDate(2024, 6, 1),
                        QDate(2024, 12, 31));
    RecordingPrompter prompter;
    Tsyohizei screen(books.session, prompter);
    QVERIFY(screen.prepare());
    QCOMPARE(spin(&screen, "fromYear"), 2024);
    QCOMPARE(spin(&screen, "fromMonth"), 6);
    QCOMPARE(spin(&screen, "fromDay"), 1);
    QCOMPARE(spin(&screen, "toYear"), 2024);
    QCOMPARE(spin(&screen, "toMonth"), 12);
    QCOMPARE(spin(&screen, "toDay"), 31);
    // The run button is the default button, so Enter in a spin box starts the run.
    QVERIFY(screen.runButton()->isDefault());
    // The year boxes take only 1990 to 2999; a year outside that range cannot be typed in.
    QCOMPARE(screen.findChild<QSpinBox*>(QStringLiteral("fromYear"))->minimum(), 1990);
    QCOMPARE(screen.findChild<QSpinBox*>(QStringLiteral("fromYear"))->maximum(), 2999);
    QVERIFY(prompter.shown.empty());
}

// The boxes are set one at a time and each value is valid by itself; only the whole date
// 2025-02-31 is impossible, and it is caught when run is clicked.
void TsyohizeiTest::anImpossibleDateIsRefusedAndNothingIsComputed() {
    Books books;
    RecordingPrompter prompter;
    Tsyohizei screen(books.session, prompter);
    QVERIFY(screen.prepare());
    bool opened = false;
    screen.setWorksheetRunner([&opened](Tsyohizei_fm&) { opened = true; });
    setBox(&screen, "toMonth", 2);
    setBox(&screen, "toDay", 31);
    setBox(&screen, "toYear", 2025);
    screen.runButton()->click();
    // The runner is never called, so the worksheet is never computed, and a single warning names
    // the impossible date in 年月日 form.
    QVERIFY(!opened);
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral(
                                   "終了日の日付（2025年2月31日）はありません。日付を確かめてください。")});
    QCOMPARE(prompter.shown.front().icon, MessageIcon::Warning);
    // The work Head keeps the period it had.
    const totals::StoredPeriod stored = totals::loadStoredPeriod(books.session.www);
    QCOMPARE(stored.to, QDate(2025, 3, 31));
}

// setCurrentUnit(-1, QString()) leaves the session with no unit, which is the case the menu
// message covers.
void TsyohizeiTest::withoutAUnitBothScreensShowTheMenuMessage() {
    Books books;
    books.session.setCurrentUnit(-1, QString());
    const MenuScreens screens = defaultMenuScreens();
    // Each menu entry gets its own prompter, so each one must show exactly the one message, with
    // no text carried over from the other entry.
    for (const auto& screen : {screens.taxCollection, screens.taxClassSummary}) {
        RecordingPrompter prompter;
        QVERIFY(screen);
        // The entry is called with a null parent; only its message is checked.
        screen(nullptr, books.session, prompter);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。")});
    }
}

// Every check sits inside the runner, which runs only when run is clicked, so the opened flag
// after the click proves the checks were reached at all.
void TsyohizeiTest::runOpensTheWorksheetAndTheMethodChangesTwoToEight() {
    Books books;
    RecordingPrompter prompter;
    Tsyohizei screen(books.session, prompter);
    QVERIFY(screen.prepare());
    bool opened = false;
    screen.setWorksheetRunner([&](Tsyohizei_fm& fm) {
        opened = true;
        auto* tabs = fm.findChild<QTabWidget*>(QStringLiteral("tabs"));
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 5);
        const QStringList captions = {"収入科目の集計", "支出科目の集計", "消費税計算", "仕訳明細一覧１",
                                      "仕訳明細一覧２"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs->tabText(i), captions[i]);
        // The worksheet tab is shown first, so the results and the grid are read from that tab.
        fm.setCurrentTab(static_cast<int>(TaxTab::Worksheet));

        // Before any radio click the results match 一括比例, which makes it the starting method. For
        // example, credit = (15,600 + 7,800) × 2/3 = 15,600.
        const Worksheet ikkatsu = fm.state().worksheet();
        QCOMPARE(ikkatsu.taxBase, Money::fromYen(1000000));
        QCOMPARE(ikkatsu.outputTax, Money::fromYen(78000));
        QCOMPARE(ikkatsu.credit, Money::fromYen(15600));
        QCOMPARE(ikkatsu.nationalNet, Money::fromYen(62400));
        QCOMPARE(ikkatsu.localPayable, Money::fromYen(17600));
        QCOMPARE(ikkatsu.grandTotal, Money::fromYen(80000));
        // The grid is copied before the switch, so the comparisons below see both methods side by
        // side.
        const ReportTable before = fm.shownTable(static_cast<int>(TaxTab::Worksheet));

        // apportion1 is the 個別対応 button. Its click recomputes at once: credit 7,800 + 15,600 × 2/3
        // = 18,200.
        auto* kobetsu = fm.findChild<QRadioButton*>(QStringLiteral("apportion1"));
        QVERIFY(kobetsu);
        kobetsu->click();
        const Worksheet k = fm.state().worksheet();
        QCOMPARE(k.credit, Money::fromYen(18200));
        QCOMPARE(k.nationalNet, Money::fromYen(59800));
        QCOMPARE(k.localPayable, Money::fromYen(16800));
        QCOMPARE(k.grandTotal, Money::fromYen(76600));
        // The base, the output tax and the ratio's numerator and denominator must be the same
        // under both methods; only the deduction side moves.
        QCOMPARE(k.taxBase, ikkatsu.taxBase);
        QCOMPARE(k.outputTax, ikkatsu.outputTax);
        QCOMPARE(k.taxableRatio.numerator, ikkatsu.taxableRatio.numerator);
        QCOMPARE(k.taxableRatio.denominator, ikkatsu.taxableRatio.denominator);
        // The grid follows at once: ② to ⑧ changed, ① did not.
        const ReportTable after = fm.shownTable(static_cast<int>(TaxTab::Worksheet));
        QCOMPARE(worksheetTotal(after, QStringLiteral("①")), worksheetTotal(before, QStringLiteral("①")));
        // Each line is checked by its 合計 amount, and the line's mark is passed to QVERIFY2 so a
        // failure names it.
        for (const char* line : {"②", "⑤", "⑥", "⑦", "⑧"})
            QVERIFY2(worksheetTotal(after, QString::fromUtf8(line)) !=
                         worksheetTotal(before, QString::fromUtf8(line)),
                     line);
        QCOMPARE(worksheetTotal(after, QStringLiteral("⑧")), Money::fromYen(76600));
        auto* ratio = fm.findChild<QLabel*>(QStringLiteral("ratio0_1"));
        QVERIFY(ratio);
        // 1,000,000 / 1,500,000 = 0.66666…, which is shown as 66.66 and not 66.67, so the ratio is
        // cut to two places, not rounded.
        QCOMPARE(ratio->text(), QStringLiteral("66.66"));
    });
    screen.runButton()->click();
    QVERIFY(opened);
    // On failure, QVERIFY2 prints every prompter text, one per line.
    QVERIFY2(prompter.shown.empty(), qPrintable(prompter.texts().join(QLatin1Char('\n'))));
}

void TsyohizeiTest::accountTabsListEveryAccountUntilAnotherTabIsShown() {
    Books books;
    RecordingPrompter prompter;
    Tsyohizei screen(books.session, prompter);
    QVERIFY(screen.prepare());
    screen.setWorksheetRunner([&](Tsyohizei_fm& fm) {
        // 会費収入, 受取家賃, 雑収入 and the total; after a change of tab 雑収入 (no default
        // class) is left out.
        QCOMPARE(fm.grid(0)->model()->rowCount(), 4);
        // Only showing another tab rebuilds tab 0's grid without 雑収入. Going back to tab 0 keeps 3
        // rows, so the full list exists only until the first change of tab.
        fm.setCurrentTab(1);
        QCOMPARE(fm.grid(0)->model()->rowCount(), 3);
        fm.setCurrentTab(0);
        QCOMPARE(fm.grid(0)->model()->rowCount(), 3);
    });
    screen.runButton()->click();
}

// Voucher 5's credit side gets class 99, which the tax tables are taken not to have. The run still
// opens the worksheet, and a single message lists that side as 伝票 00005-01 with its date, account,
// class and amount of 30,000.
void TsyohizeiTest::sidesOfAnUnknownClassAreNamed() {
    Books books;
    books.sideClass(5, "RflgS", 99);
    RecordingPrompter prompter;
    Tsyohizei screen(books.session, prompter);
    QVERIFY(screen.prepare());
    bool opened = false;
    screen.setWorksheetRunner([&opened](Tsyohizei_fm&) { opened = true; });
    screen.runButton()->click();
    QVERIFY(opened);
    QCOMPARE(prompter.texts(),
             QStringList{QStringLiteral("税区分の表にない区分（または日付に合う税率のない区分）の仕訳は、"
                                        "課税対象外として集計しました。\n"
                                        "伝票 00005-01　2024/08/01　5130 雑収入　区分99　30,000")});
}

// The report presenter is replaced by a lambda that only collects titles, so print clicks record
// the document instead of previewing it.
void TsyohizeiTest::printAndExportFollowTheShownTab() {
    Books books;
    RecordingPrompter prompter;
    Tsyohizei screen(books.session, prompter);
    QVERIFY(screen.prepare());
    QStringList titles;
    screen.setReportPresenter([&titles](QWidget*, const ReportDocument& doc) { titles << doc.header.title; });
    screen.setWorksheetRunner([&](Tsyohizei_fm& fm) {
        auto* exportButton = fm.findChild<QPushButton*>(QStringLiteral("exportSpreadsheet"));
        auto* print = fm.findChild<QPushButton*>(QStringLiteral("print"));
        QVERIFY(exportButton && print);
        // Every tab is shown in turn. isVisibleTo(&fm) checks the button against fm itself, so the
        // check holds without fm being on screen.
        for (int tab = 0; tab < kTaxTabCount; ++tab) {
            fm.setCurrentTab(tab);
            QCOMPARE(exportButton->isVisibleTo(&fm), tab != static_cast<int>(TaxTab::Worksheet));
            print->click();
        }
    });
    screen.runButton()->click();
    // Tabs 0 and 1 both print under 消費税計算, the worksheet tab under 消費税本則計算, and the two listing
    // tabs under 仕訳明細書（１）and（２）.
    QCOMPARE(titles, (QStringList{"消費税計算", "消費税計算", "消費税本則計算", "仕訳明細書（１）",
                                  "仕訳明細書（２）"}));
}

// The listing column picks the radio button listing0 or listing1, and the title follows only from
// it. The payable box is shown for taxMethod 1 and hidden for 2.
void TsyohizeiTest::classSummaryOpensTheChosenListing_data() {
    QTest::addColumn<int>("listing");
    QTest::addColumn<int>("taxMethod");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("payableShown");
    QTest::newRow("summary, simplified") << 0 << 1 << QStringLiteral("簡易消費税計算（１）") << true;
    QTest::newRow("sides, simplified") << 1 << 1 << QStringLiteral("簡易消費税計算（２）") << true;
    QTest::newRow("summary, none") << 0 << 2 << QStringLiteral("簡易消費税計算（１）") << false;
}

void TsyohizeiTest::classSummaryOpensTheChosenListing() {
    QFETCH(int, listing);
    QFETCH(int, taxMethod);
    QFETCH(QString, title);
    QFETCH(bool, payableShown);
    Books books;
    books.session.taxMethod = taxMethod;
    RecordingPrompter prompter;
    Tsyohizei2 screen(books.session, prompter);
    QVERIFY(screen.prepare());
    // The screen starts on the Summary listing in every row, so row "sides, simplified" must click
    // listing1 to change it.
    QCOMPARE(screen.listing(), SummaryListing::Summary);
    QStringList titles;
    screen.setReportPresenter([&titles](QWidget*, const ReportDocument& doc) { titles << doc.header.title; });
    screen.findChild<QRadioButton*>(QStringLiteral("listing%1").arg(listing))->click();
    screen.runButton()->click();
    QCOMPARE(titles, QStringList{title});
    auto* payable = screen.findChild<QGroupBox*>(QStringLiteral("payable"));
    QVERIFY(payable);
    QCOMPARE(payable->isVisibleTo(&screen), payableShown);
    // A result is kept even when the payable box is hidden, and payable1 holds 78,000 in all three
    // rows.
    QVERIFY(screen.lastResult().has_value());
    // Under the simplified method the 消費税額 of 課税標準額 1,000,000 is 78,000.
    QCOMPARE(screen.findChild<QLineEdit*>(QStringLiteral("payable1"))->text(), QStringLiteral("78,000"));
}

QTEST_MAIN(TsyohizeiTest)
#include "tsyohizei_test.moc"
