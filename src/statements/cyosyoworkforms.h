// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts of receipt and payment statements that print from the work table Cyosyo:
// 書式４ (receipt forms and payment orders), 書式６ (収入調書, 支出調書, 振替調書 with the budget
// columns), 書式７, 書式８ (支出伺兼支払調書), 書式９ (返納調書) and 書式１０ (収入調書). Each gives the
// report tables of its previews, in the order they open.
#pragma once

#include "output/reporttable.h"
#include "statements/cyosyo.h"

#include <vector>

namespace k9 {

// The report tables of `layout` (0-based: 3 = 書式４, 5..9 = 書式６..１０), one per preview, in
// order; a kind without rows gives no table. Raises K9Error for a layout it cannot print.
std::vector<ReportTable> cyosyoWorkFormReports(const CyosyoContext& ctx, const CyosyoSettings& s, int layout);

} // namespace k9
