// SPDX-License-Identifier: GPL-3.0-or-later
// The trial balance as a file, for batch mode: the three tabs with every line, in the grid's
// columns with their check pairs for CSV and xlsx, and in layout A with the program
// folder's print settings for PDF. The figures are the ones the screen shows after the same
// totals run; writeReport (output/reportrenderers.h) chooses the format.
#pragma once

#include "output/reporttable.h"
#include "reports/trialbalanceprint.h"

#include <vector>

namespace k9 {

struct Session;

// The options of the file: every line on the grid's side, the Regist 202 print settings
// (the defaults when the program folder has none), the unit's page header and the
// adjusting mode of the last totals run.
TrialTableOptions trialBalanceFileOptions(Session& session);

// Reads the trial balance of the work folder (after runTotals) into its three tables.
// Raises StoreError when the work tables cannot be read.
std::vector<ReportTable> trialBalanceReport(Session& session);

} // namespace k9
