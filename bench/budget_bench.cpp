// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the budget: recomputing a unit's budget on a fund-statement chart of 500 lines
// (load, the roll-up over the eleven budget columns, the write-back in one transaction: what
// every change in the budget screen runs; target under 50 ms), and the voucher entry's budget
// popup for a busy account on a journal of 100,000 lines (target under 20 ms).
#include "budget/budget.h"
#include "engine_corporation.h"
#include "journal/budgetpopup.h"
#include "store/database.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using k9::bench::Corporation;

Corporation& corporation() {
    static std::unique_ptr<Corporation> made;
    if (!made)
        made = std::make_unique<Corporation>(k9::bench::CorporationShape{100000, 50, 20});
    return *made;
}

constexpr int kBenchUnit = 12;

// A chart of `lines` budget lines for the bench unit: sections of a heading, eight input
// lines, a 中科目計, a 小科目計 over three small lines and a 大科目計, alternating receipts
// and payments, closed by the block totals and the balance lines 6, 10, 7 and 8.
void writeChart(k9::Database& aaa, int lines) {
    k9::Transaction tx(aaa);
    aaa.run(QStringLiteral("DELETE FROM Mkamoku2 WHERE B_ID=?1"), {kBenchUnit});
    k9::Statement st = aaa.prepare(QStringLiteral(
        "INSERT INTO Mkamoku2(B_ID, SNo, code, \"科目名\", FlgA, FlgB, FlgC, FlgE, \"当初予算\", "
        "\"補正額１\", "
        "\"前年度予算\", \"次年度予算\") VALUES(?1, ?2, ?3, ?4, ?5, 2, ?6, ?7, ?8, ?9, ?10, ?11)"));
    int sNo = 0;
    auto add = [&](std::optional<int> flgA, int flgC, int flgE, long long amount) {
        ++sNo;
        st.bindInt(1, kBenchUnit);
        st.bindInt(2, sNo);
        st.bindText(3, QStringLiteral("%1").arg(50000 + sNo));
        st.bindText(4, QStringLiteral("科目%1").arg(sNo));
        st.bind(5, flgA ? QVariant(*flgA) : QVariant());
        st.bindInt(6, flgC);
        st.bindInt(7, flgE);
        for (int i = 8; i <= 11; ++i)
            st.bind(i, amount == 0 ? QVariant() : QVariant(amount * (i == 9 ? 1 : 10)));
        st.run();
        st.reset();
    };
    int section = 0;
    while (sNo < lines - 8) {
        const int c = section++ % 2;
        add(9, c, 0, 0);
        for (int i = 0; i < 8; ++i)
            add(0, c, 0, 1000 * (i + 1));
        add(2, c, 0, 0);
        add(1, c, 0, 0);
        for (int i = 0; i < 3; ++i)
            add(0, c, 1, 500 * (i + 1));
        add(3, c, 0, 0);
    }
    add(4, 1, 0, 0);
    add(4, 0, 0, 0);
    add(6, 1, 0, 0);
    add(10, 1, 0, 1000000);
    add(7, 1, 0, 0);
    add(8, 0, 0, 0);
    tx.commit();
}

void BM_BudgetRecalculate500(benchmark::State& state) {
    k9::Database& aaa = corporation().session().aaa;
    writeChart(aaa, 500);
    const k9::budget::CorrectionSwitches switches;
    for (auto _ : state) {
        auto lines = k9::budget::recalculate(aaa, kBenchUnit, switches);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(k9::budget::loadBudget(aaa, kBenchUnit).size());
}
BENCHMARK(BM_BudgetRecalculate500)->Unit(benchmark::kMillisecond);

void BM_BudgetPopup100k(benchmark::State& state) {
    k9::Database& aaa = corporation().session().aaa;
    // The account of unit 1 with the most debit lines.
    const QString code =
        aaa.scalar(QStringLiteral("SELECT Lcode FROM denpyou1 WHERE FlgT=1 AND Lcode IS NOT NULL "
                                  "GROUP BY Lcode ORDER BY count(*) DESC LIMIT 1"))
            .toString();
    for (auto _ : state) {
        auto f = k9::journal::budgetPopupFigures(aaa, 1, code);
        benchmark::DoNotOptimize(f);
    }
    state.counters["journal"] = aaa.scalar(QStringLiteral("SELECT count(*) FROM denpyou1")).toDouble();
}
BENCHMARK(BM_BudgetPopup100k)->Unit(benchmark::kMillisecond);

} // namespace
