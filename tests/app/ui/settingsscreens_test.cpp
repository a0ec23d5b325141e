// SPDX-License-Identifier: GPL-3.0-or-later
// The settings screen 初期設定１ (its fields, the refusal of an impossible date that keeps
// every edit, the store on close, the hidden access-code screen) and the fiscal-year folder
// list (its sample line, cursor, 追　　加, 削　　除 and 選　　択) on the offscreen platform.
#include "app/accesscodes.h"
#include "app/appfixture.h"
#include "app/login.h"
#include "app/registermessages.h"
#include "app/ui/hiddenarea.h"
#include "app/ui/registergrid.h"
#include "app/ui/tkengen.h"
#include "app/ui/tpathrec.h"
#include "app/ui/tsyokisettei.h"
#include "store/prompter.h"
#include "store/schema.h"

#include <QAbstractItemModelTester>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace k9 {

// Each slot builds a screen on the session of a fresh program folder with the recording prompter,
// so the messages the screen raises can be read back with last() and its answers scripted through
// answers.
class SettingsScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFolder> m_app;
    // Keeps the shown messages and the scripted answers; init replaces it with a new one so no
    // test sees what an earlier test recorded.
    RecordingPrompter m_prompter;

    // Looks up a named child of any type; a missing child ends the whole run through qFatal, so
    // callers can use the pointer at once without a null check.
    template <typename T> static T* child(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        if (!c)
            qFatal("no child %s", qPrintable(name));
        return c;
    }
    // Saves a picture only when K9_SCREENSHOTS names a folder; when it is unset or empty nothing
    // is written. A failed save is recorded as a failure, but QVERIFY returns only from this
    // helper and the caller carries on.
    static void shoot(QWidget& w, const char* file) {
        const QString shots = qEnvironmentVariable("K9_SCREENSHOTS");
        if (!shots.isEmpty())
            QVERIFY(w.grab().save(shots + QLatin1Char('/') + QLatin1String(file)));
    }
    // Waits until the window is really active so that the focus checks and mouse clicks that
    // follow reach it; a failed wait returns only from this helper.
    static void show(QWidget& w) {
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // Takes the query as UTF-8 because the queries name Japanese columns such as 法人名, and returns
    // the first value of session.hm's result.
    QVariant hm(const char* sql) { return m_app->session.hm.scalar(QString::fromUtf8(sql)); }

private slots:
    // Runs before each slot, so rows inserted by one test never show in the next.
    void init() {
        m_app = std::make_unique<test::AppFolder>();
        m_app->init();
        m_prompter = RecordingPrompter();
    }

    // On a freshly initialised folder the title carries the data path 2015/ and the fiscal-year
    // start reads 2015/04/01; the password written first must not appear in either field.
    void settingsShowTheStoredValues() {
        writePasswords(m_app->session.hm, QStringLiteral("1234"), std::nullopt);
        TSyokisettei screen(m_app->session, m_prompter);
        show(screen);
        QCOMPARE(screen.windowTitle(), QStringLiteral("データパス名【2015/】"));
        QCOMPARE(child<QLineEdit>(screen, "fiscalYearStart")->text(), QStringLiteral("2015/04/01"));
        // Stored passwords are hashes: the fields open empty and take longer passwords.
        for (const char* name : {"userPassword", "viewOnlyPassword"}) {
            QCOMPARE(child<QLineEdit>(screen, name)->text(), QString());
            QCOMPARE(child<QLineEdit>(screen, name)->maxLength(), kMaxPasswordLength);
        }
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(screen, "fiscalYearStart"));
        // Each row names a group box, its radio captions in the order findChildren returns them,
        // and the index expected to be checked, e.g. 西暦表示 at index 1 for datePrintStyle.
        const struct {
            const char* box;
            QStringList choices;
            int checked;
        } groups[] = {{"datePrintStyle", {"和暦表示", "西暦表示"}, 1},
                      {"taxMethod", {"本則計算", "簡易計算", "しない"}, 0},
                      {"cashEntryButton", {"表示する", "表示しない"}, 0}};
        for (const auto& g : groups) {
            QStringList texts;
            // Stays -1 when no radio in the group is checked, which fails the compare against any
            // expected index.
            int checked = -1;
            const auto radios = child<QGroupBox>(screen, g.box)->findChildren<QRadioButton*>();
            for (int i = 0; i < radios.size(); ++i) {
                texts << radios[i]->text();
                if (radios[i]->isChecked())
                    checked = i;
            }
            QCOMPARE(texts, g.choices);
            QCOMPARE(checked, g.checked);
        }
        // Passes if any label shows the fiscal-start example; the short-circuit stops comparing
        // after the first match.
        bool example = false;
        for (auto* label : screen.findChildren<QLabel*>())
            example = example || label->text() == msg::fiscalStartExample();
        QVERIFY(example);
        shoot(screen, "tsyokisettei.png");
    }

    // The password captions are true: a password may be a short number or 4 to 32 characters,
    // so no caption says "4桁の数値"; the rule each field takes is its tooltip and its caption's.
    void passwordCaptionsSayWhatIsAccepted() {
        // The screen is not shown here, because only buddies and tooltips are checked.
        TSyokisettei screen(m_app->session, m_prompter);
        const struct {
            const char* field;
            QString rule;
        } fields[] = {{"userPassword", msg::userPasswordRule()},
                      {"viewOnlyPassword", msg::viewOnlyPasswordRule()}};
        for (const auto& f : fields) {
            QLineEdit* field = child<QLineEdit>(screen, f.field);
            // The caption is the label whose buddy is the field; if several labels point at it the
            // last one found is kept, and if none does the check below fails.
            QLabel* caption = nullptr;
            for (auto* label : screen.findChildren<QLabel*>())
                if (label->buddy() == field)
                    caption = label;
            QVERIFY2(caption, f.field);
            QVERIFY2(!caption->text().contains(QStringLiteral("桁の数値")), qPrintable(caption->text()));
            QVERIFY2(caption->text().endsWith(QStringLiteral("パスワード")), qPrintable(caption->text()));
            QCOMPARE(field->toolTip(), f.rule);
            QCOMPARE(caption->toolTip(), f.rule);
            QVERIFY(f.rule.contains(QStringLiteral("4～32文字")));
        }
        // The refusals name the same rules.
        QVERIFY(msg::invalidUserPassword().contains(msg::userPasswordRule()));
        QVERIFY(msg::invalidViewOnlyPassword().contains(msg::viewOnlyPasswordRule()));
    }

    void anImpossibleDateKeepsTheScreenAndItsEdits() {
        TSyokisettei screen(m_app->session, m_prompter);
        show(screen);
        child<QLineEdit>(screen, "corporationName")->setText(QStringLiteral("社団法人みどり会"));
        child<QLineEdit>(screen, "seal1")->setText(QStringLiteral("理事長"));
        child<QLineEdit>(screen, "fiscalYearStart")->setText(QStringLiteral("2016/02/30"));
        child<QGroupBox>(screen, "cashEntryButton")->findChildren<QRadioButton*>().at(1)->click();
        // A close with the impossible date keeps the screen open, reports the typed date, puts
        // focus back on the date field and keeps the other edits, while 法人名 in HeadM stays empty
        // because nothing was stored.
        QTest::mouseClick(child<QPushButton>(screen, "closeButton"), Qt::LeftButton);
        QVERIFY(screen.isVisible());
        QCOMPARE(m_prompter.last(), msg::invalidFiscalStart(QStringLiteral("2016/02/30")));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(screen, "fiscalYearStart"));
        QCOMPARE(child<QLineEdit>(screen, "corporationName")->text(), QStringLiteral("社団法人みどり会"));
        QVERIFY(hm("SELECT 法人名 FROM HeadM").toString().isEmpty());

        // Once the date is valid, a reject stores everything, just as the close button would.
        child<QLineEdit>(screen, "fiscalYearStart")->setText(QStringLiteral("2016/04/01"));
        screen.reject(); // any way of closing stores the settings
        QVERIFY(!screen.isVisible());
        QVERIFY(screen.saved());
        QCOMPARE(hm("SELECT 法人名 FROM HeadM").toString(), QStringLiteral("社団法人みどり会"));
        // Clicking the second cash-entry radio (表示しない) is expected to store P1 = 1 in Regist row
        // 400.
        QCOMPARE(hm("SELECT P1 FROM Regist WHERE ID = 400").toInt(), 1);
        QCOMPARE(m_app->session.www.scalar("SELECT 至期日 FROM Head").toString(),
                 QStringLiteral("2017-03-31"));
        // The session takes the new name as well, not only the store.
        QCOMPARE(m_app->session.corporationName, QStringLiteral("社団法人みどり会"));
    }

    // The double click runs the access-code screen modally and does not return until that screen
    // closes. That is why the checks run from a zero-delay timer inside the modal loop.
    void theHiddenAreaOpensTheAccessCodes() {
        TSyokisettei screen(m_app->session, m_prompter);
        show(screen);
        bool seen = false;
        // If the timer never sees the modal screen, seen stays false and the check after the click
        // fails. A QVERIFY failing inside the lambda returns only from the lambda.
        QTimer::singleShot(0, this, [&] {
            auto* codes = qobject_cast<TKengen*>(QApplication::activeModalWidget());
            QVERIFY(codes);
            seen = true;
            auto* grid = child<RegisterGridView>(*codes, "accessGrid");
            QAbstractItemModelTester tester(grid->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            // The grid has 19 rows, and the header of column 2 is masked as *****.
            QCOMPARE(grid->model()->rowCount(), 19);
            QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("*****"));
            // The value typed at row 2, column 2 later shows up as F2 of BUMON code 3, so row 2
            // stands for unit 3 here.
            QVERIFY(grid->model()->setData(grid->model()->index(2, 2), QStringLiteral("4321")));
            auto* rights = child<QGroupBox>(*codes, "rightsChoice");
            QCOMPARE(rights->title(), QStringLiteral("設定した権限を"));
            // The second rights choice is expected to be stored as PM8 = 1 in HeadM and copied
            // into session.rightsMode.
            rights->findChildren<QRadioButton*>().at(1)->click();
            shoot(*codes, "tkengen.png");
            // Closing through the button ends the modal loop and lets the double click return; the
            // checks below rely on that close having stored the edits.
            QTest::mouseClick(child<QPushButton>(*codes, "closeButton"), Qt::LeftButton);
        });
        QTest::mouseDClick(child<HiddenArea>(screen, "accessCodeArea"), Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(hm("SELECT PM8 FROM HeadM").toInt(), 1);
        QCOMPARE(m_app->session.rightsMode, 1);
        QCOMPARE(m_app->session.aaa.scalar("SELECT F2 FROM BUMON WHERE code = 3").toInt(), 4321);
    }

    void folderListShowsTheRecordedYears() {
        auto& hmDb = m_app->session.hm;
        hmDb.insertRow("PathRec", {{"No", 1}, {"会計年度", "２０１４年度会計"}, {"データパス名", "2014/"}});
        hmDb.insertRow("PathRec", {{"No", 2}, {"会計年度", "２０１５年度会計"}, {"データパス名", "2015/"}});
        TPathRec screen(m_app->session, m_prompter);
        show(screen);
        QCOMPARE(screen.windowTitle(), QStringLiteral("データパス名の記録"));
        // The previous-data-path field shows the folder's own 2015/ and cannot be edited.
        QCOMPARE(child<QLineEdit>(screen, "previousDataPath")->text(), QStringLiteral("2015/"));
        QVERIFY(child<QLineEdit>(screen, "previousDataPath")->isReadOnly());
        // The sample line is fixed text, full-width numbers and a path ending in a backslash,
        // whatever years are recorded.
        QCOMPARE(child<QLabel>(screen, "sampleLine")->text(),
                 QStringLiteral("　１　　　２００７年度会計　　　　　　　　　　　　　2007\\"));
        auto* grid = child<RegisterGridView>(screen, "pathGrid");
        // The tester checks the model's consistency for as long as it lives, which covers the add
        // and the deletes below.
        QAbstractItemModelTester tester(grid->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The cursor opens on row 1, the second recorded year.
        QCOMPARE(grid->currentIndex().row(), 1);
        QStringList buttons;
        for (const char* name : {"selectButton", "addButton", "deleteButton"})
            buttons << child<QPushButton>(screen, name)->text();
        QCOMPARE(buttons, (QStringList{"選　　択", "追　　加", "削　　除"}));
        shoot(screen, "tpathrec.png");

        // Adding appends a third row numbered 3 and moves the cursor onto it.
        QTest::mouseClick(child<QPushButton>(screen, "addButton"), Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->currentIndex().row(), 2);
        QCOMPARE(grid->model()->index(2, 0).data().toString(), QStringLiteral("3"));

        // The first delete is answered Cancel and the row count stays 3; the second is answered
        // Yes and drops it to 2. Each click asks the same question.
        m_prompter.answers = {Answer::Cancel, Answer::Yes};
        for (int expected : {3, 2}) {
            QTest::mouseClick(child<QPushButton>(screen, "deleteButton"), Qt::LeftButton);
            QCOMPARE(m_prompter.last(), msg::pathRecDeleteQuestion());
            QCOMPARE(grid->model()->rowCount(), expected);
        }
    }

    void selectTakesOnlyOurFolders() {
        auto& hmDb = m_app->session.hm;
        hmDb.insertRow("PathRec", {{"No", 1}, {"会計年度", "２０１６年度会計"}, {"データパス名", "2016\\"}});
        TPathRec screen(m_app->session, m_prompter);
        show(screen);
        auto* select = child<QPushButton>(screen, "selectButton");
        QTest::mouseClick(select, Qt::LeftButton);
        QCOMPARE(m_prompter.last(), msg::pathNotSelectable());
        QVERIFY(screen.isVisible());
        QCOMPARE(m_app->session.dataPath, QStringLiteral("2015/"));

        // Makes a data database at 2016/k9.db holding only a Head table with one password.
        Database db;
        QDir().mkpath(m_app->session.appDir + "2016");
        db.open(m_app->session.appDir + "2016/k9.db", Database::Kind::Data);
        createTable(db, tables::dataHead());
        db.insertRow("Head", {{"PassWord", "qbnW4R7"}});
        // Now the same row is taken: the screen closes, and the path is stored with a forward
        // slash in both the session and HeadM's PathName1. The password in that folder's Head is
        // rewritten to another value.
        QTest::mouseClick(select, Qt::LeftButton);
        QVERIFY(!screen.isVisible());
        QVERIFY(screen.folderChosen());
        QCOMPARE(m_app->session.dataPath, QStringLiteral("2016/"));
        QCOMPARE(hm("SELECT PathName1 FROM HeadM").toString(), QStringLiteral("2016/"));
        QCOMPARE(db.scalar("SELECT PassWord FROM Head").toString(), QStringLiteral("pvxT8M2"));
    }
};

} // namespace k9

// QTEST_MAIN makes the application object and runs every private slot, with init before each one.
QTEST_MAIN(k9::SettingsScreensTest)
#include "settingsscreens_test.moc"
