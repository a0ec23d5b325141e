// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of account code renumbering on a generated three-unit corporation with a 100,000-line
// year (target: under 2 s): the chart, every unit's masters, the journal and the work
// folder's copies and lists moved in one transaction, the clash check included.
//   BM_RecodeOneAccount   the verb recode on the account with the most journal lines (back and
//                         forth, one change per iteration)
//   BM_RenumberWholeChart 科目ｺｰﾄﾞﾘﾅﾝﾊﾞﾘﾝｸﾞ of every account in steps of ten (alternating new starts)
#include "chart/chartrenumber.h"
#include "engine_corporation.h"
#include "store/database.h"
#include "store/session.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RecodeOneAccount(benchmark::State& state) {
    k9::bench::Corporation c({static_cast<int>(state.range(0))});
    k9::Session& session = c.session();
    const QString busiest =
        session.aaa
            .scalar(
                QStringLiteral("SELECT code FROM (SELECT Lcode AS code FROM denpyou1 UNION ALL SELECT Rcode "
                               "FROM denpyou1) GROUP BY code ORDER BY COUNT(*) DESC LIMIT 1"))
            .toString();
    QString from = busiest;
    QString to = QStringLiteral("99990");
    int rows = 0;
    for (auto _ : state) {
        const k9::renumber::Result r = k9::renumber::changeCodes(session.aaa, &session.www, {{from, to}});
        rows = r.rowsIn(QStringLiteral("denpyou1.Lcode")) + r.rowsIn(QStringLiteral("denpyou1.Rcode"));
        std::swap(from, to);
    }
    state.counters["journal_lines"] = c.journalLines();
    state.counters["journal_sides_moved"] = rows;
}
BENCHMARK(BM_RecodeOneAccount)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_RenumberWholeChart(benchmark::State& state) {
    k9::bench::Corporation c({static_cast<int>(state.range(0))});
    k9::Session& session = c.session();
    long long start = 50000;
    int codes = 0;
    int sides = 0;
    for (auto _ : state) {
        const auto changes = k9::renumber::planRange(session.aaa, 10000, 99999, start);
        const k9::renumber::Result r = k9::renumber::changeCodes(session.aaa, &session.www, changes);
        codes = r.changes;
        sides = r.rowsIn(QStringLiteral("denpyou1.Lcode")) + r.rowsIn(QStringLiteral("denpyou1.Rcode"));
        start = start == 50000 ? 10000 : 50000;
    }
    state.counters["journal_lines"] = c.journalLines();
    state.counters["codes"] = codes;
    state.counters["journal_sides_moved"] = sides;
}
BENCHMARK(BM_RenumberWholeChart)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
