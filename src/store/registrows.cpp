// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/registrows.h"

#include "store/database.h"

namespace k9 {

std::optional<QVariantList> readRegistRow(Database& hm, int id, const QStringList& columns) {
    return readSettingsRow(hm, QStringLiteral("Regist"), id, columns);
}

void writeRegistRow(Database& hm, int id, const std::vector<std::pair<QString, QVariant>>& values) {
    writeSettingsRow(hm, QStringLiteral("Regist"), id, values);
}

// The column names are quoted, but `table` is pasted into the SQL as given. The values come back
// in the order of `columns`, and nullopt means no row has that ID.
std::optional<QVariantList> readSettingsRow(Database& db, const QString& table, int id,
                                            const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    Statement st = db.prepare(QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"ID\" = ?1")
                                  .arg(quoted.join(QStringLiteral(", ")), table));
    st.bindInt(1, id);
    if (!st.step())
        return std::nullopt;
    QVariantList out;
    for (int i = 0; i < columns.size(); ++i)
        out << st.value(i);
    return out;
}

void writeSettingsRow(Database& db, const QString& table, int id,
                      const std::vector<std::pair<QString, QVariant>>& values) {
    Transaction tx(db);
    // With no values there is nothing to UPDATE, so a SELECT 1 checks whether the row exists;
    // otherwise a nonzero count of updated rows means it does.
    const bool found =
        values.empty()
            ? db.scalar(QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"ID\" = ?1").arg(table), {id}).isValid()
            : db.updateRows(table, values, QStringLiteral("\"ID\" = ?1"), {id}) > 0;
    if (!found) {
        auto row = values;
        // The ID goes first, so the inserted row carries `id` plus the given values.
        row.insert(row.begin(), {QStringLiteral("ID"), id});
        db.insertRow(table, row);
    }
    tx.commit();
}

// The value is read as trimmed text: " 7 " with lo 0 and hi 9 gives 7, while "12", "abc" or an
// empty value give `fallback`.
int registInt(const QVariant& value, int lo, int hi, int fallback) {
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok && n >= lo && n <= hi ? n : fallback;
}

} // namespace k9
