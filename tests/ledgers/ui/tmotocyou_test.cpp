// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger screen on the hand-computed unit of ledgerfixture.h: the grid, "件数"
// and "累計合計" after an account and a sub-account choice, the enabled buttons, the hidden
// "CSV出力" and its file, the grid model, the print dialog and the preview of the shown
// ledger and of ranges, and a voucher corrected through "伝票の訂正" in voucher
// entry showing in the ledger.
#include "journal/ui/tinput3.h"
#include "ledgers/ledgerfixture.h"
#include "ledgers/ui/ledgercsvdialog.h"
#include "ledgers/ui/tmotocyou.h"
#include "ledgers/ui/tmotocyou_p.h"
#include "output/reporttablemodel.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace k9;

namespace {

// Holds the hand-computed fixture, a prompter that records messages instead of showing them, and
// the screen. The constructor runs the period before it builds the screen on the session, so every
// test starts from the fixture's posted vouchers. Pick-on-first-show is turned off.
struct Screen {
    test::LedgerFixture unit;
    RecordingPrompter prompter;
    std::unique_ptr<Tmotocyou> screen;

    Screen() {
        unit.runPeriod();
        screen = std::make_unique<Tmotocyou>(unit.session, prompter);
        screen->setPickOnFirstShow(false);
        // A fixed window size keeps the column-width check repeatable, because that check compares
        // the columns with the grid's viewport.
        screen->resize(1280, 720);
    }
    // Returns the display text of a grid cell. An empty cell comes back as an empty QString, which
    // is what the blank date and balance checks compare against.
    QString cell(int row, int column) const { return screen->model()->index(row, column).data().toString(); }
    // Records the previewed documents instead of opening the preview.
    std::vector<ReportDocument> previews;
    // Must be called before a print is started. After that, each previewed document lands in
    // previews and no preview window opens.
    void recordPreviews() {
        screen->setReportPresenter([this](QWidget*, const ReportDocument& doc) { previews.push_back(doc); });
    }
};

// Counts the GroupHeader rows of a printed document. A single ledger has none; a multi-ledger
// print has one per ledger it holds.
int groupHeaders(const ReportDocument& doc) {
    int n = 0;
    for (const auto& r : doc.rows)
        n += r.kind == ReportRow::Kind::GroupHeader ? 1 : 0;
    return n;
}

} // namespace

class TmotocyouTest : public QObject {
    Q_OBJECT
private slots:
    // The fixture's cash ledger, rebuilt here: a carry-forward of 1,300 (cell 0,8), debits 630 and
    // credits 550 in the period, so the running total is 1,300 + 630 − 550 = 1,380. Of the 14 grid
    // rows, 9 carry a voucher (件数) and the rest are the carry-forward and other non-voucher rows.
    void showsTheAccountLedgerWithCountAndTotals() {
        Screen s;
        s.screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.screen.get()));
        s.screen->showAccount(QStringLiteral("10100"), QStringLiteral("現　金"));
        // The tester checks the model's consistency now, and again on every later signal while it
        // lives.
        QAbstractItemModelTester tester(s.screen->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(s.screen->model()->rowCount(), 14);
        QCOMPARE(s.screen->countText(), QStringLiteral("9"));
        QCOMPARE(s.screen->totalTexts(), (QStringList{"630", "550", "1,380"}));
        QCOMPARE(s.screen->periodText(), QStringLiteral("2015/05/01～2015/07/31"));
        QCOMPARE(s.cell(0, 4), QStringLiteral("繰り越し"));
        QCOMPARE(s.cell(0, 8), QStringLiteral("1,300"));
        // Rows 1 and 2 share one date. The date shows only on the first of them and the balance
        // only on the last (1,250 on row 2).
        QCOMPARE(s.cell(1, 1), QStringLiteral("2015/05/10"));
        QCOMPARE(s.cell(1, 8), QString());
        QCOMPARE(s.cell(2, 1), QString());
        QCOMPARE(s.cell(2, 8), QStringLiteral("1,250"));
        QCOMPARE(s.cell(3, 3), QStringLiteral("諸　口"));
        QCOMPARE(s.cell(1, 2), QStringLiteral("1"));
        QCOMPARE(s.screen->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("借　　方"));
        QVERIFY(s.prompter.shown.empty());
    }

    // The grid is as wide as the window and sizes its columns to their content, so the month
    // total labels and descriptions stay on one line.
    void columnsFitTheirContentAndFillTheWindow() {
        // The width check allows one pixel for rounding. Then each cell's text, measured in the
        // grid's own font, must fit its column, and the failing text is printed when one does not.
        Screen s;
        s.screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.screen.get()));
        s.screen->showAccount(QStringLiteral("10100"), QStringLiteral("現　金"));
        QTableView* grid = s.screen->grid();
        const QAbstractItemModel* m = grid->model();
        int width = 0;
        for (int c = 0; c < m->columnCount(); ++c)
            width += grid->columnWidth(c);
        QVERIFY(width >= grid->viewport()->width() - 1);
        bool monthTotal = false;
        for (int r = 0; r < m->rowCount(); ++r) {
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString text = m->index(r, c).data().toString();
                QVERIFY2(grid->fontMetrics().horizontalAdvance(text) <= grid->columnWidth(c),
                         qPrintable(text));
                monthTotal = monthTotal || text.contains(QStringLiteral("月　計"));
            }
        }
        // Guards against passing trivially: at least one month-total row must have been among the
        // cells measured.
        QVERIFY(monthTotal);
        // A screenshot is written only when K9_SCREENSHOT_DIR is set. The folder is created first
        // if it is missing.
        if (const QString dir = qEnvironmentVariable("K9_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            s.screen->grab().save(QDir(dir).filePath(QStringLiteral("tmotocyou.png")));
        }
        // Amounts and voucher numbers are right-aligned.
        QVERIFY(m->index(0, 8).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        QVERIFY(m->index(1, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    }

    // Only one voucher touches this sub-account. With no debit, a credit of 70 and a final total
    // of 130, the same balance rule as the cash ledger gives a carry-forward of 200.
    void showsTheSubAccountLedger() {
        Screen s;
        s.screen->showSubAccount(QStringLiteral("10200"), QStringLiteral("002"), QStringLiteral("普通預金"),
                                 QStringLiteral("Ｂ銀行"));
        QCOMPARE(s.screen->model()->rowCount(), 4);
        QCOMPARE(s.screen->countText(), QStringLiteral("1"));
        QCOMPARE(s.screen->totalTexts(), (QStringList{"0", "70", "130"}));
        QCOMPARE(s.screen->state().subCode(), QStringLiteral("002"));
    }

    // The buttons are enabled before any account is chosen. The window is shown before the
    // visibility checks, because isVisible is false for any widget whose window has not been
    // shown.
    void buttonsAreEnabledAndCsvIsHidden() {
        Screen s;
        QVERIFY(s.screen->button(QStringLiteral("印　　刷"))->isEnabled());
        QVERIFY(s.screen->button(QStringLiteral("伝票の訂正"))->isEnabled());
        QVERIFY(s.screen->button(QStringLiteral("インデックス"))->isEnabled());
        QVERIFY(s.screen->button(QStringLiteral("エクセル出力"))->isEnabled());
        s.screen->show();
        QVERIFY(!s.screen->button(QStringLiteral("CSV出力"))->isVisible());
        s.screen->revealCsvButton();
        QVERIFY(s.screen->button(QStringLiteral("CSV出力"))->isVisible());
    }

    // "CSV出力" opens the file dialog on 元帳.CSV in the home folder; 参照 names the file, OK
    // writes the shown rows there; Cancel or a cancelled 参照 writes nothing.
    void csvExportWritesTheShownRowsToTheChosenFile() {
        Screen s;
        s.screen->showAccount(QStringLiteral("20100"), QStringLiteral("未払金"));
        // The target lies in the fixture's temporary folder, so the export never writes into the
        // real home folder.
        const QString file = s.unit.folders.path(QStringLiteral("元帳.CSV"));
        int shown = 0;
        s.screen->setCsvDialogRunner([&](LedgerCsvDialog& dialog) {
            ++shown;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("出力ファイル名の入力"));
            QCOMPARE(dialog.fileField()->text(), QDir::homePath() + QStringLiteral("/元帳.CSV"));
            // The browse button takes the next queued answer from the prompter. Here the answer is
            // the temporary file, which replaces the home-folder default.
            s.prompter.paths = {file};
            dialog.browseButton()->click();
            dialog.okButton()->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        s.screen->exportCsv();
        QCOMPARE(shown, 1);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The 未払金 ledger writes five CRLF-ended lines.
        QCOMPARE(static_cast<int>(f.readAll().count("\r\n")), 5);
        f.close();
        // The file is removed so that the cancelled run below is judged by the file's absence.
        QVERIFY(QFile::remove(file));
        s.screen->setCsvDialogRunner([&](LedgerCsvDialog& dialog) {
            // A nullopt answer stands for a cancelled 参照: the field keeps its default path.
            s.prompter.paths = {std::nullopt};
            dialog.browseButton()->click();
            QCOMPARE(dialog.fileField()->text(), QDir::homePath() + QStringLiteral("/元帳.CSV"));
            // Even with a path typed in, Cancel must write nothing.
            dialog.fileField()->setText(file);
            dialog.cancelButton()->click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        });
        s.screen->exportCsv();
        QVERIFY(!QFile::exists(file));
        QVERIFY(s.prompter.shown.empty());
    }

    void viewOnlyDisablesTheCorrection() {
        test::LedgerFixture unit;
        unit.runPeriod();
        // View-only is set before the screen is built, so the correction button comes up disabled
        // from the start.
        unit.session.viewOnly = 1;
        RecordingPrompter prompter;
        Tmotocyou screen(unit.session, prompter);
        QVERIFY(!screen.button(QStringLiteral("伝票の訂正"))->isEnabled());
    }

    void printDialogOffersTheRangesAndChecksTheirEnds() {
        Screen s;
        Tmotocyou_P dialog(s.unit.session, s.prompter);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("総勘定元帳の印刷"));
        QVERIFY(!dialog.rangePanelShown());
        QVERIFY(!dialog.withoutLinesShown());
        // The dialog opens on the shown ledger, with neither the range panel nor the without-lines
        // option visible.
        QCOMPARE(dialog.choice().range, ledger::PrintRange::Shown);
        dialog.setRange(ledger::PrintRange::AccountRange);
        QVERIFY(dialog.rangePanelShown());
        QVERIFY(dialog.withoutLinesShown());
        // A range without its ends is refused with a message.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(s.prompter.last(), QStringLiteral("印刷開始科目と印刷終了科目を選択してください。"));
        // The ends are checked by code order: a first code of 52000 after a last code of 10100 is
        // refused with its own message.
        dialog.setFirst(QStringLiteral("52000"), {}, QStringLiteral("雑費"));
        dialog.setLast(QStringLiteral("10100"), {}, QStringLiteral("現金"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(s.prompter.last(), QStringLiteral("印刷開始科目が印刷終了科目より後になっています。"));
        dialog.setFirst(QStringLiteral("10100"), {}, QStringLiteral("現金"));
        dialog.setLast(QStringLiteral("20100"), {}, QStringLiteral("未払金"));
        dialog.setPrintWithoutLines(false);
        // The three flags are, in order, page numbers, duplex and continuous, as the option checks
        // below read them back.
        dialog.setOptions({false, true, false});
        const ledger::PrintChoice c = dialog.choice();
        QCOMPARE(c.firstCode, QStringLiteral("10100"));
        QCOMPARE(c.lastCode, QStringLiteral("20100"));
        QVERIFY(!c.printWithoutLines);
        QVERIFY(!dialog.options().pageNumbers);
        QVERIFY(dialog.options().duplex);
        QVERIFY(!dialog.options().continuous);
        // The all-sub-accounts choice hides the range panel and drops the ends from the choice, so
        // accept succeeds without them.
        dialog.setRange(ledger::PrintRange::AllSubAccounts);
        QVERIFY(!dialog.rangePanelShown());
        QVERIFY(dialog.withoutLinesShown());
        QVERIFY(dialog.choice().firstCode.isEmpty());
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void printButtonPreviewsTheShownLedgerAndRanges() {
        Screen s;
        s.recordPreviews();
        s.screen->showAccount(QStringLiteral("10100"), QStringLiteral("現　金"));
        // "印　　刷" opens the dialog; accepting it with the first choice previews the grid.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<Tmotocyou_P*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->accept();
        });
        s.screen->button(QStringLiteral("印　　刷"))->click();
        QCOMPARE(s.previews.size(), std::size_t(1));
        const ReportDocument& shown = s.previews.front();
        // The shown-ledger print has the same 14 rows as the grid, and no group headers.
        QCOMPARE(shown.rows.size(), std::size_t(14));
        QVERIFY2(shown.header.title.startsWith(QStringLiteral("総勘定元帳　【")),
                 qPrintable(shown.header.title));
        QCOMPARE(shown.header.subtitle, QStringLiteral("科目コード10100"));
        QCOMPARE(groupHeaders(shown), 0);

        // All accounts without a page break per account: one ledger after the other, each
        // under its own group-header row; the screen then shows the cash ledger again.
        s.screen->printLedgers({ledger::PrintRange::AllAccounts, {}, {}, {}, {}, false}, {true, false, true});
        QCOMPARE(s.previews.size(), std::size_t(2));
        QCOMPARE(groupHeaders(s.previews.back()), 6);
        QVERIFY(!s.previews.back().newPageOnGroup);
        QCOMPARE(s.screen->model()->rowCount(), 14);
        QCOMPARE(s.screen->totalTexts(), (QStringList{"630", "550", "1,380"}));
        // After the multi-ledger print, the work table WTBL2 again holds the 14 rows of the cash
        // ledger that the grid shows.
        QCOMPARE(s.unit.session.www.rowCount(QStringLiteral("WTBL2")), 14);

        // One sub-account: its own document, the sub-account named in the title.
        s.screen->printLedgers({ledger::PrintRange::SubAccountRange, "10200", "002", "10200", "002", true},
                               {});
        QVERIFY2(s.previews.back().header.title.endsWith(QStringLiteral("/Ｂ銀行】")),
                 qPrintable(s.previews.back().header.title));
        QVERIFY(s.prompter.shown.empty());
    }

    void correctionOpensTheVoucherAndTheLedgerShowsTheChange() {
        Screen s;
        s.screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.screen.get()));
        s.screen->showAccount(QStringLiteral("10100"), QStringLiteral("現　金"));
        // The carry-forward row has no voucher.
        s.screen->grid()->setCurrentIndex(s.screen->model()->index(0, 0));
        s.screen->correctVoucher();
        QCOMPARE(s.prompter.last(), QStringLiteral("選択行には伝票が存在しません。"));
        // The messages are cleared so the check after the correction sees only prompts raised by
        // it.
        s.prompter.shown.clear();

        // Voucher 2 (消耗品費 / 現金 100 on 05/10): the amount becomes 150 on both sides.
        s.screen->grid()->setCurrentIndex(s.screen->model()->index(1, 0));
        bool opened = false;
        int openedVoucher = 0;
        // Voucher entry opens modally, so the edit runs from a zero-delay timer on the active
        // modal TInput3. It saves and then closes with reject; the save has already written the
        // voucher.
        QTimer::singleShot(0, [&] {
            auto* entry = qobject_cast<TInput3*>(QApplication::activeModalWidget());
            QVERIFY(entry);
            opened = true;
            openedVoucher = entry->entry().voucherNo();
            // The correction as the entry fields hand it over: both amounts, then F7's save.
            entry->entry().setAmount(0, Side::Debit, Money::fromYen(150));
            entry->entry().setAmount(0, Side::Credit, Money::fromYen(150));
            const bool saved = entry->entry().save();
            entry->reject();
            QVERIFY2(saved, qPrintable(s.prompter.shown.empty() ? QString() : s.prompter.last()));
        });
        s.screen->correctVoucher();
        QVERIFY(opened);
        QCOMPARE(openedVoucher, 2);
        QVERIFY2(s.prompter.shown.empty(), qPrintable(s.prompter.last()));
        // The database is checked directly, then the grid. The credit of 550 becomes 600, so the
        // total falls from 1,380 to 1,300 + 630 − 600 = 1,330.
        QCOMPARE(s.unit.session.aaa.scalar("SELECT Rkingaku FROM denpyou1 WHERE SNo = 2").toLongLong(),
                 150LL);
        // The ledger was built again with the corrected line, on the same row.
        QCOMPARE(s.cell(1, 7), QStringLiteral("150"));
        QCOMPARE(s.screen->totalTexts(), (QStringList{"630", "600", "1,330"}));
        // The grid is rebuilt, but the current row stays on the corrected line.
        QCOMPARE(s.screen->grid()->currentIndex().row(), 1);
        // Opening voucher entry leaves the session's current unit on the fixture's unit.
        QCOMPARE(s.unit.session.currentUnit, test::LedgerFixture::kUnit);
    }
};

QTEST_MAIN(TmotocyouTest)
#include "tmotocyou_test.moc"
