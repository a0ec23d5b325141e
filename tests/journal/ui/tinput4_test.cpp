// SPDX-License-Identifier: GPL-3.0-or-later
// The cash book window on the offscreen platform: a session typed with the keyboard (新規伝票,
// date, counter account, amount, description, 枝番追加, a second line, 削　除 of a third, データ
// 書込) ends with exactly those lines in denpyou1; an incomplete row keeps the period from
// changing and the window from closing; the printout carries the balances.
#include "journal/journalfixture.h"
#include "journal/ui/tinput4.h"
#include "store/session.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace k9;

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

// Key by key into whatever has the focus: the first key opens the cell's editor.
void type(const QString& text) {
    for (QChar c : text)
        QTest::keyClicks(focused(), QString(c));
}

void typeJapanese(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(focused(), &event);
}

// Enter; an open cell editor commits and closes through the event loop.
void enter() {
    QTest::keyClick(focused(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

void grab(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("K9_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.grab().save(dir + '/' + name + ".png");
}

struct Screen {
    test::JournalFixture f;
    Tinput4 w{f.session, f.prompter};
    std::vector<ReportDocument> printed;
    Screen() {
        f.session.aaa.insertRow("Head", {{"会計期首", QDate(2015, 4, 1)}});
        f.session.aaa.run("UPDATE kamoku SET FlgG = 1 WHERE code IN ('11100', '11200')");
        f.session.aaa.run("UPDATE kamoku SET FlgF = 3 WHERE code = '52100'");
        f.session.aaa.run("UPDATE Mkamoku SET \"期首繰越\" = 50000 WHERE code = '11100' AND B_ID = 1");
        f.addLine(1, 1, 1, "11100", 8000, "71100", 8000, QDate(2015, 5, 1));
        w.setPresenter([this](QWidget*, const ReportDocument& d) { printed.push_back(d); });
    }
    bool open() {
        w.prepare(QDate(2015, 5, 31));
        w.show();
        QApplication::setActiveWindow(&w);
        return QTest::qWaitForWindowActive(&w);
    }
    QStringList journal() {
        QStringList out;
        Statement st =
            f.session.aaa.prepare("SELECT SNo, Sub_No, hizuke, Lcode, Rcode, Lkingaku, Rkingaku, "
                                  "LflgS, RflgS, tekiyou1, FlgT FROM denpyou1 ORDER BY SNo, Sub_No");
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < 11; ++i)
                cells << st.text(i);
            out << cells.join(u'|');
        }
        return out;
    }
    QModelIndex current() const { return w.grid()->currentIndex(); }
    // The grid's column headed `heading`, -1 when there is none.
    int column(const QString& heading) const {
        for (int c = 0; c < w.model()->columnCount(); ++c)
            if (w.model()->headerData(c, Qt::Horizontal).toString() == heading)
                return c;
        return -1;
    }
    QString cell(int row, const QString& heading) const {
        return w.model()->index(row, column(heading)).data().toString();
    }
};

// Presses Esc in whatever modal window opens next; `seen` tells that one did.
void escapeNextModal(bool& seen) {
    QTimer::singleShot(50, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = modal != nullptr;
        if (modal)
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
    });
}

} // namespace

class Tinput4Test : public QObject {
    Q_OBJECT
private slots:
    void keyboardSessionWritesExactlyThoseLines();
    void incompleteRowBlocksThePeriodAndClosing();
    void printoutCarriesTheBalances();
    void voucherEntryOpensOnTheCashBooksUnit();
    void opensInBookOrderOnTheLastRowWithItsBalance();
    void writeSaysWhatItWroteAndTheTotalsFollow();
    void escInTheDescriptionPickerStaysInTheField();
    void f5StartsANewVoucher();
};

void Tinput4Test::keyboardSessionWritesExactlyThoseLines() {
    Screen s;
    QVERIFY(s.open());
    QCOMPARE(s.w.fundBox()->currentData().toString(), QStringLiteral("11100"));
    QCOMPARE(s.w.countLabel()->text(), QStringLiteral("1"));
    QCOMPARE(s.w.broughtForwardLabel()->text(), QStringLiteral("50,000"));
    QCOMPARE(s.w.balanceLabel()->text(), QStringLiteral("58,000"));

    // 新規伝票: voucher 2, the cursor in 日付.
    s.w.newButton()->click();
    QCOMPARE(s.current().row(), 1);
    QCOMPARE(s.current().column(), int(CashRowsModel::Date));
    type("2015/05/10");
    enter();
    QCOMPARE(s.current().column(), int(CashRowsModel::Counter));
    type("52100");
    enter(); // water is of debit nature: 支出金額
    QCOMPARE(s.current().column(), int(CashRowsModel::Payment));
    type("1200");
    enter();
    QCOMPARE(s.current().column(), int(CashRowsModel::Description1));
    QTest::keyClick(focused(), Qt::Key_F2);
    typeJapanese(QStringLiteral("水道代"));
    enter();
    QCOMPARE(s.current().column(), int(CashRowsModel::Description2));
    grab(s.w, "cashbook-typed");

    // 枝番追加: line 2 of voucher 2, the cursor in 相手科目: a receipt of membership fees.
    s.w.addLineButton()->click();
    QVERIFY2(s.f.prompter.shown.empty(), qPrintable(s.f.prompter.texts().join('|')));
    QCOMPARE(s.current().row(), 2);
    QCOMPARE(s.current().column(), int(CashRowsModel::Counter));
    type("71100");
    enter(); // credit nature: 収入金額
    QCOMPARE(s.current().column(), int(CashRowsModel::Receipt));
    type("3000");
    enter();

    // A third line, then deleted again.
    s.w.addLineButton()->click();
    QCOMPARE(s.current().row(), 3);
    type("51100");
    enter();
    type("10");
    enter();
    s.f.prompter.answers = {Answer::Yes};
    s.w.deleteButton()->click();
    QCOMPARE(s.f.prompter.last(), QStringLiteral("2-3の伝票を削除してもよいですか？"));
    s.f.prompter.clear();

    // 枝番追加 wrote the lines typed so far: データ書込 finds nothing left and says so.
    s.w.writeButton()->click();
    QCOMPARE(s.f.prompter.texts(), QStringList{QStringLiteral("書き込む変更はありませんでした。")});
    QCOMPARE(s.journal(), (QStringList{
                              "1|1|2015-05-01|11100|71100|8000|8000||||1",
                              "2|1|2015-05-10|52100|11100|1200|1200|3||水道代|1",
                              "2|2|2015-05-10|11100|71100|3000|3000||||1",
                          }));
    QCOMPARE(s.w.countLabel()->text(), QStringLiteral("3"));
}

void Tinput4Test::incompleteRowBlocksThePeriodAndClosing() {
    Screen s;
    QVERIFY(s.open());
    s.w.newButton()->click();
    const QDate from = s.w.fromEdit()->date();
    s.w.fromEdit()->setDate(QDate(2015, 4, 1));
    emit s.w.fromEdit()->editingFinished();
    QCOMPARE(s.f.prompter.last(), QStringLiteral("2-1は伝票が不備です。"));
    QCOMPARE(s.w.fromEdit()->date(), from);
    s.w.closeButton()->click();
    QVERIFY(s.w.isVisible());
    QVERIFY(s.w.entry().hasErrorFlag());
    // Deleting the unfinished row lets the window close; the journal is as it was.
    s.f.prompter.answers = {Answer::Yes};
    s.w.deleteButton()->click();
    s.w.closeButton()->click();
    QVERIFY(!s.w.isVisible());
    QCOMPARE(s.f.journalRows(), 1);
}

void Tinput4Test::printoutCarriesTheBalances() {
    Screen s;
    QVERIFY(s.open());
    s.w.printButton()->click();
    QCOMPARE(s.printed.size(), size_t(1));
    const ReportDocument& d = s.printed[0];
    QCOMPARE(d.header.title, QStringLiteral("現預金入力"));
    QVERIFY(d.header.subtitle.startsWith(QStringLiteral("現金")));
    QStringList texts;
    for (const auto& row : d.rows)
        texts << row.cells;
    QVERIFY(texts.contains(QStringLiteral("繰越金")));
    QVERIFY(texts.contains(QStringLiteral("58,000")));
}

// "振替仕訳画面へ" opens voucher entry on the cash book's unit (here 自動按分, unit 0); whatever
// unit voucher entry selects, the session's unit is the main menu's again afterwards.
void Tinput4Test::voucherEntryOpensOnTheCashBooksUnit() {
    Screen s;
    QVERIFY(s.open());
    int openedOn = -1;
    s.w.setTransferRunner([&] {
        openedOn = s.f.session.currentUnit;
        s.f.session.setCurrentUnit(3, QStringLiteral("収　益"));
    });
    QComboBox* units = s.w.unitBox();
    const int total = units->findData(0);
    units->setCurrentIndex(total);
    emit units->activated(total);
    QCOMPARE(s.w.entry().selection().unit, 0);
    QCOMPARE(s.f.session.currentUnit, 1);
    s.w.transferButton()->click();
    QCOMPARE(openedOn, 0);
    QCOMPARE(s.f.session.currentUnit, 1);
    QCOMPARE(s.f.session.currentUnitText, QStringLiteral("1"));
    QCOMPARE(s.f.session.currentUnitName, QStringLiteral("本　部"));
    s.w.printButton()->click();
    QCOMPARE(s.printed.size(), size_t(1));
    QCOMPARE(s.printed[0].header.unitName, QStringLiteral("自動按分"));
    s.w.closeButton()->click();
    QVERIFY(!s.w.isVisible());
    QCOMPARE(s.f.session.currentUnit, 1);
}

// Forty vouchers entered in reverse date order: the book reads by date, then voucher and line
// number, opens scrolled to the last row with the cursor on it, and every row shows the cash
// balance after it, from 繰越金.
void Tinput4Test::opensInBookOrderOnTheLastRowWithItsBalance() {
    Screen s;
    for (int i = 0; i < 40; ++i)
        s.f.addLine(10 + i, 1, 1, "51100", 100, "11100", 100, QDate(2015, 5, 30).addDays(-i / 2));
    s.f.addLine(60, 2, 1, "11100", 500, "71100", 500, QDate(2015, 5, 30));
    s.f.addLine(60, 1, 1, "52100", 70, "11100", 70, QDate(2015, 5, 30));
    QVERIFY(s.open());
    QCOMPARE(s.w.entry().count(), 43);
    QStringList order;
    for (int row : {0, 1, 2, 39, 40, 41, 42})
        order << s.cell(row, QStringLiteral("日付")) + ' ' + s.cell(row, QStringLiteral("伝票番号")) + '-' +
                     s.cell(row, QStringLiteral("枝番"));
    QCOMPARE(order, (QStringList{"2015/05/01 1-1", "2015/05/11 48-1", "2015/05/11 49-1", "2015/05/30 10-1",
                                 "2015/05/30 11-1", "2015/05/30 60-1", "2015/05/30 60-2"}));
    QCOMPARE(s.current().row(), 42);
    QTableView* grid = s.w.grid();
    QVERIFY2(grid->viewport()->rect().contains(grid->visualRect(s.current())),
             "the last row is scrolled into view");
    QVERIFY(s.column(QStringLiteral("残高")) >= 0);
    QStringList lastRows;
    for (int row = 40; row < 43; ++row)
        lastRows << s.cell(row, QStringLiteral("日付")) + ' ' + s.cell(row, QStringLiteral("伝票番号")) +
                        '-' + s.cell(row, QStringLiteral("枝番")) + ' ' + s.cell(row, QStringLiteral("残高"));
    // 50,000 + 8,000 (5/1) − 40 × 100, then − 70 + 500 on 5/30.
    QCOMPARE(lastRows,
             (QStringList{"2015/05/30 11-1 54,000", "2015/05/30 60-1 53,930", "2015/05/30 60-2 54,430"}));
    QCOMPARE(s.cell(0, QStringLiteral("日付")), QStringLiteral("2015/05/01"));
    QCOMPARE(s.cell(0, QStringLiteral("残高")), QStringLiteral("58,000"));
    QCOMPARE(s.cell(1, QStringLiteral("残高")), QStringLiteral("57,900"));
    for (int row = 0; row < 43; ++row)
        QVERIFY2(!s.cell(row, QStringLiteral("残高")).isEmpty(), qPrintable(QString::number(row)));
    QCOMPARE(s.w.balanceLabel()->text(), QStringLiteral("54,430"));
    // A period of two rows, then the whole period again: the cursor is on the last row, in view.
    for (const QDate& from : {QDate(2015, 5, 30), QDate(2015, 4, 1)}) {
        s.w.fromEdit()->setDate(from);
        emit s.w.fromEdit()->editingFinished();
    }
    QCOMPARE(s.w.entry().count(), 43);
    QCOMPARE(s.current().row(), 42);
    QVERIFY2(grid->viewport()->rect().contains(grid->visualRect(s.current())),
             "the last row is scrolled into view after a change of period");
    grab(s.w, "cashbook-order");
}

// データ書込 after a typed receipt: a note says what was written, and 収入, 残高 and the row's
// 残高 show the receipt without 再  計  算.
void Tinput4Test::writeSaysWhatItWroteAndTheTotalsFollow() {
    Screen s;
    QVERIFY(s.open());
    s.w.newButton()->click();
    type("2015/05/10");
    enter();
    type("71100");
    enter();
    QCOMPARE(s.current().column(), int(CashRowsModel::Receipt));
    type("3000");
    enter();
    s.w.writeButton()->click();
    QCOMPARE(s.f.prompter.texts(), QStringList{QStringLiteral("1件の仕訳を書き込みました。")});
    QCOMPARE(s.w.balanceLabel()->text(), QStringLiteral("61,000"));
    QCOMPARE(s.cell(1, QStringLiteral("残高")), QStringLiteral("61,000"));
    QCOMPARE(s.current().row(), 1);
    QCOMPARE(s.f.journalRows(), 2);
    s.f.prompter.clear();
    s.w.writeButton()->click();
    QCOMPARE(s.f.prompter.texts(), QStringList{QStringLiteral("書き込む変更はありませんでした。")});
}

// Esc in the description picker opened by Enter on an empty 摘要名１ closes it and leaves the
// cursor in 摘要名１.
void Tinput4Test::escInTheDescriptionPickerStaysInTheField() {
    Screen s;
    QVERIFY(s.open());
    s.w.newButton()->click();
    type("2015/05/10");
    enter();
    type("52100");
    enter();
    type("1200");
    enter();
    QCOMPARE(s.current().column(), int(CashRowsModel::Description1));
    bool pickerOpened = false;
    escapeNextModal(pickerOpened);
    enter();
    QVERIFY(pickerOpened);
    QApplication::setActiveWindow(&s.w); // the offscreen platform does not give it back itself
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    QCOMPARE(s.current().row(), 1);
    QCOMPARE(s.current().column(), int(CashRowsModel::Description1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.w.grid()));
    QVERIFY(s.w.entry().rows()[1].tekiyou1.isEmpty());
    // Typing there now fills 摘要名１.
    QTest::keyClick(focused(), Qt::Key_F2);
    typeJapanese(QStringLiteral("電気代"));
    enter();
    QCOMPARE(s.w.entry().rows()[1].tekiyou1, QStringLiteral("電気代"));
    QCOMPARE(s.current().column(), int(CashRowsModel::Description2));
}

// F5 is 新規伝票 wherever the cursor is in the window, and the button says so.
void Tinput4Test::f5StartsANewVoucher() {
    Screen s;
    QVERIFY(s.open());
    QCOMPARE(focused(), static_cast<QWidget*>(s.w.grid()));
    QTest::keyClick(focused(), Qt::Key_F5);
    QCOMPARE(s.w.entry().count(), 2);
    QCOMPARE(s.w.entry().rows()[1].sNo, 2LL);
    QCOMPARE(s.current().row(), 1);
    QCOMPARE(s.current().column(), int(CashRowsModel::Date));
    // Typed into the new row, then F5 from the fund selector: the row is written first.
    type("2015/05/12");
    enter();
    type("71100");
    enter();
    type("900");
    enter();
    s.w.fundBox()->setFocus();
    QTest::keyClick(focused(), Qt::Key_F5);
    QVERIFY2(s.f.prompter.shown.empty(), qPrintable(s.f.prompter.texts().join('|')));
    QCOMPARE(s.w.entry().count(), 3);
    QCOMPARE(s.w.entry().rows()[2].sNo, 3LL);
    QCOMPARE(s.f.journalRows(), 2);
    QCOMPARE(s.current().row(), 2);
    QCOMPARE(s.w.newButton()->text(), QStringLiteral("新規伝票(F5)"));
}

QTEST_MAIN(Tinput4Test)
#include "tinput4_test.moc"
