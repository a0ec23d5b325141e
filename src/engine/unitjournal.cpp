// SPDX-License-Identifier: GPL-3.0-or-later
// The selected unit's view of the journal, with common lines apportioned.
#include "engine/unitjournal.h"

#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/session.h"
#include "store/tabledefs.h"

namespace k9 {
namespace {

// Returns the column's zero-based position in the denpyou1 column list, which is also its column
// in the SELECT and one less than its bound parameter. A name not in the list raises StoreError
// instead of giving a wrong position.
int positionOf(const QStringList& names, const char* name) {
    const auto i = names.indexOf(QLatin1String(name));
    if (i < 0)
        throw StoreError(QStringLiteral("仕訳の列 %1 がありません。").arg(QLatin1String(name)));
    return static_cast<int>(i);
}

// The schema name the data folder is attached under. Every statement that reads the data folder's
// journal through the work connection uses it as a qualifier.
constexpr const char* kDataAlias = kAttachedDataFolder;

// Work folders made before the work journal kept only its date index still carry the
// account indexes of the data folder's journal, which only slow the rewrite down.
void dropAccountIndexes(Database& www) {
    www.exec(QStringLiteral(
        "DROP INDEX IF EXISTS main.\"denpyou1.LcodeT\"; DROP INDEX IF EXISTS main.\"denpyou1.RcodeT\""));
}

// The unit's view written with one INSERT … SELECT from the attached data folder.
int writeInOneStatement(Database& aaa, Database& www, int unit) {
    // `allocation` is declared before `function`, so it outlives the registered k9_share, which
    // reads it through a pointer while the INSERT runs.
    const AllocationAccounts allocation = AllocationAccounts::load(aaa);
    ShareFunction function(www, allocation);
    const QStringList names = tables::denpyou1().columnNames();
    QStringList select;
    for (const auto& n : names) {
        // Each amount becomes the unit's share when k9_share gave one, otherwise the line's own
        // amount. FlgT is bound to ?1, so every written line carries the unit. All other columns
        // are copied as they stand.
        if (n == QLatin1String("Lkingaku") || n == QLatin1String("Rkingaku"))
            select << QStringLiteral("IFNULL(s,%1)").arg(quoteId(n));
        else if (n == QLatin1String("FlgT"))
            select << QStringLiteral("?1");
        else
            select << quoteId(n);
    }
    // A common line (FlgT 0 or empty) takes the unit's share; one whose amounts are both 0 or
    // empty afterwards is left out.
    const QString source =
        unit == 0
            ? QStringLiteral("SELECT *, NULL AS s, IFNULL(\"FlgT\",0)=0 AS common FROM %1.\"denpyou1\"")
                  .arg(QString::fromLatin1(kDataAlias))
            : QStringLiteral("SELECT *, CASE WHEN IFNULL(\"FlgT\",0)=0 THEN k9_share(\"Lcode\",\"Rcode\","
                             "\"Lkingaku\",\"Rkingaku\",?1) END AS s, IFNULL(\"FlgT\",0)=0 AS common FROM "
                             "%1.\"denpyou1\" WHERE IFNULL(\"FlgT\",0)=0 OR \"FlgT\"=?1")
                  .arg(QString::fromLatin1(kDataAlias));
    // Only common lines can be dropped. For example, a common line of 1000/1000 whose share for
    // unit 3 is 0 fails the NOT and is left out. A unit's own line with zero amounts is kept. For
    // unit 0, s is NULL, so a common line is dropped only when its own amounts are both 0 or
    // empty.
    const QString sql =
        QStringLiteral("INSERT INTO main.\"denpyou1\" (%1) SELECT %2 FROM (%3) WHERE NOT (common "
                       "AND IFNULL(IFNULL(s,\"Lkingaku\"),0)=0 AND IFNULL(IFNULL(s,\"Rkingaku\"),0)=0) "
                       "ORDER BY \"SNo\",\"Sub_No\"")
            .arg(quotedIdList(names), select.join(','), source);
    // The single parameter fills every ?1: the FlgT value, the unit passed to k9_share, and the
    // WHERE on FlgT.
    return refillWorkJournal(www, sql, {unit});
}

} // namespace

// The function is registered as deterministic with five arguments. Its lambda captures `this`, so
// each call reaches this object's memo.
ShareFunction::ShareFunction(Database& www, const AllocationAccounts& accounts)
    : m_function(www, "k9_share", 5, SqlFunctionScope::Kind::Deterministic,
                 [this](const SqlArguments& args, SqlResult& result) { share(args, result); }) {
    m_memo.accounts = &accounts; // read only when a statement calls the function
}

// The argument order follows the SQL call: Lcode, Rcode, Lkingaku, Rkingaku, unit.
void ShareFunction::share(const SqlArguments& args, SqlResult& result) {
    const int unit = args.int32(4);
    const std::string_view lcode = args.textView(0);
    const std::string_view rcode = args.textView(1);
    const Money left = args.money(2);
    const Money right = args.money(3);
    // Shares are recomputed only when one of the four line values differs from the last call.
    // Repeated calls for the same line reuse one apportioning.
    if (!m_memo.valid || m_memo.lcode != lcode || m_memo.rcode != rcode || !(m_memo.left == left) ||
        !(m_memo.right == right)) {
        m_memo.shares = m_memo.accounts->apportion(lcode, rcode, left, right);
        m_memo.lcode.assign(lcode);
        m_memo.rcode.assign(rcode);
        m_memo.left = left;
        m_memo.right = right;
        m_memo.valid = true;
    }
    const CommonLineShares& s = m_memo.shares;
    // NULL makes the IFNULL in the select keep the line's own amounts. The shares are indexed by
    // the unit number itself, so only 1..kAllocationSlots are read.
    if (!s.apportioned || unit < 1 || unit > kAllocationSlots) {
        result.setNull();
        return;
    }
    const Money m = s.shares[static_cast<size_t>(unit)];
    // A whole-yen share is returned as an integer, for example 1500 rather than 1500.0. Anything
    // else is returned as a real.
    if (m.isWholeYen())
        result.setInteger(m.yen());
    else
        result.setReal(m.toDouble());
}

int refillWorkJournal(Database& www, const QString& insertSql, const std::vector<QVariant>& params) {
    // The work folder's denpyou1 definition is looked up once. If it is missing, the initializer
    // throws, so the static stays uninitialised and the next call looks again.
    static const TableDef work = []() -> TableDef {
        for (const TableDef& t : tables::workFolder())
            if (t.name == QLatin1String("denpyou1"))
                return t;
        throw StoreError(QStringLiteral("作業フォルダの仕訳の定義がありません。"));
    }();
    // The order matters. Old account indexes and all rows go first, then the date index is dropped
    // so the INSERT runs without maintaining it. The index is built again afterwards. The note is
    // cleared before commit, so the rows and the cleared note commit together.
    Transaction tx(www);
    dropAccountIndexes(www);
    www.exec(QStringLiteral("DELETE FROM main.\"denpyou1\""));
    for (const auto& index : work.indexes)
        www.exec(QStringLiteral("DROP INDEX IF EXISTS main.%1")
                     .arg(quoteId(indexStorageName(work.name, index.name))));
    const int written = www.run(insertSql, params);
    for (const QString& sql : createIndexSql(work))
        www.exec(sql);
    noteWorkJournalWritten(www);
    tx.commit();
    return written;
}

bool dataFolderAttached(Database& www) {
    return www.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_database_list WHERE name=?1"),
                      {QString::fromLatin1(kDataAlias)})
               .toInt() > 0;
}

AttachedDataFolder::AttachedDataFolder(Database& www, Database& aaa) : m_www(www) {
    // SQLite does not allow ATTACH inside a transaction. Attaching is also skipped for a data
    // connection without a file name and when the folder is already attached. In each of these
    // cases m_attached stays false.
    if (www.inTransaction() || aaa.fileName().isEmpty() || dataFolderAttached(www))
        return;
    www.run(QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(QString::fromLatin1(kDataAlias)),
            {aaa.fileName()});
    m_attached = true;
}

AttachedDataFolder::~AttachedDataFolder() {
    // Only an attachment this object made is detached, and never inside a transaction. The literal
    // name must match kAttachedDataFolder. A failed DETACH is ignored, because a destructor must
    // not throw.
    if (m_attached && !m_www.inTransaction())
        m_www.execIgnoringFailure("DETACH DATABASE k9data");
}

int buildUnitJournal(Database& aaa, Database& www, int unit) {
    // When the folder is attached, the single INSERT … SELECT is used. Otherwise the lines are
    // copied one by one between the two connections with the same rules.
    if (dataFolderAttached(www))
        return writeInOneStatement(aaa, www, unit);
    const AllocationAccounts allocation = AllocationAccounts::load(aaa);
    const QStringList names = tables::denpyou1().columnNames();
    const int lcode = positionOf(names, "Lcode");
    const int rcode = positionOf(names, "Rcode");
    const int lamount = positionOf(names, "Lkingaku");
    const int ramount = positionOf(names, "Rkingaku");
    const int flgT = positionOf(names, "FlgT");
    const int count = static_cast<int>(names.size());

    // A line without FlgT is a common line, as empty flags count as 0.
    QString select = QStringLiteral("SELECT %1 FROM \"denpyou1\"").arg(quotedIdList(names));
    if (unit != 0)
        select += QStringLiteral(" WHERE IFNULL(\"FlgT\",0)=0 OR \"FlgT\"=?1");
    select += QStringLiteral(" ORDER BY \"SNo\",\"Sub_No\"");
    // There is one placeholder per column, ?1..?count, in column-list order. The bind loop below
    // relies on parameter i+1 matching column i.
    QStringList marks;
    for (int i = 1; i <= count; ++i)
        marks << QStringLiteral("?%1").arg(i);

    Transaction tx(www);
    dropAccountIndexes(www);
    www.exec(QStringLiteral("DELETE FROM \"denpyou1\""));
    // Clearing the note here, inside the transaction, means a failure before commit leaves both
    // the old rows and the note in place.
    noteWorkJournalWritten(www);
    int written = 0;
    {
        auto read = aaa.prepare(select);
        if (unit != 0)
            read.bindInt(1, unit);
        auto write = www.prepare(QStringLiteral("INSERT INTO \"denpyou1\" (%1) VALUES (%2)")
                                     .arg(quotedIdList(names), marks.join(',')));
        while (read.step()) {
            const bool common = read.integer(flgT) == 0; // NULL reads as 0
            Money left = read.money(lamount);
            Money right = read.money(ramount);
            bool apportioned = false;
            if (unit != 0 && common) {
                const CommonLineShares shares = allocation.apportion(
                    read.text(lcode).toStdString(), read.text(rcode).toStdString(), left, right);
                if (shares.apportioned) {
                    left = right = shares.shares[static_cast<size_t>(unit)];
                    apportioned = true;
                }
            }
            // This mirrors the one-statement path. Zero common lines are dropped for unit 0 too,
            // while a unit's own zero lines are kept.
            if (common && left.raw() == 0 && right.raw() == 0)
                continue;
            for (int i = 0; i < count; ++i) {
                // FlgT is always rewritten to the unit. Amounts are replaced only when the line
                // was apportioned. Every other column is copied from the read row.
                if (i == flgT)
                    write.bindInt(i + 1, unit);
                else if (apportioned && i == lamount)
                    write.bindMoney(i + 1, left);
                else if (apportioned && i == ramount)
                    write.bindMoney(i + 1, right);
                else
                    write.bindFrom(i + 1, read, i);
            }
            write.run();
            ++written;
        }
    }
    tx.commit();
    return written;
}

// The allocation accounts are loaded once here and used for every line of each forEach.
UnitJournalSource::UnitJournalSource(Database& aaa, int unit)
    : m_aaa(aaa), m_unit(unit), m_allocation(AllocationAccounts::load(aaa)) {}

void UnitJournalSource::forEach(const totals::JournalVisitor& visit) {
    QString select = QStringLiteral("SELECT %1 FROM \"denpyou1\"").arg(journalrow::selectList());
    if (m_unit != 0)
        select += QStringLiteral(" WHERE IFNULL(\"FlgT\",0)=0 OR \"FlgT\"=?1");
    select += QStringLiteral(" ORDER BY \"SNo\",\"Sub_No\"");
    Statement read = m_aaa.prepare(select);
    if (m_unit != 0)
        read.bindInt(1, m_unit);
    totals::JournalLine line;
    while (read.step()) {
        // The same JournalLine is refilled for each row, so a visitor that keeps a line must copy
        // it.
        totals::readJournalLine(read, line);
        // A line without FlgT is a common line, as empty flags count as 0.
        const bool common = read.int32(journalrow::FlgT) == 0;
        if (!common) {
            visit(line);
            continue;
        }
        // Unit 0, and any unit outside 1..kAllocationSlots, passes common lines with their own
        // amounts. Only the zero check below still applies to them.
        if (m_unit > 0 && m_unit <= kAllocationSlots) {
            const CommonLineShares shares =
                m_allocation.apportion(line.lcode, line.rcode, line.lAmount, line.rAmount);
            if (shares.apportioned)
                line.lAmount = line.rAmount = shares.shares[static_cast<size_t>(m_unit)];
        }
        if (line.lAmount.raw() == 0 && line.rAmount.raw() == 0)
            continue;
        visit(line);
    }
}

int buildUnitJournal(Session& session) {
    // A negative currentUnit means no unit is selected.
    if (session.currentUnit < 0)
        throw StoreError(QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。"));
    return buildUnitJournal(session.aaa, session.www, session.currentUnit);
}

} // namespace k9
