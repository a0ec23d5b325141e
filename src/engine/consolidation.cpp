// SPDX-License-Identifier: GPL-3.0-or-later
// The total of the units: layout, selection dialog rules and the chart and journal passes.
#include "engine/consolidation.h"

#include "engine/apportion.h"
#include "engine/unitjournal.h"
#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/journalrow.h"
#include "store/rowkey.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/unitchart.h"
#include "store/units.h"
#include "store/yearheader.h"

#include <map>
#include <optional>

namespace k9 {
namespace {

// The name of the elimination column, which every layout built here ends with.
const QString kEliminationName = QStringLiteral("内部取引消去");

// The thirteen columns the chart pass sums over the units.
const QStringList& summedColumns() {
    // The order is fixed. readAmounts, bindAmounts and the UPDATE placeholders take these columns
    // by position, and indexOf looks up 予算, 期首繰越 and 次年度予算 here.
    static const QStringList c = {"当初予算",     "補正額１", "補正額２",   "補正額３",   "補正額４",
                                  "補正額５",     "予算",     "前年度予算", "予算増減額", "次年度予算",
                                  "予算増減額２", "期首繰越", "前残高"};
    return c;
}

// The columns of the work kamoku and kamoku2 emptied before the units are added: every
// summed column (unit 0's own stored figures, the next-year budget among them, must not be
// added to) and the engine's figures 借方 … 比.
const QStringList& emptiedChartColumns() {
    static const QStringList c =
        summedColumns() + QStringList{"借方", "貸方", "残高", "残高合計", "差異", "比"};
    return c;
}

// Shifts each ASCII digit to its full-width form (U+FF10 + digit). For example, 12 becomes "１２",
// which matches the column names built from it, such as 部門１２ and 予算１２.
QString wideDigits(int n) {
    QString s = QString::number(n);
    for (QChar& ch : s)
        ch = QChar(ch.unicode() - u'0' + 0xFF10);
    return s;
}

QString quotedList(const QStringList& names) {
    QStringList q;
    for (const auto& n : names)
        q << quoteId(n);
    return q.join(',');
}

// Builds the SET list that blanks every named column, e.g. "a"=NULL,"b"=NULL.
QString setNull(const QStringList& names) {
    QStringList q;
    for (const auto& n : names)
        q << quoteId(n) + QStringLiteral("=NULL");
    return q.join(',');
}

// Every money column of Bumonbetu/Bumonbetu2.
QStringList breakdownMoneyColumns() {
    // Four single columns plus 部門, 予算 and 残高 for each of columns １ … ２０: 64 names.
    QStringList c = {"予算", "前残高", "部門合計", "予算差異"};
    for (const char* prefix : {"部門", "予算", "残高"})
        for (int i = 1; i <= 20; ++i)
            c << QString::fromUtf8(prefix) + wideDigits(i);
    return c;
}

// "Add": a unit's value that is not empty is added to the total.
void addInto(Money& total, Money value) {
    // A unit's NULL cell leaves the total as it is.
    if (!value.isEmpty())
        total = total + value;
}

using Amounts = std::vector<Money>; // the thirteen summed columns

// Reads the thirteen summed columns from consecutive result columns starting at `first`, in
// summedColumns order.
Amounts readAmounts(const Statement& st, int first) {
    Amounts a(static_cast<size_t>(summedColumns().size()));
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = st.money(first + static_cast<int>(i));
    return a;
}

void bindAmounts(Statement& st, const Amounts& a, int first) {
    for (size_t i = 0; i < a.size(); ++i)
        st.bindMoney(first + static_cast<int>(i), a[i]);
}

// A chart row of the work folder being summed.
struct WorkChartRow {
    RowKey rowKey;
    int flgG = 0;
    Amounts amounts;
};

// A breakdown row with the columns the chart pass writes.
struct BreakdownRow {
    RowKey rowKey;
    int flgG = 0;
    std::map<QString, Money> set; // column → value
};

// Builds one UPDATE per row that names only the columns the row received, so untouched columns
// keep the NULLs set before the merge. Both loops walk the same std::map in the same order, so
// placeholder k and binding k match; the row key takes the next number.
void writeBreakdown(Database& www, const QString& table, const std::vector<BreakdownRow*>& rows) {
    for (BreakdownRow* r : rows) {
        if (r->set.empty())
            continue;
        QStringList sets;
        for (const auto& [name, value] : r->set)
            sets << quoteId(name) + QStringLiteral("=?") + QString::number(sets.size() + 1);
        Statement st = www.prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(quoteId(table), sets.join(','), rowKeyIs(static_cast<int>(sets.size()) + 1)));
        int i = 1;
        for (const auto& [name, value] : r->set)
            st.bindMoney(i++, value);
        st.bindRowKey(i, r->rowKey);
        st.run();
    }
}

// A column counts as a book only when its kind is 1 and its unit passes isOwnUnit. Column numbers
// are 1-based positions in layout.columns. Every pass here and the journal columns take their
// units from this list.
std::vector<std::pair<int, int>> bookColumns(const TotalLayout& layout) {
    std::vector<std::pair<int, int>> out; // (column number, unit)
    for (int c = 1; c < layout.columnCount(); ++c) {
        const TotalColumn& col = layout.columns[static_cast<size_t>(c - 1)];
        if (col.kind == 1 && isOwnUnit(col.unit))
            out.emplace_back(c, col.unit);
    }
    return out;
}

// Loads the work kamoku and Bumonbetu rows by trimmed code. For each book column, it adds the
// unit's Mkamoku figures into the matching work row and records the unit's opening and budget in
// the breakdown columns numbered by the column position. Then it writes every work row and every
// touched breakdown row.
void mergeAccounts(Database& aaa, Database& www, const TotalLayout& layout) {
    const QString cols = quotedList(summedColumns());
    std::map<QString, WorkChartRow> work;
    {
        Statement st = www.prepare(
            QStringLiteral("SELECT %1,\"code\",\"FlgG\",%2 FROM \"kamoku\"").arg(rowKeyColumn(), cols));
        while (st.step())
            work[st.text(1).trimmed()] = {st.rowKey(0), static_cast<int>(st.integer(2)), readAmounts(st, 3)};
    }
    std::map<QString, BreakdownRow> breakdown;
    {
        Statement st =
            www.prepare(QStringLiteral("SELECT %1,\"code\",\"FlgG\" FROM \"Bumonbetu\"").arg(rowKeyColumn()));
        while (st.step())
            breakdown[st.text(1).trimmed()] = {st.rowKey(0), static_cast<int>(st.integer(2)), {}};
    }
    const int budget = static_cast<int>(summedColumns().indexOf(QStringLiteral("予算")));
    const int opening = static_cast<int>(summedColumns().indexOf(QStringLiteral("期首繰越")));
    // x and y carry the opening of the FlgG 110 and 130 rows to later rows (112/119 and 132) of
    // the same unit. This relies on ORDER BY code reading them first. They are not reset between
    // units.
    Money x = Money::zero(), y = Money::zero();
    Statement units = aaa.prepare(
        QStringLiteral("SELECT \"code\",%1 FROM \"Mkamoku\" WHERE \"B_ID\"=?1 ORDER BY \"code\"").arg(cols));
    for (const auto& [c, unit] : bookColumns(layout)) {
        const QString n = wideDigits(c);
        units.bindInt(1, unit);
        while (units.step()) {
            const QString code = units.text(0).trimmed();
            const Amounts a = readAmounts(units, 1);
            if (auto w = work.find(code); w != work.end()) {
                for (size_t i = 0; i < a.size(); ++i)
                    addInto(w->second.amounts[i], a[i]);
                // Runs after every unit's addition, so a FlgG 30 row ends up with all thirteen
                // columns empty whatever the units hold.
                if (w->second.flgG == 30) // an inter-unit account has no budget or balance in the total
                    std::fill(w->second.amounts.begin(), w->second.amounts.end(), Money());
            }
            auto b = breakdown.find(code);
            if (b == breakdown.end())
                continue;
            BreakdownRow& row = b->second;
            const Money open = a[static_cast<size_t>(opening)];
            // 部門n and 残高n both start with the unit's 期首繰越. Here n is the column position in
            // full-width digits, not the unit code.
            row.set[QStringLiteral("部門") + n] = open;
            row.set[QStringLiteral("予算") + n] = a[static_cast<size_t>(budget)];
            row.set[QStringLiteral("残高") + n] = open;
            // The net-asset lines of the activity statement take the balance-sheet openings.
            if (row.flgG == 110)
                x = open;
            else if (row.flgG == 112 || row.flgG == 119)
                row.set[QStringLiteral("部門") + n] = row.set[QStringLiteral("残高") + n] = x;
            else if (row.flgG == 130)
                y = open;
            else if (row.flgG == 132)
                row.set[QStringLiteral("部門") + n] = row.set[QStringLiteral("残高") + n] = y;
        }
        // Resetting the statement lets it be rebound to the next unit's B_ID and stepped again.
        units.reset();
    }
    // One UPDATE is reused for every work row: ?1 … ?13 are the summed columns and ?14 is the row
    // key.
    Statement write =
        www.prepare(QStringLiteral("UPDATE \"kamoku\" SET %1 WHERE %2")
                        .arg([&] {
                            QStringList s;
                            for (int i = 0; i < summedColumns().size(); ++i)
                                s << quoteId(summedColumns()[i]) + QStringLiteral("=?%1").arg(i + 1);
                            return s.join(',');
                        }())
                        .arg(rowKeyIs(static_cast<int>(summedColumns().size()) + 1)));
    // Every work row is written, including rows no unit matched; those keep the emptied values
    // read after mergeCharts.
    for (const auto& [code, row] : work) {
        bindAmounts(write, row.amounts, 1);
        write.bindRowKey(static_cast<int>(summedColumns().size()) + 1, row.rowKey);
        write.run();
    }
    std::vector<BreakdownRow*> rows;
    for (auto& [code, row] : breakdown)
        rows.push_back(&row);
    writeBreakdown(www, QStringLiteral("Bumonbetu"), rows);
}

// Blanks 予算, 期首繰越 and 前残高 of every work sub-account, then adds each book unit's Mhojokamoku
// figures by (kamoku_CD, hojo_CD), both trimmed. A unit row with no matching work row is dropped.
void mergeSubAccounts(Database& aaa, Database& www, const TotalLayout& layout) {
    www.exec(QStringLiteral("UPDATE \"hojokamoku\" SET \"予算\"=NULL,\"期首繰越\"=NULL,\"前残高\"=NULL"));
    struct Sums {
        RowKey rowKey;
        Money budget, opening, before;
    };
    std::map<std::pair<QString, QString>, Sums> work;
    {
        Statement st = www.prepare(
            QStringLiteral("SELECT %1,\"kamoku_CD\",\"hojo_CD\" FROM \"hojokamoku\"").arg(rowKeyColumn()));
        while (st.step())
            work[{st.text(1).trimmed(), st.text(2).trimmed()}] = {st.rowKey(0), {}, {}, {}};
    }
    Statement units =
        aaa.prepare(QStringLiteral("SELECT \"kamoku_CD\",\"hojo_CD\",\"予算\",\"期首繰越\",\"前残高\" "
                                   "FROM \"Mhojokamoku\" WHERE \"B_ID\"=?1"));
    for (const auto& [c, unit] : bookColumns(layout)) {
        units.bindInt(1, unit);
        while (units.step()) {
            auto w = work.find({units.text(0).trimmed(), units.text(1).trimmed()});
            if (w == work.end())
                continue;
            addInto(w->second.budget, units.money(2));
            addInto(w->second.opening, units.money(3));
            addInto(w->second.before, units.money(4));
        }
        units.reset();
    }
    Statement write = www.prepare(
        QStringLiteral("UPDATE \"hojokamoku\" SET \"予算\"=?1,\"期首繰越\"=?2,\"前残高\"=?3 WHERE %1")
            .arg(rowKeyIs(4)));
    // Every work sub-account is written back, so one that no unit matched gets the starting values
    // of Sums.
    for (const auto& [key, s] : work) {
        write.bindMoney(1, s.budget);
        write.bindMoney(2, s.opening);
        write.bindMoney(3, s.before);
        write.bindRowKey(4, s.rowKey);
        write.run();
    }
}

// Works like mergeAccounts for kamoku2 and Bumonbetu2, keyed by (FlgC, code). The breakdown takes
// the unit's 予算 and 次年度予算, and inter-unit lines are subtracted into the elimination column.
void mergeFundLines(Database& aaa, Database& www, const TotalLayout& layout) {
    const QString cols = quotedList(summedColumns());
    using Key = std::pair<int, QString>; // (FlgC, code)
    std::map<Key, WorkChartRow> work;
    {
        Statement st = www.prepare(QStringLiteral("SELECT %1,\"FlgC\",\"code\",\"FlgG\",%2 FROM \"kamoku2\"")
                                       .arg(rowKeyColumn(), cols));
        while (st.step()) {
            const Key k{static_cast<int>(st.integer(1)), st.text(2).trimmed()};
            if (!work.count(k)) // the first line of a key, as a keyed lookup finds it
                work[k] = {st.rowKey(0), static_cast<int>(st.integer(3)), readAmounts(st, 4)};
        }
    }
    std::map<Key, BreakdownRow> breakdown;
    {
        Statement st = www.prepare(
            QStringLiteral("SELECT %1,\"FlgC\",\"code\",\"FlgG\" FROM \"Bumonbetu2\"").arg(rowKeyColumn()));
        while (st.step()) {
            const Key k{static_cast<int>(st.integer(1)), st.text(2).trimmed()};
            if (!breakdown.count(k))
                breakdown[k] = {st.rowKey(0), static_cast<int>(st.integer(3)), {}};
        }
    }
    const auto budget = static_cast<size_t>(summedColumns().indexOf(QStringLiteral("予算")));
    const auto nextBudget = static_cast<size_t>(summedColumns().indexOf(QStringLiteral("次年度予算")));
    // The elimination column's full-width number, the suffix of the breakdown columns it subtracts
    // into.
    const QString n = wideDigits(layout.eliminationColumn());
    Statement units = aaa.prepare(QStringLiteral("SELECT \"FlgC\",\"code\",\"FlgG\",%1 FROM \"Mkamoku2\" "
                                                 "WHERE \"B_ID\"=?1 ORDER BY \"SNo\"")
                                      .arg(cols));
    for (const auto& [c, unit] : bookColumns(layout)) {
        const QString col = wideDigits(c);
        units.bindInt(1, unit);
        while (units.step()) {
            const QString code = units.text(1).trimmed();
            // Lines with a blank code or the code "*****" are skipped before any lookup.
            if (code.isEmpty() || code == QStringLiteral("*****"))
                continue;
            const Key k{static_cast<int>(units.integer(0)), code};
            const int unitFlgG = static_cast<int>(units.integer(2));
            const Amounts a = readAmounts(units, 3);
            auto w = work.find(k);
            // A unit line without a matching work line is skipped, and it also adds nothing to the
            // breakdown.
            if (w == work.end())
                continue;
            for (size_t i = 0; i < a.size(); ++i)
                addInto(w->second.amounts[i], a[i]);
            if (w->second.flgG == 30)
                std::fill(w->second.amounts.begin(), w->second.amounts.end(), Money());
            auto b = breakdown.find(k);
            if (b == breakdown.end())
                continue;
            BreakdownRow& row = b->second;
            row.set[QStringLiteral("予算") + col] = a[budget];
            // 残高n of the fund breakdown takes the unit's 次年度予算, not a balance.
            row.set[QStringLiteral("残高") + col] = a[nextBudget];
            // The test uses the unit's own FlgG, not the work row's. Over all units, 予算 and 残高 of
            // the elimination column collect minus each inter-unit line. For example, units with
            // 300 and 200 give −500.
            if (unitFlgG == 30) { // the elimination column takes the inter-unit budgets out
                Money& eb = row.set[QStringLiteral("予算") + n];
                eb = eb - a[budget];
                Money& en = row.set[QStringLiteral("残高") + n];
                en = en - a[nextBudget];
            }
        }
        units.reset();
    }
    QStringList s;
    for (int i = 0; i < summedColumns().size(); ++i)
        s << quoteId(summedColumns()[i]) + QStringLiteral("=?%1").arg(i + 1);
    Statement write =
        www.prepare(QStringLiteral("UPDATE \"kamoku2\" SET %1 WHERE %2")
                        .arg(s.join(','), rowKeyIs(static_cast<int>(summedColumns().size()) + 1)));
    for (const auto& [key, row] : work) {
        bindAmounts(write, row.amounts, 1);
        write.bindRowKey(static_cast<int>(summedColumns().size()) + 1, row.rowKey);
        write.run();
    }
    std::vector<BreakdownRow*> rows;
    for (auto& [key, row] : breakdown)
        rows.push_back(&row);
    writeBreakdown(www, QStringLiteral("Bumonbetu2"), rows);
}

// The columns the total's journal is written for.
TotalJournalColumns totalJournalColumns(const TotalLayout& layout) {
    // The book columns and the elimination column, so the journal pass uses the same units as the
    // chart pass.
    return {bookColumns(layout), layout.eliminationColumn()};
}

} // namespace

// True when at least one column is a kind-1 column of an own unit.
bool TotalLayout::takesUnits() const {
    return !bookColumns(*this).empty();
}

// Reads BUMON rows from kFirstUnit to kLastUnit whose F1 is 1 … 3, in code order. F1 becomes the
// column kind and F3 the hidden flag. Rows with F1 NULL or 0 are left out.
TotalLayout readTotalLayout(Database& aaa) {
    TotalLayout layout;
    Statement st = aaa.prepare(QStringLiteral("SELECT \"code\",\"Bumonmei\",\"F1\",\"F3\" FROM \"BUMON\" "
                                              "WHERE \"code\" BETWEEN ?1 AND ?2 AND \"F1\" BETWEEN 1 AND 3 "
                                              "ORDER BY \"code\""));
    st.bindInt(1, kFirstUnit);
    st.bindInt(2, kLastUnit);
    int visible = 0;
    while (st.step()) {
        layout.columns.push_back(
            {static_cast<int>(st.integer(0)), st.text(1), static_cast<int>(st.integer(2))});
        const int hidden = static_cast<int>(st.integer(3));
        layout.hidden.push_back(hidden);
        if (hidden != 1)
            ++visible;
    }
    // The elimination column is always appended last, with kind 1 and no hidden entry.
    layout.columns.push_back({kEliminationUnit, kEliminationName, 1});
    // Counts the units with F3 other than 1, plus two.
    layout.visibleCount = visible + 2;
    return layout;
}

// Copies the layout into the session's fixed arrays, truncating at their sizes. unitKind of every
// unit is zeroed first, so a unit missing from the layout reads kind 0.
void applyTotalLayout(Session& session, const TotalLayout& layout) {
    session.totalColumns.fill(0);
    session.hiddenColumns.fill(0);
    for (size_t i = 0; i < layout.columns.size() && i < session.totalColumns.size(); ++i)
        session.totalColumns[i] = layout.columns[i].unit;
    for (size_t i = 0; i < layout.hidden.size() && i < session.hiddenColumns.size(); ++i)
        session.hiddenColumns[i] = layout.hidden[i];
    session.totalColumnCount = layout.columnCount();
    session.visibleColumnCount = layout.visibleCount;
    for (int u = kFirstUnit; u <= kLastUnit; ++u)
        session.unitKind[static_cast<size_t>(u)] = 0;
    for (const TotalColumn& c : layout.columns)
        if (isOwnUnit(c.unit))
            session.unitKind[static_cast<size_t>(c.unit)] = c.kind;
}

std::vector<TotalSelectionRow> openTotalSelection(Database& aaa) {
    Transaction tx(aaa);
    // Unit 0's F1 is set to 1 and committed before the list is read; unit 0 itself is not listed.
    aaa.updateRows(QStringLiteral("BUMON"), {{QStringLiteral("F1"), 1}}, QStringLiteral("\"code\"=0"));
    tx.commit();
    std::vector<TotalSelectionRow> rows;
    // Lists units 1 … 19 only, in code order, with their names, F1 (chosen) and F3 (hidden).
    Statement st = aaa.prepare(QStringLiteral("SELECT \"code\",\"Bumonmei\",\"F1\",\"F3\" FROM \"BUMON\" "
                                              "WHERE \"code\">0 AND \"code\"<20 ORDER BY \"code\""));
    while (st.step())
        rows.push_back({static_cast<int>(st.integer(0)), st.text(1), static_cast<int>(st.integer(2)),
                        static_cast<int>(st.integer(3))});
    return rows;
}

QString checkTotalSelection(const std::vector<TotalSelectionRow>& rows) {
    // Returns the message for the first row out of range. An empty string means every row is
    // accepted.
    for (const auto& r : rows) {
        if (r.chosen < 0 || r.chosen > 3)
            return QStringLiteral("部門 %1（%2）の選択は 0～3 で入力してください。").arg(r.unit).arg(r.name);
        if (r.hidden < 0 || r.hidden > 1)
            return QStringLiteral("部門 %1（%2）の非表示は 0 か 1 で入力してください。")
                .arg(r.unit)
                .arg(r.name);
    }
    return {};
}

TotalLayout closeTotalSelection(Session& session, const std::vector<TotalSelectionRow>& rows,
                                const QString& totalName) {
    if (const QString refused = checkTotalSelection(rows); !refused.isEmpty())
        throw K9Error(refused);
    {
        Transaction tx(session.aaa);
        Statement st = session.aaa.prepare(QStringLiteral(
            "UPDATE \"BUMON\" SET \"F1\"=?1,\"F3\"=?2 WHERE \"code\"=?3 AND \"code\" BETWEEN 1 AND 19"));
        // A 0 is stored as NULL, which drops the unit out of readTotalLayout's F1 filter. The
        // WHERE clause limits writes to codes 1 … 19, so a row with any other code changes
        // nothing.
        for (const auto& r : rows) {
            if (r.chosen == 0)
                st.bindNull(1);
            else
                st.bindInt(1, r.chosen);
            if (r.hidden == 0)
                st.bindNull(2);
            else
                st.bindInt(2, r.hidden);
            st.bindInt(3, r.unit);
            st.run();
        }
        // The total's name is written as unit 0's Bumonmei in the same transaction as the choices.
        session.aaa.updateRows(QStringLiteral("BUMON"), {{QStringLiteral("Bumonmei"), totalName}},
                               QStringLiteral("\"code\"=0"));
        tx.commit();
    }
    {
        // The work folder's year header takes the same name after the BUMON changes are committed.
        updateYearHeader(session.www, [&](YearHeader& h) { h.facilityName = totalName; });
    }
    // The layout is read back from the BUMON just written, so the session matches what is stored.
    const TotalLayout layout = readTotalLayout(session.aaa);
    applyTotalLayout(session, layout);
    if (session.currentUnit == kTotalUnit)
        session.currentUnitName = totalName;
    return layout;
}

QString emptyTotalText() {
    return QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。");
}

EmptyTotalError::EmptyTotalError() : K9Error(emptyTotalText()) {}

QString consolidationCancelledText() {
    return QStringLiteral("合計処理は行いませんでした。部門の選択と合計の名称は保存しましたが、"
                          "合計の数字は変わっていません。");
}

// Runs in one transaction on the work folder. It rebuilds the breakdown tables and loads unit 0's
// chart, then empties the summed and figure columns before each merge, so stored figures are never
// added to. Progress reports 1 … 4 of 4.
void mergeCharts(Database& aaa, Database& www, const TotalLayout& layout,
                 const ConsolidationProgress& progress) {
    const int steps = 4;
    Transaction tx(www);
    buildUnitBreakdownTables(aaa, www);
    loadUnitChart(aaa, www, kTotalUnit);
    if (progress)
        progress(1, steps);
    const QString breakdownBlank = setNull(breakdownMoneyColumns());
    www.exec(QStringLiteral("UPDATE \"kamoku\" SET %1").arg(setNull(emptiedChartColumns())));
    www.exec(QStringLiteral("UPDATE \"Bumonbetu\" SET %1").arg(breakdownBlank));
    mergeAccounts(aaa, www, layout);
    if (progress)
        progress(2, steps);
    mergeSubAccounts(aaa, www, layout);
    if (progress)
        progress(3, steps);
    // kamoku2 and Bumonbetu2 are emptied only after the sub-accounts pass, just before the fund
    // lines are merged.
    www.exec(QStringLiteral("UPDATE \"kamoku2\" SET %1").arg(setNull(emptiedChartColumns())));
    www.exec(QStringLiteral("UPDATE \"Bumonbetu2\" SET %1").arg(breakdownBlank));
    mergeFundLines(aaa, www, layout);
    if (progress)
        progress(4, steps);
    tx.commit();
}

ConsolidationSummary mergeJournals(Database& aaa, Database& www, const TotalLayout& layout,
                                   const ConsolidationProgress& progress) {
    return writeTotalJournal(aaa, www, totalJournalColumns(layout), progress);
}

ConsolidationSummary consolidate(Session& session, const ConsolidationProgress& progress,
                                 TotalJournal journal) {
    if (session.currentUnit != kTotalUnit)
        throw K9Error(QStringLiteral("合計処理は合計の会計を選択して行ってください。"));
    // Unlike readTotalLayout, this rebuilds the layout from the session arrays. Unit names stay
    // blank, and kinds come from session.unitKind.
    TotalLayout layout;
    layout.columns.clear();
    for (int i = 0; i < session.totalColumnCount && i < static_cast<int>(session.totalColumns.size()); ++i) {
        const int unit = session.totalColumns[static_cast<size_t>(i)];
        if (unit == kEliminationUnit)
            layout.columns.push_back({kEliminationUnit, kEliminationName, 1});
        else
            layout.columns.push_back({unit, {}, session.unitKind[static_cast<size_t>(unit)]});
    }
    // The elimination column is appended when the session's last column is not already the
    // elimination column.
    if (layout.columns.empty() || layout.columns.back().unit != kEliminationUnit)
        layout.columns.push_back({kEliminationUnit, kEliminationName, 1});
    // A total without a unit would be an all-zero corporation: refused before anything is written.
    if (!layout.takesUnits())
        throw EmptyTotalError();
    // The journal pass reads the data folder attached to the work connection, which can be
    // attached only outside a transaction.
    std::optional<AttachedDataFolder> data;
    if (journal == TotalJournal::Written)
        data.emplace(session.www, session.aaa);
    // The total's journal and its indexes stay in memory until the passes commit.
    totals::WorkCacheScope cache(session.www);
    Transaction tx(session.www);
    // The chart pass is the first tenth of the work, the journal pass the rest.
    auto chartProgress = [&](int done, int of) {
        // Maps the chart pass onto 0 … 10 of 100 with integer division. Steps 1 … 4 of 4 give 2,
        // 5, 7 and 10.
        if (progress)
            progress(done * 10 / std::max(of, 1), 100);
    };
    mergeCharts(session.aaa, session.www, layout, chartProgress);
    auto journalProgress = [&](int done, int of) {
        // The journal pass fills 10 … 100. For example, 3 of 6 gives 10 + 45 = 55.
        if (progress)
            progress(10 + done * 90 / std::max(of, 1), 100);
    };
    ConsolidationSummary summary;
    if (journal == TotalJournal::Written) {
        summary = mergeJournals(session.aaa, session.www, layout, journalProgress);
    } else {
        // Without a written journal, only the number of book units is reported. Deferred records
        // the journal columns as pending for unit 0; any other choice empties the work journal.
        summary.units = static_cast<int>(bookColumns(layout).size());
        if (journal == TotalJournal::Deferred)
            leaveWorkJournalPending(session.www, {kTotalUnit, totalJournalColumns(layout)});
        else
            emptyWorkJournal(session.www);
        if (progress)
            progress(100, 100);
    }
    // Nothing from either pass is kept unless this commit is reached. An exception before it
    // discards the chart and journal work.
    tx.commit();
    return summary;
}

ConsolidationSummary consolidateFromRegister(Session& session, const ConsolidationProgress& progress,
                                             TotalJournal journal) {
    // Refreshes the session from BUMON first, so the total follows the register rather than an
    // older session layout.
    applyTotalLayout(session, readTotalLayout(session.aaa));
    return consolidate(session, progress, journal);
}

} // namespace k9
