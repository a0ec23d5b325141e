// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of 伝票番号の付替え (renumbering by date) on a generated corporation with a
// 100,000-line journal (target: under 2 s), under each numbering scheme: the journal read in
// date order, copied under its new numbers, its key and indexes built again, and Head.PM1
// stored, in one transaction. Each iteration renumbers the journal the previous one left.
#include "engine_corporation.h"
#include "journal/journaltools.h"
#include "store/session.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RenumberJournal(benchmark::State& state) {
    k9::bench::Corporation c({static_cast<int>(state.range(0)), 40, 0, 5});
    k9::Session& session = c.session();
    session.maxUnitIndex = 19;
    const int scheme = static_cast<int>(state.range(1));
    int vouchers = 0;
    for (auto _ : state)
        vouchers = k9::renumberVouchers(session, scheme).vouchers;
    state.counters["journal_lines"] = c.journalLines();
    state.counters["vouchers"] = vouchers;
}
// Per-unit numbering holds 9,999 vouchers a unit, fewer than five units of a 100,000-line
// year carry, so it is measured on 20,000 lines.
BENCHMARK(BM_RenumberJournal)
    ->Args({100000, 0})
    ->Args({20000, 1})
    ->ArgNames({"lines", "scheme"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
