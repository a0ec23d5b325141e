// SPDX-License-Identifier: GPL-3.0-or-later
// Voucher entry's "補助作業": the button opens TInput_Work2 and the entry opens again after it;
// each tool asks with the journal's counts per unit and tells what it changed; the deletion
// keeps to the screen's unit unless 全部門 is ticked; the buttons of other subsystems' screens
// stay disabled without an opener; the code changes, the move to another unit and the period
// load run from their screens.
#include "chart/ui/tkamoku_sel.h"
#include "journal/journalfixture.h"
#include "journal/ui/tinput3.h"
#include "journal/ui/tinput_work2.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/unitchart.h"
#include "store/yearheader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace k9;

namespace {

// Four one-line vouchers, each 51100 debit against 11100 credit: 10001 and 10002 carry 1 in FlgT,
// 20001 and 20002 carry 2. FlgT is what the tools count per unit. Within each unit the later
// number has the earlier date, so a renumbering by date visibly reorders them.
struct Books : test::JournalFixture {
    Books() {
        updateYearHeader(session.aaa, [](YearHeader& h) {
            h.fiscalYearStart = QDate(2015, 4, 1);
            h.voucherNumbering = 1;
            h.corporationName = QStringLiteral("公益財団法人テスト");
            h.ownerStamp = QString::fromLatin1(kProgramCode);
        });
        // The session's own numbering value is set to match the header's, so both agree before any
        // tool runs.
        session.voucherNumbering = 1;
        session.maxUnitIndex = 19;
        // The arguments are voucher number, line number, the FlgT unit, debit code and amount,
        // credit code and amount, then the date.
        addLine(10001, 1, 1, "51100", 1000, "11100", 1000, QDate(2015, 5, 10));
        addLine(10002, 1, 1, "51100", 2000, "11100", 2000, QDate(2015, 4, 20));
        addLine(20001, 1, 2, "51100", 500, "11100", 500, QDate(2015, 5, 1));
        addLine(20002, 1, 2, "51100", 700, "11100", 700, QDate(2015, 4, 15));
    }
    // Each voucher as "SNo|FlgT|Lcode" in number order, so a renumbering or a move shows as a
    // change in both number and unit.
    QStringList numbers() {
        return test::queryRows(session.aaa, "SELECT SNo,FlgT,Lcode FROM denpyou1 ORDER BY SNo");
    }
    // Only prompts marked as questions count, and a prefix is enough, because the question texts
    // go on with per-unit counts.
    bool asked(const QString& start) const {
        for (const auto& s : prompter.shown)
            if (s.question && s.text.startsWith(start))
                return true;
        return false;
    }
    // Newest shown text that is not a question, or an empty string when there is none; used to
    // check what a tool reported last.
    QString lastMessage() const {
        for (auto it = prompter.shown.rbegin(); it != prompter.shown.rend(); ++it)
            if (!it->question)
                return it->text;
        return {};
    }
};

// qFatal ends the whole test run when the widget is missing, so a renamed object name fails loudly
// instead of dereferencing null.
template <typename W> W* child(QWidget& screen, const char* name) {
    W* w = screen.findChild<W*>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// An account picker that answers from the test and records where it was opened.
struct ScriptedPicker {
    // Left empty, the picker returns no account, which the screens treat as the picker closed with
    // Esc.
    std::optional<QString> answer;
    QStringList openedNear;
    // The lambda captures this, so the ScriptedPicker must outlive any screen it is installed on.
    EntryPickers pickers() {
        EntryPickers p;
        p.account = [this](const QString& near) {
            openedNear << near;
            return answer;
        };
        return p;
    }
};

// Presses `key` in the next modal window and tells whether it was the account picker.
void pressInNextPicker(Qt::Key key, bool& wasPicker) {
    // The timer fires inside the modal's own event loop, because the key click that opens it
    // blocks until it closes; `wasPicker` must stay alive until then.
    QTimer::singleShot(50, [key, &wasPicker] {
        QWidget* modal = QApplication::activeModalWidget();
        wasPicker = qobject_cast<Tkamoku_SEL*>(modal) != nullptr;
        if (modal)
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, key);
    });
}

} // namespace

class TInputWork2Test : public QObject {
    Q_OBJECT
private slots:
    void theSideWorkButtonOpensTheToolsAndTheEntryOpensAgain() {
        Books f;
        TInput3 w(f.session, f.prompter);
        QVERIFY(w.prepare());
        QPushButton* side = w.findChild<QPushButton*>(QStringLiteral("sideWork"));
        QVERIFY(side && side->isEnabled());
        bool ran = false;
        // The runner receives the screen in place of showing it modally, so the checks and clicks
        // run while the side-work screen is up.
        w.setSideWorkRunner([&](TInput_Work2& screen) {
            ran = true;
            QCOMPARE(screen.windowTitle(), f.session.currentUnitName);
            // Other subsystems' screens are not wired here: their buttons stay disabled.
            QVERIFY(!screen.button("csv")->isEnabled());
            QVERIFY(!screen.button("display")->isEnabled());
            child<QRadioButton>(screen, "serial")->setChecked(true);
            screen.button("renumber")->click();
            // Renumbering closes the tools screen as accepted, and only then does voucher entry
            // open again.
            QCOMPARE(screen.result(), int(QDialog::Accepted));
        });
        side->click();
        QVERIFY(ran);
        QVERIFY(f.asked(QStringLiteral("伝票番号を日付順に付け直します。")));
        // The first prompt is the question, and it carries unit 1's counts: two vouchers, two
        // lines.
        QVERIFY(f.prompter.shown.front().text.contains(QStringLiteral("部門 1：伝票 2 件 / 仕訳 2 行")));
        // By date: 20002 (4/15) becomes 1, 10002 (4/20) becomes 2, 20001 (5/1) becomes 3 and 10001
        // (5/10) becomes 4, each keeping its unit.
        QCOMPARE(f.numbers(), (QStringList{"1|2|51100", "2|1|51100", "3|2|51100", "4|1|51100"}));
        // After a serial renumbering the year header's numbering setting reads 0.
        QCOMPARE(readYearHeader(f.session.aaa).voucherNumbering, 0);
        QVERIFY(f.lastMessage().startsWith(QStringLiteral("伝票番号の付替え：伝票 4 件")));
    }

    void deletingKeepsToTheScreensUnitUnlessAllUnits() {
        Books f;
        // After this call, vouchers 2 and 4 are unit 1 and vouchers 1 and 3 are unit 2.
        renumberVouchers(f.session, 0); // numbers 1..4 over both units
        TInput_Work2 screen(f.session, f.prompter);
        child<QLineEdit>(screen, "deleteFrom")->setText(QStringLiteral("1"));
        child<QLineEdit>(screen, "deleteTo")->setText(QStringLiteral("4"));
        // The first click is answered No and must delete nothing. Once that single scripted answer
        // is used up, the second click goes ahead.
        f.prompter.answers = {Answer::No};
        screen.button("delete")->click();
        QVERIFY(f.asked(QStringLiteral("指定した範囲の伝票を削除します。")));
        QVERIFY(f.prompter.shown.back().text.contains(QStringLiteral("部門 1：伝票 2 件 / 仕訳 2 行")));
        QVERIFY(!f.prompter.shown.back().text.contains(QStringLiteral("部門 2")));
        QCOMPARE(f.journalRows(), 4);
        screen.button("delete")->click();
        // Only unit 1's vouchers 2 and 4 went, although the range 1–4 covers all four numbers.
        QCOMPARE(f.numbers(), (QStringList{"1|2|51100", "3|2|51100"}));

        TInput_Work2 again(f.session, f.prompter);
        child<QLineEdit>(again, "deleteFrom")->setText(QStringLiteral("1"));
        // A non-numeric bound stops the deletion with a message before anything is asked.
        child<QLineEdit>(again, "deleteTo")->setText(QStringLiteral("x"));
        again.button("delete")->click();
        QCOMPARE(f.lastMessage(), QStringLiteral("伝票番号の範囲を数字で入力してください。"));
        child<QLineEdit>(again, "deleteTo")->setText(QStringLiteral("9"));
        // With 全部門 ticked, the range 1–9 also reaches unit 2's vouchers 1 and 3, which empties the
        // journal.
        child<QCheckBox>(again, "deleteAll")->setChecked(true);
        again.button("delete")->click();
        QCOMPARE(f.journalRows(), 0);
    }

    void taxToolsAndSubAccountRemovalAskAndTell() {
        Books f;
        // Gives voucher 10001's debit side tax code 3, so exactly one line matches the change from
        // 3.
        f.session.aaa.exec("UPDATE denpyou1 SET LflgS=3 WHERE SNo=10001");
        TInput_Work2 screen(f.session, f.prompter);
        // Only the source code is filled, so the change refuses to run and says why.
        child<QLineEdit>(screen, "changeFrom")->setText(QStringLiteral("3"));
        screen.button("taxChange")->click();
        QCOMPARE(f.lastMessage(),
                 QStringLiteral("消費税コードが指定されていませんので変更を実行できませんでした。"));
        child<QLineEdit>(screen, "changeTo")->setText(QStringLiteral("4"));
        screen.button("taxChange")->click();
        QCOMPARE(f.session.aaa.scalar("SELECT LflgS FROM denpyou1 WHERE SNo=10001").toInt(), 4);
        QVERIFY(f.lastMessage().startsWith(QStringLiteral("消費税区分の一括変更：伝票 1 件、仕訳 1 行")));

        // An empty account field is reported first. 11200, an account that has sub-accounts, is
        // refused next.
        screen.button("removeSub")->click();
        QCOMPARE(f.lastMessage(), QStringLiteral("勘定科目が指定されていません。"));
        child<QLineEdit>(screen, "removeCode")->setText(QStringLiteral("11200"));
        screen.button("removeSub")->click();
        QCOMPARE(f.lastMessage(), QStringLiteral("補助科目がついている科目ですので処理を中止します。"));
    }

    // Enter in the account fields of 補助コードの削除 and of TdenpyoReNo's 補助コードの付け替え:
    // a full code is taken with its name, a shorter one (or none) opens the account picker near
    // it; Esc keeps what was typed; 補助コードの削除 refuses a picked account with sub-accounts.
    void enterInAnAccountFieldOpensThePickerOnAShortCode_data() {
        // Each case runs on both screens: the 補助コードの削除 field of TInput_Work2 and the account field
        // of TdenpyoReNo.
        QTest::addColumn<bool>("removal"); // 補助コードの削除, else TdenpyoReNo
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked"); // the picker's answer; "-": closed with Esc
        QTest::addColumn<QString>("near");   // where the picker opened; "-": it did not open
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // "-" marks a column that does not apply: no answer from the picker, or the picker never
        // opened.
        const QString none = QStringLiteral("-");
        const QString refusal = QStringLiteral("この科目には補助コードが付いていますので、選択できません。");
        // Row names get the screen as a prefix so that the two passes give unique data tags.
        for (const bool removal : {true, false}) {
            const char* screen = removal ? "removal: " : "recode: ";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow((QByteArray(screen) + name).constData());
            };
            // A full five-digit code is taken as it is, with its name, and no picker opens.
            row("full code") << removal << "51100" << none << none << "51100" << QStringLiteral("給料手当")
                             << QString();
            row("short code") << removal << "511"
                              << "51100"
                              << "511"
                              << "51100" << QStringLiteral("給料手当") << QString();
            row("empty") << removal << ""
                         << "52100"
                         << ""
                         << "52100" << QStringLiteral("水道光熱費") << QString();
            // Esc in the picker keeps the typed "5" and leaves the name label empty.
            row("esc keeps the text") << removal << "5" << none << "5"
                                      << "5" << QString() << QString();
            // A typed full code with sub-accounts is accepted on both screens. The refusal applies
            // only to an account picked through the picker.
            row("full code with sub-accounts")
                << removal << "11200" << none << none << "11200" << QStringLiteral("普通預金") << QString();
            // On the removal screen, picking 11200 is refused: the field keeps "11", the name
            // stays empty and the refusal is shown. TdenpyoReNo takes the pick.
            if (removal)
                row("picked with sub-accounts") << removal << "11"
                                                << "11200"
                                                << "11"
                                                << "11" << QString() << refusal;
            else
                row("picked with sub-accounts") << removal << "11"
                                                << "11200"
                                                << "11"
                                                << "11200" << QStringLiteral("普通預金") << QString();
        }
    }
    void enterInAnAccountFieldOpensThePickerOnAShortCode() {
        QFETCH(bool, removal);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, near);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Books f;
        ScriptedPicker picker;
        // For the Esc rows the answer stays empty, so the scripted picker returns nothing.
        if (picked != QStringLiteral("-"))
            picker.answer = picked;
        // Both screens are built for every row, but only the one under test gets the scripted
        // picker and the key press.
        TInput_Work2 side(f.session, f.prompter);
        TdenpyoReNo recode(f.session, f.prompter);
        QLineEdit* field = removal ? child<QLineEdit>(side, "removeCode") : recode.accountEdit();
        QLabel* nameLabel = removal ? child<QLabel>(side, "removeName") : recode.accountNameLabel();
        if (removal)
            side.setPickers(picker.pickers());
        else
            recode.setPickers(picker.pickers());
        field->setText(typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(picker.openedNear, near == QStringLiteral("-") ? QStringList() : QStringList{near});
        QCOMPARE(field->text(), code);
        QCOMPARE(nameLabel->text(), name);
        QCOMPARE(f.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Picking an account, accepted or refused, writes nothing: all four journal lines remain.
        QCOMPARE(f.journalRows(), 4); // choosing an account changes nothing
    }

    // The account chosen through the picker is the one the tool then runs on.
    void aPickedAccountIsTheOneTheToolsRunOn() {
        Books f;
        // Voucher 10001 gets a sub-code on its debit side, so there is something for the removal
        // to clear.
        f.session.aaa.exec("UPDATE denpyou1 SET LHcode='001' WHERE SNo=10001");
        ScriptedPicker picker;
        picker.answer = QStringLiteral("51100");
        TInput_Work2 side(f.session, f.prompter);
        side.setPickers(picker.pickers());
        QLineEdit* field = child<QLineEdit>(side, "removeCode");
        field->setText(QStringLiteral("51"));
        QTest::keyClick(field, Qt::Key_Return);
        // The tool runs on the code the picker put into the field, and its question names the
        // account as 給料手当.
        side.button("removeSub")->click();
        QVERIFY(f.asked(QStringLiteral("給料手当の補助コードをすべて削除します。")));
        // IFNULL counts NULL as empty, so the check passes only when no line keeps any sub-code.
        QCOMPARE(f.session.aaa.scalar("SELECT COUNT(*) FROM denpyou1 WHERE IFNULL(LHcode,'')<>''").toInt(),
                 0);
    }

    // Without a test's answers the fields open the program's account picker 科目選択: Enter in it
    // takes the account under its cursor (the first code at or after the typed one), Esc nothing.
    void theFieldsOpenTheAccountPicker() {
        Books f;
        // Loads the unit chart so that the program's own picker has accounts to list.
        loadUnitChart(f.session);
        {
            TdenpyoReNo recode(f.session, f.prompter);
            recode.show();
            // The screen must be shown and exposed before its field can open the modal picker over
            // it.
            QVERIFY(QTest::qWaitForWindowExposed(&recode));
            recode.accountEdit()->setText(QStringLiteral("52"));
            bool wasPicker = false;
            pressInNextPicker(Qt::Key_Return, wasPicker);
            QTest::keyClick(recode.accountEdit(), Qt::Key_Return);
            QVERIFY(wasPicker);
            // "52" puts the picker's cursor on the first code at or after it, 52100, and Return
            // takes that code with its name.
            QCOMPARE(recode.accountEdit()->text(), QStringLiteral("52100"));
            QCOMPARE(recode.accountNameLabel()->text(), QStringLiteral("水道光熱費"));
        }
        TInput_Work2 side(f.session, f.prompter);
        side.show();
        QVERIFY(QTest::qWaitForWindowExposed(&side));
        QLineEdit* field = child<QLineEdit>(side, "removeCode");
        field->setText(QStringLiteral("71"));
        bool wasPicker = false;
        pressInNextPicker(Qt::Key_Escape, wasPicker);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(wasPicker);
        // Esc leaves the typed "71" untouched. The second opening below takes 71100 with Return.
        QCOMPARE(field->text(), QStringLiteral("71"));
        pressInNextPicker(Qt::Key_Return, wasPicker);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(wasPicker);
        QCOMPARE(field->text(), QStringLiteral("71100"));
        QVERIFY(f.prompter.shown.empty());
    }

    void openersEnableTheirButtonsAndTheHiddenImportAppears() {
        Books f;
        int csvUnit = -1;
        bool display = false;
        SideWorkOpeners openers;
        // Supplying an opener enables its button; the test records the arguments the screen
        // passes.
        openers.csv = [&](QWidget*, int unit, const QString&) { csvUnit = unit; };
        openers.csvImport = [&](QWidget*, int, const QString&) {};
        openers.displaySelection = [&](QWidget*) { display = true; };
        TInput_Work2 screen(f.session, f.prompter, openers);
        screen.show();
        QVERIFY(screen.button("csv")->isEnabled());
        screen.button("csv")->click();
        // The CSV opener receives unit 1 from the session.
        QCOMPARE(csvUnit, 1);
        screen.button("display")->click();
        QVERIFY(display);
        QVERIFY(!screen.csvImportButton()->isVisible());
        // A double click at the screen's bottom-left corner reveals the hidden import button, and
        // the test expects it enabled then.
        QTest::mouseDClick(&screen, Qt::LeftButton, {}, QPoint(2, screen.height() - 2));
        QVERIFY(screen.csvImportButton()->isVisible());
        QVERIFY(screen.csvImportButton()->isEnabled());
    }

    void codeChangesRunFromTheirScreen() {
        Books f;
        f.session.aaa.insertRow("kamoku", {{"code", "51200"},
                                           {"科目名", QStringLiteral("　　福利厚生費")},
                                           {"FlgA", 0},
                                           {"FlgB", 2},
                                           {"FlgC", 0}});
        TInput_Work2 side(f.session, f.prompter);
        bool opened = false;
        // The dialog runner takes the place of exec for the recode screen; the cast relies on 付替
        // handing over a TdenpyoReNo.
        side.setDialogRunner([&](QDialog& d) {
            opened = true;
            auto& screen = static_cast<TdenpyoReNo&>(d);
            QCOMPARE(screen.windowTitle(), QStringLiteral("伝票の科目コードの付替"));
            // Grid row 0 maps the old code 51100 to the new 51200.
            screen.grid()->setItem(0, 0, new QTableWidgetItem(QStringLiteral("51100")));
            screen.grid()->setItem(0, 1, new QTableWidgetItem(QStringLiteral("51200")));
            // The first run is cancelled and changes no line. The second run has no scripted
            // answer left, asks, and goes ahead.
            f.prompter.answers = {Answer::Cancel};
            screen.button("accounts")->click();
            QCOMPARE(f.session.aaa.scalar("SELECT COUNT(*) FROM denpyou1 WHERE Lcode='51200'").toInt(), 0);
            screen.button("accounts")->click();
            QVERIFY(f.asked(QStringLiteral("科目コードの変更を行います。")));
            // A sub-account list on an account the codes do not belong to.
            screen.findChildren<QLineEdit*>().last()->setText(QStringLiteral("11200"));
            screen.button("subAccounts")->click();
            QCOMPARE(f.lastMessage(),
                     QStringLiteral("51100は存在しない補助コードですので処理を中断します。"));
        });
        side.button("recode")->click();
        QVERIFY(opened);
        // After the dialog returns, all four lines carry 51200, and the side-work screen ends
        // accepted.
        QCOMPARE(f.session.aaa.scalar("SELECT COUNT(*) FROM denpyou1 WHERE Lcode='51200'").toInt(), 4);
        QCOMPARE(side.result(), int(QDialog::Accepted));
    }

    void movingAsksForEveryInputAndRenumbers() {
        Books f;
        Tdenpyo_Bhenkou screen(f.session, f.prompter);
        // With numbering per unit, the number itself tells the unit, so no source selector is
        // shown.
        QVERIFY(screen.sourceBox()->isHidden()); // per-unit numbering: the numbers name the unit
        QCOMPARE(screen.targetBox()->itemText(0), QStringLiteral("クリックして選択"));
        QCOMPARE(screen.targetBox()->itemText(1), QStringLiteral("自動按分"));
        screen.fromEdit()->setText(QStringLiteral("10001"));
        screen.toEdit()->setText(QStringLiteral("10002"));
        // With the target still on its placeholder, the run stops with a message and asks nothing.
        screen.runButton()->click();
        QCOMPARE(f.lastMessage(), QStringLiteral("設定項目が不備ですので、中断します。"));
        screen.targetBox()->setCurrentIndex(4); // unit 3
        screen.runButton()->click();
        QVERIFY(f.asked(QStringLiteral("伝票の部門を変更します。")));
        // Unit 1's two vouchers move to unit 3 and are renumbered 30001 and 30002. Unit 2's
        // vouchers stay as they were.
        QCOMPARE(f.numbers(),
                 (QStringList{"20001|2|51100", "20002|2|51100", "30001|3|51100", "30002|3|51100"}));
        QVERIFY(screen.state().moved());
    }

    void theLoadScreenKeepsItsSettingsAndLoadsOnce() {
        Books f;
        const QString source = f.folders.path("returned");
        QDir().mkpath(source);
        // The copy is taken before the May lines are deleted, so the source still holds vouchers
        // 10001 and 20001.
        QVERIFY(QFile::copy(f.folders.path("2015/k9.db"), source + "/k9.db"));
        f.session.aaa.exec("DELETE FROM denpyou1 WHERE hizuke>='2015-05-01'");
        // Regist row 220 holds the source folder and the period; the screen starts from these
        // values.
        writeRegistRow(f.session.hm, 220,
                       {{"S1", source}, {"D1", QDate(2015, 5, 1)}, {"D2", QDate(2015, 5, 31)}});
        {
            Tdenpyo_Load screen(f.session, f.prompter, QDate(2016, 1, 10));
            QCOMPARE(screen.windowTitle(), QStringLiteral("伝票の読込"));
            QCOMPARE(screen.folderEdit()->text(), source);
            QCOMPARE(screen.fromEdit()->date(), QDate(2015, 5, 1));
            screen.runButton()->click();
            QVERIFY(f.asked(
                QStringLiteral("この処理を実行すると、読込先データから期間指定された伝票を読込ます。")));
            QVERIFY(f.lastMessage().startsWith(QStringLiteral("2件の仕訳の読み込みが完了しました。")));
            // The two May vouchers are loaded under the next free numbers of their units, 10003
            // and 20003.
            QCOMPARE(f.numbers(),
                     (QStringList{"10002|1|51100", "10003|1|51100", "20002|2|51100", "20003|2|51100"}));
            // A second run over the same period is refused with a note that it was already loaded.
            screen.runButton()->click();
            QVERIFY(f.lastMessage().contains(QStringLiteral("既に読み込んでいます")));
            screen.toEdit()->setDate(QDate(2015, 6, 30));
            screen.accept();
        }
        // After the screen with the changed end date is accepted and destroyed, row 220 holds that
        // date.
        const auto row = readRegistRow(f.session.hm, 220, {"D2"});
        QVERIFY(row);
        QCOMPARE(row->at(0).toDate(), QDate(2015, 6, 30));
    }
};

QTEST_MAIN(TInputWork2Test)
#include "tinput_work2_test.moc"
