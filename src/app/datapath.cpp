// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/datapath.h"

#include "app/datafolder.h"
#include "app/init.h"
#include "app/messages.h"
#include "app/startup.h"
#include "store/cp932.h"
#include "store/datapaths.h"
#include "store/folders.h"
#include "store/pathutil.h"
#include "store/programheader.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QDir>
#include <QFileInfo>

namespace k9 {
namespace {

// The fiscal year is padded to four digits with leading zeros; for a fiscal year of 2015 the text
// is "2015".
QString yearText(const QDate& today) {
    return QStringLiteral("%1").arg(defaultFiscalYear(today), 4, 10, QLatin1Char('0'));
}

} // namespace

DataPathExamples dataPathExamples(const QDate& today, const QString& homeDir) {
    const QString year = yearText(today);
    return {QStringLiteral("(例１) %1/").arg(year),
            QStringLiteral("(例２) %1/").arg(QDir(homeDir).filePath(year)),
            QStringLiteral("(例３) /mnt/コンピュータ名/共有名/%1/").arg(year)};
}

QString defaultDataPath(const QDate& today) {
    return yearText(today) + QLatin1Char('/');
}

QString dataPathFieldText(Session& session, const QDate& today) {
    const QString stored = readProgramHeader(session.hm).dataPath;
    return stored.isEmpty() ? defaultDataPath(today) : stored;
}

QString browsedDataPath(const QString& appDir, const QString& chosenFolder) {
    return withTrailingSlash(pathRelativeToAppDir(appDir, chosenFolder));
}

// The current directory is reset to AppDir first. This makes storableDataPath, session.resolve and
// the created folders see a relative path as relative to AppDir, not to wherever an earlier dialog
// left the process.
DataPathAnswer acceptDataPath(Session& session, Prompter& prompter, const QString& typed) {
    QDir::setCurrent(session.appDir);
    const QString text = withTrailingSlash(typed.trimmed());
    if (text.isEmpty())
        return DataPathAnswer::StayOpen;
    // An unstorable text is refused before anything on disk is looked at or created.
    if (!storableDataPath(text)) {
        prompter.message(msg::invalidDataPath(), MessageIcon::Warning);
        return DataPathAnswer::StayOpen;
    }
    const QString folder = session.resolve(text);
    if (QFileInfo(folder).isDir()) {
        DataFolderCheck check = DataFolderCheck::NotDataFolder;
        // Opening the folder's database can raise K9Error. That is shown after the
        // not-a-data-folder message, and the dialog stays open without storing anything.
        try {
            check = checkAndStampDataFolder(folder, session.programCode);
        } catch (const K9Error& e) {
            prompter.message(msg::notDataFolder() + QLatin1Char('\n') + e.message(), MessageIcon::Warning);
            return DataPathAnswer::StayOpen;
        }
        if (check != DataFolderCheck::Accepted) {
            prompter.message(dataFolderCheckMessage(check, msg::notDataFolder()), MessageIcon::Warning);
            return DataPathAnswer::StayOpen;
        }
    } else {
        // Only Yes creates the folder; No and Cancel both leave the dialog open.
        if (prompter.ask(msg::createDataFolder(), MessageIcon::Warning, Buttons::YesNoCancel) != Answer::Yes)
            return DataPathAnswer::StayOpen;
        // The folder is checked again after forceFolders. A creation that reports success but
        // leaves no directory is refused like an invalid path.
        if (!forceFolders(folder) || !QFileInfo(folder).isDir()) {
            prompter.message(msg::invalidDataPath(), MessageIcon::Warning);
            return DataPathAnswer::StayOpen;
        }
    }
    // The typed form, which may be relative, is what gets stored and kept in the session, not the
    // resolved absolute folder.
    storeDataPath(session, text);
    session.dataPath = text;
    return DataPathAnswer::Accepted;
}

} // namespace k9
