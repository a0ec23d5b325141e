// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of 新年度更新処理 on a generated five-unit corporation with a 100,000-line year (target:
// under 5 s): copy into the staging folder, every unit's totals turned into opening figures,
// the journal cut and renumbered, the checks, the move into place. The gauge's steps are
// reported as a counter, so a roll-over whose gauge does not move shows.
#include "app/init.h"
#include "engine_corporation.h"
#include "store/session.h"
#include "yearend/newyear.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

void BM_NewYear(benchmark::State& state) {
    k9::bench::Corporation c({static_cast<int>(state.range(0)), 40, 0, 5});
    k9::Session& session = c.session();
    k9::ensureHeadDefaults(session.aaa, QDate(2015, 6, 1));
    const QString old = session.dataPath;
    int run = 0;
    int steps = 0;
    int lines = 0;
    for (auto _ : state) {
        const QString target = QStringLiteral("next%1/").arg(++run);
        k9::yearend::NewYearOptions options;
        steps = 0;
        options.progress = [&steps](int, int) { ++steps; };
        // The last fortnight stays in the journal and is renumbered, as entries of the new year
        // made in the old folder before the roll-over are.
        lines = k9::yearend::rollOverToNewYear(session, target, QDate(2016, 3, 15), options).remainingLines;
        state.PauseTiming();
        session.dataPath = old;
        session.connectDatabases();
        QDir(session.resolve(target)).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["journal_lines"] = c.journalLines();
    state.counters["lines_after_cut"] = lines;
    state.counters["gauge_steps"] = steps;
}
BENCHMARK(BM_NewYear)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
