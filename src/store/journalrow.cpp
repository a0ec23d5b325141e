// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/journalrow.h"

#include "store/database.h"

namespace k9::journalrow {
namespace {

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

void bindText(Statement& st, int index, const QString& text) {
    if (text.isEmpty())
        st.bindNull(index);
    else
        st.bindText(index, text);
}

void bindAmount(Statement& st, int index, const Money& m) {
    if (m.isEmpty())
        st.bindNull(index);
    else
        st.bindMoney(index, m);
}

} // namespace

const QStringList& columns() {
    static const QStringList names = {
        QStringLiteral("SNo"),      QStringLiteral("Sub_No"),   QStringLiteral("hizuke"),
        QStringLiteral("Lcode"),    QStringLiteral("Rcode"),    QStringLiteral("LHcode"),
        QStringLiteral("RHcode"),   QStringLiteral("Lkingaku"), QStringLiteral("Rkingaku"),
        QStringLiteral("tekiyou1"), QStringLiteral("tekiyou2"), QStringLiteral("LflgS"),
        QStringLiteral("RflgS"),    QStringLiteral("FlgT"),     QStringLiteral("FlgU"),
        QStringLiteral("FlgV"),     QStringLiteral("FlgW")};
    return names;
}

QString selectList() {
    static const QString list = [] {
        QStringList quoted;
        for (const auto& n : columns())
            quoted << quoteId(n);
        return quoted.join(u',');
    }();
    return list;
}

QString insertSql(const QString& table) {
    QStringList marks;
    for (int i = 1; i <= kColumnCount; ++i)
        marks << QStringLiteral("?%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteId(table), selectList(), marks.join(u','));
}

JournalRow read(const Statement& st, int first) {
    JournalRow r;
    int i = first;
    r.sNo = st.integer(i++);
    r.subNo = st.integer(i++);
    r.hizuke = st.date(i++);
    r.lcode = st.text(i++).trimmed();
    r.rcode = st.text(i++).trimmed();
    r.lhcode = st.text(i++).trimmed();
    r.rhcode = st.text(i++).trimmed();
    r.lkingaku = st.money(i++);
    r.rkingaku = st.money(i++);
    r.tekiyou1 = st.text(i++);
    r.tekiyou2 = st.text(i++);
    r.lflgS = optionalInt(st, i++);
    r.rflgS = optionalInt(st, i++);
    r.flgT = optionalInt(st, i++);
    r.flgU = optionalInt(st, i++);
    r.flgV = optionalInt(st, i++);
    r.flgW = optionalInt(st, i++);
    return r;
}

void bind(Statement& st, const JournalRow& r, int first) {
    int i = first;
    st.bindInt(i++, r.sNo);
    st.bindInt(i++, r.subNo);
    if (r.hizuke.isValid())
        st.bindText(i++, r.hizuke.toString(Qt::ISODate));
    else
        st.bindNull(i++);
    bindText(st, i++, r.lcode);
    bindText(st, i++, r.rcode);
    bindText(st, i++, r.lhcode);
    bindText(st, i++, r.rhcode);
    bindAmount(st, i++, r.lkingaku);
    bindAmount(st, i++, r.rkingaku);
    bindText(st, i++, r.tekiyou1);
    bindText(st, i++, r.tekiyou2);
    bindOptional(st, i++, r.lflgS);
    bindOptional(st, i++, r.rflgS);
    bindOptional(st, i++, r.flgT);
    bindOptional(st, i++, r.flgU);
    bindOptional(st, i++, r.flgV);
    bindOptional(st, i++, r.flgW);
}

} // namespace k9::journalrow
