// SPDX-License-Identifier: GPL-3.0-or-later
// What every "エクセル出力" button does: the report's tables written as an .xlsx file
// (through writeReport) into the export folder, then opened with the desktop's spreadsheet
// program. The folder is asked for once, starting in the user's documents folder, and
// remembered in the program folder's settings (Regist row 600) for the next exports; it is
// asked for again when it has gone.
#pragma once

#include "output/reporttable.h"

#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Database;
class Prompter;
struct Session;

inline constexpr int kSpreadsheetFolderRegistId = 600;

// "Ｍｉｃｒｏｓｏｆｔ Ｅｘｃｅｌ が見つかりません。" with its advice, as shown when no spreadsheet
// program opens a written file.
QString spreadsheetProgramMissingMessage();

// The remembered export folder, nullopt when none is stored.
std::optional<QString> rememberedSpreadsheetFolder(Database& hm);
// Remembers the folder (in pieces of the S columns, so a long path is kept whole). Raises
// EncodingError for a folder name CP932 cannot carry, ViewOnlyError in view-only mode.
void rememberSpreadsheetFolder(Database& hm, const QString& folder);

enum class SpreadsheetExportResult {
    Opened,         // written and handed to the spreadsheet program
    SavedNotOpened, // written, but no program opened it: the user was told where it is
    Failed, // not written: the user was told "Ｅｘｃｅｌ出力中にエラーが発生しました。"
    Cancelled, // the user did not choose a folder
};

struct SpreadsheetExport {
    SpreadsheetExportResult result = SpreadsheetExportResult::Failed;
    QString file; // the file written; empty unless Opened or SavedNotOpened
};

// Writes the tables (one worksheet each; the file is named after the first table's caption
// and the time) and opens the file. Messages go through the prompter: the failure message
// (with the file, or the reason, on a second line) when writing failed, the missing-program message with
// the saved path when the file could not be opened, nothing when the spreadsheet opened.
SpreadsheetExport exportToSpreadsheet(Session& session, Prompter& prompter,
                                      const std::vector<ReportTable>& tables);

} // namespace k9
