// SPDX-License-Identifier: GPL-3.0-or-later
// The budget CSV import.
#include "statements/budgetimport.h"

#include "store/cp932.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <map>

namespace k9::budget {
namespace {

// Says where one CSV column goes: an amount in `column`, one of the two notes, or nowhere.
// `column` is only read for Kind::Amount.
struct Target {
    enum class Kind { Amount, Note, Note2, Ignored } kind = Kind::Ignored;
    BCol column = BCol::Initial;
};

// The trimmed header text must match a key exactly. An unknown header yields nullopt, which
// refuses the whole file. 科目名 and the computed columns are accepted but their cells are skipped.
std::optional<Target> targetOf(const QString& header) {
    using K = Target::Kind;
    static const std::map<QString, Target> keyed = {
        {QStringLiteral("当初予算"), {K::Amount, BCol::Initial}},
        {QStringLiteral("補正額１"), {K::Amount, BCol::Correction1}},
        {QStringLiteral("補正額２"), {K::Amount, BCol::Correction2}},
        {QStringLiteral("補正額３"), {K::Amount, BCol::Correction3}},
        {QStringLiteral("補正額４"), {K::Amount, BCol::Correction4}},
        {QStringLiteral("前年度予算"), {K::Amount, BCol::PriorBudget}},
        {QStringLiteral("次年度予算"), {K::Amount, BCol::NextYear}},
        {QStringLiteral("注記"), {K::Note, BCol::Initial}},
        {QStringLiteral("注記２"), {K::Note2, BCol::Initial}},
        {QStringLiteral("科目名"), {K::Ignored, BCol::Initial}},
        {QStringLiteral("予算"), {K::Ignored, BCol::Initial}},
        {QStringLiteral("予算増減額"), {K::Ignored, BCol::Initial}},
        {QStringLiteral("予算増減額２"), {K::Ignored, BCol::Initial}},
    };
    const auto it = keyed.find(header);
    if (it == keyed.end())
        return std::nullopt;
    return it->second;
}

// For example: "b.csv の 3 行目: …". Only the file name, without its folder, appears, and the line
// number is 1-based.
[[noreturn]] void refuse(const QString& file, int line, const QString& what) {
    throw ConversionError(
        QStringLiteral("%1 の %2 行目: %3").arg(QFileInfo(file).fileName()).arg(line).arg(what));
}

} // namespace

// Every cell is checked and applied to the in-memory copy from loadBudget. Because every refusal
// throws before the Transaction is created, saveBudget is reached only when the whole file passed.
int importBudgetCsv(Database& aaa, int unit, const QString& file) {
    if (unit == 0)
        throw K9Error(QStringLiteral("合計には入力できません。"));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw K9Error(QStringLiteral("ファイルを読めません: %1").arg(file));
    QString text = cp932::decode(f.readAll());
    // CRLF becomes LF before the split, so the last cell of a line carries no trailing carriage
    // return.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList fileLines = text.split(QChar(u'\n'));

    std::vector<BudgetLine> lines = loadBudget(aaa, unit);
    if (lines.empty())
        throw K9Error(QStringLiteral("会計 %1 に予算の科目がありません。").arg(unit));
    // Only input lines with a code are indexed. A code shared by several input lines keeps all its
    // indexes and is refused only when the file uses it.
    QHash<QString, std::vector<int>> byCode;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].isInput() &&
            !lines[static_cast<std::size_t>(i)].code.isEmpty())
            byCode[lines[static_cast<std::size_t>(i)].code].push_back(i);

    // Leading blank lines are skipped, so the first non-blank line is the header. headerLine + 1
    // is its 1-based line number for messages.
    int headerLine = 0;
    while (headerLine < fileLines.size() && fileLines[headerLine].trimmed().isEmpty())
        ++headerLine;
    if (headerLine >= fileLines.size())
        throw ConversionError(QStringLiteral("%1: 見出しの行がありません。").arg(QFileInfo(file).fileName()));
    const QStringList header = splitCsvLine(fileLines[headerLine]);
    if (header.value(0).trimmed() != QLatin1String("code"))
        refuse(file, headerLine + 1,
               QStringLiteral("1列目の見出しは「code」にしてください（「%1」）。").arg(header.value(0)));
    // targets[c − 1] describes CSV column c. Every header after `code` must be known, even if no
    // data line fills that column.
    std::vector<Target> targets;
    for (int c = 1; c < header.size(); ++c) {
        const std::optional<Target> t = targetOf(header[c].trimmed());
        if (!t)
            refuse(file, headerLine + 1,
                   QStringLiteral("%1列目の見出し「%2」は予算の入力項目ではありません。")
                       .arg(c + 1)
                       .arg(header[c]));
        targets.push_back(*t);
    }

    QHash<QString, int> seen;
    int count = 0;
    for (int n = headerLine + 1; n < fileLines.size(); ++n) {
        if (fileLines[n].trimmed().isEmpty())
            continue;
        const int lineNo = n + 1;
        const QStringList items = splitCsvLine(fileLines[n]);
        const QString code = items.value(0).trimmed();
        if (code.isEmpty())
            refuse(file, lineNo, QStringLiteral("科目コードがありません。"));
        const auto found = byCode.constFind(code);
        if (found == byCode.constEnd())
            refuse(
                file, lineNo,
                QStringLiteral("科目コード %1 は会計 %2 の予算の入力科目にありません。").arg(code).arg(unit));
        if (found->size() > 1)
            refuse(file, lineNo, duplicateCodesMessage({code}));
        if (seen.contains(code))
            refuse(file, lineNo,
                   QStringLiteral("科目コード %1 は %2 行目にもあります。").arg(code).arg(seen[code]));
        seen.insert(code, lineNo);
        BudgetLine& l = lines[static_cast<std::size_t>(found->front())];
        // Cells beyond the header are ignored. A short line leaves its missing trailing columns as
        // they were in the loaded budget.
        for (int c = 1; c < items.size() && c - 1 < static_cast<int>(targets.size()); ++c) {
            const Target& t = targets[static_cast<std::size_t>(c - 1)];
            const QString raw = items[c];
            switch (t.kind) {
            case Target::Kind::Ignored:
                break;
            case Target::Kind::Note:
            case Target::Kind::Note2: {
                QString bad;
                // A note must encode in CP932, and it is limited to 40 bytes measured on the
                // trimmed text, which is also what gets stored.
                if (!cp932::canEncode(raw, &bad))
                    refuse(file, lineNo, cp932::unencodableMessage(bad));
                if (cp932::byteWidth(raw.trimmed()) > 40)
                    refuse(file, lineNo,
                           QStringLiteral("「%1」は40バイトまでです: %2").arg(header[c].trimmed(), raw));
                (t.kind == Target::Kind::Note ? l.note : l.note2) = raw.trimmed();
                break;
            }
            case Target::Kind::Amount: {
                // Commas are stripped, so "1,200,000" parses as 1200000. An empty cell clears the
                // amount; "12.5" is refused as not whole yen.
                QString v = raw.trimmed();
                v.remove(QChar(u','));
                if (v.isEmpty()) {
                    l[t.column] = Money();
                    break;
                }
                const std::optional<Money> m = Money::parse(v);
                if (!m || !m->isWholeYen())
                    refuse(file, lineNo,
                           QStringLiteral("「%1」の値「%2」は円単位の金額ではありません。")
                               .arg(header[c].trimmed(), raw));
                // An explicit 0 is stored as an empty Money, the same as a blank cell.
                l[t.column] = m->raw() == 0 ? Money() : *m;
                break;
            }
            }
        }
        ++count;
    }
    // rollUp recomputes the lines under the current correction switches, and the result is saved
    // within one Transaction that is committed after saveBudget returns.
    Transaction tx(aaa);
    saveBudget(aaa, unit, rollUp(std::move(lines), readCorrectionSwitches(aaa)));
    tx.commit();
    return count;
}

} // namespace k9::budget
