// SPDX-License-Identifier: GPL-3.0-or-later
// The printed receipt and payment statements of 調書作成 as report tables: the layouts printed
// straight from the journal lines (書式１, ５, １１: one page per line; 書式２: one page per
// voucher with a row per line; 書式３: the transfer and settlement statement, one page per
// voucher) and the dispatch over the eleven layouts, the layouts of the work table coming from
// cyosyoworkforms.h. Forms are laid out as rows: a title row, label and value rows, rows several
// lines high for texts that wrap, seal-box rows; titles, spacers and seals are paper only.
#pragma once

#include "output/reporttable.h"
#include "statements/cyosyo.h"

#include <vector>

namespace k9 {

// The tables of the chosen layout (s.layout), one per preview, in the order they open. Raises
// K9Error from a layout that cannot print.
std::vector<ReportTable> cyosyoReports(const CyosyoContext& ctx, const CyosyoSettings& s);

// 書式１, ５ (layout 4) and １１ (layout 10): one page per journal line of the range.
ReportTable cyosyoLineForms(const CyosyoContext& ctx, const CyosyoSettings& s, int layout);
// 書式２: one statement per voucher, a row per line.
ReportTable cyosyoVoucherStatements(const CyosyoContext& ctx, const CyosyoSettings& s);
// 書式３ "振替・精算調書": one statement per voucher, its lines' debit and credit sides.
ReportTable cyosyoTransferStatements(const CyosyoContext& ctx, const CyosyoSettings& s);

} // namespace k9
