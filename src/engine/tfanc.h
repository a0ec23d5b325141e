// SPDX-License-Identifier: GPL-3.0-or-later
// TFanc, the account hierarchy lookup of the ledger headings: the 大科目, 中科目, account and
// 小科目 names above an account of the data folder's chart, or above a fund-statement line.
#pragma once

#include "engine/hierarchy.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace k9 {

class Database;
struct Session;

class TFanc {
public:
    explicit TFanc(Session& session) : m_session(session) {}

    // Looks the account code up in the data folder's kamoku (code order) and sets the four
    // names, spaces removed; all four are empty when the code is not in the chart. The chart
    // is read once per TFanc, so one object serves a whole printout.
    const totals::LedgerNames& kamokumei(const QString& code);
    // The same for a fund-statement line, keyed by its line number SNo, over the chart the
    // fund ledger is built from: the selected unit's kamoku2 in the work folder (SNo order).
    // A line missing there is looked up in the data folder's kamoku2. The unit charts carry
    // the line numbers of the common chart, but a data folder whose units keep charts of
    // their own may have no common fund lines at all.
    const totals::LedgerNames& kamokumei2(long long sNo);

    // The names of the last lookup.
    const totals::LedgerNames& names() const { return m_names; }

private:
    // A chart as read once: its lines in order and the key of each line.
    struct Chart {
        bool loaded = false;
        std::vector<totals::HierarchyLine> lines;
        std::vector<QVariant> keys;
    };
    static const Chart& chart(Chart& cache, Database& db, const QString& table, const QString& keyColumn);

    Session& m_session;
    totals::LedgerNames m_names;
    Chart m_accounts;
    Chart m_fundLines;     // the data folder's kamoku2
    Chart m_unitFundLines; // the work folder's kamoku2
};

} // namespace k9
