// SPDX-License-Identifier: GPL-3.0-or-later
// The units of a voucher printout of the total; see printunits.h.
#include "statements/printunits.h"

#include "store/database.h"
#include "store/errors.h"
#include "store/session.h"
#include "store/units.h"

namespace k9 {
namespace {

// A unit without a name holds no data and is not offered.
const QString kListed = QStringLiteral("code BETWEEN %1 AND %2 AND COALESCE(F1, 0) NOT IN (2, 3) AND "
                                       "TRIM(COALESCE(Bumonmei, '')) <> ''")
                            .arg(kFirstUnit)
                            .arg(kLastUnit);

} // namespace

QString printUnitsCaption() {
    return QStringLiteral("合計に含む部門の選択に「１」を入れてください。");
}

QString includeAllocatedText() {
    return QStringLiteral("自動按分伝票も含む");
}

// Reads the units through the same kListed filter that setPrintUnitChoice uses, in code order. A
// NULL F1 is shown as a blank choice; any other stored F1 is shown as its number, so the grid
// round-trips what setPrintUnitChoice writes.
std::vector<PrintUnitRow> loadPrintUnits(Database& aaa) {
    std::vector<PrintUnitRow> rows;
    auto st = aaa.prepare(
        QStringLiteral("SELECT code, Bumonmei, F1 FROM BUMON WHERE %1 ORDER BY code").arg(kListed));
    while (st.step())
        rows.push_back({static_cast<int>(st.integer(0)), st.text(1).trimmed(),
                        st.isNull(2) ? QString() : QString::number(st.integer(2))});
    return rows;
}

// A blank entry leaves value as a null QVariant, so F1 becomes NULL, which loadPrintUnits shows as
// blank. Invalid text throws before any update, so nothing is written.
void setPrintUnitChoice(Database& aaa, int code, const QString& typed) {
    const QString t = typed.trimmed();
    QVariant value;
    if (t == QLatin1String("1") || t == QStringLiteral("１"))
        value = 1;
    else if (t == QLatin1String("0") || t == QStringLiteral("０"))
        value = 0;
    else if (!t.isEmpty())
        throw ConversionError(QStringLiteral("選択には「１」を入れてください（外すときは空白か「０」）。"));
    // The update repeats kListed, so a code outside 1 … 19, a subtotal column or an unnamed unit
    // matches no row. The count must then differ from 1, and K9Error is raised.
    if (aaa.updateRows(QStringLiteral("BUMON"), {{QStringLiteral("F1"), value}},
                       QStringLiteral("code=?1 AND ") + kListed, {code}) != 1)
        throw K9Error(QStringLiteral("会計 %1 は選択できません。").arg(code));
}

// Stored as 1 or 0 in the session; nothing is written to the register here.
void closePrintUnits(Session& session, bool includeAllocated) {
    session.includeAllocatedVouchers = includeAllocated ? 1 : 0;
}

} // namespace k9
