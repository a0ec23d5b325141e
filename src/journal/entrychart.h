// SPDX-License-Identifier: GPL-3.0-or-later
// What voucher entry needs to know of the unit's working chart while the user types: each
// account's name (without spaces) and flags, the unit's sub-account names and the data
// folder's consumption-tax tables (what each class means and its rate on a date). Read once
// when the screen opens or the unit changes, so that moving between fields never queries a
// table.
#pragma once

#include "tax/taxtables.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace k9 {

class Database;
struct Session;

struct EntryAccount {
    QString name; // without spaces
    std::optional<int> flgA, flgB, flgD, flgF, flgH;
    // The entry's own test: an input line (FlgA reads 0), and not an activity line whose fund
    // link FlgH is 21..49.
    bool acceptsEntry() const;
};

class EntryChart {
public:
    // Reads the work-folder kamoku and hojokamoku, and the data folder's tax tables
    // (entryTaxTables). Raises StoreError when they cannot be read.
    void load(Database& www, Database& aaa);
    // Only the sub-account names (after the unit changed).
    void loadSubAccounts(Database& www);

    const EntryAccount* account(const QString& code) const;
    // The unit's name of the sub-account; nullopt when the account has no such code.
    std::optional<QString> subAccountName(const QString& accountCode, const QString& code) const;
    // The text beside a side's tax class on a line dated `date`: the class's name and its rate
    // on that date ("課税科目 10%", "軽減8%課税 8%"), the name alone for a class without a rate;
    // empty for no class or a class syohizei does not have.
    QString taxClassName(std::optional<int> taxClass, const QDate& date) const;
    const tax::TaxTables& taxTables() const { return m_taxTables; }

private:
    QHash<QString, EntryAccount> m_accounts;
    QHash<QString, QString> m_subAccounts; // key: account code + "/" + code
    tax::TaxTables m_taxTables{{}, {}, {}};
};

// Sets FlgJ of every work-folder kamoku account from its column B<unit> of the data
// folder's kamoku (the accounts marked for the unit in the picker's "選択した科目のみ"). One
// transaction on the work folder.
void refreshUnitMarks(Database& aaa, Database& www, int unit);

} // namespace k9
