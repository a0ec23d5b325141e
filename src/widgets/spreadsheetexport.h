// SPDX-License-Identifier: GPL-3.0-or-later
// What every "エクセル出力" button does: the report's tables written as an .xlsx file
// (through writeReport) into the export folder, then opened with the desktop's spreadsheet
// program. The folder is asked for once, starting in the user's documents folder (or, where
// that folder does not exist, the home folder or the data folder), and remembered in the
// program folder's settings (Regist row 600) for the next exports; it is asked for again when
// it has gone.
#pragma once

#include "output/reporttable.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace k9 {

class Database;
class Prompter;
struct Session;

inline constexpr int kSpreadsheetFolderRegistId = 600;

// The one box shown when the file was written but no program opened it: where it was saved
// first, then that no spreadsheet program opened it. The file is there, so this is no
// warning that the export failed.
QString spreadsheetSavedNotOpenedMessage(const QString& file);

// The folder the first folder dialog opens in: the first of the candidates that exists as a
// folder (the documents folder, the home folder, the data folder, in that order); the current
// folder when none does.
QString firstExistingFolder(const QStringList& candidates);

// The remembered export folder, nullopt when none is stored.
std::optional<QString> rememberedSpreadsheetFolder(Database& hm);
// Remembers the folder (in pieces of the S columns, so a long path is kept whole). Raises
// EncodingError for a folder name CP932 cannot carry, ViewOnlyError in view-only mode.
void rememberSpreadsheetFolder(Database& hm, const QString& folder);

enum class SpreadsheetExportResult {
    Opened,         // written and handed to the spreadsheet program
    SavedNotOpened, // written, but no program opened it: one information box says where it is
    Failed, // not written: the user was told "Ｅｘｃｅｌ出力中にエラーが発生しました。"
    Cancelled, // the user did not choose a folder
};

struct SpreadsheetExport {
    SpreadsheetExportResult result = SpreadsheetExportResult::Failed;
    QString file; // the file written; empty unless Opened or SavedNotOpened
};

// Writes the tables (one worksheet each; the file is named after the first table's caption
// and the time) and opens the file with the desktop's default program (the prompter's
// openWithDesktop). Messages go through the prompter: the failure message (with the file, or
// the reason, on a second line) when writing failed, one information box that leads with the
// saved path when no program opened the file, nothing when it opened.
SpreadsheetExport exportToSpreadsheet(Session& session, Prompter& prompter,
                                      const std::vector<ReportTable>& tables);

} // namespace k9
