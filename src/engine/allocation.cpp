// SPDX-License-Identifier: GPL-3.0-or-later
// The allocation ratios of the income/expenditure accounts; see allocation.h.
#include "engine/allocation.h"

#include "store/chartflags.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/strictcsv.h"
#include "store/textutil.h"

#include <QHash>

namespace k9::allocation {
namespace {

// Loads, checks, edits and stores the per-unit allocation percentages of the activity accounts in
// kamoku, one column per slot from A00 to A20. On every keyable row, slot 0 holds the sum of the
// share slots, which recalculate and the import recompute rather than take as typed. The screen
// helpers work on the rows loadRatios returns, and saveRatios writes them all back in one
// transaction. importRatiosCsv maps header columns to slots, validates every line against the
// loaded rows and the keyed units, then writes only the rows it read, in one transaction.
constexpr int kInputLikeLevel = 10; // FlgA 10: the input-like line of the fund statement

// Each slot's column name, passed through quoteId and joined with commas, for use in a SELECT
// list.
QString slotList() {
    QStringList cols;
    for (int s = 0; s < kSlots; ++s)
        cols << quoteId(slotColumn(s));
    return cols.join(QLatin1Char(','));
}

} // namespace

// Two digits, zero padded: slot 3 gives A03 and slot 20 gives A20.
QString slotColumn(int slot) {
    return QStringLiteral("A%1").arg(slot, 2, 10, QLatin1Char('0'));
}

// Only input lines and FlgA 10 lines take percentages; totals and headings do not.
bool RatioRow::keyable() const {
    return isLevel(level, LineLevel::Input) || level == kInputLikeLevel;
}

int RatioRow::shareSum() const {
    int sum = 0;
    for (int s = kFirstShare; s <= kLastShare; ++s)
        sum += percents[static_cast<std::size_t>(s)];
    return sum;
}

// 0 means the account is not allocated and 100 means fully allocated; 99 or 110 is refused.
bool RatioRow::sumIsValid() const {
    const int sum = shareSum();
    return sum == 0 || sum == 100;
}

std::vector<RatioRow> loadRatios(Database& aaa) {
    std::vector<RatioRow> rows;
    auto st = aaa.prepare(
        QStringLiteral("SELECT code, \"科目名\", FlgA, %1 FROM kamoku WHERE FlgB=%2 ORDER BY code")
            .arg(slotList())
            .arg(static_cast<int>(StatementPart::Activity)));
    while (st.step()) {
        RatioRow r;
        // Codes are trimmed so that they match the codes typed in a CSV file.
        r.code = st.text(0).trimmed();
        r.name = st.text(1);
        // A blank level is a heading line, never an input account.
        r.level = st.isNull(2) ? static_cast<int>(LineLevel::Heading) : static_cast<int>(st.integer(2));
        for (int s = 0; s < kSlots; ++s)
            r.percents[static_cast<std::size_t>(s)] = static_cast<int>(st.integer(3 + s));
        rows.push_back(std::move(r));
    }
    return rows;
}

std::array<QString, kSlots> unitHeadings(Database& aaa) {
    std::array<QString, kSlots> names{};
    // Codes outside 0–20 are never read, and each code is used directly as the slot index.
    auto st = aaa.prepare(QStringLiteral("SELECT code, Bumonmei FROM BUMON WHERE code BETWEEN 0 AND 20"));
    while (st.step())
        names[static_cast<std::size_t>(st.integer(0))] = removeSpaces(st.text(1));
    return names;
}

std::array<bool, kSlots> keyedUnits(Database& aaa) {
    std::array<bool, kSlots> keyed{};
    // Slot 0 is never marked as keyed, since the query starts at code 1.
    auto st = aaa.prepare(QStringLiteral("SELECT code FROM BUMON WHERE code BETWEEN 1 AND 20 AND F1=1"));
    while (st.step())
        keyed[static_cast<std::size_t>(st.integer(0))] = true;
    return keyed;
}

// Blank counts as 0. " 35 " gives 35; "101", "-1" or "abc" give nullopt.
std::optional<int> typedPercent(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int percent = text.toInt(&ok);
    if (!ok || percent < 0 || percent > 100)
        return std::nullopt;
    return percent;
}

QString typedPercentMessage(const QString& typed) {
    return QStringLiteral("按分比「%1」は 0～100 の整数で入れてください。").arg(typed.trimmed());
}

QString notHundredMessage() {
    return QStringLiteral("合計が１００％になりません。");
}

QString autoSetQuestion() {
    return QStringLiteral("カーソル行の按分比で、自動設定します。");
}

// Slot 0 is refreshed on every keyable row, and the first row whose shares total neither 0 nor 100
// is returned so the caller can point at it; nullopt means every row is valid.
std::optional<std::size_t> recalculate(std::vector<RatioRow>& rows) {
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RatioRow& r = rows[i];
        if (!r.keyable())
            continue;
        r.percents[0] = r.shareSum();
        if (!first && !r.sumIsValid())
            first = i;
    }
    return first;
}

// The source row's whole array, slot 0 included, is copied onto every keyable row, the source row
// itself among them; an index past the end changes nothing.
void autoSet(std::vector<RatioRow>& rows, std::size_t from) {
    if (from >= rows.size())
        return;
    const Percents source = rows[from].percents;
    for (RatioRow& r : rows)
        if (r.keyable())
            r.percents = source;
}

// Every slot is written, slot 0 included, to the kamoku row with this code.
void saveRatioRow(Database& aaa, const RatioRow& row) {
    std::vector<std::pair<QString, QVariant>> values;
    for (int s = 0; s < kSlots; ++s)
        values.emplace_back(slotColumn(s), row.percents[static_cast<std::size_t>(s)]);
    aaa.updateRows(QStringLiteral("kamoku"), values, QStringLiteral("code=?1"), {row.code});
}

void saveRatios(Database& aaa, const std::vector<RatioRow>& rows) {
    Transaction tx(aaa);
    for (const RatioRow& r : rows)
        saveRatioRow(aaa, r);
    tx.commit();
}

bool exportRatiosCsv(Database& aaa, const QString& file, Prompter& prompter) {
    QStringList cols{QStringLiteral("code"), QStringLiteral("\"科目名\"")};
    for (int s = 0; s < kSlots; ++s)
        cols << QStringLiteral("COALESCE(%1, 0) AS %1").arg(quoteId(slotColumn(s)));
    return exportQueryCsv(aaa,
                          QStringLiteral("SELECT %1 FROM kamoku WHERE FlgB=%2 ORDER BY code")
                              .arg(cols.join(QLatin1Char(',')))
                              .arg(static_cast<int>(StatementPart::Activity)),
                          {}, file, prompter);
}

int importRatiosCsv(Database& aaa, const QString& file) {
    // Line ends are required in the file, not just tolerated.
    StrictCsvReader in(file, QStringLiteral("按分比は読み込んでいません。"));
    in.requireLineEnds();
    // The stored rows are loaded first, so each line edits the current values and codes are
    // checked against the activity accounts.
    std::vector<RatioRow> rows = loadRatios(aaa);
    QHash<QString, std::size_t> byCode;
    for (std::size_t i = 0; i < rows.size(); ++i)
        byCode.insert(rows[i].code, i);
    const std::array<bool, kSlots> keyed = keyedUnits(aaa);

    // The header: which item of a line is the code and which is which unit's percentage.
    if (!in.next(true))
        in.refuseFile(
            QStringLiteral("ファイルが空です（見出し行 code,科目名,A00,…,A20 と按分比の行が必要です）。"));
    QStringList columnNames;
    for (int k = 0; k < kSlots; ++k)
        columnNames << slotColumn(k);
    const KeyedColumnsHeader header = readKeyedColumnsHeader(
        in, columnNames,
        QStringLiteral("見出し「%1」は按分比の列ではありません（code、科目名、A00～A20）。"));
    // codeItem is the item holding the code, and slotItems pairs each percentage item with its
    // slot.
    const int codeItem = header.codeItem;
    const std::vector<std::pair<int, int>>& slotItems = header.items;

    // Every line checked before anything is written.
    const std::array<QString, kSlots> headings = unitHeadings(aaa);
    // Each code maps to the line it was first read on, which the duplicate message names.
    QHash<QString, int> seenCode;
    std::vector<std::size_t> changed;
    while (in.next(true)) {
        in.expectItems(header.size);
        const QString code = in.trimmed(codeItem);
        if (code.isEmpty())
            in.refuse(codeItem, QStringLiteral("科目コードがありません。"));
        const auto found = byCode.constFind(code);
        if (found == byCode.constEnd())
            in.refuse(
                codeItem,
                QStringLiteral("科目コード「%1」は按分できる科目（損益科目及び収入支出科目）にありません。")
                    .arg(quotedValue(code)));
        if (seenCode.contains(code))
            in.refuse(codeItem,
                      QStringLiteral("科目コード %1 は %2 行目にもあります。").arg(code).arg(seenCode[code]));
        seenCode.insert(code, in.lineNumber());
        RatioRow& row = rows[*found];
        for (const auto& [column, slot] : slotItems) {
            // An empty item counts as 0; any other value must lie in 0–100.
            const int v = static_cast<int>(in.integerIn(column, 0, 100, false).value_or(0));
            if (slot == 0)
                continue; // A00 is the sum, computed again below
            // A unit outside the total (a subtotal column, a unit not registered or not in
            // the total) takes no share: its column is read-only on the screen.
            if (v != 0 && !keyed[static_cast<std::size_t>(slot)])
                in.refuse(
                    column,
                    QStringLiteral("会計 %1%2 は合計に含まれていないため、按分比 %3 を入力できません。")
                        .arg(slot)
                        .arg(headings[static_cast<std::size_t>(slot)].isEmpty()
                                 ? QString()
                                 : QStringLiteral("（%1）").arg(headings[static_cast<std::size_t>(slot)]))
                        .arg(v));
            // On a non-keyable row the values are checked but not stored.
            if (row.keyable())
                row.percents[static_cast<std::size_t>(slot)] = v;
        }
        if (!row.keyable())
            continue; // a total or heading line: nothing of it is keyed
        // Shares of 60 and 40 give slot 0 = 100 and pass; 60 and 30 give 90 and are refused.
        row.percents[0] = row.shareSum();
        if (!row.sumIsValid())
            in.refuse(0, QStringLiteral("科目コード %1 の A01～A20 の合計が %2 です。%3")
                             .arg(code)
                             .arg(row.shareSum())
                             .arg(notHundredMessage()));
        changed.push_back(*found);
    }
    // The header is counted as a line, so a count of one means there are no data lines.
    if (in.linesRead() <= 1)
        in.refuseFile(QStringLiteral("按分比の行がありません（見出し行だけです）。"));

    // changed holds only keyable rows named in the file, and rows not in it keep their stored
    // values.
    Transaction tx(aaa);
    for (std::size_t i : changed)
        saveRatioRow(aaa, rows[i]);
    tx.commit();
    return static_cast<int>(changed.size());
}

} // namespace k9::allocation
