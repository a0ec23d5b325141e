// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/unitsintotal.h"

#include "store/database.h"

namespace k9 {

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

std::vector<RegisteredUnit> registeredUnits(Database& aaa) {
    std::vector<RegisteredUnit> units;
    Statement st = aaa.prepare(QStringLiteral(
        "SELECT \"code\", \"Bumonmei\" FROM \"BUMON\" WHERE \"code\" BETWEEN 0 AND ?1 ORDER BY \"code\""));
    st.bindInt(1, kLastUnit);
    while (st.step())
        units.push_back({static_cast<int>(st.integer(0)), st.isNull(1) ? QString() : st.text(1)});
    return units;
}

} // namespace k9
