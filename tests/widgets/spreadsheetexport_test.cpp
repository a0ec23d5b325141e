// SPDX-License-Identifier: GPL-3.0-or-later
// "エクセル出力" as a user meets it: the folder asked for once (starting in the documents
// folder) and remembered, a written file opened without a word, the saved path shown with the
// missing-program text when nothing opens it, the failure text only when writing failed, and
// nothing written when the folder choice is cancelled.
#include "output/reportrenderers.h"
#include "output/spreadsheet.h"
#include "store/prompter.h"
#include "support/fixture.h"
#include "widgets/spreadsheetexport.h"

#include <QDir>
#include <QFile>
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

    void unopenedFileNamesWhereItWasSaved() {
        test::SessionFixture f;
        rememberSpreadsheetFolder(f.session.hm, f.folders.path(QString()));
        NoDesktopPrompter prompter;
        const SpreadsheetExport out = exportToSpreadsheet(f.session, prompter, {table()});
        QCOMPARE(out.result, SpreadsheetExportResult::SavedNotOpened);
        QVERIFY(QFile::exists(out.file));
        QCOMPARE(prompter.shown.size(), std::size_t(1));
        const QString text = prompter.last();
        QVERIFY2(text.startsWith(QStringLiteral("Ｍｉｃｒｏｓｏｆｔ Ｅｘｃｅｌ が見つかりません。")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QDir::toNativeSeparators(out.file)), qPrintable(text));
        QVERIFY(!text.contains(spreadsheetFailureMessage()));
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
        QVERIFY2(prompter.last().startsWith(spreadsheetFailureMessage()), qPrintable(prompter.last()));
    }
};

QTEST_MAIN(SpreadsheetExportTest)
#include "spreadsheetexport_test.moc"
