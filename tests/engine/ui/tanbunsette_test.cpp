// SPDX-License-Identifier: GPL-3.0-or-later
// The allocation-ratio screen and the voucher-print unit dialog on a tiny chart, headless:
// captions, unit headings, grey and blue cells, the unit name box, the Enter flow storing
// each edit, 再計算 keeping the screen open on the first wrong row, 按分比自動設定 and its
// question, CSV出力 / CSV入力 through the file dialogs (a bad file changes nothing), lifting
// the input lock, and the main menu's entry; Theigou4's grid, refusals and check box.
#include "app/ui/menuscreens.h"
#include "engine/allocation.h"
#include "engine/ui/tanbunsette.h"
#include "statements/ui/theigou4.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/prompter.h"
#include "support/fixture.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace k9;

namespace {

// Two input accounts, a total line and an input account without percentages; units 1 and 2
// in the total, unit 3 a subtotal column.
struct Chart {
    test::SessionFixture f;
    Chart() {
        Database& db = f.session.aaa;
        Transaction tx(db);
        auto account = [&db](const char* code, const char* name, int a, std::vector<int> p) {
            std::vector<std::pair<QString, QVariant>> v = {{"code", QString::fromLatin1(code)},
                                                           {"科目名", QString::fromUtf8(name)},
                                                           {"FlgA", a},
                                                           {"FlgB", 2}};
            for (std::size_t s = 0; s < p.size(); ++s)
                v.emplace_back(allocation::slotColumn(static_cast<int>(s)), p[s]);
            db.insertRow("kamoku", v);
        };
        account("52070", "通信運搬費", 0, {100, 60, 40});
        account("52130", "賃借料", 0, {});
        account("52999", "管理費計", 3, {});
        account("71010", "受取利息", 0, {});
        for (int u = 0; u <= 19; ++u)
            db.insertRow("BUMON", {{"code", u}});
        db.updateRows("BUMON", {{"Bumonmei", "合　計"}, {"F1", 1}}, "code=?1", {0});
        db.updateRows("BUMON", {{"Bumonmei", "本部 会計"}, {"F1", 1}}, "code=?1", {1});
        db.updateRows("BUMON", {{"Bumonmei", "事業会計"}, {"F1", 1}}, "code=?1", {2});
        db.updateRows("BUMON", {{"Bumonmei", "小計"}, {"F1", 2}}, "code=?1", {3});
        tx.commit();
    }
    int stored(const char* code, int slot) {
        return f.session.aaa
            .scalar(QStringLiteral("SELECT %1 FROM kamoku WHERE code=?1").arg(allocation::slotColumn(slot)),
                    {QString::fromLatin1(code)})
            .toInt();
    }
};

template <typename T> T* child(QWidget& w, const QString& name) {
    T* c = w.findChild<T*>(name);
    if (!c)
        qFatal("no child %s", qPrintable(name));
    return c;
}

// Types `text` into the cell and presses Enter in its editor.
void typeInto(RatioGridView* grid, int row, int column, const QString& text) {
    // The editor of an earlier cell is gone before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->setCurrentIndex(grid->model()->index(row, column));
    grid->edit(grid->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
}

constexpr int kSum = RatioGridModel::kSumColumn;

} // namespace

class TanbunsetteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Chart> m_chart;
    RecordingPrompter m_prompter;

    void show(QDialog& screen) {
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }

private slots:
    void init() {
        m_chart = std::make_unique<Chart>();
        m_prompter = RecordingPrompter();
    }

    void showsItsControlsHeadingsAndColours() {
        Tanbunsette screen(m_chart->f.session, m_prompter);
        show(screen);
        QCOMPARE(screen.windowTitle(), QStringLiteral("データパス名【2015/】"));
        QCOMPARE(child<QLabel>(screen, "title")->text(), QStringLiteral("按分比（百分率）の設定"));
        QCOMPARE(child<QPushButton>(screen, "recalculateButton")->text(), QStringLiteral("再計算"));
        QCOMPARE(child<QPushButton>(screen, "autoSetButton")->text(), QStringLiteral("按分比自動設定"));
        QCOMPARE(child<QPushButton>(screen, "exportButton")->text(), QStringLiteral("CSV出力"));
        QCOMPARE(child<QPushButton>(screen, "importButton")->text(), QStringLiteral("CSV入力"));
        QCOMPARE(child<QTabWidget>(screen, "tabs")->tabText(0), QStringLiteral("按分比（総勘定科目）"));
        QVERIFY(child<QLabel>(screen, "lockNote")->text().startsWith("グレーの集計部門には入力できない"));

        RatioGridModel* model = screen.model();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->columnCount(), 23);
        const QStringList headings = {"科目ｺｰﾄﾞ", "科目名", "合計", "本部会計", "事業会計", "小計", ""};
        for (int c = 0; c < headings.size(); ++c)
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), headings[c]);
        QCOMPARE(model->index(0, kSum).data().toString(), QStringLiteral("100"));
        QCOMPARE(model->index(0, kSum + 1).data().toString(), QStringLiteral("60"));
        QCOMPARE(model->index(1, kSum + 1).data().toString(), QString()); // 0 reads blank
        QCOMPARE(model->index(1, kSum).data().toString(), QStringLiteral("0"));
        // Units in the total take input; a subtotal column and A00 do not and the column is grey.
        QVERIFY(model->flags(model->index(0, kSum + 1)) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(model->index(0, kSum)) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(model->index(0, kSum + 3)) & Qt::ItemIsEditable));
        QVERIFY(model->index(0, kSum + 3).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model->index(0, kSum + 1).data(Qt::BackgroundRole).isValid());
        // The total line is blue and takes no input.
        QCOMPARE(model->index(2, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
        QVERIFY(!(model->flags(model->index(2, kSum + 1)) & Qt::ItemIsEditable));

        // The 部門名 box names the unit of the cursor's column.
        auto* unitName = child<QLineEdit>(screen, "unitName");
        screen.grid()->setCurrentIndex(model->index(0, kSum + 2));
        QCOMPARE(unitName->text(), QStringLiteral("事業会計"));
        screen.grid()->setCurrentIndex(model->index(0, kSum));
        QCOMPARE(unitName->text(), QStringLiteral("合計"));

        const QString shots = qEnvironmentVariable("K9_SCREENSHOTS");
        if (!shots.isEmpty())
            QVERIFY(screen.grab().save(shots + QStringLiteral("/tanbunsette.png")));
    }

    void enterStoresTheEditAndItsSumAndMovesOn() {
        Tanbunsette screen(m_chart->f.session, m_prompter);
        show(screen);
        RatioGridView* grid = screen.grid();
        typeInto(grid, 1, kSum + 1, QStringLiteral("70"));
        QTRY_COMPARE(grid->currentIndex().column(), kSum + 2);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(m_chart->stored("52130", 1), 70);
        QCOMPARE(m_chart->stored("52130", 0), 70);
        QCOMPARE(screen.model()->index(1, kSum).data().toString(), QStringLiteral("70"));
        typeInto(grid, 1, kSum + 2, QStringLiteral("30"));
        QTRY_COMPARE(m_chart->stored("52130", 0), 100);

        // Enter on A20 goes to A00 of the next row; Enter without an editor moves as well.
        grid->setCurrentIndex(screen.model()->index(1, kSum + 20));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), screen.model()->index(2, kSum));
        // A key typed on the total line moves to the next row instead.
        grid->setCurrentIndex(screen.model()->index(2, kSum + 1));
        QTest::keyClick(grid, Qt::Key_5);
        QCOMPARE(grid->currentIndex(), screen.model()->index(3, kSum + 1));
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));

        // A text that is no percentage is refused and nothing is stored.
        typeInto(grid, 3, kSum + 1, QStringLiteral("120"));
        QTRY_COMPARE(m_prompter.shown.size(), size_t(1));
        QVERIFY(m_prompter.last().contains("0～100"));
        QCOMPARE(m_chart->stored("71010", 1), 0);
    }

    void closingIsRefusedUntilEveryRowSumsToZeroOrHundred() {
        Tanbunsette screen(m_chart->f.session, m_prompter);
        show(screen);
        typeInto(screen.grid(), 3, kSum + 1, QStringLiteral("50"));
        screen.grid()->setCurrentIndex(screen.model()->index(0, kSum + 2));
        screen.accept();
        QVERIFY(screen.isVisible());
        QCOMPARE(m_prompter.texts(), QStringList{"合計が１００％になりません。"});
        QCOMPARE(screen.grid()->currentIndex().row(), 3);

        // 再計算 says the same while the row is wrong, and nothing once it is mended.
        m_prompter.clear();
        child<QPushButton>(screen, "recalculateButton")->click();
        QCOMPARE(m_prompter.texts(), QStringList{"合計が１００％になりません。"});
        typeInto(screen.grid(), 3, kSum + 2, QStringLiteral("50"));
        m_prompter.clear();
        QVERIFY(screen.recalculate());
        QVERIFY(m_prompter.shown.empty());
        screen.accept();
        QVERIFY(!screen.isVisible());
        QCOMPARE(m_chart->stored("71010", 0), 100);
    }

    void autoSetAsksAndCopiesTheCursorRow() {
        Tanbunsette screen(m_chart->f.session, m_prompter);
        show(screen);
        screen.grid()->setCurrentIndex(screen.model()->index(0, kSum + 1));
        m_prompter.answers = {Answer::No};
        child<QPushButton>(screen, "autoSetButton")->click();
        QCOMPARE(m_prompter.shown.back().text, QStringLiteral("カーソル行の按分比で、自動設定します。"));
        QCOMPARE(m_prompter.shown.back().icon, MessageIcon::Warning);
        QCOMPARE(m_chart->stored("52130", 1), 0);
        m_prompter.answers = {Answer::Yes};
        child<QPushButton>(screen, "autoSetButton")->click();
        for (const char* code : {"52130", "71010"}) {
            QCOMPARE(m_chart->stored(code, 0), 100);
            QCOMPARE(m_chart->stored(code, 1), 60);
            QCOMPARE(m_chart->stored(code, 2), 40);
        }
        QCOMPARE(m_chart->stored("52999", 1), 0); // the total line keeps its own
        QCOMPARE(screen.model()->index(3, kSum + 2).data().toString(), QStringLiteral("40"));
    }

    void csvGoesOutAndComesBackThroughTheFileDialogs() {
        Tanbunsette screen(m_chart->f.session, m_prompter);
        show(screen);
        const QString out = m_chart->f.folders.path(QStringLiteral("ratios.csv"));
        m_prompter.paths = {out};
        child<QPushButton>(screen, "exportButton")->click();
        QVERIFY(QFile::exists(out));

        // A file in another column order: A02 first, code last.
        const QString in = m_chart->f.folders.path(QStringLiteral("in.csv"));
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cp932::encode(QStringLiteral("A02,A01,code\r\n25,75,52130\r\n")));
        file.close();
        m_prompter.paths = {in};
        child<QPushButton>(screen, "importButton")->click();
        QCOMPARE(m_prompter.last(), QStringLiteral("按分比を読み込みました（1 科目）。"));
        QCOMPARE(screen.model()->index(1, kSum + 1).data().toString(), QStringLiteral("75"));
        QCOMPARE(m_chart->stored("52130", 0), 100);

        // A bad file is reported with its line and column; nothing changes.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cp932::encode(QStringLiteral("code,A01,A02\r\n52130,10,90\r\n71010,x,\r\n")));
        file.close();
        m_prompter.clear();
        m_prompter.paths = {in};
        child<QPushButton>(screen, "importButton")->click();
        QCOMPARE(m_prompter.shown.size(), size_t(1));
        QCOMPARE(m_prompter.shown[0].icon, MessageIcon::Error);
        QVERIFY(m_prompter.last().startsWith("[エラー] in.csv の 3行目 2列目（A01）"));
        QVERIFY(m_prompter.last().contains("A01"));
        QCOMPARE(m_chart->stored("52130", 1), 75);

        // The exported file reads back to what it was.
        m_prompter.paths = {out};
        child<QPushButton>(screen, "importButton")->click();
        QCOMPARE(m_chart->stored("52130", 1), 0);
        QCOMPARE(m_chart->stored("52070", 1), 60);

        // A cancelled dialog does nothing.
        m_prompter.clear();
        child<QPushButton>(screen, "importButton")->click();
        child<QPushButton>(screen, "exportButton")->click();
        QVERIFY(m_prompter.shown.empty());
    }

    void doubleClickOnTheNoteLiftsTheLock() {
        Tanbunsette screen(m_chart->f.session, m_prompter);
        show(screen);
        RatioGridModel* model = screen.model();
        QVERIFY(!(model->flags(model->index(0, kSum + 3)) & Qt::ItemIsEditable));
        auto* note = child<QLabel>(screen, "lockNote");
        QTest::mouseDClick(note, Qt::LeftButton);
        QVERIFY(model->flags(model->index(0, kSum + 3)) & Qt::ItemIsEditable);
        QVERIFY(model->flags(model->index(0, kSum + 20)) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(model->index(2, kSum + 3)) & Qt::ItemIsEditable)); // still a total line
    }

    void theMainMenuOpensTheScreen() { QVERIFY(defaultMenuScreens().offers(MenuButtonId::Allocation)); }

    void theVoucherPrintUnitDialog() {
        Theigou4 dialog(m_chart->f.session, m_prompter);
        show(dialog);
        QCOMPARE(child<QLabel>(dialog, "caption")->text(),
                 QStringLiteral("合計に含む部門の選択に「１」を入れてください。"));
        QCOMPARE(dialog.includeAllocated()->text(), QStringLiteral("自動按分伝票も含む"));
        QVERIFY(dialog.includeAllocated()->isChecked());
        PrintUnitsModel* model = dialog.model();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->rowCount(), 2); // the named units without the subtotal column 3
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("部門名"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("選択"));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("本部 会計"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("事業会計"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("1"));

        // Typing takes a unit out; Enter moves to the next row; a bad text is refused.
        PrintUnitsView* grid = dialog.grid();
        grid->setCurrentIndex(model->index(0, 1));
        grid->edit(grid->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("0"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid->currentIndex().row(), 1);
        QTRY_COMPARE(m_chart->f.session.aaa.scalar("SELECT F1 FROM BUMON WHERE code=1").toInt(), 0);
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("0"));
        QVERIFY(!model->setData(model->index(1, 1), QStringLiteral("3")));
        QCOMPARE(m_prompter.shown.size(), size_t(1));
        QCOMPARE(m_prompter.shown[0].icon, MessageIcon::Warning);
        QCOMPARE(m_chart->f.session.aaa.scalar("SELECT F1 FROM BUMON WHERE code=2").toInt(), 1);

        const QString shots = qEnvironmentVariable("K9_SCREENSHOTS");
        if (!shots.isEmpty())
            QVERIFY(dialog.grab().save(shots + QStringLiteral("/theigou4.png")));
        m_chart->f.session.includeAllocatedVouchers = 1;
        dialog.includeAllocated()->setChecked(false);
        dialog.accept();
        QCOMPARE(m_chart->f.session.includeAllocatedVouchers, 0);
    }
};

QTEST_MAIN(TanbunsetteTest)
#include "tanbunsette_test.moc"
