// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/programheader.h"

#include "store/database.h"

namespace k9 {
namespace {

const QString kTable = QStringLiteral("HeadM");
// The record is the first row; older program folders may hold more than one.
const QString kFirstRow = QStringLiteral("rowid = (SELECT MIN(rowid) FROM \"HeadM\")");

} // namespace

QVariantList readProgramHeader(Database& hm, const QStringList& columns) {
    QVariantList out;
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    Statement st =
        hm.prepare(QStringLiteral("SELECT %1 FROM \"HeadM\" ORDER BY rowid LIMIT 1").arg(quoted.join(',')));
    const bool found = st.step();
    for (int i = 0; i < columns.size(); ++i)
        out << (found ? st.value(i) : QVariant());
    return out;
}

QVariant readProgramHeader(Database& hm, const QString& column) {
    return readProgramHeader(hm, QStringList{column}).front();
}

void writeProgramHeader(Database& hm, const std::vector<std::pair<QString, QVariant>>& values) {
    Transaction tx(hm);
    if (hm.rowCount(kTable) == 0)
        hm.insertRow(kTable, values);
    else
        hm.updateRows(kTable, values, kFirstRow);
    tx.commit();
}

} // namespace k9
