// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/unitexchange.h"

#include "journal/voucherrules.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/session.h"
#include "store/units.h"
#include "store/yearheader.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace k9 {
namespace {

// The other folder's database is attached under this schema name. copyUnits receives it as `from`
// on import, and Attached detaches the same name.
const char* const kOther = "k9other";

QString pathRefused() {
    return QStringLiteral("データパス名の設定が間違っていますので、この処理は中止します。");
}

// The columns of a table in the main database that the attached one must carry too.
QStringList sharedColumns(Database& db, const QString& table) {
    // Ordering by cid keeps the receiving table's column order for the copy list.
    QStringList mine;
    {
        Statement st =
            db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1, 'main') ORDER BY cid"));
        st.bind(1, table);
        while (st.step())
            mine << st.text(0);
    }
    QStringList theirs;
    {
        // The attached side's names are lowercased, so the check below ignores case.
        Statement st = db.prepare(
            QStringLiteral("SELECT name FROM pragma_table_info(?1, '%1')").arg(QString::fromLatin1(kOther)));
        st.bind(1, table);
        while (st.step())
            theirs << st.text(0).toLower();
    }
    if (mine.isEmpty() || theirs.isEmpty())
        throw K9Error(QStringLiteral("表 %1 がないので、この処理は中止します。").arg(table));
    // Every column of the "main" table must also exist in the attached one. Extra attached columns
    // are ignored, and the returned list is main's, so that the copy names only these columns.
    for (const QString& c : mine)
        if (!theirs.contains(c.toLower()))
            throw K9Error(QStringLiteral("表 %1 の列 %2 がない古い形のデータフォルダです。そのフォルダを一度"
                                         "このプログラムで開いてから実行してください。")
                              .arg(table, c));
    return mine;
}

QString columnList(const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quoteId(c);
    return quoted.join(QLatin1Char(','));
}

// Copies rows of `table` from `from` ("main" or the attached one) into `to`, replacing rows of
// the same key.
void copyRows(Database& db, const QString& table, const QString& from, const QString& to,
              const QString& where, const std::vector<QVariant>& params = {}) {
    // For example, table kamoku from k9other to main with no condition becomes INSERT OR REPLACE
    // INTO main."kamoku" (cols) SELECT cols FROM k9other."kamoku". A non-empty `where` gets "
    // WHERE " put before it, and `params` fill its ?1.
    const QString cols = columnList(sharedColumns(db, table));
    db.run(QStringLiteral("INSERT OR REPLACE INTO %1.%2 (%3) SELECT %3 FROM %4.%2%5")
               .arg(to, quoteId(table), cols, from,
                    where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
           params);
}

// The receiving folder's vouchers of the units, each checked by the voucher rules against the
// receiving folder's chart and year totals (which hold its own amounts already).
void checkArrivedVouchers(Database& db, const std::vector<int>& units, UnitExchangeResult& result) {
    // The facts come from db's "main" schema, which is always the receiving side.
    const BookFacts facts = BookFacts::read(db);
    QStringList list;
    for (int u : units)
        list << QString::number(u);
    // The lines are ordered by SNo and then Sub_No, so each voucher's lines arrive together and in
    // order; the grouping below depends on this.
    Statement st = db.prepare(QStringLiteral("SELECT %1 FROM main.\"denpyou1\" WHERE \"FlgT\" IN (%2) "
                                             "ORDER BY \"SNo\", \"Sub_No\"")
                                  .arg(journalrow::selectList(), list.join(QLatin1Char(','))));
    VoucherDraft draft;
    long long current = -1;
    // An empty draft is skipped: this covers the call for the first row, and the final call when
    // no rows matched. A voucher that fails the rules throws, so copyUnits never reaches
    // tx.commit.
    auto check = [&] {
        if (draft.lines.empty())
            return;
        draft.replaces(draft.lines);
        if (const auto e = checkVoucher(draft, facts))
            throw K9Error(
                QStringLiteral("会計 %1 の伝票番号 %2 は受け入れられません。\n%3\n何も変更していません。")
                    .arg(draft.unit)
                    .arg(current)
                    .arg(e->describe()));
        ++result.vouchers;
    };
    while (st.step()) {
        const JournalRow row = journalrow::read(st);
        // A new SNo starts a new draft. Its date and unit come from the voucher's first line, and
        // a missing FlgT gives kTotalUnit.
        if (row.sNo != current) {
            check();
            current = row.sNo;
            draft = VoucherDraft{};
            draft.date = row.hizuke;
            draft.unit = row.flgT.value_or(kTotalUnit);
        }
        draft.lines.push_back(voucherLineOf(row));
        ++result.lines;
    }
    // The last voucher has no following SNo to trigger its check, so it is checked here.
    check();
}

// The exchange on `db` (the receiving database, "main"), the sending folder attached as `from`;
// an export (withChart) also brings the chart and the units' BUMON rows.
UnitExchangeResult copyUnits(Database& db, const QString& from, bool withChart,
                             const std::vector<int>& units) {
    const QString to = QStringLiteral("main");
    UnitExchangeResult result;
    // Every delete, insert and check runs inside this one transaction, which is committed only
    // after all units have been checked.
    Transaction tx(db, Transaction::Mode::Immediate);
    // Only an export brings the chart tables. They use INSERT OR REPLACE, so receiving rows with
    // other keys stay.
    if (withChart)
        for (const char* table : {"hojokamoku", "kamoku", "kamoku2"})
            copyRows(db, QString::fromLatin1(table), from, to, {});
    const QString journalCols = columnList(journalrow::columns());
    for (int n : units) {
        if (withChart)
            copyRows(db, QStringLiteral("BUMON"), from, to, QStringLiteral("\"code\"=?1"), {n});
        for (const char* table : {"Mkamoku", "Mkamoku2", "Mhojokamoku"}) {
            // The unit's rows are deleted first, so rows the sender no longer has do not linger;
            // INSERT OR REPLACE alone would keep them.
            db.run(QStringLiteral("DELETE FROM %1.%2 WHERE \"B_ID\"=?1")
                       .arg(to, quoteId(QString::fromLatin1(table))),
                   {n});
            copyRows(db, QString::fromLatin1(table), from, to, QStringLiteral("\"B_ID\"=?1"), {n});
        }
        // A voucher number of the unit that another unit's lines hold in the receiving folder.
        const QVariant clash = db.scalar(
            QStringLiteral(
                "SELECT s.\"SNo\" FROM %1.\"denpyou1\" s WHERE s.\"FlgT\"=?1 AND EXISTS (SELECT 1 FROM "
                "%2.\"denpyou1\" r WHERE r.\"SNo\"=s.\"SNo\" AND (r.\"FlgT\" IS NULL OR r.\"FlgT\"<>?1)) "
                "ORDER BY 1 LIMIT 1")
                .arg(from, to),
            {n});
        if (clash.isValid())
            throw K9Error(
                QStringLiteral("会計 %1 の伝票番号 %2 は、%3 側で他の会計の伝票が使っています。"
                               "伝票番号が重なるので、この処理は中止します（何も変更していません）。")
                    .arg(n)
                    .arg(clash.toLongLong())
                    .arg(withChart ? QStringLiteral("出力先") : QStringLiteral("このデータフォルダ")));
        // The unit's journal on the receiving side is replaced as a whole: its rows are deleted,
        // then copied with the journal row columns.
        db.run(QStringLiteral("DELETE FROM %1.\"denpyou1\" WHERE \"FlgT\"=?1").arg(to), {n});
        db.run(QStringLiteral(
                   "INSERT INTO %1.\"denpyou1\" (%2) SELECT %2 FROM %3.\"denpyou1\" WHERE \"FlgT\"=?1")
                   .arg(to, journalCols, from),
               {n});
        ++result.units;
    }
    // The check runs only after every unit is in place, against the receiving chart.
    checkArrivedVouchers(db, units, result);
    tx.commit();
    return result;
}

// Detaches the other folder however the exchange ends.
struct Attached {
    Database& db;
    Attached(Database& d, const QString& file) : db(d) {
        db.run(QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(QString::fromLatin1(kOther)), {file});
    }
    ~Attached() { db.execIgnoringFailure("DETACH DATABASE k9other"); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
};

} // namespace

// Returns the codes marked with F15=1 that lie within kFirstUnit to kLastUnit, in ascending order.
std::vector<int> readExchangeMarks(Database& aaa) {
    std::vector<int> units;
    Statement st =
        aaa.prepare(QStringLiteral("SELECT \"code\" FROM \"BUMON\" WHERE \"F15\"=1 AND \"code\" BETWEEN "
                                   "?1 AND ?2 ORDER BY \"code\""));
    st.bindInt(1, kFirstUnit);
    st.bindInt(2, kLastUnit);
    while (st.step())
        units.push_back(static_cast<int>(st.integer(0)));
    return units;
}

// Clears every mark and then sets one for each given unit, all in a single transaction.
void writeExchangeMarks(Database& aaa, const std::vector<int>& units) {
    Transaction tx(aaa);
    aaa.run(QStringLiteral("UPDATE \"BUMON\" SET \"F15\"=NULL WHERE \"F15\" IS NOT NULL"));
    for (int u : units)
        aaa.run(QStringLiteral("UPDATE \"BUMON\" SET \"F15\"=1 WHERE \"code\"=?1"), {u});
    tx.commit();
}

UnitExchangeResult exchangeUnits(Session& session, ExchangeDirection direction, const QString& folder,
                                 const std::vector<int>& units) {
    const bool exporting = direction == ExchangeDirection::Export;
    if (folder.trimmed().isEmpty())
        throw K9Error(QStringLiteral("パス名が不正であるので、実行できません。"));
    // The units are filtered to own units, deduplicated and sorted. For example, {5, 3, 5, 99},
    // where 99 is not an own unit, gives {3, 5}.
    std::vector<int> chosen;
    for (int u : units)
        if (isOwnUnit(u) && std::find(chosen.begin(), chosen.end(), u) == chosen.end())
            chosen.push_back(u);
    std::sort(chosen.begin(), chosen.end());
    if (chosen.empty())
        throw K9Error(QStringLiteral("マークを付けた部門がありません（マークの列に 1 を入れてください）。"));

    const QString typed = session.resolve(folder.trimmed());
    // canonicalFilePath is empty for a path that does not exist, which gives the "no folder"
    // error.
    const QString other = QFileInfo(typed).canonicalFilePath();
    if (other.isEmpty() || !QFileInfo(other).isDir())
        throw K9Error(exporting ? QStringLiteral("指定したデータフォルダが無いので、エクスポートできません。")
                                : QStringLiteral("指定したデータフォルダが無いので、インポートできません。"));
    const QString own = QFileInfo(session.aaa.fileName()).canonicalPath();
    // Exchanging with the session's own folder is refused.
    if (other == own)
        throw K9Error(pathRefused());
    const QString otherFile = QDir(other).filePath(QStringLiteral("k9.db"));
    const auto tables = readTableColumns(otherFile);
    // A folder counts as a data folder only if it has a k9.db file that contains both a Head table
    // and a denpyou1 table.
    const bool books = QFileInfo(otherFile).isFile() && tables && tables->count(QStringLiteral("Head")) &&
                       tables->count(QStringLiteral("denpyou1"));
    if (!books)
        throw K9Error(QStringLiteral("「%1」はこのプログラムのデータフォルダではありません。").arg(other));

    Database otherDb;
    otherDb.open(otherFile, Database::Kind::Data);
    const YearHeader theirs = readYearHeader(otherDb);
    const YearHeader mine = readYearHeader(session.aaa);
    // The ownership rule of the data folders: an empty stamp (a folder not opened yet) or the
    // sibling edition's is taken as this program's.
    const QString stamp = theirs.ownerStamp.trimmed();
    // Apart from the two accepted cases, only a stamp equal to the session's programCode, ignoring
    // case, is accepted.
    if (!stamp.isEmpty() && stamp != QLatin1String("qbnW4R7") &&
        stamp.compare(session.programCode, Qt::CaseInsensitive) != 0)
        throw K9Error(QStringLiteral("「%1」は他のプログラムのデータフォルダです。").arg(other));
    // Both folders must have the same trimmed corporation name and the same fiscal year start.
    if (theirs.corporationName.trimmed() != mine.corporationName.trimmed())
        throw K9Error(
            QStringLiteral("「%1」は別の法人（%2）のデータです。同じ法人のデータフォルダを指定してください。")
                .arg(other, theirs.corporationName.trimmed()));
    if (theirs.fiscalYearStart != mine.fiscalYearStart)
        throw K9Error(
            QStringLiteral("「%1」は別の会計年度（会計期首 %2）のデータです。同じ会計年度のデータフォルダを"
                           "指定してください。")
                .arg(other, theirs.fiscalYearStart.toString(QStringLiteral("yyyy/MM/dd"))));

    const QString otherSchema = QString::fromLatin1(kOther);
    if (exporting) {
        // The other folder receives: the exchange runs on its own connection.
        const Attached attached(otherDb, QFileInfo(session.aaa.fileName()).absoluteFilePath());
        // On export, otherDb's "main" receives and the session's own file is attached as the
        // sender.
        return copyUnits(otherDb, otherSchema, true, chosen);
    }
    // On import, the second connection is closed, and the other file is attached to the session's
    // connection as the sender.
    otherDb.close();
    const Attached attached(session.aaa, otherFile);
    return copyUnits(session.aaa, otherSchema, false, chosen);
}

QString unitExchangeSummary(ExchangeDirection direction, const UnitExchangeResult& result) {
    return QStringLiteral("%1 部門の仕訳 %2 行（伝票 %3 件）を%4しました。")
        .arg(result.units)
        .arg(result.lines)
        .arg(result.vouchers)
        .arg(direction == ExchangeDirection::Export ? QStringLiteral("出力") : QStringLiteral("入力"));
}

} // namespace k9
