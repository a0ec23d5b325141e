// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/journalrenumber.h"

#include "store/database.h"
#include "store/errors.h"
#include "store/pagecache.h"
#include "store/schema.h"
#include "store/tabledefs.h"

#include <QDate>

namespace k9 {

RenumberResult renumberJournalByDate(Database& aaa, int scheme, int maxUnit,
                                     const std::function<void()>& midway) {
    const TableDef& journal = tables::denpyou1();
    const QString work = QStringLiteral("WTBL7");
    RenumberResult result;
    Transaction tx(aaa, Transaction::Mode::Immediate);
    const PageCacheScope cache(aaa, 65536);
    // Any table named WTBL7 already present is dropped before the scratch copy is created.
    dropTableIfExists(aaa, work);
    TableDef bare = journal.renamed(work);
    // The scratch copy has no indexes. The journal's full definition is passed to createTable once
    // the copy has replaced denpyou1.
    bare.indexes.clear();
    createTable(aaa, bare);

    const QStringList names = journal.columnNames();
    // The SELECT lists the columns in names order, so read column i is names[i]. The extra
    // IFNULL(FlgT,0) sits at index names.size().
    const int sNo = static_cast<int>(names.indexOf(QStringLiteral("SNo")));
    const int subNo = static_cast<int>(names.indexOf(QStringLiteral("Sub_No")));
    const int date = static_cast<int>(names.indexOf(QStringLiteral("hizuke")));
    const int unitColumn = static_cast<int>(names.indexOf(QStringLiteral("FlgT")));
    QStringList quoted, marks;
    for (const auto& n : names) {
        quoted << quoteId(n);
        marks << QStringLiteral("?%1").arg(marks.size() + 1);
    }
    const bool perUnit = scheme == 1;
    // The starting count of lines sets the midway point and the completeness check before the
    // swap.
    const int total = aaa.rowCount(QStringLiteral("denpyou1"));
    // One read in the order of the numbering: per unit, the units one after the other.
    QString select = QStringLiteral("SELECT %1,IFNULL(\"FlgT\",0) FROM \"denpyou1\"").arg(quoted.join(','));
    // Per unit, only units 0..maxUnit are read, grouped by unit first. Other units are copied in
    // the second read below.
    if (perUnit)
        select += QStringLiteral(" WHERE IFNULL(\"FlgT\",0) BETWEEN 0 AND ?1 ORDER BY IFNULL(\"FlgT\",0),"
                                 "\"hizuke\",\"SNo\",\"Sub_No\"");
    else
        select += QStringLiteral(" ORDER BY \"hizuke\",\"SNo\",\"Sub_No\"");
    Statement write = aaa.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoteId(work), quoted.join(','), marks.join(',')));
    const auto copied = [&] {
        ++result.lines;
        // Runs once, on line total/2 + 1. For example, with 10 lines it runs after the 6th. With
        // an empty journal it never runs.
        if (midway && result.lines == total / 2 + 1)
            midway();
    };
    {
        Statement read = aaa.prepare(select);
        if (perUnit)
            read.bindInt(1, maxUnit);
        const int unitAt = static_cast<int>(names.size());
        long long number = 0, sub = 0, lastSNo = 0;
        int lastUnit = -1;
        QString lastDate;
        bool first = true;
        while (read.step()) {
            // Under one serial every line counts as unit 0, so the count never restarts.
            const int unit = perUnit ? static_cast<int>(read.integer(unitAt)) : 0;
            // A new unit restarts the count, so each unit's vouchers begin again at 1.
            if (unit != lastUnit) {
                number = 0;
                first = true;
                lastUnit = unit;
            }
            const long long oldSNo = read.integer(sNo);
            const QString day = read.text(date);
            // A change of old number or of date starts a new voucher. Two vouchers with the same
            // old number on different days are therefore numbered apart.
            if (first || oldSNo != lastSNo || day != lastDate) {
                ++number;
                ++result.vouchers;
                sub = 0;
            }
            first = false;
            lastSNo = oldSNo;
            lastDate = day;
            // A unit's block holds 9,999 numbers; one more would take the next unit's.
            if (perUnit && number > 9999)
                throw StoreError(
                    QStringLiteral("部門 %1 の伝票が 9,999 件を超えますので、部門別の連番では伝票番号を"
                                   "付け直せません。全体の連番をお使いください。")
                        .arg(unit));
            // For example, the 42nd voucher is 42 under one serial. Per unit it is 30042 for unit
            // 3 and 990042 for unit 0.
            const long long newSNo = !perUnit    ? number
                                     : unit == 0 ? 990000 + number
                                                 : unit * 10000LL + number;
            // Only SNo and Sub_No are replaced; every other column is copied as read.
            for (int i = 0; i < names.size(); ++i) {
                if (i == sNo)
                    write.bindInt(i + 1, newSNo);
                else if (i == subNo)
                    write.bindInt(i + 1, ++sub);
                else
                    write.bindFrom(i + 1, read, i);
            }
            write.run();
            copied();
        }
    }
    // Lines of units outside the register keep their numbers, so that nothing is lost.
    if (perUnit) {
        // Negative units and units above maxUnit are copied with their old numbers and listed in
        // unknownUnitLines.
        Statement read = aaa.prepare(QStringLiteral("SELECT %1 FROM \"denpyou1\" WHERE IFNULL(\"FlgT\",0)<0 "
                                                    "OR IFNULL(\"FlgT\",0)>?1 ORDER BY \"SNo\",\"Sub_No\"")
                                         .arg(quoted.join(',')));
        read.bindInt(1, maxUnit);
        long long lastSNo = 0;
        bool first = true;
        while (read.step()) {
            for (int i = 0; i < names.size(); ++i)
                write.bindFrom(i + 1, read, i);
            write.run();
            copied();
            // A change of SNo counts a new voucher, since these lines keep their old numbers.
            if (first || read.integer(sNo) != lastSNo)
                ++result.vouchers;
            first = false;
            lastSNo = read.integer(sNo);
            result.unknownUnitLines << QStringLiteral("伝票番号 %1 行 %2 日付 %3 部門 %4")
                                           .arg(read.integer(sNo))
                                           .arg(read.integer(subNo))
                                           .arg(read.date(date).toString(QStringLiteral("yyyy/MM/dd")))
                                           .arg(read.integer(unitColumn));
        }
    }
    // Any line not copied stops the run before denpyou1 is touched. The throw rolls back the
    // transaction.
    if (result.lines != total)
        throw StoreError(
            QStringLiteral("仕訳の一部を写せませんでしたので、伝票番号の振り直しを中止しました。"));
    // The swap happens inside the transaction and is committed last, so the old journal stays
    // until everything succeeds.
    dropTableIfExists(aaa, QStringLiteral("denpyou1"));
    renameTable(aaa, work, QStringLiteral("denpyou1"));
    createTable(aaa, journal);
    // The cached schema is refreshed because denpyou1 was dropped and replaced by the renamed
    // table.
    aaa.invalidateSchemaCache();
    tx.commit();
    return result;
}

} // namespace k9
