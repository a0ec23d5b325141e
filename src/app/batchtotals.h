// SPDX-License-Identifier: GPL-3.0-or-later
// What the batch verbs that work on an existing data folder share: opening the session on
// the program folder and the data folder as start-up opens them, choosing the unit as the
// main menu's unit list chooses it, and the totals run behind "実    行" with the work
// tables written out as CSV.
#pragma once

#include "app/batchoptions.h"
#include "engine/consolidation.h"
#include "engine/runtotals.h"
#include "output/reportrenderers.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

namespace k9 {

class Prompter;
struct Session;

// Opens `session` on the program folder `appDir` and the data folder `dataPath` (as typed,
// relative to appDir when not absolute) and runs Init for it, as start-up does after the
// login. The data path stored in the program folder is not changed. Raises K9Error when
// appDir is not a program folder, the data folder does not exist or belongs to another
// program, or Init failed. A demo data folder whose build has not finished (demoBeingBuilt)
// is refused as no demo unless `demo` allows it (the demo's own build).
enum class DemoInProgress { Refuse, Allow };
void openBatchSession(Session& session, const QString& appDir, const QString& dataPath, const QDate& today,
                      DemoInProgress demo = DemoInProgress::Refuse);

// The data folder of a verb: `given` (its --data) when not blank, else the program folder's
// current data folder (HeadM.PathName1). Raises K9Error when appDir is not a program folder
// or no data path is stored.
QString batchDataPath(const QString& appDir, const QString& given);

// Selects unit 0..19 as a click on the main menu's unit list followed by leaving the list
// does (the unit's name, the report header in the work Head, the fiscal-year values); for
// unit 0 the total is then built from the units marked in the register (合計処理 without its
// dialog). Batch mode has no login, so the per-unit access codes of the rights mode do not
// apply. `journal` says what 合計処理 leaves in the work journal for unit 0. Raises K9Error for
// a unit outside 0..19, an unnamed unit or a subtotal column.
void selectBatchUnit(Session& session, int unit, TotalJournal journal = TotalJournal::Written);

// The work tables the totals verb writes, in order: kamoku, kamoku2, hojokamoku.
const QStringList& totalsTables();

// Runs the totals for the selected unit as the period dialog's "実    行" does, except that
// the unit's journal view is not kept in the work folder (nothing here reads it), and writes
// every column of the work kamoku, kamoku2 and hojokamoku to outDir/<table>.csv
// (outDir is created when missing). Raises PeriodError, InvalidSubAccountError (nothing
// written), StoreError or K9Error.
void runTotalsToCsv(Session& session, const PeriodChoice& choice, const QString& outDir, Prompter& prompter);

// --- the options of the verbs ---

// What the totals verbs are asked for: the data folder, the unit and the period with the two
// voucher options of the period dialog.
struct TotalsRequest {
    QString dataPath;
    int unit = 0;
    PeriodChoice period;
};

// Which period the verb's totals take.
enum class TotalsPeriod {
    FromTo,    // --from and --to, 整理伝票 0|1|2 (the period dialog of the totals)
    MonthlyTo, // --to only, from the fiscal-year start; 整理伝票 0|1 (the monthly totals' dialog)
    None,      // no period and no totals run: the report computes its own (the quarterly report)
    ToDate,    // --to only, from the fiscal-year start; the totals run of FromTo (balances at a date)
};

// The options --data and --unit; the period options --from, --to, --adjusting and --unsettled.
BatchOptionList totalsUnitOptions();
BatchOptionList totalsPeriodOptions(TotalsPeriod period);
// A missing or malformed value is refused on the options' error stream: nullopt.
std::optional<TotalsRequest> readTotalsRequest(const BatchOptions& options, TotalsPeriod period);

// The report file of a verb: --format csv|pdf|xlsx and --out FILE.
struct ReportFile {
    ReportFormat format = ReportFormat::Csv;
    QString file; // as typed; relative to the program folder when not absolute
};

// --format and --out (required, or both optional).
BatchOptionList reportFileOptions(bool required = true);
// A missing file is refused: nullopt.
std::optional<ReportFile> readReportFile(const BatchOptions& options);

} // namespace k9
