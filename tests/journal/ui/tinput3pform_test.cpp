// SPDX-License-Identifier: GPL-3.0-or-later
// The voucher entry's three print buttons and their dialogs on the offscreen platform:
// "単票印刷" opens "印刷する伝票番号の範囲" preset to the voucher on screen, prints exactly it and
// leaves "伝票番号順" with its number as the remembered range; "伝票印刷" opens the dialog as it
// was left; the boxes follow the layout and the order; a subtotal unit is refused; a font size
// that is no whole number prints nothing; "日記帳印刷" prints the journal book, reports an
// impossible day as soon as it is typed and keeps "改ページの選択".
#include "engine/ui/datespinrow.h"
#include "journal/journalbook.h"
#include "journal/journalfixture.h"
#include "journal/ui/tinput3.h"
#include "journal/ui/tinput3pform.h"
#include "journal/ui/tinput3pform2.h"
#include "store/registrows.h"
#include "store/session.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace k9;

namespace {

struct Book : test::JournalFixture {
    Book() {
        addLine(122, 1, 1, "51100", 100, "11100", 100);
        addLine(123, 1, 1, "51100", 200, "11100", 200);
        addLine(123, 2, 1, "52100", 300, "11100", 300);
        addLine(124, 1, 1, "51100", 400, "11100", 400, QDate(2015, 6, 1));
    }
};

QPushButton* button(QWidget& w, const char* name) {
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class Tinput3PFormTest : public QObject {
    Q_OBJECT
private slots:
    void printOneVoucherFromTheEntry();
    void boxesFollowTheChoices();
    void subtotalUnitAndBadFontSize();
    void journalBookFromTheEntry();
};

void Tinput3PFormTest::printOneVoucherFromTheEntry() {
    Book b;
    TInput3 entry(b.session, b.prompter);
    QVERIFY(entry.prepare(123));
    std::vector<PaintedPages> shown;
    QString range;
    entry.setPrintRunner([&](QDialog& d) {
        auto* dialog = qobject_cast<TInput3PForm*>(&d);
        QVERIFY(dialog);
        dialog->setPagesPresenter([&](QWidget*, const PaintedPages& pages) { shown.push_back(pages); });
        range = dialog->fromNoBox()->text() + QLatin1Char('~') + dialog->toNoBox()->text();
        QCOMPARE(dialog->orderGroup()->checkedId(), 1);
        button(*dialog, "execute")->click();
        dialog->reject();
    });
    QPushButton* one = nullptr;
    for (auto* p : entry.findChildren<QPushButton*>())
        if (p->text() == QStringLiteral("単票印刷"))
            one = p;
    QVERIFY(one);
    QVERIFY(one->isEnabled());
    one->click();
    QCOMPARE(range, QStringLiteral("123~123"));
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].pageCount, 1); // voucher 123 only: one form of seven slots
    QCOMPARE(b.session.www.rowCount("WTBL8"), 7);
    const auto row =
        readRegistRow(b.session.hm, 1, {QStringLiteral("P2"), QStringLiteral("S1"), QStringLiteral("S2")});
    QVERIFY(row);
    QCOMPARE((*row)[0].toInt(), 1);
    QCOMPARE((*row)[1].toString(), QStringLiteral("123"));
    QCOMPARE((*row)[2].toString(), QStringLiteral("123"));
    QCOMPARE(b.session.currentUnit, 1); // the entry's unit is the session's again

    // "伝票印刷" opens the dialog as it was left.
    QPushButton* many = nullptr;
    for (auto* p : entry.findChildren<QPushButton*>())
        if (p->text() == QStringLiteral("伝票印刷"))
            many = p;
    QVERIFY(many && many->isEnabled());
    entry.setPrintRunner([&](QDialog& d) {
        auto* dialog = qobject_cast<TInput3PForm*>(&d);
        QVERIFY(dialog);
        range = dialog->fromNoBox()->text() + QLatin1Char('~') + dialog->toNoBox()->text();
        dialog->reject();
    });
    range.clear();
    many->click();
    QCOMPARE(range, QStringLiteral("123~123"));
}

void Tinput3PFormTest::boxesFollowTheChoices() {
    Book b;
    TInput3PForm d(b.session, b.prompter);
    d.show();
    d.orderGroup()->button(0)->click();
    QVERIFY(d.periodBox()->isVisible());
    QVERIFY(!d.rangeBox()->isVisible());
    d.orderGroup()->button(1)->click();
    QVERIFY(!d.periodBox()->isVisible());
    QVERIFY(d.rangeBox()->isVisible());
    struct Case {
        int layout;
        bool receipt, counterpart, kinds;
    };
    for (const Case c : {Case{0, false, false, true}, Case{2, true, false, true}, Case{5, false, false, true},
                         Case{6, false, true, false}}) {
        d.layoutGroup()->button(c.layout)->click();
        QCOMPARE(d.receiptBox()->isVisible(), c.receipt);
        QCOMPARE(d.counterpartBox()->isVisible(), c.counterpart);
        QCOMPARE(d.kindsBox()->isVisible(), c.kinds);
    }
    QVERIFY(!d.unitNamesBox()->isVisible()); // only for the total
    d.unitBox()->setCurrentIndex(0);
    emit d.unitBox()->activated(0);
    QCOMPARE(b.session.currentUnit, 0);
    QVERIFY(d.unitNamesBox()->isVisible());
}

void Tinput3PFormTest::subtotalUnitAndBadFontSize() {
    Book b;
    b.session.aaa.run("UPDATE BUMON SET F1 = 2 WHERE code = 3");
    TInput3PForm d(b.session, b.prompter);
    std::vector<PaintedPages> shown;
    d.setPagesPresenter([&](QWidget*, const PaintedPages& pages) { shown.push_back(pages); });
    d.unitBox()->setCurrentIndex(3);
    emit d.unitBox()->activated(3);
    QCOMPARE(b.prompter.shown.back().text, QStringLiteral("ここは[小計]であるので、選択できません。"));
    QCOMPARE(b.session.currentUnit, 1);
    QCOMPARE(d.unitBox()->currentIndex(), 1);

    d.fontSizeBox()->setText(QStringLiteral("8.5"));
    const std::size_t before = b.prompter.shown.size();
    d.execute();
    QVERIFY(shown.empty());
    QCOMPARE(b.prompter.shown.size(), before + 1);
    QVERIFY(b.prompter.shown.back().text.contains(QStringLiteral("フォントサイズ")));
    d.fontSizeBox()->clear();
    d.execute();
    QCOMPARE(shown.size(), std::size_t(1));
}

void Tinput3PFormTest::journalBookFromTheEntry() {
    Book b;
    TInput3 entry(b.session, b.prompter);
    QVERIFY(entry.prepare());
    std::vector<ReportDocument> shown;
    entry.setPrintRunner([&](QDialog& d) {
        auto* dialog = qobject_cast<Tinput3PForm2*>(&d);
        QVERIFY(dialog);
        dialog->setReportPresenter([&](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
        dialog->fromRow().show(QDate(2015, 4, 1));
        dialog->toRow().show(QDate(2015, 5, 31));
        dialog->pagingGroup()->button(1)->click();
        button(*dialog, "execute")->click();
        // An impossible day is said at once.
        const std::size_t before = b.prompter.shown.size();
        dialog->toRow().month->setValue(2);
        dialog->toRow().day->setValue(30);
        QVERIFY(b.prompter.shown.size() > before);
        dialog->accept();
    });
    QPushButton* book = nullptr;
    for (auto* p : entry.findChildren<QPushButton*>())
        if (p->text() == QStringLiteral("日記帳印刷"))
            book = p;
    QVERIFY(book && book->isEnabled());
    book->click();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].header.title, QStringLiteral("仕訳日記帳（仕訳伝票）"));
    QCOMPARE(b.session.www.rowCount("WTBL8"), 3);  // the lines of April and May
    QVERIFY(!loadJournalBookPaging(b.session.hm)); // 連続印刷 kept
}

QTEST_MAIN(Tinput3PFormTest)
#include "tinput3pform_test.moc"
