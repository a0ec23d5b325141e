// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/unitsintotal.h"

#include "store/database.h"

namespace k9 {

// Reads unit codes only between kFirstUnit and kLastUnit, so unit 0 and any register row 20 are
// never returned, even when their F1 is 1; ORDER BY yields ascending codes, and an empty register
// gives an empty vector.
std::vector<int> unitsInTotal(Database& aaa) {
    std::vector<int> units;
    Statement st =
        aaa.prepare(QStringLiteral("SELECT \"code\" FROM \"BUMON\" WHERE \"code\" BETWEEN ?1 AND ?2 "
                                   "AND \"F1\" = 1 ORDER BY \"code\""));
    st.bindInt(1, kFirstUnit);
    st.bindInt(2, kLastUnit);
    while (st.step())
        units.push_back(static_cast<int>(st.integer(0)));
    return units;
}

void clearTotalAccountColumn(Database& aaa, const QString& column, int flgB) {
    aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET %1=NULL WHERE \"B_ID\"=0 AND \"FlgB\"=?1")
                .arg(quoteId(column)),
            {flgB});
}

void addUnitToTotalAccountColumn(Database& aaa, const QString& column, int flgB, int unit) {
    const QString c = quoteId(column);
    // The subquery sums the unit's column per trimmed code over non-NULL rows, so duplicate code
    // rows of a unit add together and a code with only NULLs is absent. For each match, unit 0's
    // row of the same FlgB gets IFNULL(old, 0) plus that sum; for example, 100 on unit 3 turns a
    // cleared NULL into 100.
    aaa.run(QStringLiteral(
                "UPDATE \"Mkamoku\" SET %1=IFNULL(%1,0)+s.v FROM "
                "(SELECT TRIM(\"code\") AS c, SUM(%1) AS v FROM \"Mkamoku\" "
                " WHERE \"B_ID\"=?1 AND \"FlgB\"=?2 AND %1 IS NOT NULL GROUP BY TRIM(\"code\")) s "
                "WHERE \"Mkamoku\".\"B_ID\"=0 AND \"Mkamoku\".\"FlgB\"=?2 AND TRIM(\"Mkamoku\".\"code\")=s.c")
                .arg(c),
            {unit, flgB});
}

std::vector<RegisteredUnit> registeredUnits(Database& aaa) {
    std::vector<RegisteredUnit> units;
    Statement st = aaa.prepare(QStringLiteral(
        "SELECT \"code\", \"Bumonmei\" FROM \"BUMON\" WHERE \"code\" BETWEEN 0 AND ?1 ORDER BY \"code\""));
    // The upper bound is kLastUnit, so row 0 (the total) is listed but a row 20 is not.
    st.bindInt(1, kLastUnit);
    while (st.step())
        units.push_back({static_cast<int>(st.integer(0)), st.isNull(1) ? QString() : st.text(1)});
    return units;
}

} // namespace k9
