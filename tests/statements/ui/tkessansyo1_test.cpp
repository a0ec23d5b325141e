// SPDX-License-Identifier: GPL-3.0-or-later
// The statements screen on a small unit after a totals run: the three tabs with their titles
// and figures, "０円科目の表示" with nothing chosen at first, the footnote editor with its
// template and CP932 file, the print dialog with Regist row 201 and its four layouts, the
// spreadsheet export, and the menu entry behind the period dialog.
#include "app/ui/menuscreens.h"
#include "engine/ui/tkikan.h"
#include "statements/statementsfixture.h"
#include "statements/ui/tcyuki.h"
#include "statements/ui/tkessansyo1.h"
#include "statements/ui/tkessansyopform.h"
#include "store/cp932.h"
#include "store/prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace k9;

namespace {

struct Screen {
    test::StatementsUnit unit;
    RecordingPrompter prompter;
    std::vector<ReportDocument> shown;
    std::unique_ptr<Tkessansyo1> screen;

    Screen() {
        // The year's totals are run before the screen is made, so its grids open on finished
        // figures.
        unit.runYear();
        screen = std::make_unique<Tkessansyo1>(unit.session, prompter);
        // Each printout is copied into shown instead of being displayed, so tests count and
        // inspect them.
        screen->setReportPresenter([this](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
        screen->resize(1280, 720);
    }

    QAbstractItemModel* model(StatementKind kind) const { return screen->grid(kind)->model(); }
    QStringList column(StatementKind kind, int c) const {
        QStringList out;
        for (int r = 0; r < model(kind)->rowCount(); ++r)
            out << model(kind)->index(r, c).data().toString();
        return out;
    }
    QString cell(StatementKind kind, const QString& name, int c) const {
        const int r = column(kind, 0).indexOf(name);
        return r < 0 ? QStringLiteral("<none>") : model(kind)->index(r, c).data().toString();
    }
    void click(const char* name) { screen->findChild<QPushButton*>(name)->click(); }
};

// Writes a picture of the widget to $K9_SCREENSHOT_DIR when it is set, for looking at.
void saveScreenshot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("K9_SCREENSHOT_DIR");
    // Nothing is written when the variable is unset or empty.
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // The file is name.png inside the folder, made with its parents just before.
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

QByteArray fileBytes(const QString& file) {
    QFile f(file);
    // Gives empty bytes when the file cannot be opened, for example once it has been removed, so
    // comparisons just fail.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    // The file is written over, and the test fails if it cannot be opened.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class Tkessansyo1Test : public QObject {
    Q_OBJECT

private slots:
    void tabsShowTheStatementsWithTheirColumns() {
        Screen s;
        auto* tabs = s.screen->findChild<QTabWidget*>("tabs");
        // Three tabs, in the order of the titles checked below.
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("貸借対照表"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("正味財産増減計算書"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("収支計算書"));
        QVERIFY(s.screen->windowTitle().startsWith(QStringLiteral("データパス名【")));
        // The period label spans the fiscal year in yyyy/MM/dd form.
        QCOMPARE(s.screen->findChild<QLabel*>("period")->text(), QStringLiteral("2015/04/01 ～ 2016/03/31"));

        const auto header = [&](StatementKind k, int c) {
            return s.model(k)->headerData(c, Qt::Horizontal).toString();
        };
        QCOMPARE(header(StatementKind::BalanceSheet, 1), QStringLiteral("当年度"));
        QCOMPARE(header(StatementKind::BalanceSheet, 2), QStringLiteral("前年度"));
        // Column 4 of the net-assets statement carries the heading 比.
        QCOMPARE(header(StatementKind::NetAssets, 4), QStringLiteral("比"));
        QCOMPARE(header(StatementKind::Funds, 1), QStringLiteral("予    算"));
        QCOMPARE(header(StatementKind::Funds, 2), QStringLiteral("決    算"));
        // The balance sheet in (FlgC, code) order: debit-nature lines first.
        const QStringList bs = s.column(StatementKind::BalanceSheet, 0);
        QVERIFY(bs.indexOf(QStringLiteral("資産合計")) < bs.indexOf(QStringLiteral("　未払金")));
        // Amounts show thousands separators: 1300 appears as "1,300".
        QCOMPARE(s.cell(StatementKind::BalanceSheet, QStringLiteral("　現金"), 1), QStringLiteral("1,300"));
        QCOMPARE(s.cell(StatementKind::BalanceSheet, QStringLiteral("資産合計"), 1), QStringLiteral("2,250"));
        QCOMPARE(s.cell(StatementKind::Funds, QStringLiteral("会費収入"), 1), QStringLiteral("600"));
        QVERIFY(s.screen->findChild<QPushButton*>("inventory")->isEnabled());
        // Writes a picture only when K9_SCREENSHOT_DIR is set.
        saveScreenshot(*s.screen, QStringLiteral("tkessansyo1"));
    }

    void zeroLinesShownAtFirstAndFilteredOnceChosen() {
        Screen s;
        auto* show = s.screen->findChild<QRadioButton*>("zeroShow");
        auto* hide = s.screen->findChild<QRadioButton*>("zeroHide");
        // The screen opens on "する", the choice that shows every line, and says so.
        QVERIFY(show->isChecked() && !hide->isChecked());
        const QStringList all = s.column(StatementKind::BalanceSheet, 0);
        // 仮払金 is listed while every line is shown.
        QVERIFY(all.contains(QStringLiteral("　仮払金")));
        hide->click();
        const QStringList shown = s.column(StatementKind::BalanceSheet, 0);
        QVERIFY(!shown.contains(QStringLiteral("　仮払金")));  // no balance, no opening balance
        QVERIFY(shown.contains(QStringLiteral("　什器備品"))); // opening balance only
        show->click();
        // Switching back gives the same names in the same order.
        QCOMPARE(s.column(StatementKind::BalanceSheet, 0), all);
    }

    void footnoteEditorStartsFromTheTemplateAndWritesTheUnitFile() {
        Screen s;
        Session& session = s.unit.session;
        // The template cyuki.txt sits in the application folder and is written in CP932 with CRLF
        // line ends.
        const QString templ = QDir(session.appDir).filePath(QStringLiteral("cyuki.txt"));
        writeFile(templ, cp932::encode(QStringLiteral("１．重要な会計方針\r\n２．基本財産の増減\r\n")));
        const QString unitFile = footnoteFile(session);
        // Removed first, so the test can see whether closing writes it.
        QFile::remove(unitFile);

        // Closing without a change still writes the unit's file, from the template's text.
        s.screen->setScreenRunner([&](QDialog& d) {
            auto* editor = qobject_cast<Tcyuki*>(&d);
            QVERIFY(editor);
            // The ruler is ten full-width digits repeated five times, 50 characters.
            QCOMPARE(editor->findChild<QLabel*>("ruler")->text(),
                     QStringLiteral("１２３４５６７８９０").repeated(5));
            // The template's CRLF line ends read as LF in the editor.
            QCOMPARE(editor->editor()->toPlainText(),
                     QStringLiteral("１．重要な会計方針\n２．基本財産の増減\n"));
            d.accept();
        });
        s.click("footnotes");
        // Written back in CP932 with CRLF, byte for byte the same as the template.
        QCOMPARE(fileBytes(unitFile),
                 cp932::encode(QStringLiteral("１．重要な会計方針\r\n２．基本財産の増減\r\n")));

        // The unit's own file wins over the template; an unstorable character keeps the
        // editor open with the text, and the file as it was.
        s.screen->setScreenRunner([&](QDialog& d) {
            auto* editor = qobject_cast<Tcyuki*>(&d);
            editor->editor()->setPlainText(QStringLiteral("注記 😀"));
            // Made modeless and shown so that accept can be called twice inside the runner, with
            // visibility checked in between.
            d.setModal(false);
            d.show();
            // An emoji cannot be stored in CP932, so this accept keeps the dialog visible and
            // shows one message.
            d.accept();
            QVERIFY(d.isVisible());
            QCOMPARE(s.prompter.shown.size(), std::size_t(1));
            editor->editor()->setPlainText(QStringLiteral("（注）担保に供している資産はない。"));
            // Text that CP932 can hold closes the dialog and replaces the file.
            d.accept();
            QVERIFY(!d.isVisible());
        });
        s.click("footnotes");
        // No line end is added when the text has none.
        QCOMPARE(fileBytes(unitFile), cp932::encode(QStringLiteral("（注）担保に供している資産はない。")));
        // footnoteLines reads the unit's file back as a single line.
        QCOMPARE(footnoteLines(session), QStringList{QStringLiteral("（注）担保に供している資産はない。")});
    }

    void printDialogKeepsRegist201AndPreviewsEveryLayout() {
        Screen s;
        Session& session = s.unit.session;
        StatementPrintSettings stored;
        stored.pageBreak = 0; // never on screen; must survive the dialog
        saveStatementPrintSettings(session.hm, stored);
        // The net-assets statement is current when the dialog opens, which the form's statement()
        // reflects.
        s.screen->setCurrentStatement(StatementKind::NetAssets);
        s.screen->setScreenRunner([&](QDialog& d) {
            auto* form = qobject_cast<TkessansyoPForm*>(&d);
            QVERIFY(form);
            QCOMPARE(form->windowTitle(), QStringLiteral("決算書の印刷"));
            QCOMPARE(form->statement(), StatementKind::NetAssets);
            // The fund layouts stay hidden for the net-assets statement and appear once statement2
            // is chosen.
            QVERIFY(!form->fundLayoutsShown());
            // Totals always print on the statements: "大科目の0円" is not offered.
            QVERIFY(!form->majorZeroShown());
            // Choosing zeroLines0 still leaves "大科目の0円" hidden.
            form->findChild<QRadioButton*>("zeroLines0")->click();
            QVERIFY(!form->majorZeroShown());
            // "決裁欄" follows the statement: off for the filed ones, on for 収支計算書.
            QVERIFY(form->findChild<QRadioButton*>("seals1")->isChecked());
            // Each statement keeps its own seal choice: statement2 shows seals0, seals1 is set
            // there, and going back to statement1 shows seals1 again, so both stored fields end at
            // 1.
            form->findChild<QRadioButton*>("statement2")->click();
            QVERIFY(form->findChild<QRadioButton*>("seals0")->isChecked());
            form->findChild<QRadioButton*>("seals1")->click();
            form->findChild<QRadioButton*>("statement1")->click();
            QVERIFY(form->findChild<QRadioButton*>("seals1")->isChecked());
            QCOMPARE(form->settings().sealsOnFunds, 1);
            QCOMPARE(form->settings().sealsOnFiled, 1);
            form->findChild<QRadioButton*>("negatives1")->click();
            QCOMPARE(form->settings().negatives, 1);
            // The first-page field hides under pageNumbers1 and returns under pageNumbers0.
            QVERIFY(form->firstPageShown());
            form->findChild<QRadioButton*>("pageNumbers1")->click();
            QVERIFY(!form->firstPageShown());
            form->findChild<QRadioButton*>("pageNumbers0")->click();
            // A first page of 5 appears below as the footer "- 5 -".
            form->findChild<QSpinBox*>("firstPage")->setValue(5);
            form->findChild<QRadioButton*>("range1")->click();
            // printA on the net-assets statement gives shown[0]; the four layouts of statement2
            // then give shown[1] to shown[4].
            form->findChild<QPushButton*>("printA")->click();
            form->findChild<QRadioButton*>("statement2")->click();
            QVERIFY(form->fundLayoutsShown());
            saveScreenshot(d, QStringLiteral("tkessansyopform"));
            for (const char* b : {"printA", "printB", "printC", "printD"})
                form->findChild<QPushButton*>(b)->click();
            form->accept();
        });
        s.click("print");
        // One net-assets preview plus four fund layouts makes five.
        QCOMPARE(s.shown.size(), std::size_t(5));
        QCOMPARE(s.shown[0].header.title, QStringLiteral("正 味 財 産 増 減 計 算 書"));
        QCOMPARE(s.shown[0].firstPageNumber, 5);
        // Page 1 of a document that starts numbering at 5 gives the footer "- 5 -".
        QCOMPARE(pageFooterText(s.shown[0].footer, s.shown[0].firstPageNumber, 1), QStringLiteral("- 5 -"));
        QCOMPARE(s.shown[1].header.title, QStringLiteral("収　支　計　算　書"));
        // Layout B's title differs from layout A's only in its spacing.
        QCOMPARE(s.shown[2].header.title, QStringLiteral("収  支  計  算  書"));
        QCOMPARE(s.shown[2].columns.back().caption, QStringLiteral("科目注記"));
        QCOMPARE(s.shown[3].columns[4].caption, QStringLiteral("摘　　　　　　　要"));
        QCOMPARE(s.shown[4].columns[2].caption, QStringLiteral("補正額合計"));

        // Read back from storage after the dialog closed.
        const StatementPrintSettings after = loadStatementPrintSettings(session.hm);
        QCOMPARE(after.zeroLines, 0);
        QCOMPARE(after.range, 1);
        QCOMPARE(after.firstPage, 5);
        // The stored page break of 0 survives although the dialog never showed it.
        QCOMPARE(after.pageBreak, 0);
        QCOMPARE(after.negatives, 1);
        QCOMPARE(after.sealsOnFunds, 1);
        QCOMPARE(after.sealsOnFiled, 1);
        // The dialog also leaves the session's printSmallAccounts at 1.
        QCOMPARE(session.printSmallAccounts, 1);

        // The next opening starts from the stored choices.
        s.screen->setScreenRunner(
            [&](QDialog& d) { QCOMPARE(qobject_cast<TkessansyoPForm*>(&d)->settings(), after); });
        s.click("print");
    }

    void spreadsheetExportWritesTheShownTab() {
        Screen s;
        // The funds statement is made current, so the export writes that tab.
        s.screen->setCurrentStatement(StatementKind::Funds);
        const QString folder = s.unit.session.workDir + QStringLiteral("xlsx");
        QVERIFY(QDir().mkpath(folder));
        s.prompter.paths.push_back(folder);
        s.click("exportSpreadsheet");
        const QDir dir(folder);
        QCOMPARE(dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files).size(), 1);
        // The export button is enabled again once the export is done.
        QVERIFY(s.screen->findChild<QPushButton*>("exportSpreadsheet")->isEnabled());
        // The prompter records one opened item after the export.
        QCOMPARE(s.prompter.opened.size(), 1);
        QVERIFY2(s.prompter.shown.empty(), qPrintable(s.prompter.texts().join('|')));
    }

    void menuEntryOpensTheScreenAfterThePeriodDialog() {
        // This unit is not run through runYear, so the menu entry has to produce the figures
        // itself.
        test::StatementsUnit unit;
        RecordingPrompter prompter;
        QWidget parent;
        const MenuScreens screens = defaultMenuScreens();
        QVERIFY(bool(screens.statements));
        QString total;
        // A zero-delay shot runs once the modal loop of statements() is going, when the period
        // dialog Tkikan is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Tkikan*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QPushButton*>("run")->click();
            // Queued from inside the dialog handler, so it runs after run, by which time the
            // statements screen must be the active modal widget.
            QTimer::singleShot(0, [&] {
                auto* screen = qobject_cast<Tkessansyo1*>(QApplication::activeModalWidget());
                QVERIFY(screen);
                const QAbstractItemModel* m = screen->grid(StatementKind::BalanceSheet)->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    if (m->index(r, 0).data().toString() == QStringLiteral("資産合計"))
                        total = m->index(r, 1).data().toString();
                screen->accept();
            });
        });
        screens.statements(&parent, unit.session, prompter);
        // The same 2,250 as in the test that opens the screen directly.
        QCOMPARE(total, QStringLiteral("2,250"));
        QVERIFY2(prompter.shown.empty(), qPrintable(prompter.texts().join('\n')));
    }
};

QTEST_MAIN(Tkessansyo1Test)
#include "tkessansyo1_test.moc"
