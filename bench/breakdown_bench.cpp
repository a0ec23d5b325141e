// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the per-unit breakdown of the total (総括表) on the generated corporation of five
// units and a 100,000-line year (20 % common lines): what the period dialog "部門集計" runs
// after 合計処理, and the whole of the main menu's "総　括　表" with the total built again.
#include "engine/consolidation.h"
#include "engine_corporation.h"
#include "statements/breakdown.h"
#include "store/database.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using k9::bench::Corporation;

constexpr int kUnits = 5;

Corporation& corporation(int lines) {
    static std::map<int, std::unique_ptr<Corporation>> made;
    auto& c = made[lines];
    if (!c) {
        c = std::make_unique<Corporation>(k9::bench::CorporationShape{lines, 30, 20, kUnits});
        c->session().setCurrentUnit(0, QStringLiteral("合　計"));
    }
    return *c;
}

const k9::PeriodChoice kYear{QDate(2015, 4, 1), QDate(2016, 3, 31), 0, 0};

void counters(benchmark::State& state, Corporation& c) {
    state.counters["journal_lines"] = c.journalLines();
    state.counters["total_lines"] =
        c.session().www.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\"")).toDouble();
    state.counters["columns"] = c.session().totalColumnCount;
}

// "実    行" of 部門集計 on the total as 合計処理 left it (its journal written on the first run):
// one read of the total's journal into the engine runs of the five units and the elimination
// column, the row totals, subtotal columns and finishing, the write into Bumonbetu/Bumonbetu2.
void BM_Breakdown(benchmark::State& state) {
    Corporation& c = corporation(static_cast<int>(state.range(0)));
    k9::consolidateFromRegister(c.session());
    for (auto _ : state)
        k9::runBreakdown(c.session(), kYear);
    counters(state, c);
}

// The main menu's "総　括　表" through to the screen: 合計処理 again (the chart pass, the total's
// journal left to its first reader), then the breakdown, which writes that journal and reads it.
void BM_BreakdownFromMenu(benchmark::State& state) {
    Corporation& c = corporation(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        k9::prepareBreakdown(c.session());
        k9::runBreakdown(c.session(), kYear);
    }
    counters(state, c);
}

BENCHMARK(BM_Breakdown)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BreakdownFromMenu)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
