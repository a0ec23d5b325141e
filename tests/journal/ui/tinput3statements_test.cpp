// SPDX-License-Identifier: GPL-3.0-or-later
// Voucher entry's "調　書": disabled until the program gives it the opener of the receipt and
// payment statements; it asks about typed lines first (Cancel stays, No drops them) and opens
// the statements on the voucher that was on screen.
#include "journal/journalfixture.h"
#include "journal/journaltexts.h"
#include "journal/ui/tinput3.h"
#include "store/session.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

using namespace k9;

// Each slot builds its own fixture and window, so prompter answers and recorded openings never
// carry from one test to the other.
class TInput3StatementsTest : public QObject {
    Q_OBJECT
private slots:
    void theButtonOpensTheStatementsOnTheVoucherShown() {
        test::JournalFixture f;
        f.addLine(1, 1, 1, "51100", 1000, "11100", 1000);
        f.addLine(2, 1, 1, "51100", 2000, "11100", 2000);
        TInput3 w(f.session, f.prompter);
        QVERIFY(w.prepare(1));
        QPushButton* button = w.findChild<QPushButton*>(QStringLiteral("statements"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("調　書"));
        // With no opener set yet, the button starts disabled.
        QVERIFY(!button->isEnabled());

        std::vector<long long> opened;
        w.setStatementsOpener([&](QWidget* parent, long long voucherNo) {
            QCOMPARE(parent, &w);
            opened.push_back(voucherNo);
        });
        // Setting the opener is what enables the button.
        QVERIFY(button->isEnabled());
        button->click();
        // prepare(1) put voucher 1 on screen, so 1 is passed even though voucher 2 also exists.
        QCOMPARE(opened, (std::vector<long long>{1}));
        // Nothing was typed on voucher 1, so opening asks no question.
        QVERIFY(f.prompter.shown.empty());
    }

    void typedLinesAreAskedAboutFirst() {
        test::JournalFixture f;
        TInput3 w(f.session, f.prompter);
        QVERIFY(w.prepare());
        std::vector<long long> opened;
        w.setStatementsOpener([&](QWidget*, long long voucherNo) { opened.push_back(voucherNo); });
        // Captured before typing, because after No the opener must get the number of the voucher
        // that was on screen.
        const long long shown = w.entry().voucherNo();
        QVERIFY(w.entry().commitText(0, EntryField::DebitCode, QStringLiteral("51100")));
        f.prompter.answers = {Answer::Cancel};
        w.findChild<QPushButton*>(QStringLiteral("statements"))->click();
        QCOMPARE(f.prompter.last(), journaltext::kUnsavedQuestion);
        QVERIFY(opened.empty());
        // No drops the typed line and opens the statements; nothing is written, so denpyou1 stays
        // empty.
        f.prompter.answers = {Answer::No};
        w.findChild<QPushButton*>(QStringLiteral("statements"))->click();
        QCOMPARE(opened, (std::vector<long long>{shown}));
        QCOMPARE(f.session.aaa.rowCount("denpyou1"), 0);
    }
};

QTEST_MAIN(TInput3StatementsTest)
#include "tinput3statements_test.moc"
