// SPDX-License-Identifier: GPL-3.0-or-later
// The rate tables' screen: both tabs show the stored rows; a row added and typed into on the
// 税率 tab (区分 chosen in its box) is saved and read back; a faulty cell is refused with the
// message and nothing stored; 閉じる with changes asks and Cancel keeps the screen open; a
// view-only login can look but not change. The period screens of 消費税計算 open it with
// "税率表".
#include "store/database.h"
#include "store/prompter.h"
#include "support/fixture.h"
#include "tax/taxtables.h"
#include "tax/ui/tsyohizei.h"
#include "tax/ui/tzeiritu.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace k9;
using namespace k9::tax;

namespace {

// QTableWidget::item gives null for a cell without an item, so only cells that the screen has
// already filled can be typed into.
void type(QTableWidget* grid, int row, int column, const QString& text) {
    grid->item(row, column)->setText(text);
}

// Gives null when the screen has no button of that name; thePeriodScreenOpensTheRateTables checks
// for that before using it.
QPushButton* button(QWidget* screen, const char* name) {
    return screen->findChild<QPushButton*>(QString::fromUtf8(name));
}

} // namespace

class TzeirituTest : public QObject {
    Q_OBJECT
private slots:
    void bothTabsShowTheStoredRows();
    void anAddedRowIsSavedAndReadBack();
    void aFaultyCellIsRefusedAndNothingStored();
    void closingWithChangesAsksAndCancelStays();
    void aViewOnlyLoginCannotChangeTheTables();
    void thePeriodScreenOpensTheRateTables();
};

// The fixture's stored tables give 5 rate rows and 4 transitional rows; row 3 is 10% with a
// national part of 7.8.
void TzeirituTest::bothTabsShowTheStoredRows() {
    test::SessionFixture f;
    RecordingPrompter prompter;
    Tzeiritu screen(f.session, prompter);
    QCOMPARE(screen.windowTitle(), QStringLiteral("消費税の税率表"));
    QCOMPARE(screen.tabs()->tabText(0), QStringLiteral("税率"));
    QCOMPARE(screen.tabs()->tabText(1), QStringLiteral("経過措置（適格請求書のない仕入）"));
    QTableWidget* rates = screen.grid(RateTableTab::Rates);
    QCOMPARE(rates->rowCount(), 5);
    QCOMPARE(rates->horizontalHeaderItem(4)->text(), QStringLiteral("税率（%）"));
    QCOMPARE(rates->item(3, ratecol::Name)->text(), QStringLiteral("10%"));
    QCOMPARE(rates->item(3, ratecol::National)->text(), QStringLiteral("7.8"));
    // 区分 is a combo box placed in the cell, not item text, so it is read through cellWidget and
    // currentText.
    auto* kind = qobject_cast<QComboBox*>(rates->cellWidget(4, ratecol::Kind));
    QVERIFY(kind);
    QCOMPARE(kind->currentText(), QStringLiteral("軽減"));
    QTableWidget* transitional = screen.grid(RateTableTab::Transitional);
    QCOMPARE(transitional->rowCount(), 4);
    QCOMPARE(transitional->item(0, ratecol::Percent)->text(), QStringLiteral("80"));
    QVERIFY(prompter.shown.empty());
}

void TzeirituTest::anAddedRowIsSavedAndReadBack() {
    test::SessionFixture f;
    RecordingPrompter prompter;
    Tzeiritu screen(f.session, prompter);
    QTableWidget* rates = screen.grid(RateTableTab::Rates);
    // The reduced rate in row 4 is closed on 2027/09/30 so the new row can start on the next day.
    // rateOn then gives 800 for 2027-09-30 and 500 for 2027-10-01; a typed "5" is stored as 500.
    type(rates, 4, ratecol::To, QStringLiteral("2027/09/30"));
    // add appends a sixth row and makes it current, which leaves it as row index 5.
    button(&screen, "add")->click();
    QCOMPARE(rates->rowCount(), 6);
    QCOMPARE(rates->currentRow(), 5);
    type(rates, 5, ratecol::Name, QStringLiteral("軽減5%"));
    type(rates, 5, ratecol::From, QStringLiteral("2027/10/01"));
    type(rates, 5, ratecol::Total, QStringLiteral("5"));
    type(rates, 5, ratecol::National, QStringLiteral("3.9"));
    type(rates, 5, ratecol::LocalNumerator, QStringLiteral("22"));
    type(rates, 5, ratecol::LocalDenominator, QStringLiteral("78"));
    qobject_cast<QComboBox*>(rates->cellWidget(5, ratecol::Kind))->setCurrentText(QStringLiteral("軽減"));
    // The other tab is shown and its last row made current, so remove deletes that row: 4 rows
    // become 3.
    screen.tabs()->setCurrentIndex(1);
    QTableWidget* transitional = screen.grid(RateTableTab::Transitional);
    transitional->setCurrentCell(3, 0);
    button(&screen, "remove")->click();
    QCOMPARE(transitional->rowCount(), 3);
    // One save writes both tabs, shows one message and clears the modified flag.
    button(&screen, "save")->click();
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(prompter.shown[0].text, QStringLiteral("税率表を保存しました。"));
    QVERIFY(!screen.editor().modified());

    // The tables are loaded again from the database, so the checks see what was stored and not
    // what the grid holds.
    const TaxTables t = TaxTables::load(f.session.aaa);
    const TaxRate* reduced = t.rateOn(RateKind::Reduced, QDate(2027, 10, 1));
    QVERIFY(reduced);
    QCOMPARE(reduced->name, QStringLiteral("軽減5%"));
    QCOMPARE(reduced->totalRate, 500);
    QCOMPARE(t.rateOn(RateKind::Reduced, QDate(2027, 9, 30))->totalRate, 800);
    QCOMPARE(t.transitional().size(), size_t(3));
    QCOMPARE(t.transitionalPercent(QDate(2031, 1, 1)), 0);
}

// The zeiritu rows are copied before and after the save; equal copies show that the refused save
// wrote nothing.
void TzeirituTest::aFaultyCellIsRefusedAndNothingStored() {
    test::SessionFixture f;
    const QStringList before = test::queryRows(f.session.aaa, QStringLiteral("SELECT * FROM zeiritu"));
    RecordingPrompter prompter;
    Tzeiritu screen(f.session, prompter);
    // Row index 2 is named 3 行目 in the message, and the cursor is expected on the Total column,
    // not on National where 6.5 was typed.
    type(screen.grid(RateTableTab::Rates), 2, ratecol::National, QStringLiteral("6.5"));
    button(&screen, "save")->click();
    QCOMPARE(prompter.shown.size(), size_t(1));
    QVERIFY(prompter.shown[0].text.startsWith(QStringLiteral("「税率」の 3 行目「税率（%）」: 税率が、")));
    QCOMPARE(test::queryRows(f.session.aaa, QStringLiteral("SELECT * FROM zeiritu")), before);
    // The typed text stays in the cell and the editor stays modified, so a refused save loses no
    // edit.
    QVERIFY(screen.editor().modified());
    QCOMPARE(screen.grid(RateTableTab::Rates)->item(2, ratecol::National)->text(), QStringLiteral("6.5"));
    // The cursor goes to the refused cell, on its tab.
    QCOMPARE(screen.tabs()->currentIndex(), 0);
    QCOMPARE(screen.grid(RateTableTab::Rates)->currentRow(), 2);
    QCOMPARE(screen.grid(RateTableTab::Rates)->currentColumn(), int(ratecol::Total));
}

// show() is needed so that isVisible tells whether close really shut the screen.
void TzeirituTest::closingWithChangesAsksAndCancelStays() {
    test::SessionFixture f;
    RecordingPrompter prompter;
    Tzeiritu screen(f.session, prompter);
    screen.show();
    type(screen.grid(RateTableTab::Transitional), 0, ratecol::Percent, QStringLiteral("90"));
    // Each answer in prompter.answers serves one question, so the list is set again before the
    // second close.
    prompter.answers = {Answer::Cancel};
    button(&screen, "close")->click();
    QVERIFY(screen.isVisible());
    QCOMPARE(prompter.shown.at(0).text, QStringLiteral("変更したデータを保存しますか。"));
    prompter.answers = {Answer::No};
    button(&screen, "close")->click();
    // No closes the screen without saving, so the transitional percent for 2024-01-01 is still the
    // stored 80.
    QVERIFY(!screen.isVisible());
    QCOMPARE(TaxTables::load(f.session.aaa).transitionalPercent(QDate(2024, 1, 1)), 80);
}

void TzeirituTest::aViewOnlyLoginCannotChangeTheTables() {
    test::SessionFixture f;
    // Write protection is set before the screen is built, and the grid still shows all 5 stored
    // rows.
    f.session.aaa.setWriteProtected(true);
    RecordingPrompter prompter;
    Tzeiritu screen(f.session, prompter);
    QCOMPARE(screen.grid(RateTableTab::Rates)->rowCount(), 5);
    for (const char* name : {"add", "remove", "save"})
        QVERIFY2(!button(&screen, name)->isEnabled(), name);
    // Close stays enabled, so a view-only login can still leave the screen.
    QVERIFY(button(&screen, "close")->isEnabled());
}

void TzeirituTest::thePeriodScreenOpensTheRateTables() {
    test::SessionFixture f;
    RecordingPrompter prompter;
    Tsyohizei period(f.session, prompter);
    QPushButton* rates = button(&period, "rates");
    QVERIFY(rates);
    QCOMPARE(rates->text(), QStringLiteral("税率表"));
    QVERIFY(rates->isEnabled());
    QString seen;
    // The zero-delay timer fires inside the modal loop that the click starts. It reads the
    // dialog's title and rejects it, which lets click() return; without the reject the test would
    // never get past the click.
    QTimer::singleShot(0, this, [&seen] {
        if (auto* w = qobject_cast<Tzeiritu*>(QApplication::activeModalWidget())) {
            seen = w->windowTitle();
            w->reject();
        }
    });
    rates->click();
    QCOMPARE(seen, QStringLiteral("消費税の税率表"));
}

QTEST_MAIN(TzeirituTest)
#include "tzeiritu_test.moc"
