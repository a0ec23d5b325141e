// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/programheader.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/tabledefs.h"

#include <QVariant>
#include <utility>
#include <vector>

namespace k9 {
namespace {

const QString kTable = QStringLiteral("HeadM");
// The record is the first row; older program folders may hold more than one.
const QString kFirstRow = QStringLiteral("rowid = (SELECT MIN(rowid) FROM \"HeadM\")");

// The columns of the record, in the order of the select and of the struct below.
enum Column {
    CorporationName,
    Representative,
    PostalCode,
    Address,
    Phone,
    DataPath,
    BackupBase,
    ExchangeFolder,
    RightsMode,
    BackupMethod,
    DescriptionsPerUnit,
    LegacyUser,
    LegacyViewOnly,
    // UserHash and ViewOnlyHash come last so that readProgramHeader can cut the select off at
    // UserHash when those columns are missing; ColumnCount then sizes kColumns.
    UserHash,
    ViewOnlyHash,
    ColumnCount
};
// The names must stay in the order of Column, since both the select and the values in
// writeProgramHeader index this array by enumerator.
const char* const kColumns[ColumnCount] = {
    "法人名", "代表者", "郵便番号", "住所", "電話", "PathName1",    "PathName2",   "PathName3",
    "PM8",    "PM13",   "PM15",     "PM5",  "PM4",  "UserPassHash", "ViewPassHash"};

QString column(int c) {
    return QString::fromUtf8(kColumns[c]);
}

// Older program folders have no hash columns until the schema is brought up to date.
bool hasHashColumns(Database& hm) {
    // Both columns must be present: with only one, readProgramHeader and writeProgramHeader treat
    // the table as having neither.
    return hm.hasColumn(kTable, column(UserHash)) && hm.hasColumn(kTable, column(ViewOnlyHash));
}

// An empty optional becomes a null QVariant, so the column is stored as NULL rather than 0.
QVariant optionalInteger(const std::optional<long long>& v) {
    return v ? QVariant(*v) : QVariant();
}

} // namespace

bool hasProgramHeader(Database& hm) {
    return hm.tableExists(kTable);
}

void ensureProgramHeader(Database& hm) {
    Transaction tx(hm);
    if (!hasProgramHeader(hm))
        createTable(hm, tables::headM());
    if (hm.rowCount(kTable) == 0) {
        ProgramHeader fresh;
        // The fresh record stores 0 in both legacy columns, whereas a default ProgramHeader would
        // have them empty and written as NULL.
        fresh.legacyUserPassword = 0;
        fresh.legacyViewOnlyPassword = 0;
        writeProgramHeader(hm, fresh);
    }
    tx.commit();
}

ProgramHeader readProgramHeader(Database& hm) {
    ProgramHeader h;
    if (!hm.isOpen() || !hasProgramHeader(hm))
        return h;
    // Without the hash columns, count is UserHash (13), so only the first 13 columns are selected
    // and the hash fields keep their empty defaults.
    const int count = hasHashColumns(hm) ? ColumnCount : UserHash;
    QStringList quoted;
    for (int c = 0; c < count; ++c)
        quoted << QLatin1Char('"') + column(c) + QLatin1Char('"');
    // ORDER BY rowid LIMIT 1 picks the same row that kFirstRow makes writeProgramHeader update.
    Statement st = hm.prepare(
        QStringLiteral("SELECT %1 FROM \"HeadM\" ORDER BY rowid LIMIT 1").arg(quoted.join(QLatin1Char(','))));
    // An empty table yields the defaults, as a missing table does.
    if (!st.step())
        return h;
    // A NULL text column reads as an empty QString, and a NULL integer as an empty optional, so
    // the int fields fall back to 0.
    auto text = [&](int c) { return st.isNull(c) ? QString() : st.text(c); };
    auto trimmed = [&](int c) { return text(c).trimmed(); };
    auto integer = [&](int c) { return st.isNull(c) ? std::optional<long long>() : st.integer(c); };
    h.corporationName = text(CorporationName);
    h.representative = text(Representative);
    h.postalCode = text(PostalCode);
    h.address = text(Address);
    h.phone = text(Phone);
    h.dataPath = trimmed(DataPath);
    h.backupBase = trimmed(BackupBase);
    h.exchangeFolder = trimmed(ExchangeFolder);
    h.rightsMode = static_cast<int>(integer(RightsMode).value_or(0));
    h.backupMethod = static_cast<int>(integer(BackupMethod).value_or(0));
    h.descriptionsPerUnit = static_cast<int>(integer(DescriptionsPerUnit).value_or(0));
    // The legacy numbers stay optional so a stored NULL remains distinguishable from a stored 0.
    h.legacyUserPassword = integer(LegacyUser);
    h.legacyViewOnlyPassword = integer(LegacyViewOnly);
    if (count == ColumnCount) {
        h.userPasswordHash = trimmed(UserHash);
        h.viewOnlyPasswordHash = trimmed(ViewOnlyHash);
    }
    return h;
}

void writeProgramHeader(Database& hm, const ProgramHeader& h) {
    std::vector<std::pair<QString, QVariant>> values = {
        {column(CorporationName), h.corporationName},
        {column(Representative), h.representative},
        {column(PostalCode), h.postalCode},
        {column(Address), h.address},
        {column(Phone), h.phone},
        {column(DataPath), h.dataPath},
        {column(BackupBase), h.backupBase},
        {column(ExchangeFolder), h.exchangeFolder},
        {column(RightsMode), h.rightsMode},
        {column(BackupMethod), h.backupMethod},
        {column(DescriptionsPerUnit), h.descriptionsPerUnit},
        {column(LegacyUser), optionalInteger(h.legacyUserPassword)},
        {column(LegacyViewOnly), optionalInteger(h.legacyViewOnlyPassword)},
    };
    // An empty hash is written as NULL, not as an empty string.
    auto nullIfEmpty = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    Transaction tx(hm);
    if (hasHashColumns(hm)) {
        values.emplace_back(column(UserHash), nullIfEmpty(h.userPasswordHash));
        values.emplace_back(column(ViewOnlyHash), nullIfEmpty(h.viewOnlyPasswordHash));
    }
    // Only the first row is updated; any further rows in older folders keep their values.
    if (hm.rowCount(kTable) == 0)
        hm.insertRow(kTable, values);
    else
        hm.updateRows(kTable, values, kFirstRow);
    tx.commit();
}

void updateProgramHeader(Database& hm, const std::function<void(ProgramHeader&)>& change) {
    // If `change` throws, commit is never reached and nothing read or changed here is written.
    Transaction tx(hm, Transaction::Mode::Immediate);
    ProgramHeader h = readProgramHeader(hm);
    change(h);
    writeProgramHeader(hm, h);
    tx.commit();
}

} // namespace k9
