// SPDX-License-Identifier: GPL-3.0-or-later
// The property inventory: its lines refreshed from the totals run with the notes kept, the
// net assets last and never twice, each unit's own lines and notes, the lines of a data folder
// from before the lines were kept per unit taken by the first unit that opens its inventory
// (told, in one transaction, also after the schema upgrade), the rebuild, the edits and their
// refusals, the view-only login, and what the printout carries.
#include "statements/inventory.h"
#include "statements/inventoryprint.h"
#include "statements/statementsfixture.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/schema.h"
#include "store/tabledefs.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

ReportChartLine source(const char* code, std::optional<int> a, int c, long long closing,
                       const char* name = "") {
    ReportChartLine l;
    l.code = QString::fromLatin1(code);
    l.name = QString::fromUtf8(name);
    l.flgA = a;
    l.flgB = 1;
    l.flgC = c;
    l.closing = closing == kBlank ? Money() : Money::fromYen(closing);
    return l;
}

InventoryLine stored(const char* code, const char* name, const char* note, long long balance = kBlank) {
    InventoryLine l;
    l.code = QString::fromLatin1(code);
    l.name = QString::fromUtf8(name);
    l.note = QString::fromUtf8(note);
    l.balance = balance == kBlank ? Money() : Money::fromYen(balance);
    return l;
}

QStringList codesOf(const std::vector<InventoryLine>& lines) {
    QStringList out;
    for (const auto& l : lines)
        out << l.code;
    return out;
}

const InventoryLine* find(const std::vector<InventoryLine>& lines, const QString& code) {
    for (const auto& l : lines)
        if (l.code == code)
            return &l;
    return nullptr;
}

// A small chart: heading, two assets and their total, one liability and its total.
std::vector<ReportChartLine> smallSource() {
    return {source("10000", 9, 0, kBlank, "資産の部"), source("10100", 0, 0, 700, "　現金"),
            source("10200", 0, 0, 300, "　預金"),      source("10990", 4, 0, 1000, "資産合計"),
            source("20100", 0, 1, 150, "　未払金"),    source("20990", 4, 1, 150, "負債合計")};
}

TEST(InventoryLines, NetAssetsAreTheLastAssetTotalLessTheLastLiabilityTotal) {
    struct Case {
        const char* what;
        std::vector<ReportChartLine> lines;
        long long expected;
    };
    const Case cases[] = {
        {"assets less liabilities", smallSource(), 850},
        {"the last total of each side counts",
         {source("10990", 4, 0, 1000), source("15990", 4, 0, 1200), source("20990", 4, 1, 100),
          source("25990", 4, 1, 300)},
         900},
        {"no liabilities", {source("10990", 4, 0, 1000)}, 1000},
        {"no totals at all", {source("10100", 0, 0, 500)}, 0},
        {"lower-level totals do not count", {source("10990", 3, 0, 1000), source("20990", 3, 1, 10)}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inventoryNetAssets(c.lines), Money::fromYen(c.expected)) << c.what;

    // Fractions of a yen are rounded to whole yen, halves away from zero.
    std::vector<ReportChartLine> fractions = {source("10990", 4, 0, 0), source("20990", 4, 1, 0)};
    fractions[0].closing = Money::fromRaw(10005000); // 1,000.5
    EXPECT_EQ(inventoryNetAssets(fractions), Money::fromYen(1001));
    fractions[1].closing = Money::fromRaw(20010000); // 2,001
    EXPECT_EQ(inventoryNetAssets(fractions), Money::fromYen(-1001));
}

TEST(InventoryLines, OpeningRefreshesTheChartsLinesAndKeepsWhatANoteKeeps) {
    const QSet<QString> chart = {"10000", "10100", "10200", "10990", "20100", "20990", "15500", "30300"};
    struct Case {
        const char* what;
        InventoryLine line;
        bool kept;
    };
    const Case cases[] = {
        {"a line of the user with a note", stored("10150", "　定期預金の内訳", "第一銀行 本店"), true},
        {"a line of the user without a note", stored("10160", "　空の行", ""), false},
        {"a blank note counts as none", stored("10170", "　空白の注記", "　 "), false},
        {"an account gone from the chart with a note", stored("10300", "　旧科目", "廃止予定"), true},
        {"an account gone from the chart without a note", stored("10310", "　旧科目２", ""), false},
        {"a code outside the chart without a note", stored("20500", "　別の行", ""), false},
        {"a line from 30000 up, even with a note", stored("30300", "　一般正味財産", "注記"), false},
    };
    for (const Case& c : cases) {
        const auto lines = refreshedInventory({c.line}, smallSource(), chart);
        EXPECT_EQ(find(lines, c.line.code) != nullptr, c.kept) << c.what;
        if (const InventoryLine* l = find(lines, c.line.code)) {
            EXPECT_EQ(l->kind, InventoryLineKind::Own) << c.what;
            EXPECT_EQ(l->note, c.line.note) << c.what;
        }
    }
    // A stored line below 30000 of a code of the chart outside the list stays (its code is the
    // chart's).
    EXPECT_NE(find(refreshedInventory({stored("15500", "　別の科目", "")}, smallSource(), chart), "15500"),
              nullptr);

    // The chart's lines take the chart's names, flags and balances; their notes stay.
    std::vector<InventoryLine> before = {stored("10100", "　昔の名前", "金庫", 5), stored("20100", "", "")};
    before[0].flgA = 7;
    const auto lines = refreshedInventory(before, smallSource(), chart);
    EXPECT_EQ(codesOf(lines), (QStringList{"10000", "10100", "10200", "10990", "20100", "20990", "20991"}));
    const InventoryLine& cash = *find(lines, "10100");
    EXPECT_EQ(cash.name, QStringLiteral("　現金"));
    EXPECT_EQ(cash.flgA, 0);
    EXPECT_EQ(cash.flgB, 1);
    EXPECT_EQ(cash.balance, Money::fromYen(700));
    EXPECT_EQ(cash.note, QStringLiteral("金庫"));
    EXPECT_EQ(cash.kind, InventoryLineKind::Account);
    EXPECT_TRUE(find(lines, "10000")->balance.isEmpty()); // the heading keeps its blank amount
    const InventoryLine& net = lines.back();
    EXPECT_EQ(net.kind, InventoryLineKind::NetAssets);
    EXPECT_EQ(net.name, QStringLiteral("差引純資産"));
    EXPECT_EQ(net.balance, Money::fromYen(850));
}

TEST(InventoryLines, TheNetAssetsAreOneLineAfterTheHighestCodeWithTheLastNoteGiven) {
    const QSet<QString> chart = {"10000", "10100", "10200", "10990", "20100", "20990"};
    // Two earlier closing lines (the older versions' "正味財産" and this one's), the later one
    // noted; a line of the user above them.
    const std::vector<InventoryLine> before = {stored("20991", "正味財産", "古い注記"),
                                               stored("20992", "　差引純資産", "理事会承認済"),
                                               stored("20995", "　その他の内訳", "保管場所：本部")};
    const auto lines = refreshedInventory(before, smallSource(), chart);
    EXPECT_EQ(codesOf(lines),
              (QStringList{"10000", "10100", "10200", "10990", "20100", "20990", "20995", "20996"}));
    EXPECT_EQ(lines.back().kind, InventoryLineKind::NetAssets);
    EXPECT_EQ(lines.back().note, QStringLiteral("理事会承認済"));
    // Opening again changes nothing.
    EXPECT_EQ(refreshedInventory(lines, smallSource(), chart), lines);
    // A line of the user after the closing line's code still sorts before it.
    std::vector<InventoryLine> more = lines;
    more.push_back(stored("29000", "　最後の行", "x"));
    const auto sorted = refreshedInventory(more, smallSource(), chart);
    EXPECT_EQ(sorted.back().kind, InventoryLineKind::NetAssets);
    EXPECT_EQ(sorted.back().code, QStringLiteral("29001"));
}

TEST(InventoryLines, RebuildKeepsTheChartsLinesAndTheNetAssetsWithTheirNotes) {
    std::vector<InventoryLine> before = refreshedInventory(
        {stored("10100", "", "金庫"), stored("10150", "　内訳", "本店")}, smallSource(), {});
    before.back().note = QStringLiteral("承認済");
    const auto lines = rebuiltInventory(before, smallSource());
    EXPECT_EQ(codesOf(lines), (QStringList{"10000", "10100", "10200", "10990", "20100", "20990", "20991"}));
    EXPECT_EQ(find(lines, "10100")->note, QStringLiteral("金庫"));
    EXPECT_EQ(lines.back().note, QStringLiteral("承認済"));
    EXPECT_EQ(lines.back().name, QStringLiteral("差引純資産"));
}

TEST(InventoryPrint, PrintedLinesFollowTheBalanceTheNoteAndTheChoice) {
    InventoryLine heading = stored("10000", "資産の部", "");
    heading.flgA = 9;
    InventoryLine zeroHeading = heading;
    zeroHeading.balance = Money::zero();
    InventoryLine net = stored("20991", "差引純資産", "", 0);
    net.kind = InventoryLineKind::NetAssets;
    struct Case {
        const char* what;
        InventoryLine line;
        bool withNotesChosen; // "注記あり0円科目印刷" "す　る"
        bool withNotesNot;    // "しない"
    };
    const Case cases[] = {
        {"an amount", stored("10100", "現金", "", 5), true, true},
        {"a negative amount", stored("10100", "現金", "", -5), true, true},
        {"0 without a note", stored("10100", "現金", "", 0), false, false},
        {"0 with a note", stored("10100", "現金", "金庫", 0), true, false},
        {"a blank amount is no 0", stored("10150", "内訳", ""), true, true},
        {"a heading without an amount", heading, true, true},
        {"a heading of 0", zeroHeading, true, false},
        {"the net assets of 0", net, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printedInventoryLine(c.line, {}), c.withNotesChosen) << c.what;
        EXPECT_EQ(printedInventoryLine(c.line, {.zeroLinesWithNotes = false}), c.withNotesNot) << c.what;
    }
    // "注記印刷" "しない" also says "しない" to the 0 lines with notes.
    EXPECT_FALSE(tiedInventoryOptions({.notes = false}).zeroLinesWithNotes);
    EXPECT_EQ(inventoryPrintZeroLines(tiedInventoryOptions({.notes = false})), 1);
    EXPECT_EQ(inventoryPrintZeroLines({}), 0);
}

TEST(InventoryPrint, TheTableGivesTheGridEveryLineAndThePaperThePrintedOnes) {
    auto lines = refreshedInventory({stored("10200", "", "普通預金 第一銀行")}, smallSource(), {});
    lines[1].balance = Money::zero(); // 現金 of 0 without a note: not printed
    const ReportTable t = inventoryTable(lines, {}, ReportHeader{});
    EXPECT_EQ(t.header.title, QStringLiteral("財　　産　　目　　録"));
    EXPECT_EQ(t.page.footer, QStringLiteral("- [PAGE#] -"));
    EXPECT_EQ(t.rowsFor(ReportOutput::Screen).size(), lines.size());
    EXPECT_EQ(t.rowsFor(ReportOutput::Print).size(), lines.size() - 1);
    EXPECT_EQ(t.rowsFor(ReportOutput::Csv), t.rowsFor(ReportOutput::Print));
    QStringList printed;
    for (int c : t.columnsFor(ReportOutput::Print))
        printed << reportColumnCaption(t.columns[static_cast<std::size_t>(c)], ReportOutput::Print);
    EXPECT_EQ(printed, (QStringList{"科　　　目", "金　　額", "注　　記"}));
    const ReportTable::Row& last = t.rows.back();
    EXPECT_EQ(last.emphasis, ReportEmphasis::Total);
    EXPECT_TRUE(last.bold);

    // Without notes the list is names and amounts; no page number when not chosen.
    const ReportTable bare =
        inventoryTable(lines, {.pageNumbers = false, .firstPage = 3, .notes = false}, {});
    printed.clear();
    for (int c : bare.columnsFor(ReportOutput::Print))
        printed << reportColumnCaption(bare.columns[static_cast<std::size_t>(c)], ReportOutput::Print);
    EXPECT_EQ(printed, (QStringList{"科　　　目", "金　　額"}));
    EXPECT_TRUE(bare.page.footer.isEmpty());
}

// --- the stored inventory of the small unit of the statements (after a full year: assets
// 2,250, liabilities 50) ---

struct InventoryBooks : ::testing::Test, StatementsUnit {
    RecordingPrompter prompter;

    InventoryBooks() { runYear(); }

    PropertyInventory open() { return PropertyInventory::open(session, prompter); }
    QStringList storedRows(int unit) {
        return queryRows(session.aaa, QStringLiteral("SELECT \"code\", \"科目名\", \"残高\", \"注記\" FROM "
                                                     "\"zaisan\" WHERE \"B_ID\"=%1 ORDER BY \"code\"")
                                          .arg(unit));
    }
    QString storedNote(int unit, const char* code) {
        return session.aaa
            .scalar(QStringLiteral("SELECT \"注記\" FROM \"zaisan\" WHERE \"B_ID\"=?1 AND \"code\"=?2"),
                    {unit, QString::fromLatin1(code)})
            .toString();
    }
    static int rowOf(const PropertyInventory& inv, const char* code) {
        for (std::size_t i = 0; i < inv.lines().size(); ++i)
            if (inv.lines()[i].code == QLatin1String(code))
                return static_cast<int>(i);
        return -1;
    }
    // Another unit's totals run as far as the inventory reads it: the work chart's balances.
    void showUnit(int unit, long long cash) {
        session.setCurrentUnit(unit, QStringLiteral("会計%1").arg(unit));
        session.www.run(QStringLiteral("UPDATE \"kamoku\" SET \"残高合計\"=?1 WHERE \"code\"='10100'"),
                        {cash});
    }
    void addUnclaimed(const char* code, const char* name, const char* note) {
        session.aaa.insertRow(QStringLiteral("zaisan"),
                              {{"B_ID", kUnclaimedInventoryUnit},
                               {"code", QString::fromLatin1(code)},
                               {"科目名", QString::fromUtf8(name)},
                               {"注記", *note ? QVariant(QString::fromUtf8(note)) : QVariant()}});
    }
};

TEST_F(InventoryBooks, OpensOnTheBalanceSheetBelow30000WithTheNetAssetsLast) {
    const PropertyInventory inv = open();
    EXPECT_EQ(codesOf(inv.lines()), (QStringList{"10000", "10100", "10200", "10300", "10400", "10500",
                                                 "10990", "20100", "20990", "20991"}));
    EXPECT_EQ(inv.netAssets(), Money::fromYen(2200));
    EXPECT_EQ(inv.periodEnd(), QDate(2016, 3, 31));
    EXPECT_EQ(inv.unitName(), QStringLiteral("本部"));
    EXPECT_TRUE(prompter.shown.empty());
    const QStringList rows = storedRows(kUnit);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[1], QStringLiteral("10100|　現金|1300|∅"));
    EXPECT_EQ(rows.back(), QStringLiteral("20991|差引純資産|2200|∅"));

    // Without a selected unit there is no inventory to open.
    session.setCurrentUnit(-1, QString());
    EXPECT_THROW(open(), K9Error);
}

TEST_F(InventoryBooks, NotesAndBalancesStayWithTheirUnit) {
    {
        PropertyInventory one = open();
        ASSERT_TRUE(one.setNote(rowOf(one, "10100"), QStringLiteral("事務所金庫")));
    }
    // Unit 2's run leaves other balances in the work chart; opening its inventory makes its
    // own lines and leaves unit 1's balances and notes as they were.
    const QStringList unitOne = storedRows(kUnit);
    showUnit(2, 999);
    const PropertyInventory two = open();
    EXPECT_EQ(two.lines()[static_cast<std::size_t>(rowOf(two, "10100"))].balance, Money::fromYen(999));
    EXPECT_TRUE(two.lines()[static_cast<std::size_t>(rowOf(two, "10100"))].note.isEmpty());
    EXPECT_EQ(storedRows(kUnit), unitOne);
    EXPECT_EQ(storedNote(kUnit, "10100"), QStringLiteral("事務所金庫"));
    EXPECT_EQ(storedRows(2).size(), 10);

    // Back on unit 1 after its own run: its note is still there.
    session.setCurrentUnit(kUnit, QStringLiteral("本部"));
    runYear();
    const PropertyInventory again = open();
    EXPECT_EQ(again.lines()[static_cast<std::size_t>(rowOf(again, "10100"))].note,
              QStringLiteral("事務所金庫"));
    EXPECT_TRUE(storedNote(2, "10100").isEmpty());
}

TEST_F(InventoryBooks, ReopeningKeepsOneNetAssetsLineAndItsNote) {
    {
        PropertyInventory inv = open();
        ASSERT_TRUE(inv.setNote(rowOf(inv, "20991"), QStringLiteral("理事会で承認")));
    }
    open();
    const PropertyInventory inv = open();
    int closing = 0;
    for (const auto& l : inv.lines())
        closing += l.kind == InventoryLineKind::NetAssets ? 1 : 0;
    EXPECT_EQ(closing, 1);
    EXPECT_EQ(inv.lines().back().note, QStringLiteral("理事会で承認"));
    EXPECT_EQ(storedRows(kUnit).size(), 10);
}

TEST_F(InventoryBooks, TheFirstUnitToOpenTakesTheLinesOfNoUnitAndIsTold) {
    addUnclaimed("10100", "　現金", "金庫");
    addUnclaimed("10400", "　什器備品", "");
    addUnclaimed("10450", "　応接セット", "会議室");
    // Unit 1 already has a line of 10400 with no note (as a restored copy may hold).
    session.aaa.insertRow(QStringLiteral("zaisan"), {{"B_ID", kUnit}, {"code", QStringLiteral("10400")}});
    const PropertyInventory inv = open();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.last(), inventoryClaimMessage({.lines = 3, .notes = 2}, QStringLiteral("本部")));
    EXPECT_TRUE(prompter.last().contains(QStringLiteral("3 行（注記のある行 2 行）")));
    EXPECT_TRUE(prompter.last().contains(QStringLiteral("「本部」")));
    EXPECT_EQ(storedNote(kUnit, "10100"), QStringLiteral("金庫"));
    EXPECT_EQ(storedNote(kUnit, "10450"), QStringLiteral("会議室"));
    EXPECT_EQ(inv.lines()[static_cast<std::size_t>(rowOf(inv, "10450"))].kind, InventoryLineKind::Own);
    EXPECT_TRUE(storedRows(kUnclaimedInventoryUnit).isEmpty());

    // The next unit starts from its own chart, and nobody is told again.
    prompter.clear();
    showUnit(2, 10);
    const PropertyInventory two = open();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(rowOf(two, "10450"), -1);
    EXPECT_TRUE(storedNote(2, "10100").isEmpty());
}

TEST_F(InventoryBooks, TakingTheLinesAndStoringTheOpeningAreOneTransaction) {
    addUnclaimed("10100", "　現金", "金庫");
    // The write of the closing line fails: nothing of the opening stays, the lines of no unit
    // stay unclaimed and the user is not told they moved.
    session.aaa.exec(
        QStringLiteral("CREATE TRIGGER \"fail\" BEFORE INSERT ON \"zaisan\" WHEN NEW.\"code\"='20991' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(open(), StoreError);
    EXPECT_EQ(storedRows(kUnclaimedInventoryUnit), (QStringList{"10100|　現金|∅|金庫"}));
    EXPECT_TRUE(storedRows(kUnit).isEmpty());
    EXPECT_TRUE(prompter.shown.empty());
    session.aaa.exec(QStringLiteral("DROP TRIGGER \"fail\""));
    open();
    EXPECT_EQ(storedNote(kUnit, "10100"), QStringLiteral("金庫"));
}

TEST_F(InventoryBooks, AnOldSharedTableIsUpgradedAndTakenByTheFirstUnit) {
    // A data folder of the shared layout: one list keyed by code, its closing line named 正味財産.
    session.aaa.exec(QStringLiteral("DROP TABLE \"zaisan\""));
    session.aaa.exec(QStringLiteral(
        "CREATE TABLE \"zaisan\" (\"code\" CHARACTER(5), \"科目名\" CHARACTER(40), \"FlgA\" INTEGER, "
        "\"FlgB\" "
        "INTEGER, \"FlgC\" INTEGER, \"残高\" MONEY, \"注記\" CHARACTER(100), PRIMARY KEY (\"code\"))"));
    session.aaa.exec(QStringLiteral("INSERT INTO \"zaisan\" VALUES ('10100','　現金',0,1,0,777,'金庫'), "
                                    "('10460','　書画',NULL,NULL,NULL,NULL,'応接室'), "
                                    "('20991','正味財産',NULL,NULL,NULL,2000,NULL)"));
    session.aaa.invalidateSchemaCache();
    dataFolderSchema(session.aaa);
    ASSERT_TRUE(session.aaa.hasColumn(QStringLiteral("zaisan"), QStringLiteral("B_ID")));
    const auto& cols = session.aaa.columns(QStringLiteral("zaisan"));
    ASSERT_EQ(cols.size(), tables::zaisan().columns.size());
    for (std::size_t i = 0; i < cols.size(); ++i)
        EXPECT_EQ(cols[i].name, tables::zaisan().columns[i].name);
    EXPECT_EQ(storedRows(kUnclaimedInventoryUnit).size(), 3);
    EXPECT_FALSE(session.aaa.tableExists(QStringLiteral("zaisan$")));
    // Upgrading again changes nothing.
    const QStringList upgraded = storedRows(kUnclaimedInventoryUnit);
    dataFolderSchema(session.aaa);
    EXPECT_EQ(storedRows(kUnclaimedInventoryUnit), upgraded);

    const PropertyInventory inv = open();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.last().contains(QStringLiteral("3 行（注記のある行 2 行）")));
    EXPECT_EQ(inv.lines()[static_cast<std::size_t>(rowOf(inv, "10100"))].balance, Money::fromYen(1300));
    EXPECT_EQ(storedNote(kUnit, "10100"), QStringLiteral("金庫"));
    EXPECT_EQ(storedNote(kUnit, "10460"), QStringLiteral("応接室"));
    // The old closing line is replaced, not kept beside the new one.
    EXPECT_EQ(inv.lines().back().name, QStringLiteral("差引純資産"));
    EXPECT_EQ(inv.lines().back().balance, Money::fromYen(2200));
    for (const auto& l : inv.lines())
        EXPECT_NE(l.name, QStringLiteral("正味財産"));
    EXPECT_EQ(storedRows(kUnit).size(), 11);
}

TEST_F(InventoryBooks, OwnLinesAreInsertedRenumberedAndDeleted) {
    PropertyInventory inv = open();
    // Inserted after 現金: the first free code after it, so it stands right below.
    const std::optional<int> row = inv.insertLine(rowOf(inv, "10100"));
    ASSERT_TRUE(row);
    EXPECT_EQ(inv.lines()[static_cast<std::size_t>(*row)].code, QStringLiteral("10101"));
    EXPECT_EQ(*row, rowOf(inv, "10100") + 1);
    EXPECT_TRUE(inv.ownLine(*row));
    EXPECT_TRUE(inv.setName(*row, QStringLiteral("　　小口現金")));
    EXPECT_TRUE(inv.setNote(*row, QStringLiteral("経理課")));

    struct Case {
        const char* code;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        {"1015", false, "コードは5桁の数字で入力してください。"},
        {"10a50", false, "コードは5桁の数字で入力してください。"},
        {"30000", false, "30000 以上のコードは正味財産の科目なので、財産目録には入れられません。"},
        {"10200", false, "コード 10200 の行は既にあります。"},
        {"10150", true, ""},
    };
    for (const Case& c : cases) {
        prompter.clear();
        const int at = rowOf(inv, "10101") >= 0 ? rowOf(inv, "10101") : rowOf(inv, "10150");
        EXPECT_EQ(inv.setCode(at, QString::fromLatin1(c.code)), c.accepted) << c.code;
        EXPECT_EQ(prompter.last(), QString::fromUtf8(c.message)) << c.code;
    }
    // Renumbered, the line takes its place in code order and keeps its name and note.
    EXPECT_EQ(rowOf(inv, "10150"), rowOf(inv, "10200") - 1);
    EXPECT_EQ(storedNote(kUnit, "10150"), QStringLiteral("経理課"));
    EXPECT_EQ(storedNote(kUnit, "10101"), QString());

    // The chart's lines take neither a code nor a name; they and the net assets are not deleted.
    EXPECT_FALSE(inv.setName(rowOf(inv, "10100"), QStringLiteral("x")));
    prompter.clear();
    EXPECT_FALSE(inv.deleteLine(rowOf(inv, "10100")));
    EXPECT_FALSE(inv.deleteLine(rowOf(inv, "20991")));
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_TRUE(inv.deleteLine(rowOf(inv, "10150")));
    EXPECT_EQ(rowOf(inv, "10150"), -1);
    EXPECT_EQ(storedRows(kUnit).size(), 10);
}

TEST_F(InventoryBooks, NotesThatCannotBeStoredAreRefusedAndLongOnesCut) {
    PropertyInventory inv = open();
    const int cash = rowOf(inv, "10100");
    ASSERT_TRUE(inv.setNote(cash, QStringLiteral("金庫")));
    EXPECT_FALSE(inv.setNote(cash, QStringLiteral("絵文字😀")));
    EXPECT_TRUE(prompter.last().startsWith(QStringLiteral("[エラー] ")));
    EXPECT_EQ(storedNote(kUnit, "10100"), QStringLiteral("金庫"));
    ASSERT_TRUE(inv.setNote(cash, QString(60, QChar(0x3042)))); // 120 bytes
    EXPECT_EQ(storedNote(kUnit, "10100"), QString(50, QChar(0x3042)));
    EXPECT_EQ(inv.lines()[static_cast<std::size_t>(cash)].note, QString(50, QChar(0x3042)));
    // An emptied note is no note: the line of the user goes at the next opening.
    const std::optional<int> own = inv.insertLine(cash);
    ASSERT_TRUE(own);
    ASSERT_TRUE(inv.setNote(*own, QStringLiteral("x")));
    ASSERT_TRUE(inv.setNote(*own, QStringLiteral("  ")));
    EXPECT_TRUE(session.aaa.scalar(QStringLiteral("SELECT \"注記\" FROM \"zaisan\" WHERE \"code\"='10101'"))
                    .isNull());
    EXPECT_EQ(rowOf(open(), "10101"), -1);
}

TEST_F(InventoryBooks, RebuildAsksFirstAndKeepsOnlyTheChartsLines) {
    PropertyInventory inv = open();
    const std::optional<int> own = inv.insertLine(rowOf(inv, "10400"));
    ASSERT_TRUE(own);
    ASSERT_TRUE(inv.setNote(*own, QStringLiteral("応接セット")));
    ASSERT_TRUE(inv.setNote(rowOf(inv, "10400"), QStringLiteral("事務机")));
    prompter.answers = {Answer::No};
    EXPECT_FALSE(inv.rebuild());
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("科目などに変更があった場合、財産目録を作り直します"
                                                         "。\n\nこの処理を実行しても注記は消えません。"));
    EXPECT_TRUE(prompter.shown.back().question);
    EXPECT_EQ(storedRows(kUnit).size(), 11);
    EXPECT_TRUE(inv.rebuild());
    EXPECT_EQ(rowOf(inv, "10401"), -1);
    EXPECT_EQ(storedRows(kUnit).size(), 10);
    EXPECT_EQ(storedNote(kUnit, "10400"), QStringLiteral("事務机"));
    EXPECT_EQ(inv.lines().back().name, QStringLiteral("差引純資産"));
}

TEST_F(InventoryBooks, AViewOnlyLoginSeesFreshBalancesAndWritesNothing) {
    {
        PropertyInventory inv = open();
        ASSERT_TRUE(inv.setNote(rowOf(inv, "10100"), QStringLiteral("金庫")));
    }
    addUnclaimed("10460", "　書画", "応接室");
    const QStringList before =
        queryRows(session.aaa, QStringLiteral("SELECT * FROM \"zaisan\" ORDER BY 1, 2"));
    session.www.run(QStringLiteral("UPDATE \"kamoku\" SET \"残高合計\"=5 WHERE \"code\"='10100'"));
    session.setViewOnly(true);
    PropertyInventory inv = open();
    EXPECT_TRUE(inv.readOnly());
    const InventoryLine& cash = inv.lines()[static_cast<std::size_t>(rowOf(inv, "10100"))];
    EXPECT_EQ(cash.balance, Money::fromYen(5));
    EXPECT_EQ(cash.note, QStringLiteral("金庫"));
    EXPECT_NE(rowOf(inv, "10460"), -1);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(inv.setNote(rowOf(inv, "10100"), QStringLiteral("x")));
    EXPECT_FALSE(inv.insertLine(0));
    EXPECT_FALSE(inv.rebuild());
    EXPECT_EQ(queryRows(session.aaa, QStringLiteral("SELECT * FROM \"zaisan\" ORDER BY 1, 2")), before);
}

} // namespace
} // namespace k9::test
