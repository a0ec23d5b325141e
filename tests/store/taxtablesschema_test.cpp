// SPDX-License-Identifier: GPL-3.0-or-later
// The consumption-tax tables of the data folder on an old-shape folder built here: the meaning
// columns of syohizei added, the classes added since the first fifteen, the meaning of known
// codes completed without touching any stored value, and the rate and transitional tables
// seeded only when empty.
#include "store/database.h"
#include "store/schema.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

// syohizei as the earlier program left it: the old columns and the fifteen seed rows, one of
// them renamed and given another rate by the user, plus a code of the user's own and a code
// the program now seeds, stored by the user before it did.
void oldTaxClasses(Database& db) {
    db.exec(
        "CREATE TABLE syohizei (zeiID INTEGER, zeimei CHARACTER(20), zeiritu FLOAT, kubun INTEGER, P1 FLOAT, "
        "P2 FLOAT, P3 FLOAT, P4 FLOAT, P5 FLOAT, S1 CHARACTER(20), S2 CHARACTER(20), S3 CHARACTER(20), "
        "PRIMARY KEY (zeiID))");
    auto ins = db.prepare("INSERT INTO syohizei (zeiID, zeimei, zeiritu, kubun) VALUES (?1, ?2, ?3, ?4)");
    for (const auto& s : tables::syohizeiSeed()) {
        ins.bind(1, s.zeiID).bind(2, QString::fromUtf8(s.zeimei)).bind(3, s.zeiritu).bind(4, s.kubun);
        ins.run();
    }
    db.exec("UPDATE syohizei SET zeimei='旧五パーセント', zeiritu=9.9 WHERE zeiID=11");
    db.exec("INSERT INTO syohizei (zeiID, zeimei, zeiritu, kubun) VALUES (90, '独自区分', 1.1, 1), "
            "(31, '食品売上', 1.08, 1)");
}

const QString kMeaning =
    "SELECT zeiID, zeimei, zeiritu, Syunyu, Sisyutu, Keigen, Kijunbi, Tekikaku, Jigyo, Kyu "
    "FROM syohizei WHERE zeiID=%1";

} // namespace

TEST(TaxTablesSchema, OldClassTableGainsTheMeaningColumnsAndTheNewCodes) {
    test::TempFolders dir;
    Database db;
    db.open(dir.path("k9.db"), Database::Kind::Data);
    oldTaxClasses(db);

    dataFolderSchema(db);

    for (const char* c : {"Syunyu", "Sisyutu", "Keigen", "Kijunbi", "Tekikaku", "Jigyo", "Kyu"})
        EXPECT_TRUE(db.hasColumn("syohizei", c)) << c;
    // 15 old rows, the user's 90 and 31, and the 25 other added codes.
    EXPECT_EQ(db.rowCount("syohizei"), 15 + 2 + 25);
    struct Case {
        int id;
        const char* row; // zeiID|zeimei|zeiritu|Syunyu|Sisyutu|Keigen|Kijunbi|Tekikaku|Jigyo|Kyu
    } cases[] = {
        // The user's name and rate stay; the meaning (old 5 %, legacy) is completed.
        {11, "11|旧五パーセント|9.9|2|3|0|2014-03-31|1|0|1"},
        {1, "1|課税科目|1.05|2|3|0|∅|1|0|0"},
        {13, "13|使途特定の特定収入|1.08|4|0|0|2019-09-30|1|0|1"},
        {24, "24|使途不特定の特定収入|1.1|6|0|0|∅|1|0|0"},
        // A code the user stored first keeps the user's name and rate, and takes the meaning.
        {31, "31|食品売上|1.08|2|3|1|2019-10-01|1|0|0"},
        // A code the program does not know keeps its meaning empty.
        {90, "90|独自区分|1.1|∅|∅|∅|∅|∅|∅|∅"},
        // Added codes, with every column.
        {25, "25|課税10%非課税対応|1.1|5|4|0|2019-10-01|1|0|0"},
        {45, "45|10%適格外非課税対応|1.1|0|4|0|2019-10-01|0|0|0"},
        {55, "55|軽減8%適格外非課税|1.08|0|4|1|2019-10-01|0|0|0"},
        {63, "63|簡易第三種軽減8%|1.08|2|0|1|2019-10-01|1|3|0"},
        {76, "76|簡易第六種標準|1.1|2|0|0|∅|1|6|0"},
        {29, "29|免税売上(輸出)|1.1|9|0|0|∅|1|0|0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::queryRows(db, kMeaning.arg(c.id)), QStringList{QString::fromUtf8(c.row)}) << c.id;

    EXPECT_EQ(test::queryRows(db, "SELECT * FROM zeiritu ORDER BY ID"),
              (QStringList{
                  "1|3%|1989-04-01|1997-03-31|0|300|300|0|1", "2|5%|1997-04-01|2014-03-31|0|500|400|25|100",
                  "3|8%|2014-04-01|2019-09-30|0|800|630|17|63", "4|10%|2019-10-01|∅|0|1000|780|22|78",
                  QString::fromUtf8("5|軽減8%|2019-10-01|∅|1|800|624|22|78")}));
    EXPECT_EQ(test::queryRows(db, "SELECT * FROM keikasoti ORDER BY 1"),
              (QStringList{"2023-10-01|2026-09-30|80", "2026-10-01|2028-09-30|70", "2028-10-01|2030-09-30|50",
                           "2030-10-01|2031-09-30|30"}));

    // A second pass changes no row.
    const QStringList before = test::tableRows(db, {"syohizei", "zeiritu", "keikasoti"});
    dataFolderSchema(db);
    EXPECT_EQ(test::tableRows(db, {"syohizei", "zeiritu", "keikasoti"}), before);
}

TEST(TaxTablesSchema, StoredMeaningsAndTheUsersRatesAreNeverRewritten) {
    test::SessionFixture f;
    Database& db = f.session.aaa;
    // The user re-meant code 1, cleared the fixed date of 21, added a rate and changed the
    // transitional table; a deleted added code comes back, a deleted first-fifteen code not.
    db.exec("UPDATE syohizei SET Sisyutu=2 WHERE zeiID=1");
    db.exec("UPDATE syohizei SET Kijunbi=NULL WHERE zeiID=21");
    db.exec("INSERT INTO zeiritu (ID, 名称, 開始日, 軽減, 税率, 国税率, 地方分子, 地方分母) "
            "VALUES (6, '食品1%', '2027-04-01', 1, 100, 78, 22, 78)");
    db.exec("DELETE FROM keikasoti WHERE 割合<80");
    db.exec("DELETE FROM syohizei WHERE zeiID IN (0, 41)");

    dataFolderSchema(db);

    EXPECT_EQ(test::queryRows(db, "SELECT Sisyutu FROM syohizei WHERE zeiID=1"), QStringList{"2"});
    EXPECT_EQ(test::queryRows(db, "SELECT Kijunbi FROM syohizei WHERE zeiID=21"), QStringList{"∅"});
    EXPECT_EQ(db.rowCount("zeiritu"), 6);
    EXPECT_EQ(db.rowCount("keikasoti"), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM syohizei WHERE zeiID=0").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM syohizei WHERE zeiID=41").toInt(), 1);
}
