// SPDX-License-Identifier: GPL-3.0-or-later
// The store's fast row access, which the engine's loops use instead of SQLite itself: typed
// readers without copies, a row bound from one statement into another, row keys, SQL
// functions over C++ code and cleanups that ignore failure.
#include "store/database.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace k9;

namespace {

struct StoreFile {
    test::TempFolders folders;
    Database db;
    StoreFile() { db.open(folders.path(QStringLiteral("rows.db")), Database::Kind::Work); }
};

} // namespace

// One stored value of each storage class, read by every typed reader of a row and of a
// function's arguments: both must read it the same way.
TEST(RowAccess, TypedReadersOnEachStorageClass) {
    struct Case {
        const char* literal;
        bool isNull;
        long long integer;
        int int32;
        std::string text;
        Money money;
    };
    const Case cases[] = {
        {"NULL", true, 0, 0, "", Money()},
        {"1200", false, 1200, 1200, "1200", Money::fromYen(1200)},
        {"-7", false, -7, -7, "-7", Money::fromYen(-7)},
        {"12.5", false, 12, 12, "12.5", Money::fromRaw(125000)},
        {"'3,400'", false, 3, 3, "3,400", Money::fromYen(3400)},
        {"'  41100 '", false, 41100, 41100, "  41100 ", Money::fromYen(41100)},
        {"'あい'", false, 0, 0, "あい", Money()},
        {"5000000000", false, 5000000000LL, static_cast<int>(5000000000LL), "5000000000",
         Money::fromYen(5000000000LL)},
    };
    StoreFile f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        SqlFunctionScope echo(f.db, "k9_test_read", 1, SqlFunctionScope::Kind::Deterministic,
                              [&](const SqlArguments& args, SqlResult& result) {
                                  EXPECT_EQ(args.count(), 1);
                                  EXPECT_EQ(args.isNull(0), c.isNull);
                                  EXPECT_EQ(args.integer(0), c.integer);
                                  EXPECT_EQ(args.int32(0), c.int32);
                                  EXPECT_EQ(std::string(args.textView(0)), c.text);
                                  EXPECT_EQ(args.money(0), c.money);
                                  result.setInteger(1);
                              });
        Statement st = f.db.prepare(QStringLiteral("SELECT %1").arg(QString::fromUtf8(c.literal)));
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.isNull(0), c.isNull);
        EXPECT_EQ(st.integer(0), c.integer);
        EXPECT_EQ(st.int32(0), c.int32);
        EXPECT_EQ(std::string(st.textView(0)), c.text);
        EXPECT_EQ(st.money(0), c.money);

        EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT k9_test_read(%1)").arg(QString::fromUtf8(c.literal))),
                  QVariant(1LL));
    }
}

TEST(RowAccess, BindFromCopiesARowWithItsStorageClasses) {
    StoreFile f;
    f.db.exec(QStringLiteral("CREATE TABLE a (x, y, z); CREATE TABLE b (x, y, z)"));
    f.db.exec(QStringLiteral("INSERT INTO a VALUES (1, '001', 2.5), (NULL, X'00FF', 'テキスト')"));
    Statement read = f.db.prepare(QStringLiteral("SELECT x, y, z FROM a ORDER BY ") + insertionOrder());
    Statement write = f.db.prepare(QStringLiteral("INSERT INTO b VALUES (?1, ?2, ?3)"));
    while (read.step()) {
        for (int i = 0; i < 3; ++i)
            write.bindFrom(i + 1, read, i);
        write.run();
    }
    // Same values and the same storage classes: '001' stays text, 2.5 stays real.
    const QString rows =
        QStringLiteral("SELECT typeof(x), typeof(y), typeof(z), quote(x), quote(y), quote(z) "
                       "FROM %1 ORDER BY ") +
        insertionOrder();
    EXPECT_EQ(test::queryRows(f.db, rows.arg(QStringLiteral("b"))),
              test::queryRows(f.db, rows.arg(QStringLiteral("a"))));
    EXPECT_EQ(f.db.rowCount(QStringLiteral("b")), 2);
}

TEST(RowAccess, BindUtf8StoresTheBytesAsText) {
    StoreFile f;
    Statement st = f.db.prepare(QStringLiteral("SELECT typeof(?1), ?1"));
    const std::string text = "普通預金";
    st.bindUtf8(1, text);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), QStringLiteral("text"));
    EXPECT_EQ(st.text(1), QString::fromUtf8(text.c_str()));
}

// Rows read with their keys are written back to exactly those rows, whatever their other
// columns hold (two rows alike in every column here).
TEST(RowAccess, RowKeysFindTheRowsReadAgain) {
    StoreFile f;
    f.db.exec(QStringLiteral("CREATE TABLE t (code TEXT, amount INTEGER)"));
    f.db.exec(QStringLiteral("INSERT INTO t VALUES ('B', 1), ('A', 1), ('A', 1)"));
    // In code order: the second row, the third, the first.
    std::vector<RowKey> keys;
    {
        Statement st =
            f.db.prepare(QStringLiteral("SELECT %1, code FROM t ORDER BY code").arg(rowKeyColumn()));
        while (st.step())
            keys.push_back(st.rowKey(0));
    }
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_FALSE(keys[0] == keys[1]);
    Statement update = f.db.prepare(QStringLiteral("UPDATE t SET amount=?1 WHERE ") + rowKeyIs(2));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        update.bindInt(1, 10 * static_cast<long long>(i + 1)).bindRowKey(2, keys[i]);
        update.run();
    }
    // The update by row key through the positional parameters of Database.
    EXPECT_EQ(f.db.run(QStringLiteral("UPDATE t SET code='C' WHERE ") + rowKeyIs(1), {keys[2].parameter()}),
              1);
    f.db.run(QStringLiteral("INSERT INTO t VALUES ('D', 40)"));
    const RowKey added = f.db.lastInsertedRow();
    EXPECT_EQ(f.db.run(QStringLiteral("DELETE FROM t WHERE ") + rowKeyIs(1), {added.parameter()}), 1);
    EXPECT_EQ(
        test::queryRows(f.db, QStringLiteral("SELECT code, amount FROM t ORDER BY ") + insertionOrder()),
        QStringList({"C|30", "A|10", "A|20"}));
}

TEST(RowAccess, SqlFunctionIsCalledFromSqlWhileItsScopeLives) {
    StoreFile f;
    f.db.exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
    f.db.exec(QStringLiteral("INSERT INTO t VALUES (1, 'x'), (2, NULL), (3, 'yz')"));
    int calls = 0;
    {
        SqlFunctionScope f2(f.db, "k9_test_twice", 2, SqlFunctionScope::Kind::Varying,
                            [&calls](const SqlArguments& args, SqlResult& result) {
                                ++calls;
                                if (args.isNull(1))
                                    result.setNull();
                                else if (args.integer(0) == 3)
                                    result.setReal(1.5 * static_cast<double>(args.textView(1).size()));
                                else
                                    result.setInteger(2 * args.integer(0));
                            });
        EXPECT_EQ(test::queryRows(f.db, QStringLiteral("SELECT k9_test_twice(a, b) FROM t ORDER BY a")),
                  QStringList({"2", "∅", "3.0"}));
        EXPECT_EQ(calls, 3);
    }
    // Gone with its scope.
    EXPECT_THROW(f.db.scalar(QStringLiteral("SELECT k9_test_twice(1, 'a')")), StoreError);
}

// A function that refuses a value stops the statement with its message; one whose code raises
// an error stops it with that very error, and the connection stays usable.
TEST(RowAccess, SqlFunctionErrorsStopTheStatement) {
    StoreFile f;
    f.db.exec(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1), (2), (3);"
                             "CREATE TABLE out (a INTEGER)"));
    SqlFunctionScope check(f.db, "k9_test_check", 1, SqlFunctionScope::Kind::Deterministic,
                           [](const SqlArguments& args, SqlResult& result) {
                               if (args.integer(0) == 2)
                                   result.setError(QStringLiteral("二は受け付けません。"));
                               else if (args.integer(0) == 3)
                                   throw AmountOverflowError(QStringLiteral("金額が大きすぎます。"));
                               else
                                   result.setInteger(args.integer(0));
                           });
    try {
        f.db.run(QStringLiteral("INSERT INTO out SELECT k9_test_check(a) FROM t WHERE a<=2"));
        ADD_FAILURE() << "the refused value went through";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("二は受け付けません。"));
    }
    try {
        Transaction tx(f.db);
        f.db.run(QStringLiteral("INSERT INTO out SELECT k9_test_check(a) FROM t WHERE a<>2 ORDER BY a"));
        tx.commit();
        ADD_FAILURE() << "the raised error was lost";
    } catch (const AmountOverflowError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("金額が大きすぎます。"));
    }
    // Nothing of either statement was written, and an unrelated failure afterwards reports itself.
    EXPECT_EQ(f.db.rowCount(QStringLiteral("out")), 0);
    try {
        f.db.run(QStringLiteral("INSERT INTO missing VALUES (1)"));
        ADD_FAILURE();
    } catch (const AmountOverflowError&) {
        ADD_FAILURE() << "an earlier function error came out again";
    } catch (const StoreError&) {
    }
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT k9_test_check(1)")), QVariant(1LL));
}

TEST(RowAccess, ExecIgnoringFailureRunsOrLetsFailurePass) {
    StoreFile f;
    f.db.execIgnoringFailure("CREATE TABLE t (a)");
    EXPECT_TRUE(f.db.tableExists(QStringLiteral("t")));
    f.db.execIgnoringFailure("DETACH DATABASE nothing_attached");
    f.db.execIgnoringFailure("DROP TABLE t; DROP TABLE t");
    EXPECT_FALSE(f.db.tableExists(QStringLiteral("t")));
    Database closed;
    closed.execIgnoringFailure("SELECT 1");
}
