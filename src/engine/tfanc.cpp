// SPDX-License-Identifier: GPL-3.0-or-later
// TFanc over the data folder's chart.
#include "engine/tfanc.h"

#include "store/database.h"
#include "store/session.h"

namespace k9 {
const TFanc::Chart& TFanc::chart(Chart& cache, Database& db, const QString& table, const QString& keyColumn) {
    // loaded is set before the checks, so a closed database or missing table leaves an empty chart
    // that is not read again by this object.
    if (cache.loaded)
        return cache;
    cache.loaded = true;
    if (!db.isOpen() || !db.tableExists(table))
        return cache;
    // Rows come in key order, and lines and keys are pushed in step, so index i of one matches
    // index i of the other.
    Statement st = db.prepare(QStringLiteral("SELECT \"科目名\",\"FlgA\",\"FlgE\",%1 FROM %2 ORDER BY %1")
                                  .arg(quoteId(keyColumn), quoteId(table)));
    while (st.step()) {
        totals::HierarchyLine line;
        line.name = st.text(0);
        line.flgA = st.isNull(1) ? std::nullopt : std::optional<int>(static_cast<int>(st.integer(1)));
        line.flgE = static_cast<int>(st.integer(2));
        cache.lines.push_back(std::move(line));
        cache.keys.push_back(st.value(3));
    }
    return cache;
}

const totals::LedgerNames& TFanc::kamokumei(const QString& code) {
    const Chart& c = chart(m_accounts, m_session.aaa, QStringLiteral("kamoku"), QStringLiteral("code"));
    const QString key = code.trimmed();
    // Reset first so a code not in the chart returns all four names empty.
    m_names = {};
    for (std::size_t i = 0; i < c.keys.size(); ++i)
        if (c.keys[i].toString().trimmed() == key) {
            m_names = totals::ledgerNames(c.lines, i);
            break;
        }
    return m_names;
}

const totals::LedgerNames& TFanc::kamokumei2(long long sNo) {
    m_names = {};
    const QString table = QStringLiteral("kamoku2");
    const QString key = QStringLiteral("SNo");
    // The work folder's kamoku2 is searched first; the first match in either chart wins.
    for (const Chart* c :
         {&chart(m_unitFundLines, m_session.www, table, key), &chart(m_fundLines, m_session.aaa, table, key)})
        for (std::size_t i = 0; i < c->keys.size(); ++i)
            if (!c->keys[i].isNull() && c->keys[i].toLongLong() == sNo) {
                m_names = totals::ledgerNames(c->lines, i);
                return m_names;
            }
    return m_names;
}

} // namespace k9
