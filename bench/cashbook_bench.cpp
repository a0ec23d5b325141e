// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the cash book and the journal search on a year of 100,000 lines of the generated
// corporation: opening the cash book of unit 1's cash account for the whole year (its rows
// and balances), and searching the year by a piece of the description, by an account, and
// by an amount. Each must stay well under 0.3 s.
#include "engine_corporation.h"
#include "journal/cashbook.h"
#include "journal/journalsearch.h"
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

QString cashCode(k9::Database& aaa) {
    return aaa
        .scalar(
            QStringLiteral("SELECT code FROM kamoku WHERE FlgB = 1 AND FlgC = 0 AND FlgG = 1 ORDER BY code"))
        .toString()
        .trimmed();
}

// "現金・預金入力" on unit 1's cash for the whole year: the rows and the balances.
void BM_OpenCashBook(benchmark::State& state) {
    k9::Session& s = corporation().session();
    const k9::CashBookSelection sel{
        .unit = 1, .fundCode = cashCode(s.aaa), .from = QDate(2015, 4, 1), .to = QDate(2016, 3, 31)};
    size_t rows = 0;
    for (auto _ : state) {
        const auto book = k9::readCashBook(s.aaa, sel);
        const auto balances = k9::cashBalances(s.aaa, sel, QDate(2015, 4, 1));
        benchmark::DoNotOptimize(balances);
        rows = book.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenCashBook)->Unit(benchmark::kMillisecond);

// The same for the month of June (the period a user usually keeps open).
void BM_OpenCashBookMonth(benchmark::State& state) {
    k9::Session& s = corporation().session();
    const k9::CashBookSelection sel{
        .unit = 1, .fundCode = cashCode(s.aaa), .from = QDate(2015, 6, 1), .to = QDate(2015, 6, 30)};
    for (auto _ : state) {
        const auto book = k9::readCashBook(s.aaa, sel);
        benchmark::DoNotOptimize(k9::cashBalances(s.aaa, sel, QDate(2015, 4, 1)));
        benchmark::DoNotOptimize(book);
    }
}
BENCHMARK(BM_OpenCashBookMonth)->Unit(benchmark::kMillisecond);

// "検索実行" over the year, all units: 0 by description, 1 by credit account, 2 by amount.
void BM_SearchYear(benchmark::State& state) {
    k9::Session& s = corporation().session();
    k9::SearchCondition c;
    c.from = QDate(2015, 4, 1);
    c.to = QDate(2016, 3, 31);
    switch (state.range(0)) {
    case 0:
        c.description = QStringLiteral("光熱");
        break;
    case 1:
        c.creditCode = cashCode(s.aaa);
        break;
    default:
        c.amountFrom = QStringLiteral("499000");
        break;
    }
    size_t found = 0;
    for (auto _ : state) {
        const auto r = k9::searchJournal(s.aaa, c);
        found = r.rows.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchYear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
