// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/trialbalanceexport.h"

#include "output/reportheader.h"
#include "store/database.h"
#include "store/session.h"

namespace k9 {

// Every line goes to the grid outputs, while the printed rows still follow the stored print
// settings.
TrialTableOptions trialBalanceFileOptions(Session& session) {
    TrialTableOptions o;
    o.showZeroLines = true;
    // Falls back to the defaults when the program database is closed or has no Regist table,
    // instead of raising.
    o.print = session.hm.isOpen() && session.hm.tableExists(QStringLiteral("Regist"))
                  ? loadTrialPrintSettings(session.hm)
                  : TrialPrintSettings{};
    o.header = unitReportHeader(session, QString());
    o.adjustingMode = session.adjustingVoucherMode;
    return o;
}

std::vector<ReportTable> trialBalanceReport(Session& session) {
    // Loading raises before any table is built when the work tables cannot be read.
    return trialBalanceTables(loadTrialBalance(session.www), trialBalanceFileOptions(session));
}

} // namespace k9
