// SPDX-License-Identifier: GPL-3.0-or-later
// The total's journal: the inter-unit accounts, the numbering of the lines the total makes and
// the stream of the total's lines from the data folder.
#include "engine/totaljournal.h"

#include "engine/unitjournal.h"
#include "engine/workstore.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/session.h"
#include "store/units.h"

#include <algorithm>
#include <array>
#include <optional>

namespace k9 {
namespace {

// The SQL function k9_share_number(): the voucher numbers of the shares of common lines, one
// after another from `first`, in the order the shares are written.
class ShareNumbers {
public:
    ShareNumbers(Database& www, long long first)
        : next(first),
          m_function(www, "k9_share_number", 0, SqlFunctionScope::Kind::Varying,
                     [this](const SqlArguments&, SqlResult& result) { result.setInteger(next++); }) {}
    long long next;

private:
    SqlFunctionScope m_function;
};

} // namespace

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
    : m_function(db, "k9_interside", 2, SqlFunctionScope::Kind::Deterministic,
                 [&accounts](const SqlArguments& args, SqlResult& result) {
                     result.setInteger(accounts.sideOf(args.textView(0), args.textView(1)));
                 }) {}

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
    totals::JournalLine line;
    while (read.step()) {
        // A line without FlgT is a common line, as empty flags count as 0.
        const int unit = read.int32(journalrow::FlgT);
        if (unit != 0 && (unit < 0 || unit > kAllocationSlots || !inTotal[static_cast<size_t>(unit)]))
            continue;
        totals::readJournalLine(read, line);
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

TotalJournalCounts writeTotalJournal(Database& aaa, Database& www, const TotalJournalColumns& layout,
                                     const std::function<void(int, int)>& progress) {
    TotalJournalCounts summary;
    const auto& columns = layout.units;
    summary.units = static_cast<int>(columns.size());
    const int elimination = layout.eliminationColumn;
    const AllocationAccounts allocation = AllocationAccounts::load(aaa);
    const InterUnitAccounts interUnit = readInterUnitAccounts(aaa);
    // Numbers of the lines made here, above every number of the journal.
    const TotalLineNumbers numbering = totalLineNumbers(aaa, static_cast<int>(columns.size()));
    const long long first = numbering.firstShare;

    // The journal is read once from the attached data folder and written with one statement.
    std::optional<AttachedDataFolder> attached;
    if (!dataFolderAttached(www))
        attached.emplace(www, aaa);
    if (!dataFolderAttached(www))
        throw StoreError(QStringLiteral("合計処理の伝票併合でデータフォルダを開けません。"));
    ShareFunction shares(www, allocation);
    InterUnitSideFunction sides(www, interUnit);
    ShareNumbers numbers(www, first);

    if (progress)
        progress(0, 100);
    Transaction tx(www);
    // What each line of the data folder becomes, by its unit (FlgT, 0 for a common line): kind 0
    // the copy of a unit's own line, 1 its elimination, 2 a unit's share of a common line; c is
    // the column of the total the copy goes to, u the unit whose share it is.
    www.exec(QStringLiteral("DROP TABLE IF EXISTS temp.\"k9_copies\"; CREATE TEMP TABLE \"k9_copies\" "
                            "(t INTEGER, kind INTEGER, c INTEGER, u INTEGER, PRIMARY KEY (t, kind, c)) "
                            "WITHOUT ROWID"));
    struct DropCopies {
        Database& db;
        ~DropCopies() { db.execIgnoringFailure("DROP TABLE IF EXISTS temp.k9_copies"); }
    } dropCopies{www};
    {
        Statement add = www.prepare(QStringLiteral("INSERT INTO temp.\"k9_copies\" VALUES (?1,?2,?3,?4)"));
        for (const auto& [c, unit] : columns) {
            add.bindInt(1, unit).bindInt(2, 0).bindInt(3, c).bindInt(4, unit);
            add.run();
            // Without inter-unit accounts no line has an elimination.
            if (!interUnit.codes.empty()) {
                add.bindInt(1, unit).bindInt(2, 1).bindInt(3, c).bindInt(4, unit);
                add.run();
            }
            add.bindInt(1, 0).bindInt(2, 2).bindInt(3, c).bindInt(4, unit);
            add.run();
        }
    }
    // A line without amounts is left out; an elimination exists only for a line on an
    // inter-unit account; the counter-account (when there is one) replaces the other side's
    // account and its sub-account.
    const QString amounts = QStringLiteral("NOT (IFNULL(d.\"Lkingaku\",0)=0 AND IFNULL(d.\"Rkingaku\",0)=0)");
    const QString share =
        QStringLiteral("k9_share(d.\"Lcode\",d.\"Rcode\",d.\"Lkingaku\",d.\"Rkingaku\",k.u)");
    const QString onSide = QStringLiteral("k.kind=1 AND ?2<>'' AND k9_interside(d.\"Lcode\",d.\"Rcode\")=");
    QStringList select;
    for (int i = 0; i < journalrow::kColumnCount; ++i) {
        const QString col = QStringLiteral("d.") + quoteId(journalrow::columns()[i]);
        switch (i) {
        case journalrow::SNo:
            select << QStringLiteral(
                          "CASE k.kind WHEN 0 THEN %1 WHEN 1 THEN %1+?1 ELSE k9_share_number() END")
                          .arg(col);
            break;
        case journalrow::Lcode:
            select << QStringLiteral("CASE WHEN %1 2 THEN ?2 ELSE %2 END").arg(onSide, col);
            break;
        case journalrow::Rcode:
            select << QStringLiteral("CASE WHEN %1 1 THEN ?2 ELSE %2 END").arg(onSide, col);
            break;
        case journalrow::LHcode:
            select << QStringLiteral("CASE WHEN %1 2 THEN NULL ELSE %2 END").arg(onSide, col);
            break;
        case journalrow::RHcode:
            select << QStringLiteral("CASE WHEN %1 1 THEN NULL ELSE %2 END").arg(onSide, col);
            break;
        case journalrow::Lkingaku:
        case journalrow::Rkingaku:
            select
                << QStringLiteral("CASE k.kind WHEN 0 THEN %1 WHEN 1 THEN -%1 ELSE %2 END").arg(col, share);
            break;
        case journalrow::FlgT:
            select << QStringLiteral("CASE k.kind WHEN 1 THEN ?3 ELSE k.c END");
            break;
        default:
            select << col;
        }
    }
    const QString sql =
        QStringLiteral(
            "INSERT INTO main.\"denpyou1\" (%1) SELECT %2 FROM %3.\"denpyou1\" d "
            "JOIN temp.\"k9_copies\" k ON k.t=IFNULL(d.\"FlgT\",0) "
            "WHERE CASE k.kind WHEN 0 THEN %4 WHEN 1 THEN %4 AND k9_interside(d.\"Lcode\",d.\"Rcode\")>0 "
            "ELSE IFNULL(%5,0)<>0 END "
            "ORDER BY d.\"SNo\",d.\"Sub_No\"")
            .arg(journalrow::selectList(), select.join(','), QString::fromLatin1(kAttachedDataFolder),
                 amounts, share);
    refillWorkJournal(www, sql, {numbering.eliminationOffset, interUnit.counterAccount, elimination});
    tx.commit();
    summary.apportionedLines = static_cast<int>(numbers.next - first);
    summary.eliminationLines =
        www.scalar(QStringLiteral("SELECT COUNT(*) FROM main.\"denpyou1\" WHERE \"FlgT\"=?1"), {elimination})
            .toInt();
    summary.unitLines = static_cast<int>(www.rowCount(QStringLiteral("denpyou1"))) -
                        summary.apportionedLines - summary.eliminationLines;
    if (progress)
        progress(100, 100);
    return summary;
}

} // namespace k9
