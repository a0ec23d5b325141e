// SPDX-License-Identifier: GPL-3.0-or-later
// Opening balances of a unit: rows, the roll-up, the sub-account sums and unit 0.
#include "yearend/openingbalances.h"

#include "store/database.h"
#include "store/errors.h"
#include "store/unitsintotal.h"

namespace k9::yearend {
namespace {

// Special sub-account codes run from 921 to 925 and map to slots 0 to 4 of SpecialSums, so 921
// goes to slot 0 and 925 to slot 4.
constexpr int kFirstSpecial = 921;

// A NULL column gives nullopt rather than 0, so flgA can tell an empty flag from a stored 0. The
// other flags are read through flagAt instead.
std::optional<int> optionalFlag(const Statement& st, int i) {
    if (st.isNull(i))
        return std::nullopt;
    return static_cast<int>(st.integer(i));
}

// A subtotal is stored empty when it is 0.
Money subtotal(Money sum) {
    // A group whose members cancel, say +500 and -500, is stored empty rather than as 0.
    return sum.raw() == 0 ? Money() : sum;
}

// Sub-accounts 921…925 of every FlgG 11 account of the unit.
std::map<QString, SpecialSums> loadSpecialSums(Database& aaa, int unit) {
    // Sums are keyed by the trimmed account code. Each account holds five slots, and every
    // matching sub-account's 期首繰越 is added into its slot. The join keeps only sub-accounts of FlgG
    // 11 accounts in the same unit.
    std::map<QString, SpecialSums> sums;
    Statement st = aaa.prepare(QStringLiteral(
        "SELECT TRIM(h.\"kamoku_CD\"), TRIM(h.\"hojo_CD\"), h.\"期首繰越\" FROM \"Mhojokamoku\" h "
        "JOIN \"Mkamoku\" k ON k.\"B_ID\"=h.\"B_ID\" AND TRIM(k.\"code\")=TRIM(h.\"kamoku_CD\") "
        "WHERE h.\"B_ID\"=?1 AND k.\"FlgG\"=11 AND TRIM(h.\"hojo_CD\") IN ('921','922','923','924','925')"));
    st.bindInt(1, unit);
    while (st.step()) {
        // The slot is the sub-account code minus 921, so '923' gives slot 2. The range check keeps
        // the array index valid even for a code that toInt cannot read, which yields -921.
        const int slot = st.text(1).toInt() - kFirstSpecial;
        if (slot >= 0 && slot < 5)
            sums[st.text(0)][static_cast<std::size_t>(slot)] += st.money(2);
    }
    return sums;
}

// This copies the unit's FlgB 1 row whose trimmed code equals `code` into *found. It throws
// K9Error when there is no such row, so an untrimmed code never matches.
void requireAccount(Database& aaa, int unit, const QString& code, OpeningRow* found) {
    for (const OpeningRow& row : loadOpeningRows(aaa, unit))
        if (row.code == code) {
            *found = row;
            return;
        }
    throw K9Error(QStringLiteral("会計 %1 に貸借対照表の科目 %2 がありません。").arg(unit).arg(code));
}

} // namespace

// Only rows at level 0 or 10 can be keyed, and only when their FlgD is 0 and their FlgE is not 10.
bool openingEditable(const OpeningRow& row) {
    // A row whose FlgG is 921…925 takes the running sum of the special sub-accounts in the
    // roll-up: a figure keyed into it would be overwritten at once, so it is not keyable.
    const bool special = row.flgG >= kFirstSpecial && row.flgG < kFirstSpecial + 5;
    return (row.levelIs(0) || row.levelIs(10)) && row.flgD == 0 && row.flgE != 10 && !special;
}

// Rows come out in grid order: FlgC with NULL read as 0, then code. The running sums and the
// reverse pass in rollUpOpenings depend on this order.
std::vector<OpeningRow> loadOpeningRows(Database& aaa, int unit) {
    std::vector<OpeningRow> rows;
    Statement st = aaa.prepare(QStringLiteral(
        "SELECT TRIM(\"code\"), \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgD\", \"FlgE\", \"FlgG\", "
        "\"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND \"FlgB\"=1 "
        "ORDER BY IFNULL(\"FlgC\",0), \"FlgB\", \"code\""));
    st.bindInt(1, unit);
    while (st.step()) {
        OpeningRow r;
        r.code = st.text(0);
        r.name = st.text(1);
        r.flgA = optionalFlag(st, 2);
        r.flgB = flagAt(st, 3);
        r.flgC = flagAt(st, 4);
        r.flgD = flagAt(st, 5);
        r.flgE = flagAt(st, 6);
        r.flgG = flagAt(st, 7);
        r.opening = st.money(8);
        rows.push_back(r);
    }
    return rows;
}

// The rows are changed in place, in passes whose order matters: the special figures are set first,
// then small, middle and major totals, then side totals. The result is openingTotals over the
// rolled-up rows.
OpeningTotals rollUpOpenings(std::vector<OpeningRow>& rows, const std::map<QString, SpecialSums>& specials) {
    // 1. The special sums, running down the grid.
    SpecialSums running{};
    // Each FlgG 11 row adds its special sums to the running slots, and each row with FlgG 921…925
    // takes its slot's total so far. Take a 921 sum of 100 on account A and 50 on a later account
    // B. A 921 row after A shows 100, and one after B shows 150.
    for (OpeningRow& row : rows) {
        if (row.flgG == 11) {
            const auto it = specials.find(row.code);
            if (it != specials.end())
                for (std::size_t i = 0; i < running.size(); ++i)
                    running[i] = running[i] + it->second[i];
        }
        if (row.flgG >= kFirstSpecial && row.flgG < kFirstSpecial + 5)
            row.opening = running[static_cast<std::size_t>(row.flgG - kFirstSpecial)].orZero();
    }
    // 2. Small-account totals, from the last row up.
    Money t;
    // Walking upward, each level-1 row takes the FlgE 1 posting rows below it, up to the next
    // level-1 row. If a level-1 row is followed by postings of 100 and 200, it gets 300. Level-9
    // rows are cleared.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->levelIs(9)) {
            it->opening = Money();
        } else if (it->levelIs(1)) {
            it->opening = subtotal(t);
            t = Money();
        } else if (it->levelIs(0) && it->flgE == 1) {
            t += it->opening;
        }
    }
    // 3. Middle and major totals.
    Money t2;
    Money t3;
    // In this forward pass a level-3 row takes every posting row since the previous level-3 row,
    // and it resets the level-2 running sum as well. A level-2 row takes the posting rows since
    // the previous level-2 or level-3 row.
    for (OpeningRow& row : rows) {
        if (row.levelIs(3)) {
            row.opening = subtotal(t2);
            t2 = Money();
            t3 = Money();
        } else if (row.levelIs(2)) {
            row.opening = subtotal(t3);
            t3 = Money();
        } else if (row.levelIs(0)) {
            t2 += row.opening;
            t3 += row.opening;
        }
    }
    // 4. Side totals: every posting row since the last FlgA 4; the credit side since the last 5.
    Money t4;
    Money t5;
    for (OpeningRow& row : rows) {
        if (row.levelIs(5)) {
            row.opening = subtotal(t5);
            t5 = Money();
        } else if (row.levelIs(4)) {
            row.opening = subtotal(t4);
            t4 = Money();
        } else if (row.levelIs(0)) {
            t4 += row.opening;
            if (row.flgC == 1)
                t5 += row.opening;
        }
    }
    return openingTotals(rows);
}

// Only level-0 rows count. FlgC 0 adds to debit, FlgC 1 adds to credit, and any other FlgC is
// skipped. Both sides start at zero rather than empty, so a unit with no rows still compares two
// zeros.
OpeningTotals openingTotals(const std::vector<OpeningRow>& rows) {
    OpeningTotals totals{Money::zero(), Money::zero()};
    for (const OpeningRow& row : rows) {
        if (!row.levelIs(0))
            continue;
        if (row.flgC == 0)
            totals.debit += row.opening;
        else if (row.flgC == 1)
            totals.credit += row.opening;
    }
    return totals;
}

OpeningTotals recalcOpeningBalances(Database& aaa, int unit) {
    Transaction tx(aaa);
    std::vector<OpeningRow> rows = loadOpeningRows(aaa, unit);
    // The copy taken before the roll-up lets only rows whose figure changed be written back.
    const std::vector<OpeningRow> before = rows;
    const OpeningTotals totals = rollUpOpenings(rows, loadSpecialSums(aaa, unit));
    Statement write = aaa.prepare(
        QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\"=?1 WHERE \"B_ID\"=?2 AND TRIM(\"code\")=?3"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].opening == before[i].opening)
            continue;
        write.bind(1, rows[i].opening.toVariant()).bindInt(2, unit).bindText(3, rows[i].code);
        write.run();
        // The statement is reset after each run so the next row can bind new values.
        write.reset();
    }
    tx.commit();
    return totals;
}

// Unit 0's sub-accounts are cleared to NULL first. Each unit in the total then adds its grouped
// sums into the matching unit-0 rows, with IFNULL making the first addition start from 0. A
// sub-account that unit 0 lacks is not carried. Progress is reported after each unit as (done,
// count), and unit 0's roll-up runs last.
OpeningTotals consolidateOpeningBalances(Database& aaa, const std::function<void(int, int)>& progress) {
    const std::vector<int> units = unitsInTotal(aaa);
    Transaction tx(aaa);
    const QString opening = QStringLiteral("期首繰越");
    clearTotalAccountColumn(aaa, opening, 1);
    aaa.exec(QStringLiteral("UPDATE \"Mhojokamoku\" SET \"期首繰越\"=NULL WHERE \"B_ID\"=0"));
    Statement subs = aaa.prepare(
        QStringLiteral("UPDATE \"Mhojokamoku\" SET \"期首繰越\"=IFNULL(\"期首繰越\",0)+s.v FROM "
                       "(SELECT TRIM(\"kamoku_CD\") AS k, TRIM(\"hojo_CD\") AS h, SUM(\"期首繰越\") AS v "
                       " FROM \"Mhojokamoku\" WHERE \"B_ID\"=?1 AND \"期首繰越\" IS NOT NULL "
                       " GROUP BY TRIM(\"kamoku_CD\"), TRIM(\"hojo_CD\")) s "
                       "WHERE \"Mhojokamoku\".\"B_ID\"=0 AND TRIM(\"Mhojokamoku\".\"kamoku_CD\")=s.k "
                       "AND TRIM(\"Mhojokamoku\".\"hojo_CD\")=s.h"));
    int done = 0;
    for (int unit : units) {
        addUnitToTotalAccountColumn(aaa, opening, 1, unit);
        subs.bindInt(1, unit);
        subs.run();
        subs.reset();
        if (progress)
            progress(++done, static_cast<int>(units.size()));
    }
    const OpeningTotals totals = recalcOpeningBalances(aaa, 0);
    tx.commit();
    return totals;
}

// Only a single account's figure is written here. The roll-up totals stay as they were until
// recalcOpeningBalances runs.
void setAccountOpening(Database& aaa, int unit, const QString& code, Money amount) {
    OpeningRow row;
    requireAccount(aaa, unit, code, &row);
    if (!openingEditable(row))
        throw K9Error(QStringLiteral("科目 %1 の期首繰越は入力できません。").arg(code));
    aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\"=?1 WHERE \"B_ID\"=?2 AND TRIM(\"code\")=?3"),
            {amount.toVariant(), unit, code});
}

std::vector<SubOpeningRow> loadSubOpenings(Database& aaa, int unit, const QString& account) {
    std::vector<SubOpeningRow> rows;
    Statement st = aaa.prepare(
        QStringLiteral("SELECT TRIM(\"hojo_CD\"), \"補助科目名\", \"期首繰越\" FROM \"Mhojokamoku\" "
                       "WHERE \"B_ID\"=?1 AND TRIM(\"kamoku_CD\")=?2 ORDER BY \"hojo_CD\""));
    st.bindInt(1, unit).bindText(2, account);
    while (st.step())
        rows.push_back({st.text(0), st.text(1).trimmed(), st.money(2)});
    return rows;
}

void setSubOpening(Database& aaa, int unit, const QString& account, const QString& sub, Money amount) {
    // If no row was changed, the unit has no such sub-account under that account, and K9Error is
    // thrown.
    const int changed = aaa.run(QStringLiteral("UPDATE \"Mhojokamoku\" SET \"期首繰越\"=?1 WHERE \"B_ID\"=?2 "
                                               "AND TRIM(\"kamoku_CD\")=?3 AND TRIM(\"hojo_CD\")=?4"),
                                {amount.toVariant(), unit, account, sub});
    if (changed == 0)
        throw K9Error(
            QStringLiteral("会計 %1 の科目 %2 に補助科目 %3 がありません。").arg(unit).arg(account, sub));
}

// All sub-accounts of the account are summed, and the sum becomes the account's 期首繰越 in the same
// unit. That amount is returned.
Money carrySubAccountSum(Database& aaa, int unit, const QString& account) {
    const QVariant sum =
        aaa.scalar(QStringLiteral("SELECT SUM(\"期首繰越\") FROM \"Mhojokamoku\" WHERE \"B_ID\"=?1 AND "
                                  "TRIM(\"kamoku_CD\")=?2"),
                   {unit, account});
    const Money amount = Money::fromVariant(sum);
    aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\"=?1 WHERE \"B_ID\"=?2 AND TRIM(\"code\")=?3"),
            {amount.toVariant(), unit, account});
    return amount;
}

// Unit 0 is always selectable. Any other unit is selectable only when its BUMON F1 value, with
// NULL read as 0, is below 2.
bool unitSelectable(Database& aaa, int unit) {
    if (unit == 0)
        return true;
    const QVariant kind =
        aaa.scalar(QStringLiteral("SELECT IFNULL(\"F1\",0) FROM \"BUMON\" WHERE \"code\"=?1"), {unit});
    return kind.toInt() < 2;
}

QString subtotalRefusal() {
    return QStringLiteral("ここは[小計]であるので、選択できません。");
}

// The unit name is trimmed, because it is used inside messages such as the check that the unit's
// books balance.
QString unitName(Database& aaa, int unit) {
    return aaa.scalar(QStringLiteral("SELECT \"Bumonmei\" FROM \"BUMON\" WHERE \"code\"=?1"), {unit})
        .toString()
        .trimmed();
}

} // namespace k9::yearend
