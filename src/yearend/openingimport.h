// SPDX-License-Identifier: GPL-3.0-or-later
// Reading opening balances from a CSV file into one unit: each line names an account code,
// a sub-account code (empty for the account itself) and the amount. The whole file is read
// and checked first; one faulty line refuses the file with a message naming the line, and
// nothing is stored. A good file is stored in one transaction: the amounts it names (the
// unit's other balances stay as they are), each account with sub-accounts set to their sum,
// the unit's subtotal rows rolled up, and unit 0 summed again from the units in the total.
#pragma once

#include "yearend/openingbalances.h"

#include <QByteArray>
#include <QString>

namespace k9::yearend {

struct OpeningImportResult {
    int accounts = 0;     // account lines stored
    int subAccounts = 0;  // sub-account lines stored
    OpeningTotals totals; // the unit's totals afterwards
};

// Reads CP932 CSV text (a first line whose amount item is not a number is a header and
// skipped; empty lines are skipped). Refused, with K9Error naming `source` and the line: a
// unit that is the total (0), a subtotal column or unnamed; an unknown account or one that
// is no balance-sheet account; an account whose opening balance is computed (subtotal
// lines, the special net-asset lines) or that has sub-accounts but is given without one; an
// unknown sub-account; an amount that is not a number; a line given twice.
OpeningImportResult importOpeningBalancesCsv(Database& aaa, int unit, const QByteArray& csv,
                                             const QString& source);

// The same for a file (relative paths as given). Raises K9Error when it cannot be read.
OpeningImportResult importOpeningBalancesFile(Database& aaa, int unit, const QString& file);

} // namespace k9::yearend
