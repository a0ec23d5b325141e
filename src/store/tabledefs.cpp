// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/tabledefs.h"

#include "store/database.h"

namespace k9 {
namespace {

using Cols = std::vector<ColumnDef>;

// Each helper builds a ColumnDef as name, type and width. Only the text helpers carry a width; the
// numeric, date and boolean ones pass 0.
ColumnDef ch(const QString& n, int w) { return {n, QStringLiteral("CHARACTER"), w}; }
ColumnDef vc(const QString& n, int w) { return {n, QStringLiteral("VARCHAR"), w}; }
ColumnDef integer(const QString& n) { return {n, QStringLiteral("INTEGER"), 0}; }
ColumnDef smallint(const QString& n) { return {n, QStringLiteral("SMALLINT"), 0}; }
ColumnDef money(const QString& n) { return {n, QStringLiteral("MONEY"), 0}; }
ColumnDef flt(const QString& n) { return {n, QStringLiteral("FLOAT"), 0}; }
ColumnDef date(const QString& n) { return {n, QStringLiteral("DATE"), 0}; }
ColumnDef boolean(const QString& n) { return {n, QStringLiteral("BOOLEAN"), 0}; }

// Appends in order, so the sequence of add calls fixes the column order that createTableSql later
// writes.
void add(Cols& c, const Cols& more) { c.insert(c.end(), more.begin(), more.end()); }

// prefix + from..to with `digits` digits (A00 … A25, PM1 … PM15).
Cols range(const QString& prefix, int from, int to, const QString& type, int width = 0, int digits = 1) {
    // The digits argument is a minimum field width filled with '0', not a maximum. So range("A",
    // 0, 25, "SMALLINT", 0, 2) gives A00 … A25 (26 columns), while range("PM", 1, 15, …) with one
    // digit gives PM1 … PM9 and then PM10 … PM15 unpadded.
    Cols c;
    for (int i = from; i <= to; ++i)
        c.push_back({prefix + QStringLiteral("%1").arg(i, digits, 10, QLatin1Char('0')), type, width});
    return c;
}

// Full-width digits: 部門１ … 部門２０.
QString wideNumber(int n) {
    // Shifts each ASCII digit so that '0' lands on U+FF10, the full-width zero. For example, 12
    // becomes "12" and then "１２". Every caller in this file passes numbers from 1 upward, so the
    // string only ever holds digits.
    QString s = QString::number(n);
    for (QChar& c : s)
        c = QChar(c.unicode() - '0' + 0xFF10);
    return s;
}
// Gives no width, so it is used here only for MONEY columns; 職印 in makeHead needs a width and
// builds its names with its own loop instead.
Cols wideRange(const QString& prefix, int from, int to, const QString& type) {
    Cols c;
    for (int i = from; i <= to; ++i)
        c.push_back({prefix + wideNumber(i), type, 0});
    return c;
}

// One SMALLINT per entry of flagNames(), in that order. The block is shared by kamoku, kamoku2,
// Mkamoku, Mkamoku2, the tukibetu/Bumonbetu tables and wkBmn, so changing flagNames() changes all
// of them at once.
Cols flags() {
    Cols c;
    for (const auto& n : flagNames())
        c.push_back(smallint(n));
    return c;
}

// The money block of the per-unit account master, 当初予算 … 注記２.
Cols moneyBlockToNotes2(bool varcharNotes) {
    // The block opens with 当初予算, then five full-width 補正額 columns (補正額１ … 補正額５), then the fixed
    // list.
    Cols c = {money("当初予算")};
    add(c, wideRange("補正額", 1, 5, "MONEY"));
    add(c, {money("予算"), money("前年度予算"), money("予算増減額"), money("期首繰越"), money("前残高"),
            money("借方"), money("貸方"), money("残高"), money("残高合計"), money("差異"), flt("比"),
            money("次年度予算"), money("予算増減額２")});
    // VARCHAR notes are chosen by the work folder's Mkamoku and Mkamoku2. Every other caller
    // passes false and gets CHARACTER.
    if (varcharNotes)
        add(c, {vc("注記", 40), vc("注記２", 40)});
    else
        add(c, {ch("注記", 40), ch("注記２", 40)});
    return c;
}
// Adds three columns after 注記２. Mkamoku and the work kamoku use this full block; Mkamoku2 and the
// work kamoku2 stop at 注記２.
Cols moneyBlockFull(bool varcharNotes) {
    Cols c = moneyBlockToNotes2(varcharNotes);
    add(c, {money("前年実績"), money("差異２"), flt("実績比")});
    return c;
}
// Nine columns shared by Mhojokamoku (both folders), kariire and the work hojokamoku. An edit here
// reaches all of them.
Cols subAccountMoney() {
    return {money("予算"), money("期首繰越"), money("前残高"), money("借方"), money("貸方"),
            money("残高"), money("残高合計"), money("差異"), flt("比")};
}

// The 17 journal columns, reused by denpyou1, the work denpyou1, DMem, wdenpyo, and (after a
// leading GID) DMem. Column order here is the table order for each of them.
Cols journalColumns() {
    return {integer("SNo"),   integer("Sub_No"), date("hizuke"),    ch("Lcode", 5),     ch("Rcode", 5),
            ch("LHcode", 3),  ch("RHcode", 3),   money("Lkingaku"), money("Rkingaku"),  ch("tekiyou1", 40),
            ch("tekiyou2", 40), smallint("LflgS"), smallint("RflgS"), smallint("FlgT"), smallint("FlgU"),
            smallint("FlgV"), smallint("FlgW")};
}

// The two Head tables differ only in the width of 法人名: the data folder passes 40 and the work
// folder 100.
TableDef makeHead(const QString& name, int corpWidth) {
    Cols c = {ch("法人名", corpWidth), ch("施設名", 40), ch("代表者", 20), ch("郵便番号", 10), ch("住所", 40),
              ch("電話", 15)};
    add(c, range("PM", 1, 5, "INTEGER"));
    add(c, {date("会計期首"), date("自期日"), date("至期日"), ch("PassWord", 10), ch("PathName1", 30),
            ch("PathName2", 30)});
    // 職印１ … 職印５ get width 8, which is why wideRange, which has no width, is not used.
    for (int i = 1; i <= 5; ++i)
        c.push_back(ch("職印" + wideNumber(i), 8));
    add(c, {ch("開始科目code", 5), ch("開始科目名", 40), ch("終了科目code", 5), ch("終了科目名", 40),
            ch("開始補助code1", 5), ch("開始補助code2", 3), ch("終了補助code1", 5), ch("終了補助code2", 3),
            ch("K1", 40), ch("K2", 20), ch("K3", 40), ch("K4", 20)});
    // chk0 … chk5, six BOOLEAN columns.
    add(c, range("chk", 0, 5, "BOOLEAN"));
    // Head has no primary key and no indexes, so createTableSql writes no PRIMARY KEY clause and
    // createIndexSql returns an empty list.
    return {name, c, {}, {}};
}

// The same definition is used by bumon() in the data folder and appended to workFolder(), so both
// folders get an identical BUMON table keyed by code.
TableDef makeBumon() {
    Cols c = {integer("code"), vc("Bumonmei", 40), vc("Path", 200)};
    add(c, range("F", 1, 15, "INTEGER"));
    add(c, range("S", 1, 5, "VARCHAR", 10));
    return {"BUMON", c, {"code"}, {}};
}

// With byLine the table is keyed by the integer SNo and code moves to the last column, with an
// extra CCode index on (FlgC, code). Without it, code is the first column and the key.
TableDef makeTukibetu(bool byLine) {
    Cols c;
    if (byLine)
        c.push_back(integer("SNo"));
    else
        c.push_back(ch("code", 5));
    c.push_back(ch("科目名", 40));
    add(c, flags());
    add(c, {money("予算"), money("前残高"), money("月合計"), money("予算差異")});
    // M1 … M15, fifteen MONEY columns.
    add(c, range("M", 1, 15, "MONEY"));
    if (byLine) {
        c.push_back(ch("code", 5));
        return {"tukibetu2", c, {"SNo"}, {{"FlgCBcode", {"FlgC", "FlgB", "SNo"}}, {"CCode", {"FlgC", "code"}}}};
    }
    return {"tukibetu", c, {"code"}, {{"FlgCBcode", {"FlgC", "FlgB", "code"}}}};
}

// Three blocks of twenty full-width columns (部門, 予算, 残高), which makes 60 MONEY columns after the
// four totals. Note that the byLine form names its first index FlgCBSNo, while the code-keyed form
// uses FlgCBcode.
TableDef makeBumonbetu(bool byLine) {
    Cols c;
    if (byLine)
        c.push_back(integer("SNo"));
    else
        c.push_back(ch("code", 5));
    c.push_back(ch("科目名", 40));
    add(c, flags());
    add(c, {money("予算"), money("前残高"), money("部門合計"), money("予算差異")});
    add(c, wideRange("部門", 1, 20, "MONEY"));
    add(c, wideRange("予算", 1, 20, "MONEY"));
    add(c, wideRange("残高", 1, 20, "MONEY"));
    if (byLine) {
        c.push_back(ch("code", 5));
        return {"Bumonbetu2", c, {"SNo"}, {{"FlgCBSNo", {"FlgC", "FlgB", "SNo"}}, {"CCode", {"FlgC", "code"}}}};
    }
    return {"Bumonbetu", c, {"code"}, {{"FlgCBcode", {"FlgC", "FlgB", "code"}}}};
}

} // namespace

// The order of this list is the column order of every flag block, and FlgAN comes last rather than
// in alphabetical place.
QStringList flagNames() {
    return {"FlgA", "FlgB", "FlgC", "FlgD", "FlgE", "FlgF", "FlgG",
            "FlgH", "FlgI", "FlgJ", "FlgK", "FlgL", "FlgAN"};
}

// Names come back in column order, the same order createTableSql writes them.
QStringList TableDef::columnNames() const {
    QStringList n;
    for (const auto& c : columns)
        n << c.name;
    return n;
}

// Copies the whole definition and replaces only the name. Because index storage names are built
// from the table name, the renamed table's indexes also get new stored names.
TableDef TableDef::renamed(const QString& newName) const {
    TableDef t = *this;
    t.name = newName;
    return t;
}

// Changes every column whose name matches exactly (case-sensitive). When none matches, the copy
// comes back unchanged, with no error.
TableDef TableDef::withColumn(const QString& column, const QString& type, int width) const {
    TableDef t = *this;
    for (auto& c : t.columns)
        if (c.name == column) {
            c.type = type;
            c.width = width;
        }
    return t;
}

// For example, ("kamoku", "FlgCBcode") gives "kamoku.FlgCBcode". The prefix keeps the many indexes
// named FlgCBcode or CCode in different tables apart.
QString indexStorageName(const QString& table, const QString& index) { return table + '.' + index; }

// Each column is written as its quoted name plus its declared type, then the optional key. With IF
// NOT EXISTS an existing table is left as it is, even when its columns differ from this
// definition.
QString createTableSql(const TableDef& def) {
    QStringList parts;
    for (const auto& c : def.columns)
        parts << quoteId(c.name) + ' ' + c.declared();
    // HeadM and the Head tables have an empty key and get no PRIMARY KEY clause.
    if (!def.primaryKey.isEmpty()) {
        QStringList pk;
        for (const auto& k : def.primaryKey)
            pk << quoteId(k);
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(pk.join(", "));
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoteId(def.name), parts.join(", "));
}

// One statement per index, in the order of def.indexes; the list is empty when the table has no
// indexes. Each statement stores the index under indexStorageName.
QStringList createIndexSql(const TableDef& def) {
    QStringList out;
    for (const auto& idx : def.indexes) {
        QStringList cols;
        for (const auto& k : idx.columns)
            cols << quoteId(k);
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                   .arg(quoteId(indexStorageName(def.name, idx.name)), quoteId(def.name), cols.join(", "));
    }
    return out;
}

namespace tables {

// Unlike the data Head, this table has PM1 … PM15, widths of 100 and three passwords plus
// PassCheck. It has no 職印 or range columns.
const TableDef& headM() {
    static const TableDef t = [] {
        Cols c = {ch("法人名", 100), ch("施設名", 100), ch("代表者", 20), ch("郵便番号", 15), ch("住所", 100),
                  ch("電話", 15)};
        add(c, range("PM", 1, 15, "INTEGER"));
        add(c, {ch("PassWord", 10), ch("PassWord1", 10), ch("PassWord2", 10), boolean("PassCheck"),
                ch("PathName1", 100), ch("PathName2", 100), ch("PathName3", 100)});
        // The login passwords as salted hashes (app/login.h); PM5 and PM4 held them as integers.
        add(c, {vc("UserPassHash", 200), vc("ViewPassHash", 200)});
        return TableDef{"HeadM", c, {}, {}};
    }();
    return t;
}

// S1 … S10 are VARCHAR(100); Regist2 in the data folder has S1 … S20 at width 50 instead.
const TableDef& regist() {
    static const TableDef t = [] {
        Cols c = {integer("ID")};
        add(c, range("S", 1, 10, "VARCHAR", 100));
        add(c, range("P", 1, 20, "INTEGER"));
        add(c, range("F", 1, 10, "FLOAT"));
        add(c, range("D", 1, 10, "DATE"));
        return TableDef{"Regist", c, {"ID"}, {}};
    }();
    return t;
}

const TableDef& pathRec() {
    static const TableDef t{"PathRec", {integer("No"), vc("会計年度", 50), vc("データパス名", 100)}, {"No"}, {}};
    return t;
}

// Returns copies of the three cached definitions each call.
std::vector<TableDef> programFolder() { return {headM(), regist(), pathRec()}; }

const TableDef& dataHead() {
    static const TableDef t = makeHead("Head", 40);
    return t;
}

// The key (SNo, Sub_No) makes each voucher line unique. The hizuke index carries the key columns
// too, so reading by date returns lines in voucher order.
const TableDef& denpyou1() {
    // LcodeT and RcodeT let the voucher entry's budget popup sum one account's bookings of a
    // unit from the index alone, without reading the journal.
    static const TableDef t{"denpyou1",
                            journalColumns(),
                            {"SNo", "Sub_No"},
                            {{"hizuke", {"hizuke", "SNo", "Sub_No"}},
                             {"LcodeT", {"Lcode", "FlgT", "Lkingaku"}},
                             {"RcodeT", {"Rcode", "FlgT", "Rkingaku"}}}};
    return t;
}

// The work folder's denpyou1: the unit's view is rewritten on every totals run and the ledgers
// read it by date; nothing reads it by account through an index, so only the date index is kept.
static const TableDef& workDenpyou1() {
    // It shares the name denpyou1 and the columns of the data folder's table; only the folder it
    // is created in tells them apart.
    static const TableDef t{"denpyou1", journalColumns(), {"SNo", "Sub_No"}, {{"hizuke", {"hizuke", "SNo", "Sub_No"}}}};
    return t;
}

const TableDef& bumon() {
    static const TableDef t = makeBumon();
    return t;
}

// Two blocks of 26 SMALLINT columns, A00 … A25 and B00 … B25, follow the flags.
const TableDef& kamoku() {
    static const TableDef t = [] {
        Cols c = {ch("code", 5), ch("科目名", 40)};
        add(c, flags());
        add(c, range("A", 0, 25, "SMALLINT", 0, 2));
        add(c, range("B", 0, 25, "SMALLINT", 0, 2));
        return TableDef{"kamoku", c, {"code"}, {{"FlgCBcode", {"FlgC", "FlgB", "code"}}}};
    }();
    return t;
}

// Unlike kamoku, it has no B block, is keyed by SNo, and keeps code as the last column, reached
// through the CCode index.
const TableDef& kamoku2() {
    static const TableDef t = [] {
        Cols c = {integer("SNo"), ch("科目名", 40)};
        add(c, flags());
        add(c, range("A", 0, 25, "SMALLINT", 0, 2));
        c.push_back(ch("code", 5));
        return TableDef{
            "kamoku2", c, {"SNo"}, {{"CCode", {"FlgC", "code"}}, {"FlgCBcode", {"FlgC", "FlgB", "SNo"}}}};
    }();
    return t;
}

const TableDef& hojokamoku() {
    static const TableDef t{
        "hojokamoku", {ch("kamoku_CD", 5), ch("hojo_CD", 3), ch("補助科目名", 20)}, {"kamoku_CD", "hojo_CD"}, {}};
    return t;
}

// B_ID leads the key and every index, so each unit has its own set of account rows.
const TableDef& mkamoku() {
    static const TableDef t = [] {
        Cols c = {smallint("B_ID"), ch("code", 5), ch("科目名", 40)};
        add(c, flags());
        add(c, moneyBlockFull(false));
        return TableDef{"Mkamoku", c, {"B_ID", "code"}, {{"FlgCBcode", {"B_ID", "FlgC", "FlgB", "code"}}}};
    }();
    return t;
}

// Keyed by (B_ID, SNo). It uses the money block only up to 注記２, with code at the end.
const TableDef& mkamoku2() {
    static const TableDef t = [] {
        Cols c = {smallint("B_ID"), integer("SNo"), ch("科目名", 40)};
        add(c, flags());
        add(c, moneyBlockToNotes2(false));
        c.push_back(ch("code", 5));
        return TableDef{"Mkamoku2",
                        c,
                        {"B_ID", "SNo"},
                        {{"FlgCBcode", {"B_ID", "FlgC", "FlgB", "SNo"}}, {"CCode", {"B_ID", "FlgC", "code"}}}};
    }();
    return t;
}

// Keyed by unit, account and sub-account code, followed by the nine shared money columns.
const TableDef& mhojokamoku() {
    static const TableDef t = [] {
        Cols c = {smallint("B_ID"), ch("kamoku_CD", 5), ch("hojo_CD", 3), ch("補助科目名", 20)};
        add(c, subAccountMoney());
        return TableDef{"Mhojokamoku", c, {"B_ID", "kamoku_CD", "hojo_CD"}, {}};
    }();
    return t;
}

const TableDef& regist2() {
    static const TableDef t = [] {
        Cols c = {integer("ID")};
        add(c, range("S", 1, 20, "VARCHAR", 50));
        add(c, range("P", 1, 20, "INTEGER"));
        add(c, range("F", 1, 10, "FLOAT"));
        add(c, range("D", 1, 10, "DATE"));
        return TableDef{"Regist2", c, {"ID"}, {}};
    }();
    return t;
}

// bumon is a column but not part of the key, so one (kamoku_CD, hojo_CD) pair has one row whatever
// its bumon.
const TableDef& kariire() {
    static const TableDef t = [] {
        Cols c = {ch("kamoku_CD", 5), ch("hojo_CD", 3), integer("bumon"), ch("補助科目名", 20)};
        add(c, subAccountMoney());
        add(c, {money("補助金"), ch("利率", 5), money("利息"), money("利息補助"), ch("返済期限", 15),
                ch("使途", 20), ch("種類", 20), ch("地番", 20), money("帳簿価額")});
        return TableDef{"kariire", c, {"kamoku_CD", "hojo_CD"}, {}};
    }();
    return t;
}

// P1 … P5 are FLOAT. The seed rows fill P1 … P4 from OldRate and leave P5 and S1 … S3 out.
const TableDef& syohizei() {
    static const TableDef t = [] {
        Cols c = {integer("zeiID"), ch("zeimei", 20), flt("zeiritu"), integer("kubun")};
        add(c, range("P", 1, 5, "FLOAT"));
        add(c, {ch("S1", 20), ch("S2", 20), ch("S3", 20)});
        // What the class means: its income and purchase kinds, standard or reduced rate, the
        // date whose rate it carries (NULL: the line's own date), a qualified invoice, the
        // simplified method's business category and the legacy mark.
        add(c, {smallint("Syunyu"), smallint("Sisyutu"), smallint("Keigen"), date("Kijunbi"),
                smallint("Tekikaku"), smallint("Jigyo"), smallint("Kyu")});
        return TableDef{"syohizei", c, {"zeiID"}, {}};
    }();
    return t;
}

const TableDef& zeiritu() {
    static const TableDef t = [] {
        Cols c = {integer("ID"),     ch("名称", 20),      date("開始日"),
                  date("終了日"),    smallint("軽減"),    integer("税率"),
                  integer("国税率"), integer("地方分子"), integer("地方分母")};
        return TableDef{"zeiritu", c, {"ID"}, {}};
    }();
    return t;
}

// Keyed by 開始日, so no two periods can start on the same day.
const TableDef& keikasoti() {
    static const TableDef t = [] {
        Cols c = {date("開始日"), date("終了日"), integer("割合")};
        return TableDef{"keikasoti", c, {"開始日"}, {}};
    }();
    return t;
}

const TableDef& zaisan() {
    // Keyed by unit and code: each unit keeps its own lines, balances and notes.
    static const TableDef t{"zaisan",
                            {smallint("B_ID"), ch("code", 5), ch("科目名", 40), integer("FlgA"),
                             integer("FlgB"), integer("FlgC"), money("残高"), ch("注記", 100)},
                            {"B_ID", "code"},
                            {}};
    return t;
}

// Fifteen tables, each taken from its cached definition. dataTable searches this list.
std::vector<TableDef> dataFolder() {
    return {dataHead(),    denpyou1(), bumon(),   kamoku(),   kamoku2(), hojokamoku(), mkamoku(), mkamoku2(),
            mhojokamoku(), regist2(),  kariire(), syohizei(), zeiritu(), keikasoti(),  zaisan()};
}

const TableDef& workHead() {
    static const TableDef t = makeHead("Head", 100);
    return t;
}

// Same name and key as the data kamoku, but with the full per-unit money block in place of the A/B
// columns.
const TableDef& workKamoku() {
    static const TableDef t = [] {
        Cols c = {ch("code", 5), ch("科目名", 40)};
        add(c, flags());
        add(c, moneyBlockFull(false));
        return TableDef{"kamoku", c, {"code"}, {{"FlgCBcode", {"FlgC", "FlgB", "code"}}}};
    }();
    return t;
}

// Adds a single-column FlgH index that the data kamoku2 does not have.
const TableDef& workKamoku2() {
    static const TableDef t = [] {
        Cols c = {integer("SNo"), ch("科目名", 40)};
        add(c, flags());
        add(c, moneyBlockToNotes2(false));
        c.push_back(ch("code", 5));
        return TableDef{"kamoku2",
                        c,
                        {"SNo"},
                        {{"FlgCBcode", {"FlgC", "FlgB", "SNo"}}, {"CCode", {"FlgC", "code"}}, {"FlgH", {"FlgH"}}}};
    }();
    return t;
}

// The data hojokamoku plus the nine money columns of subAccountMoney.
const TableDef& workHojokamoku() {
    static const TableDef t = [] {
        Cols c = {ch("kamoku_CD", 5), ch("hojo_CD", 3), ch("補助科目名", 20)};
        add(c, subAccountMoney());
        return TableDef{"hojokamoku", c, {"kamoku_CD", "hojo_CD"}, {}};
    }();
    return t;
}

// The list is built once, and each call returns a copy. It holds tukibetu, tukibetu2, Bumonbetu
// and Bumonbetu2 from the byLine builders, in both forms.
std::vector<TableDef> workFolder() {
    static const std::vector<TableDef> all = [] {
        std::vector<TableDef> v = {workHead(), workDenpyou1(), workKamoku(), workKamoku2(), workHojokamoku()};
        v.push_back(makeTukibetu(false));
        v.push_back(makeTukibetu(true));
        v.push_back(makeBumonbetu(false));
        v.push_back(makeBumonbetu(true));
        // WKTBL0 is keyed by renNo alone; WKTBL1 is keyed by (code1, renNo).
        v.push_back({"WKTBL0", {smallint("renNo"), ch("code1", 5), smallint("F")}, {"renNo"}, {}});
        v.push_back({"WKTBL1",
                     {ch("code1", 5), smallint("renNo"), ch("code2", 5), smallint("F")},
                     {"code1", "renNo"},
                     {}});
        v.push_back({"TEKIYOU",
                     {ch("code1", 5), ch("code2", 5), smallint("RenNo"), ch("摘要名", 60), smallint("BMNFlg")},
                     {"code1", "code2", "RenNo"},
                     {}});
        // DMemH rows are keyed by (GID, ID).
        v.push_back({"DMemH", {integer("GID"), integer("ID"), ch("Name", 20)}, {"GID", "ID"}, {}});
        {
            // GID is put before the journal columns and leads the key (GID, SNo, Sub_No), so one
            // voucher line can be held under several GIDs.
            Cols c = {integer("GID")};
            add(c, journalColumns());
            add(c, {ch("Lkamoku", 40), ch("Rkamoku", 40), ch("LHkamoku", 20), ch("RHkamoku", 20),
                    ch("Bumonmei", 20)});
            v.push_back({"DMem", c, {"GID", "SNo", "Sub_No"}, {{"hizuke", {"hizuke"}}}});
        }
        {
            // The journal's shape with A/B codes and Okingaku/Ikingaku in place of the L/R
            // columns.
            Cols c = {integer("SNo"),   integer("Sub_No"),  date("hizuke"),     ch("ACode", 5),
                      ch("AHCode", 3),  ch("BCode", 5),     ch("BHcode", 3),    money("Okingaku"),
                      money("Ikingaku"), ch("tekiyou1", 40), ch("tekiyou2", 40), smallint("LflgS"),
                      smallint("RflgS"), smallint("FlgT"),  smallint("FlgU"),   smallint("FlgV"),
                      smallint("FlgW")};
            v.push_back({"InputMoto", c, {"SNo", "Sub_No"}, {}});
        }
        {
            // The journal columns plus the four account names and the boolean chkmdy, with the
            // same date index as denpyou1.
            Cols c = journalColumns();
            add(c, {ch("Lkamokumei", 40), ch("Rkamokumei", 40), ch("LHkamokumei", 20), ch("RHkamokumei", 20),
                    boolean("chkmdy")});
            v.push_back({"wdenpyo", c, {"SNo", "Sub_No"}, {{"hizuke", {"hizuke", "SNo", "Sub_No"}}}});
        }
        {
            // Thirty 部門 columns, against Bumonbetu's twenty, and no 予算 or 残高 blocks. It also has
            // an extra Code index on code alone.
            Cols c = {integer("SNo"), ch("code", 5), ch("科目名", 40)};
            add(c, flags());
            add(c, {money("予算"), money("前残高"), money("部門合計"), money("予算差異")});
            add(c, wideRange("部門", 1, 30, "MONEY"));
            v.push_back({"wkBmn",
                         c,
                         {"SNo"},
                         {{"Code", {"code"}}, {"FlgCBSNo", {"FlgC", "FlgB", "SNo"}}, {"CCode", {"FlgC", "code"}}}});
        }
        {
            // The work copy of Mkamoku uses VARCHAR codes and notes, and appends SNo after the
            // money block; the data copy uses CHARACTER and has no SNo.
            Cols c = {smallint("B_ID"), vc("code", 5), vc("科目名", 40)};
            add(c, flags());
            add(c, moneyBlockFull(true));
            c.push_back(integer("SNo"));
            v.push_back(
                {"Mkamoku", c, {"B_ID", "code"}, {{"FlgCBcode", {"B_ID", "FlgC", "FlgB", "code"}}}});
        }
        {
            Cols c = {smallint("B_ID"), integer("SNo"), vc("科目名", 40)};
            add(c, flags());
            add(c, moneyBlockToNotes2(true));
            c.push_back(vc("code", 5));
            v.push_back({"Mkamoku2",
                         c,
                         {"B_ID", "SNo"},
                         {{"FlgCBcode", {"B_ID", "FlgC", "FlgB", "SNo"}}, {"CCode", {"B_ID", "FlgC", "code"}}}});
        }
        {
            Cols c = {smallint("B_ID"), vc("kamoku_CD", 5), vc("hojo_CD", 3), vc("補助科目名", 20)};
            add(c, subAccountMoney());
            v.push_back({"Mhojokamoku", c, {"B_ID", "kamoku_CD", "hojo_CD"}, {}});
        }
        // The same BUMON definition that bumon() holds in the data folder.
        v.push_back(makeBumon());
        return v;
    }();
    return all;
}

// kin and kin0 … kin13 are distinct columns, which makes fifteen MONEY columns before kubun.
const TableDef& taxAccountClasses() {
    static const TableDef t = [] {
        Cols c = {ch("code", 5), integer("flgC"), ch("kamoku", 40), integer("flgF"), money("kin")};
        add(c, range("kin", 0, 13, "MONEY"));
        c.push_back(integer("kubun"));
        return TableDef{"WTBL9a", c, {"code"}, {}};
    }();
    return t;
}

// Named WTBL9b, as taxSummarySides is, but with another column set. Neither table is in
// workFolder(), so workTable() cannot return them.
const TableDef& taxClassedSides() {
    static const TableDef t = [] {
        Cols c = {integer("SNo"),  ch("denpyoNo", 8), ch("code", 5), ch("kamoku", 20),
                  integer("flgC"), ch("tekiyo", 80),  money("kin")};
        add(c, range("kin", 0, 12, "MONEY"));
        add(c, {date("hizuke"), integer("kubun"), ch("zeiritu", 10)});
        return TableDef{"WTBL9b", c, {"SNo"}, {}};
    }();
    return t;
}

// Named WTBL9, as taxSummaryAccounts is. Callers choose the definition by function, not by name.
const TableDef& taxTaxableSides() {
    static const TableDef t = [] {
        Cols c = {integer("SNo"), ch("code", 5), ch("kamoku", 40), ch("tekiyo", 80)};
        add(c, range("kin", 1, 5, "MONEY"));
        add(c, {date("hizuke"), integer("kubun"), ch("zeiritu", 10)});
        return TableDef{"WTBL9", c, {"SNo"}, {}};
    }();
    return t;
}

const TableDef& taxSummaryAccounts() {
    static const TableDef t = [] {
        Cols c = {ch("code", 5), ch("kamoku", 40), money("kin")};
        add(c, range("kin", 0, 6, "MONEY"));
        return TableDef{"WTBL9", c, {"code"}, {}};
    }();
    return t;
}

const TableDef& taxSummarySides() {
    static const TableDef t{"WTBL9b",
                            {integer("SNo"), ch("code", 5), ch("kamoku", 40), ch("FlgS", 5), ch("tekiyo", 60),
                             money("kin"), date("hizuke")},
                            {"SNo"},
                            {}};
    return t;
}

namespace {
// The columns of WTBL8 after SNo1 and SNo2.
Cols printedLineColumns() {
    return {integer("SNo"),     integer("Sub_No"),  date("hizuke"),      ch("Lcode", 5),     ch("Rcode", 5),
            ch("LHcode", 3),    ch("RHcode", 3),    ch("Lkamoku", 40),   ch("Rkamoku", 40),  ch("LHkamoku", 20),
            ch("RHkamoku", 20), money("Lkingaku"),  money("Rkingaku"),   ch("tekiyou1", 40), ch("tekiyou2", 40),
            ch("Bumonmei", 80), ch("LflgS", 2),     ch("RflgS", 2),      smallint("FlgT"),   smallint("FlgU"),
            smallint("FlgV"),   smallint("FlgW"),   smallint("FlgC")};
}
} // namespace

// Both WTBL8 forms have the printed-line columns. This one is keyed by the pair SNo1, SNo2;
// journalBookTable is keyed by SNo, Sub_No.
const TableDef& voucherFormTable() {
    static const TableDef t = [] {
        Cols c = {integer("SNo1"), integer("SNo2")};
        add(c, printedLineColumns());
        return TableDef{"WTBL8", c, {"SNo1", "SNo2"}, {{"hizuke", {"hizuke"}}}};
    }();
    return t;
}

const TableDef& journalBookTable() {
    static const TableDef t{"WTBL8", printedLineColumns(), {"SNo", "Sub_No"}, {{"hizuke", {"hizuke"}}}};
    return t;
}

// Searches its own static copy of workFolder(), so the pointer it returns stays valid for the
// program's lifetime. Case is ignored ("HEAD" finds Head), and nullptr means no work table has
// that name.
const TableDef* workTable(const QString& name) {
    static const std::vector<TableDef> all = workFolder();
    for (const auto& t : all)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Same search over dataFolder(); for example, dataTable("KAMOKU") returns the kamoku definition,
// and an unknown name gives nullptr.
const TableDef* dataTable(const QString& name) {
    static const std::vector<TableDef> all = dataFolder();
    for (const auto& t : all)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

namespace {
// The old rate columns of a class: zeiritu (1 + rate), P1 (100 × that), P2 (national rate in
// percent), P3/P4 (the local tax as a fraction of the national tax).
struct OldRate {
    double zeiritu, p1, p2, p3, p4;
};
// The national rate plus its local share gives the whole rate: 4 + 4×25/100 = 5; 6.3 + 6.3×17/63 =
// 8; 7.8 + 7.8×22/78 = 10; 6.24 + 6.24×22/78 = 8.
constexpr OldRate kOld5{1.05, 105, 4, 25, 100};
constexpr OldRate kOld8{1.08, 108, 6.3, 17, 63};
constexpr OldRate kStd10{1.1, 110, 7.8, 22, 78};
constexpr OldRate kRed8{1.08, 108, 6.24, 22, 78};

// Income kinds (tax::IncomeKind) and purchase kinds (tax::PurchaseKind) as stored.
enum In {
    // The enumerators take their stored numbers from their order, InOutside = 0 … InExport = 9, so
    // reordering them changes what stored Syunyu values mean.
    InOutside,
    InNonTaxable,
    InTaxable,
    InDesTaxable,
    InDesCommon,
    InDesNonTaxable,
    InUndesignated,
    InSecurities,
    InNonTaxableExport,
    InExport
};
// Stored in Sisyutu as 0 … 4, in this order.
enum Out { OutOutside, OutNoCredit, OutTaxableUse, OutCommon, OutNonTaxableUse };

// These strings become the Kijunbi of a seed row. A row passed nullptr instead leaves Kijunbi
// NULL, so the line's own date applies.
constexpr const char* kStd = "2019-10-01";     // the standard 10 % and reduced 8 % came in
constexpr const char* kOld5Day = "2014-03-31"; // the last day of 5 %
constexpr const char* kOld8Day = "2019-09-30"; // the last day of the 8 % single rate

// The fields follow syohizei's columns: zeiID, zeimei, zeiritu, kubun, P1 … P4 from the OldRate,
// then Syunyu, Sisyutu, Keigen, Kijunbi, Tekikaku, Jigyo and Kyu. By default a class is qualified,
// with no category and not legacy.
TaxClassSeed row(int id, const char* name, const OldRate& r, int kubun, int in, int out, int reduced,
                 const char* fixedDate, int qualified = 1, int category = 0, int legacy = 0) {
    return {id, name, r.zeiritu, kubun,     r.p1,      r.p2,     r.p3,  r.p4,
            in, out,  reduced,   fixedDate, qualified, category, legacy};
}
} // namespace

// The ids come in three groups, 0–4, 10–14 and 20–24, each with the same five kubun values. Only
// 11, 12 and 13 set the legacy mark, and they are the only rows of the first two groups with a
// fixed date.
const std::vector<TaxClassSeed>& syohizeiSeed() {
    // The fifteen rows of an empty table. 1–4 and the undesignated, non-taxable codes take the
    // rate of the line's date; 11 and 12 keep the old 5 % the earlier computation gave them
    // and 13 the single 8 %; 11–13 are not offered for new entries.
    static const std::vector<TaxClassSeed> seed = {
        row(0, "非課税科目", kOld5, 0, InNonTaxable, OutNoCredit, 0, nullptr),
        row(1, "課税科目", kOld5, 1, InTaxable, OutCommon, 0, nullptr),
        row(2, "課税個別対応科目", kOld5, 2, InDesTaxable, OutTaxableUse, 0, nullptr),
        row(3, "使途特定の特定収入", kOld5, 3, InDesCommon, OutOutside, 0, nullptr),
        row(4, "使途不特定の特定収入", kOld5, 4, InUndesignated, OutOutside, 0, nullptr),
        row(10, "非課税科目", kOld8, 0, InNonTaxable, OutNoCredit, 0, nullptr),
        row(11, "課税科目", kOld8, 1, InTaxable, OutCommon, 0, kOld5Day, 1, 0, 1),
        row(12, "課税個別対応科目", kOld8, 2, InDesTaxable, OutTaxableUse, 0, kOld5Day, 1, 0, 1),
        row(13, "使途特定の特定収入", kOld8, 3, InDesCommon, OutOutside, 0, kOld8Day, 1, 0, 1),
        row(14, "使途不特定の特定収入", kOld8, 4, InUndesignated, OutOutside, 0, nullptr),
        row(20, "非課税科目", kStd10, 0, InNonTaxable, OutNoCredit, 0, nullptr),
        row(21, "課税科目", kStd10, 1, InTaxable, OutCommon, 0, kStd),
        row(22, "課税個別対応科目", kStd10, 2, InDesTaxable, OutTaxableUse, 0, kStd),
        row(23, "使途特定の特定収入", kStd10, 3, InDesCommon, OutOutside, 0, kStd),
        row(24, "使途不特定の特定収入", kStd10, 4, InUndesignated, OutOutside, 0, nullptr),
    };
    return seed;
}

const std::vector<TaxClassSeed>& addedTaxClasses() {
    // kubun: the nearest of the old five kinds (0 非課税, 1 課税, 2 個別対応, 3 使途特定, 4 不特定),
    // kept for what still reads it; the computations read the meaning columns.
    static const std::vector<TaxClassSeed> added = [] {
        // Rows 41 … 55 pass 0 for qualified, and every kRed8 row sets Keigen to 1. kubun is the
        // nearest old kind; the In/Out columns carry the meaning.
        std::vector<TaxClassSeed> a = {
            row(25, "課税10%非課税対応", kStd10, 3, InDesNonTaxable, OutNonTaxableUse, 0, kStd),
            row(27, "有価証券等譲渡", kStd10, 0, InSecurities, OutOutside, 0, nullptr),
            row(28, "非課税資産輸出等", kStd10, 0, InNonTaxableExport, OutOutside, 0, nullptr),
            row(29, "免税売上(輸出)", kStd10, 1, InExport, OutOutside, 0, nullptr),
            row(31, "軽減8%課税", kRed8, 1, InTaxable, OutCommon, 1, kStd),
            row(32, "軽減8%個別対応", kRed8, 2, InDesTaxable, OutTaxableUse, 1, kStd),
            row(33, "軽減8%使途特定", kRed8, 3, InDesCommon, OutOutside, 1, kStd),
            row(35, "軽減8%非課税対応", kRed8, 3, InDesNonTaxable, OutNonTaxableUse, 1, kStd),
            row(41, "10%適格外共通", kStd10, 1, InOutside, OutCommon, 0, kStd, 0),
            row(42, "10%適格外個別", kStd10, 2, InOutside, OutTaxableUse, 0, kStd, 0),
            row(45, "10%適格外非課税対応", kStd10, 1, InOutside, OutNonTaxableUse, 0, kStd, 0),
            row(51, "軽減8%適格外共通", kRed8, 1, InOutside, OutCommon, 1, kStd, 0),
            row(52, "軽減8%適格外個別", kRed8, 2, InOutside, OutTaxableUse, 1, kStd, 0),
            row(55, "軽減8%適格外非課税", kRed8, 1, InOutside, OutNonTaxableUse, 1, kStd, 0),
        };
        static const char* const reduced[] = {"簡易第一種軽減8%", "簡易第二種軽減8%", "簡易第三種軽減8%",
                                              "簡易第四種軽減8%", "簡易第五種軽減8%", "簡易第六種軽減8%"};
        static const char* const standard[] = {"簡易第一種標準", "簡易第二種標準", "簡易第三種標準",
                                               "簡易第四種標準", "簡易第五種標準", "簡易第六種標準"};
        // Ids 61 … 66 are the reduced-rate rows and 71 … 76 the standard ones, with category k
        // from 1 to 6. The names are looked up at k − 1 from the arrays above.
        for (int k = 1; k <= 6; ++k)
            a.push_back(row(60 + k, reduced[k - 1], kRed8, 1, InTaxable, OutOutside, 1, kStd, 1, k));
        for (int k = 1; k <= 6; ++k)
            a.push_back(row(70 + k, standard[k - 1], kStd10, 1, InTaxable, OutOutside, 0, nullptr, 1, k));
        return a;
    }();
    return added;
}

// The fields follow zeiritu's columns. Rates are in hundredths of a percent: the "10%" row gives
// 税率 1000 and 国税率 780, with local tax 22/78 of the national tax. A null 終了日 leaves the period
// open, and the first row's 0/1 gives no local share.
const std::vector<TaxRateSeed>& zeirituSeed() {
    static const std::vector<TaxRateSeed> seed = {
        {1, "3%", "1989-04-01", "1997-03-31", 0, 300, 300, 0, 1},
        {2, "5%", "1997-04-01", "2014-03-31", 0, 500, 400, 25, 100},
        {3, "8%", "2014-04-01", "2019-09-30", 0, 800, 630, 17, 63},
        {4, "10%", "2019-10-01", nullptr, 0, 1000, 780, 22, 78},
        {5, "軽減8%", "2019-10-01", nullptr, 1, 800, 624, 22, 78},
    };
    return seed;
}

// Each row starts the day after the previous one ends, so the periods leave no gap. The key on 開始日
// keeps the starts unique.
const std::vector<TransitionalSeed>& keikasotiSeed() {
    // 80 % is the law as first enacted. The rows after 2026-09-30 follow the 令和8年度 reform
    // (70 %, 50 %, 30 %, then nothing) as announced; its enactment and exact dates were not
    // confirmed when these rows were written, so check them and correct the rows as data.
    static const std::vector<TransitionalSeed> seed = {
        {"2023-10-01", "2026-09-30", 80},
        {"2026-10-01", "2028-09-30", 70},
        {"2028-10-01", "2030-09-30", 50},
        {"2030-10-01", "2031-09-30", 30},
    };
    return seed;
}

} // namespace tables
} // namespace k9
