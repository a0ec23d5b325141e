// SPDX-License-Identifier: GPL-3.0-or-later
// The names of a chart's accounts and sub-accounts as lists and ledgers show them beside the
// codes of journal lines: one read of kamoku and hojokamoku of a folder (the data folder's
// common chart or the work folder's unit chart).
#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace k9 {

class Database;

// How a sub-account's name is shown: as stored (the ledger keeps its spacing) or without its
// blanks (the journal search's columns, like the account names).
enum class SubAccountNameSpaces { Kept, Removed };

struct SubAccountName {
    QString accountCode; // kamoku_CD, trimmed
    QString subCode;     // hojo_CD, trimmed
    QString name;        // 補助科目名
};

struct ChartNameList {
    // code (trimmed) → 科目名 without its blanks
    QHash<QString, QString> accounts;
    // every hojokamoku row, in the table's order
    std::vector<SubAccountName> subAccounts;
};

// Reads the account names of kamoku and the sub-account names of hojokamoku of `folder`.
// Raises StoreError when a table is missing.
ChartNameList loadChartNames(Database& folder, SubAccountNameSpaces spaces);

} // namespace k9
