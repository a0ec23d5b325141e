// SPDX-License-Identifier: GPL-3.0-or-later
// Voucher templates and the budget popup from the voucher entry: "雛型読出" fills a new
// voucher's first lines from a template (amounts and default tax classes included, or
// without amounts), "雛型登録" stores a loaded voucher's lines, a template whose account is
// gone is reported, and ticking "予算差異等のポップアップ" shows the budget, the amount
// booked and the remainder after an account is chosen.
#include "journal/journalfixture.h"
#include "journal/ui/tinput3.h"
#include "journal/ui/tshiwakemem3.h"
#include "store/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace k9;

namespace {

// The template's credit sits on row 2 with row 1 left empty, so reading it shows whether the gap
// closes up: the credit is expected on row 1 and row 2 stays blank.
VoucherBuffer storedTemplate() {
    VoucherBuffer b;
    b.line(0).debit.code = QStringLiteral("52100");
    b.line(0).debit.amount = Money::fromYen(12000);
    b.line(0).tekiyou1 = QStringLiteral("水道代");
    b.line(2).credit.code = QStringLiteral("11100");
    b.line(2).credit.amount = Money::fromYen(12000);
    return b;
}

} // namespace

class TShiwakeMem3Test : public QObject {
    Q_OBJECT
private slots:
    void readingATemplateFillsANewVoucher() {
        test::JournalFixture f;
        journal::ensureTemplateTables(f.session.www);
        // Stores storedTemplate() as template number 1, which the runner below selects with
        // setCurrentTemplate(1).
        journal::registerTemplate(f.session.www, 1, storedTemplate(), {1, QStringLiteral("本部"), 0, 0});
        TInput3 w(f.session, f.prompter);
        QVERIFY(w.prepare());
        bool withAmounts = true;
        // The runner drives the dialog in place of a user; it captures withAmounts by reference,
        // so the value it reads is the one current when the button is clicked.
        w.setTemplateRunner([&](QDialog& d) {
            auto& t = static_cast<TShiwakeMem3&>(d);
            QCOMPARE(t.mode(), TShiwakeMem3::Mode::Select);
            QVERIFY(t.setCurrentTemplate(1));
            t.setWithAmounts(withAmounts);
            t.select();
        });
        // The click runs the runner before returning, so every check below sees the voucher as the
        // template left it.
        w.templateButton()->click();
        QCOMPARE(w.entry().line(0).debit.code, QStringLiteral("52100"));
        QCOMPARE(w.entry().line(0).debit.amount, Money::fromYen(12000));
        QCOMPARE(w.entry().line(1).credit.code, QStringLiteral("11100"));
        QVERIFY(w.entry().line(2).isBlank());
        // The debit total is 12000, the single debit amount from row 0.
        QCOMPARE(w.entry().totals().debit, Money::fromYen(12000));
        QCOMPARE(w.field(0, TInput3::DebitCode)->text(), QStringLiteral("52100"));
        QCOMPARE(w.field(0, TInput3::Description1)->text(), QStringLiteral("水道代"));

        // Without amounts, and with an account that has left the chart: said, not dropped.
        f.session.aaa.run(QStringLiteral("DELETE FROM kamoku WHERE code='11100'"));
        f.session.aaa.run(QStringLiteral("DELETE FROM Mkamoku WHERE code='11100'"));
        // With 11100 gone from both kamoku and Mkamoku, a fresh entry reads the same template
        // again.
        TInput3 again(f.session, f.prompter);
        QVERIFY(again.prepare());
        withAmounts = false;
        again.setTemplateRunner([&](QDialog& d) {
            auto& t = static_cast<TShiwakeMem3&>(d);
            QVERIFY(t.setCurrentTemplate(1));
            t.setWithAmounts(false);
            t.select();
        });
        // Counting the messages first means only those raised by this click are checked below.
        const auto before = f.prompter.shown.size();
        again.templateButton()->click();
        QVERIFY(again.entry().line(0).debit.amount.isEmpty());
        QCOMPARE(again.entry().line(1).credit.code, QStringLiteral("11100"));
        QVERIFY(f.prompter.shown.size() > before);
        // The template's row index 1 is reported as 2行目, with its side and the missing code.
        QVERIFY(f.prompter.shown.back().text.contains(QStringLiteral("2行目 貸方 11100")));
    }

    void registeringStoresTheLoadedVoucher() {
        test::JournalFixture f;
        // Both rows belong to voucher 1 (Sub_No 1 and 3), so the template must store two lines.
        f.addLine(1, 1, 1, QStringLiteral("52100"), 3000, QStringLiteral("11100"), 3000);
        f.addLine(1, 3, 1, QStringLiteral("51100"), 2000, QStringLiteral("11100"), 2000);
        TInput3 w(f.session, f.prompter);
        // Opening an existing voucher puts the template dialog in Register mode rather than
        // Select.
        QVERIFY(w.prepare(1));
        QVERIFY(!w.entry().isNewMode());
        w.setTemplateRunner([&](QDialog& d) {
            auto& t = static_cast<TShiwakeMem3&>(d);
            QCOMPARE(t.mode(), TShiwakeMem3::Mode::Register);
            t.setByUnit(true);
            t.addTemplate(5, QStringLiteral("水道と給料"));
            // With setByUnit(true), number 5 is held as ID 10005, and the DMem and DMemH queries
            // below look it up under that ID.
            QCOMPARE(t.templateAt(0), 10005);
            t.registerCurrent();
            QVERIFY(t.templateChosen());
        });
        w.templateButton()->click();
        QCOMPARE(f.session.www.scalar(QStringLiteral("SELECT count(*) FROM DMem WHERE SNo=10005")).toInt(),
                 2);
        QCOMPARE(f.session.www.scalar(QStringLiteral("SELECT Name FROM DMemH WHERE ID=10005"))
                     .toString()
                     .trimmed(),
                 QStringLiteral("水道と給料"));
    }

    // The note says ↓ adds a row: the new row opens in 番号 even when the user was on the
    // last row's name, so the number typed is the template's number, not its name.
    void downAddsARowThatOpensInTheNumber() {
        test::JournalFixture f;
        f.addLine(1, 1, 1, QStringLiteral("52100"), 3000, QStringLiteral("11100"), 3000);
        journal::ensureTemplateTables(f.session.www);
        journal::registerTemplate(f.session.www, 1, storedTemplate(), {1, QStringLiteral("本部"), 0, 0});
        TInput3 w(f.session, f.prompter);
        QVERIFY(w.prepare(1));
        bool ran = false;
        w.setTemplateRunner([&](QDialog& d) {
            auto& t = static_cast<TShiwakeMem3&>(d);
            QCOMPARE(t.mode(), TShiwakeMem3::Mode::Register);
            // The dialog has to be shown and active so that focus and key events reach its real
            // cell editors.
            t.show();
            QApplication::setActiveWindow(&t);
            auto* list = t.findChild<QTableWidget*>(QStringLiteral("templates"));
            QVERIFY(list);
            QCOMPARE(list->rowCount(), 1);
            // The click lands on the name cell (column 1) of the only row, which is where the
            // arrow key is pressed from.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0, 1)).center());
            QCOMPARE(list->currentColumn(), 1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(list->rowCount(), 2);
            QCOMPARE(list->currentRow(), 1);
            QCOMPARE(list->currentColumn(), 0);
            // The field being typed in is the 番号 cell of the new row.
            QVERIFY(QApplication::focusWidget() != list);
            QVERIFY(list->visualItemRect(list->item(1, 0))
                        .contains(QApplication::focusWidget()->geometry().center()));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The name goes in as one key event that carries its text with Key_unknown, so the
            // characters arrive as typed input.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QStringLiteral("家賃"), Qt::NoModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Pending events are processed so that the Return commit is handled before reject()
            // closes the dialog.
            QCoreApplication::processEvents();
            ran = true;
            t.reject();
        });
        w.templateButton()->click();
        QVERIFY(ran);
        // No message may have been shown; the stored name for ID 7 shows that the new row took 7
        // as its number.
        QCOMPARE(f.prompter.texts(), QStringList{});
        QCOMPARE(
            f.session.www.scalar(QStringLiteral("SELECT Name FROM DMemH WHERE ID=7")).toString().trimmed(),
            QStringLiteral("家賃"));
    }

    void thePopupShowsBudgetSpentAndRemainder() {
        test::JournalFixture f;
        // Sets a budget of 100000 for 52100 under B_ID 1.
        f.session.aaa.run(
            QStringLiteral("INSERT INTO Mkamoku2(B_ID, SNo, code, \"科目名\", FlgA, FlgB, FlgC, \"予算\") "
                           "VALUES(1, 10, '52100', '水道光熱費支出', 0, 2, 0, 100000)"));
        // Worked example: unit 1 books 30000 to the debit of 52100 and 5000 to its credit, giving
        // 25,000 used. Unit 2's 9000 is not counted. The remainder is 100,000 − 25,000 = 75,000.
        f.addLine(1, 1, 1, QStringLiteral("52100"), 30000, QStringLiteral("11100"), 30000);
        f.addLine(2, 1, 1, QStringLiteral("11100"), 5000, QStringLiteral("52100"), 5000);
        f.addLine(3, 1, 2, QStringLiteral("52100"), 9000, QStringLiteral("11100"), 9000);
        TInput3 w(f.session, f.prompter);
        QVERIFY(w.prepare());
        w.show();
        QApplication::setActiveWindow(&w);
        // Key clicks go to the focus widget, so the window must be active before the code is
        // typed.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList values;
        QString account;
        // Reads labels value0 to value2 (budget, booked, remainder) and the account label from the
        // popup.
        w.setPopupRunner([&](QDialog& d) {
            for (int i = 0; i < 3; ++i)
                values << d.findChild<QLabel*>(QStringLiteral("value%1").arg(i))->text();
            account = d.findChild<QLabel*>(QStringLiteral("account"))->text();
        });
        w.budgetPopupBox()->setChecked(true);
        QLineEdit* code = w.field(0, TInput3::DebitCode);
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("52100"));
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(values, (QStringList{QStringLiteral("100,000"), QStringLiteral("25,000"),
                                      QStringLiteral("75,000")}));
        QCOMPARE(account, QStringLiteral("52100 水道光熱費支出"));
        // A double-click on the line's account name opens it too.
        values.clear();
        // The box is cleared first, so the double-click must open the popup without it.
        w.budgetPopupBox()->setChecked(false);
        QLineEdit* name = nullptr;
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            if (e->isReadOnly() && e->text() == w.entry().line(0).debit.name && !e->text().isEmpty())
                name = e;
        QVERIFY(name);
        QTest::mouseDClick(name, Qt::LeftButton);
        // Three new values show that the popup ran again after values was cleared.
        QCOMPARE(values.size(), 3);
    }
};

// Provides main() with the application object that the widget tests need.
QTEST_MAIN(TShiwakeMem3Test)
#include "tshiwakemem3_test.moc"
