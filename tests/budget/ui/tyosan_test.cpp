// SPDX-License-Identifier: GPL-3.0-or-later
// The budget screen on the small budget chart: it keeps a unit of its own (the session's
// selection and the rights check stay in force), keying an amount saves the unit with its
// roll-up and moves the totals, the total unit takes only remarks and 再計算 sums the units
// in the total, the correction switches are stored in Head, the print dialogs keep their
// Regist rows and hand their statements to the preview, and the main menu offers the screen.
// The screen's unit list asks the rule it is given, and Tyosan gives it the main menu's.
#include "app/ui/menuscreens.h"
#include "app/ui/tyosan.h"
#include "budget/budgetfixture.h"
#include "budget/ui/tyosanpform.h"
#include "budget/ui/tyosansyo2.h"
#include "engine/ui/theigou.h"
#include "store/prompter.h"
#include "store/registrows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace k9;
using budget::BudgetTab;

namespace {

struct Screen {
    test::BudgetUnits units;
    RecordingPrompter prompter;
    std::vector<ReportDocument> shown;
    std::unique_ptr<BudgetScreen> screen;

    // Tyosan, with the main menu's unit rules; or the screen with `rule`.
    explicit Screen(BudgetUnitRule rule = {}) {
        Session& s = units.session;
        s.aaa.run(QStringLiteral("INSERT INTO \"Head\"(\"会計期首\") VALUES('2015-04-01')"));
        s.fiscalYearStart = QDate(2015, 4, 1);
        s.corporationName = QStringLiteral("公益財団法人　見本会");
        s.currentUnit = 2;
        s.currentUnitText = QStringLiteral("2");
        s.currentUnitName = QStringLiteral("事業会計");
        s.unitKind = {1, 1, 1, 0};
        if (rule)
            screen = std::make_unique<BudgetScreen>(s, prompter, std::move(rule));
        else
            screen = std::make_unique<Tyosan>(s, prompter);
        screen->setReportPresenter([this](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
        screen->resize(1200, 700);
    }

    QAbstractItemModel* model(BudgetTab tab) const { return screen->grid(tab)->model(); }
    int rowOf(BudgetTab tab, const QString& code) const {
        for (int r = 0; r < model(tab)->rowCount(); ++r)
            if (model(tab)->index(r, 0).data().toString() == code)
                return r;
        return -1;
    }
    QString cell(BudgetTab tab, const QString& code, int column) const {
        return model(tab)->index(rowOf(tab, code), column).data().toString();
    }
    QString cellBySNo(int sNo, int column) const {
        const auto& lines = screen->sheet()->lines();
        for (int r = 0; r < model(BudgetTab::CurrentYear)->rowCount(); ++r)
            if (lines[static_cast<std::size_t>(
                          static_cast<budget::BudgetGridModel*>(model(BudgetTab::CurrentYear))->lineOf(r))]
                    .sNo == sNo)
                return model(BudgetTab::CurrentYear)->index(r, column).data().toString();
        return QStringLiteral("<none>");
    }
    QVariant stored(int unit, int sNo, const char* column) {
        return units.session.aaa.scalar(QStringLiteral("SELECT \"%1\" FROM Mkamoku2 WHERE B_ID=?1 AND SNo=?2")
                                            .arg(QString::fromUtf8(column)),
                                        {unit, sNo});
    }
};

void saveScreenshot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("K9_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

class TyosanTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheSelectedUnitWithItsRolledUpBudget() {
        Screen s;
        QCOMPARE(s.screen->unit(), 2);
        QCOMPARE(s.screen->windowTitle(), QStringLiteral("データパス名【2015/】"));
        // Unit 2 is twice the small chart: 正会員会費 117,000 × 2, the level-7 line 251,000 × 2.
        QCOMPARE(s.cell(BudgetTab::CurrentYear, QStringLiteral("71110"), 7), QStringLiteral("234,000"));
        QCOMPARE(s.cellBySNo(17, 7), QStringLiteral("502,000"));
        QCOMPARE(s.screen->totalText(BudgetTab::CurrentYear, false),
                 s.screen->totalText(BudgetTab::CurrentYear, true));
        QVERIFY(s.prompter.shown.empty());
        saveScreenshot(*s.screen, QStringLiteral("tyosan"));
    }

    void changingTheUnitLeavesTheSessionsSelectionAndChecksRights() {
        Screen s;
        Session& session = s.units.session;
        QVERIFY(s.screen->chooseUnit(1));
        QCOMPARE(s.screen->unit(), 1);
        QCOMPARE(s.cell(BudgetTab::CurrentYear, QStringLiteral("71110"), 7), QStringLiteral("117,000"));
        QCOMPARE(session.currentUnit, 2);
        QCOMPARE(session.currentUnitName, QStringLiteral("事業会計"));
        // With the rights mode, a unit whose access code is not the login's is refused.
        session.rightsMode = 1;
        session.loginPassword = QStringLiteral("0001");
        session.unitAccessCode[3] = 1234;
        QVERIFY(!s.screen->chooseUnit(3));
        QCOMPARE(s.screen->unit(), 1);
        QCOMPARE(int(s.prompter.shown.size()), 1);
    }

    void theUnitListAsksTheRuleItIsGiven() {
        std::vector<std::pair<int, QString>> asked;
        Screen s([&asked](int unit, const QString& name) {
            asked.emplace_back(unit, name);
            if (unit == 1)
                return BudgetUnitChoice{false, QStringLiteral("選べません")};
            return BudgetUnitChoice{unit != 3, {}};
        });
        QVERIFY(!s.screen->chooseUnit(1));
        QCOMPARE(s.screen->unit(), 2);
        QCOMPARE(int(s.prompter.shown.size()), 1);
        QCOMPARE(s.prompter.shown[0].text, QStringLiteral("選べません"));
        // A refusal without a text drops the choice silently.
        QVERIFY(!s.screen->chooseUnit(3));
        QCOMPARE(int(s.prompter.shown.size()), 1);
        QVERIFY(s.screen->chooseUnit(0));
        QCOMPARE(s.screen->unit(), 0);
        QCOMPARE(int(asked.size()), 3);
        QCOMPARE(asked[0].first, 1);
        QCOMPARE(asked[0].second, QStringLiteral("本部会計"));
    }

    void keyingAnAmountSavesTheRollUpAndTheTotals() {
        Screen s;
        s.screen->chooseUnit(1);
        auto* m = s.model(BudgetTab::CurrentYear);
        const int row = s.rowOf(BudgetTab::CurrentYear, QStringLiteral("51210"));
        QVERIFY(m->flags(m->index(row, 2)) & Qt::ItemIsEditable);
        QVERIFY(!(m->flags(m->index(row, 7)) & Qt::ItemIsEditable));
        QVERIFY(m->setData(m->index(row, 2), QStringLiteral("40,000")));
        // 管理費 43,000; the payments' 大科目計 118,000; the level-7 line 241,000.
        QCOMPARE(s.cell(BudgetTab::CurrentYear, QStringLiteral("51210"), 7), QStringLiteral("43,000"));
        QCOMPARE(s.stored(1, 13, "予算").toLongLong(), 118000LL);
        QCOMPARE(s.stored(1, 17, "予算").toLongLong(), 241000LL);
        QCOMPARE(s.screen->totalText(BudgetTab::CurrentYear, false), QStringLiteral("367,000"));
        QCOMPARE(s.screen->totalText(BudgetTab::CurrentYear, true), QStringLiteral("367,000"));
        // Bad input is refused with its place named, and nothing changes.
        QVERIFY(!m->setData(m->index(row, 2), QStringLiteral("4万")));
        QVERIFY(s.prompter.shown.back().text.contains(QStringLiteral("管理費")));
        QCOMPARE(s.stored(1, 12, "当初予算").toLongLong(), 40000LL);
        // A remark on a total line.
        const int total = s.rowOf(BudgetTab::CurrentYear, QString());
        QVERIFY(total >= 0);
        QVERIFY(m->setData(m->index(total, 10), QStringLiteral("見出し")));
    }

    // Keyboard flow of the grid: typing on an amount cell edits it, Enter stores the amount
    // and leaves the cursor on the same column of the next line, where typing edits again;
    // Enter on a cell without an edit moves down as well; the last line keeps the cursor.
    void enterAfterAnEditMovesToTheNextLine() {
        Screen s;
        s.screen->show();
        QApplication::setActiveWindow(s.screen.get());
        QVERIFY(QTest::qWaitForWindowActive(s.screen.get()));
        QTableView* grid = s.screen->grid(BudgetTab::CurrentYear);
        auto* m = s.model(BudgetTab::CurrentYear);
        // 受託収入, 受託返戻 (both take amounts), then the total 事業収入計.
        const int first = s.rowOf(BudgetTab::CurrentYear, QStringLiteral("71210"));
        QVERIFY(first >= 0 && first + 2 < m->rowCount());
        grid->setFocus();
        grid->setCurrentIndex(m->index(first, 2));
        struct Step {
            const char* typed; // nullptr: Enter alone
            int row;           // the row keyed, relative to `first`
            const char* shown; // the cell afterwards
        };
        const Step steps[] = {
            {"55000", 0, "55,000"},
            {"9000", 1, "9,000"},
            {nullptr, 2, nullptr},
        };
        for (const Step& step : steps) {
            const QModelIndex keyed = m->index(first + step.row, 2);
            QCOMPARE(grid->currentIndex(), keyed);
            if (step.typed) {
                // The first key opens the editor with it; the others go to the editor.
                const QString typed = QString::fromLatin1(step.typed);
                QTest::keyClick(grid, typed.at(0).toLatin1());
                auto* editor = grid->viewport()->findChild<QLineEdit*>();
                QVERIFY(editor && editor->isVisible());
                QTest::keyClicks(editor, typed.mid(1));
                QCOMPARE(editor->text(), typed);
                // The editor stores its text once the event loop runs.
                QTest::keyClick(editor, Qt::Key_Return);
                QTRY_COMPARE(keyed.data().toString(), QString::fromLatin1(step.shown));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            } else {
                QTest::keyClick(grid, Qt::Key_Return);
            }
            QCOMPARE(grid->currentIndex(), m->index(first + step.row + 1, 2));
        }
        QCOMPARE(s.stored(2, 5, "当初予算").toLongLong(), 55000LL);
        QCOMPARE(s.stored(2, 6, "当初予算").toLongLong(), 9000LL);
        QVERIFY(s.prompter.shown.empty());
        // On the last line Enter stays there.
        const QModelIndex last = m->index(m->rowCount() - 1, 10);
        grid->setCurrentIndex(last);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), last);
    }

    void aFailedSaveIsShownAndTheStoredBudgetStays() {
        Screen s;
        s.units.session.aaa.exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Mkamoku2 WHEN NEW.SNo=17 "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        auto* m = s.model(BudgetTab::CurrentYear);
        const int row = s.rowOf(BudgetTab::CurrentYear, QStringLiteral("51210"));
        QVERIFY(!m->setData(m->index(row, 2), QStringLiteral("99999")));
        QVERIFY(s.prompter.shown.back().text.startsWith(QStringLiteral("[エラー] ")));
        QCOMPARE(s.stored(2, 12, "当初予算").toLongLong(), 60000LL);
        QCOMPARE(s.cell(BudgetTab::CurrentYear, QStringLiteral("51210"), 2), QStringLiteral("60,000"));
    }

    void theTotalTakesOnlyRemarksAndSumsTheUnitsInTheTotal() {
        Screen s;
        QVERIFY(s.screen->chooseUnit(0));
        QCOMPARE(s.screen->unitNote(), QStringLiteral("合計には入力できません。"));
        auto* m = s.model(BudgetTab::CurrentYear);
        const int row = s.rowOf(BudgetTab::CurrentYear, QStringLiteral("51210"));
        QVERIFY(!(m->flags(m->index(row, 2)) & Qt::ItemIsEditable));
        QVERIFY(m->flags(m->index(row, 10)) & Qt::ItemIsEditable);
        // 再計算 first shows the total-selection dialog, as 合計処理 does; OK sums the units.
        int shown = 0;
        s.screen->setDialogRunner([&shown](QDialog& d) {
            auto* t = qobject_cast<Theigou*>(&d);
            QVERIFY(t);
            ++shown;
            QCOMPARE(t->grid()->rowCount(), 3);
            t->nameEdit()->setText(QStringLiteral("法人合計"));
            t->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        s.screen->findChild<QPushButton*>(QStringLiteral("recalculate"))->click();
        QCOMPARE(shown, 1);
        // Units 1 and 2 (unit 3 is outside the total): 251,000 × 3.
        QCOMPARE(s.cellBySNo(17, 7), QStringLiteral("753,000"));
        QCOMPARE(s.screen->findChild<QComboBox*>(QStringLiteral("unitList"))->itemText(0),
                 QStringLiteral("法人合計"));
    }

    // The total's 再計算 goes no further than the dialog allows: cancelled, the choices are kept
    // and nothing is summed; with no unit chosen, the menu's message and nothing summed.
    void theTotalsRecalculationStopsWhenTheDialogSaysSo() {
        Screen s;
        QVERIFY(s.screen->chooseUnit(0));
        const QVariant before = s.stored(0, 17, "予算");
        s.prompter.shown.clear();
        s.screen->setDialogRunner([](QDialog& d) {
            auto* t = qobject_cast<Theigou*>(&d);
            QVERIFY(t);
            t->grid()->item(2, 1)->setText(QStringLiteral("1")); // unit 3 joins
            t->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        });
        s.screen->recalculate();
        QCOMPARE(s.prompter.texts(), QStringList{consolidationCancelledText()});
        QCOMPARE(s.units.session.aaa.scalar("SELECT F1 FROM BUMON WHERE code=3").toInt(), 1);
        QCOMPARE(s.stored(0, 17, "予算"), before);

        s.prompter.shown.clear();
        s.screen->setDialogRunner([](QDialog& d) {
            auto* t = qobject_cast<Theigou*>(&d);
            QVERIFY(t);
            for (int r = 0; r < t->grid()->rowCount(); ++r)
                t->grid()->item(r, 1)->setText(QString());
            t->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        s.screen->recalculate();
        QCOMPARE(s.prompter.texts(), QStringList{emptyTotalText()});
        QCOMPARE(s.stored(0, 17, "予算"), before);
    }

    void theSwitchesAreStoredAndCount() {
        Screen s;
        s.screen->findChild<QCheckBox*>(QStringLiteral("switch2"))->click();
        QCOMPARE(s.units.session.aaa.scalar(QStringLiteral("SELECT chk2 FROM Head")).toInt(), 0);
        QCOMPARE(s.cell(BudgetTab::CurrentYear, QStringLiteral("71110"), 7), QStringLiteral("224,000"));
    }

    void printDialogsPreviewTheirStatementsAndKeepTheirRows() {
        Screen s;
        s.screen->setDialogRunner([](QDialog& d) {
            if (auto* f = qobject_cast<TyosanPForm*>(&d)) {
                f->setYear(budget::BudgetYear::Next);
                QVERIFY(f->draftShown());
                QVERIFY(!f->printBShown());
                auto settings = f->settings();
                settings.draft = 0;
                f->setSettings(settings);
                f->printA();
                f->setYear(budget::BudgetYear::Current);
                f->printB();
                f->accept();
            } else if (auto* c = qobject_cast<Tyosansyo2*>(&d)) {
                auto settings = c->settings();
                settings.correction = 2;
                c->setSettings(settings);
                c->run();
                c->accept();
            }
        });
        s.screen->print();
        s.screen->printCorrections();
        QCOMPARE(int(s.shown.size()), 3);
        QCOMPARE(s.shown[0].header.title, QStringLiteral("収支予算書(案)"));
        QCOMPARE(s.shown[1].header.title, QStringLiteral("収支予算書"));
        QCOMPARE(s.shown[2].header.title, QStringLiteral(" ２次補正予算書"));
        QCOMPARE(s.shown[0].header.unitName, QStringLiteral("事業会計"));
        const auto row = readRegistRow(s.units.session.hm, 203, {QStringLiteral("P9")});
        QVERIFY(row.has_value());
        QCOMPARE(row->value(0).toInt(), 0);
        QVERIFY(readRegistRow(s.units.session.hm, 204, {QStringLiteral("P1")}).has_value());
    }

    void theMainMenuOffersTheScreen() { QVERIFY(defaultMenuScreens().offers(MenuButtonId::Budget)); }
};

QTEST_MAIN(TyosanTest)
#include "tyosan_test.moc"
