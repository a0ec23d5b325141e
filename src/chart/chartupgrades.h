// SPDX-License-Identifier: GPL-3.0-or-later
// Lines the statement formats ask for that older charts lack, added to a data folder's chart
// (kamoku) and to every unit's master (Mkamoku) when the folder is opened. An upgrade adds
// its line once and never changes another row; the figures of the new line are computed by
// the totals engine from the lines already there.
#pragma once

#include <QString>
#include <optional>

namespace k9 {

class Database;

// The name of the result line before the inter-unit transfers (他会計振替前当期一般正味財産増減額).
QString transferResultLineName();

// Adds the result line 他会計振替前当期一般正味財産増減額 (FlgA 7: every income less every
// expense of the net-assets statement above it) just before the inter-unit transfer heading
// of the net-assets statement (the heading line whose lines are all inter-unit transfers,
// FlgG 30), unless a line of that name is there already, the chart has no such heading, or
// no code is free between the heading and the line before it. One transaction; a structural
// step, so it runs after a view-only login too. Returns the message telling the user what
// was added, or nullopt when nothing was. Raises StoreError; the folder is then unchanged.
std::optional<QString> addTransferResultLine(Database& aaa);

} // namespace k9
