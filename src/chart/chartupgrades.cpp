// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartupgrades.h"

#include "store/chartflags.h"
#include "store/database.h"

#include <vector>

namespace k9 {
namespace {

// The FlgG value of an inter-unit transfer input line; transferHeading looks for a heading
// followed by input lines carrying it.
constexpr int kInterUnitTransfer = 30; // FlgG of the inter-unit transfer lines

// One net-assets line (FlgB 2) as read from kamoku; a NULL FlgA becomes -1 so it never equals a
// heading or input level, and a NULL FlgG becomes 0.
struct NetAssetsLine {
    QString code;
    QString name;
    int flgA = -1; // -1: blank
    int flgG = 0;
};

// Reads in code order, so neighbours in the vector are neighbours in the chart; codes are trimmed
// before codeBetween checks their length.
std::vector<NetAssetsLine> netAssetsLines(Database& aaa) {
    std::vector<NetAssetsLine> lines;
    auto q = aaa.prepare(QStringLiteral("SELECT \"code\", \"科目名\", \"FlgA\", \"FlgG\" FROM \"kamoku\" "
                                        "WHERE \"FlgB\" = 2 ORDER BY \"code\""));
    while (q.step())
        lines.push_back({q.text(0).trimmed(), q.text(1), q.isNull(2) ? -1 : static_cast<int>(q.integer(2)),
                         q.isNull(3) ? 0 : static_cast<int>(q.integer(3))});
    return lines;
}

// The position of the heading whose lines are all inter-unit transfers; -1 when none.
int transferHeading(const std::vector<NetAssetsLine>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].flgA != static_cast<int>(LineLevel::Heading))
            continue;
        // Walks the input lines with FlgG 30 directly after the heading; one such line is enough.
        // For Heading, Input 30, Input 30 the first heading's index is returned; a heading
        // followed at once by another heading is passed over.
        std::size_t j = i + 1;
        while (j < lines.size() && lines[j].flgA == static_cast<int>(LineLevel::Input) &&
               lines[j].flgG == kInterUnitTransfer)
            ++j;
        if (j > i + 1)
            return static_cast<int>(i);
    }
    return -1;
}

// A five-digit code strictly between `before` and `heading`, as close below the heading as
// a round number allows; empty when none is free.
QString codeBetween(const QString& before, const QString& heading) {
    bool ok1 = false;
    bool ok2 = false;
    const int low = before.toInt(&ok1);
    const int high = heading.toInt(&ok2);
    if (!ok2 || heading.size() != 5)
        return {};
    // Tries 10 below the heading first, then 5, then 1. Before 41000 and heading 41500 give 41490;
    // before 41495 gives 41499. A non-numeric `before` counts as 0, and the 10000 floor keeps the
    // code at five digits.
    for (int step : {10, 5, 1}) {
        const int code = high - step;
        if (code > (ok1 ? low : 0) && code >= 10000)
            return QString::number(code);
    }
    return {};
}

} // namespace

QString transferResultLineName() {
    return QStringLiteral("他会計振替前当期一般正味財産増減額");
}

std::optional<QString> addTransferResultLine(Database& aaa) {
    // Without both tables there is nothing to upgrade.
    if (!aaa.tableExists(QStringLiteral("kamoku")) || !aaa.tableExists(QStringLiteral("Mkamoku")))
        return std::nullopt;
    Database::Exemption structural(aaa);
    // Taken before reading, so the lines read are the ones the inserts land among; leaving before
    // the commit writes nothing.
    Transaction tx(aaa, Transaction::Mode::Immediate);
    const std::vector<NetAssetsLine> lines = netAssetsLines(aaa);
    // Compared trimmed, so an indented copy of the line also counts as present and a second run
    // adds nothing.
    for (const NetAssetsLine& l : lines)
        if (l.name.trimmed() == transferResultLineName())
            return std::nullopt;
    const int at = transferHeading(lines);
    // A heading at position 0 has no line before it to bound the new code.
    if (at <= 0)
        return std::nullopt;
    const NetAssetsLine& heading = lines[static_cast<std::size_t>(at)];
    const QString code = codeBetween(lines[static_cast<std::size_t>(at - 1)].code, heading.code);
    // codeBetween only looks at net-assets neighbours; a line of another statement may already
    // hold that code.
    if (code.isEmpty() ||
        aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"kamoku\" WHERE \"code\" = ?1"), {code}).toInt() > 0)
        return std::nullopt;
    // Indented as the heading's lines are, the depth of the result lines beside it.
    QString indent;
    // Copies the heading's leading full-width and ASCII spaces; one more full-width space then
    // follows, so a heading indented by one space gives a name indented by two.
    for (QChar c : heading.name) {
        if (c != QChar(u'　') && c != QChar(u' '))
            break;
        indent += c;
    }
    const QString name = indent + QChar(u'　') + transferResultLineName();
    const std::vector<std::pair<QString, QVariant>> flags = {
        {QStringLiteral("code"), code},
        {QStringLiteral("科目名"), name},
        {QStringLiteral("FlgA"), 7},
        {QStringLiteral("FlgB"), static_cast<int>(StatementPart::Activity)},
        {QStringLiteral("FlgC"), 1}};
    aaa.insertRow(QStringLiteral("kamoku"), flags);
    std::vector<int> units;
    // One Mkamoku copy per B_ID found there, each with the same columns as the kamoku row.
    auto q = aaa.prepare(QStringLiteral("SELECT DISTINCT \"B_ID\" FROM \"Mkamoku\" ORDER BY \"B_ID\""));
    while (q.step())
        units.push_back(static_cast<int>(q.integer(0)));
    for (int unit : units) {
        auto row = flags;
        row.emplace_back(QStringLiteral("B_ID"), unit);
        aaa.insertRow(QStringLiteral("Mkamoku"), row);
    }
    tx.commit();
    return QStringLiteral("正味財産増減計算書に「%1」の行（科目コード %2）を加えました。"
                          "他会計振替額の前の一般正味財産の増減額を示します。ほかの科目は変わりません。")
        .arg(transferResultLineName(), code);
}

} // namespace k9
