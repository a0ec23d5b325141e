// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/voucherstore.h"

#include "journal/journaltexts.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/tabledefs.h"

#include <limits>

namespace k9 {
namespace {

// Turns an unset optional into a null QVariant rather than 0, so the work table's tax and FlgW
// columns stay NULL when a line has no value.
QVariant intOrNull(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

// Reads only the first column of the first row; nullopt both when there is no row and when that
// value is NULL, as MAX(SNo) is over an empty range.
std::optional<int> firstInt(Statement& st) {
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    return static_cast<int>(st.integer(0));
}

// A query over the voucher list: `sql` holds "%1" where the unit condition goes and ?1 for
// the voucher number; the unit is bound as ?2.
std::optional<int> listQuery(Database& aaa, const VoucherList& list, const QString& sql,
                             std::optional<int> sNo) {
    // With a unit filter the SQL gets " AND FlgT = ?2"; without one, ?2 never appears in the
    // statement and is left unbound.
    const QString cond = list.unit ? QStringLiteral(" AND FlgT = ?2") : QString();
    Statement st = aaa.prepare(sql.arg(cond));
    // A missing number binds 0; every caller in this file passes one.
    if (sNo)
        st.bindInt(1, *sNo);
    else
        st.bindInt(1, 0);
    // ?2 is bound only when cond put it into the SQL.
    if (list.unit)
        st.bindInt(2, *list.unit);
    return firstInt(st);
}

// Built once on first use and shared by every later call; it also holds what the journal rows lack
// (account and sub-account names, default tax classes, tax class names, the unit's name), since
// wkdenpyo mirrors the screen rather than the journal.
const TableDef& workVoucherTable() {
    static const TableDef t = [] {
        // Width 0 is for types that take no width (INTEGER, FLOAT, DATE, MONEY).
        auto col = [](const char* n, const char* type, int width = 0) {
            return ColumnDef{QString::fromUtf8(n), QString::fromLatin1(type), width};
        };
        std::vector<ColumnDef> c = {col("SNo", "INTEGER"),
                                    col("Sub_No", "FLOAT"),
                                    col("Hizuke", "DATE"),
                                    col("Lcode", "CHARACTER", 5),
                                    col("Rcode", "CHARACTER", 5),
                                    col("LHcode", "CHARACTER", 3),
                                    col("RHcode", "CHARACTER", 3),
                                    col("Lkamoku", "CHARACTER", 40),
                                    col("Rkamoku", "CHARACTER", 40),
                                    col("LHkamoku", "CHARACTER", 20),
                                    col("RHkamoku", "CHARACTER", 20),
                                    col("LKingaku", "MONEY"),
                                    col("RKingaku", "MONEY"),
                                    col("tekiyou1", "CHARACTER", 40),
                                    col("tekiyou2", "CHARACTER", 40),
                                    col("LflgF", "INTEGER"),
                                    col("RflgF", "INTEGER"),
                                    col("LflgS", "INTEGER"),
                                    col("RflgS", "INTEGER"),
                                    col("LkubunS", "CHARACTER", 10),
                                    col("RkubunS", "CHARACTER", 10),
                                    col("flgT", "INTEGER"),
                                    col("flgU", "INTEGER"),
                                    col("flgV", "INTEGER"),
                                    col("flgW", "INTEGER"),
                                    col("flgBumon", "INTEGER"),
                                    col("Bumonmei", "CHARACTER", 20)};
        // The key is (SNo, Sub_No), the same pair that identifies a journal line.
        return TableDef{QStringLiteral("wkdenpyo"), c, {QStringLiteral("SNo"), QStringLiteral("Sub_No")}, {}};
    }();
    return t;
}

} // namespace

// Only the per-unit scheme narrows the range; any other scheme gets the default block [1,
// 0x7fffffff]. Example: unit 3 gives 30001 to 39999.
NumberBlock numberBlock(int scheme, int unit) {
    if (scheme != kSerialPerUnit)
        return {};
    // Unit 0 is checked first because the general formula would give it 1 to 9999; it gets 990001
    // upward instead.
    if (unit == 0)
        return {kAllocationBlockStart, 0x7fffffff};
    return {unit * kUnitBlock + 1, unit * kUnitBlock + kUnitBlock - 1};
}

// The MAX is taken over the block's range, whatever FlgT its lines carry. Example: block 30001 to
// 39999 with highest 30012 gives 30013; an empty block gives 30001; 39999 already used gives
// nullopt.
std::optional<int> nextVoucherNumber(Database& aaa, int scheme, int unit) {
    const NumberBlock block = numberBlock(scheme, unit);
    Statement st = aaa.prepare(QStringLiteral("SELECT MAX(SNo) FROM denpyou1 WHERE SNo BETWEEN ?1 AND ?2"));
    st.bindInt(1, block.first).bindInt(2, block.last);
    const std::optional<int> highest = firstInt(st);
    if (!highest)
        return block.first;
    // Returning before adding one also keeps the default block's last number, 0x7fffffff, from
    // overflowing.
    if (*highest >= block.last)
        return std::nullopt;
    return *highest + 1;
}

// LIMIT 1 stops at the first matching line; step() being true means a row was found.
bool voucherExists(Database& aaa, int sNo) {
    Statement st = aaa.prepare(QStringLiteral("SELECT 1 FROM denpyou1 WHERE SNo = ?1 LIMIT 1"));
    st.bindInt(1, sNo);
    return st.step();
}

// Reads every row of the number in Sub_No order and copies the stored fields into StoredLine.
// Names are not copied, so two reads compare only what is stored.
std::optional<StoredVoucher> readVoucher(Database& aaa, int sNo) {
    Statement st = aaa.prepare(QStringLiteral("SELECT %1 FROM denpyou1 WHERE SNo = ?1 ORDER BY Sub_No")
                                   .arg(journalrow::selectList()));
    st.bindInt(1, sNo);
    StoredVoucher v;
    while (st.step()) {
        const JournalRow r = journalrow::read(st);
        StoredLine l;
        l.subNo = static_cast<int>(r.subNo);
        l.lcode = r.lcode;
        l.rcode = r.rcode;
        l.lhcode = r.lhcode;
        l.rhcode = r.rhcode;
        l.lkingaku = r.lkingaku;
        l.rkingaku = r.rkingaku;
        l.tekiyou1 = r.tekiyou1;
        l.tekiyou2 = r.tekiyou2;
        l.lflgS = r.lflgS;
        l.rflgS = r.rflgS;
        l.flgT = r.flgT;
        l.flgU = r.flgU;
        l.flgV = r.flgV;
        l.flgW = r.flgW;
        // The header is taken from the first row only; later rows' date and flags are not compared
        // with it.
        if (v.lines.empty()) {
            v.header.sNo = sNo;
            v.header.date = r.hizuke;
            // A missing FlgT reads as unit 0; FlgU and FlgV count as set only when they are
            // exactly 1.
            v.header.unit = l.flgT.value_or(0);
            v.header.adjusting = l.flgU.value_or(0) == 1;
            v.header.unsettled = l.flgV.value_or(0) == 1;
        }
        v.lines.push_back(l);
    }
    // No rows means no voucher; unchangedSinceLoaded relies on this to see a deletion.
    if (v.lines.empty())
        return std::nullopt;
    return v;
}

// FlgU and FlgV are set only when the header flag is true and otherwise keep JournalRow's
// defaults, which readVoucher reads back as false unless they equal 1.
JournalRow journalRowOf(const VoucherHeader& header, const VoucherLine& l) {
    JournalRow r;
    r.sNo = header.sNo;
    r.subNo = l.subNo;
    r.hizuke = header.date;
    r.lcode = l.debit.code;
    r.rcode = l.credit.code;
    r.lhcode = l.debit.subCode;
    r.rhcode = l.credit.subCode;
    r.lkingaku = l.debit.amount;
    r.rkingaku = l.credit.amount;
    r.tekiyou1 = l.tekiyou1;
    r.tekiyou2 = l.tekiyou2;
    r.lflgS = l.debit.tax;
    r.rflgS = l.credit.tax;
    r.flgT = header.unit;
    if (header.adjusting)
        r.flgU = 1;
    if (header.unsettled)
        r.flgV = 1;
    r.flgW = l.flgW;
    return r;
}

int writeVoucher(Database& aaa, const VoucherHeader& header, const VoucherBuffer& buffer, bool replace) {
    Transaction tx(aaa, Transaction::Mode::Immediate);
    // Deleting before inserting removes every old line, including lines the new buffer no longer
    // has, so no stale Sub_No survives beside the new ones.
    if (replace) {
        Statement del = aaa.prepare(QStringLiteral("DELETE FROM denpyou1 WHERE SNo = ?1"));
        del.bindInt(1, header.sNo);
        del.run();
    }
    Statement ins = aaa.prepare(journalrow::insertSql());
    int written = 0;
    for (int row = 0; row < VoucherBuffer::size(); ++row) {
        const VoucherLine& l = buffer.line(row);
        // Lines without an amount are not written, so the stored Sub_No values can have gaps where
        // the buffer had empty lines.
        if (!l.hasAmount())
            continue;
        // One prepared insert is reused for every row; reset clears the previous step before the
        // next bind.
        ins.reset();
        journalrow::bind(ins, journalRowOf(header, l));
        ins.run();
        ++written;
    }
    // Committing only after every insert means an exception from run() leaves the transaction
    // uncommitted.
    tx.commit();
    return written;
}

// The header is taken by value so the allocated number can be put into it before writing.
int writeNewVoucher(Database& aaa, int scheme, VoucherHeader header, const VoucherBuffer& buffer) {
    // The number is taken under the write lock: two saves at the same moment get two numbers.
    Transaction tx(aaa, Transaction::Mode::Immediate);
    // Allocation and insert share this immediate transaction, so no other writer can take the same
    // number between them.
    const auto number = nextVoucherNumber(aaa, scheme, header.unit);
    if (!number)
        throw StoreError(journaltext::numberBlockFull(header.unit));
    header.sNo = *number;
    // The block's highest number plus one is free by construction; the check guards the rule
    // that a new voucher never takes over the lines of another.
    if (voucherExists(aaa, header.sNo))
        throw StoreError(QStringLiteral("伝票番号【%1】はすでに使われています。").arg(header.sNo));
    // replace is false: a new number has no lines to delete.
    writeVoucher(aaa, header, buffer, false);
    tx.commit();
    return header.sNo;
}

// The message names the voucher and says whether the deletion or the correction was left undone.
VoucherChangedError::VoucherChangedError(int sNo, Action action)
    : StoreError(
          QStringLiteral("伝票番号【%1】は、読み込んだ後にほかのウィンドウかプログラムで変更されています。"
                         "%2最新の内容を読み込み直します。")
              .arg(sNo)
              .arg(action == Action::Delete ? QStringLiteral("削除はせず、")
                                            : QStringLiteral("訂正は書き込まず、"))) {}

namespace {

// Under the caller's write transaction: whether the voucher's stored lines are still those
// read when it was shown.
bool unchangedSinceLoaded(Database& aaa, const StoredVoucher& asLoaded) {
    // Re-reads inside the caller's write transaction and compares only the stored lines; a deleted
    // voucher gives nullopt and so counts as changed.
    const std::optional<StoredVoucher> now = readVoucher(aaa, asLoaded.header.sNo);
    return now && now->lines == asLoaded.lines;
}

} // namespace

int writeCorrection(Database& aaa, const VoucherHeader& header, const VoucherBuffer& buffer,
                    const StoredVoucher& asLoaded) {
    Transaction tx(aaa, Transaction::Mode::Immediate);
    // The check and the write happen under the same write lock, so nothing can change the voucher
    // between them.
    if (!unchangedSinceLoaded(aaa, asLoaded))
        throw VoucherChangedError(asLoaded.header.sNo);
    const int written = writeVoucher(aaa, header, buffer, true);
    tx.commit();
    return written;
}

// Unlike the overload below, this one does not check for changes first; it returns 0 when no line
// carries the number.
int deleteVoucher(Database& aaa, int sNo) {
    Transaction tx(aaa, Transaction::Mode::Immediate);
    const int n = aaa.run(QStringLiteral("DELETE FROM denpyou1 WHERE SNo = ?1"), {sNo});
    tx.commit();
    return n;
}

int deleteVoucher(Database& aaa, const StoredVoucher& asLoaded) {
    Transaction tx(aaa, Transaction::Mode::Immediate);
    if (!unchangedSinceLoaded(aaa, asLoaded))
        throw VoucherChangedError(asLoaded.header.sNo, VoucherChangedError::Action::Delete);
    const int n = aaa.run(QStringLiteral("DELETE FROM denpyou1 WHERE SNo = ?1"), {asLoaded.header.sNo});
    tx.commit();
    return n;
}

// INT_MIN as ?1 makes ">=" match every number, so this gives the lowest number in the list.
std::optional<int> firstVoucher(Database& aaa, const VoucherList& list) {
    return listQuery(aaa, list,
                     QStringLiteral("SELECT SNo FROM denpyou1 WHERE SNo >= ?1%1 ORDER BY SNo LIMIT 1"),
                     std::numeric_limits<int>::min());
}

// INT_MAX makes "<=" match every number, so this gives the highest one.
std::optional<int> lastVoucher(Database& aaa, const VoucherList& list) {
    return listQuery(aaa, list,
                     QStringLiteral("SELECT SNo FROM denpyou1 WHERE SNo <= ?1%1 ORDER BY SNo DESC LIMIT 1"),
                     std::numeric_limits<int>::max());
}

// Strictly greater than sNo; nullopt past the last voucher. sNo itself need not exist.
std::optional<int> voucherAfter(Database& aaa, const VoucherList& list, int sNo) {
    return listQuery(aaa, list,
                     QStringLiteral("SELECT SNo FROM denpyou1 WHERE SNo > ?1%1 ORDER BY SNo LIMIT 1"), sNo);
}

std::optional<int> voucherBefore(Database& aaa, const VoucherList& list, int sNo) {
    return listQuery(aaa, list,
                     QStringLiteral("SELECT SNo FROM denpyou1 WHERE SNo < ?1%1 ORDER BY SNo DESC LIMIT 1"),
                     sNo);
}

// True only when the number exists and, with a unit filter, carries that FlgT.
bool voucherInList(Database& aaa, const VoucherList& list, int sNo) {
    return listQuery(aaa, list, QStringLiteral("SELECT SNo FROM denpyou1 WHERE SNo = ?1%1 LIMIT 1"), sNo)
        .has_value();
}

// Counts distinct numbers, not lines; here the unit is bound as ?1 because this SQL is not built
// by listQuery.
int countVouchers(Database& aaa, const VoucherList& list) {
    Statement st =
        aaa.prepare(list.unit ? QStringLiteral("SELECT COUNT(DISTINCT SNo) FROM denpyou1 WHERE FlgT = ?1")
                              : QStringLiteral("SELECT COUNT(DISTINCT SNo) FROM denpyou1"));
    if (list.unit)
        st.bindInt(1, *list.unit);
    return firstInt(st).value_or(0);
}

// After the table is recreated the schema cache is invalidated, so later inserts such as insertRow
// work from the new table's columns.
void recreateWorkVoucherTable(Database& www) {
    www.exec(QStringLiteral("DROP TABLE IF EXISTS wkdenpyo"));
    www.exec(createTableSql(workVoucherTable()));
    www.invalidateSchemaCache();
}

// Unlike writeVoucher, every buffer line is written, empty ones included, so the table always
// holds the whole screen; Hizuke is not filled, and flgT and flgBumon both carry the unit.
void writeWorkVoucherTable(Database& www, const VoucherBuffer& buffer, int sNo, int unit,
                           const QString& unitName, bool adjusting, bool unsettled) {
    Transaction tx(www);
    www.exec(QStringLiteral("DELETE FROM wkdenpyo"));
    const QString table = QStringLiteral("wkdenpyo");
    for (int row = 0; row < VoucherBuffer::size(); ++row) {
        const VoucherLine& l = buffer.line(row);
        www.insertRow(table, {{"SNo", sNo},
                              {"Sub_No", l.subNo},
                              {"Lcode", l.debit.code},
                              {"Rcode", l.credit.code},
                              {"LHcode", l.debit.subCode},
                              {"RHcode", l.credit.subCode},
                              {"Lkamoku", l.debit.name},
                              {"Rkamoku", l.credit.name},
                              {"LHkamoku", l.debit.subName},
                              {"RHkamoku", l.credit.subName},
                              {"LKingaku", l.debit.amount.toVariant()},
                              {"RKingaku", l.credit.amount.toVariant()},
                              {"tekiyou1", l.tekiyou1},
                              {"tekiyou2", l.tekiyou2},
                              {"LflgF", intOrNull(l.debit.defaultTax)},
                              {"RflgF", intOrNull(l.credit.defaultTax)},
                              {"LflgS", intOrNull(l.debit.tax)},
                              {"RflgS", intOrNull(l.credit.tax)},
                              {"LkubunS", l.debit.taxName},
                              {"RkubunS", l.credit.taxName},
                              {"flgT", unit},
                              {"flgU", adjusting ? QVariant(1) : QVariant()},
                              {"flgV", unsettled ? QVariant(1) : QVariant()},
                              {"flgW", intOrNull(l.flgW)},
                              {"flgBumon", unit},
                              {"Bumonmei", unitName}});
    }
    tx.commit();
}

} // namespace k9
