// SPDX-License-Identifier: GPL-3.0-or-later
// The unit data exchange (部門データの入力・出力): the journal lines and the per-unit masters
// (Mkamoku, Mkamoku2, Mhojokamoku) of the marked units go to or come from another data folder
// of the same corporation and the same fiscal year, so that units entered on separate
// computers are merged. An export also brings the other folder's chart (kamoku, kamoku2,
// hojokamoku) and the marked units' rows of BUMON up to this folder's. The other folder is
// compared with this one as a canonical path (never the same folder), must be a data folder
// of this program whose year header names the same corporation and the same fiscal-year
// start, and the whole exchange runs in one transaction on the receiving database with the
// other attached: a unit's lines replace that unit's lines only, a voucher number held by
// another unit's lines in the receiving folder refuses the exchange, and every voucher that
// arrives is checked by the voucher rules against the receiving folder. On any refusal or
// failure nothing is changed.
//
// The marks are kept in BUMON.F15, apart from the access code in F2.
#pragma once

#include "store/errors.h"

#include <QString>
#include <vector>

namespace k9 {

class Database;
struct Session;

// The units 1..19 marked for the exchange, in code order.
std::vector<int> readExchangeMarks(Database& aaa);
// Marks exactly `units` (others unmarked), in one transaction.
void writeExchangeMarks(Database& aaa, const std::vector<int>& units);

enum class ExchangeDirection { Export, Import };

struct UnitExchangeResult {
    int units = 0;    // units exchanged
    int lines = 0;    // journal lines that arrived
    int vouchers = 0; // vouchers that arrived
};

// Exchanges the units with the data folder `folder` (absolute, or relative to the program
// folder). Raises K9Error with the message shown to the user; nothing is changed then.
UnitExchangeResult exchangeUnits(Session& session, ExchangeDirection direction, const QString& folder,
                                 const std::vector<int>& units);

// The texts shown after a finished exchange.
QString unitExchangeSummary(ExchangeDirection direction, const UnitExchangeResult& result);

} // namespace k9
