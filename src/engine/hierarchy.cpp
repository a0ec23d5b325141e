// SPDX-License-Identifier: GPL-3.0-or-later
// The hierarchy walk of the ledger headings.
#include "engine/hierarchy.h"

#include "store/textutil.h"

#include <QStringList>

namespace k9::totals {

LedgerNames ledgerNames(const std::vector<HierarchyLine>& lines, std::size_t index) {
    LedgerNames names;
    if (index >= lines.size())
        return names;
    std::size_t at = index;
    bool minorFound = false;
    // Counts i from index down to 0: starting at index + 1 and testing i-- > 0 avoids wrapping the
    // unsigned index below zero.
    for (std::size_t i = index + 1; i-- > 0;) {
        const HierarchyLine& line = lines[i];
        at = i;
        // A FlgE 1 line gives the minor name but does not end the walk, so the walk continues up
        // to its FlgA 1 head.
        if (!minorFound && line.flgE == 1) {
            names.minor = line.name;
            minorFound = true;
        }
        const bool input = line.flgA.has_value() && *line.flgA == 0;
        const bool head = line.flgA.has_value() && *line.flgA == 1;
        if ((input && line.flgE != 1) || head) {
            names.account = line.name;
            break;
        }
    }
    bool middleFound = false;
    // Walks forward from the line that gave the account name. If a line above level 3 comes before
    // any FlgA 3 line, the major name stays empty.
    for (std::size_t i = at; i < lines.size(); ++i) {
        const std::optional<int>& level = lines[i].flgA;
        if (!middleFound && level == 2) {
            names.middle = lines[i].name;
            middleFound = true;
        } else if (level == 3) {
            names.major = lines[i].name;
            break;
        } else if (level.has_value() && *level > 3) {
            break;
        }
    }
    // Spaces are removed only after both walks, so the checks above compare the raw names.
    names.major = removeSpaces(names.major);
    names.middle = removeSpaces(names.middle);
    names.account = removeSpaces(names.account);
    names.minor = removeSpaces(names.minor);
    return names;
}

QString ledgerPath(const LedgerNames& names, const std::optional<QString>& subName) {
    QStringList levels;
    for (const QString& name :
         {names.major, names.middle, names.account, names.minor, subName.value_or(QString())})
        if (!name.isEmpty())
            levels << name;
    return levels.join(u'/');
}

} // namespace k9::totals
