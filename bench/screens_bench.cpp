// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of three screens as a user meets them on a 100,000-line year, from the click to the
// grids' models filled (the window's painting left out):
// - the trial balance: "実    行" of the period dialog (the totals run as the dialog runs it),
//   then the screen's figures read and the report tables of its three tabs put into models;
// - 合計処理: the chart and journal passes as the main menu runs them, and 合計処理 followed by
//   the trial balance of the total;
// - the monthly totals: the period stored by the dialog, then the figures and the three tabs.
#include "engine/consolidation.h"
#include "engine/runtotals.h"
#include "engine_corporation.h"
#include "output/reporttablemodel.h"
#include "reports/monthlyreport.h"
#include "reports/monthlytotals.h"
#include "reports/trialbalance.h"
#include "reports/trialbalanceprint.h"
#include "store/database.h"
#include "store/session.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using k9::bench::Corporation;
using k9::bench::CorporationShape;

// range(1): 0 unit 1 of a five-unit year (50 % of the lines its own, 20 % common), 1 the only
// unit of a single-unit year (every line its own or common).
CorporationShape shapeOf(const benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    return state.range(1) == 0 ? CorporationShape{lines, 50, 20, 5} : CorporationShape{lines, 80, 20, 1};
}

Corporation& corporation(const CorporationShape& shape) {
    static std::map<std::pair<int, int>, std::unique_ptr<Corporation>> made;
    auto& c = made[{shape.journalLines, shape.units}];
    if (!c)
        c = std::make_unique<Corporation>(shape);
    return *c;
}

k9::PeriodChoice fiscalYear() {
    return {QDate(2015, 4, 1), QDate(2016, 3, 31), 0, 0};
}

void counters(benchmark::State& state, Corporation& c) {
    state.counters["journal_lines"] = c.journalLines();
    state.counters["work_journal_lines"] =
        c.session().www.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\"")).toDouble();
}

// What the trial balance screen does once the period dialog has run the totals: the figures
// read from the work folder and the three tabs' tables put into the grids' models.
void fillTrialBalanceModels(k9::Session& session) {
    const k9::TrialBalance tb = k9::loadTrialBalance(session.www);
    for (int t = 0; t < k9::kTrialTabCount; ++t) {
        k9::ReportTableModel model;
        model.setTable(k9::trialBalanceTable(tb, static_cast<k9::TrialTab>(t), {.showZeroLines = false}));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// "実    行" of the period dialog before the trial balance, to the screen's models filled.
void BM_TrialBalanceScreen(benchmark::State& state) {
    Corporation& c = corporation(shapeOf(state));
    k9::Session& s = c.session();
    s.setCurrentUnit(1, QStringLiteral("公益目的事業会計"));
    for (auto _ : state) {
        k9::runTotals(s, fiscalYear(), k9::kScreenJournalCopy);
        fillTrialBalanceModels(s);
    }
    counters(state, c);
}

// 合計処理 as the main menu runs it: the chart pass and the total's journal as the screens keep it.
void BM_ConsolidationScreen(benchmark::State& state) {
    Corporation& c = corporation(shapeOf(state));
    k9::Session& s = c.session();
    for (auto _ : state) {
        s.setCurrentUnit(0, QStringLiteral("合　計"));
        k9::consolidateFromRegister(s, {}, k9::kScreenTotalJournal);
    }
    counters(state, c);
}

// 合計処理, then "実    行" before the trial balance of the total, to the screen's models filled.
void BM_ConsolidationThenTrialBalance(benchmark::State& state) {
    Corporation& c = corporation(shapeOf(state));
    k9::Session& s = c.session();
    for (auto _ : state) {
        s.setCurrentUnit(0, QStringLiteral("合　計"));
        k9::consolidateFromRegister(s, {}, k9::kScreenTotalJournal);
        k9::runTotals(s, fiscalYear(), k9::kScreenJournalCopy);
        fillTrialBalanceModels(s);
    }
    counters(state, c);
}

// The monthly totals: "実    行" of their period dialog, then the screen's figures and its three
// tabs' models (累計).
void monthlyScreen(k9::Session& s) {
    k9::storeMonthlyPeriod(s, {QDate(), QDate(2016, 3, 31), 0, 0});
    const k9::MonthlyFigures f = k9::loadMonthlyFigures(s);
    for (int t = 0; t < k9::kMonthlyTabCount; ++t) {
        k9::ReportTableModel model;
        model.setTable(k9::monthlyTable(f, static_cast<k9::MonthlyTab>(t), k9::MonthlyView::Cumulative,
                                        {.showZeroLines = false}));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_MonthlyTotalsScreen(benchmark::State& state) {
    Corporation& c = corporation(shapeOf(state));
    k9::Session& s = c.session();
    s.setCurrentUnit(1, QStringLiteral("公益目的事業会計"));
    for (auto _ : state)
        monthlyScreen(s);
    counters(state, c);
}

// The monthly totals of the total after 合計処理 (which is not timed).
void BM_MonthlyTotalsScreenTotal(benchmark::State& state) {
    Corporation& c = corporation(shapeOf(state));
    k9::Session& s = c.session();
    s.setCurrentUnit(0, QStringLiteral("合　計"));
    k9::consolidateFromRegister(s, {}, k9::kScreenTotalJournal);
    for (auto _ : state)
        monthlyScreen(s);
    counters(state, c);
}

BENCHMARK(BM_TrialBalanceScreen)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_ConsolidationScreen)->Args({100000, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ConsolidationThenTrialBalance)->Args({100000, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MonthlyTotalsScreen)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_MonthlyTotalsScreenTotal)->Args({100000, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
