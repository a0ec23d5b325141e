// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/schema.h"

#include "store/database.h"

#include <QSet>

namespace k9 {
namespace {

// Used with a whole folder's list of tables; createTable only creates what is missing, so a folder
// that already has some of the tables gets just the rest.
void createAll(Database& db, const std::vector<TableDef>& defs) {
    for (const auto& def : defs)
        createTable(db, def);
}

// The declared width of the column, or -1 when the table lacks it, so a width test such as == 50
// is simply false on a folder without that column.
int widthOf(Database& db, const QString& table, const QString& column) {
    auto c = db.column(table, column);
    return c ? c->width : -1;
}

// Collects the names present in both tables, compared without regard to case, spelled as in the
// target and in the source's column order. Example: source (code, NAME, old) and target (Name,
// code, extra) give (code, Name).
QStringList sharedColumns(Database& db, const QString& source, const QString& target) {
    QStringList out;
    for (const auto& s : db.columns(source))
        for (const auto& t : db.columns(target))
            if (s.name.compare(t.name, Qt::CaseInsensitive) == 0) {
                out << t.name;
                break;
            }
    return out;
}

// Runs one upgrade step in its own transaction, naming the step in the raised error.
template <typename F> void step(Database& db, const QString& what, F&& body) {
    // commit is reached only when body returns; a K9Error skips it and is raised again as
    // StoreError carrying the step's name and the original message.
    try {
        Transaction tx(db);
        body();
        tx.commit();
    } catch (const K9Error& e) {
        // The body may have changed or cached the layout before failing, so cached column
        // information is dropped and read afresh on the next query.
        db.invalidateSchemaCache();
        throw StoreError(QStringLiteral("%1の更新に失敗しました。（%2）").arg(what, e.message()));
    }
}

// Replaces `table` by the layout of `def`: rename to XXXX, create anew, copy by name.
// XXXX stays in the folder afterwards, as a record of the old rows.
void recreateKeepingRows(Database& db, const QString& table, const TableDef& def) {
    // An XXXX left by an earlier upgrade is dropped first, so the rename cannot collide with it.
    dropTableIfExists(db, QStringLiteral("XXXX"));
    renameTable(db, table, QStringLiteral("XXXX"));
    createTable(db, def);
    // copyByName returns the rows it appended; comparing that with the old count makes a partial
    // copy throw, which undoes the step. When the two layouts share no column, copyByName copies
    // nothing, so only an empty old table passes.
    int before = db.rowCount(QStringLiteral("XXXX"));
    int copied = copyByName(db, QStringLiteral("XXXX"), table);
    if (copied != before)
        throw StoreError(QStringLiteral("%1 の行を写せませんでした。").arg(table));
}

// Writes one seeded class, its old columns and its meaning.
void insertTaxClass(Statement& ins, const tables::TaxClassSeed& s) {
    // Positions 1 to 15 follow the column list of the INSERT in taxTablesSchema; a seed without a
    // base date gets NULL in Kijunbi rather than an empty text.
    ins.bind(1, s.zeiID).bind(2, QString::fromUtf8(s.zeimei)).bind(3, s.zeiritu).bind(4, s.kubun);
    ins.bind(5, s.p1).bind(6, s.p2).bind(7, s.p3).bind(8, s.p4);
    ins.bind(9, s.syunyu).bind(10, s.sisyutu).bind(11, s.keigen);
    if (s.kijunbi)
        ins.bind(12, QString::fromLatin1(s.kijunbi));
    else
        ins.bindNull(12);
    ins.bind(13, s.tekikaku).bind(14, s.jigyo).bind(15, s.kyu);
    ins.run();
}

// A null pointer gives an empty QVariant instead of an empty string, for seed dates that are not
// set.
QVariant isoDate(const char* d) {
    return d ? QVariant(QString::fromLatin1(d)) : QVariant();
}

// The consumption-tax tables: the meaning columns of syohizei, its seed and the classes added
// since, the meaning of the known codes completed where a row predates those columns, and the
// rates and the transitional credit seeded into empty tables. Stored values are never changed.
void taxTablesSchema(Database& aaa) {
    static const char* const meaning[] = {"Syunyu",   "Sisyutu", "Keigen", "Kijunbi",
                                          "Tekikaku", "Jigyo",   "Kyu"};
    // lacking is true when any of the seven meaning columns is absent; the step then adds every
    // column of the syohizei definition the table lacks, not only those seven.
    bool lacking = false;
    for (const char* c : meaning)
        lacking = lacking || !aaa.hasColumn("syohizei", c);
    if (lacking)
        step(aaa, QStringLiteral("syohizei"), [&] {
            for (const auto& col : tables::syohizei().columns)
                if (!aaa.hasColumn("syohizei", col.name))
                    aaa.exec(QStringLiteral("ALTER TABLE \"syohizei\" ADD %1 %2")
                                 .arg(quoteId(col.name), col.declared()));
            // Dropped inside the step so that the hasColumn and rowCount calls after it see the
            // columns just added.
            aaa.invalidateSchemaCache();
        });
    const QString insertClass = QStringLiteral(
        "INSERT INTO \"syohizei\" (\"zeiID\",\"zeimei\",\"zeiritu\",\"kubun\",\"P1\",\"P2\",\"P3\",\"P4\","
        "\"Syunyu\",\"Sisyutu\",\"Keigen\",\"Kijunbi\",\"Tekikaku\",\"Jigyo\",\"Kyu\") "
        "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15)");
    // The whole seed goes in only when the table has no row at all; a table with rows keeps them,
    // and only the added classes below are checked code by code.
    if (aaa.rowCount("syohizei") == 0)
        step(aaa, QStringLiteral("syohizei"), [&] {
            auto ins = aaa.prepare(insertClass);
            for (const auto& s : tables::syohizeiSeed())
                insertTaxClass(ins, s);
        });
    std::vector<const tables::TaxClassSeed*> missing;
    {
        // The block ends the reading statement before the insert step starts. Rows with a NULL
        // zeiID are left out, so they never count as a known code.
        QSet<int> present;
        auto st =
            aaa.prepare(QStringLiteral("SELECT \"zeiID\" FROM \"syohizei\" WHERE \"zeiID\" IS NOT NULL"));
        while (st.step())
            present.insert(static_cast<int>(st.integer(0)));
        for (const auto& s : tables::addedTaxClasses())
            if (!present.contains(s.zeiID))
                missing.push_back(&s);
    }
    if (!missing.empty())
        step(aaa, QStringLiteral("syohizei"), [&] {
            auto ins = aaa.prepare(insertClass);
            for (const auto* s : missing)
                insertTaxClass(ins, *s);
        });
    // A row stored before the meaning columns existed has them all NULL: complete it for the
    // codes the program knows, column by column, leaving any value already there.
    const int incomplete =
        aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"syohizei\" WHERE \"Syunyu\" IS NULL "
                                  "AND \"Sisyutu\" IS NULL"))
            .toInt();
    // COALESCE keeps any value already stored, and the WHERE touches only rows whose Syunyu and
    // Sisyutu are both NULL. A row whose code is in neither list stays incomplete, so this step
    // runs at every start and updates nothing.
    if (incomplete > 0)
        step(aaa, QStringLiteral("syohizei"), [&] {
            auto upd = aaa.prepare(
                QStringLiteral("UPDATE \"syohizei\" SET \"Syunyu\"=COALESCE(\"Syunyu\",?2), "
                               "\"Sisyutu\"=COALESCE(\"Sisyutu\",?3), "
                               "\"Keigen\"=COALESCE(\"Keigen\",?4), \"Kijunbi\"=COALESCE(\"Kijunbi\",?5), "
                               "\"Tekikaku\"=COALESCE(\"Tekikaku\",?6), \"Jigyo\"=COALESCE(\"Jigyo\",?7), "
                               "\"Kyu\"=COALESCE(\"Kyu\",?8) "
                               "WHERE \"zeiID\"=?1 AND \"Syunyu\" IS NULL AND \"Sisyutu\" IS NULL"));
            for (const auto* list : {&tables::syohizeiSeed(), &tables::addedTaxClasses()})
                for (const auto& s : *list) {
                    upd.bind(1, s.zeiID).bind(2, s.syunyu).bind(3, s.sisyutu).bind(4, s.keigen);
                    upd.bind(5, isoDate(s.kijunbi)).bind(6, s.tekikaku).bind(7, s.jigyo).bind(8, s.kyu);
                    upd.run();
                }
        });
    // Both are passed to createTable when either is missing; createTable leaves the one that
    // exists as it is.
    if (!aaa.tableExists("zeiritu") || !aaa.tableExists("keikasoti"))
        step(aaa, QStringLiteral("zeiritu/keikasoti"), [&] {
            createTable(aaa, tables::zeiritu());
            createTable(aaa, tables::keikasoti());
        });
    // Rates are seeded only into an empty table; stored rates are never rewritten, even when the
    // seed differs.
    if (aaa.rowCount("zeiritu") == 0)
        step(aaa, QStringLiteral("zeiritu"), [&] {
            auto ins = aaa.prepare(QStringLiteral(
                "INSERT INTO \"zeiritu\" (\"ID\",\"名称\",\"開始日\",\"終了日\",\"軽減\",\"税率\",\"国税率\","
                "\"地方分子\",\"地方分母\") VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)"));
            for (const auto& r : tables::zeirituSeed()) {
                ins.bind(1, r.id)
                    .bind(2, QString::fromUtf8(r.name))
                    .bind(3, isoDate(r.from))
                    .bind(4, isoDate(r.to));
                ins.bind(5, r.reduced).bind(6, r.rate).bind(7, r.nationalRate).bind(8, r.localNumerator);
                ins.bind(9, r.localDenominator);
                ins.run();
            }
        });
    if (aaa.rowCount("keikasoti") == 0)
        step(aaa, QStringLiteral("keikasoti"), [&] {
            auto ins = aaa.prepare(QStringLiteral(
                "INSERT INTO \"keikasoti\" (\"開始日\",\"終了日\",\"割合\") VALUES (?1,?2,?3)"));
            for (const auto& r : tables::keikasotiSeed()) {
                ins.bind(1, isoDate(r.from)).bind(2, isoDate(r.to)).bind(3, r.percent);
                ins.run();
            }
        });
}

// The property inventory's lines: created when missing. A table of one list for every unit
// (keyed by code alone) is rebuilt keyed by unit and code, every row kept and marked as
// belonging to no unit yet; the first unit that opens its inventory takes them.
void zaisanSchema(Database& aaa) {
    // A newly created table already has the keyed layout, so there is nothing to migrate.
    if (!aaa.tableExists(QStringLiteral("zaisan"))) {
        step(aaa, QStringLiteral("zaisan"), [&] { createTable(aaa, tables::zaisan()); });
        return;
    }
    // B_ID marks the keyed layout; its presence means the rebuild below has already been done.
    if (aaa.hasColumn(QStringLiteral("zaisan"), QStringLiteral("B_ID")))
        return;
    step(aaa, QStringLiteral("zaisan"), [&] {
        // The rows are copied into zaisan$ laid out as the current definition, then every row gets
        // the unclaimed-unit marker in B_ID.
        rebuildAndCopy(aaa, QStringLiteral("zaisan"), tables::zaisan().renamed(QStringLiteral("zaisan$")));
        aaa.run(QStringLiteral("UPDATE \"zaisan\" SET \"B_ID\"=?1"), {kUnclaimedInventoryUnit});
    });
}

} // namespace

void createTable(Database& db, const TableDef& def) {
    // The table statement goes first, then each index statement in the order the definition lists
    // them.
    db.exec(createTableSql(def));
    for (const auto& sql : createIndexSql(def))
        db.exec(sql);
}

void dropTableIfExists(Database& db, const QString& table) {
    db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + quoteId(table));
}

void renameTable(Database& db, const QString& from, const QString& to) {
    QStringList indexes;
    {
        // sql IS NOT NULL leaves out the indexes SQLite makes itself for UNIQUE or PRIMARY KEY
        // constraints, which DROP INDEX cannot remove. The table name is matched without regard to
        // case.
        auto st = db.prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1 COLLATE NOCASE AND sql IS NOT NULL"));
        st.bind(1, from);
        while (st.step())
            indexes << st.text(0);
    }
    // The names are collected first, so the SELECT has finished before any index is dropped.
    for (const auto& idx : indexes)
        db.exec(QStringLiteral("DROP INDEX ") + quoteId(idx));
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteId(from), quoteId(to)));
}

void rebuildAndCopy(Database& db, const QString& oldTable, const TableDef& newDef) {
    // Trace for Regist rebuilt through Regist$: drop a leftover Regist$, create it without
    // indexes, copy the shared columns, compare counts, rename Regist to Regist$old and drop it,
    // rename Regist$ to Regist, then create the indexes under the name Regist.
    Transaction tx(db);
    TableDef bare = newDef;
    // The temporary table gets no indexes; they are made only at the end, after the old table and
    // its indexes are gone.
    bare.indexes.clear();
    dropTableIfExists(db, newDef.name);
    createTable(db, bare);
    QStringList cols = sharedColumns(db, oldTable, newDef.name);
    QStringList quoted;
    for (const auto& c : cols)
        quoted << quoteId(c);
    int before = db.rowCount(oldTable);
    // Values are copied by SQL as stored, not passed through fitValue as copyByName does.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                .arg(quoteId(newDef.name), quoted.join(','), quoteId(oldTable)));
    int after = db.rowCount(newDef.name);
    if (after != before)
        throw StoreError(QStringLiteral("%1 の %2 行のうち %3 行しか写せませんでした。").arg(oldTable).arg(before).arg(after));
    // Renaming first drops the old table's indexes, so their names are free for the indexes
    // created at the end.
    renameTable(db, oldTable, oldTable + QStringLiteral("$old"));
    dropTableIfExists(db, oldTable + QStringLiteral("$old"));
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteId(newDef.name), quoteId(oldTable)));
    // The table already exists under this name, so createTable here adds only the definition's
    // indexes.
    createTable(db, newDef.renamed(oldTable));
    tx.commit();
    // Done after the commit because the table under the old name now has a different set of
    // columns.
    db.invalidateSchemaCache();
}

int copyByName(Database& db, const QString& source, const QString& target) {
    QStringList cols = sharedColumns(db, source, target);
    // With no shared column the target is left untouched and 0 is returned.
    if (cols.isEmpty())
        return 0;
    std::vector<ColumnInfo> targetCols;
    QStringList quoted, marks;
    for (const auto& c : cols) {
        // The target's column information is read once per column, so that fitValue can cut each
        // value to the target's width.
        targetCols.push_back(*db.column(target, c));
        quoted << quoteId(c);
        // Placeholders are numbered ?1, ?2, … in the same order as the column list, matching the
        // bind positions below.
        marks << QStringLiteral("?%1").arg(marks.size() + 1);
    }
    Transaction tx(db);
    auto read = db.prepare(QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(','), quoteId(source)));
    auto write = db.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteId(target), quoted.join(','), marks.join(',')));
    int copied = 0;
    // One INSERT per source row, so the count returned is the number of rows appended.
    while (read.step()) {
        for (int i = 0; i < cols.size(); ++i)
            write.bind(i + 1, db.fitValue(targetCols[i], read.value(i)));
        write.run();
        ++copied;
    }
    tx.commit();
    return copied;
}

void programFolderSchema(Database& hm) {
    Database::Exemption structural(hm);
    // Both tables are created when missing; HeadM's definition is given PathName3 here so that a
    // new folder never needs the ALTER below.
    step(hm, QStringLiteral("HeadM/Regist"), [&] {
        createTable(hm, tables::headM().withColumn("PathName3", "CHARACTER", 100));
        createTable(hm, tables::regist());
    });
    // A HeadM made before PathName3 existed gets the column added in place.
    if (!hm.hasColumn("HeadM", "PathName3"))
        step(hm, QStringLiteral("HeadM"), [&] { hm.exec("ALTER TABLE \"HeadM\" ADD \"PathName3\" CHARACTER(100)"); });
    // Each missing hash column is added in its own step.
    for (const char* column : {"UserPassHash", "ViewPassHash"})
        if (!hm.hasColumn("HeadM", column))
            step(hm, QStringLiteral("HeadM"), [&] {
                hm.exec(QStringLiteral("ALTER TABLE \"HeadM\" ADD \"%1\" VARCHAR(200)")
                            .arg(QLatin1String(column)));
            });
    // Only the old 50-wide S1 triggers the rebuild; afterwards S1 has the definition's width, so
    // the test fails on later starts.
    if (widthOf(hm, "Regist", "S1") == 50)
        step(hm, QStringLiteral("Regist"), [&] { rebuildAndCopy(hm, "Regist", tables::regist().renamed("Regist$")); });
    if (!hm.tableExists("PathRec"))
        step(hm, QStringLiteral("PathRec"), [&] { createTable(hm, tables::pathRec()); });
}

void dataFolderSchema(Database& aaa) {
    Database::Exemption structural(aaa);
    static const QStringList required = {"kamoku",      "kamoku2", "Mkamoku", "Mkamoku2", "hojokamoku", "Mhojokamoku",
                                         "Head",        "denpyou1", "BUMON",  "kariire",  "syohizei"};
    // If any of the 11 listed tables is absent, the whole data-folder list is passed to createAll,
    // which creates only what is missing.
    bool missing = false;
    for (const auto& t : required)
        missing = missing || !aaa.tableExists(t);
    if (missing)
        step(aaa, QStringLiteral("データフォルダの表"), [&] { createAll(aaa, tables::dataFolder()); });

    // The old Head is rebuilt into the current layout with 法人名 added, 100 characters wide.
    if (widthOf(aaa, "Head", "職印１") == 6)
        step(aaa, QStringLiteral("Head"), [&] {
            rebuildAndCopy(aaa, "Head", tables::dataHead().renamed("Head$").withColumn("法人名", "CHARACTER", 100));
        });
    // An old BUMON is first rebuilt into this layout with a 200-wide Path; it still lacks F4, so
    // the test further down moves it to the current layout in the same run.
    if (widthOf(aaa, "BUMON", "Path") == 50)
        step(aaa, QStringLiteral("BUMON"), [&] {
            TableDef old{"BUMON$",
                         {{"code", "INTEGER"},
                          {"Bumonmei", "CHARACTER", 40},
                          {"Path", "CHARACTER", 200},
                          {"F1", "INTEGER"},
                          {"F2", "INTEGER"},
                          {"F3", "INTEGER"}},
                         {"code"},
                         {}};
            rebuildAndCopy(aaa, "BUMON", old);
        });
    if (!aaa.hasColumn("Mkamoku", "前年実績"))
        step(aaa, QStringLiteral("Mkamoku"), [&] {
            aaa.exec("ALTER TABLE \"Mkamoku\" ADD \"前年実績\" MONEY");
            aaa.exec("ALTER TABLE \"Mkamoku\" ADD \"差異２\" MONEY");
            aaa.exec("ALTER TABLE \"Mkamoku\" ADD \"実績比\" FLOAT");
        });
    // B01 stands for the whole set: the loop adds B00 to B25, each number padded to two digits (i
    // = 3 gives B03).
    if (!aaa.hasColumn("kamoku", "B01"))
        step(aaa, QStringLiteral("kamoku"), [&] {
            for (int i = 0; i <= 25; ++i)
                aaa.exec(QStringLiteral("ALTER TABLE \"kamoku\" ADD \"B%1\" INTEGER").arg(i, 2, 10, QLatin1Char('0')));
        });
    if (!aaa.hasColumn("kamoku2", "FlgI"))
        step(aaa, QStringLiteral("kamoku2"), [&] { rebuildAndCopy(aaa, "kamoku2", tables::kamoku2().renamed("kamoku2$$")); });
    // Unlike rebuildAndCopy, this leaves the old rows behind in XXXX.
    if (!aaa.hasColumn("BUMON", "F4"))
        step(aaa, QStringLiteral("BUMON"), [&] { recreateKeepingRows(aaa, "BUMON", tables::bumon()); });
    // These run last and test their own tables themselves.
    zaisanSchema(aaa);
    taxTablesSchema(aaa);
}

void workFolderSchema(Database& www) {
    // Runs at every call, with createAll adding only the work tables that are missing.
    step(www, QStringLiteral("作業フォルダの表"), [&] { createAll(www, tables::workFolder()); });
    // A work kamoku lacking 前年実績 or still holding B00 is recreated in the work layout, its rows
    // copied by name.
    if (!www.hasColumn("kamoku", "前年実績") || www.hasColumn("kamoku", "B00"))
        step(www, QStringLiteral("作業用 kamoku"), [&] { recreateKeepingRows(www, "kamoku", tables::workKamoku()); });
    if (!www.hasColumn("TEKIYOU", "BMNFlg"))
        step(www, QStringLiteral("TEKIYOU"), [&] { www.exec("ALTER TABLE \"TEKIYOU\" ADD \"BMNFlg\" SMALLINT"); });
    // The second test sits inside the first, so it can only run in a call that has just rebuilt
    // Head from the 6-wide layout.
    if (widthOf(www, "Head", "職印１") == 6) {
        step(www, QStringLiteral("作業用 Head"),
             [&] { rebuildAndCopy(www, "Head", tables::workHead().renamed("Head$")); });
        if (widthOf(www, "Head", "法人名") == 40)
            step(www, QStringLiteral("作業用 Head"),
                 [&] { rebuildAndCopy(www, "Head", tables::workHead().renamed("Head$")); });
    }
}

} // namespace k9
