// SPDX-License-Identifier: GPL-3.0-or-later
// The budget CSV import.
#include "budget/budgetimport.h"

#include "store/cp932.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/strictcsv.h"

#include <QHash>
#include <map>

namespace k9::budget {
namespace {

// column matters only for Kind::Amount; the other kinds carry BCol::Initial as a filler.
struct Target {
    enum class Kind { Amount, Note, Note2, Ignored } kind = Kind::Ignored;
    BCol column = BCol::Initial;
};

// Headers match exactly, unlike code and FlgC, which are compared without case. 科目名 and the
// computed columns are accepted but ignored. Correction5 has no header, and an unknown header
// gives no target.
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

QString outcome() {
    return QStringLiteral("予算は読み込んでいません。");
}

// code and FlgC are matched without regard to case.
const QString kCode = QStringLiteral("code");
const QString kNature = QStringLiteral("FlgC");

// Any nature other than 1 is named as expenditure.
QString natureName(int flgC) {
    return flgC == 1 ? QStringLiteral("収入（貸方）") : QStringLiteral("支出（借方）");
}

} // namespace

// This is the export's header order and also the list shown when a header is unknown.
const QStringList& budgetCsvColumns() {
    static const QStringList columns = {kCode,
                                        kNature,
                                        QStringLiteral("科目名"),
                                        QStringLiteral("当初予算"),
                                        QStringLiteral("補正額１"),
                                        QStringLiteral("補正額２"),
                                        QStringLiteral("補正額３"),
                                        QStringLiteral("補正額４"),
                                        QStringLiteral("前年度予算"),
                                        QStringLiteral("次年度予算"),
                                        QStringLiteral("注記"),
                                        QStringLiteral("注記２")};
    return columns;
}

int importBudgetCsv(Database& aaa, int unit, const QString& file) {
    // Unit 0 is refused because its budget is the sum of the units.
    if (unit == 0)
        throw K9Error(QStringLiteral("合計には入力できません。"));
    StrictCsvReader in(file, outcome());
    in.requireLineEnds();

    // All checks run before the single transaction at the end, so a refused row leaves the stored
    // budget unchanged.
    std::vector<BudgetLine> lines = loadBudget(aaa, unit);
    if (lines.empty())
        throw K9Error(QStringLiteral("会計 %1 に予算の科目がありません。").arg(unit));
    // Every line of the unit by nature and code; a code may stand on an income and on an
    // expenditure line, so the nature tells them apart when the file carries it.
    QHash<QString, std::vector<int>> byCode;
    // Headings and lines without a code are not keyed. One code may map to several lines, which
    // the row checks below sort out.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const BudgetLine& l = lines[static_cast<std::size_t>(i)];
        if (!l.code.isEmpty() && !l.isHeading())
            byCode[l.code].push_back(i);
    }

    if (!in.next(true))
        in.refuseFile(QStringLiteral("ファイルが空です（見出し行 code,当初予算,… と予算の行が必要です）。"));
    // The header names the columns: code first, then any of the others once each.
    const QStringList header = in.takeHeader();
    if (header.value(0).compare(kCode, Qt::CaseInsensitive) != 0)
        in.refuse(1, QStringLiteral("1列目の見出しは「code」にしてください（「%1」）。")
                         .arg(quotedValue(header.value(0))));
    std::vector<Target> targets;
    int natureColumn = 0;
    // indexOf returns the first occurrence, so a later copy is refused. Example: 当初予算 in columns 2
    // and 4 is refused at column 4, naming column 2.
    for (int c = 1; c < header.size(); ++c) {
        if (header.indexOf(header[c]) != c)
            in.refuse(c + 1, QStringLiteral("見出し「%1」が %2 列目にもあります。")
                                 .arg(header[c])
                                 .arg(header.indexOf(header[c]) + 1));
        // The FlgC column gets an Ignored placeholder so that targets stays aligned with the
        // columns: file column c (1-based) uses targets[c-2]. natureColumn is kept 1-based, with 0
        // meaning there is no FlgC column.
        if (header[c].compare(kNature, Qt::CaseInsensitive) == 0) {
            natureColumn = c + 1;
            targets.push_back({});
            continue;
        }
        const std::optional<Target> t = targetOf(header[c]);
        if (!t)
            in.refuse(c + 1, QStringLiteral("見出し「%1」は予算の入力項目ではありません（%2）。")
                                 .arg(quotedValue(header[c]), budgetCsvColumns().join(u',')));
        targets.push_back(*t);
    }

    // Maps each budget line already filled to the file line that filled it, so a second row for
    // the same line can name the first.
    std::map<int, int> seen; // line index → file line
    int count = 0;
    while (in.next(true)) {
        in.expectItems(static_cast<int>(header.size()));
        const QString code = in.trimmed(1);
        if (code.isEmpty())
            in.refuse(1, QStringLiteral("科目コードがありません。"));
        std::optional<int> nature;
        if (natureColumn > 0)
            nature = static_cast<int>(*in.integerIn(natureColumn, 0, 1, true));
        const auto found = byCode.constFind(code);
        if (found == byCode.constEnd())
            in.refuse(1, QStringLiteral("科目コード「%1」は会計 %2 の予算の科目にありません。")
                             .arg(quotedValue(code))
                             .arg(unit));
        std::vector<int> matches;
        for (int i : *found)
            if (!nature || lines[static_cast<std::size_t>(i)].flgC == *nature)
                matches.push_back(i);
        // The list can only be empty when a nature was read, because the code was found on at
        // least one line; so *nature here always holds a value.
        if (matches.empty())
            in.refuse(
                natureColumn,
                QStringLiteral("科目コード %1 は%2の科目にありません。").arg(code, natureName(*nature)));
        std::vector<int> inputs;
        for (int i : matches)
            if (lines[static_cast<std::size_t>(i)].isInput())
                inputs.push_back(i);
        if (inputs.empty()) {
            const BudgetLine& l = lines[static_cast<std::size_t>(matches.front())];
            in.refuse(1, QStringLiteral("科目 %1（%2）は合計の行で、予算は計算で求まるため入力できません。")
                             .arg(code, l.name.trimmed()));
        }
        // With no FlgC column and input lines of both natures, the row is told to add FlgC. Any
        // other case of two or more lines gets the duplicate-code message. Example: 51110 on an
        // expenditure and an income line without FlgC gets the first message.
        if (inputs.size() > 1) {
            bool twoNatures = false;
            for (int i : inputs)
                twoNatures |= lines[static_cast<std::size_t>(i)].flgC !=
                              lines[static_cast<std::size_t>(inputs.front())].flgC;
            if (twoNatures && !nature)
                in.refuse(1, QStringLiteral(
                                 "科目コード %1 は収入と支出の両方の行にあります。"
                                 "列「FlgC」（0: 支出（借方）、1: 収入（貸方））を加えて区別してください。")
                                 .arg(code));
            in.refuse(1, duplicateCodesMessage({code}));
        }
        const int index = inputs.front();
        // emplace keeps the earlier entry, so previous->second is the file line that already set
        // this budget line.
        const auto [previous, fresh] = seen.emplace(index, in.lineNumber());
        if (!fresh)
            in.refuse(
                1, QStringLiteral("科目コード %1 は %2 行目にもあります。").arg(code).arg(previous->second));
        BudgetLine& l = lines[static_cast<std::size_t>(index)];
        // Example: header code,当初予算,注記 gives c=2 → targets[0] (当初予算) and c=3 → targets[1] (注記).
        for (int c = 2; c <= static_cast<int>(header.size()); ++c) {
            const Target& t = targets[static_cast<std::size_t>(c - 2)];
            switch (t.kind) {
            case Target::Kind::Ignored:
                break;
            case Target::Kind::Note:
            case Target::Kind::Note2: {
                const QString note = in.trimmed(c);
                QString bad;
                // A remark must encode in CP932 and take at most 40 bytes. Twenty full-width
                // characters (40 bytes) pass; twenty-one (42 bytes) are refused.
                if (!cp932::canEncode(note, &bad))
                    in.refuse(c, cp932::unencodableMessage(bad));
                if (cp932::byteWidth(note) > 40)
                    in.refuse(c, QStringLiteral("40バイトまでです（%1バイトあります）: %2")
                                     .arg(cp932::byteWidth(note))
                                     .arg(quotedValue(note)));
                (t.kind == Target::Kind::Note ? l.note : l.note2) = note;
                break;
            }
            case Target::Kind::Amount: {
                const Money m = in.yen(c);
                // An empty cell or 0 is stored blank, as blankWhenZero does for the computed
                // columns.
                l[t.column] = m.isEmpty() || m.raw() == 0 ? Money() : m;
                break;
            }
            }
        }
        ++count;
    }
    // A file with only a header row is refused, so an import always changes at least one line.
    if (count == 0)
        in.refuseFile(QStringLiteral("予算の行がありません（見出し行だけです）。"));
    Transaction tx(aaa);
    // The lines are rolled up with the stored switches before saving. The computed columns,
    // subtotals and movement normalisation therefore all follow the import.
    saveBudget(aaa, unit, rollUp(std::move(lines), readCorrectionSwitches(aaa)));
    tx.commit();
    return count;
}

int exportBudgetCsv(Database& aaa, int unit, const QString& file) {
    if (unit == 0)
        throw K9Error(QStringLiteral("合計の予算は各会計の和です。会計 1～19 を指定してください。"));
    const std::vector<BudgetLine> lines = loadBudget(aaa, unit);
    CsvWriter out;
    const QStringList columns = budgetCsvColumns();
    out.addHeader(columns);
    // Amounts are written as whole yen; an empty amount becomes an empty field.
    auto amount = [](const Money& m) {
        return CsvField{m.isEmpty() ? QString() : QString::number(m.yen()), false};
    };
    for (const BudgetLine& l : lines) {
        // Only input lines with a code are exported. Headings, total lines and computed columns
        // are left out, so the file matches what the import accepts.
        if (!l.isInput() || l.code.isEmpty())
            continue;
        out.addRow({{l.code},
                    {QString::number(l.flgC), false},
                    {l.name.trimmed()},
                    amount(l[BCol::Initial]),
                    amount(l[BCol::Correction1]),
                    amount(l[BCol::Correction2]),
                    amount(l[BCol::Correction3]),
                    amount(l[BCol::Correction4]),
                    amount(l[BCol::PriorBudget]),
                    amount(l[BCol::NextYear]),
                    {l.note},
                    {l.note2}});
    }
    out.save(file);
    // The count excludes the header line.
    return out.lineCount() - 1;
}

} // namespace k9::budget
