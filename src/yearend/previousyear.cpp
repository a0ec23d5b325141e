// SPDX-License-Identifier: GPL-3.0-or-later
// Previous-year figures of a unit: rows, editing, recalculation and unit 0.
#include "yearend/previousyear.h"

#include "engine/rollup.h"
#include "engine/totalsmodel.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/unitsintotal.h"

#include <QStringList>

namespace k9::yearend {
namespace {

// The nine columns 当初予算 … 予算増減額, the first nine amounts of the engine's lines.
constexpr int kColumns = 9;

// Built once on first use from the first nine names of totals::amountColumnNames(). The SELECT and
// the UPDATE in recalcPreviousYear both list the columns in this order, so amount index c is
// always the same column in reading and in writing.
const QStringList& nineColumns() {
    static const QStringList names = [] {
        QStringList n;
        for (int i = 0; i < kColumns; ++i)
            n << totals::amountColumnNames()[static_cast<std::size_t>(i)];
        return n;
    }();
    return names;
}

// A NULL column stays empty rather than becoming 0. This matters for FlgA: levelIs(0) is true only
// for a stored 0, so a row with no FlgA counts as a heading and not as a posting row.
std::optional<int> optionalFlag(const Statement& st, int i) {
    if (st.isNull(i))
        return std::nullopt;
    return static_cast<int>(st.integer(i));
}

// The 期首残高 rows of the net-assets statement: 一般正味財産期首残高 and 指定正味財産期首残高.
constexpr int kGeneralOpeningFlgG = 112;
constexpr int kRestrictedOpeningFlgG = 132;

} // namespace

// Compares with orZero, so an empty total and a zero total count as equal and give no note.
// Example: debit 100, credit 150, opening 30 gives difference 150 − 100 = 50 and change 50 − 30 =
// 20.
QString previousYearTotalsNote(const PreviousYearTotals& t) {
    if (t.debit.orZero() == t.credit.orZero())
        return {};
    const Money difference = t.credit.orZero() - t.debit.orZero();
    const Money change = difference - t.opening.orZero();
    return QStringLiteral("借方・貸方の差額 %1 は、期首残高の行 %2 と当期の正味財産増減額 %3 の合計です。")
        .arg(difference.format(), t.opening.orZero().format(), change.format());
}

// The 期首残高 rows are checked first, so they are editable whatever their FlgA. Any other row needs
// FlgA exactly 0, so a row with empty FlgA is never editable.
bool previousYearEditable(const PreviousYearRow& row) {
    if (row.flgG == kGeneralOpeningFlgG || row.flgG == kRestrictedOpeningFlgG)
        return true;
    return row.levelIs(0) && row.flgG != 110 && row.flgE != 10;
}

// Everything that is not FlgA 0 counts as a heading, including rows with empty FlgA. The two 期首残高
// rows are the exception.
bool previousYearHeadingRow(const PreviousYearRow& row) {
    return !row.levelIs(0) && row.flgG != kGeneralOpeningFlgG && row.flgG != kRestrictedOpeningFlgG;
}

// The code is read trimmed. setPreviousYearFigure compares it with the caller's code, and its
// UPDATE matches on TRIM(code), so padded codes in the table still match.
std::vector<PreviousYearRow> loadPreviousYearRows(Database& aaa, int unit, ActivitySide side) {
    QString sql = QStringLiteral(
        "SELECT TRIM(\"code\"), \"科目名\", \"FlgA\", \"FlgC\", \"FlgE\", \"FlgG\", \"当初予算\", \"予算\" "
        "FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND \"FlgB\"=2");
    if (side == ActivitySide::Receipts)
        sql += QStringLiteral(" AND \"FlgC\"=1");
    else if (side == ActivitySide::Payments)
        sql += QStringLiteral(" AND \"FlgC\"=0");
    // ORDER BY is appended after the optional side filter, so the WHERE clause stays whole.
    sql += QStringLiteral(" ORDER BY \"code\"");
    std::vector<PreviousYearRow> rows;
    Statement st = aaa.prepare(sql);
    st.bindInt(1, unit);
    while (st.step()) {
        PreviousYearRow r;
        r.code = st.text(0);
        r.name = st.text(1);
        r.flgA = optionalFlag(st, 2);
        r.flgC = flagAt(st, 3);
        r.flgE = flagAt(st, 4);
        r.flgG = flagAt(st, 5);
        r.figure = st.money(6);
        r.budget = st.money(7);
        rows.push_back(r);
    }
    return rows;
}

// Loads all activity rows of the unit (both sides) and acts on the first row whose code matches.
// Only 当初予算 is written here. 予算, the subtotal rows and the totals change only when
// recalcPreviousYear runs.
void setPreviousYearFigure(Database& aaa, int unit, const QString& code, Money amount) {
    for (const PreviousYearRow& row : loadPreviousYearRows(aaa, unit)) {
        if (row.code != code)
            continue;
        if (!previousYearEditable(row))
            throw K9Error(QStringLiteral("科目 %1 の前年度実績は入力できません。").arg(code));
        aaa.run(
            QStringLiteral("UPDATE \"Mkamoku\" SET \"当初予算\"=?1 WHERE \"B_ID\"=?2 AND TRIM(\"code\")=?3"),
            {amount.toVariant(), unit, code});
        return;
    }
    // Reached when no FlgB 2 row of the unit has this code.
    throw K9Error(QStringLiteral("会計 %1 に事業活動の科目 %2 がありません。").arg(unit).arg(code));
}

// The rows are read, rolled up and written back inside one transaction, which is committed only
// after every row has been written.
PreviousYearTotals recalcPreviousYear(Database& aaa, int unit) {
    using totals::ChartLine;
    using totals::Col;
    Transaction tx(aaa);
    std::vector<ChartLine> lines;
    {
        // Column layout of the read: 0 is the row key, 1–4 are FlgA, FlgC, FlgE and FlgG, and from
        // 5 on come the nine amounts. This is why the loop reads st.money(5 + c).
        QStringList select{rowKeyColumn(), QStringLiteral("\"FlgA\""), QStringLiteral("\"FlgC\""),
                           QStringLiteral("\"FlgE\""), QStringLiteral("\"FlgG\"")};
        for (const QString& c : nineColumns())
            select << quoteId(c);
        Statement st =
            aaa.prepare(QStringLiteral("SELECT %1 FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND \"FlgB\"=2 "
                                       "ORDER BY \"code\"")
                            .arg(select.join(',')));
        st.bindInt(1, unit);
        while (st.step()) {
            ChartLine l;
            l.rowKey = st.rowKey(0);
            l.flgA = optionalFlag(st, 1);
            // Fixed at 2 because the query selects only FlgB 2 rows.
            l.flgB = 2;
            l.flgC = flagAt(st, 2);
            l.flgE = flagAt(st, 3);
            l.flgG = flagAt(st, 4);
            for (int c = 0; c < kColumns; ++c)
                l.amounts.values[static_cast<std::size_t>(c)] = st.money(5 + c);
            // 予算 from the initial budget and its corrections; the comparison columns are cleared.
            Money budget = l.amounts[Col::InitialBudget];
            // Example: 当初予算 100 with corrections 20 and −20 gives 予算 100. If the initial budget is
            // −40 with a correction of 40, the sum is 0 and is stored empty.
            for (Col c :
                 {Col::Correction1, Col::Correction2, Col::Correction3, Col::Correction4, Col::Correction5})
                budget += l.amounts[c];
            l.amounts[Col::Budget] = budget.zeroAsEmpty();
            l.amounts[Col::PriorBudget] = Money();
            l.amounts[Col::BudgetChange] = Money();
            lines.push_back(l);
        }
    }
    // An index list in code order, handed to the roll-up passes together with the lines.
    std::vector<int> order(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        order[i] = static_cast<int>(i);
    // The four roll-up passes run in this fixed order over the same lines. Each pass works on the
    // amounts left by the pass before it.
    totals::passSmallAccounts(lines, order);
    totals::passMiddleAndMajor(lines, order);
    totals::passBlocks(lines, order, false);
    totals::passDifferences(lines, order, true);
    // Headings (FlgA blank or 9) carry no figures.
    for (ChartLine& l : lines)
        if (!l.flgA || l.levelIs(9))
            for (int c = 0; c < kColumns; ++c)
                l.amounts.values[static_cast<std::size_t>(c)] = Money();

    // Builds the placeholders ?1 … ?9 for the nine columns in nineColumns() order. The row key
    // takes ?10.
    QStringList sets;
    for (int c = 0; c < kColumns; ++c)
        sets << QStringLiteral("%1=?%2").arg(quoteId(nineColumns()[c])).arg(c + 1);
    Statement write = aaa.prepare(
        QStringLiteral("UPDATE \"Mkamoku\" SET %1 WHERE %2").arg(sets.join(','), rowKeyIs(kColumns + 1)));
    // The totals start at zero rather than empty, so the += below always gives a figure.
    PreviousYearTotals result{Money::zero(), Money::zero(), Money::zero()};
    // Every line is written back, including the headings just cleared. Only posting lines (FlgA 0)
    // count toward the totals.
    for (const ChartLine& l : lines) {
        for (int c = 0; c < kColumns; ++c)
            write.bind(c + 1, l.amounts.values[static_cast<std::size_t>(c)].toVariant());
        write.bindRowKey(kColumns + 1, l.rowKey);
        write.run();
        if (!l.levelIs(0))
            continue;
        const Money amount = l.amounts[Col::Budget].orZero();
        // Example: a credit-side 一般正味財産期首残高 of 500 adds 500 to credit and 500 to opening. A
        // debit-side 期首残高 row of 500 adds to debit and takes 500 from opening.
        const bool opening = l.flgG == kGeneralOpeningFlgG || l.flgG == kRestrictedOpeningFlgG;
        if (l.flgC == 0) {
            result.debit += amount;
            if (opening)
                result.opening -= amount;
        } else if (l.flgC == 1) {
            result.credit += amount;
            if (opening)
                result.opening += amount;
        }
    }
    tx.commit();
    return result;
}

// The unit list is read before the transaction opens. The column is first cleared and then summed
// unit by unit. The FlgG 30 rows are blanked before the recalculation, so they add nothing to unit
// 0's subtotals or totals.
PreviousYearTotals consolidatePreviousYear(Database& aaa, const std::function<void(int, int)>& progress) {
    const std::vector<int> units = unitsInTotal(aaa);
    Transaction tx(aaa);
    const QString previous = QStringLiteral("当初予算");
    clearTotalAccountColumn(aaa, previous, 2);
    int done = 0;
    for (int unit : units) {
        addUnitToTotalAccountColumn(aaa, previous, 2, unit);
        // progress is optional. It is called after each unit with a count from 1 up to the number
        // of units in the total.
        if (progress)
            progress(++done, static_cast<int>(units.size()));
    }
    // The total eliminates the lines between units: an inter-unit account (FlgG 30) has no
    // figure in it, as 合計処理 leaves it.
    aaa.exec(QStringLiteral(
        "UPDATE \"Mkamoku\" SET \"当初予算\"=NULL WHERE \"B_ID\"=0 AND \"FlgB\"=2 AND \"FlgG\"=30"));
    // Recalculates unit 0 from the summed 当初予算. Its totals are returned after the outer
    // transaction commits.
    const PreviousYearTotals totals = recalcPreviousYear(aaa, 0);
    tx.commit();
    return totals;
}

} // namespace k9::yearend
