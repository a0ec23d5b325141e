// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/spreadsheetexport.h"

#include "output/reportrenderers.h"
#include "output/spreadsheet.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/registrows.h"
#include "store/session.h"
#include "widgets/busy.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace k9 {
namespace {

// The S columns of the row and the bytes each holds.
constexpr int kFolderColumns = 10;
constexpr int kColumnBytes = 100;

QStringList folderColumns() {
    QStringList columns;
    for (int i = 1; i <= kFolderColumns; ++i)
        columns << QStringLiteral("S%1").arg(i);
    return columns;
}

// Where the first folder dialog opens: the documents folder is named by the desktop even on
// a machine where it was never made, and a dialog opened on a missing folder greys its
// choose button, so a folder that exists is proposed instead.
QString startFolder(const Session& session) {
    return firstExistingFolder({QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                QDir::homePath(),
                                session.dataPath.isEmpty() ? QString() : session.dataDir()});
}

bool usableFolder(const QString& folder) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

} // namespace

QString spreadsheetSavedNotOpenedMessage(const QString& file) {
    return QStringLiteral("ファイルは次の場所に保存しました。\n") + QDir::toNativeSeparators(file) +
           QStringLiteral(
               "\n\n表計算ソフトで開けませんでした。\n保存したファイルを表計算ソフトで開いてください。");
}

QString firstExistingFolder(const QStringList& candidates) {
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return QDir::currentPath();
}

std::optional<QString> rememberedSpreadsheetFolder(Database& hm) {
    if (!hm.isOpen() || !hm.tableExists(QStringLiteral("Regist")))
        return std::nullopt;
    const auto row = readRegistRow(hm, kSpreadsheetFolderRegistId, folderColumns());
    if (!row)
        return std::nullopt;
    QString folder;
    for (const QVariant& v : *row)
        folder += v.toString();
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

void rememberSpreadsheetFolder(Database& hm, const QString& folder) {
    QString bad;
    if (!cp932::canEncode(folder, &bad))
        throw EncodingError(cp932::unencodableMessage(bad));
    std::vector<std::pair<QString, QVariant>> values;
    QString rest = folder;
    for (const QString& column : folderColumns()) {
        const QString piece = cp932::truncate(rest, kColumnBytes);
        rest = rest.mid(piece.size());
        values.emplace_back(column, piece.isEmpty() ? QVariant() : QVariant(piece));
    }
    if (!rest.isEmpty())
        throw K9Error(QStringLiteral("フォルダ名が長すぎます: %1").arg(folder));
    writeRegistRow(hm, kSpreadsheetFolderRegistId, values);
}

SpreadsheetExport exportToSpreadsheet(Session& session, Prompter& prompter,
                                      const std::vector<ReportTable>& tables) {
    SpreadsheetExport out;
    std::optional<QString> folder = rememberedSpreadsheetFolder(session.hm);
    if (!folder || !usableFolder(*folder)) {
        folder = prompter.chooseFolder(QStringLiteral("エクセル出力のフォルダ"),
                                       folder && QFileInfo(*folder).isDir() ? *folder : startFolder(session));
        if (!folder || folder->isEmpty()) {
            out.result = SpreadsheetExportResult::Cancelled;
            return out;
        }
        // Without a program folder (or in view-only mode) the choice holds for this export only.
        if (session.viewOnly == 0 && session.hm.isOpen()) {
            try {
                rememberSpreadsheetFolder(session.hm, *folder);
            } catch (const K9Error& e) {
                // The export still goes to the chosen folder; only remembering it failed.
                prompter.warning(e.message());
            }
        }
    }
    const QString stem = tables.empty()                      ? QString()
                         : tables.front().fileName.isEmpty() ? tables.front().caption
                                                             : tables.front().fileName;
    const QString file = uniqueSpreadsheetPath(*folder, stem);
    try {
        BusyCursor busy;
        writeReport(tables, ReportFormat::Xlsx, file);
    } catch (const SpreadsheetError& e) {
        // The message names the file and the cause.
        prompter.error(e.message());
        return out;
    } catch (const K9Error& e) {
        prompter.error(spreadsheetFailureMessage() + QLatin1Char('\n') + e.message());
        return out;
    }
    out.file = file;
    if (!prompter.openWithDesktop(file)) {
        out.result = SpreadsheetExportResult::SavedNotOpened;
        prompter.message(spreadsheetSavedNotOpenedMessage(file), MessageIcon::Information);
        return out;
    }
    out.result = SpreadsheetExportResult::Opened;
    return out;
}

} // namespace k9
