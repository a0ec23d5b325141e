// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the banded page renderer alone: 10,000 rows of eleven columns in the shape of the
// journal book (dates, voucher numbers, account names, amounts, descriptions), landscape, about
// 200 pages, written as a PDF file. The journal book of a year is ten times this; its own
// benchmark (journalbook_bench.cpp) adds the reading of the books.
#include "guiapp.h"
#include "output/reportrenderers.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using k9::bench::ensureGuiApplication;

// Builds the rows in memory only, so the benchmark's timed loop measures the renderer and not any
// reading of books. Rows follow fixed patterns: four lines to a voucher, e.g. row 5 is "10002 -
// 2"; the debit and credit accounts are always two places apart in the five-entry list, so they
// differ.
k9::ReportTable journalShapedTable(int rows) {
    using k9::ReportCell;
    using k9::ReportColumnKind;
    using k9::ReportTable;
    ReportTable t;
    t.caption = QStringLiteral("仕訳日記帳");
    t.header.title = QStringLiteral("仕訳日記帳（仕訳伝票）");
    const auto text = [](const char* caption, double width) {
        return ReportTable::Column{.caption = QString::fromUtf8(caption), .width = width};
    };
    const auto amount = [](double width) {
        return ReportTable::Column{
            .caption = QStringLiteral("金　　額"), .kind = ReportColumnKind::Amount, .width = width};
    };
    t.columns = {{.caption = QStringLiteral("日　　付"), .kind = ReportColumnKind::Date, .width = 62},
                 text("伝票番号", 56),
                 text("借方科目", 100),
                 text("補助科目", 64),
                 amount(74),
                 text("税", 24),
                 text("貸方科目", 100),
                 text("補助科目", 64),
                 amount(74),
                 text("税", 24),
                 text("摘　要　名", 150)};
    t.page.orientation = QPageLayout::Landscape;
    t.page.nameFontSize = 8;
    t.page.amountFontSize = 8;
    const QStringList accounts = {QStringLiteral("11110 現金"), QStringLiteral("11120 普通預金"),
                                  QStringLiteral("53120 旅費交通費"), QStringLiteral("53150 消耗品費"),
                                  QStringLiteral("41110 基本財産運用益")};
    for (int i = 0; i < rows; ++i) {
        // The date moves on every 300 rows, so 10,000 rows span 34 days (days 0 to 33) and give 34
        // day groups.
        const QDate day = QDate(2015, 4, 1).addDays(i / 300);
        t.rows.push_back(
            {.cells = {ReportCell::ofDate(day),
                       ReportCell::ofText(QStringLiteral("%1 - %2").arg(10001 + i / 4).arg(i % 4 + 1)),
                       ReportCell::ofText(accounts[i % 5]),
                       ReportCell::ofText(i % 3 ? QString() : QStringLiteral("001 東京支店")),
                       ReportCell::ofAmount(k9::Money::fromYen(1000 + 37LL * i)),
                       ReportCell::ofText(QStringLiteral("10")), ReportCell::ofText(accounts[(i + 2) % 5]),
                       ReportCell::ofText(QString()),
                       ReportCell::ofAmount(k9::Money::fromYen(1000 + 37LL * i)),
                       ReportCell::ofText(QString()),
                       ReportCell::ofText(QStringLiteral("第%1回理事会 会場費 %2").arg(i % 12).arg(i))},
             .group = day.toString(Qt::ISODate)});
    }
    return t;
}

void BM_ReportPdf10kRows(benchmark::State& state) {
    ensureGuiApplication();
    // The table is built before the loop, so it stays out of the timing.
    const k9::ReportTable table = journalShapedTable(10000);
    QTemporaryDir dir;
    for (auto _ : state)
        k9::writeReport({table}, k9::ReportFormat::Pdf, dir.filePath(QStringLiteral("rows.pdf")));
    state.counters["rows"] = static_cast<double>(table.rows.size());
}

} // namespace

// A single iteration is enough because one write covers about 200 pages.
BENCHMARK(BM_ReportPdf10kRows)->Unit(benchmark::kMillisecond)->Iterations(1);
