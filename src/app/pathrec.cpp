// SPDX-License-Identifier: GPL-3.0-or-later
// Fiscal-year folder record and the choice of a data folder; see pathrec.h.
#include "app/pathrec.h"

#include "app/datafolder.h"
#include "app/registermessages.h"
#include "store/database.h"
#include "store/datapaths.h"
#include "store/programheader.h"
#include "store/prompter.h"
#include "store/schema.h"
#include "store/session.h"

namespace k9 {
// Both text fields of each column hold the same caption. The digits-only hint is set only on No,
// no-auto-uppercase only on データパス名, and 会計年度 keeps the default hints.
std::vector<GridColumn> pathRecColumns() {
    const auto latin = Qt::ImhPreferLatin | Qt::ImhNoPredictiveText;
    return {{QStringLiteral("No"), QStringLiteral("No"), true, latin | Qt::ImhDigitsOnly},
            {QStringLiteral("会計年度"), QStringLiteral("会計年度"), true, Qt::ImhNone},
            {QStringLiteral("データパス名"), QStringLiteral("データパス名"), true,
             latin | Qt::ImhNoAutoUppercase}};
}

FolderChoice chooseDataFolder(Session& session, const QString& typedPath) {
    // An empty path after normalising stops here, before any folder check or write.
    const QString path = normalizeDataPath(typedPath);
    if (path.isEmpty())
        return FolderChoice::Ignored;
    // Each refused check returns before HeadM is touched, so neither HeadM nor session.dataPath
    // changes.
    switch (checkAndStampDataFolder(session.resolve(path), session.programCode)) {
    case DataFolderCheck::Missing:
        return FolderChoice::Missing;
    case DataFolderCheck::NotDataFolder:
        return FolderChoice::NotDataFolder;
    case DataFolderCheck::Foreign:
        return FolderChoice::Foreign;
    case DataFolderCheck::Accepted:
        break;
    }
    Database::Exemption yearChoice(session.hm);
    // HeadM is written before the session field, so a StoreError from this update leaves
    // session.dataPath unchanged.
    updateProgramHeader(session.hm, [&](ProgramHeader& h) { h.dataPath = path; });
    session.dataPath = path;
    return FolderChoice::Accepted;
}

bool runChooseDataFolder(Session& session, Prompter& prompter, const QString& typedPath) {
    FolderChoice choice = FolderChoice::Ignored;
    // A K9Error from the folder check or the HeadM write is shown to the user and counts as not
    // accepted.
    try {
        choice = chooseDataFolder(session, typedPath);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
        return false;
    }
    switch (choice) {
    case FolderChoice::Ignored:
        return false;
    case FolderChoice::Accepted:
        return true;
    case FolderChoice::Missing:
        // Only the missing case passes a fallback text to dataFolderCheckMessage; the other two
        // refusals pass an empty string.
        prompter.message(dataFolderCheckMessage(DataFolderCheck::Missing, msg::pathNotSelectable()),
                         MessageIcon::Warning);
        return false;
    case FolderChoice::NotDataFolder:
        prompter.message(dataFolderCheckMessage(DataFolderCheck::NotDataFolder, QString()),
                         MessageIcon::Warning);
        return false;
    case FolderChoice::Foreign:
        prompter.message(dataFolderCheckMessage(DataFolderCheck::Foreign, QString()), MessageIcon::Warning);
        return false;
    }
    // Reached only when choice holds a value outside the enum.
    return false;
}

} // namespace k9
