// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartmaintenance.h"

#include "chart/chartrules.h"
#include "chart/storedvalues.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/strictcsv.h"

#include <QDir>
#include <QHash>
#include <optional>
#include <vector>

namespace k9::chartmaintenance {
namespace {

// Built once on first use and shared by both column lists.
const QStringList& flagNames8() {
    static const QStringList f{QStringLiteral("FlgA"), QStringLiteral("FlgB"), QStringLiteral("FlgC"),
                               QStringLiteral("FlgD"), QStringLiteral("FlgE"), QStringLiteral("FlgF"),
                               QStringLiteral("FlgG"), QStringLiteral("FlgH")};
    return f;
}

// The key column comes first in each list, which readFile relies on when it takes values.front()
// as the key: code for accounts, SNo for fund lines.
QStringList accountColumns() {
    return QStringList{QStringLiteral("code"), QStringLiteral("科目名")} + flagNames8();
}
QStringList fundLineColumns() {
    return QStringList{QStringLiteral("SNo"), QStringLiteral("code"), QStringLiteral("科目名")} +
           flagNames8();
}

struct FileLine {
    QVariant key; // code or SNo
    std::vector<std::pair<QString, QVariant>> values;
};

// One file checked whole: header exactly the columns, each key once.
std::vector<FileLine> readFile(const QString& file, const QStringList& columns, bool bySNo) {
    // The reader is given the message to show when it refuses this file.
    StrictCsvReader in(file, QStringLiteral("勘定科目は読み込んでいません。"));
    // Every line must end properly, and a file with no lines is refused with the expected header
    // in the message.
    in.requireLineEnds();
    if (!in.next(true))
        in.refuseFile(QStringLiteral("ファイルが空です（見出し行 %1 が必要です）。")
                          .arg(columns.join(QLatin1Char(','))));
    in.expectHeader(columns);
    in.setColumnNames(columns);
    std::vector<FileLine> lines;
    QHash<QString, int> seen;
    while (in.next(true)) {
        in.expectItems(static_cast<int>(columns.size()));
        FileLine l;
        // Reader columns are numbered from 1, so column c holds the name at index c - 1.
        for (int c = 1; c <= columns.size(); ++c) {
            const QString& name = columns[c - 1];
            QVariant v;
            if (name == QLatin1String("code")) {
                const QString code = in.trimmed(c);
                // For fund-line files an empty code is accepted without the account-code rule.
                // Account files always apply it.
                if (!bySNo || !code.isEmpty())
                    if (const auto refusal = accountCodeRefusal(code))
                        in.refuse(c, *refusal);
                v = code;
            } else if (name == QStringLiteral("科目名")) {
                v = in.text(c);
            } else if (name == QLatin1String("SNo")) {
                // SNo is passed true, unlike the flags below, and must lie in 1 to 99999999.
                v = *in.integerIn(c, 1, 99999999, true);
            } else if (const auto n = in.integerIn(c, -32768, 32767, false)) {
                v = static_cast<int>(*n);
            }
            l.values.emplace_back(name, v);
        }
        // Keys are compared as text, and a repeated key is refused, naming the line where it first
        // appeared.
        l.key = l.values.front().second;
        const QString keyText = l.key.toString();
        if (seen.contains(keyText))
            in.refuse(1, QStringLiteral("%1 は %2 行目にもあります。").arg(keyText).arg(seen[keyText]));
        seen.insert(keyText, in.lineNumber());
        lines.push_back(std::move(l));
    }
    return lines;
}

// Each line updates the row with its key if one exists, and otherwise inserts a new row. The count
// returned is the number of file lines, not the number of rows changed.
int writeLines(Database& chart, const QString& table, const QString& keyColumn,
               const std::vector<FileLine>& lines) {
    for (const FileLine& l : lines) {
        const bool exists =
            chart
                .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?1").arg(table, keyColumn),
                        {l.key})
                .toInt() > 0;
        if (exists)
            chart.updateRows(table, l.values, keyColumn + QStringLiteral(" = ?1"), {l.key});
        else
            chart.insertRow(table, l.values);
    }
    return static_cast<int>(lines.size());
}

} // namespace

QString accountsFile(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("kamoku.CSV"));
}
QString fundLinesFile(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("kamoku2.CSV"));
}

bool exportChart(Database& chart, const QString& folder, Prompter& prompter) {
    return exportTableCsv(chart, QStringLiteral("kamoku"), accountsFile(folder), prompter,
                          accountColumns()) &&
           exportTableCsv(chart, QStringLiteral("kamoku2"), fundLinesFile(folder), prompter,
                          fundLineColumns());
}

// Both files are read in full before the transaction opens. Both tables are then written, and the
// transaction is committed only after that.
ImportCounts importChart(Database& chart, const QString& folder) {
    const std::vector<FileLine> accounts = readFile(accountsFile(folder), accountColumns(), false);
    const std::vector<FileLine> fundLines = readFile(fundLinesFile(folder), fundLineColumns(), true);
    Transaction tx(chart);
    ImportCounts counts;
    counts.accounts = writeLines(chart, QStringLiteral("kamoku"), QStringLiteral("code"), accounts);
    counts.fundLines = writeLines(chart, QStringLiteral("kamoku2"), QStringLiteral("SNo"), fundLines);
    tx.commit();
    return counts;
}

QString fundLineName(const QString& accountName, int flgA, int flgE, const QString& suffix) {
    QString name = accountName;
    name.remove(QLatin1Char(' '));
    name.remove(QChar(0x3000));
    if (const qsizetype slash = name.indexOf(QStringLiteral("／")); slash >= 0)
        name = name.mid(slash + 1);
    // Only the first occurrence of each word is removed. 収益 is tried before 益, so a trailing 収 is
    // not left behind.
    for (const QString& word : {QStringLiteral("受取"), QStringLiteral("収益"), QStringLiteral("益")})
        if (const qsizetype at = name.indexOf(word); at >= 0)
            name.remove(at, word.size());
    // Levels 2 and 3 get three full-width spaces, levels 0 and 1 get four, and any other level
    // gets none. A FlgE 1 input gets one more space.
    QString indent;
    if (flgA == 3 || flgA == 2)
        indent = QStringLiteral("　　　");
    else if (flgA == 1 || flgA == 0)
        indent = QStringLiteral("　　　　");
    if (flgA == 0 && flgE == 1)
        indent.prepend(QStringLiteral("　"));
    // The suffix is added only when the name does not already contain it.
    if (!name.contains(suffix))
        name += suffix;
    return indent + name;
}

// All accounts are read into memory first, so the read statement is finished before any update
// runs.
int copyAccountNames(Database& chart) {
    struct Account {
        QString code, name;
        Flag flgA, flgB, flgE, flgH;
    };
    std::vector<Account> accounts;
    {
        Statement st = chart.prepare(
            QStringLiteral("SELECT code, \"科目名\", FlgA, FlgB, FlgE, FlgH FROM kamoku ORDER BY code"));
        while (st.step())
            accounts.push_back({stored::text(st, 0), stored::text(st, 1), stored::flag(st, 2),
                                stored::flag(st, 3), stored::flag(st, 4), stored::flag(st, 5)});
    }
    Transaction tx(chart);
    int changed = 0;
    // Finds the fund line with the lowest SNo on the given side (FlgC) that has the same code and
    // a code below 90000, compared as text. When there is none, nothing is written. Otherwise its
    // name, FlgA and FlgE are overwritten, with blanks written as NULL, and FlgB is set to 2 and
    // FlgC to the side.
    const auto copy = [&](const Account& a, int side, const QString& suffix) {
        const QVariant sNo =
            chart.scalar(QStringLiteral("SELECT SNo FROM kamoku2 WHERE FlgC = ?1 AND code = ?2 "
                                        "AND code < '90000' ORDER BY SNo LIMIT 1"),
                         {side, a.code});
        if (!sNo.isValid() || sNo.isNull())
            return;
        changed += chart.updateRows(
            QStringLiteral("kamoku2"),
            {{QStringLiteral("科目名"), fundLineName(a.name, flagValue(a.flgA), flagValue(a.flgE), suffix)},
             {QStringLiteral("FlgA"), a.flgA ? QVariant(*a.flgA) : QVariant()},
             {QStringLiteral("FlgE"), a.flgE ? QVariant(*a.flgE) : QVariant()},
             {QStringLiteral("FlgB"), 2},
             {QStringLiteral("FlgC"), side}},
            QStringLiteral("SNo = ?1"), {sNo});
    };
    // Only activity accounts (FlgB 2) are copied. FlgH 13 skips the 支出 side (FlgC 0), FlgH 11
    // skips the 収入 side (FlgC 1), and any other FlgH is copied to both sides.
    for (const Account& a : accounts) {
        if (!flagIs(a.flgB, 2))
            continue;
        if (!flagIs(a.flgH, 13))
            copy(a, 0, QStringLiteral("支出"));
        if (!flagIs(a.flgH, 11))
            copy(a, 1, QStringLiteral("収入"));
    }
    tx.commit();
    // The result is the total number of rows that updateRows reports across all copies.
    return changed;
}

} // namespace k9::chartmaintenance
