// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger's file dialog "出力ファイル名の入力" driven through the recording prompter:
// 参照 fills the field (a cancelled 参照 keeps it), OK writes the rows through the CSV writer
// and closes, a name without a folder lands in the home folder, and every refusal (an empty
// name, a folder, a missing folder, text the file cannot carry, an overwrite declined) is
// shown, writes nothing and keeps the dialog open.
#include "ledgers/ledgerexport.h"
#include "ledgers/ui/ledgercsvdialog.h"
#include "store/csv.h"
#include "store/prompter.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace k9;

namespace {

std::vector<ledger::LedgerRow> sampleRows() {
    ledger::LedgerRow carry;
    carry.kind = ledger::RowKind::CarryForward;
    carry.tekiyou1 = QStringLiteral("繰り越し");
    carry.balance = Money::fromYen(1300);
    ledger::LedgerRow line;
    line.voucher = 4;
    line.subNo = 1;
    line.sNo = 1;
    line.date = QDate(2015, 5, 20);
    line.counterName = QStringLiteral("諸　口");
    line.tekiyou1 = QStringLiteral("出張,\"用品\"");
    line.credit = Money::fromYen(1234567);
    line.balance = Money::fromYen(-1233267);
    return {carry, line};
}

QByteArray expectedBytes(const std::vector<ledger::LedgerRow>& rows) {
    CsvWriter writer;
    ledger::writeLedgerCsv(rows, writer);
    return writer.bytes();
}

QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets HOME for the length of a test, so the default folder is a temporary one.
struct HomeFolder {
    QByteArray saved = qgetenv("HOME");
    explicit HomeFolder(const QString& dir) { qputenv("HOME", QFile::encodeName(dir)); }
    ~HomeFolder() { qputenv("HOME", saved); }
};

} // namespace

class LedgerCsvDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheDefaultFileAndBrowseFillsTheField() {
        test::TempFolders folders;
        HomeFolder home(folders.path(QStringLiteral("home")));
        QVERIFY(QDir().mkpath(folders.path(QStringLiteral("home"))));
        RecordingPrompter prompter;
        const auto rows = sampleRows();
        LedgerCsvDialog dialog(prompter, rows);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("出力ファイル名の入力"));
        QCOMPARE(dialog.fileField()->text(), folders.path(QStringLiteral("home/元帳.CSV")));
        QCOMPARE(dialog.browseButton()->text(), QStringLiteral("参照"));
        QVERIFY(dialog.browseButton()->isEnabled() && dialog.okButton()->isEnabled() &&
                dialog.cancelButton()->isEnabled());
        // A cancelled 参照 keeps what the field holds, a chosen name replaces it.
        dialog.fileField()->setText(QStringLiteral("手入力.CSV"));
        prompter.paths = {std::nullopt};
        dialog.browseButton()->click();
        QCOMPARE(dialog.fileField()->text(), QStringLiteral("手入力.CSV"));
        const QString chosen = folders.path(QStringLiteral("選択.CSV"));
        prompter.paths = {chosen};
        dialog.browseButton()->click();
        QCOMPARE(dialog.fileField()->text(), chosen);
        QVERIFY(prompter.shown.empty());
        QVERIFY(!QFile::exists(chosen)); // 参照 only names the file
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(contents(chosen), expectedBytes(rows));
        QVERIFY(prompter.shown.empty());
    }

    // A name without a folder is written in the default folder; Enter in the field is OK.
    void aBareNameGoesToTheHomeFolderAndEnterIsOk() {
        test::TempFolders folders;
        const QString homeDir = folders.path(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(homeDir));
        HomeFolder home(homeDir);
        RecordingPrompter prompter;
        const auto rows = sampleRows();
        LedgerCsvDialog dialog(prompter, rows);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.fileField()->setFocus();
        dialog.fileField()->setText(QStringLiteral("  七月分.CSV "));
        QTest::keyClick(dialog.fileField(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(contents(homeDir + QStringLiteral("/七月分.CSV")), expectedBytes(rows));
        QVERIFY(prompter.shown.empty());
    }

    void cancelWritesNothing() {
        test::TempFolders folders;
        RecordingPrompter prompter;
        const auto rows = sampleRows();
        LedgerCsvDialog dialog(prompter, rows);
        const QString file = folders.path(QStringLiteral("元帳.CSV"));
        dialog.fileField()->setText(file);
        dialog.cancelButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(file));
        QVERIFY(prompter.shown.empty());
    }

    // Each refusal is shown, leaves the target as it was and keeps the dialog open for another
    // name.
    void refusalsAreShownAndWriteNothing_data() {
        QTest::addColumn<QString>("name"); // "@" stands for the temporary folder
        QTest::addColumn<bool>("badText"); // a description CP932 cannot carry
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << false << QStringLiteral("出力ファイル名を入力してください。");
        QTest::newRow("blanks") << QStringLiteral("　 ") << false
                                << QStringLiteral("出力ファイル名を入力してください。");
        QTest::newRow("a folder") << QStringLiteral("@/sub") << false
                                  << QStringLiteral("[エラー] ファイル「@/sub」に書き込めません。");
        QTest::newRow("missing folder")
            << QStringLiteral("@/nowhere/元帳.CSV") << false
            << QStringLiteral("[エラー] ファイル「@/nowhere/元帳.CSV」に書き込めません。");
        QTest::newRow("text the file cannot carry")
            << QStringLiteral("@/元帳.CSV") << true << QStringLiteral("[エラー] ");
    }
    void refusalsAreShownAndWriteNothing() {
        QFETCH(QString, name);
        QFETCH(bool, badText);
        QFETCH(QString, message);
        test::TempFolders folders;
        const QString root = folders.path(QString()).chopped(1);
        QVERIFY(QDir().mkpath(root + QStringLiteral("/sub")));
        name.replace(QLatin1Char('@'), root);
        message.replace(QLatin1Char('@'), root);
        auto rows = sampleRows();
        if (badText)
            rows[1].tekiyou2 = QString::fromUtf8("\xF0\x9F\x98\x80"); // an emoji
        RecordingPrompter prompter;
        LedgerCsvDialog dialog(prompter, rows);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.fileField()->setText(name);
        dialog.okButton()->click();
        QCOMPARE(prompter.shown.size(), size_t(1));
        QVERIFY2(prompter.shown.front().text.startsWith(message), qPrintable(prompter.shown.front().text));
        QVERIFY(prompter.shown.front().icon == MessageIcon::Warning ||
                prompter.shown.front().icon == MessageIcon::Error);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.fileField()->text(), name);                           // the name stays for correcting
        QCOMPARE(QDir(root).entryList(QDir::Files | QDir::Hidden).size(), 0); // no file, no leftovers
        QCOMPARE(QDir(root + QStringLiteral("/sub")).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // An existing file is replaced only on Yes; No keeps it and the dialog.
    void anExistingFileIsReplacedOnlyWhenConfirmed() {
        test::TempFolders folders;
        const QString file = folders.path(QStringLiteral("元帳.CSV"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old\r\n");
        }
        RecordingPrompter prompter;
        const auto rows = sampleRows();
        LedgerCsvDialog dialog(prompter, rows);
        dialog.fileField()->setText(file);
        prompter.answers = {Answer::No};
        dialog.okButton()->click();
        QCOMPARE(prompter.last(), overwriteQuestion());
        QVERIFY(prompter.shown.back().question);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(contents(file), QByteArray("old\r\n"));
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(contents(file), expectedBytes(rows));
    }
};

QTEST_MAIN(LedgerCsvDialogTest)
#include "ledgercsvdialog_test.moc"
