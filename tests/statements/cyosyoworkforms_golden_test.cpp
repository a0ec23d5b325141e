// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the forms printed from the work table, on the vouchers of the work-form
// fixture: 書式４ (receipt forms, payment orders), 書式６ and ７ a page per row and run on,
// 書式８, ９ and １０; every preview of a layout one after the other in the CSV and the PDF.
#include "output/reportrenderers.h"
#include "statements/cyosyoworkforms.h"
#include "statements/cyosyoworkformsfixture.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct GoldenCase {
    const char* name; // the goldens' base name
    int layout;
    bool multiLine;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

struct CyosyoWorkFormsGolden : ::testing::TestWithParam<GoldenCase>, CyosyoWorkFormsFixture {
    QTemporaryDir out;
};

TEST_P(CyosyoWorkFormsGolden, CsvAndPdf) {
    const GoldenCase& c = GetParam();
    settings.multiLine = c.multiLine;
    const auto tables = cyosyoWorkFormReports(context(c.layout), settings, c.layout);
    ASSERT_FALSE(tables.empty());
    const QString base = QStringLiteral("statements/golden/%1").arg(QString::fromUtf8(c.name));
    const GoldenResult csv = compareGolden(base + QStringLiteral(".csv"), reportAsCsv(tables).bytes());
    EXPECT_TRUE(csv.ok) << csv.message.toStdString();
    const QString file = out.filePath(QStringLiteral("forms.pdf"));
    writeReportPdf(reportAsPages(tables), file);
    const GoldenResult pdf = comparePdfGolden(base + QStringLiteral(".pdf.txt"), file);
    EXPECT_TRUE(pdf.ok) << pdf.message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CyosyoWorkFormsGolden,
    ::testing::Values(GoldenCase{"cyosyo_form4", 3, false}, GoldenCase{"cyosyo_form6_single", 5, false},
                      GoldenCase{"cyosyo_form6_multi", 5, true}, GoldenCase{"cyosyo_form7_single", 6, false},
                      GoldenCase{"cyosyo_form7_multi", 6, true}, GoldenCase{"cyosyo_form8", 7, false},
                      GoldenCase{"cyosyo_form9", 8, false}, GoldenCase{"cyosyo_form10", 9, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace k9::test
