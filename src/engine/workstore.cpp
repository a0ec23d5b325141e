// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the work chart and journal, and writing the engine's figures back.
#include "engine/workstore.h"

#include "engine/workjournal.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/schema.h"
#include "store/yearheader.h"

namespace k9::totals {
namespace {

const QStringList& flagColumns() {
    // The order is fixed: readFiguresAndFlags reads FlgA first and then the other six in this
    // order.
    static const QStringList names = {"FlgA", "FlgB", "FlgC", "FlgD", "FlgE", "FlgG", "FlgH"};
    return names;
}

QStringList amountColumns() {
    QStringList names;
    for (const auto& n : amountColumnNames())
        names << n;
    return names;
}

// Codes are trimmed of blanks so they compare equal to the trimmed codes of journal lines.
std::string codeText(const Statement& st, int i) {
    return std::string(trimBlanks(st.text(i).toStdString()));
}

// Reads the flags, the sixteen amounts and 比 starting at column `first`.
void readFiguresAndFlags(const Statement& st, int first, ChartLine& line) {
    // FlgA stays optional, with NULL kept as nullopt. The layout from `first` is FlgA, then
    // FlgB..FlgH at first+1..first+6, the kAmountCount amounts from first+7, and 比 right after
    // them. With first 4, FlgB sits at 5 and the amounts start at 11.
    line.flgA = st.isNull(first) ? std::nullopt : std::optional<int>(static_cast<int>(st.integer(first)));
    int* ints[] = {&line.flgB, &line.flgC, &line.flgD, &line.flgE, &line.flgG, &line.flgH};
    for (int k = 0; k < 6; ++k)
        *ints[k] = static_cast<int>(st.integer(first + 1 + k));
    const int amounts = first + 7;
    for (int c = 0; c < kAmountCount; ++c)
        line.amounts.values[c] = st.money(amounts + c);
    const int ratio = amounts + kAmountCount;
    line.ratio = st.isNull(ratio) ? std::nullopt : std::optional<double>(st.real(ratio));
}

std::vector<ChartLine> loadLines(Database& www, const QString& table, bool fund) {
    if (!www.tableExists(table))
        throw StoreError(QStringLiteral("作業フォルダに表 %1 がありません。").arg(table));
    // The columns are row key, SNo (or a constant 0 for the account chart), code and name, which
    // is why the figures start at column 4. Fund lines are ordered by SNo, accounts by code.
    const QString head = rowKeyColumn() + (fund ? QStringLiteral(",\"SNo\",\"code\",\"科目名\",")
                                                : QStringLiteral(",0,\"code\",\"科目名\","));
    const QString sql =
        QStringLiteral("SELECT %1%2,%3,%4 FROM %5 ORDER BY %6")
            .arg(head, quotedIdList(flagColumns()), quotedIdList(amountColumns()), quoteId(ratioColumnName()),
                 quoteId(table), fund ? QStringLiteral("\"SNo\"") : QStringLiteral("\"code\""));
    Statement st = www.prepare(sql);
    std::vector<ChartLine> lines;
    while (st.step()) {
        ChartLine line;
        line.rowKey = st.rowKey(0);
        line.sNo = st.integer(1);
        line.code = codeText(st, 2);
        line.name = st.text(3);
        readFiguresAndFlags(st, 4, line);
        lines.push_back(std::move(line));
    }
    return lines;
}

void storeLines(Database& www, const QString& table, const std::vector<ChartLine>& lines) {
    QStringList sets;
    // Only the amounts and 比 are written back, matched by row key. Parameters 1..kAmountCount are
    // the amounts, the next is 比, and rowParam is the one after.
    const QStringList names = amountColumns() << ratioColumnName();
    for (int i = 0; i < names.size(); ++i)
        sets << QStringLiteral("%1=?%2").arg(quoteId(names[i])).arg(i + 1);
    const int rowParam = static_cast<int>(names.size()) + 1;
    Statement st = www.prepare(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteId(table), sets.join(','), rowKeyIs(rowParam)));
    for (const auto& line : lines) {
        for (int c = 0; c < kAmountCount; ++c)
            st.bindMoney(c + 1, line.amounts.values[c]);
        if (line.ratio)
            st.bind(kAmountCount + 1, *line.ratio);
        else
            st.bindNull(kAmountCount + 1);
        st.bindRowKey(rowParam, line.rowKey);
        st.run();
    }
}

ColumnDef column(const char* name, const char* type, int width = 0) {
    // The name is read as UTF-8 because column names may be Japanese. The width defaults to 0.
    return {QString::fromUtf8(name), QString::fromLatin1(type), width};
}
} // namespace

const TableDef& descriptionSummaryTable() {
    // The definition is built once and returned by reference on every call.
    static const TableDef t{QStringLiteral("WTBL7"),
                            {column("code", "CHARACTER", 5), column("FlgC", "INTEGER"),
                             column("FlgH", "INTEGER"), column("tekiyoumei", "CHARACTER", 40),
                             column("kin0", "MONEY"), column("kinL", "MONEY"), column("kinR", "MONEY"),
                             column("kin1", "MONEY"), column("kin2", "MONEY"), column("Cnt", "INTEGER")},
                            {QStringLiteral("code"), QStringLiteral("FlgC"), QStringLiteral("tekiyoumei")},
                            {}};
    return t;
}

const TableDef& inventoryListTable() {
    static const TableDef t{QStringLiteral("WTBL"),
                            {column("code", "CHARACTER", 5), column("FlgA", "SMALLINT"),
                             column("FlgE", "SMALLINT"), column("kamokumei", "CHARACTER", 50),
                             column("kingaku", "FLOAT")},
                            {},
                            {}};
    return t;
}

std::vector<ChartLine> loadAccounts(Database& www) {
    return loadLines(www, QStringLiteral("kamoku"), false);
}

std::vector<ChartLine> loadFundLines(Database& www) {
    return loadLines(www, QStringLiteral("kamoku2"), true);
}

std::vector<SubAccountLine> loadSubAccounts(Database& www) {
    if (!www.tableExists(QStringLiteral("hojokamoku")))
        throw StoreError(QStringLiteral("作業フォルダに表 hojokamoku がありません。"));
    // Sub-accounts are read in (account code, sub-account code) order. 期首繰越 is read here but never
    // written back by storeSubAccountFigures.
    Statement st = www.prepare(
        QStringLiteral(
            "SELECT %1,\"kamoku_CD\",\"hojo_CD\",\"期首繰越\",\"前残高\",\"借方\",\"貸方\",\"残高\","
            "\"残高合計\" FROM \"hojokamoku\" ORDER BY \"kamoku_CD\",\"hojo_CD\"")
            .arg(rowKeyColumn()));
    std::vector<SubAccountLine> subs;
    while (st.step()) {
        SubAccountLine s;
        s.rowKey = st.rowKey(0);
        s.accountCode = codeText(st, 1);
        s.code = codeText(st, 2);
        s.opening = st.money(3);
        s.before = st.money(4);
        s.debit = st.money(5);
        s.credit = st.money(6);
        s.net = st.money(7);
        s.closing = st.money(8);
        subs.push_back(std::move(s));
    }
    return subs;
}

ChartRows loadWorkChart(Database& www) {
    // Any of the three tables missing raises StoreError, so a partly built chart is never
    // returned.
    return {loadAccounts(www), loadFundLines(www), loadSubAccounts(www)};
}

void readJournalLine(const Statement& st, JournalLine& line) {
    namespace col = journalrow;
    // The statement must select journalrow::selectList(), because fields are read by its fixed
    // positions. Codes are trimmed on both sides, the description only at the end.
    line.sNo = st.integer(col::SNo);
    line.subNo = st.integer(col::SubNo);
    line.day = dayNumberFromIso(st.textView(col::Hizuke));
    line.lcode = trimBlanks(st.textView(col::Lcode));
    line.rcode = trimBlanks(st.textView(col::Rcode));
    line.lhcode = trimBlanks(st.textView(col::LHcode));
    line.rhcode = trimBlanks(st.textView(col::RHcode));
    line.lAmount = st.money(col::Lkingaku);
    line.rAmount = st.money(col::Rkingaku);
    line.tekiyou1 = trimTrailingBlanks(st.textView(col::Tekiyou1));
    line.flgU = st.int32(col::FlgU);
    line.flgV = st.int32(col::FlgV);
}

void WorkJournalSource::forEach(const JournalVisitor& visit) {
    // A pending note raises StoreError instead of reading the emptied journal as if the period had
    // no lines.
    requireWrittenWorkJournal(m_www);
    Statement read =
        m_www.prepare(QStringLiteral("SELECT %1 FROM \"denpyou1\"").arg(journalrow::selectList()));
    JournalLine line;
    while (read.step()) {
        readJournalLine(read, line);
        visit(line);
    }
}

void storeAccountFigures(Database& www, const std::vector<ChartLine>& accounts) {
    storeLines(www, QStringLiteral("kamoku"), accounts);
}

void storeFundFigures(Database& www, const std::vector<ChartLine>& fundLines) {
    storeLines(www, QStringLiteral("kamoku2"), fundLines);
}

void storeSubAccountFigures(Database& www, const std::vector<SubAccountLine>& subAccounts) {
    Statement st =
        www.prepare(QStringLiteral("UPDATE \"hojokamoku\" SET \"前残高\"=?1,\"借方\"=?2,\"貸方\"=?3,"
                                   "\"残高\"=?4,\"残高合計\"=?5 WHERE %1")
                        .arg(rowKeyIs(6)));
    for (const auto& s : subAccounts) {
        st.bindMoney(1, s.before).bindMoney(2, s.debit).bindMoney(3, s.credit).bindMoney(4, s.net);
        st.bindMoney(5, s.closing).bindRowKey(6, s.rowKey);
        st.run();
    }
}

void storeDescriptionSummary(Database& www, const std::vector<ChartLine>& accounts,
                             const std::vector<DescriptionRow>& rows) {
    const TableDef& def = descriptionSummaryTable();
    // The table is dropped and created again on each call, so it holds only this run's rows. Each
    // row's `account` must index into `accounts`.
    dropTableIfExists(www, def.name);
    createTable(www, def);
    Statement st =
        www.prepare(QStringLiteral("INSERT INTO \"WTBL7\" (%1) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)")
                        .arg(quotedIdList(def.columnNames())));
    for (const auto& r : rows) {
        const ChartLine& account = accounts[r.account];
        st.bindText(1, QString::fromStdString(account.code))
            .bindInt(2, account.flgC)
            .bindInt(3, account.flgH);
        st.bindText(4, QString::fromStdString(r.group));
        // The kin columns in order receive the before balance, debit, credit, closing balance and
        // change, and Cnt the number of lines.
        st.bindMoney(5, r.before).bindMoney(6, r.debit).bindMoney(7, r.credit).bindMoney(8, r.closing);
        st.bindMoney(9, r.change).bindInt(10, r.count);
        st.run();
    }
}

void storeInventoryList(Database& www, const std::vector<InventoryRow>& rows) {
    const TableDef& def = inventoryListTable();
    dropTableIfExists(www, def.name);
    createTable(www, def);
    Statement st =
        www.prepare(QStringLiteral("INSERT INTO \"WTBL\" (\"code\",\"FlgA\",\"FlgE\",\"kamokumei\","
                                   "\"kingaku\") VALUES (NULL,?1,?2,?3,?4)"));
    for (const auto& r : rows) {
        // Each absent optional and an empty label are stored as NULL. The code column is always
        // NULL, and the label is cut to the column's width of 50 with cp932::truncate.
        st.bind(1, r.flgA ? QVariant(*r.flgA) : QVariant());
        st.bind(2, r.flgE ? QVariant(*r.flgE) : QVariant());
        st.bind(3, r.label.isEmpty() ? QVariant() : QVariant(cp932::truncate(r.label, 50)));
        st.bind(4, r.amount ? QVariant(*r.amount) : QVariant());
        st.run();
    }
}

StoredPeriod loadStoredPeriod(Database& www) {
    const YearHeader h = readYearHeader(www);
    StoredPeriod p;
    p.from = h.periodFrom;
    p.to = h.periodTo;
    return p;
}

void storePeriod(Database& www, const QDate& fiscalYearStart, const QDate& from, const QDate& to) {
    // The fiscal-year start is set only while the header is not yet stored, so an existing one is
    // kept. The period is always replaced.
    updateYearHeader(www, [&](YearHeader& h) {
        if (!h.stored)
            h.fiscalYearStart = fiscalYearStart;
        h.periodFrom = from;
        h.periodTo = to;
    });
}

} // namespace k9::totals
