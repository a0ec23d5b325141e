// SPDX-License-Identifier: GPL-3.0-or-later
// The period dialog before the ledgers and the trial balance: a start after the end or a
// period outside the open fiscal year is refused with a message and nothing is stored; a run
// stores the period in the work Head, closes with Accepted, and keeps the option choices for
// the next opening.
#include "engine/ui/tkikan1b.h"
#include "store/prompter.h"
#include "support/fixture.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace k9;

// Each slot builds its own SessionFixture, so a period stored by one run never reaches another
// slot.
class TkikanTest : public QObject {
    Q_OBJECT

private:
    // A whole period as entered in the dialog: the start's year, month and day, then the end's.
    struct Dates {
        int fromYear, fromMonth, fromDay, toYear, toMonth, toDay;
    };
    // Finds the six spin boxes by object name and sets each one. The dialog's date hint follows
    // these values without run being pressed.
    static void setDates(QDialog& dialog, const Dates& d) {
        dialog.findChild<QSpinBox*>("fromYear")->setValue(d.fromYear);
        dialog.findChild<QSpinBox*>("fromMonth")->setValue(d.fromMonth);
        dialog.findChild<QSpinBox*>("fromDay")->setValue(d.fromDay);
        dialog.findChild<QSpinBox*>("toYear")->setValue(d.toYear);
        dialog.findChild<QSpinBox*>("toMonth")->setValue(d.toMonth);
        dialog.findChild<QSpinBox*>("toDay")->setValue(d.toDay);
    }
    // Reads one column of the work Head. quoteId wraps the Japanese column name, and an invalid
    // QVariant means no value was stored.
    static QVariant head(test::SessionFixture& f, const char* column) {
        return f.session.www.scalar(
            QStringLiteral("SELECT %1 FROM \"Head\"").arg(quoteId(QString::fromUtf8(column))));
    }
    // The fiscal year opens on 2015-04-01, so the open year runs to 2016-03-31. The total, unit 0,
    // is the current unit.
    static void prepare(test::SessionFixture& f) {
        f.session.fiscalYearStart = QDate(2015, 4, 1);
        f.session.setCurrentUnit(0, QStringLiteral("合　計"));
    }

private slots:
    void showsTheFiscalYearStartAndTheOptions() {
        test::SessionFixture f;
        prepare(f);
        RecordingPrompter prompter;
        Tkikan1B dialog(f.session, prompter);
        dialog.show();
        QCOMPARE(dialog.findChild<QLabel*>("fiscalStart")->text(), QStringLiteral("会計期首　2015/04/01"));
        QCOMPARE(dialog.findChild<QRadioButton*>("adjusting1")->text(), QStringLiteral("整理伝票を除く"));
        QCOMPARE(dialog.findChild<QRadioButton*>("adjusting2")->text(), QStringLiteral("整理伝票のみ"));
        QCOMPARE(dialog.findChild<QRadioButton*>("unsettled1")->text(), QStringLiteral("未決済伝票は除く"));
        QCOMPARE(dialog.findChild<QPushButton*>("run")->text(), QStringLiteral("実    行"));
        QCOMPARE(dialog.findChild<QSpinBox*>("fromYear")->minimum(), 1990);
        QCOMPARE(dialog.findChild<QSpinBox*>("toYear")->maximum(), 2999);
        // The end defaults to the last day of the fiscal year, 31 March.
        QCOMPARE(dialog.findChild<QSpinBox*>("toDay")->value(), 31);
        QCOMPARE(dialog.findChild<QSpinBox*>("toMonth")->value(), 3);
        dialog.reject();
    }

    void refusesPeriods_data() {
        QTest::addColumn<int>("fromMonth");
        QTest::addColumn<int>("fromDay");
        QTest::addColumn<int>("toMonth");
        QTest::addColumn<int>("toDay");
        QTest::addColumn<QString>("message");
        QTest::newRow("start after end")
            << 10 << 1 << 9 << 30
            << QStringLiteral("開始日が終了日より後になっています。期間を確かめてください。");
        QTest::newRow("30 February")
            << 4 << 1 << 2 << 30
            << QStringLiteral("終了日の日付（2016年2月30日）はありません。日付を確かめてください。");
        // The start is 2015-03-31, one day before the fiscal year begins.
        QTest::newRow("before the fiscal-year start")
            << 3 << 31 << 9 << 30
            << QStringLiteral("期間は会計年度（2015/04/01～2016/03/31）の中で指定してください。");
    }

    void refusesPeriods() {
        QFETCH(int, fromMonth);
        QFETCH(int, fromDay);
        QFETCH(int, toMonth);
        QFETCH(int, toDay);
        QFETCH(QString, message);
        test::SessionFixture f;
        prepare(f);
        RecordingPrompter prompter;
        Tkikan1B dialog(f.session, prompter);
        dialog.show();
        // The end year follows the fiscal year's April start. Months 1 to 3 fall in 2016, so the
        // '30 February' row gives 2016-02-30, as its message says.
        setDates(dialog, {2015, fromMonth, fromDay, toMonth < 4 ? 2016 : 2015, toMonth, toDay});
        // The hint label already shows the refusal before run is pressed.
        QCOMPARE(dialog.findChild<QLabel*>("dateHint")->text(), message);
        QTest::mouseClick(dialog.findChild<QPushButton*>("run"), Qt::LeftButton);
        // Pressing run repeats the same text as a prompt, and the dialog stays open. 自期日 is never
        // written to Head.
        QCOMPARE(prompter.last(), message);
        QVERIFY(dialog.isVisible());
        QVERIFY(!head(f, "自期日").isValid());
        dialog.reject();
    }

    void runStoresThePeriodInTheWorkHead() {
        test::SessionFixture f;
        prepare(f);
        RecordingPrompter prompter;
        Tkikan1B dialog(f.session, prompter);
        dialog.show();
        setDates(dialog, {2015, 7, 1, 2015, 9, 30});
        // Option 2 of the adjusting-voucher choice, which the run copies into
        // session.adjustingVoucherMode.
        dialog.findChild<QRadioButton*>("adjusting2")->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>("run"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(prompter.shown.size(), std::size_t(0));
        QCOMPARE(head(f, "自期日").toString(), QStringLiteral("2015-07-01"));
        QCOMPARE(head(f, "至期日").toString(), QStringLiteral("2015-09-30"));
        QCOMPARE(f.session.adjustingVoucherMode, 2);
        // The run also leaves the work table WTBL7 behind.
        QVERIFY(f.session.www.tableExists(QStringLiteral("WTBL7")));

        // Reopened: the stored dates and the last option choice come back.
        f.session.adjustingVoucherMode = 0;
        // The session mode was reset to 0, yet adjusting2 comes back checked. The dialog restores
        // its own last choice, not the session's value.
        dialog.show();
        QCOMPARE(dialog.findChild<QSpinBox*>("fromMonth")->value(), 7);
        QVERIFY(dialog.findChild<QRadioButton*>("adjusting2")->isChecked());
        // Cancel keeps the stored period and the option choice of the opening.
        setDates(dialog, {2015, 8, 1, 2015, 8, 31});
        dialog.findChild<QRadioButton*>("adjusting0")->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cancel"), Qt::LeftButton);
        // Cancel stores neither the new dates nor the new option. Head keeps 07-01, the radio
        // returns to the opening's adjusting2, and the session mode stays at the 0 set before
        // reopening.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(head(f, "自期日").toString(), QStringLiteral("2015-07-01"));
        QVERIFY(dialog.findChild<QRadioButton*>("adjusting2")->isChecked());
        QCOMPARE(f.session.adjustingVoucherMode, 0);
    }
};

QTEST_MAIN(TkikanTest)
#include "tkikan_test.moc"
