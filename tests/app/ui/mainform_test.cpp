// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the offscreen platform: start-up, the buttons of each tab, the buttons
// shown for the consolidated total and for a unit, the view-only lock, the unit check of
// unit-bound buttons, and the screens the menu opens.
#include "app/login.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/ui/mainform.h"
#include "app/version.h"
#include "engine/ui/perioddialog.h"
#include "journal/ui/tinput4.h"
#include "store/prompter.h"
#include "store/session.h"
#include "support/fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace k9 {
namespace {

// Buttons that a view-only login must disable. Captions must equal the button text exactly, spaces
// included, because Shell::button compares whole texts.
const QStringList kViewOnlyLocked = {"振替仕訳入力",      "現金・預金入力",     "会計期首",
                                     "繰越金設定",        "予算設定",           "前年度実績",
                                     "新年度更新処理",    "バックアップコピー", "部門データの入力・出力",
                                     "部門登録",          "勘定科目設定",       "按 分 割 合",
                                     "破損ファイルの修復"};

// Buttons that refuse with unitNotSelected while no unit entry is chosen. Some captions contain
// double or full-width spaces copied from the buttons themselves.
const QStringList kNeedsUnit = {"振替仕訳入力", "現金・預金入力", "総勘定元帳", "資金収支元帳", "試  算  表",
                                "月別集計",     "決  算  書",     "消費税計算", "四半期報告書"};

// A program folder with the data folder 2015/ and two named units, and a main window on it
// with the program's screens; the login dialog answers `password`.
struct Shell {
    // folders owns the temporary program folder, and the form works on session. Tests replace
    // entries of screens before start(), which builds the form from them.
    test::TempFolders folders;
    Session session;
    RecordingPrompter prompter;
    MenuScreens screens = defaultMenuScreens();
    // The text the login dialog callback returns. "5807" logs in as the user in these tests.
    // "22222", the value written to PM4 below, logs in view-only.
    QString password = QStringLiteral("5807");
    std::unique_ptr<TMainForm> form;

    // With a program folder, HeadM gets data path 2015/, PM4 22222 and the corporation name, and
    // folder 2015 is created. Without one, only appDir is set, and start() is refused with
    // noProgramFolder.
    explicit Shell(bool withProgramFolder = true) {
        if (withProgramFolder) {
            prepareProgramFolder(folders.appDir());
            Database hm;
            hm.open(folders.appDir() + QStringLiteral("k9.db"), Database::Kind::Program);
            hm.updateRows(QStringLiteral("HeadM"),
                          {{QStringLiteral("PathName1"), QStringLiteral("2015/")},
                           {QStringLiteral("PM4"), 22222},
                           {QStringLiteral("法人名"), QStringLiteral("社団法人テスト会")}},
                          QString());
            QDir().mkpath(folders.path(QStringLiteral("2015")));
        }
        session.appDir = folders.appDir();
        // The callback reads password when the dialog asks, so a test may change shell.password
        // after construction and before start(). It captures this, so the Shell must stay where it
        // was built.
        screens.password = [this](QWidget*) -> std::optional<QString> { return password; };
    }

    // Every menu screen the program does not offer yet, as a screen that only counts its
    // opening, so that rules about all buttons can be tried.
    int stubOpened = 0;
    // Only empty entries are filled, so a screen a test set earlier stays in place. The
    // consolidation screen has its own signature and returns false.
    void offerEveryScreen() {
        auto count = [this](QWidget*, Session&, Prompter&) { ++stubOpened; };
        for (auto* screen :
             {&screens.settings, &screens.openingBalances, &screens.budget, &screens.allocation,
              &screens.previousYear, &screens.cashEntry, &screens.fundLedger, &screens.monthlyTotals,
              &screens.quarterlyReport, &screens.summary, &screens.taxCollection, &screens.taxClassSummary,
              &screens.newFiscalYear, &screens.unitDataExchange, &screens.conversionCsv})
            if (!*screen)
                *screen = count;
        if (!screens.consolidation)
            screens.consolidation = [this](QWidget*, Session&, Prompter&, QString&) {
                ++stubOpened;
                return false;
            };
    }

    // Today is fixed at 2016-01-15 before activate(), which runs the login and start-up. Only
    // after a successful start are units 1 and 2 named, 2 as 小計 with F1 2, and runInit is called
    // again so the unit entries show these names. Units beyond 2 remain unnamed.
    bool start() {
        form = std::make_unique<TMainForm>(session, prompter, screens);
        form->setToday(QDate(2016, 1, 15));
        const bool started = form->activate();
        if (started) {
            Database::Exemption setup(session.aaa);
            session.aaa.run(QStringLiteral(
                "UPDATE \"BUMON\" SET \"Bumonmei\" = '一般会計', \"F1\" = 1 WHERE \"code\" = 1"));
            session.aaa.run(
                QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = '小計', \"F1\" = 2 WHERE \"code\" = 2"));
            form->runInit();
        }
        return started;
    }

    // Returns the first push button whose text equals the caption exactly, or nullptr. shown()
    // dereferences the result, so an unknown caption crashes instead of failing a check.
    QPushButton* button(const QString& caption) const {
        for (auto* b : form->findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    // Visibility relative to the form, so the check works although the form itself is never shown.
    bool shown(const QString& caption) const { return button(caption)->isVisibleTo(form.get()); }
    QRadioButton* entry(int i) const {
        return form->findChild<QRadioButton*>(QStringLiteral("unitEntry%1").arg(i));
    }
};

} // namespace

// Each test slot builds its own Shell, so no folder, session or form is shared between tests. Each
// _data slot feeds rows to the slot of the same name.
class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnTheMainMenu();
    void versionAndAboutNameTheProgram();
    void everyButtonOfEveryTab_data();
    void everyButtonOfEveryTab();
    void buttonsForTheChosenEntry_data();
    void buttonsForTheChosenEntry();
    void refusedEntryShowsItsMessage();
    void viewOnlyLocksTheListedButtons_data();
    void viewOnlyLocksTheListedButtons();
    void buttonsWithoutAScreenAreDisabled();
    void periodDialogChoicesStayAsLeft();
    void enterInThePeriodDialogRunsAfterAClickedRun();
    void unitButtonWithoutUnitShowsTheMessage_data();
    void unitButtonWithoutUnitShowsTheMessage();
    void unitButtonWithUnitOpensItsScreen();
    void menuFollowsTheUnitAScreenSelected();
    void menuAppliesTheTotalsButtonsAfterAScreenSelectedIt();
    void cashBookKeepsItsUnitToItself();
    void newYearLeavesTheMenuOfNoUnit();
    void startupRefusals_data();
    void startupRefusals();
    void loginReplacesLegacyPasswordsByHashes();
    void missingDataFolderOpensTheDataPathDialog_data();
    void missingDataFolderOpensTheDataPathDialog();
    void dataPathButtonRunsInit();
    void repairAsksFirst_data();
    void repairAsksFirst();
    void unitRegisterFollowUps_data();
    void unitRegisterFollowUps();
    void fiscalYearListFollowUps_data();
    void fiscalYearListFollowUps();
};

// Right after start, the main tab is current, no entry is selected in the form or the session
// (-1), and no message was shown. With no selection, 合計処理 and 総括表 are hidden while the reports are
// shown.
void MainFormTest::startsOnTheMainMenu() {
    Shell shell;
    QVERIFY(shell.start());
    TMainForm& form = *shell.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("新公益法人会計K9"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("banner"))->text(),
             QStringLiteral("公益法人かなめ会計[K9]"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("corporationName"))->text(),
             QStringLiteral("社団法人テスト会"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("dataPathLabel"))->text(),
             QStringLiteral("データパス名【2015/】"));
    QCOMPARE(form.tabs()->currentIndex(), int(TMainForm::MainTab));
    QCOMPARE(form.tabs()->tabText(0), QStringLiteral("初期設定メニュー"));
    QCOMPARE(form.tabs()->tabText(1), QStringLiteral("メインメニュー"));
    QCOMPARE(form.tabs()->tabText(2), QStringLiteral("補助作業メニュー"));
    QCOMPARE(shell.entry(0)->text(), QStringLiteral("合　計"));
    QCOMPARE(shell.entry(1)->text(), QStringLiteral("一般会計"));
    QCOMPARE(form.selectedUnitEntry(), -1);
    QCOMPARE(shell.session.currentUnit, -1);
    QVERIFY(shell.prompter.shown.empty());
    QVERIFY(!shell.shown(QStringLiteral("合計処理")));
    QVERIFY(!shell.shown(QStringLiteral("総　括　表")));
    QVERIFY(shell.shown(QStringLiteral("試  算  表")));
}

// The main window shows this program's version and release date (no stale date), and
// バージョン情報 shows the program's name, version and date in one box.
void MainFormTest::versionAndAboutNameTheProgram() {
    Shell shell;
    QVERIFY(shell.start());
    TMainForm& form = *shell.form;
    const auto* versionLabel = form.findChild<QLabel*>(QStringLiteral("versionLabel"));
    QVERIFY(versionLabel);
    const QString version = versionLabel->text();
    // The label shows programVersion() and a fixed release date. The loop then checks that no
    // label mentions 2016年, the year of the form's fixed today.
    QCOMPARE(version, QStringLiteral("バージョン %1（2026年12月14日）").arg(programVersion()));
    for (const QLabel* label : form.findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(QStringLiteral("2016年")), qPrintable(label->text()));

    QPushButton* about = shell.button(QStringLiteral("バージョン情報"));
    QVERIFY(about);
    QVERIFY(about->isEnabled());
    about->click();
    // 1: clicking バージョン情報 must show exactly one box.
    QCOMPARE(shell.prompter.shown.size(), std::size_t(1));
    const auto& box = shell.prompter.shown.front();
    QCOMPARE(box.icon, MessageIcon::Information);
    QVERIFY2(box.text.startsWith(QStringLiteral("新公益法人会計K9")), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("バージョン ") + programVersion()), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("2026年12月14日")), qPrintable(box.text));
}

void MainFormTest::everyButtonOfEveryTab_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    // Caption and expected tooltip for every button of the three tabs. An empty hint means the
    // button has no tooltip.
    const QList<QPair<QString, QString>> buttons = {
        {"会計期首", ""},
        {"繰越金設定", ""},
        {"予算設定", ""},
        {"勘定科目設定", "勘定科目のカスタマイズが出来ます。"},
        {"按 分 割 合", "不要の場合は、何もしないでください。"},
        {"部門登録", "会計部門（経理区分）等を設定します。"},
        {"データパス名", "データの保存先を設定します。"},
        {"前年度実績", ""},
        {"振替仕訳入力", ""},
        {"現金・預金入力", ""},
        {"合計処理", ""},
        {"総勘定元帳", ""},
        {"資金収支元帳", ""},
        {"試  算  表", ""},
        {"月別集計", ""},
        {"決  算  書", ""},
        {"四半期報告書", ""},
        {"総　括　表", ""},
        {"消費税計算", ""},
        {"バックアップコピー", ""},
        {"会計の登録＆変更", ""},
        {"新年度更新処理", ""},
        {"破損ファイルの修復", ""},
        {"部門データの入力・出力", ""},
        {"Z8変換CSV出力", ""},
    };
    // Row names are the UTF-8 captions, so a failure names its button.
    for (const auto& [caption, hint] : buttons)
        QTest::newRow(caption.toUtf8().constData()) << caption << hint;
}

// Each button must exist under its exact caption and carry the expected tooltip.
void MainFormTest::everyButtonOfEveryTab() {
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    Shell shell;
    QVERIFY(shell.start());
    QPushButton* b = shell.button(caption);
    QVERIFY2(b, qPrintable(caption));
    QCOMPARE(b->toolTip(), hint);
}

// One row per case: the entry clicked, whether a Regist row (ID 400, P1 1) hides cash entry, the
// expected visibility of the button groups, and the expected height of 振替仕訳入力.
void MainFormTest::buttonsForTheChosenEntry_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("cashHidden");
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<bool>("cash");
    QTest::addColumn<bool>("consolidation");
    QTest::addColumn<bool>("reports");
    QTest::addColumn<int>("transferHeight");
    // Without cash entry, the transfer button is 50 high instead of 40, as the hidden rows show.
    // The total shows only 合計処理 and hides entries and reports.
    QTest::newRow("total") << 0 << false << false << false << true << false << 40;
    QTest::newRow("unit") << 1 << false << true << true << false << true << 40;
    QTest::newRow("unit, cash entry hidden") << 1 << true << true << false << false << true << 50;
    QTest::newRow("total, cash entry hidden") << 0 << true << false << false << true << false << 50;
}

void MainFormTest::buttonsForTheChosenEntry() {
    QFETCH(int, entry);
    QFETCH(bool, cashHidden);
    QFETCH(bool, transfer);
    QFETCH(bool, cash);
    QFETCH(bool, consolidation);
    QFETCH(bool, reports);
    QFETCH(int, transferHeight);
    Shell shell;
    // 消費税計算 stands for the buttons that work on a unit below; its screens only count.
    shell.screens.taxCollection = nullptr;
    // Clearing both tax screens lets offerEveryScreen replace them with counting stubs, so the
    // click below opens no real screen.
    shell.screens.taxClassSummary = nullptr;
    shell.offerEveryScreen();
    // The Regist row is written before start(), so the form finds it during start-up.
    if (cashHidden) {
        prepareProgramFolder(shell.folders.appDir());
        Database hm;
        hm.open(shell.folders.appDir() + QStringLiteral("k9.db"), Database::Kind::Program);
        hm.insertRow(QStringLiteral("Regist"), {{QStringLiteral("ID"), 400}, {QStringLiteral("P1"), 1}});
    }
    QVERIFY(shell.start());
    shell.entry(entry)->click();
    QCOMPARE(shell.form->selectedUnitEntry(), entry);
    QVERIFY(shell.prompter.shown.empty());
    QCOMPARE(shell.shown(QStringLiteral("振替仕訳入力")), transfer);
    QCOMPARE(shell.shown(QStringLiteral("現金・預金入力")), cash);
    QCOMPARE(shell.shown(QStringLiteral("合計処理")), consolidation);
    QCOMPARE(shell.shown(QStringLiteral("総　括　表")), false);
    for (const char* report :
         {"総勘定元帳", "資金収支元帳", "試  算  表", "月別集計", "決  算  書", "四半期報告書"})
        QCOMPARE(shell.shown(QString::fromUtf8(report)), reports);
    QCOMPARE(shell.button(QStringLiteral("振替仕訳入力"))->height(), transferHeight);

    // Leaving the list makes the entry the current unit.
    shell.button(QStringLiteral("消費税計算"))->click();
    // The session takes the clicked entry as its current unit, with the radio button's text as the
    // unit name.
    QCOMPARE(shell.session.currentUnit, entry);
    QCOMPARE(shell.session.currentUnitName, shell.entry(entry)->text());
    // On the total it first asks for 合計処理.
    QCOMPARE(shell.prompter.texts(), entry == 0 ? QStringList{msg::totalNotConsolidated()} : QStringList{});
}

void MainFormTest::refusedEntryShowsItsMessage() {
    Shell shell;
    QVERIFY(shell.start());
    // Entry 2 is the subtotal unit 小計 (F1 2): it is refused with subtotalUnit, and nothing stays
    // selected.
    shell.entry(2)->click();
    QCOMPARE(shell.prompter.texts(), QStringList{msg::subtotalUnit()});
    QCOMPARE(shell.form->selectedUnitEntry(), -1);
    shell.prompter.clear();
    // After the prompter is cleared, the nameless entry 5 is ignored silently. The only message
    // afterwards is the trial balance's unitNotSelected.
    shell.entry(5)->click(); // no name
    QCOMPARE(shell.form->selectedUnitEntry(), -1);
    shell.button(QStringLiteral("試  算  表"))->click();
    QCOMPARE(shell.prompter.texts(), QStringList{msg::unitNotSelected()});
}

void MainFormTest::viewOnlyLocksTheListedButtons_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("viewOnly");
    QTest::newRow("user") << QStringLiteral("5807") << false;
    QTest::newRow("view only") << QStringLiteral("22222") << true;
}

// Every screen is offered first, so a disabled button can only come from the view-only lock. The
// locked buttons are checked disabled only in view-only mode, and the user mode is covered by the
// two buttons below.
void MainFormTest::viewOnlyLocksTheListedButtons() {
    QFETCH(QString, password);
    QFETCH(bool, viewOnly);
    Shell shell;
    shell.password = password;
    shell.offerEveryScreen();
    QVERIFY(shell.start());
    // session.viewOnly is an int flag: 1 after the PM4 password, 0 after the user's.
    QCOMPARE(shell.session.viewOnly, viewOnly ? 1 : 0);
    for (const QString& caption : kViewOnlyLocked) {
        QPushButton* b = shell.button(caption);
        QVERIFY2(b, qPrintable(caption));
        if (viewOnly)
            QVERIFY2(!b->isEnabled(), qPrintable(caption));
    }
    // Entry buttons work for the user; reports stay usable in both modes.
    QCOMPARE(shell.button(QStringLiteral("振替仕訳入力"))->isEnabled(), !viewOnly);
    QCOMPARE(shell.button(QStringLiteral("破損ファイルの修復"))->isEnabled(), !viewOnly);
    for (const char* report :
         {"総勘定元帳", "資金収支元帳", "試  算  表", "月別集計", "決  算  書", "消費税計算"})
        QVERIFY2(shell.button(QString::fromUtf8(report))->isEnabled(), report);
    // データパス名 is not in the locked list and stays enabled in both modes.
    QVERIFY(shell.button(QStringLiteral("データパス名"))->isEnabled());
}

// A button whose screen the program does not offer is disabled, so nothing a user can press
// does nothing; registering the screen enables it.
void MainFormTest::buttonsWithoutAScreenAreDisabled() {
    // The captions of buttons that defaultMenuScreens gives a screen. Every rule of
    // menuButtonRules must have a button, enabled exactly when its caption is in this list.
    const QStringList offered = {
        "会計期首",           "勘定科目設定", "部門登録",   "データパス名",           "振替仕訳入力",
        "総勘定元帳",         "試  算  表",   "決  算  書", "バックアップコピー",     "会計の登録＆変更",
        "破損ファイルの修復", "繰越金設定",   "前年度実績", "新年度更新処理",         "予算設定",
        "合計処理",           "按 分 割 合",  "月別集計",   "資金収支元帳",           "現金・預金入力",
        "消費税計算",         "四半期報告書", "総　括　表", "部門データの入力・出力", "Z8変換CSV出力"};
    Shell shell;
    QVERIFY(shell.start());
    for (const auto& rule : menuButtonRules()) {
        QPushButton* b = shell.button(rule.caption);
        QVERIFY2(b, qPrintable(rule.caption));
        QVERIFY2(b->isEnabled() == offered.contains(rule.caption), qPrintable(rule.caption));
    }

    // A second shell changes the screens before start(). Taking quarterlyReport away disables
    // 四半期報告書, and a no-op summary screen leaves 総括表 enabled.
    Shell later;
    later.screens.quarterlyReport = nullptr;
    later.screens.summary = [](QWidget*, Session&, Prompter&) {};
    QVERIFY(later.start());
    QVERIFY(!later.button(QStringLiteral("四半期報告書"))->isEnabled());
    QVERIFY(later.button(QStringLiteral("総　括　表"))->isEnabled());
}

// The period dialogs are made once: the 整理伝票 / 未決済伝票 choices of the ledgers' dialog
// stay as the user left them for the trial balance, the statements' dialog keeps its own, and
// so does the monthly totals' dialog (a cancelled choice is not kept).
void MainFormTest::periodDialogChoicesStayAsLeft() {
    Shell shell;
    QVERIFY(shell.start());
    shell.entry(1)->click();

    // Answers whatever modal window shows: a period dialog records its choices, takes
    // `choose` (adjusting, unsettled) and runs or cancels; any report screen is closed.
    QList<QPair<int, int>> seen;
    // The radio indices to click at the next opening. The timer resets the pair to -1 after using
    // it, so later openings leave the dialog as found.
    QPair<int, int> choose{-1, -1};
    bool run = true;
    // A click on a menu button blocks in the modal loop. This timer, firing every 20 ms, is what
    // answers and closes each dialog and report.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        if (auto* period = qobject_cast<PeriodDialog*>(modal)) {
            const PeriodChoice c = period->currentChoice();
            // The choice is recorded on opening, before any click, so seen shows what the dialog
            // remembered.
            seen.append({c.adjustingMode, c.unsettledMode});
            if (choose.first >= 0) {
                period->findChild<QRadioButton*>(QStringLiteral("adjusting%1").arg(choose.first))->click();
                period->findChild<QRadioButton*>(QStringLiteral("unsettled%1").arg(choose.second))->click();
                choose = {-1, -1};
            }
            if (run)
                period->findChild<QPushButton*>(QStringLiteral("run"))->click();
            else
                period->reject();
            return;
        }
        // Any other modal window, such as the report opened after a run, is closed at once.
        modal->reject();
    });
    answer.start(20);

    // Ledger: opens at {0,0}, set {1,1}, run. Trial balance cancelled: sees {1,1}, shared with the
    // ledger. Trial balance again: sees {1,1}, set {2,0}, run. Ledger cancelled: sees {2,0}.
    choose = {1, 1};
    shell.button(QStringLiteral("総勘定元帳"))->click();
    run = false;
    shell.button(QStringLiteral("試  算  表"))->click();
    run = true;
    choose = {2, 0};
    shell.button(QStringLiteral("試  算  表"))->click();
    run = false;
    shell.button(QStringLiteral("総勘定元帳"))->click();
    choose = {1, 1};
    run = true;
    // Statements have their own dialog: they open at {0,0}, set {1,1} and run, then the next
    // opening shows {1,1}.
    shell.button(QStringLiteral("決  算  書"))->click();
    run = false;
    shell.button(QStringLiteral("決  算  書"))->click();
    // The monthly totals' dialog remembers its own choices the same way.
    choose = {1, 1};
    run = true;
    shell.button(QStringLiteral("月別集計"))->click();
    run = false;
    shell.button(QStringLiteral("月別集計"))->click();
    // {0,1} is clicked but the dialog is cancelled, so the next opening still shows {1,1}, the
    // last run's choice.
    choose = {0, 1};
    shell.button(QStringLiteral("月別集計"))->click();
    shell.button(QStringLiteral("月別集計"))->click();
    answer.stop();

    const QList<QPair<int, int>> expected = {{0, 0}, {1, 1}, {1, 1}, {2, 0}, {0, 0},
                                             {1, 1}, {0, 0}, {1, 1}, {1, 1}, {1, 1}};
    QCOMPARE(seen, expected);
}

// 実行 is disabled while it works, which moves the focus to キャンセル; the dialog is kept
// between openings, so each opening puts the focus back on 実行 and Enter runs the report.
void MainFormTest::enterInThePeriodDialogRunsAfterAClickedRun() {
    Shell shell;
    QVERIFY(shell.start());
    shell.entry(1)->click();

    QStringList focused;
    QList<int> results;
    bool byMouse = true;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        if (auto* period = qobject_cast<PeriodDialog*>(modal)) {
            // The dialog is made the active window so that focusWidget() and the Return key reach
            // it.
            QApplication::setActiveWindow(period);
            QWidget* focus = period->focusWidget();
            // Records the object name of the focused widget at each opening, and an empty name if
            // nothing has focus.
            focused << (focus ? focus->objectName() : QString());
            if (byMouse)
                QTest::mouseClick(period->findChild<QPushButton*>(QStringLiteral("run")), Qt::LeftButton);
            else
                QTest::keyClick(focus ? focus : period, Qt::Key_Return);
            // The dialog's result after the click or Return. Accepted shows the report was run.
            results << period->result();
            // A dialog still open after the run is rejected so the modal loop ends.
            if (period->isVisible())
                period->reject();
            return;
        }
        modal->reject();
    });
    answer.start(20);

    // Each report gets one mouse run, then two Enter runs: 2 × 3 = 6 openings. Every one must
    // start with the focus on run and end Accepted.
    for (const QString& report : {QStringLiteral("総勘定元帳"), QStringLiteral("試  算  表")}) {
        byMouse = true;
        shell.button(report)->click();
        byMouse = false;
        shell.button(report)->click();
        shell.button(report)->click();
    }
    answer.stop();

    const QString run = QStringLiteral("run");
    QCOMPARE(focused, (QStringList{run, run, run, run, run, run}));
    const int ok = QDialog::Accepted;
    QCOMPARE(results, (QList<int>{ok, ok, ok, ok, ok, ok}));
}

void MainFormTest::unitButtonWithoutUnitShowsTheMessage_data() {
    QTest::addColumn<QString>("caption");
    for (const QString& caption : kNeedsUnit)
        QTest::newRow(caption.toUtf8().constData()) << caption;
}

// Every unit-bound screen is present and only records that it opened. The refusal therefore comes
// from the missing unit, not a missing screen, and the button is enabled yet must not open its
// screen.
void MainFormTest::unitButtonWithoutUnitShowsTheMessage() {
    QFETCH(QString, caption);
    Shell shell;
    bool opened = false;
    auto open = [&opened](QWidget*, Session&, Prompter&) { opened = true; };
    for (auto* screen : {&shell.screens.transferEntry, &shell.screens.cashEntry, &shell.screens.generalLedger,
                         &shell.screens.fundLedger, &shell.screens.trialBalance, &shell.screens.monthlyTotals,
                         &shell.screens.statements, &shell.screens.taxCollection,
                         &shell.screens.taxClassSummary, &shell.screens.quarterlyReport})
        *screen = open;
    QVERIFY(shell.start());
    QPushButton* b = shell.button(caption);
    QVERIFY(b->isEnabled());
    b->click();
    QCOMPARE(shell.prompter.texts(), QStringList{msg::unitNotSelected()});
    QVERIFY(!opened);
}

// The screen changes adjustingVoucherMode and the current directory. Afterwards the menu must have
// put the mode back to 0 and the directory back to appDir. appDir ends in '/' and currentPath()
// does not, hence the appended slash.
void MainFormTest::unitButtonWithUnitOpensItsScreen() {
    Shell shell;
    int opened = 0;
    QString cwdInScreen;
    shell.screens.trialBalance = [&](QWidget*, Session& s, Prompter&) {
        ++opened;
        s.adjustingVoucherMode = 2;
        QDir::setCurrent(QDir::tempPath());
    };
    QVERIFY(shell.start());
    shell.entry(1)->click();
    shell.button(QStringLiteral("試  算  表"))->click();
    QCOMPARE(opened, 1);
    QVERIFY(shell.prompter.shown.empty());
    QCOMPARE(shell.session.currentUnit, 1);
    QCOMPARE(shell.session.adjustingVoucherMode, 0);
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), shell.session.appDir);
}

// A screen that selects unit 2 itself moves the menu's selection to entry 2 as well.
void MainFormTest::menuFollowsTheUnitAScreenSelected() {
    Shell shell;
    shell.screens.trialBalance = [&](QWidget*, Session& s, Prompter&) {
        s.setCurrentUnit(2, QStringLiteral("小計"));
    };
    QVERIFY(shell.start());
    shell.entry(1)->click();
    shell.button(QStringLiteral("試  算  表"))->click();
    QCOMPARE(shell.session.currentUnit, 2);
    QCOMPARE(shell.form->selectedUnitEntry(), 2);
}

// A screen that selects the consolidated total (the voucher entry's 自動按分): the menu shows
// the total's buttons afterwards, as a click on the entry would.
void MainFormTest::menuAppliesTheTotalsButtonsAfterAScreenSelectedIt() {
    // Selecting unit 0 from inside a screen must switch the menu to the total's layout: 合計処理
    // shown, reports and entries hidden.
    Shell shell;
    shell.screens.trialBalance = [&](QWidget*, Session& s, Prompter&) {
        s.setCurrentUnit(0, QStringLiteral("合計"));
    };
    QVERIFY(shell.start());
    shell.entry(1)->click();
    QVERIFY(!shell.shown(QStringLiteral("合計処理")));
    shell.button(QStringLiteral("試  算  表"))->click();
    QCOMPARE(shell.form->selectedUnitEntry(), 0);
    QVERIFY(shell.shown(QStringLiteral("合計処理")));
    QVERIFY(!shell.shown(QStringLiteral("試  算  表")));
    QVERIFY(!shell.shown(QStringLiteral("振替仕訳入力")));
    QVERIFY(!shell.shown(QStringLiteral("現金・預金入力")));
}

// 新年度更新処理 opens the new year with no unit selected: the menu shows what it shows with
// no selection, not the total's 合計処理 that was selected before the roll-over.
void MainFormTest::newYearLeavesTheMenuOfNoUnit() {
    // 合計処理 is visible before the roll-over because the total was selected. Afterwards the
    // selection is -1 and menuState() reports the layout for no selection.
    Shell shell;
    int rolledOver = 0;
    shell.screens.newFiscalYear = [&](QWidget*, Session&, Prompter&) { ++rolledOver; };
    QVERIFY(shell.start());
    shell.entry(0)->click();
    QVERIFY(shell.shown(QStringLiteral("合計処理")));
    shell.button(QStringLiteral("新年度更新処理"))->click();
    QCOMPARE(rolledOver, 1);
    QCOMPARE(shell.form->selectedUnitEntry(), -1);
    QCOMPARE(shell.session.currentUnit, -1);
    const MainMenuState menu = shell.form->menuState();
    QVERIFY(!menu.consolidationVisible);
    QVERIFY(!menu.summaryVisible);
    QVERIFY(menu.transferEntryVisible);
    QVERIFY(menu.reportPanelVisible);
    QVERIFY(!shell.shown(QStringLiteral("合計処理")));
    QVERIFY(shell.shown(QStringLiteral("試  算  表")));
}

// The cash book's unit selector is the cash book's own: choosing 自動按分 (unit 0) there and
// closing leaves the session's unit, the menu's selection and its buttons as they were.
void MainFormTest::cashBookKeepsItsUnitToItself() {
    // The cash book is opened with unit 1 selected in the menu.
    Shell shell;
    QVERIFY(shell.start());
    shell.entry(1)->click();
    int chosen = -1;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        auto* cash = qobject_cast<Tinput4*>(QApplication::activeModalWidget());
        if (!cash)
            return;
        QComboBox* units = cash->unitBox();
        // The item whose data is unit 0. activated is emitted by hand because setCurrentIndex
        // alone only emits the index-changed signals, and the cash book reacts to activated.
        const int total = units->findData(0);
        units->setCurrentIndex(total);
        emit units->activated(total);
        // The cash book's own selection must read 0, while the session and the menu below keep
        // unit 1.
        chosen = cash->entry().selection().unit;
        cash->closeButton()->click();
    });
    answer.start(20);
    shell.button(QStringLiteral("現金・預金入力"))->click();
    answer.stop();
    QCOMPARE(chosen, 0);
    QVERIFY(shell.prompter.shown.empty());
    QCOMPARE(shell.session.currentUnit, 1);
    QCOMPARE(shell.session.currentUnitName, QStringLiteral("一般会計"));
    QCOMPARE(shell.form->selectedUnitEntry(), 1);
    QVERIFY(!shell.shown(QStringLiteral("合計処理")));
    QVERIFY(shell.shown(QStringLiteral("試  算  表")));
    QVERIFY(shell.shown(QStringLiteral("現金・預金入力")));
}

// Without a program folder the start is refused with noProgramFolder. A wrong code, 7319 and an
// empty text are all refused with wrongPassword.
void MainFormTest::startupRefusals_data() {
    QTest::addColumn<bool>("programFolder");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("no HeadM") << false << QStringLiteral("5807") << msg::noProgramFolder();
    QTest::newRow("wrong password") << true << QStringLiteral("1111") << msg::wrongPassword();
    QTest::newRow("former service code") << true << QStringLiteral("7319") << msg::wrongPassword();
    QTest::newRow("empty text") << true << QString() << msg::wrongPassword();
}

void MainFormTest::startupRefusals() {
    QFETCH(bool, programFolder);
    QFETCH(QString, password);
    QFETCH(QString, message);
    Shell shell(programFolder);
    shell.password = password;
    // A refused start shows exactly its one message and leaves no WKData entry in the program
    // folder.
    QVERIFY(!shell.start());
    QCOMPARE(shell.prompter.texts(), QStringList{message});
    QVERIFY(!QFileInfo::exists(shell.folders.appDir() + QStringLiteral("WKData")));
}

// A program folder of before keeps its passwords as integers: the first login accepts them
// and leaves only hashes; a longer password set afterwards opens the program too.
void MainFormTest::loginReplacesLegacyPasswordsByHashes() {
    // PM5 is set to the integer 123, and the typed "0123" is accepted at the first start.
    // Afterwards PM5 and PM4 read back as NULL, and both hash columns hold pbkdf2-sha256 strings.
    Shell shell;
    {
        Database hm;
        hm.open(shell.folders.appDir() + QStringLiteral("k9.db"), Database::Kind::Program);
        hm.updateRows(QStringLiteral("HeadM"), {{QStringLiteral("PM5"), 123}}, QString());
    }
    shell.password = QStringLiteral("0123");
    QVERIFY(shell.start());
    auto headM = [&](const char* column) {
        return shell.session.hm.scalar(
            QStringLiteral("SELECT \"%1\" FROM \"HeadM\"").arg(QLatin1String(column)));
    };
    QVERIFY(!headM("PM5").isValid());
    QVERIFY(!headM("PM4").isValid());
    QVERIFY(headM("UserPassHash").toString().startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(headM("ViewPassHash").toString().startsWith(QStringLiteral("pbkdf2-sha256$")));
    // Sets a new user password and passes no view-only password (nullopt), so the two logins below
    // test the new text against the legacy "0123".
    writePasswords(shell.session.hm, QStringLiteral("Kaikei-2016!"), std::nullopt);

    // The next start of the program on the same folder.
    for (const QString& typed : {QStringLiteral("Kaikei-2016!"), QStringLiteral("0123")}) {
        Session session;
        session.appDir = shell.folders.appDir();
        RecordingPrompter prompter;
        // A fresh form reuses the shell's screens. Its password callback captures typed by value,
        // so each loop pass answers with its own text.
        MenuScreens screens = shell.screens;
        screens.password = [typed](QWidget*) -> std::optional<QString> { return typed; };
        TMainForm form(session, prompter, screens);
        form.setToday(QDate(2016, 1, 15));
        const bool legacy = typed == QStringLiteral("0123");
        // The new long password opens the program. "0123" no longer matches once the stored hash
        // is of the new password, and is refused with wrongPassword.
        QCOMPARE(form.activate(), !legacy);
        QCOMPARE(prompter.texts(), legacy ? QStringList{msg::wrongPassword()} : QStringList{});
    }
}

void MainFormTest::missingDataFolderOpensTheDataPathDialog_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("中断") << false;
}

// Removing folder 2015 makes start-up open the data path screen exactly once. Accepting it with
// 2016/ lets start succeed on the settings tab with 2016/k9.db created. Cancelling makes start()
// return false.
void MainFormTest::missingDataFolderOpensTheDataPathDialog() {
    QFETCH(bool, accept);
    Shell shell;
    QDir(shell.folders.path(QStringLiteral("2015"))).removeRecursively();
    int asked = 0;
    shell.screens.dataPath = [&](QWidget*, Session& s, Prompter&) {
        ++asked;
        if (accept)
            s.dataPath = QStringLiteral("2016/");
        return accept;
    };
    QCOMPARE(shell.start(), accept);
    QCOMPARE(asked, 1);
    if (!accept)
        return;
    QCOMPARE(shell.form->tabs()->currentIndex(), int(TMainForm::SettingsTab));
    QVERIFY(QFileInfo(shell.folders.path(QStringLiteral("2016/k9.db"))).isFile());
    QCOMPARE(shell.form->findChild<QLabel*>(QStringLiteral("dataPathLabel"))->text(),
             QStringLiteral("データパス名【2016/】"));
}

// Switching to 2017/ runs Init, which clears the selection. Entry 1 loses its name because the new
// data folder's units are unnamed, and the stored period 2015-04-01 to 2016-03-31 spans the form's
// fixed today, 2016-01-15.
void MainFormTest::dataPathButtonRunsInit() {
    Shell shell;
    shell.screens.dataPath = [&](QWidget*, Session& s, Prompter&) {
        s.dataPath = QStringLiteral("2017/");
        return true;
    };
    QVERIFY(shell.start());
    shell.entry(1)->click();
    shell.button(QStringLiteral("データパス名"))->click();
    QCOMPARE(shell.form->selectedUnitEntry(), -1);
    QCOMPARE(shell.session.currentUnit, -1);
    QCOMPARE(shell.entry(1)->text(), QString());
    QCOMPARE(shell.form->findChild<QLabel*>(QStringLiteral("dataPathLabel"))->text(),
             QStringLiteral("データパス名【2017/】"));
    QCOMPARE(shell.session.www.scalar(QStringLiteral("SELECT \"自期日\" || ' ' || \"至期日\" FROM \"Head\""))
                 .toString(),
             QStringLiteral("2015-04-01 2016-03-31"));
}

void MainFormTest::repairAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("repairs");
    QTest::newRow("yes") << int(Answer::Yes) << 1;
    QTest::newRow("no") << int(Answer::No) << 0;
}

// The answer is queued before the click. The warning question shows in both cases, and only Yes
// reaches the repair screen.
void MainFormTest::repairAsksFirst() {
    QFETCH(int, answer);
    QFETCH(int, repairs);
    Shell shell;
    int repaired = 0;
    shell.screens.repair = [&](QWidget*, Session&, Prompter&) { ++repaired; };
    QVERIFY(shell.start());
    shell.prompter.answers.push_back(Answer(answer));
    shell.button(QStringLiteral("破損ファイルの修復"))->click();
    QCOMPARE(shell.prompter.texts(), QStringList{msg::repairQuestion()});
    QCOMPARE(shell.prompter.shown.front().icon, MessageIcon::Warning);
    QCOMPARE(repaired, repairs);
}

// For each follow-up: whether the chart was prepared, whether units were renamed, the template
// folder the screen leaves in the session, the folders the chart editor opened on, and the
// selection expected afterwards.
void MainFormTest::unitRegisterFollowUps_data() {
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("templateDir");
    QTest::addColumn<QStringList>("editorOpenedOn");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("cancelled") << false << false << QString() << QStringList{} << 1;
    QTest::newRow("unit renamed") << false << true << QString() << QStringList{} << 1;
    QTest::newRow("first chart prepared") << true << false << QString() << QStringList{QString()} << -1;
    // A template edit opens the chart editor once on the template folder and keeps entry 1
    // selected.
    QTest::newRow("template edit") << false << false << QStringLiteral("/app/Data2/")
                                   << QStringList{QStringLiteral("/app/Data2/")} << 1;
}

// Only a prepared chart runs Init (which clears the selection); cancelling, renaming units
// or editing a template keep the unit the user selected.
void MainFormTest::unitRegisterFollowUps() {
    QFETCH(bool, prepared);
    QFETCH(bool, renamed);
    QFETCH(QString, templateDir);
    QFETCH(QStringList, editorOpenedOn);
    QFETCH(int, selectedAfter);
    Shell shell;
    // A stale template folder is planted before the click. The register screen returns an empty
    // result if it still sees one, so the menu must clear templateDir first.
    shell.session.templateDir = QStringLiteral("/stale/");
    shell.screens.unitRegister = [&](QWidget*, Session& s, Prompter&) {
        UnitRegisterResult result;
        if (!s.templateDir.isEmpty())
            return result; // a template left over from before must not reach the register
        s.templateDir = templateDir;
        if (renamed) {
            s.aaa.run(
                QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = '公益目的事業会計' WHERE \"code\" = 1"));
            result.unitsChanged = true;
        }
        result.chartPrepared = prepared;
        return result;
    };
    QStringList opened;
    // Records the template folder the chart editor was opened on. "first chart prepared" expects
    // one opening with an empty folder.
    shell.screens.chartOfAccounts = [&](QWidget*, Session& s, Prompter&) { opened << s.templateDir; };
    QVERIFY(shell.start());
    shell.entry(1)->click();
    shell.button(QStringLiteral("部門登録"))->click();
    QCOMPARE(opened, editorOpenedOn);
    // After the follow-ups the menu has cleared templateDir again, whichever row ran.
    QVERIFY(shell.session.templateDir.isEmpty());
    QCOMPARE(shell.form->selectedUnitEntry(), selectedAfter);
    QCOMPARE(shell.session.currentUnit, selectedAfter);
    if (renamed) {
        QCOMPARE(shell.entry(1)->text(), QStringLiteral("公益目的事業会計"));
        QCOMPARE(shell.session.currentUnitName, QStringLiteral("公益目的事業会計"));
    }
}

void MainFormTest::fiscalYearListFollowUps_data() {
    QTest::addColumn<bool>("chosen");
    QTest::newRow("closed without a choice") << false;
    QTest::newRow("year chosen") << true;
}

// "会計の登録＆変更": only a chosen fiscal year runs Init and resets the period.
void MainFormTest::fiscalYearListFollowUps() {
    // The screen writes 自期日 2015-06-01 before returning. A chosen year runs Init, which restores
    // 2015-04-01 and clears the selection. Closing without a choice keeps both the written date
    // and unit 1.
    QFETCH(bool, chosen);
    Shell shell;
    shell.screens.fiscalYearList = [&](QWidget*, Session& s, Prompter&) {
        // The menu has made unit 1 current and filled its report header; a period is stored.
        s.www.run(QStringLiteral("UPDATE \"Head\" SET \"自期日\" = '2015-06-01'"));
        return chosen;
    };
    QVERIFY(shell.start());
    shell.entry(1)->click();
    shell.button(QStringLiteral("会計の登録＆変更"))->click();
    QCOMPARE(shell.form->selectedUnitEntry(), chosen ? -1 : 1);
    QCOMPARE(shell.session.currentUnit, chosen ? -1 : 1);
    QCOMPARE(shell.session.www.scalar(QStringLiteral("SELECT \"自期日\" FROM \"Head\"")).toString(),
             chosen ? QStringLiteral("2015-04-01") : QStringLiteral("2015-06-01"));
}

} // namespace k9

// QTEST_MAIN builds the QApplication and runs every private slot. The moc include after it is
// needed because MainFormTest declares Q_OBJECT inside this .cpp file.
QTEST_MAIN(k9::MainFormTest)
#include "mainform_test.moc"
