// SPDX-License-Identifier: GPL-3.0-or-later
// The standard-description list (TEKIYOU) behind the description picker.
#include "chart/descriptions.h"

#include "chart/pickertexts.h"
#include "chart/storedvalues.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/programheader.h"
#include "store/session.h"

#include <algorithm>

namespace k9 {

namespace {
const QString kSlash = QStringLiteral("／");
const QString kTable = QStringLiteral("TEKIYOU");
const QString kTextColumn = QStringLiteral("摘要名");
// COALESCE maps a NULL code to '', so a pair with an empty side matches rows whose code is NULL as
// well as ''.
const QString kPairCondition = QStringLiteral("COALESCE(code1, '') = ?1 AND COALESCE(code2, '') = ?2");
} // namespace

QString cutAfterSlash(const QString& text) {
    const qsizetype at = text.indexOf(kSlash);
    // The slash is kept: "電気代／" stays whole, a text without "／" is returned unchanged.
    return at < 0 ? text : text.left(at + kSlash.size());
}

QString containsPattern(const QString& text) {
    QString escaped;
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    // For "50%" the pattern is "%50\%%", so the typed percent sign matches only itself.
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool descriptionsPerUnit(Database& hm) {
    return readProgramHeader(hm).descriptionsPerUnit == 1;
}

DescriptionNotStored::DescriptionNotStored() : K9Error(pickertext::kDescriptionPressEnter) {}

DescriptionPicker::DescriptionPicker(Database& www, DescriptionPair pair, int unit, bool perUnit)
    : m_www(www), m_pair(std::move(pair)), m_unit(unit), m_perUnit(perUnit) {
    // The rows are read at once, so a new picker starts in Table mode over the pair's rows.
    reload();
}

DescriptionPicker DescriptionPicker::forSession(Session& session, std::optional<int> unit) {
    // An explicit unit wins; otherwise CurrentUnitText is parsed, and when it is not a number
    // currentUnit is used.
    if (!unit) {
        bool ok = false;
        unit = session.currentUnitText.toInt(&ok);
        if (!ok)
            unit = session.currentUnit;
    }
    return DescriptionPicker(session.www, {session.pickedDebitCode, session.pickedCreditCode}, *unit,
                             descriptionsPerUnit(session.hm));
}

std::vector<DescriptionPicker::Row> DescriptionPicker::readRows(const QString& likePattern) {
    // The parameters keep fixed numbers ?1 to ?4, so ?4 stays the pattern even when the unit
    // clause is left out.
    QString sql = QStringLiteral("SELECT %1, RenNo, \"摘要名\" FROM TEKIYOU WHERE ").arg(rowKeyColumn()) +
                  kPairCondition;
    if (m_perUnit)
        sql += QStringLiteral(" AND BMNFlg = ?3");
    // A null pattern (QString()) means no search; containsPattern always returns at least "%%", so
    // a search adds the clause.
    if (!likePattern.isNull())
        sql += QStringLiteral(" AND \"摘要名\" LIKE ?4 ESCAPE '\\'");
    sql += QStringLiteral(" ORDER BY RenNo");
    auto st = m_www.prepare(sql);
    st.bindText(1, m_pair.debitCode);
    st.bindText(2, m_pair.creditCode);
    if (m_perUnit)
        st.bindInt(3, m_unit);
    if (!likePattern.isNull())
        st.bindText(4, likePattern);
    std::vector<Row> rows;
    while (st.step()) {
        Row r;
        r.stored = st.rowKey(0);
        // A NULL RenNo leaves renNo empty, which choose and remove treat as a row they cannot find
        // by number.
        if (!st.isNull(1))
            r.renNo = static_cast<int>(st.integer(1));
        r.text = stored::text(st, 2);
        rows.push_back(std::move(r));
    }
    return rows;
}

void DescriptionPicker::reload() {
    m_mode = Mode::Table;
    m_searchText.clear();
    m_rows = readRows(QString());
}

bool DescriptionPicker::hasNewRow() const {
    // readRows gives every row read its key, so only the row opened by addNewRow lacks one.
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return !r.stored; });
}

bool DescriptionPicker::addNewRow() {
    if (m_mode != Mode::Table || hasNewRow())
        return false;
    m_rows.push_back(Row{});
    return true;
}

void DescriptionPicker::setText(int row, const QString& text) {
    Row& r = m_rows.at(static_cast<size_t>(row));
    r.text = cp932::truncate(text, kDescriptionMaxBytes);
    r.edited = true;
}

bool DescriptionPicker::leaveRow(int row) {
    // Outside the rows or in search results nothing is written: edits to search results reach
    // TEKIYOU only through choose.
    if (row < 0 || row >= rowCount() || m_mode != Mode::Table)
        return true;
    Row& r = m_rows[static_cast<size_t>(row)];
    if (!r.stored) {
        if (r.text.isEmpty()) {
            m_rows.erase(m_rows.begin() + row);
            return false;
        }
        throw DescriptionNotStored();
    }
    if (!r.edited)
        return true;
    // A stored row with no account codes is not written back.
    if (m_pair.isEmpty())
        throw DescriptionNotStored();
    m_www.updateRows(kTable, {{kTextColumn, cutAfterSlash(r.text)}}, rowKeyIs(1), {r.stored->parameter()});
    // The copy is cut the same way, so the screen shows what is stored.
    r.text = cutAfterSlash(r.text);
    r.edited = false;
    return true;
}

void DescriptionPicker::search(const QString& text) {
    m_mode = Mode::SearchResults;
    m_searchText = text;
    m_rows = readRows(containsPattern(text));
}

// Searches the pair's rows of every unit, not only the current one, by RenNo.
std::optional<RowKey> DescriptionPicker::findRenNo(int renNo) {
    auto st = m_www.prepare(QStringLiteral("SELECT %1 FROM TEKIYOU WHERE ").arg(rowKeyColumn()) +
                            kPairCondition + QStringLiteral(" AND RenNo = ?3"));
    st.bindText(1, m_pair.debitCode);
    st.bindText(2, m_pair.creditCode);
    st.bindInt(3, renNo);
    if (!st.step())
        return std::nullopt;
    return st.rowKey(0);
}

RowKey DescriptionPicker::insertRow(const QString& text, int renNo) {
    m_www.insertRow(kTable, {{QStringLiteral("code1"), m_pair.debitCode},
                             {QStringLiteral("code2"), m_pair.creditCode},
                             {QStringLiteral("RenNo"), renNo},
                             {kTextColumn, cutAfterSlash(text)},
                             {QStringLiteral("BMNFlg"), m_unit}});
    return m_www.lastInsertedRow();
}

// Puts `first` at the head and keeps the others in RenNo order, then numbers them 1, 2, …. For
// RenNo 1, 2, 3 plus a new row at 0, parked is 0 − 4 − 1 = −5: the first pass sets −5 to −8, the
// second 1 to 4.
void DescriptionPicker::renumber(std::optional<RowKey> first) {
    std::vector<RowKey> order;
    long long lowest = 0;
    {
        auto st = m_www.prepare(QStringLiteral("SELECT %1, RenNo FROM TEKIYOU WHERE ").arg(rowKeyColumn()) +
                                kPairCondition + QStringLiteral(" ORDER BY RenNo"));
        st.bindText(1, m_pair.debitCode);
        st.bindText(2, m_pair.creditCode);
        while (st.step()) {
            if (first && st.rowKey(0) == *first)
                order.insert(order.begin(), st.rowKey(0));
            else
                order.push_back(st.rowKey(0));
            if (!st.isNull(1))
                lowest = std::min(lowest, st.integer(1));
        }
    }
    // Numbers below every stored one first, so that no step meets a key already in use.
    const long long parked = lowest - static_cast<long long>(order.size()) - 1;
    const QString setRenNo = QStringLiteral("UPDATE TEKIYOU SET RenNo = ?1 WHERE ") + rowKeyIs(2);
    for (size_t i = 0; i < order.size(); ++i)
        m_www.run(setRenNo, {parked - static_cast<long long>(i), order[i].parameter()});
    for (size_t i = 0; i < order.size(); ++i)
        m_www.run(setRenNo, {static_cast<long long>(i + 1), order[i].parameter()});
}

// Out of range, the picked text comes back and nothing is stored.
QString DescriptionPicker::choose(int row, const QString& picked) {
    if (row < 0 || row >= rowCount())
        return picked;
    if (m_pair.isEmpty())
        throw DescriptionNotStored();
    const Row r = m_rows[static_cast<size_t>(row)];
    QString result;
    std::optional<RowKey> id;
    Transaction tx(m_www);
    if (m_mode == Mode::SearchResults) {
        result = r.text;
        // A search result is matched to the pair's row with its RenNo; when none is found it is
        // inserted with that RenNo, or 0 when it had none.
        id = r.renNo ? findRenNo(*r.renNo) : std::nullopt;
        if (id)
            m_www.updateRows(kTable, {{kTextColumn, cutAfterSlash(r.text)}}, rowKeyIs(1), {id->parameter()});
        else
            id = insertRow(r.text, r.renNo.value_or(0));
    } else {
        result = picked.isEmpty() ? r.text : picked;
        if (r.stored) {
            id = r.stored;
            m_www.updateRows(kTable, {{kTextColumn, cutAfterSlash(r.text)}}, rowKeyIs(1), {id->parameter()});
        } else if (!r.text.isEmpty()) {
            QVariant lowest =
                m_www.scalar(QStringLiteral("SELECT MIN(RenNo) FROM TEKIYOU WHERE ") + kPairCondition,
                             {m_pair.debitCode, m_pair.creditCode});
            // The new row goes below the lowest number: lowest 1 gives 0, lowest −3 gives −4, and
            // no rows (MIN is NULL, read as 0) gives −1; renumber then makes it RenNo 1.
            id = insertRow(r.text, static_cast<int>(std::min<long long>(lowest.toLongLong(), 1)) - 1);
        }
    }
    // An empty new row has no id: nothing is stored or renumbered, and the caller still receives
    // the result.
    if (id) {
        m_www.run(
            QStringLiteral("UPDATE TEKIYOU SET BMNFlg = ?1 WHERE %1 AND BMNFlg IS NULL").arg(rowKeyIs(2)),
            {m_unit, id->parameter()});
        renumber(id);
    }
    tx.commit();
    return result;
}

void DescriptionPicker::insertBlankRow() {
    if (m_pair.isEmpty())
        throw DescriptionNotStored();
    Transaction tx(m_www);
    const QVariant lowest =
        m_www.scalar(QStringLiteral("SELECT MIN(RenNo) FROM TEKIYOU WHERE ") + kPairCondition,
                     {m_pair.debitCode, m_pair.creditCode});
    // Numbered below every row as in choose, then moved to RenNo 1 by renumber.
    const RowKey id = insertRow(QString(), static_cast<int>(std::min<long long>(lowest.toLongLong(), 1)) - 1);
    renumber(id);
    tx.commit();
    // Back to the pair's rows, dropping a search and a row being typed.
    reload();
}

void DescriptionPicker::remove(int row) {
    if (row < 0 || row >= rowCount())
        return;
    const Row r = m_rows[static_cast<size_t>(row)];
    // A new row that was never stored only leaves the screen.
    if (m_mode == Mode::Table && !r.stored) {
        m_rows.erase(m_rows.begin() + row);
        return;
    }
    Transaction tx(m_www);
    std::optional<RowKey> id =
        m_mode == Mode::Table ? r.stored : (r.renNo ? findRenNo(*r.renNo) : std::nullopt);
    if (id)
        m_www.run(QStringLiteral("DELETE FROM TEKIYOU WHERE ") + rowKeyIs(1), {id->parameter()});
    // Closes the gap the deletion left: the remaining rows become 1, 2, … in their order.
    renumber(std::nullopt);
    tx.commit();
    // The view is read again in the mode it was in, repeating the last search.
    if (m_mode == Mode::SearchResults)
        search(m_searchText);
    else
        reload();
}

} // namespace k9
