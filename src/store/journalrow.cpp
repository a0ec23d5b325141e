// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/journalrow.h"

#include "store/database.h"
#include "store/tabledefs.h"

namespace k9::journalrow {
namespace {

// A NULL flag reads as nullopt rather than 0, so bindOptional can write it back as NULL; a stored
// value is narrowed to int.
std::optional<int> optionalInt(const Statement& st, int i) {
    if (st.isNull(i))
        return std::nullopt;
    return static_cast<int>(st.integer(i));
}

void bindOptional(Statement& st, int index, const std::optional<int>& v) {
    if (v)
        st.bindInt(index, *v);
    else
        st.bindNull(index);
}

// An empty code or description is written as NULL, never as an empty string.
void bindText(Statement& st, int index, const QString& text) {
    if (text.isEmpty())
        st.bindNull(index);
    else
        st.bindText(index, text);
}

// Only an empty Money binds NULL; a zero amount is not empty and is stored as 0.
void bindAmount(Statement& st, int index, const Money& m) {
    if (m.isEmpty())
        st.bindNull(index);
    else
        st.bindMoney(index, m);
}

} // namespace

const QStringList& columns() {
    // Built once, on the first call, from the denpyou1 definition; the assertion spot-checks that
    // the Column enum positions (LHcode, FlgW) match the table's column order.
    static const QStringList names = [] {
        QStringList n = tables::denpyou1().columnNames();
        Q_ASSERT(n.size() == kColumnCount && n[LHcode] == QLatin1String("LHcode") &&
                 n[FlgW] == QLatin1String("FlgW"));
        return n;
    }();
    return names;
}

QString selectList() {
    // Cached like columns(), since the full list never varies between calls.
    static const QString list = [] {
        QStringList quoted;
        for (const auto& n : columns())
            quoted << quoteId(n);
        return quoted.join(u',');
    }();
    return list;
}

// Not cached, as the subset differs per call; each column is looked up by its enum position and
// quoted in the order given.
QString selectList(std::initializer_list<Column> some) {
    QStringList quoted;
    for (const Column c : some)
        quoted << quoteId(columns()[c]);
    return quoted.join(u',');
}

// The marks ?1 … ?17 match bind()'s default first = 1, so insertSql() followed by bind(st, row)
// fills every column by position.
QString insertSql(const QString& table) {
    QStringList marks;
    for (int i = 1; i <= kColumnCount; ++i)
        marks << QStringLiteral("?%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteId(table), selectList(), marks.join(u','));
}

// `first` shifts every column, so journal columns can follow others in a SELECT: with first = 2,
// SNo is read from column 2 and FlgW from column 18.
JournalRow read(const Statement& st, int first) {
    JournalRow r;
    r.sNo = st.integer(first + SNo);
    r.subNo = st.integer(first + SubNo);
    r.hizuke = st.date(first + Hizuke);
    r.lcode = st.text(first + Lcode).trimmed();
    r.rcode = st.text(first + Rcode).trimmed();
    r.lhcode = st.text(first + LHcode).trimmed();
    r.rhcode = st.text(first + RHcode).trimmed();
    r.lkingaku = st.money(first + Lkingaku);
    r.rkingaku = st.money(first + Rkingaku);
    r.tekiyou1 = st.text(first + Tekiyou1);
    r.tekiyou2 = st.text(first + Tekiyou2);
    r.lflgS = optionalInt(st, first + LflgS);
    r.rflgS = optionalInt(st, first + RflgS);
    r.flgT = optionalInt(st, first + FlgT);
    r.flgU = optionalInt(st, first + FlgU);
    r.flgV = optionalInt(st, first + FlgV);
    r.flgW = optionalInt(st, first + FlgW);
    return r;
}

// Parameters are 1-based, hence the default first = 1; an invalid hizuke is bound as NULL by
// bindDate.
void bind(Statement& st, const JournalRow& r, int first) {
    st.bindInt(first + SNo, r.sNo);
    st.bindInt(first + SubNo, r.subNo);
    st.bindDate(first + Hizuke, r.hizuke);
    bindText(st, first + Lcode, r.lcode);
    bindText(st, first + Rcode, r.rcode);
    bindText(st, first + LHcode, r.lhcode);
    bindText(st, first + RHcode, r.rhcode);
    bindAmount(st, first + Lkingaku, r.lkingaku);
    bindAmount(st, first + Rkingaku, r.rkingaku);
    bindText(st, first + Tekiyou1, r.tekiyou1);
    bindText(st, first + Tekiyou2, r.tekiyou2);
    bindOptional(st, first + LflgS, r.lflgS);
    bindOptional(st, first + RflgS, r.rflgS);
    bindOptional(st, first + FlgT, r.flgT);
    bindOptional(st, first + FlgU, r.flgU);
    bindOptional(st, first + FlgV, r.flgV);
    bindOptional(st, first + FlgW, r.flgW);
}

} // namespace k9::journalrow
