// SPDX-License-Identifier: GPL-3.0-or-later
// The screen "調書作成": it opens on the voucher it is given with 起票日 today and the remembered
// settings, the work table made anew; the panels follow the layout; Enter moves to the next
// field; "調書印刷" opens a preview per table or says why it cannot; closing writes the settings,
// the note whole.
#include "statements/cyosyofixture.h"
#include "statements/ui/tcyosyo.h"
#include "store/prompter.h"
#include "store/registrows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace k9;

namespace {

struct Books : test::CyosyoFixture {
    RecordingPrompter prompter;
    Books() {
        // Both lines pass 7 as their first argument, the voucher the screens below open on, so the
        // default range has lines to print.
        line(7, 1, 1, "11100", 30000, "71100", 30000, QDate(2015, 5, 1), "山田", "会費");
        line(7, 2, 1, "51100", 12000, "11100", 12000, QDate(2015, 5, 2), "佐藤", "用品");
    }
    // Gives an empty string when nothing was shown, so comparisons fail plainly instead of reading
    // past an empty vector.
    QString lastMessage() const { return prompter.shown.empty() ? QString() : prompter.shown.back().text; }
};

template <typename W> W* child(QWidget& screen, const QString& name) {
    // A missing widget aborts the run with its name through qFatal, so no caller ever goes on with
    // a null pointer.
    W* w = screen.findChild<W*>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

} // namespace

class TcyosyoTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheVoucherWithTodayAndTheRememberedSettings() {
        Books f;
        CyosyoSettings kept;
        kept.layout = 8;
        kept.titles[0] = QStringLiteral("理事長");
        kept.diagonals = true;
        // This stored date must not come back: the screen takes 起票日 from its constructor argument.
        kept.issueDate = QDate(2000, 1, 1);
        storeCyosyoSettings(f.session.hm, f.session.aaa, kept);
        // The work table gets a leftover row here; the row count of 0 at the end shows that
        // opening the screen rebuilt it.
        recreateCyosyoTable(f.session.www);
        f.session.www.exec(QStringLiteral("INSERT INTO Cyosyo (SNo) VALUES (99)"));

        // Voucher 7 fills both ends of the range, and the date given here becomes 起票日.
        Tcyosyo w(f.session, f.prompter, 7, QDate(2024, 5, 1));
        QCOMPARE(child<QLineEdit>(w, "fromNo")->text(), QStringLiteral("7"));
        QCOMPARE(child<QLineEdit>(w, "toNo")->text(), QStringLiteral("7"));
        QCOMPARE(child<QDateEdit>(w, "issueDate")->date(), QDate(2024, 5, 1));
        // titles[0] appears in title1, the widget numbers being one higher than the array index.
        QCOMPARE(child<QLineEdit>(w, "title1")->text(), QStringLiteral("理事長"));
        QVERIFY(child<QCheckBox>(w, "diagonals")->isChecked());
        // The radio button's suffix is the stored layout number itself, so layout 8 checks
        // layout8.
        QVERIFY(child<QRadioButton>(w, "layout8")->isChecked());
        // These fields were never set on kept, yet they open with these texts.
        QCOMPARE(child<QLineEdit>(w, "method")->text(), QStringLiteral("現金"));
        QCOMPARE(child<QLineEdit>(w, "unitTitle")->text(), QStringLiteral("○○会計"));
        QCOMPARE(child<QLineEdit>(w, "wording")->text(), QStringLiteral("上記の金額確かに領収しました。"));
        QCOMPARE(child<QLineEdit>(w, "year")->text(), QStringLiteral("2024年度"));
        QCOMPARE(child<QLineEdit>(w, "pairLabel2")->text(), QStringLiteral("連合"));
        QCOMPARE(child<QLineEdit>(w, "pairUnits2")->text(), QStringLiteral("2,3"));
        // Layout 8 shows the name pairs, as the 書式９ row of the table below expects.
        QVERIFY(w.shownPanels().namePairs);
        QCOMPARE(f.session.www.rowCount(QStringLiteral("Cyosyo")), 0);
    }

    void panelsFollowTheLayout_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("shown"); // heading, 摘要名表示, code range, 一行/複数行, 備考, name pairs
        // The row name is the layout number plus one; for example 書式８ is layout 7 and shows only
        // the heading and the name pairs.
        QTest::newRow("書式１") << 0 << "HDC---";
        QTest::newRow("書式２") << 1 << "HD----";
        QTest::newRow("書式３") << 2 << "------";
        QTest::newRow("書式４") << 3 << "H-----";
        QTest::newRow("書式５") << 4 << "HDC---";
        QTest::newRow("書式６") << 5 << "H-CBN-";
        QTest::newRow("書式７") << 6 << "H--B--";
        QTest::newRow("書式８") << 7 << "H----P";
        QTest::newRow("書式９") << 8 << "H----P";
        QTest::newRow("書式１０") << 9 << "H----P";
        QTest::newRow("書式１１") << 10 << "H-----";
    }
    void panelsFollowTheLayout() {
        QFETCH(int, layout);
        QFETCH(QString, shown);
        Books f;
        Tcyosyo w(f.session, f.prompter, 7, QDate(2024, 5, 1));
        child<QRadioButton>(w, QStringLiteral("layout%1").arg(layout))->click();
        const CyosyoPanels p = w.shownPanels();
        // Builds the six-letter code in the order of the column's comment, with '-' for each
        // hidden panel.
        const QString got = QString(p.heading ? 'H' : '-') + (p.description ? 'D' : '-') +
                            (p.codeRange ? 'C' : '-') + (p.descriptionB ? 'B' : '-') + (p.note ? 'N' : '-') +
                            (p.namePairs ? 'P' : '-');
        QCOMPARE(got, shown);
    }

    void enterMovesToTheNextField() {
        Books f;
        Tcyosyo w(f.session, f.prompter, 7, QDate(2024, 5, 1));
        // Focus and key handling need the window shown and exposed first.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLineEdit* from = child<QLineEdit>(w, "fromNo");
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        // Enter in fromNo moves to toNo, and Enter in toNo lands on title1.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "toNo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "title1"));
    }

    void printOpensAPreviewOrSaysWhy() {
        Books f;
        Tcyosyo w(f.session, f.prompter, 7, QDate(2024, 5, 1));
        std::vector<ReportDocument> shown;
        w.setReportPresenter([&](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
        child<QPushButton>(w, "print")->click();
        // One document for the default layout over voucher 7.
        QCOMPARE(shown.size(), std::size_t(1));
        bool receipt = false;
        // Looks at the first cell of every row for the 収入調書 heading.
        for (const ReportRow& r : shown[0].rows)
            receipt = receipt || (!r.cells.isEmpty() && r.cells.front() == QStringLiteral("収　入　調　書"));
        QVERIFY(receipt);

        // A voucher box that is not a number is refused by the layouts of the work table.
        child<QRadioButton>(w, "layout3")->click();
        child<QLineEdit>(w, "toNo")->setText(QStringLiteral("7x"));
        child<QPushButton>(w, "print")->click();
        // The refused print adds no document.
        QCOMPARE(shown.size(), std::size_t(1));
        // contains is used so that the message may carry more text than this sentence.
        QVERIFY(f.lastMessage().contains(QStringLiteral("伝票番号を数字で入力して下さい。")));

        // A range without lines says so.
        child<QRadioButton>(w, "layout0")->click();
        child<QLineEdit>(w, "fromNo")->setText(QStringLiteral("100"));
        child<QLineEdit>(w, "toNo")->setText(QStringLiteral("200"));
        child<QPushButton>(w, "print")->click();
        // Still one document: a range without lines prints nothing and only shows the message.
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(f.lastMessage(), QStringLiteral("指定された伝票番号の仕訳がありません。"));
    }

    void closingWritesTheSettingsAndTheNoteWhole() {
        Books f;
        QString note;
        // Six lines, each ending in a newline, so the comparison also checks that the last newline
        // survives.
        for (int i = 0; i < 6; ++i)
            note += QStringLiteral("支払条件の確認事項その%1について。\n").arg(i + 1);
        {
            Tcyosyo w(f.session, f.prompter, 7, QDate(2024, 5, 1));
            child<QLineEdit>(w, "title3")->setText(QStringLiteral("事務局長"));
            // The space after the comma must not matter: "4, 6" comes back as {4, 6}.
            child<QLineEdit>(w, "pairUnits3")->setText(QStringLiteral("4, 6"));
            child<QPlainTextEdit>(w, "note")->setPlainText(note);
            child<QRadioButton>(w, "layout5")->click();
            child<QPushButton>(w, "close")->click();
        }
        CyosyoSettings back;
        loadCyosyoSettings(f.session.hm, f.session.aaa, back, QDate(2024, 5, 1));
        QCOMPARE(back.titles[2], QStringLiteral("事務局長"));
        QCOMPARE(back.layout, 5);
        QCOMPARE(back.note, note);
        // pairs[2] is the one set through pairUnits3.
        QCOMPARE(back.pairs[2].units, (std::vector<int>{4, 6}));
        // Reopened: the same settings, today as 起票日.
        Tcyosyo again(f.session, f.prompter, 9, QDate(2024, 6, 2));
        QCOMPARE(child<QLineEdit>(again, "title3")->text(), QStringLiteral("事務局長"));
        QCOMPARE(child<QPlainTextEdit>(again, "note")->toPlainText(), note);
        QCOMPARE(child<QDateEdit>(again, "issueDate")->date(), QDate(2024, 6, 2));
        QCOMPARE(child<QLineEdit>(again, "fromNo")->text(), QStringLiteral("9"));
    }
};

QTEST_MAIN(TcyosyoTest)
#include "tcyosyo_test.moc"
