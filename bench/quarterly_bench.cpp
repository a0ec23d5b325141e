// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the quarterly report on the generated corporation of the engine benchmarks, every
// line of the journal in unit 1 or common: what "計算実行" runs (the unit's work chart rebuilt,
// one read of the unit's lines as they stream from the data folder through the posting rules,
// the month-end roll-ups up to the quarter's end), for the second and the fourth quarter.
#include "engine/runtotals.h"
#include "engine_corporation.h"
#include "reports/quarterly.h"
#include "store/session.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using k9::bench::Corporation;

Corporation& corporation(int lines) {
    static std::map<int, std::unique_ptr<Corporation>> made;
    auto& c = made[lines];
    if (!c) {
        c = std::make_unique<Corporation>(k9::bench::CorporationShape{lines, 80, 20});
        c->session().setCurrentUnit(1, QStringLiteral("公益目的事業会計"));
        k9::runTotals(c->session(), {QDate(2015, 4, 1), QDate(2016, 3, 31), 0, 0});
    }
    return *c;
}

void BM_QuarterlyCompute(benchmark::State& state) {
    Corporation& c = corporation(static_cast<int>(state.range(0)));
    const int quarter = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(k9::loadQuarterlyFigures(c.session(), quarter).accounts.data());
    state.counters["journal_lines"] = c.journalLines();
}

BENCHMARK(BM_QuarterlyCompute)
    ->Args({100000, 1})
    ->Args({100000, 3})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
