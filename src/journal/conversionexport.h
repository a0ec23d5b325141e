// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion export (Z8変換CSV出力): the chart, the per-unit masters, the descriptions,
// the voucher templates and the journal written to fixed CSV files in the folder Conv/ of the
// program folder, for the transfer to the next program. The journal's and the templates'
// descriptions are cleaned in the files only (half-width blanks and commas taken out, the
// half-width "･" written as "・"): the books and the work tables are never changed.
#pragma once

#include <QString>
#include <QStringList>

namespace k9 {

struct Session;

// The file names in the order they are written.
const QStringList& conversionFileNames();

// A description as the conversion files carry it.
QString conversionText(const QString& text);

// Writes every file into appDir/Conv/ (made when missing). Returns the paths written. Raises
// K9Error (or StoreError) when a file cannot be written; files already written stay.
QStringList writeConversionFiles(Session& session);

} // namespace k9
