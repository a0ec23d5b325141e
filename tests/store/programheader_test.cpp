// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder's one-row record: read before it exists, made by the first write, every
// field read back as written, the columns the program does not use left alone, the first row
// read and written where an old folder holds more than one, and an old folder without the
// password hash columns still read and written.
#include "store/database.h"
#include "store/programheader.h"
#include "store/schema.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

// Fixture for one program folder. The connection is opened as the program kind and given the
// current schema. Because dir is declared before hm, the database closes before the temporary
// folder is removed.
struct ProgramFolder {
    test::TempFolders dir;
    Database hm;
    ProgramFolder() {
        hm.open(dir.path("k9.db"), Database::Kind::Program);
        programFolderSchema(hm);
        // Every HeadM row is deleted so each test starts with no record, which is what lets the
        // first read return the defaults.
        hm.run(QStringLiteral("DELETE FROM \"HeadM\""));
    }
};

// A header with a distinct value in every field. The two legacy passwords cover both states of the
// optional: one empty, one holding a number.
ProgramHeader sample() {
    ProgramHeader h;
    h.corporationName = QStringLiteral("公益財団法人テスト");
    h.representative = QStringLiteral("理事長　山田");
    h.postalCode = QStringLiteral("100-0001");
    h.address = QStringLiteral("東京都千代田区");
    h.phone = QStringLiteral("03-0000-0000");
    h.dataPath = QStringLiteral("2026/");
    h.backupBase = QStringLiteral("/media/usb/");
    h.rightsMode = 1;
    h.backupMethod = 1;
    h.descriptionsPerUnit = 1;
    h.userPasswordHash = QStringLiteral("hash-u");
    h.viewOnlyPasswordHash = QStringLiteral("hash-v");
    h.legacyUserPassword = std::nullopt;
    h.legacyViewOnlyPassword = 12345;
    return h;
}

// Compares every field one by one. A field added to ProgramHeader must be added here too, or its
// round trip goes unchecked.
void expectSame(const ProgramHeader& a, const ProgramHeader& b) {
    EXPECT_EQ(a.corporationName, b.corporationName);
    EXPECT_EQ(a.representative, b.representative);
    EXPECT_EQ(a.postalCode, b.postalCode);
    EXPECT_EQ(a.address, b.address);
    EXPECT_EQ(a.phone, b.phone);
    EXPECT_EQ(a.dataPath, b.dataPath);
    EXPECT_EQ(a.backupBase, b.backupBase);
    EXPECT_EQ(a.rightsMode, b.rightsMode);
    EXPECT_EQ(a.backupMethod, b.backupMethod);
    EXPECT_EQ(a.descriptionsPerUnit, b.descriptionsPerUnit);
    EXPECT_EQ(a.userPasswordHash, b.userPasswordHash);
    EXPECT_EQ(a.viewOnlyPasswordHash, b.viewOnlyPasswordHash);
    EXPECT_EQ(a.legacyUserPassword, b.legacyUserPassword);
    EXPECT_EQ(a.legacyViewOnlyPassword, b.legacyViewOnlyPassword);
}

TEST(ProgramHeader, EveryFieldReadBackAsWrittenOnOneRow) {
    ProgramFolder f;
    expectSame(readProgramHeader(f.hm), ProgramHeader{}); // no record yet: the defaults

    // The write makes the record and the update changes it. The row count of 1 shows that the
    // update does not insert a second row.
    writeProgramHeader(f.hm, sample());
    updateProgramHeader(f.hm, [](ProgramHeader& h) { h.rightsMode = 0; });
    EXPECT_EQ(f.hm.rowCount(QStringLiteral("HeadM")), 1);
    // Only rightsMode differs from the sample, so every other field must have survived the update
    // unchanged.
    ProgramHeader expected = sample();
    expected.rightsMode = 0;
    expectSame(readProgramHeader(f.hm), expected);
    // A password cleared after hashing stays NULL, not 0 (0 would read as the default password).
    EXPECT_TRUE(f.hm.scalar(QStringLiteral("SELECT \"PM5\" FROM \"HeadM\"")).isNull());
}

// This row is made by hand with columns that ProgramHeader has no field for. Updating dataPath
// must leave 施設名, PM1 and PathName3 exactly as they were inserted.
TEST(ProgramHeader, ColumnsTheProgramDoesNotUseAreLeftAlone) {
    ProgramFolder f;
    f.hm.run(
        QStringLiteral("INSERT INTO \"HeadM\" (\"施設名\", \"PM1\", \"PathName3\") VALUES ('本部', 7, 'x')"));
    updateProgramHeader(f.hm, [](ProgramHeader& h) { h.dataPath = QStringLiteral("2027/"); });
    Statement st = f.hm.prepare(QStringLiteral("SELECT \"施設名\", \"PM1\", \"PathName3\" FROM \"HeadM\""));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), QStringLiteral("本部"));
    EXPECT_EQ(st.integer(1), 7);
    EXPECT_EQ(st.text(2), QStringLiteral("x"));
}

// The second row is inserted after the record. The update and both reads must still reach the
// first row, and the later row's PM8 must still hold 2.
TEST(ProgramHeader, AnOlderFoldersSecondRowIsNeverTheRecord) {
    ProgramFolder f;
    writeProgramHeader(f.hm, sample());
    f.hm.run(QStringLiteral("INSERT INTO \"HeadM\" (\"PM8\", \"法人名\") VALUES (2, '別法人')"));
    updateProgramHeader(f.hm, [](ProgramHeader& h) { h.rightsMode = 0; });
    EXPECT_EQ(readProgramHeader(f.hm).rightsMode, 0);
    EXPECT_EQ(readProgramHeader(f.hm).corporationName, QStringLiteral("公益財団法人テスト"));
    EXPECT_EQ(
        f.hm.scalar(QStringLiteral("SELECT \"PM8\" FROM \"HeadM\" ORDER BY rowid DESC LIMIT 1")).toInt(), 2);
}

// No schema is applied here, so HeadM is first made by ensureProgramHeader itself. Its new row
// reads legacy passwords of 0 and empty hashes.
TEST(ProgramHeader, AFreshRecordHasTheDefaultPasswordsAndAnOldOneIsKept) {
    test::TempFolders dir;
    Database hm;
    hm.open(dir.path("k9.db"), Database::Kind::Program);
    EXPECT_FALSE(hasProgramHeader(hm));
    ensureProgramHeader(hm);
    ASSERT_TRUE(hasProgramHeader(hm));
    ProgramHeader h = readProgramHeader(hm);
    EXPECT_EQ(h.legacyUserPassword, 0);
    EXPECT_EQ(h.legacyViewOnlyPassword, 0);
    EXPECT_TRUE(h.userPasswordHash.isEmpty()) << "the table is made before the schema adds the hashes";

    // Calling ensureProgramHeader on a folder that already has a record keeps that row: the count
    // stays 1 and the changed name survives.
    updateProgramHeader(hm, [](ProgramHeader& r) { r.corporationName = QStringLiteral("残る"); });
    ensureProgramHeader(hm);
    EXPECT_EQ(hm.rowCount(QStringLiteral("HeadM")), 1);
    EXPECT_EQ(readProgramHeader(hm).corporationName, QStringLiteral("残る"));
}

} // namespace
