// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartnames.h"

#include "store/database.h"
#include "store/textutil.h"

namespace k9 {

// Both queries run without ORDER BY, so sub-accounts keep the table's row order. Codes are trimmed
// before use, so two kamoku codes that differ only in padding share one key, and the name read
// last wins because insert replaces the value.
ChartNameList loadChartNames(Database& folder, SubAccountNameSpaces spaces) {
    ChartNameList names;
    Statement a = folder.prepare(QStringLiteral("SELECT \"code\", \"科目名\" FROM \"kamoku\""));
    while (a.step())
        names.accounts.insert(a.text(0).trimmed(), removeSpaces(a.text(1)));
    Statement s = folder.prepare(
        QStringLiteral("SELECT \"kamoku_CD\", \"hojo_CD\", \"補助科目名\" FROM \"hojokamoku\""));
    while (s.step()) {
        const QString name = s.text(2);
        // Only sub-account names depend on `spaces`; account names above always lose their blanks.
        names.subAccounts.push_back({s.text(0).trimmed(), s.text(1).trimmed(),
                                     spaces == SubAccountNameSpaces::Removed ? removeSpaces(name) : name});
    }
    return names;
}

} // namespace k9
