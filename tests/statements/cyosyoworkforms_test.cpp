// SPDX-License-Identifier: GPL-3.0-or-later
// The forms printed from the work table, without a window: which previews a layout opens and in
// which order, which rows each prints, the heading totals of the printed kind, the budget
// columns beside their own rows, a page per form (two receipt forms or payment orders to a
// page), red receipt titles, the seal rows of each layout, the name pairs of each form's unit
// and the whole note.
#include "output/reportrenderers.h"
#include "statements/cyosyoworkforms.h"
#include "statements/cyosyoworkformsfixture.h"
#include "store/errors.h"

#include <gtest/gtest.h>
#include <set>

namespace k9::test {
namespace {

const QColor kRed(255, 0, 0);

QStringList captions(const std::vector<ReportTable>& tables) {
    QStringList out;
    for (const auto& t : tables)
        out << t.caption;
    return out;
}

// Every text of a row, joined by '|'.
QString rowText(const ReportTable& t, const ReportTable::Row& r) {
    QStringList cells;
    for (int c = 0; c < static_cast<int>(t.columns.size()); ++c)
        cells << reportCellText(t.cell(r, c), t.columns[static_cast<std::size_t>(c)], ReportOutput::Print);
    while (!cells.isEmpty() && cells.back().isEmpty())
        cells.removeLast();
    return cells.join(QLatin1Char('|'));
}

// The rows of the forms whose texts contain `needle`.
std::vector<const ReportTable::Row*> rowsWith(const ReportTable& t, const QString& needle) {
    std::vector<const ReportTable::Row*> out;
    for (const auto& r : t.rows)
        if (rowText(t, r).contains(needle))
            out.push_back(&r);
    return out;
}

std::vector<const ReportTable::Row*> sealRowsOf(const ReportTable& t) {
    std::vector<const ReportTable::Row*> out;
    for (const auto& r : t.rows)
        if (!r.seals.isEmpty())
            out.push_back(&r);
    return out;
}

int groupCount(const ReportTable& t) {
    std::set<QString> groups;
    for (const auto& r : t.rows)
        groups.insert(r.group);
    return static_cast<int>(groups.size());
}

struct CyosyoWorkForms : ::testing::Test, CyosyoWorkFormsFixture {
    std::vector<ReportTable> print(int layout) {
        return cyosyoWorkFormReports(context(layout), settings, layout);
    }
};

// Each kind opens its own preview, receipts first; a kind without rows opens none, and a range
// without rows none at all.
TEST_F(CyosyoWorkForms, PreviewsPerKindInOrder) {
    struct Case {
        int layout;
        const char* from;
        const char* to;
        QStringList previews;
    };
    const Case cases[] = {
        {3, "21", "23", {"収入伝票（書式４）", "支出命令書兼請求領収書（書式４）"}},
        {3, "22", "22", {"支出命令書兼請求領収書（書式４）"}},
        {5, "21", "23", {"収入調書（書式６）", "支出調書（書式６）", "振替調書（書式６）"}},
        {5, "23", "23", {"支出調書（書式６）"}},                       // the refund is no kind of build B
        {6, "21", "23", {"収入調書（書式７）", "支出調書（書式７）"}}, // 書式７ prints no transfers
        {6, "22", "22", {"支出調書（書式７）"}},
        {7, "21", "23", {"支出伺兼支払調書（書式８）"}},
        {8, "21", "23", {"返納調書（書式９）"}},
        {9, "21", "23", {"収入調書（書式１０）"}},
        {3, "30", "31", {}},
        {5, "30", "31", {}},
        {7, "30", "31", {}},
        {9, "30", "31", {}},
    };
    for (const Case& c : cases) {
        settings.fromNo = QString::fromUtf8(c.from);
        settings.toNo = QString::fromUtf8(c.to);
        EXPECT_EQ(captions(print(c.layout)), c.previews)
            << "layout " << c.layout << " " << c.from << "–" << c.to;
    }
}

// The layouts not printed from the work table are refused, not printed blank.
TEST_F(CyosyoWorkForms, OtherLayoutsAreRefused) {
    for (int layout : {0, 1, 2, 4, 10, 11})
        EXPECT_THROW(cyosyoWorkFormReports(context(3), settings, layout), K9Error) << layout;
}

// Which forms each layout prints: 書式４ leaves the refund out, 書式８ to １０ print every row (the
// refund of unit 4 as a receipt), one page each.
TEST_F(CyosyoWorkForms, FormsPerRow) {
    const auto four = print(3);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(rowsWith(four[0], QStringLiteral("NO 21 - 1")).size(), 1u);
    EXPECT_TRUE(rowsWith(four[0], QStringLiteral("NO 23 - 1")).empty());
    EXPECT_TRUE(rowsWith(four[1], QStringLiteral("NO 23 - 1")).empty());
    for (const char* no : {"NO 21 - 2", "NO 22 - 1", "NO 22 - 2", "NO 23 - 2"})
        EXPECT_EQ(rowsWith(four[1], QString::fromUtf8(no)).size(), 1u) << no;
    for (int layout : {7, 8, 9}) {
        const auto t = print(layout);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(groupCount(t[0]), 6) << layout;
        EXPECT_EQ(paginate(reportAsPages(t[0])).count(), 6) << "a form per A4 page, layout " << layout;
    }
    EXPECT_EQ(rowsWith(print(7)[0], QStringLiteral("23-1")).size(), 1u);
}

// 書式４ lays two forms on an A4 page, each filling its half, whatever the count.
TEST_F(CyosyoWorkForms, ReceiptFormsAndPaymentOrdersTwoToAPage) {
    const auto four = print(3);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(paginate(reportAsPages(four[0])).count(), 1); // one receipt
    EXPECT_EQ(paginate(reportAsPages(four[1])).count(), 2); // four payment orders
    EXPECT_EQ(groupCount(four[1]), 2);
    for (const auto& t : four) {
        const ReportDocument doc = reportAsPages(t);
        const ReportGeometry g = reportGeometry(doc);
        int lines = 0;
        for (const auto& r : t.rows)
            if (r.group == t.rows.front().group)
                lines += r.lines;
        // The first page's forms fit the page and each takes half of it or less.
        EXPECT_LE(lines * t.page.rowHeight, g.bodyHeight()) << t.caption.toStdString();
    }
}

// The heading total of a statement is that of the kind it prints (a mixed range no longer adds
// the other kinds in), the same as its 合計 row; on a page per row it is the row's own amount.
TEST_F(CyosyoWorkForms, HeadingTotalsOfThePrintedKind) {
    settings.multiLine = true;
    struct Case {
        int layout;
        std::size_t table;
        long long total;
    };
    // Receipts 30,000; payments 12,000 + 800 + 300 (22-2 differs on its sides: a transfer);
    // transfers: the debit amounts, 5,000.
    const Case cases[] = {{5, 0, 30000}, {5, 1, 13100}, {5, 2, 5000}, {6, 0, 30000}, {6, 1, 13100}};
    for (const Case& c : cases) {
        const auto tables = print(c.layout);
        const ReportTable& t = tables.at(c.table);
        const auto seals = sealRowsOf(t);
        ASSERT_EQ(seals.size(), 1u);
        EXPECT_EQ(t.cell(*seals[0], 0).text, cyosyoAmountLine(Money::fromYen(c.total)))
            << t.caption.toStdString();
        EXPECT_EQ(groupCount(t), 1);
        const auto totals = rowsWith(t, QStringLiteral("合　　　　計"));
        if (c.layout == 5 && c.table < 2) {
            ASSERT_EQ(totals.size(), 1u);
            EXPECT_EQ(totals[0]->emphasis, ReportEmphasis::Total);
            EXPECT_EQ(t.cell(*totals[0], 7).amount, Money::fromYen(c.total));
        } else {
            EXPECT_TRUE(totals.empty()) << t.caption.toStdString();
        }
    }

    settings.multiLine = false;
    const auto six = print(5);
    const auto payments = sealRowsOf(six[1]);
    ASSERT_EQ(payments.size(), 3u); // a page per payment
    EXPECT_EQ(six[1].cell(*payments[0], 0).text, cyosyoAmountLine(Money::fromYen(12000)));
    EXPECT_EQ(six[1].cell(*payments[1], 0).text, cyosyoAmountLine(Money::fromYen(800)));
    EXPECT_EQ(groupCount(six[1]), 3);
    EXPECT_EQ(paginate(reportAsPages(six[1])).count(), 3);
    EXPECT_TRUE(rowsWith(six[1], QStringLiteral("合　　　　計")).empty());
    EXPECT_EQ(groupCount(six[2]), 1) << "transfers always run on";
    const auto seven = print(6);
    const auto sevenSeals = sealRowsOf(seven[1]);
    ASSERT_EQ(sevenSeals.size(), 3u);
    EXPECT_EQ(seven[1].cell(*sevenSeals[2], 0).text, QStringLiteral("金額　　￥300"));
}

// A statement names the units and vouchers of the rows it prints: on a page per row the row's
// own, run on every unit and the range of numbers.
TEST_F(CyosyoWorkForms, StatementHeadingNamesItsUnitsAndVouchers) {
    struct Case {
        int layout;
        bool multiLine;
        std::size_t table;
        QStringList headings;
    };
    const Case cases[] = {
        {5, true, 1, {"本　部・その他　　　伝票番号　21～23"}},
        {5, true, 0, {"本　部　　　伝票番号　21"}},
        {5, false, 1, {"本　部　　　伝票番号　21", "本　部　　　伝票番号　22", "その他　　　伝票番号　23"}},
        {6, true, 1, {"本　部・その他　　　伝票番号　21～23"}},
        {6, false, 1, {"本　部　　　伝票番号　21", "本　部　　　伝票番号　22", "その他　　　伝票番号　23"}},
    };
    for (const Case& c : cases) {
        settings.multiLine = c.multiLine;
        const auto tables = print(c.layout);
        QStringList got;
        for (const auto* r : rowsWith(tables.at(c.table), QStringLiteral("伝票番号")))
            got << rowText(tables[c.table], *r);
        EXPECT_EQ(got, c.headings) << c.layout << " " << c.multiLine;
    }
}

// 当初予算 and 執行後予算 stand beside their own row, whatever rows of other kinds come between.
TEST_F(CyosyoWorkForms, BudgetColumnsBesideTheirRows) {
    settings.multiLine = true;
    const auto six = print(5);
    const ReportTable& payments = six.at(1);
    QStringList got;
    for (const auto& r : payments.rows)
        if (payments.cell(r, 0).kind == ReportCell::Kind::Integer)
            got << rowText(payments, r);
    SCOPED_TRACE(got.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(
        got,
        (QStringList{
            "2|2015/05/01|事業費支出|人件費|給料|11100 現金|五月分給料　佐藤花子|12,000|100,000|88,000",
            "1|2015/05/02|事業費支出|旅費交通費|旅費計|11100 現金|出張電車賃　鈴木一郎|800|20,000|19,200",
            "2|2015/05/02|事業費支出|人件費|給料|11100 現金|雑支出　その他|300",
        }));
}

// The transfer statement shows both sides: account, descriptions and amount of each.
TEST_F(CyosyoWorkForms, TransferRowsShowBothSides) {
    const auto six = print(5);
    const auto rows = rowsWith(six.at(2), QStringLiteral("立替精算"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(
        rowText(six[2], *rows[0]),
        QStringLiteral("2|2015/05/02|51100 給料|立替精算　差額|5,000|21100 未払金|立替精算　差額|4,000"));
}

// Receipt titles print red, payment, transfer and refund titles black.
TEST_F(CyosyoWorkForms, ReceiptTitlesInRed) {
    struct Case {
        int layout;
        std::size_t table;
        bool red;
    };
    const Case cases[] = {{3, 0, true}, {3, 1, false}, {5, 0, true},  {5, 1, false}, {5, 2, false},
                          {6, 0, true}, {6, 1, false}, {7, 0, false}, {8, 0, false}, {9, 0, true}};
    for (const Case& c : cases) {
        const auto tables = print(c.layout);
        const ReportTable& t = tables.at(c.table);
        int titles = 0;
        for (const auto& r : t.rows)
            if (r.printFontScale > 1) {
                ++titles;
                EXPECT_EQ(r.printText.isValid() && r.printText == kRed, c.red) << t.caption.toStdString();
                EXPECT_EQ(r.outputs, ReportOutputs(ReportOutput::Print));
            }
        const int forms =
            c.layout == 3 ? static_cast<int>(rowsWith(t, QStringLiteral("|NO ")).size()) : groupCount(t);
        EXPECT_EQ(titles, forms) << "a title per form: " << t.caption.toStdString();
    }
}

// Every form carries its layout's seal rows; diagonals through blank titles only on 書式４ and
// only when ticked.
TEST_F(CyosyoWorkForms, SealRowsOfEachLayout) {
    for (const bool diagonals : {false, true}) {
        settings.diagonals = diagonals;
        for (int layout : {3, 5, 6, 7, 8, 9}) {
            const auto expected = cyosyoSealRows(settings, layout);
            for (const auto& t : print(layout)) {
                const auto seals = sealRowsOf(t);
                ASSERT_FALSE(seals.empty());
                for (std::size_t i = 0; i < seals.size(); ++i) {
                    const auto& want = expected[i % expected.size()];
                    EXPECT_EQ(seals[i]->seals, want.titles) << t.caption.toStdString();
                    EXPECT_EQ(seals[i]->sealDiagonals, diagonals && layout == 3) << t.caption.toStdString();
                    EXPECT_EQ(seals[i]->outputs, ReportOutputs(ReportOutput::Print));
                }
            }
        }
    }
}

// 書式８ and ９ name each form by the pair of its own unit, as the layout's settings assign the
// units; a unit without a pair keeps the layout's own texts.
TEST_F(CyosyoWorkForms, NamePairsOfEachFormsUnit) {
    const auto formOf = [](const ReportTable& t, const char* number) {
        // The rows of the form whose group starts with the number.
        std::vector<QString> texts;
        for (const auto& r : t.rows)
            if (r.group.startsWith(QString::fromUtf8(number) + QLatin1Char('-')))
                texts.push_back(rowText(t, r));
        return texts;
    };
    const auto has = [](const std::vector<QString>& texts, const QString& s) {
        return std::find(texts.begin(), texts.end(), s) != texts.end();
    };
    auto eight = print(7);
    EXPECT_TRUE(has(formOf(eight[0], "21-1"), QStringLiteral("　　県職員組合　　殿")));
    EXPECT_TRUE(has(formOf(eight[0], "21-1"), QStringLiteral("　　    氏名     甲野一郎　　印")));
    EXPECT_TRUE(has(formOf(eight[0], "23-1"), QStringLiteral("　　病院支部　　殿")));
    EXPECT_TRUE(has(formOf(eight[0], "23-2"), QStringLiteral("○○○○殿")));
    auto nine = print(8);
    EXPECT_TRUE(has(formOf(nine[0], "23-1"), QStringLiteral("　　　　　　　病院支部")));
    EXPECT_TRUE(has(formOf(nine[0], "23-1"), QStringLiteral("　　　　　　　丙野三郎　　印")));
    const auto unitFive = formOf(nine[0], "23-2");
    EXPECT_FALSE(has(unitFive, QStringLiteral("　　　　　　　病院支部")));
    EXPECT_TRUE(has(unitFive, QStringLiteral("　　　　　　　執行委員長　　殿")));
    // The name field beside the first seal row: pair 1's name for a unit without a pair.
    const auto nineSeals = sealRowsOf(nine[0]);
    ASSERT_EQ(nineSeals.size(), 12u);
    EXPECT_EQ(nine[0].cell(*nineSeals[8], 0).text, QStringLiteral("病院支部"));
    EXPECT_EQ(nine[0].cell(*nineSeals[10], 0).text, QStringLiteral("　県職員組合"));

    // The settings give unit 5 to the third pair and take unit 1 from the first.
    settings.pairs[0].units = {};
    settings.pairs[2].units = {4, 5};
    eight = print(7);
    EXPECT_TRUE(has(formOf(eight[0], "23-2"), QStringLiteral("　　病院支部　　殿")));
    EXPECT_TRUE(has(formOf(eight[0], "21-1"), QStringLiteral("○○○○殿")));
}

// 書式６ prints the whole note, every line of it.
TEST_F(CyosyoWorkForms, TheWholeNoteIsPrinted) {
    const QStringList notes = {QStringLiteral("一行"), QStringLiteral("第一行の備考\n第二行の備考"),
                               QStringLiteral("一\n二\n三\n四\n五　長い行の備考が続いても切らずに載せる")};
    for (const QString& note : notes) {
        settings.note = note;
        for (const auto& t : print(5)) {
            const auto rows = rowsWith(t, QStringLiteral("備考　"));
            EXPECT_EQ(static_cast<int>(rows.size()), groupCount(t))
                << "one per statement: " << t.caption.toStdString();
            for (const auto* r : rows) {
                EXPECT_EQ(t.cell(*r, 0).text, QStringLiteral("備考　") + note);
                EXPECT_TRUE(r->spansColumns);
                EXPECT_GE(r->lines, static_cast<int>(note.count(QLatin1Char('\n'))) + 1);
            }
        }
    }
}

} // namespace
} // namespace k9::test
