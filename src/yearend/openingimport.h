// SPDX-License-Identifier: GPL-3.0-or-later
// Opening balances of one unit as a CSV file: a header line `code,hojo_CD,期首繰越` (it may be
// left out), then one line per account or sub-account: the account code, the sub-account
// code (empty for the account itself) and the amount in whole yen (empty: no balance). The
// export writes every balance the unit's opening sheet takes as input, so the file read back
// leaves the books as they were. The import reads the file through the strict reader and
// checks every line first; one faulty line refuses the file, naming the file, line and
// column, and nothing is stored. A good file is stored in one transaction: the amounts it
// names (the unit's other balances stay as they are), each account with sub-accounts set to
// their sum, the unit's subtotal rows rolled up, and unit 0 summed again from the units in
// the total. A file that leaves the unit's debits and credits apart is refused too, unless
// the caller allows it.
#pragma once

#include "yearend/openingbalances.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace k9 {
class StrictCsvReader;
}

namespace k9::yearend {

struct OpeningImportResult {
    int accounts = 0;     // account lines stored
    int subAccounts = 0;  // sub-account lines stored
    OpeningTotals totals; // the unit's totals afterwards
};

struct OpeningImportOptions {
    // Store a file that leaves the unit's 借方合計 and 貸方合計 apart (the sheet then shows
    // the difference); otherwise such a file is refused and nothing is stored.
    bool allowUnbalanced = false;
};

// The header line of the file.
const QStringList& openingCsvColumns();

// Refused, with CsvFileError naming the file, line and column: an unknown account or one
// that is no balance-sheet account of the unit; an account whose opening balance is computed
// (subtotal lines, the special net-asset lines, accounts with sub-accounts given without
// one); an unknown sub-account; an amount that is not whole yen within twelve digits; a line
// given twice; a line without its line end at the end of the file; a file without a line.
// Refused with K9Error: a unit that is the total (0), a subtotal column or unnamed; a file
// that leaves the unit unbalanced (unless allowed).
OpeningImportResult importOpeningBalances(Database& aaa, int unit, StrictCsvReader& in,
                                          const OpeningImportOptions& options = {});
// The same for bytes in memory (`source` names them in messages) and for a file.
OpeningImportResult importOpeningBalancesCsv(Database& aaa, int unit, const QByteArray& csv,
                                             const QString& source, const OpeningImportOptions& options = {});
OpeningImportResult importOpeningBalancesFile(Database& aaa, int unit, const QString& file,
                                              const OpeningImportOptions& options = {});

// Writes the unit's keyed opening balances (every account the sheet takes as input and every
// sub-account of an account with sub-accounts, in the sheet's order) to `file`. Returns the
// number of lines written. Raises K9Error when the file cannot be written.
int exportOpeningBalancesCsv(Database& aaa, int unit, const QString& file);

} // namespace k9::yearend
