// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of 調書作成's "調書印刷": 1,000 statements of 書式１ (one form per journal line) for a range
// of vouchers holding 1,000 lines of a corporation of 20,000 lines: the settings' range read, the
// lines and the chart read, the forms built as a report table and written as a PDF file.
// Target: under 10 s.
#include "engine_corporation.h"
#include "guiapp.h"
#include "output/reportrenderers.h"
#include "statements/cyosyoprint.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using k9::bench::ensureGuiApplication;

using k9::bench::Corporation;

void BM_StatementsOfAccountPdf(benchmark::State& state) {
    ensureGuiApplication();
    static std::unique_ptr<Corporation> c =
        std::make_unique<Corporation>(k9::bench::CorporationShape{.journalLines = 20000});
    k9::Session& s = c->session();
    // The voucher range that holds the first 1,000 lines.
    const long long first = s.aaa.scalar(QStringLiteral("SELECT MIN(SNo) FROM denpyou1")).toLongLong();
    const long long last =
        s.aaa.scalar(QStringLiteral("SELECT SNo FROM denpyou1 ORDER BY SNo, Sub_No LIMIT 1 OFFSET 999"))
            .toLongLong();
    k9::CyosyoSettings settings;
    settings.layout = 0;
    settings.fromNo = QString::number(first);
    settings.toNo = QString::number(last);
    settings.issueDate = QDate(2015, 6, 1);
    settings.titles = {QStringLiteral("理事長"), QStringLiteral("常務理事"), QString(),
                       QStringLiteral("事務局長")};
    settings.diagonals = true;
    QTemporaryDir dir;
    std::size_t lines = 0, rows = 0;
    for (auto _ : state) {
        const k9::CyosyoContext ctx = k9::readCyosyoContext(s, settings);
        const std::vector<k9::ReportTable> tables = k9::cyosyoReports(ctx, settings);
        k9::writeReport(tables, k9::ReportFormat::Pdf, dir.filePath(QStringLiteral("cyosyo.pdf")));
        lines = ctx.lines.size();
        rows = tables.empty() ? 0 : tables.front().rows.size();
    }
    state.counters["statements"] = static_cast<double>(lines);
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

BENCHMARK(BM_StatementsOfAccountPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
