// SPDX-License-Identifier: GPL-3.0-or-later
// Renumbering the data folder's journal by date: the one rule the side-work screen's
// "伝票番号の付替え", the move of vouchers to another unit and the year-end's cut of the
// journal all follow.
//
// The lines are read in the order (hizuke, SNo, Sub_No) (per unit, with per-unit numbering);
// a new voucher begins wherever the old number or the date changes, vouchers are counted
// from 1 and their lines numbered 1, 2, … Under one serial the count is the number; per unit
// it is unit × 10000 + count, for unit 0 (automatic allocation) 990000 + count. Every line is
// copied: with per-unit numbering, lines of a unit outside 0..maxUnit keep their numbers and
// are listed, so that nothing is lost. The copy is written into a scratch table and replaces
// the journal only when every line was copied, all inside one transaction: a failure or a
// kill leaves the journal as it was.
#pragma once

#include <QStringList>
#include <functional>

namespace k9 {

class Database;

struct RenumberResult {
    int lines = 0;                // lines copied (all of the journal)
    int vouchers = 0;             // vouchers after renumbering
    QStringList unknownUnitLines; // "伝票番号 n 行 m 日付 yyyy/MM/dd 部門 u", kept with their numbers
};

// Renumbers the journal under `scheme` (0 one serial, 1 per unit). `midway`, when set, is
// called once half of the lines are copied (tests make the run fail there). Raises StoreError
// and leaves the journal unchanged on failure.
RenumberResult renumberJournalByDate(Database& aaa, int scheme, int maxUnit,
                                     const std::function<void()>& midway = {});

} // namespace k9
