// SPDX-License-Identifier: GPL-3.0-or-later
// What the spreadsheet files of the program share besides the writer (reportAsSheet in
// output/reportrenderers.h): the error of a failed export with its message, and where
// exported files go.
#pragma once

#include "store/errors.h"

#include <QString>

namespace k9 {

// The export failed: the file could not be written. message() is the text shown to the
// user; detail() says what went wrong, for the program's own diagnostics.
class SpreadsheetError : public K9Error {
public:
    SpreadsheetError(const QString& message, const QString& detail) : K9Error(message), m_detail(detail) {}
    const QString& detail() const { return m_detail; }

private:
    QString m_detail;
};

// The message every failed spreadsheet export shows: "Ｅｘｃｅｌ出力中にエラーが発生しました。"
QString spreadsheetFailureMessage();

// Where exports go: the folder "xlsx" under the work folder when it can be made, else the
// system temporary folder. Ends with '/'.
QString spreadsheetExportFolder(const QString& workDir);

// A file name in `folder` that does not exist yet: the stem (characters not allowed in
// file names replaced by "_", "k9" when empty), the date and time, and ".xlsx".
QString uniqueSpreadsheetPath(const QString& folder, const QString& stem);

} // namespace k9
