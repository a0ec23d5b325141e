// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder's one-row record: read before it exists, made by the first write, the
// same row kept by later writes, and the first row read and written where an old folder holds
// more than one.
#include "store/database.h"
#include "store/programheader.h"
#include "store/schema.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace k9;

namespace {

TEST(ProgramHeader, WrittenOnceReadBackAndKeptToItsFirstRow) {
    test::TempFolders dir;
    Database hm;
    hm.open(dir.path("k9.db"), Database::Kind::Program);
    programFolderSchema(hm);
    hm.run(QStringLiteral("DELETE FROM \"HeadM\""));
    EXPECT_FALSE(readProgramHeader(hm, QStringLiteral("法人名")).isValid()) << "no record yet";

    writeProgramHeader(hm, {{QStringLiteral("法人名"), QStringLiteral("公益財団法人テスト")}});
    writeProgramHeader(hm, {{QStringLiteral("PM8"), 1}});
    EXPECT_EQ(hm.rowCount(QStringLiteral("HeadM")), 1);
    const QVariantList both = readProgramHeader(hm, {QStringLiteral("法人名"), QStringLiteral("PM8")});
    EXPECT_EQ(both[0].toString().trimmed(), QStringLiteral("公益財団法人テスト"));
    EXPECT_EQ(both[1].toInt(), 1);

    // An older folder with a second row: the first row stays the record.
    hm.run(QStringLiteral("INSERT INTO \"HeadM\" (\"PM8\") VALUES (2)"));
    writeProgramHeader(hm, {{QStringLiteral("PM8"), 0}});
    EXPECT_EQ(readProgramHeader(hm, QStringLiteral("PM8")).toInt(), 0);
    EXPECT_EQ(hm.scalar(QStringLiteral("SELECT \"PM8\" FROM \"HeadM\" ORDER BY rowid DESC LIMIT 1")).toInt(),
              2);
}

} // namespace
