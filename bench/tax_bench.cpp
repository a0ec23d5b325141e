// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the consumption-tax collection (one pass over the unit's work journal into the
// three work tables and the worksheet's base) and of the worksheet computed from it, on the
// generated corporation of the engine benchmarks with every side carrying its account's default
// tax class, a share of the sales at the reduced rate and of the purchases without a qualified
// invoice. Target: under 0.5 s for a 100,000-line year.
#include "engine_corporation.h"
#include "store/database.h"
#include "tax/taxcollection.h"
#include "tax/taxtables.h"
#include "tax/taxworksheet.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using k9::bench::Corporation;

struct TaxBooks {
    std::unique_ptr<Corporation> corporation;
    std::unique_ptr<k9::tax::TaxTables> tables;
};

TaxBooks& books(int lines) {
    static std::map<int, TaxBooks> made;
    TaxBooks& b = made[lines];
    if (!b.corporation) {
        b.corporation = std::make_unique<Corporation>(k9::bench::CorporationShape{lines, 80, 20});
        k9::Session& s = b.corporation->session();
        // Each side takes its account's default class; every seventh taxable income side is at
        // the reduced rate, every eleventh taxable purchase without a qualified invoice, every
        // thirteenth line's sides of a class the table does not hold.
        s.aaa.exec(QStringLiteral(
            "UPDATE \"denpyou1\" SET "
            "\"LflgS\"=(SELECT \"FlgF\" FROM \"kamoku\" WHERE \"kamoku\".\"code\"=\"denpyou1\".\"Lcode\"), "
            "\"RflgS\"=(SELECT \"FlgF\" FROM \"kamoku\" WHERE \"kamoku\".\"code\"=\"denpyou1\".\"Rcode\")"));
        s.aaa.exec(QStringLiteral("UPDATE \"denpyou1\" SET \"RflgS\"=31 WHERE \"RflgS\"=1 AND \"SNo\"%7=0"));
        s.aaa.exec(QStringLiteral("UPDATE \"denpyou1\" SET \"LflgS\"=41 WHERE \"LflgS\"=1 AND \"SNo\"%11=0"));
        s.aaa.exec(QStringLiteral(
            "UPDATE \"denpyou1\" SET \"LflgS\"=98 WHERE \"LflgS\" IS NOT NULL AND \"SNo\"%13=0"));
        s.setCurrentUnit(1, QStringLiteral("公益目的事業会計"));
        k9::tax::prepareTaxUnit(s);
        b.tables = std::make_unique<k9::tax::TaxTables>(k9::tax::TaxTables::load(s.aaa));
    }
    return b;
}

// What 実　行 of the collection screen runs: the collection into the work tables, then the
// worksheet.
void BM_TaxCollectionAndWorksheet(benchmark::State& state) {
    TaxBooks& b = books(static_cast<int>(state.range(0)));
    k9::Session& s = b.corporation->session();
    std::size_t sides = 0;
    for (auto _ : state) {
        const k9::tax::TaxCollection c =
            k9::tax::collectTax(s, *b.tables, QDate(2015, 4, 1), QDate(2016, 3, 31));
        const k9::tax::Worksheet w = k9::tax::computeWorksheet(c.base, {});
        benchmark::DoNotOptimize(w.grandTotal);
        sides = c.sides.size();
    }
    state.counters["journal_lines"] = b.corporation->journalLines();
    state.counters["unit_lines"] =
        s.www.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\"")).toDouble();
    state.counters["classed_sides"] = static_cast<double>(sides);
}
BENCHMARK(BM_TaxCollectionAndWorksheet)->Arg(100000)->Unit(benchmark::kMillisecond);

// The class summary of the simplified method with its worksheet.
void BM_TaxClassSummary(benchmark::State& state) {
    TaxBooks& b = books(static_cast<int>(state.range(0)));
    k9::Session& s = b.corporation->session();
    k9::tax::WorksheetChoices choices;
    choices.method = k9::tax::WorksheetMethod::Simplified;
    for (auto _ : state) {
        const k9::tax::ClassSummary c =
            k9::tax::collectClassSummary(s, *b.tables, QDate(2015, 4, 1), QDate(2016, 3, 31));
        benchmark::DoNotOptimize(k9::tax::computeWorksheet(c.base, choices).grandTotal);
    }
}
BENCHMARK(BM_TaxClassSummary)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
