// SPDX-License-Identifier: GPL-3.0-or-later
// The budget popup's figures.
#include "journal/budgetpopup.h"

#include "store/database.h"
#include "store/textutil.h"

namespace k9::journal {
namespace {

// Runs one SUM query with the unit bound to ?1 and the account code to ?2. SUM over no matching
// lines yields NULL, which orZero turns into zero, and a query that returns no row also gives
// zero.
Money sumOf(Database& aaa, const QString& sql, int unit, const QString& code) {
    Statement st = aaa.prepare(sql);
    st.bindInt(1, unit);
    st.bindText(2, code);
    return st.step() ? moneyAt(st, 0).orZero() : Money::zero();
}

} // namespace

Money accountMovement(Database& aaa, int unit, const QString& code, int flgC) {
    const Money debit = sumOf(
        aaa, QStringLiteral("SELECT Sum(Lkingaku) FROM denpyou1 WHERE Lcode=?2 AND FlgT=?1"), unit, code);
    const Money credit = sumOf(
        aaa, QStringLiteral("SELECT Sum(Rkingaku) FROM denpyou1 WHERE Rcode=?2 AND FlgT=?1"), unit, code);
    // Only flgC 1 counts as credit nature, so any other value is treated as debit nature. Debits
    // of 300 and credits of 1000 give 700 for flgC 1 and −700 otherwise.
    return flgC == 1 ? credit - debit : debit - credit;
}

BudgetPopupFigures budgetPopupFigures(Database& aaa, int unit, const QString& code) {
    BudgetPopupFigures f;
    {
        Statement unitRow = aaa.prepare(QStringLiteral("SELECT Bumonmei FROM BUMON WHERE code=?1"));
        unitRow.bindInt(1, unit);
        // An unknown unit leaves unitText empty. The unit number is right-aligned in three
        // characters.
        if (unitRow.step())
            f.unitText = QStringLiteral("%1 %2").arg(unit, 3).arg(removeSpaces(textAt(unitRow, 0)));
    }
    Statement st = aaa.prepare(QStringLiteral(
        "SELECT \"科目名\", FlgB, FlgC, \"期首繰越\" FROM Mkamoku WHERE B_ID=?1 AND code=?2 LIMIT 1"));
    st.bindInt(1, unit);
    st.bindText(2, code);
    // Without the unit's account row only the code is shown, right-aligned in five characters, and
    // found stays false so the caller shows no figures.
    if (!st.step()) {
        f.accountText = QStringLiteral("%1").arg(code, 5);
        return f;
    }
    f.found = true;
    QString name = textAt(st, 0);
    const int flgB = flagAt(st, 1);
    const int flgC = flagAt(st, 2);
    const Money opening = moneyAt(st, 3).orZero();
    // The account statement is reset here, before accountMovement prepares its own statements on
    // the same connection.
    st.reset();
    const Money movement = accountMovement(aaa, unit, code, flgC);
    // FlgB 1 marks a balance-sheet account. 期首繰越 500 and a movement of 200 give 残高合計 700.
    if (flgB == 1) {
        f.labels = {QStringLiteral("期首繰越"), QStringLiteral("増 減 額"), QStringLiteral("残高合計")};
        f.values = {opening, movement, opening + movement};
    } else {
        Statement line = aaa.prepare(QStringLiteral(
            "SELECT \"科目名\", \"予算\" FROM Mkamoku2 WHERE B_ID=?1 AND ifnull(FlgC,0)=?2 AND code=?3 "
            "ORDER BY SNo LIMIT 1"));
        line.bindInt(1, unit);
        line.bindInt(2, flgC);
        line.bindText(3, code);
        Money budget = Money::zero();
        // The first budget line by SNo with the same code and nature replaces the account name.
        // ifnull makes a blank FlgC match nature 0. Without such a line the budget is zero and the
        // Mkamoku name stays.
        if (line.step()) {
            name = textAt(line, 0);
            budget = moneyAt(line, 1).orZero();
        }
        f.labels = {QStringLiteral("予　　　算"), QStringLiteral("執　行　額"), QStringLiteral("差　　　異")};
        // A budget of 1000 with 700 spent gives 300, and the result turns negative when the
        // movement exceeds the budget.
        f.values = {budget, movement, budget - movement};
    }
    f.accountText = QStringLiteral("%1 %2").arg(code, 5).arg(removeSpaces(name));
    return f;
}

} // namespace k9::journal
