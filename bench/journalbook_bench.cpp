// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the journal book ("日記帳印刷"): the journal book of a year of 100,000 journal lines
// (the total with the common lines, so every line of the generated corporation) read, laid into
// WTBL8, built as a report table and written as a PDF file. Target: under 5 s.
#include "engine_corporation.h"
#include "guiapp.h"
#include "journal/journalbook.h"
#include "output/reportrenderers.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using k9::bench::ensureGuiApplication;

using k9::bench::Corporation;

Corporation& corporation() {
    static std::unique_ptr<Corporation> c = std::make_unique<Corporation>(k9::bench::CorporationShape{});
    return *c;
}

// The total with every line chosen, for the whole year.
k9::TotalLineChoice everyLine(k9::Session& s) {
    k9::TotalLineChoice t = k9::readTotalLineChoice(s.aaa, true);
    for (int& m : t.marks)
        m = 1;
    return t;
}

const k9::JournalBookOptions kYear{
    .unit = 0, .from = QDate(2015, 4, 1), .to = QDate(2016, 3, 31), .dailyPages = false};

// The report table alone: the part of the time that is not the writing of the PDF.
void BM_JournalBookTable(benchmark::State& state) {
    Corporation& c = corporation();
    k9::Session& s = c.session();
    s.setCurrentUnit(0, QStringLiteral("合計"));
    const k9::TotalLineChoice choice = everyLine(s);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = k9::printJournalBook(s, kYear, choice).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_JournalBookPdf(benchmark::State& state) {
    ensureGuiApplication();
    Corporation& c = corporation();
    k9::Session& s = c.session();
    s.setCurrentUnit(0, QStringLiteral("合計"));
    const k9::TotalLineChoice choice = everyLine(s);
    QTemporaryDir dir;
    const k9::JournalBookOptions& options = kYear;
    std::size_t rows = 0;
    for (auto _ : state) {
        const k9::ReportTable table = k9::printJournalBook(s, options, choice);
        k9::writeReport({table}, k9::ReportFormat::Pdf, dir.filePath(QStringLiteral("book.pdf")));
        rows = table.rows.size();
    }
    state.counters["journal_lines"] = c.journalLines();
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

BENCHMARK(BM_JournalBookTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JournalBookPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
