// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the monthly totals (one read of the unit's work journal through the posting rules,
// then the engine's roll-ups at each month end) and of the fund ledger of the busiest fund
// line, on the generated corporation of the engine benchmarks, every line of the journal in
// unit 1 or common.
#include "engine/runtotals.h"
#include "engine/tcalc1.h"
#include "engine/workstore.h"
#include "engine_corporation.h"
#include "ledgers/fundledger.h"
#include "reports/monthlytotals.h"
#include "store/database.h"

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

void lineCounters(benchmark::State& state, Corporation& c) {
    state.counters["journal_lines"] = c.journalLines();
    state.counters["unit_lines"] =
        c.session().www.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\"")).toDouble();
}

// The computation on the unit's work copies as they stand: one read of the journal, the
// postings into the months, the thirteen month-end roll-ups.
void BM_MonthlyTotals(benchmark::State& state) {
    Corporation& c = corporation(static_cast<int>(state.range(0)));
    k9::Database& www = c.session().www;
    for (auto _ : state) {
        const k9::totals::ChartRows chart = k9::totals::loadWorkChart(www);
        k9::totals::WorkJournalSource journal(www);
        const k9::MonthlyFigures f =
            k9::computeMonthlyFigures(chart, journal, QDate(2015, 4, 1), QDate(2016, 3, 31), {});
        benchmark::DoNotOptimize(f.accounts.data());
    }
    lineCounters(state, c);
}

// What the screen runs on opening: the unit's work copies rebuilt from the data folder, then
// the computation.
void BM_MonthlyScreen(benchmark::State& state) {
    Corporation& c = corporation(static_cast<int>(state.range(0)));
    k9::storeMonthlyPeriod(c.session(), {QDate(), QDate(2016, 3, 31), 0, 0});
    for (auto _ : state)
        benchmark::DoNotOptimize(k9::loadMonthlyFigures(c.session()).accounts.data());
    lineCounters(state, c);
}

// The fund ledger of the fund line with the most postings, after a totals run.
void BM_FundLedgerBusiestLine(benchmark::State& state) {
    Corporation& c = corporation(static_cast<int>(state.range(0)));
    k9::Session& session = c.session();
    k9::runTotals(session, {QDate(2015, 4, 1), QDate(2016, 3, 31), 0, 0});
    const k9::ledger::LedgerPeriod period = k9::ledger::storedLedgerPeriod(session);
    long long busiest = 0;
    int most = -1;
    for (const auto& l : k9::ledger::buildFundLedgers(session.www, period))
        if (l.lineCount > most) {
            most = l.lineCount;
            busiest = l.lineSNo;
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(k9::ledger::buildFundLedgers(session.www, period, busiest).data());
    state.counters["ledger_lines"] = most;
    lineCounters(state, c);
}

BENCHMARK(BM_MonthlyTotals)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MonthlyTotals)
    ->Name("BM_MonthlyTotals_1M")
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_MonthlyScreen)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FundLedgerBusiestLine)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
