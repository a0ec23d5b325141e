// SPDX-License-Identifier: GPL-3.0-or-later
// The allocation ratios on a tiny chart: the recalculation and its first wrong row, the
// automatic setting from one row, the unit headings and the columns that take input, and the
// ratio CSV: written with its header, read back by header name in any column order, and
// refused whole (nothing changed) for every kind of fault, naming the line and the column.
#include "engine/allocation.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "support/fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace k9 {
namespace {

using allocation::Percents;
using allocation::RatioRow;

// Slots that are not listed stay 0. For example {{1, 60}, {2, 40}} gives 0, 60, 40, 0, … The unit
// is used directly as an index, so it must lie within Percents; these tests use 0 to 20.
Percents shares(std::initializer_list<std::pair<int, int>> unitPercent) {
    Percents p{};
    for (const auto& [unit, percent] : unitPercent)
        p[static_cast<std::size_t>(unit)] = percent;
    return p;
}

// Builds a row with only code, level (the FlgA value) and percents set, which is all that
// recalculate and autoSet read here.
RatioRow row(const char* code, int level, Percents p) {
    RatioRow r;
    r.code = QString::fromLatin1(code);
    r.level = level;
    r.percents = p;
    return r;
}

// A chart with two activity input accounts, an activity total line, an input-like line
// (FlgA 10) and a balance-sheet account that the ratios never touch.
class AllocationTable : public ::testing::Test {
protected:
    // All rows are inserted in one transaction. Each account writes every slot column named by
    // slotColumn for slots 0 to kSlots - 1, so an empty Percents stores zeros.
    AllocationTable() {
        Database& db = f.session.aaa;
        Transaction tx(db);
        auto account = [&db](const char* code, const char* name, QVariant a, int b, Percents p) {
            std::vector<std::pair<QString, QVariant>> v = {{"code", QString::fromLatin1(code)},
                                                           {"科目名", QString::fromUtf8(name)},
                                                           {"FlgA", a},
                                                           {"FlgB", b}};
            for (int s = 0; s < allocation::kSlots; ++s)
                v.emplace_back(allocation::slotColumn(s), p[static_cast<std::size_t>(s)]);
            db.insertRow("kamoku", v);
        };
        // 10100 has FlgB 1, and loadRatios leaves it out: six accounts are inserted but five rows
        // are loaded.
        account("10100", "現金", 0, 1, shares({{0, 100}, {1, 100}}));
        account("52070", "　通信運搬費", 0, 2, shares({{0, 100}, {1, 60}, {2, 40}}));
        account("52130", "　賃借料", 0, 2, {});
        account("52999", "管理費計", 3, 2, {});
        account("71010", "受取利息", 10, 2, shares({{0, 100}, {3, 100}}));
        account("79999", "見出し", QVariant(), 2, {}); // a blank level is a heading
        // Only codes 0 to 19 are registered, so heading 20 has no register row. F1 is 1 on units 1
        // to 3, 2 on unit 4, and absent on 0 and 5, which decides keyedUnits below.
        for (int u = 0; u <= 19; ++u)
            db.insertRow("BUMON", {{"code", u}});
        db.updateRows("BUMON", {{"Bumonmei", "合　計"}}, "code=?1", {0});
        db.updateRows("BUMON", {{"Bumonmei", "法人 会計"}, {"F1", 1}}, "code=?1", {1});
        db.updateRows("BUMON", {{"Bumonmei", "事業会計"}, {"F1", 1}}, "code=?1", {2});
        db.updateRows("BUMON", {{"Bumonmei", "収益事業会計"}, {"F1", 1}}, "code=?1", {3});
        db.updateRows("BUMON", {{"Bumonmei", "小計"}, {"F1", 2}}, "code=?1", {4});
        tx.commit();
    }

    QString file(const QString& name) const { return f.folders.path(name); }
    // The text is encoded as CP932 before writing, which is how the import tests read their files.
    // The ASSERT returns only from write, not from the calling test.
    void write(const QString& name, const QString& text) const {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(cp932::encode(text));
    }
    // code:A00,A01,…,A20 of every account, as stored.
    QStringList stored() {
        QStringList out;
        for (const RatioRow& r : allocation::loadRatios(f.session.aaa)) {
            QStringList p;
            for (int v : r.percents)
                p << QString::number(v);
            out << r.code + QLatin1Char(':') + p.join(QLatin1Char(','));
        }
        return out;
    }

    test::SessionFixture f;
};

TEST_F(AllocationTable, LoadsTheActivityAccountsInCodeOrder) {
    const std::vector<RatioRow> rows = allocation::loadRatios(f.session.aaa);
    // In code order the five rows are 52070, 52130, 52999, 71010 and 79999. FlgA 0 and 10 are
    // keyable, while 3 and blank are not.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].code, "52070");
    EXPECT_EQ(rows[0].name, "　通信運搬費");
    EXPECT_EQ(rows[0].percents, shares({{0, 100}, {1, 60}, {2, 40}}));
    EXPECT_EQ(rows[3].code, "71010");
    EXPECT_TRUE(rows[0].keyable());
    EXPECT_FALSE(rows[2].keyable()); // the total line
    EXPECT_TRUE(rows[3].keyable());  // FlgA 10 is keyed like an input account
    EXPECT_FALSE(rows[4].keyable()); // a blank FlgA
}

TEST_F(AllocationTable, HeadingsAreUnitNamesWithoutSpacesAndOnlyUnitsInTheTotalTakeInput) {
    // Each heading is the unit's name with its spaces removed. Only units with F1 1 take input:
    // unit 0 has no F1, unit 4 has F1 2, and unit 5 has no row values set.
    const auto headings = allocation::unitHeadings(f.session.aaa);
    EXPECT_EQ(headings[0], "合計");
    EXPECT_EQ(headings[1], "法人会計");
    EXPECT_EQ(headings[4], "小計");
    EXPECT_EQ(headings[5], "");
    EXPECT_EQ(headings[20], ""); // no register row
    const auto keyed = allocation::keyedUnits(f.session.aaa);
    EXPECT_FALSE(keyed[0]);
    EXPECT_TRUE(keyed[1]);
    EXPECT_TRUE(keyed[2]);
    EXPECT_TRUE(keyed[3]);
    EXPECT_FALSE(keyed[4]); // a subtotal column
    EXPECT_FALSE(keyed[5]); // not in the total
}

TEST(AllocationRecalculation, SetsEverySumAndFindsTheFirstWrongRow) {
    struct Case {
        const char* what;
        std::vector<RatioRow> rows;
        std::vector<int> sums; // A00 after the recalculation
        std::optional<std::size_t> wrong;
    };
    // recalculate writes the sum of slots 1 to 20 into slot 0 of each keyable row. It returns the
    // index of the first keyable row whose sum is neither 0 nor 100. In the "first row at 90"
    // case, row 0 sums to 90 and is reported, although row 1's 101 is also wrong. Level 3 keeps
    // its stale 7 and is skipped.
    const std::vector<Case> cases = {
        {"all sound", {row("1", 0, shares({{1, 60}, {2, 40}})), row("2", 0, {})}, {100, 0}, std::nullopt},
        {"first row at 90",
         {row("1", 0, shares({{1, 50}, {2, 40}})), row("2", 0, shares({{3, 101}}))},
         {90, 101},
         0},
        {"over 100 on the second row",
         {row("1", 0, {}), row("2", 10, shares({{1, 70}, {20, 40}}))},
         {0, 110},
         1},
        {"a total line is neither summed nor checked",
         {row("1", 3, shares({{0, 7}, {1, 50}})), row("2", 0, shares({{5, 100}}))},
         {7, 100},
         std::nullopt},
        {"a stale sum is replaced", {row("1", 0, shares({{0, 100}, {1, 30}, {2, 30}}))}, {60}, 0},
    };
    // Each Case is copied so that recalculate can change its rows while the table itself stays
    // const.
    for (Case c : cases) {
        EXPECT_EQ(allocation::recalculate(c.rows), c.wrong) << c.what;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(c.rows[i].percents[0], c.sums[i]) << c.what << " row " << i;
    }
}

// What a unit's cell takes: empty is 0; a whole number from 0 to 100; anything else is refused
// with the message that names what was typed.
TEST(AllocationTypedPercent, TakesWholeNumbersFromZeroToHundred) {
    struct Case {
        const char* typed;
        std::optional<int> percent;
    };
    const Case cases[] = {{"", 0},     {"  ", 0},  {"0", 0},     {"50", 50},  {" 100 ", 100},
                          {"101", {}}, {"-1", {}}, {"12.5", {}}, {"abc", {}}, {"1e2", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(allocation::typedPercent(QString::fromUtf8(c.typed)), c.percent) << c.typed;
    // The message names the typed text with its spaces trimmed: " 101 " is quoted as 101.
    EXPECT_EQ(allocation::typedPercentMessage(QStringLiteral(" 101 ")),
              QStringLiteral("按分比「101」は 0～100 の整数で入れてください。"));
}

TEST(AllocationAutoSet, CopiesTheCursorRowIntoEveryInputRow) {
    std::vector<RatioRow> rows = {row("1", 0, shares({{0, 100}, {1, 50}, {2, 50}})), row("2", 0, {}),
                                  row("3", 3, {}), row("4", 10, shares({{0, 100}, {3, 100}}))};
    // Row 0's percents, slot 0 included, go to rows 1 (level 0) and 3 (level 10). Row 2 (level 3)
    // is left as it was.
    allocation::autoSet(rows, 0);
    EXPECT_EQ(rows[1].percents, rows[0].percents);
    EXPECT_EQ(rows[2].percents, Percents{}); // the total line keeps its own
    EXPECT_EQ(rows[3].percents, rows[0].percents);
}

TEST_F(AllocationTable, SavingWritesEveryRowAndTheCsvHasItsHeader) {
    std::vector<RatioRow> rows = allocation::loadRatios(f.session.aaa);
    rows[1].percents = shares({{0, 100}, {2, 100}});
    allocation::saveRatios(f.session.aaa, rows);
    EXPECT_EQ(allocation::loadRatios(f.session.aaa)[1].percents, rows[1].percents);

    RecordingPrompter prompter;
    ASSERT_TRUE(allocation::exportRatiosCsv(f.session.aaa, file("r.csv"), prompter));
    QFile in(file("r.csv"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Splitting on CRLF leaves an empty last piece after the final line end. Codes and names are
    // quoted, and numbers are written bare.
    const QStringList lines = cp932::decode(in.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7); // header, five accounts, the final line end
    EXPECT_EQ(lines[0],
              "\"code\",\"科目名\",\"A00\",\"A01\",\"A02\",\"A03\",\"A04\",\"A05\",\"A06\",\"A07\","
              "\"A08\",\"A09\",\"A10\",\"A11\",\"A12\",\"A13\",\"A14\",\"A15\",\"A16\",\"A17\",\"A18\","
              "\"A19\",\"A20\"");
    EXPECT_EQ(lines[1], "\"52070\",\"　通信運搬費\",100,60,40,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(lines[2], "\"52130\",\"　賃借料\",100,0,100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

    // Declining the overwrite question leaves the file as it was.
    prompter.answers = {Answer::No};
    // A No answer to the overwrite question makes the export return false. The size still matches
    // the size read through in from the first export.
    EXPECT_FALSE(allocation::exportRatiosCsv(f.session.aaa, file("r.csv"), prompter));
    EXPECT_EQ(QFileInfo(file("r.csv")).size(), in.size());
}

TEST_F(AllocationTable, AnExportedFileReadsBackUnchanged) {
    RecordingPrompter prompter;
    const QStringList before = stored();
    ASSERT_TRUE(allocation::exportRatiosCsv(f.session.aaa, file("r.csv"), prompter));
    // Three keyable rows are read (52070, 52130 and 71010). The stored snapshot is then identical
    // to the one taken before the export.
    EXPECT_EQ(allocation::importRatiosCsv(f.session.aaa, file("r.csv")), 3); // the total line is skipped
    EXPECT_EQ(stored(), before);
}

TEST_F(AllocationTable, ColumnsAreReadByTheirHeaderNamesInAnyOrder) {
    // A03 first, code in the middle, 科目名 last: a unit column the file lacks (A01, A02) keeps
    // its percentage, and A00 is recomputed whatever the file says.
    write("r.csv", "\"A03\",\"A04\",\"code\",\"A00\",\"科目名\"\r\n"
                   ",,52070,7,\"通信運搬費\"\r\n"
                   "100,\"\",52130,100,\"賃借料\"\r\n"
                   "100,,52999,100,\"管理費計\"\r\n");
    // The count of 2 is 52070 and 52130. For 52130, A03 100 plus the kept A01 and A02 of 0 gives
    // A00 100. For 52070, the empty A03 and A04 become 0, and A00 is 60 + 40 = 100 whatever the 7
    // says.
    EXPECT_EQ(allocation::importRatiosCsv(f.session.aaa, file("r.csv")), 2);
    const std::vector<RatioRow> rows = allocation::loadRatios(f.session.aaa);
    EXPECT_EQ(rows[0].percents, shares({{0, 100}, {1, 60}, {2, 40}}));
    EXPECT_EQ(rows[1].percents, shares({{0, 100}, {3, 100}}));
    EXPECT_EQ(rows[2].percents, Percents{}) << "the total line is never keyed";
}

TEST_F(AllocationTable, AGoodFileInAnotherOrderIsStored) {
    write("r.csv", "\"科目名\",\"A02\",\"code\",\"A01\"\r\n"
                   "\"賃借料\",10,52130,90\r\n"
                   "\"受取利息\",0,71010,0\r\n"
                   "\"管理費計\",5,52999,5\r\n");
    // For 52130, 90 + 10 = 100. For 71010, A01 and A02 are 0 and the kept A03 is 100, so the row
    // sums to 100. 52999 is not counted.
    EXPECT_EQ(allocation::importRatiosCsv(f.session.aaa, file("r.csv")), 2);
    const std::vector<RatioRow> rows = allocation::loadRatios(f.session.aaa);
    EXPECT_EQ(rows[1].percents, shares({{0, 100}, {1, 90}, {2, 10}}));
    EXPECT_EQ(rows[2].percents, Percents{}) << "the total line is never keyed";
    EXPECT_EQ(rows[3].percents, shares({{0, 100}, {3, 100}})) << "A03, not in the file, stays";
}

TEST_F(AllocationTable, AFaultyFileIsRefusedWholeNamingLineAndColumn) {
    struct Case {
        const char* what;
        const char* text;
        QStringList expected; // parts of the message
    };
    const std::vector<Case> cases = {
        {"unknown heading", "code,A01,A21\r\n52070,50,50\r\n", {"1行目", "3列目", "A21"}},
        {"heading twice", "code,A01,A01\r\n", {"1行目", "A01", "2 列目にも", "3列目"}},
        {"no code column", "科目名,A01,A02\r\n", {"1行目", "code"}},
        {"not a number", "code,A01,A02\r\n52070,50,50\r\n52130,abc,50\r\n", {"3行目", "A01", "2列目", "abc"}},
        {"over 100", "A02,code,A01\r\n101,52130,0\r\n", {"2行目", "A02", "1列目", "101"}},
        {"negative", "code,A01,A02\r\n52130,-10,110\r\n", {"2行目", "A01", "-10"}},
        {"a fraction", "code,A01,A02\r\n52130,50.5,49.5\r\n", {"2行目", "A01", "50.5"}},
        {"sum of 90", "code,A01,A02\r\n52070,50,50\r\n52130,50,40\r\n", {"3行目", "52130", "90", "１００％"}},
        {"unknown code", "code,A01,A02\r\n52070,100,0\r\n99999,100,0\r\n", {"3行目", "99999"}},
        {"balance-sheet code", "code,A01\r\n10100,100\r\n", {"2行目", "10100"}},
        {"code twice", "code,A01,A02\r\n52070,50,50\r\n52070,100,0\r\n", {"3行目", "2 行目にも", "52070"}},
        {"no code", "code,A01\r\n,100\r\n", {"2行目", "code"}},
        {"empty file", "", {"見出し"}},
        {"header only", "code,A01\r\n", {"見出し行だけ"}},
        {"subtotal column", "code,A01,A04\r\n52130,50,50\r\n", {"2行目", "3列目（A04）", "会計 4（小計）"}},
        {"unit outside the total", "code,A01,A05\r\n52130,0,100\r\n", {"2行目", "3列目（A05）", "会計 5"}},
        {"grouped percentage", "code,A01,A02\r\n52130,\"1,0\",90\r\n", {"2行目", "A01", "1,0"}},
        {"only the code", "code,A01,A02,A03\r\n52070\r\n", {"2行目", "項目が 1 個しかありません"}},
        {"cut short", "code,A01,A02\r\n52130,50,5", {"2行目", "改行がありません"}},
    };
    // One snapshot is taken for all cases. Any case that stored even part of its file would differ
    // from it at the check below.
    const QStringList before = stored();
    for (const Case& c : cases) {
        write("bad.csv", QString::fromUtf8(c.text));
        try {
            allocation::importRatiosCsv(f.session.aaa, file("bad.csv"));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ConversionError& e) {
            // Each message starts with the file's name, bad.csv, and then contains every expected
            // part.
            EXPECT_TRUE(e.message().startsWith("bad.csv")) << c.what << ": " << e.message().toStdString();
            for (const QString& part : c.expected)
                EXPECT_TRUE(e.message().contains(part)) << c.what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(stored(), before) << c.what;
    }
    // A file that does not exist is refused with a K9Error.
    EXPECT_THROW(allocation::importRatiosCsv(f.session.aaa, file("missing.csv")), K9Error);
}

} // namespace
} // namespace k9
