// SPDX-License-Identifier: GPL-3.0-or-later
// The quarterly report screen on a small unit: empty until "計算実行", the three tabs with
// their quarter columns for the chosen quarter, another quarter emptying them, every voucher
// counted whatever the period dialogs chose, the refusal without a selected unit, the stop on
// an invalid sub-account, "エクセル出力" of the shown tab, and the print dialog with its
// zero-line and small-account choices. Screenshots are written to $K9_SCREENSHOT_DIR when it
// is set.
#include "engine/runtotals.h"
#include "output/reportpages.h"
#include "reports/quarterlyreport.h"
#include "reports/trialbalancefixture.h"
#include "reports/ui/tshihanki.h"
#include "reports/ui/tshihankipform.h"
#include "store/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace k9;

namespace {

// open = false delays building the screen so a test can change the unit's data or session before
// the screen reads them.
struct Screen {
    test::TrialBalanceUnit unit;
    RecordingPrompter prompter;
    std::vector<ReportDocument> shown;
    std::unique_ptr<Tshihanki> screen;

    explicit Screen(bool open = true) {
        if (open)
            make();
    }
    void make() {
        screen = std::make_unique<Tshihanki>(unit.session, prompter);
        // The presenter is replaced so a print hands its document to `shown` instead of opening a
        // preview.
        screen->setReportPresenter([this](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
    }
    // A missing button fails the test and returns before any click.
    void click(const char* name) {
        auto* b = screen->findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        b->click();
    }
    // The tab enum is cast to the grid index the screen uses.
    QAbstractItemModel* model(QuarterlyTab tab) const { return screen->grid(static_cast<int>(tab))->model(); }
    // The grid text of the row with `key` (code or SNo) in `column`; "<none>" without the row.
    QString cell(QuarterlyTab tab, const QString& key, int column) const {
        // Rows are searched by column 0; the first match wins.
        QAbstractItemModel* m = model(tab);
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == key)
                return m->index(r, column).data().toString();
        return QStringLiteral("<none>");
    }
    QStringList headers(QuarterlyTab tab) const {
        QStringList out;
        QAbstractItemModel* m = model(tab);
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }
};

void saveScreenshot(QWidget& w, const QString& name) {
    // Without K9_SCREENSHOT_DIR nothing is grabbed or written.
    const QString dir = qEnvironmentVariable("K9_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // grab paints the widget into a pixmap, saved as name.png in that folder.
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

bool printsName(const ReportDocument& doc, const QString& name) {
    for (const ReportRow& row : doc.rows)
        if (row.cells.contains(name))
            return true;
    return false;
}

} // namespace

class TshihankiTest : public QObject {
    Q_OBJECT
private slots:
    void emptyUntilComputedThenTheQuarterBesideTheOneBefore();
    void everyVoucherCountsWhateverThePeriodDialogChose();
    void refusedWithoutASelectedUnit();
    void invalidSubAccountShowsNothing();
    void exportWritesTheShownTab();
    void printDialogChoosesTheLinesOfThePeriodicReport();
};

void TshihankiTest::emptyUntilComputedThenTheQuarterBesideTheOneBefore() {
    Screen s;
    // Opening the screen prompts nothing.
    QVERIFY(s.prompter.shown.empty());
    QVERIFY(s.screen->windowTitle().startsWith(QStringLiteral("データパス名【")));
    QVERIFY(s.screen->windowTitle().endsWith(QStringLiteral("本部")));
    // Buttons are named from quarter0, so quarter3 is the fourth quarter and quarter0 is the
    // default.
    QVERIFY(s.screen->findChild<QRadioButton*>("quarter0")->isChecked());
    QCOMPARE(s.screen->findChild<QRadioButton*>("quarter3")->text(), QStringLiteral("第四期"));
    // Every tab stays empty until compute is pressed.
    for (QuarterlyTab tab : {QuarterlyTab::BalanceSheet, QuarterlyTab::Activity, QuarterlyTab::Funds})
        QCOMPARE(s.model(tab)->rowCount(), 0);
    QCOMPARE(s.headers(QuarterlyTab::BalanceSheet),
             (QStringList{"科目ｺｰﾄﾞ", "科目名", "前年度繰越", "前四半期①", "当四半期②", "差異②－①",
                          "前四半期末", "当四半期末"}));
    QCOMPARE(s.headers(QuarterlyTab::Activity), (QStringList{"科目ｺｰﾄﾞ", "科目名", "前四半期①", "当四半期②",
                                                             "差異②－①", "前四半期累計", "当四半期累計"}));
    QCOMPARE(s.headers(QuarterlyTab::Funds).first(), QStringLiteral("番号"));

    // quarter1 selects the second quarter, July to September.
    s.click("quarter1");
    s.click("compute");
    QVERIFY(s.prompter.shown.empty());
    QCOMPARE(s.screen->findChild<QLabel*>("period")->text(), QStringLiteral("2015/07/01 ～ 2015/09/30"));
    // 現金: 1,000 brought forward, +300 in April, −100 and +100 in June, nothing in July–September.
    const QStringList cash = {"1,000", "300", "", "-300", "1,300", "1,300"};
    // Columns 2 to 7: 前年度繰越 1,000; 前四半期① 300 from April's +300 with June's −100 and +100
    // cancelling; 当四半期② empty; 差異 0 − 300 = −300; and an end of 1,300 both before and now.
    for (int c = 0; c < cash.size(); ++c)
        QCOMPARE(s.cell(QuarterlyTab::BalanceSheet, "10100", 2 + c), cash[c]);
    QCOMPARE(s.cell(QuarterlyTab::BalanceSheet, "10100", 1), QStringLiteral("　現金"));
    // 受取会費: 300 in April, 200 in July; the activity lines run cumulative.
    const QStringList fees = {"300", "200", "-100", "300", "500"};
    for (int c = 0; c < fees.size(); ++c)
        QCOMPARE(s.cell(QuarterlyTab::Activity, "41000", 2 + c), fees[c]);
    QCOMPARE(s.cell(QuarterlyTab::Activity, "51000", 1), QStringLiteral("　　消耗品費")); // after ／
    QCOMPARE(s.cell(QuarterlyTab::Funds, "100", 3), QStringLiteral("200"));
    QCOMPARE(s.cell(QuarterlyTab::Funds, "600", 6), QStringLiteral("1,500")); // the opening fund balance
    // The size is set before showing so the screenshots get a fixed width.
    s.screen->resize(1366, 700);
    s.screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.screen.get()));
    saveScreenshot(*s.screen, QStringLiteral("tshihanki_bs"));
    // The second screenshot is taken after switching to the funds tab.
    s.screen->setCurrentTab(static_cast<int>(QuarterlyTab::Funds));
    saveScreenshot(*s.screen, QStringLiteral("tshihanki_cf"));

    // Another quarter empties the tabs until it is computed.
    s.click("quarter0");
    // quarter() reports the index of the checked button.
    QCOMPARE(s.screen->quarter(), 0);
    QCOMPARE(s.model(QuarterlyTab::Activity)->rowCount(), 0);
    // The period label is cleared together with the grids.
    QVERIFY(s.screen->findChild<QLabel*>("period")->text().isEmpty());
    s.click("compute");
    // In the first quarter, April's 300 moves into column 3, the current quarter.
    QCOMPARE(s.cell(QuarterlyTab::Activity, "41000", 3), QStringLiteral("300"));
    QCOMPARE(s.cell(QuarterlyTab::Activity, "41000", 2), QString()); // 第一期 has no quarter before
    // Pressed again, it computes from scratch: the same figures.
    s.click("compute");
    // Column 6, the cumulative total, equals the quarter itself, 300, because the year starts with
    // this quarter.
    QCOMPARE(s.cell(QuarterlyTab::Activity, "41000", 6), QStringLiteral("300"));
}

void TshihankiTest::everyVoucherCountsWhateverThePeriodDialogChose() {
    Screen s(false);
    // Both August vouchers carry a flag, one FlgU and one FlgV, with amounts 40 and 2.
    s.unit.voucher({.sNo = 8, .date = "2015-08-10", .l = "10100", .r = "41000", .amount = 40, .flgU = 1});
    s.unit.voucher({.sNo = 9, .date = "2015-08-11", .l = "10100", .r = "41000", .amount = 2, .flgV = 1});
    // Totals are run with both flags set to 1, as a period dialog would choose, before the screen
    // is built.
    runTotals(s.unit.session, {QDate(2015, 4, 1), QDate(2016, 3, 31), 1, 1});
    s.make();
    s.click("quarter1");
    s.click("compute");
    // The quarter counts every voucher whatever the flags: July's 200 + 40 + 2 = 242.
    QCOMPARE(s.cell(QuarterlyTab::Activity, "41000", 3), QStringLiteral("242"));
    QCOMPARE(s.unit.session.adjustingVoucherMode, 1); // the period dialogs keep their choice
}

void TshihankiTest::refusedWithoutASelectedUnit() {
    Screen s(false);
    // Totals run first, so the refusal comes from the missing unit and not from missing totals.
    s.unit.runYear();
    s.unit.session.setCurrentUnit(-1, QString());
    s.make();
    s.click("compute");
    // Exactly one prompt, the error text for a unit that is not selected.
    QCOMPARE(
        s.prompter.texts(),
        QStringList{errorText(QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。"))});
    for (QuarterlyTab tab : {QuarterlyTab::BalanceSheet, QuarterlyTab::Activity, QuarterlyTab::Funds})
        QCOMPARE(s.model(tab)->rowCount(), 0);
}

void TshihankiTest::invalidSubAccountShowsNothing() {
    Screen s;
    // The SQL sets FlgG of account 10200 to 11 in the master.
    s.unit.session.aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgG\"=11 WHERE \"code\"='10200'"));
    s.click("quarter1");
    s.click("compute");
    // Exactly one message is shown, naming the sub-account code field and containing "5", and no
    // tab is filled.
    QCOMPARE(s.prompter.shown.size(), std::size_t(1));
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("補助科目コード")));
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("5")));
    for (QuarterlyTab tab : {QuarterlyTab::BalanceSheet, QuarterlyTab::Activity, QuarterlyTab::Funds})
        QCOMPARE(s.model(tab)->rowCount(), 0);
}

void TshihankiTest::exportWritesTheShownTab() {
    Screen s;
    s.click("quarter1");
    s.click("compute");
    s.screen->setCurrentTab(static_cast<int>(QuarterlyTab::Funds));
    QTemporaryDir folder;
    // The queued path answers the export's folder dialog; opened records the files the screen
    // opened afterwards.
    s.prompter.paths.push_back(folder.path());
    s.click("exportSpreadsheet");
    QCOMPARE(s.prompter.opened.size(), 1);
    const QString written = QFileInfo(s.prompter.opened[0]).fileName();
    // The file name is built from 定期報告書, the shown tab 収支計算書 and the quarter 第二期.
    QVERIFY2(written.startsWith(QStringLiteral("定期報告書__収支計算書_第二期")), qPrintable(written));
    QVERIFY(written.endsWith(QStringLiteral(".xlsx")));
}

void TshihankiTest::printDialogChoosesTheLinesOfThePeriodicReport() {
    Screen s;
    // Nothing computed yet: the print asks for "計算実行" first.
    s.click("print");
    // A print before compute shows one message and hands over no document.
    QCOMPARE(s.prompter.shown.size(), std::size_t(1));
    QVERIFY(s.shown.empty());
    // The prompt list is cleared so the final empty check covers only the prints below.
    s.prompter.shown.clear();

    // 受取会費 made a small account (FlgE 1).
    s.unit.session.aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgE\"=1 WHERE \"code\"='41000'"));
    // The small account flag must be set before compute reads the accounts.
    s.click("quarter1");
    s.click("compute");
    s.screen->setCurrentTab(static_cast<int>(QuarterlyTab::Activity));
    std::vector<QuarterlyPrintSettings> seen;
    QuarterlyPrintSettings choose;
    // The runner stands in for running the dialog: it records the settings the dialog opened with,
    // applies `choose` and presses execute.
    s.screen->setScreenRunner([&](QDialog& d) {
        auto& form = dynamic_cast<TshihankiPForm&>(d);
        seen.push_back(form.settings());
        saveScreenshot(form, QStringLiteral("tshihankipform"));
        form.setSettings(choose);
        form.findChild<QPushButton*>("execute")->click();
    });
    s.click("print");
    QCOMPARE(seen.size(), std::size_t(1));
    // The dialog opens with default settings, and `choose` is still default here, so the first
    // print uses defaults, which hide both the small account and the all-zero line.
    QCOMPARE(seen[0], QuarterlyPrintSettings{});
    QCOMPARE(s.shown.size(), std::size_t(1));
    const ReportDocument& doc = s.shown[0];
    QCOMPARE(doc.header.title, QStringLiteral("定期報告書　　損益計算書"));
    QVERIFY2(doc.header.periodFrom.startsWith(QStringLiteral("第二期   ")),
             qPrintable(doc.header.periodFrom));
    QVERIFY(doc.header.periodFrom.contains(QStringLiteral("～")));
    QCOMPARE(doc.header.unitName, QStringLiteral("本部"));
    QStringList heads;
    for (const ReportColumn& c : doc.columns)
        heads << c.caption;
    // Six captions: the account column plus five figure columns, with no 前年度繰越 column.
    QCOMPARE(heads, (QStringList{"科　　　　　　目", "前四半期", "当四半期", "差　　異", "前四半期末",
                                 "当四半期末"}));
    QVERIFY(!printsName(doc, QStringLiteral("　　受取会費")));
    QVERIFY(!printsName(doc, QStringLiteral("　　受取寄付金"))); // an all-zero input line (しない（正式）)
    // Subtotal lines are still printed while their detail lines are hidden.
    QVERIFY(printsName(doc, QStringLiteral("　経常収益計")));

    // Setting both choices to 0 makes the next print include the zero and small lines.
    choose = {.zeroLines = 0, .smallLines = 0};
    s.click("print");
    QVERIFY(printsName(s.shown.back(), QStringLiteral("　　受取会費")));
    QVERIFY(printsName(s.shown.back(), QStringLiteral("　　受取寄付金")));
    // Neither print raised a prompt.
    QVERIFY(s.prompter.shown.empty());
}

QTEST_MAIN(TshihankiTest)
#include "tshihanki_test.moc"
