// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger's "CSV出力" file dialog without its window: "出力ファイル名の入力" with the
// file name field (元帳.CSV in the user's home folder when it opens), "参照" (a save dialog of
// CSV files through the prompter that fills the field), and OK, which writes the shown
// ledger's rows in the "CSV出力" layout through the one CSV writer and output file. A name
// that is empty, a file that cannot be written or an overwrite that is not wanted keeps the
// dialog open with the field as it was; only a file completely written closes it.
#pragma once

#include "ledgers/ledger.h"

#include <QString>
#include <vector>

namespace k9 {
class Prompter;
}

namespace k9::ledger {

class LedgerCsvFileState {
public:
    // `rows` are the shown ledger's rows; they must outlive the state.
    LedgerCsvFileState(Prompter& prompter, const std::vector<LedgerRow>& rows);

    // The file name field.
    QString fileName;

    // "参照": the save dialog opened on the field's file; a chosen name fills the field.
    // False when the dialog was closed without a name (the field keeps its text).
    bool browse();

    // OK: refuses an empty name with emptyNameMessage(); a name without a folder is taken in
    // the default folder; asks before an existing file is replaced; writes the file. True
    // only when the whole file is written (the dialog closes); a failure is shown through
    // the prompter and nothing is written.
    bool accept();

    // The file the field names: a relative name is taken in the default folder.
    QString targetFile() const;

    static QString title();            // "出力ファイル名の入力"
    static QString browseFilter();     // the CSV files
    static QString emptyNameMessage(); // OK without a name

private:
    Prompter& m_prompter;
    const std::vector<LedgerRow>& m_rows;
};

} // namespace k9::ledger
