// SPDX-License-Identifier: GPL-3.0-or-later
// "エクセル出力" as a user meets it: the folder asked for once (starting in the documents
// folder, or the home folder where there is no documents folder) and remembered, a written
// file opened without a word, one information box leading with the saved path when nothing
// opens it, the failure text only when writing failed, and nothing written when the folder
// choice is cancelled.
#include "output/reportrenderers.h"
#include "output/spreadsheet.h"
#include "store/prompter.h"
#include "support/fixture.h"
#include "widgets/spreadsheetexport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace k9;

namespace {

ReportTable table() {
    ReportTable t;
    t.caption = QStringLiteral("貸借対照表");
    t.columns = {{.caption = QStringLiteral("科目名")},
                 {.caption = QStringLiteral("当年度"), .kind = ReportColumnKind::Amount}};
    t.rows = {
        {.cells = {ReportCell::ofText(QStringLiteral("現金")), ReportCell::ofAmount(Money::fromYen(1300))}}};
    return t;
}

// A prompter whose desktop opens nothing.
class NoDesktopPrompter : public RecordingPrompter {
public:
    bool openWithDesktop(const QString& file) override {
        opened << file;
        return false;
    }
};

// A prompter that keeps the folder each folder dialog would open in.
class StartRecordingPrompter : public RecordingPrompter {
public:
    QStringList starts;
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override {
        starts << start;
        return RecordingPrompter::chooseFolder(title, start);
    }
};

// Points the home folder (and the desktop's folder settings) at `home` while it lives.
class HomeFolder {
public:
    explicit HomeFolder(const QString& home) : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    }
    ~HomeFolder() {
        qputenv("HOME", m_home);
        if (m_config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }

private:
    QByteArray m_home;
    QByteArray m_config;
};

} // namespace

class SpreadsheetExportTest : public QObject {
    Q_OBJECT

private slots:
    void folderIsAskedOnceThenRemembered() {
        test::SessionFixture f;
        const QString folder = f.folders.path(QStringLiteral("出力"));
        QVERIFY(QDir().mkpath(folder));
        RecordingPrompter prompter;
        prompter.paths.push_back(folder);
        const SpreadsheetExport first = exportToSpreadsheet(f.session, prompter, {table()});
        QCOMPARE(first.result, SpreadsheetExportResult::Opened);
        QVERIFY(first.file.startsWith(folder + QLatin1Char('/')));
        QVERIFY(QFileInfo(first.file).fileName().startsWith(QStringLiteral("貸借対照表_")));
        QVERIFY(QFile::exists(first.file));
        // Success says nothing: the spreadsheet program shows the file.
        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(prompter.opened, QStringList{first.file});
        QCOMPARE(rememberedSpreadsheetFolder(f.session.hm).value_or(QString()), folder);

        // The second export asks nothing (no scripted folder left: a question would cancel).
        const SpreadsheetExport second = exportToSpreadsheet(f.session, prompter, {table()});
        QCOMPARE(second.result, SpreadsheetExportResult::Opened);
        QVERIFY(second.file != first.file);
        QVERIFY(second.file.startsWith(folder + QLatin1Char('/')));
    }

    void longFolderNamesAreRememberedWhole() {
        test::SessionFixture f;
        const QString folder = f.folders.path(QString(70, QChar(0x30D5))); // 140 bytes of "フ"
        rememberSpreadsheetFolder(f.session.hm, folder);
        QCOMPARE(rememberedSpreadsheetFolder(f.session.hm).value_or(QString()), folder);
    }

    void goneFolderIsAskedForAgain() {
        test::SessionFixture f;
        rememberSpreadsheetFolder(f.session.hm, f.folders.path(QStringLiteral("gone")));
        RecordingPrompter prompter;
        prompter.paths.push_back(std::nullopt); // the user cancels the folder dialog
        const SpreadsheetExport out = exportToSpreadsheet(f.session, prompter, {table()});
        QCOMPARE(out.result, SpreadsheetExportResult::Cancelled);
        QVERIFY(out.file.isEmpty());
        QCOMPARE(prompter.texts(), QStringList());
        QVERIFY(prompter.opened.isEmpty());
    }

    // Saved but not opened: one information box that starts with where the file is and then
    // says that no spreadsheet program opened it; no "not found" warning before the path.
    void unopenedFileNamesWhereItWasSaved() {
        test::SessionFixture f;
        rememberSpreadsheetFolder(f.session.hm, f.folders.path(QString()));
        NoDesktopPrompter prompter;
        const SpreadsheetExport out = exportToSpreadsheet(f.session, prompter, {table()});
        QCOMPARE(out.result, SpreadsheetExportResult::SavedNotOpened);
        QVERIFY(QFile::exists(out.file));
        QCOMPARE(prompter.opened, QStringList{out.file});
        QCOMPARE(prompter.shown.size(), std::size_t(1));
        QCOMPARE(prompter.shown.front().icon, MessageIcon::Information);
        const QString text = prompter.last();
        QVERIFY2(text.startsWith(QStringLiteral("ファイルは次の場所に保存しました。\n") +
                                 QDir::toNativeSeparators(out.file) + QLatin1Char('\n')),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("表計算ソフトで開けませんでした。")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("見つかりません")), qPrintable(text));
        QVERIFY(!text.contains(spreadsheetFailureMessage()));
    }

    // The first folder dialog opens in a folder that exists: the documents folder, else the
    // home folder, else the data folder.
    void firstExistingFolderIsProposed_data() {
        QTest::addColumn<QStringList>("make");
        QTest::addColumn<QString>("expected");
        QTest::newRow("documents") << QStringList{"docs", "home", "data"} << QStringLiteral("docs");
        QTest::newRow("no documents") << QStringList{"home", "data"} << QStringLiteral("home");
        QTest::newRow("data only") << QStringList{"data"} << QStringLiteral("data");
    }
    void firstExistingFolderIsProposed() {
        QFETCH(QStringList, make);
        QFETCH(QString, expected);
        QTemporaryDir root;
        for (const QString& name : make)
            QVERIFY(QDir(root.path()).mkpath(name));
        const QString docs = root.filePath(QStringLiteral("docs"));
        const QString home = root.filePath(QStringLiteral("home"));
        const QString data = root.filePath(QStringLiteral("data"));
        QCOMPARE(firstExistingFolder({docs, home, data}), root.filePath(expected));
        QCOMPARE(firstExistingFolder({QString(), root.filePath(QStringLiteral("none"))}),
                 QDir::currentPath());
    }

    // A home folder without "Documents": the first export's folder dialog opens in the home
    // folder, so its choose button is not greyed.
    void firstExportWithoutDocumentsFolderStartsAtHome() {
        test::SessionFixture f;
        const QString home = f.folders.path(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        const HomeFolder pointed(home);
        StartRecordingPrompter prompter;
        prompter.paths.push_back(std::nullopt);
        const SpreadsheetExport out = exportToSpreadsheet(f.session, prompter, {table()});
        QCOMPARE(out.result, SpreadsheetExportResult::Cancelled);
        QCOMPARE(prompter.starts.size(), qsizetype(1));
        QVERIFY2(QFileInfo(prompter.starts.front()).isDir(), qPrintable(prompter.starts.front()));
        QCOMPARE(prompter.starts.front(), QDir::cleanPath(home));
    }

    void failedWriteShowsTheFailureText() {
        test::SessionFixture f;
        const QString folder = f.folders.path(QStringLiteral("ro"));
        QVERIFY(QDir().mkpath(folder));
        RecordingPrompter prompter;
        prompter.paths.push_back(folder);
        // The chosen "folder" is a file, so nothing can be written into it.
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const SpreadsheetExport out = exportToSpreadsheet(f.session, prompter, {table()});
        QCOMPARE(out.result, SpreadsheetExportResult::Failed);
        QVERIFY(out.file.isEmpty());
        QVERIFY(prompter.opened.isEmpty());
        QCOMPARE(prompter.shown.size(), std::size_t(1));
        QCOMPARE(prompter.shown.front().icon, MessageIcon::Error);
        QVERIFY2(prompter.last().startsWith(spreadsheetFailureMessage()), qPrintable(prompter.last()));
        QVERIFY(!prompter.last().contains(QStringLiteral("保存しました")));
    }
};

QTEST_MAIN(SpreadsheetExportTest)
#include "spreadsheetexport_test.moc"
