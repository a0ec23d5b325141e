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
};

} // namespace

class Tinput4Test : public QObject {
    Q_OBJECT
private slots:
    void keyboardSessionWritesExactlyThoseLines();
    void incompleteRowBlocksThePeriodAndClosing();
    void printoutCarriesTheBalances();
    void voucherEntryOpensOnTheCashBooksUnit();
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

    s.w.writeButton()->click();
    QVERIFY2(s.f.prompter.shown.empty(), qPrintable(s.f.prompter.texts().join('|')));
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

QTEST_MAIN(Tinput4Test)
#include "tinput4_test.moc"
