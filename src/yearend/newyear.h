// SPDX-License-Identifier: GPL-3.0-or-later
// 新年度更新処理: the roll-over of the current fiscal year's data folder into the next
// year's. The screen and the batch verb "new-year" both call rollOverToNewYear.
//
// The new year is built beside its destination and only moved into place when it is whole:
//   1. copy    the old folder's database through SQLite's online backup, then every other
//              file of the folder (subfolders are not part of a year), into a staging
//              folder next to the new folder;
//   2. convert there: units 1..19 each run the totals of the closing year and turn them
//              into the new year's opening figures (TCalc1.calcA, calcB1, saveUnitChart);
//              unit 0 becomes the sum of the units in the total, its previous-year
//              figures the total's figures of the closing year (the lines between units
//              eliminated, as 合計処理 shows them); the journal is cut at
//              the boundary and renumbered (calcB2); 会計期首 moves one year on;
//   3. verify  the staged database passes the integrity check, every unit's opening balance
//              sheet balances, and the journal holds exactly the lines after the boundary;
//   4. move    the staging folder to the new folder (one rename), then switch HeadM.PathName1
//              and PathRec (one transaction on the program folder) and the session's
//              DataPath together.
// The old folder is only read. A failure at any step removes the staging folder and leaves
// the old year and the program folder exactly as they were; a staging folder left by a run
// that was killed is removed by the next run.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace k9 {

struct Session;

namespace yearend {

// The steps of the roll-over, for the progress and for tests that make a step fail.
enum class NewYearStep { Copy, Convert, Verify, Move, Switch };

// The boundary the screen proposes: the day before the same date one year after 会計期首.
QDate defaultBoundary(const QDate& fiscalYearStart);

// The new folder for a typed path: resolved against AppDir, cleaned, absolute, without the
// trailing separator.
QString newYearFolder(const Session& session, const QString& typedPath);

// Why the typed path cannot take the new year, or nullopt when it can: empty or holding a
// character the file system or the program folder's record cannot carry
// ("データパス名に誤りがありますので、訂正してください。"); the old folder itself or a folder
// inside it (compared as canonical paths); an existing file or folder
// ("同名のデータフォルダが既に存在しますので、実行できません。").
std::optional<QString> newYearPathProblem(const Session& session, const QString& typedPath);

// 会計期首 of the closing year as its data folder's Head keeps it (invalid when it has none).
QDate closingYearStart(Session& session);

// The boundary the screen opens with: defaultBoundary of closingYearStart, or of the session's
// 会計期首 when the data folder's Head keeps none.
QDate proposedBoundary(Session& session);

// The refusal of a boundary typed as year, month and day that make no date
// ("会計期末期日に誤りがあります（Y年M月D日）。"); nullopt for a date.
std::optional<QString> boundaryDateProblem(int year, int month, int day);

// A boundary before the closing year's last day makes a new year that holds the lines dated
// after the boundary but before its own start, with the opening balances as of the boundary.
// What that means, in the words the screen asks with and the batch verb refuses with; nullopt
// for the year's last day, a later day, or a date the roll-over refuses anyway.
std::optional<QString> earlyBoundaryMeaning(const QDate& fiscalYearStart, const QDate& boundary);

struct NewYearOptions {
    // The user accepted a boundary before the closing year's last day (earlyBoundaryMeaning);
    // without it such a boundary is refused.
    bool earlyBoundaryAccepted = false;
    // Told every step with the work done so far and the work of the whole roll-over.
    std::function<void(int done, int of)> progress;
    // Called at the start of each step (and for Convert before every unit); tests raise
    // from it to make that step fail.
    std::function<void(NewYearStep step, int unit)> beforeStep;
};

struct NewYearResult {
    QString newFolder;            // absolute, ending with '/'
    QDate newFiscalYearStart;     // 会計期首 of the new year
    int remainingLines = 0;       // journal lines after the boundary
    QStringList unknownUnitLines; // lines of units outside 0..19, kept with their numbers
};

// The roll-over. `typedPath` is the new folder as typed (relative to AppDir when not
// absolute); `boundary` the last day of the closing year. On success the session's DataPath,
// HeadM.PathName1 and a new PathRec row name the new folder and the session's data and work
// connections are open on it (the caller runs Init). Raises K9Error with the message to show
// when the path is refused, the boundary is invalid or lies before the year's last day without
// options.earlyBoundaryAccepted, or a step failed; nothing is changed then.
NewYearResult rollOverToNewYear(Session& session, const QString& typedPath, const QDate& boundary,
                                const NewYearOptions& options = {});

// The message shown after a successful roll-over.
QString newYearDoneText(const NewYearResult& result);

} // namespace yearend
} // namespace k9
