// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger's "CSV出力" file dialog state.
#include "ledgers/ledgercsvfile.h"

#include "ledgers/ledgerexport.h"
#include "store/prompter.h"

#include <QDir>
#include <QFileInfo>

namespace k9::ledger {

// The field starts on the default CSV file; the rows are held by reference, not copied.
LedgerCsvFileState::LedgerCsvFileState(Prompter& prompter, const std::vector<LedgerRow>& rows)
    : fileName(defaultCsvFile()), m_prompter(prompter), m_rows(rows) {}

QString LedgerCsvFileState::title() {
    return QStringLiteral("出力ファイル名の入力");
}

QString LedgerCsvFileState::browseFilter() {
    return QStringLiteral("CSVファイル (*.CSV *.csv)");
}

QString LedgerCsvFileState::emptyNameMessage() {
    return QStringLiteral("出力ファイル名を入力してください。");
}

QString LedgerCsvFileState::targetFile() const {
    const QString name = fileName.trimmed();
    if (name.isEmpty())
        return {};
    // An absolute name is only cleaned; a relative one such as "sub/a.csv" lands in the default
    // file's folder, so "../a.csv" resolves to that folder's parent.
    if (QFileInfo(name).isAbsolute())
        return QDir::cleanPath(name);
    return QDir::cleanPath(QFileInfo(defaultCsvFile()).absoluteDir().filePath(name));
}

bool LedgerCsvFileState::browse() {
    // An empty or blank field opens the save dialog on the default file instead.
    const QString start = targetFile().isEmpty() ? defaultCsvFile() : targetFile();
    const std::optional<QString> chosen =
        m_prompter.saveFileName(QStringLiteral("CSV出力"), start, browseFilter());
    // A cancelled dialog or an empty choice leaves fileName untouched.
    if (!chosen || chosen->isEmpty())
        return false;
    fileName = *chosen;
    return true;
}

bool LedgerCsvFileState::accept() {
    const QString file = targetFile();
    if (file.isEmpty()) {
        m_prompter.warning(emptyNameMessage());
        return false;
    }
    bool written = false;
    // written becomes true only if exportLedgerCsv returns inside the guard with true; otherwise
    // accept returns false.
    m_prompter.guard([&] { written = exportLedgerCsv(m_rows, file, m_prompter); });
    return written;
}

} // namespace k9::ledger
