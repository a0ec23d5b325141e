// SPDX-License-Identifier: GPL-3.0-or-later
// The total's journal: the inter-unit accounts, the numbering of the lines the total makes and
// the stream of the total's lines from the data folder.
#include "engine/totaljournal.h"

#include "engine/workstore.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/session.h"
#include "store/units.h"

#include <algorithm>
#include <array>
#include <sqlite3.h>

namespace k9 {

int InterUnitAccounts::sideOf(std::string_view lcode, std::string_view rcode) const {
    lcode = totals::trimBlanks(lcode);
    rcode = totals::trimBlanks(rcode);
    int side = 0;
    for (const auto& code : m_utf8) {
        if (code == lcode)
            side = 1;
        if (code == rcode)
            side = 2;
    }
    return side;
}

InterUnitAccounts readInterUnitAccounts(Database& aaa) {
    InterUnitAccounts out;
    Statement st =
        aaa.prepare(QStringLiteral("SELECT \"code\",\"FlgG\",\"FlgH\" FROM \"kamoku\" ORDER BY \"code\""));
    while (st.step()) {
        const QString code = st.text(0).trimmed();
        if (st.integer(1) == 30) {
            out.codes.push_back(code);
            out.m_utf8.push_back(code.toStdString());
        }
        if (st.integer(2) == 130)
            out.counterAccount = code;
    }
    return out;
}

InterUnitSideFunction::InterUnitSideFunction(Database& db, const InterUnitAccounts& accounts)
    : m_function(db, "k9_interside", 2, const_cast<InterUnitAccounts*>(&accounts), call,
                 SqlFunctionScope::Kind::Deterministic) {}

void InterUnitSideFunction::call(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* accounts = static_cast<const InterUnitAccounts*>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, accounts->sideOf(sqlArgumentText(argv[0]), sqlArgumentText(argv[1])));
}

TotalLineNumbers totalLineNumbers(Database& aaa, int unitCount) {
    const long long highest =
        aaa.scalar(QStringLiteral("SELECT IFNULL(MAX(\"SNo\"),0) FROM \"denpyou1\"")).toLongLong();
    const long long commonCount =
        aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE IFNULL(\"FlgT\",0)=0"))
            .toLongLong();
    TotalLineNumbers n;
    n.firstShare = std::max<long long>(990001, highest + 1);
    while (n.eliminationOffset <=
           std::max(highest, n.firstShare + commonCount * static_cast<long long>(unitCount)))
        n.eliminationOffset *= 10;
    return n;
}

std::vector<int> unitsInTotal(const Session& session) {
    std::vector<int> units;
    const int count = std::min(session.totalColumnCount, static_cast<int>(session.totalColumns.size()));
    for (int i = 0; i < count; ++i) {
        const int unit = session.totalColumns[static_cast<size_t>(i)];
        if (isOwnUnit(unit) && session.unitKind[static_cast<size_t>(unit)] == 1)
            units.push_back(unit);
    }
    return units;
}

TotalJournalSource::TotalJournalSource(Database& aaa, std::vector<int> units)
    : m_aaa(aaa), m_units(std::move(units)), m_allocation(AllocationAccounts::load(aaa)),
      m_interUnit(readInterUnitAccounts(aaa)),
      m_numbers(totalLineNumbers(aaa, static_cast<int>(m_units.size()))) {}

void TotalJournalSource::forEach(const totals::JournalVisitor& visit) {
    // Which units are in the total, by unit number; the rest of the journal is passed over.
    std::array<bool, kAllocationSlots + 1> inTotal{};
    for (int u : m_units)
        if (u > 0 && u <= kAllocationSlots)
            inTotal[static_cast<size_t>(u)] = true;
    const std::string counter = m_interUnit.counterAccount.toStdString();
    long long nextShare = m_numbers.firstShare;

    Statement read = m_aaa.prepare(QStringLiteral("SELECT %1 FROM \"denpyou1\" ORDER BY \"SNo\",\"Sub_No\"")
                                       .arg(journalrow::selectList()));
    sqlite3_stmt* st = read.handle();
    totals::JournalLine line;
    while (read.step()) {
        // A line without FlgT is a common line, as empty flags count as 0.
        const int unit = sqlite3_column_int(st, journalrow::FlgT);
        if (unit != 0 && (unit < 0 || unit > kAllocationSlots || !inTotal[static_cast<size_t>(unit)]))
            continue;
        totals::readJournalLine(st, line);
        if (unit == 0) {
            const CommonLineShares shares =
                m_allocation.apportion(line.lcode, line.rcode, line.lAmount, line.rAmount);
            if (!shares.apportioned)
                continue;
            for (int u : m_units) {
                const Money share = shares.shares[static_cast<size_t>(u)];
                if (share.raw() == 0)
                    continue;
                totals::JournalLine copy = line;
                copy.sNo = nextShare++;
                copy.lAmount = copy.rAmount = share;
                visit(copy);
            }
            continue;
        }
        if (line.lAmount.raw() == 0 && line.rAmount.raw() == 0)
            continue;
        visit(line);
        const int side = m_interUnit.sideOf(line.lcode, line.rcode);
        if (side == 0)
            continue;
        line.sNo += m_numbers.eliminationOffset;
        line.lAmount = -line.lAmount;
        line.rAmount = -line.rAmount;
        if (!counter.empty()) {
            if (side == 2) {
                line.lcode = counter;
                line.lhcode = {};
            } else {
                line.rcode = counter;
                line.rhcode = {};
            }
        }
        visit(line);
    }
}

} // namespace k9
