// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder and start-up: whether AppDir can run the program (HeadM), making a
// fresh program folder, the session values start-up fixes, reading the data path and rights
// mode from HeadM, and the one start-up sequence the window, `batch init` and the batch verbs
// run (startSession).
#pragma once

#include "app/init.h"

#include <QDate>
#include <QString>
#include <functional>

namespace k9 {

struct Session;

// True when the program folder holds its database with a HeadM table. Creates nothing.
bool hasProgramFolder(const QString& appDir);

// Makes `appDir` a program folder: creates the folder and its database, HeadM with one row
// (passwords 0, an empty PathName1) when it has no HeadM yet, the other program-folder
// tables (ProgramFolderSchema) and each chart template Data1..Data3 that is missing (an
// existing template is kept). An existing HeadM row is never changed. Raises K9Error on
// failure (ChartTemplateError when the template sources cannot be read).
void prepareProgramFolder(const QString& appDir);

// The values start-up fixes before the login: ProgramCode, the report-header captions
// ("法人名", "部門区分"), NewStandardMode 1 and MaxUnitIndex 19.
void beginStartup(Session& session);

// The first start-up step the window, `batch init` and the batch verbs share: opens the
// program database of session.appDir, fixes the start-up values (beginStartup) and brings
// the program-folder tables up to date (ProgramFolderSchema).
void openProgramDatabase(Session& session);

// Reads HeadM.PathName1 into DataPath (with the trailing '/') and PM8 into RightsMode.
void readProgramSettings(Session& session);

// True when DataPath is empty or names no existing folder: start-up then opens the
// data-path dialog.
bool dataPathMissing(const Session& session);

// Adds the trailing '/' a folder path always carries; an empty text stays empty.
QString withTrailingSlash(const QString& path);

// What one start-up opens and the steps its caller adds.
struct StartupRequest {
    // Which data folder the start-up opens and how it is checked.
    enum class Folder {
        // The data path stored in HeadM (the window). When it names no folder,
        // whenDataPathMissing chooses one; without it the start-up ends.
        Stored,
        // `dataPath`, which must be a data folder of this program (checked and stamped); the
        // stored data path is not changed (the batch verbs).
        Existing,
        // `dataPath`, made a data folder when it holds no tables yet; stored as the data path
        // only when Init went through, else the stored one is kept (`batch init`).
        New,
    };

    QString appDir;
    Folder folder = Folder::Stored;
    // Existing and New: the data folder as typed, relative to appDir when not absolute.
    QString dataPath;
    // Decides the fiscal year of a new data folder.
    QDate today;

    // After the program database is open and its settings read: the window's login and
    // corporation name. Returning false ends the start-up before any data folder is opened.
    std::function<bool(Session&)> afterProgramOpened;
    // Stored: the window's data-path dialog, run when the stored path names no folder; it
    // stores the chosen path in the session. Returning false ends the start-up.
    std::function<bool(Session&)> whenDataPathMissing;
    // Existing: run on the resolved folder once it is known to exist and before it is
    // checked and stamped (the batch refuses a demo whose build did not finish). Raises
    // K9Error to refuse the folder.
    std::function<void(const QString& folder)> refuseFolder;
};

struct StartupOutcome {
    // False when a step of the caller ended the start-up (a refused login, a cancelled
    // data-path dialog); the data folder is then not opened.
    bool started = false;
    // What Init reported (Stored; Existing and New raise instead when a step failed).
    InitResult init;
};

// The one start-up sequence: opens the program database of request.appDir and fixes the
// start-up values (openProgramDatabase), reads the program settings (readProgramSettings),
// runs afterProgramOpened, settles the data folder as request.folder says (checks, the
// ownership stamp, the data path), then runs Init on it (schema creation and upgrade of the
// data and work folders, the year header's defaults, the unit rows and the session values).
// Raises K9Error with the Japanese message when the program folder cannot be opened or the
// data folder is refused; Existing and New also raise InitResult::message() when Init failed
// (there is no window to warn in), New then restoring the data path stored before.
StartupOutcome startSession(Session& session, const StartupRequest& request);

} // namespace k9
