// SPDX-License-Identifier: GPL-3.0-or-later
// The voucher entry window on the offscreen platform: a voucher typed through the keyboard
// flow (date, codes, Enter, amounts with "/", the credit amount copied by Enter, a
// description, F7) reaches the journal; "*" copies the line above; PageUp browses back and a
// correction is saved; closing with typed lines asks first. Regressions of issue 13: typing
// replaces a field reached by keys; unknown codes and bad amounts are said, never dropped;
// a date after the fiscal year's end is asked about; F5/F7/PageUp/PageDown work from any
// control; "書込完了" and amount formatting follow the cursor; Esc in the account picker fills
// nothing; the window fits a 1366×768 display.
#include "journal/journalfixture.h"
#include "journal/journaltexts.h"
#include "journal/ui/tinput3.h"
#include "store/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace k9;

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

void typeText(const QString& text) {
    QTest::keyClicks(focused(), text);
}

// Japanese text arrives through the input method as a committed string.
void typeJapanese(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(focused(), &event);
}

void press(Qt::Key key) {
    QTest::keyClick(focused(), key);
}

// Saves a picture of the window when K9_GRAB_DIR names a folder (for looking at the layout).
void grab(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("K9_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.grab().save(dir + '/' + name + ".png");
}

struct Screen {
    test::JournalFixture f;
    TInput3 w{f.session, f.prompter};
    bool open(std::optional<int> voucher = std::nullopt) {
        if (!w.prepare(voucher))
            return false;
        w.show();
        QApplication::setActiveWindow(&w);
        return QTest::qWaitForWindowActive(&w);
    }
    void typeDate() {
        w.yearField()->setFocus();
        w.yearField()->selectAll();
        typeText("2015");
        press(Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        typeText("6");
        press(Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        typeText("10");
        press(Qt::Key_Return);
    }
};

// The text a field shows and whether all of it is selected (typing then replaces it).
bool allSelected(QLineEdit* e) {
    return !e->text().isEmpty() && e->selectedText() == e->text();
}

// Presses Esc in whatever modal window opens next (the account picker).
void escapeNextModal() {
    QTimer::singleShot(50, [] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
    });
}

QString text(Database& aaa, const QString& sql) {
    return aaa.scalar(sql).toString().trimmed();
}

} // namespace

class TInput3Test : public QObject {
    Q_OBJECT
private slots:
    void typedVoucherReachesTheJournal();
    void starCopiesTheLineAboveAndCompoundVoucherSaves();
    void pageUpBrowsesBackAndACorrectionIsSaved();
    void closingWithTypedLinesAsks();
    void journalTabsAreShownAndEnabled();
    void typingReplacesAFieldReachedByKeys();
    void unknownCodesAndBadAmountsAreSaid();
    void dateAfterTheFiscalYearEndIsAsked();
    void keysWorkFromAnyControl();
    void escInTheAccountPickerFillsNothing();
    void fitsA1366x768Display();
};

void TInput3Test::typedVoucherReachesTheJournal() {
    Screen s;
    QVERIFY(s.open());
    QCOMPARE(s.w.modeLabel()->text(), journaltext::kNewMode);
    s.typeDate();
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::DebitCode)));
    typeText("52100");
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::DebitAmount)));
    typeText("12/"); // "/" appends 000
    QCOMPARE(s.w.field(0, TInput3::DebitAmount)->text(), QStringLiteral("12000"));
    typeText("."); // ignored
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::CreditCode)));
    typeText("11100");
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::CreditAmount)));
    press(Qt::Key_Return); // the debit amount is copied
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::Description1)));
    typeJapanese(QStringLiteral("水道代６月分"));
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::Description2)));
    QCOMPARE(s.w.field(0, TInput3::CreditAmount)->text(), QStringLiteral("12,000"));
    QCOMPARE(s.w.debitTotal()->text().trimmed(), QStringLiteral("12,000"));
    QCOMPARE(s.w.creditTotal()->text().trimmed(), QStringLiteral("12,000"));
    grab(s.w, "journal-screen");

    press(Qt::Key_F7);
    QVERIFY2(s.f.prompter.shown.empty(), qPrintable(s.f.prompter.last()));
    Database& aaa = s.f.session.aaa;
    QCOMPARE(aaa.rowCount("denpyou1"), 1);
    QCOMPARE(text(aaa, "SELECT Lcode FROM denpyou1 WHERE SNo = 1 AND Sub_No = 1"), QStringLiteral("52100"));
    QCOMPARE(text(aaa, "SELECT Rcode FROM denpyou1 WHERE SNo = 1"), QStringLiteral("11100"));
    QCOMPARE(aaa.scalar("SELECT Lkingaku FROM denpyou1 WHERE SNo = 1").toLongLong(), 12000LL);
    QCOMPARE(aaa.scalar("SELECT Rkingaku FROM denpyou1 WHERE SNo = 1").toLongLong(), 12000LL);
    QCOMPARE(text(aaa, "SELECT tekiyou1 FROM denpyou1 WHERE SNo = 1"), QStringLiteral("水道代６月分"));
    QCOMPARE(text(aaa, "SELECT hizuke FROM denpyou1 WHERE SNo = 1"), QStringLiteral("2015-06-10"));
    QCOMPARE(aaa.scalar("SELECT FlgT FROM denpyou1 WHERE SNo = 1").toInt(), 1);
    // The next voucher: new mode, empty lines, the same date.
    QVERIFY(s.w.savedLabel()->isVisible());
    QCOMPARE(s.w.modeLabel()->text(), journaltext::kNewMode);
    QVERIFY(s.w.field(0, TInput3::DebitCode)->text().isEmpty());
    QCOMPARE(s.w.dayField()->text(), QStringLiteral("10"));
    QCOMPARE(s.w.monthField()->text(), QStringLiteral("6"));
}

void TInput3Test::starCopiesTheLineAboveAndCompoundVoucherSaves() {
    Screen s;
    QVERIFY(s.open());
    s.typeDate();
    typeText("51100");
    press(Qt::Key_Return);
    typeText("3000");
    press(Qt::Key_Return); // 51100 has a default tax class: the class field
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::DebitTax)));
    QCOMPARE(s.w.field(0, TInput3::DebitTax)->text(), QStringLiteral("3"));
    press(Qt::Key_Return);
    typeText("11100");
    press(Qt::Key_Return);
    typeText("1000");
    press(Qt::Key_Return);
    typeJapanese(QStringLiteral("給料"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(1, TInput3::DebitCode)));
    typeText("*");
    QCOMPARE(s.w.field(1, TInput3::DebitCode)->text(), QStringLiteral("51100"));
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(1, TInput3::Description1)));
    // Line 2 becomes a credit of 2,000 only.
    s.w.field(1, TInput3::DebitCode)->setFocus();
    s.w.field(1, TInput3::DebitCode)->clear();
    s.w.field(1, TInput3::CreditAmount)->setFocus();
    s.w.field(1, TInput3::CreditAmount)->selectAll();
    typeText("2000");
    press(Qt::Key_F7);
    QVERIFY2(s.f.prompter.shown.empty(), qPrintable(s.f.prompter.texts().join('|')));
    QCOMPARE(s.f.session.aaa.scalar("SELECT SUM(Lkingaku) FROM denpyou1 WHERE SNo = 1").toLongLong(), 3000LL);
    QCOMPARE(s.f.session.aaa.scalar("SELECT SUM(Rkingaku) FROM denpyou1 WHERE SNo = 1").toLongLong(), 3000LL);
    QCOMPARE(s.f.session.aaa.scalar("SELECT LflgS FROM denpyou1 WHERE SNo = 1 AND Sub_No = 1").toInt(), 3);
    QVERIFY(s.f.session.aaa.scalar("SELECT Lcode FROM denpyou1 WHERE SNo = 1 AND Sub_No = 2")
                .toString()
                .isEmpty());
}

void TInput3Test::pageUpBrowsesBackAndACorrectionIsSaved() {
    Screen s;
    s.f.addLine(1, 1, 1, "52100", 100, "11100", 100);
    s.f.addLine(2, 1, 1, "52100", 200, "11100", 200);
    QVERIFY(s.open());
    press(Qt::Key_PageUp);
    QCOMPARE(s.w.entry().voucherNo(), 2);
    QCOMPARE(s.w.modeLabel()->text(), journaltext::kEditMode);
    press(Qt::Key_PageUp);
    QCOMPARE(s.w.entry().voucherNo(), 1);
    s.w.field(0, TInput3::DebitAmount)->setFocus();
    s.w.field(0, TInput3::DebitAmount)->selectAll();
    typeText("150");
    press(Qt::Key_Return);
    typeText("11100");
    press(Qt::Key_Return);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    typeText("150");
    press(Qt::Key_Return);
    // Browsing away asks; Cancel keeps the correction on screen.
    s.f.prompter.answers = {Answer::Cancel};
    press(Qt::Key_PageDown);
    QCOMPARE(s.f.prompter.last(), journaltext::kUnsavedCorrectionQuestion);
    QCOMPARE(s.w.entry().voucherNo(), 1);
    press(Qt::Key_F7);
    QCOMPARE(s.f.session.aaa.scalar("SELECT Lkingaku FROM denpyou1 WHERE SNo = 1").toLongLong(), 150LL);
    QCOMPARE(s.f.session.aaa.scalar("SELECT Rkingaku FROM denpyou1 WHERE SNo = 1").toLongLong(), 150LL);
    QCOMPARE(s.w.entry().voucherNo(), 1);
    QCOMPARE(s.w.modeLabel()->text(), journaltext::kEditMode);
    grab(s.w, "journal-screen-edit");
}

void TInput3Test::closingWithTypedLinesAsks() {
    Screen s;
    QVERIFY(s.open());
    s.typeDate();
    typeText("52100");
    press(Qt::Key_Return);
    s.f.prompter.answers = {Answer::Cancel};
    s.w.reject();
    QVERIFY(s.w.isVisible());
    QCOMPARE(s.f.prompter.last(), journaltext::kUnsavedQuestion);
    s.f.prompter.answers = {Answer::No};
    s.w.reject();
    QVERIFY(!s.w.isVisible());
    QCOMPARE(s.f.session.aaa.rowCount("denpyou1"), 0);
}

void TInput3Test::journalTabsAreShownAndEnabled() {
    Screen s;
    QVERIFY(s.open());
    QCOMPARE(s.w.tabs()->count(), 4);
    QCOMPARE(s.w.tabs()->tabText(0), journaltext::kEntryTab);
    QCOMPARE(s.w.tabs()->tabText(1), journaltext::kListTab);
    QCOMPARE(s.w.tabs()->tabText(2), journaltext::kSearchTab);
    QCOMPARE(s.w.tabs()->tabText(3), journaltext::kCheckTab);
    for (int i = 1; i < 4; ++i)
        QVERIFY(s.w.tabs()->isTabEnabled(i));
    QCOMPARE(s.w.unitBox()->count(), 4);
    QCOMPARE(s.w.unitBox()->currentText(), QStringLiteral("本部"));
    QCOMPARE(s.w.unitBox()->itemText(0), journaltext::kAllocationUnitName);
}

// After a save the day field is selected (typing "11" over "10" gives 11); on a correction
// an amount reached by Enter is selected (typing 300 over 12,500 gives 300).
void TInput3Test::typingReplacesAFieldReachedByKeys() {
    Screen s;
    QVERIFY(s.open());
    s.w.yearField()->setFocus();
    QVERIFY(allSelected(s.w.yearField()));
    typeText("2015");
    press(Qt::Key_Return);
    QVERIFY(allSelected(s.w.monthField()));
    typeText("6");
    press(Qt::Key_Return);
    QVERIFY(allSelected(s.w.dayField()));
    typeText("10");
    press(Qt::Key_Return);
    typeText("52100");
    press(Qt::Key_Return);
    typeText("12500");
    press(Qt::Key_Return);
    typeText("11100");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_F7);
    QCOMPARE(s.f.journalRows(), 1);

    QCOMPARE(focused(), static_cast<QWidget*>(s.w.dayField()));
    QVERIFY(allSelected(s.w.dayField()));
    typeText("11");
    QCOMPARE(s.w.dayField()->text(), QStringLiteral("11"));
    press(Qt::Key_Return);
    typeText("52100");
    press(Qt::Key_Return);
    typeText("7000");
    press(Qt::Key_Down); // to the next line's amount; this one is shown formatted
    QCOMPARE(s.w.field(0, TInput3::DebitAmount)->text(), QStringLiteral("7,000"));
    press(Qt::Key_Up);
    QVERIFY(allSelected(s.w.field(0, TInput3::DebitAmount)));
    press(Qt::Key_Right);
    typeText("11100");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_F7);
    QCOMPARE(text(s.f.session.aaa, "SELECT hizuke FROM denpyou1 WHERE SNo = 2"),
             QStringLiteral("2015-06-11"));

    // Correct voucher 1: Enter from the day field through the code reaches the amount.
    press(Qt::Key_PageUp);
    press(Qt::Key_PageUp);
    QCOMPARE(s.w.entry().voucherNo(), 1);
    QVERIFY(allSelected(s.w.dayField()));
    press(Qt::Key_Return);
    QVERIFY(allSelected(s.w.field(0, TInput3::DebitCode)));
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::DebitAmount)));
    QVERIFY(allSelected(s.w.field(0, TInput3::DebitAmount)));
    typeText("300");
    QCOMPARE(s.w.field(0, TInput3::DebitAmount)->text(), QStringLiteral("300"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::CreditAmount)));
    QVERIFY(allSelected(s.w.field(0, TInput3::CreditAmount)));
    typeText("300");
    press(Qt::Key_Return);
    press(Qt::Key_F7);
    QVERIFY2(s.f.prompter.shown.empty(), qPrintable(s.f.prompter.texts().join('|')));
    QCOMPARE(s.f.session.aaa.scalar("SELECT Lkingaku FROM denpyou1 WHERE SNo = 1").toLongLong(), 300LL);
    QCOMPARE(s.f.session.aaa.scalar("SELECT Rkingaku FROM denpyou1 WHERE SNo = 1").toLongLong(), 300LL);
}

// An unknown or non-postable code is said where it is typed and the cursor stays; amounts
// take only what an amount can be, and one that is not is said too.
void TInput3Test::unknownCodesAndBadAmountsAreSaid() {
    Screen s;
    QVERIFY(s.open());
    s.typeDate();
    QLineEdit* code = s.w.field(0, TInput3::DebitCode);
    typeText("99999");
    press(Qt::Key_Return);
    QCOMPARE(s.f.prompter.last(), journaltext::unknownAccount("99999"));
    QCOMPARE(focused(), static_cast<QWidget*>(code));
    QVERIFY(allSelected(code));
    typeText("10000");
    press(Qt::Key_Return);
    QCOMPARE(s.f.prompter.last(), journaltext::notPostableAccount("10000", "【資産の部】"));
    QCOMPARE(focused(), static_cast<QWidget*>(code));
    // Leaving by an arrow key is refused the same way.
    typeText("88888");
    press(Qt::Key_Right);
    QCOMPARE(s.f.prompter.last(), journaltext::unknownAccount("88888"));
    QCOMPARE(focused(), static_cast<QWidget*>(code));
    QVERIFY(s.w.entry().line(0).debit.code.isEmpty());
    typeText("52100");
    press(Qt::Key_Return);
    QCOMPARE(s.w.entry().line(0).debit.code, QStringLiteral("52100"));

    QLineEdit* amount = s.w.field(0, TInput3::DebitAmount);
    QCOMPARE(focused(), static_cast<QWidget*>(amount));
    typeText("12a3b");
    QCOMPARE(amount->text(), QStringLiteral("123"));
    amount->selectAll();
    typeText("-");
    s.f.prompter.clear();
    press(Qt::Key_Return);
    QCOMPARE(s.f.prompter.texts(), QStringList{journaltext::kInvalidAmount});
    QCOMPARE(focused(), static_cast<QWidget*>(amount));
    typeText("-500");
    press(Qt::Key_Return);
    QCOMPARE(s.w.entry().line(0).debit.amount, Money::fromYen(-500));
    QCOMPARE(amount->text(), QStringLiteral("-500"));
}

void TInput3Test::dateAfterTheFiscalYearEndIsAsked() {
    Screen s;
    QVERIFY(s.open());
    s.w.yearField()->setFocus();
    typeText("2016");
    press(Qt::Key_Return);
    typeText("4");
    press(Qt::Key_Return);
    typeText("5");
    press(Qt::Key_Return);
    typeText("52100");
    press(Qt::Key_Return);
    typeText("800");
    press(Qt::Key_Return);
    typeText("11100");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    s.f.prompter.answers = {Answer::No};
    press(Qt::Key_F7);
    QCOMPARE(s.f.prompter.texts(), QStringList{journaltext::afterFiscalYearEnd(QDate(2016, 3, 31))});
    QCOMPARE(s.f.journalRows(), 0);
    // Enter on the question keeps the voucher unsaved: いいえ is the default button.
    QCOMPARE(s.f.prompter.shown.back().defaultAnswer, Answer::No);
    QVERIFY(!s.w.savedLabel()->isVisible());
    s.f.prompter.answers = {Answer::Yes};
    press(Qt::Key_F7);
    QCOMPARE(s.f.journalRows(), 1);
    QVERIFY(s.w.savedLabel()->isVisible());
    QCOMPARE(text(s.f.session.aaa, "SELECT hizuke FROM denpyou1"), QStringLiteral("2016-04-05"));
}

// F5, F7, PageUp and PageDown from the unit drop-down, a tick and a button; "書込完了"
// clears when another voucher is shown.
void TInput3Test::keysWorkFromAnyControl() {
    Screen s;
    s.f.addLine(1, 1, 1, "52100", 100, "11100", 100);
    s.f.addLine(2, 1, 1, "52100", 200, "11100", 200);
    QVERIFY(s.open());
    s.w.unitBox()->setFocus();
    press(Qt::Key_PageUp);
    QCOMPARE(s.w.entry().voucherNo(), 2);
    QCheckBox* adjusting = nullptr;
    for (auto* box : s.w.findChildren<QCheckBox*>())
        if (box->text() == journaltext::kAdjusting)
            adjusting = box;
    QVERIFY(adjusting);
    adjusting->setFocus();
    press(Qt::Key_PageUp);
    QCOMPARE(s.w.entry().voucherNo(), 1);
    press(Qt::Key_PageDown);
    QCOMPARE(s.w.entry().voucherNo(), 2);
    s.w.saveButton()->setFocus();
    press(Qt::Key_F5);
    QVERIFY(s.w.entry().isNewMode());

    s.typeDate();
    typeText("52100");
    press(Qt::Key_Return);
    typeText("900");
    press(Qt::Key_Return);
    typeText("11100");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    adjusting->setFocus();
    press(Qt::Key_F7);
    QCOMPARE(s.f.journalRows(), 3);
    QVERIFY(s.w.savedLabel()->isVisible());
    s.w.unitBox()->setFocus();
    press(Qt::Key_PageUp);
    QCOMPARE(s.w.entry().voucherNo(), 3);
    QVERIFY(!s.w.savedLabel()->isVisible());
}

// Esc in the account picker closes it without filling a code; the cursor stays in the field.
void TInput3Test::escInTheAccountPickerFillsNothing() {
    Screen s;
    QVERIFY(s.open());
    s.typeDate();
    QLineEdit* code = s.w.field(0, TInput3::DebitCode);
    typeText("52");
    escapeNextModal();
    press(Qt::Key_Return);
    QApplication::setActiveWindow(&s.w); // the offscreen platform does not give it back itself
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    QCOMPARE(focused(), static_cast<QWidget*>(code));
    QCOMPARE(code->text(), QStringLiteral("52"));
    QVERIFY(s.w.entry().line(0).debit.code.isEmpty());

    // The same with an empty field and a code already chosen on the line: it stays.
    code->selectAll();
    typeText("52100");
    press(Qt::Key_Return);
    s.w.field(0, TInput3::CreditCode)->setFocus();
    escapeNextModal();
    press(Qt::Key_Return);
    QApplication::setActiveWindow(&s.w); // the offscreen platform does not give it back itself
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(0, TInput3::CreditCode)));
    QVERIFY(s.w.entry().line(0).credit.code.isEmpty());
    QCOMPARE(s.w.entry().line(0).debit.code, QStringLiteral("52100"));
    QVERIFY(s.f.prompter.shown.empty());
}

// A 1366×768 display (less a task bar): the whole window fits, and the line area scrolls.
void TInput3Test::fitsA1366x768Display() {
    Screen s;
    QVERIFY(s.open());
    const QSize available(1366, 728);
    const QSize size = TInput3::initialSize(available);
    QVERIFY(size.width() <= available.width() && size.height() <= available.height());
    QVERIFY2(s.w.minimumSizeHint().height() <= size.height(),
             qPrintable(QString::number(s.w.minimumSizeHint().height())));
    QVERIFY2(s.w.minimumSizeHint().width() <= size.width(),
             qPrintable(QString::number(s.w.minimumSizeHint().width())));
    s.w.resize(size);
    QApplication::processEvents();
    QCOMPARE(s.w.size(), size);
    const QRect save(s.w.saveButton()->mapTo(&s.w, QPoint(0, 0)), s.w.saveButton()->size());
    QVERIFY(s.w.rect().contains(save));
    auto* area = s.w.findChild<QScrollArea*>();
    QVERIFY(area);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY(area->horizontalScrollBar()->maximum() == 0);
    // The cursor on the last line brings it into view.
    s.w.field(19, TInput3::DebitCode)->setFocus();
    QTest::keyClick(s.w.field(19, TInput3::DebitCode), Qt::Key_Up);
    press(Qt::Key_Down);
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.field(19, TInput3::DebitCode)));
    const QPoint at = s.w.field(19, TInput3::DebitCode)->mapTo(area->viewport(), QPoint(0, 0));
    QVERIFY(area->viewport()->rect().contains(at));
    grab(s.w, "journal-screen-1366x768");
}

QTEST_MAIN(TInput3Test)
#include "tinput3_test.moc"
