// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the property inventory on the small unit of the statements after a
// full-year run, with notes on two accounts, a line of the user, a 0 line kept by its note
// and a note on the net assets: the CSV of batch mode, the printout with notes (page numbers
// from 2) and the printout of names and amounts only.
#include "output/reportrenderers.h"
#include "statements/inventoryprint.h"
#include "statements/statementsfixture.h"
#include "store/prompter.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct InventoryGolden : ::testing::Test, StatementsUnit {
    QTemporaryDir out;
    RecordingPrompter prompter;
    std::optional<PropertyInventory> inventory;

    InventoryGolden() {
        runYear();
        inventory.emplace(PropertyInventory::open(session, prompter));
        const auto row = [&](const char* code) {
            for (std::size_t i = 0; i < inventory->lines().size(); ++i)
                if (inventory->lines()[i].code == QLatin1String(code))
                    return static_cast<int>(i);
            return -1;
        };
        inventory->setNote(row("10100"), QStringLiteral("手元保管　事務所金庫"));
        inventory->setNote(row("10200"), QStringLiteral("運転資金　第一銀行本店ほか"));
        inventory->setNote(row("10500"), QStringLiteral("事務所賃借の敷金（返還予定なし）"));
        const std::optional<int> own = inventory->insertLine(row("10400"));
        inventory->setName(*own, QStringLiteral("　　（うち応接セット）"));
        inventory->setNote(*own, QStringLiteral("会議室　１式"));
        inventory->setNote(row("20991"), QStringLiteral("理事会承認済"));
    }

    ReportTable table(const InventoryPrintOptions& o) {
        return inventoryTable(inventory->lines(), o, inventoryReportHeader(session, *inventory));
    }

    void expectPdf(const char* golden, const ReportTable& t) {
        const QString file = out.filePath(QStringLiteral("inventory.pdf"));
        writeReportPdf({reportAsPages(t)}, file);
        const GoldenResult r = comparePdfGolden(QString::fromUtf8(golden), file);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(InventoryGolden, BatchCsv) {
    const GoldenResult r =
        compareGolden(QStringLiteral("statements/golden/inventory.csv"), reportAsCsv({table({})}).bytes());
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

TEST_F(InventoryGolden, PrintoutWithNotes) {
    expectPdf("statements/golden/inventory.pdf.txt", table({.firstPage = 2}));
}

TEST_F(InventoryGolden, PrintoutOfNamesAndAmounts) {
    expectPdf("statements/golden/inventory_bare.pdf.txt", table({.pageNumbers = false, .notes = false}));
}

} // namespace
} // namespace k9::test
