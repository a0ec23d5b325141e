// SPDX-License-Identifier: GPL-3.0-or-later
// The allocation ratios of the income/expenditure accounts; see allocation.h.
#include "statements/allocation.h"

#include "store/chartflags.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/textutil.h"

#include <QFileInfo>
#include <QHash>

namespace k9::allocation {
namespace {

constexpr int kInputLikeLevel = 10; // FlgA 10: the input-like line of the fund statement

// Produces the quoted slot columns for slots 0 through kSlots−1, joined with commas. Their order
// matches the reads at column 3 + s in loadRatios.
QString slotList() {
    QStringList cols;
    for (int s = 0; s < kSlots; ++s)
        cols << quoteId(slotColumn(s));
    return cols.join(QLatin1Char(','));
}

// The message carries only the file's name, without its folder, and the 1-based line number.
// [[noreturn]] lets callers treat a refusal as ending the branch.
[[noreturn]] void refuse(const QString& file, int line, const QString& what) {
    throw ConversionError(
        QStringLiteral("%1 の %2 行目: %3").arg(QFileInfo(file).fileName()).arg(line).arg(what));
}

// A percentage as the file writes it: blank is 0; digit-group commas are dropped.
std::optional<int> percentOf(QString text) {
    // Examples: " 1,00 " trims and drops the comma to "100", giving 100; "" gives 0; "101", "-5",
    // "50.0" and "abc" all give nullopt, since toInt rejects the decimal and the letters and the
    // range check rejects the rest.
    text = text.trimmed();
    text.remove(QLatin1Char(','));
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || v > 100)
        return std::nullopt;
    return v;
}

} // namespace

// The slot is zero-padded to two digits: 3 gives "A03", 12 gives "A12".
QString slotColumn(int slot) {
    return QStringLiteral("A%1").arg(slot, 2, 10, QLatin1Char('0'));
}

bool RatioRow::keyable() const {
    return isLevel(level, LineLevel::Input) || level == kInputLikeLevel;
}

// Sums only slots kFirstShare through kLastShare inclusive. recalculate and importRatiosCsv store
// this sum in percents[0].
int RatioRow::shareSum() const {
    int sum = 0;
    for (int s = kFirstShare; s <= kLastShare; ++s)
        sum += percents[static_cast<std::size_t>(s)];
    return sum;
}

// A row with no shares at all counts as valid, as does one summing to exactly 100. For example, 60
// + 40 passes and 60 + 30 fails.
bool RatioRow::sumIsValid() const {
    const int sum = shareSum();
    return sum == 0 || sum == 100;
}

std::vector<RatioRow> loadRatios(Database& aaa) {
    std::vector<RatioRow> rows;
    // Only accounts of the activity part are read, ordered by code. importRatiosCsv relies on this
    // being the full set of codes a file may name.
    auto st = aaa.prepare(
        QStringLiteral("SELECT code, \"科目名\", FlgA, %1 FROM kamoku WHERE FlgB=%2 ORDER BY code")
            .arg(slotList())
            .arg(static_cast<int>(StatementPart::Activity)));
    while (st.step()) {
        RatioRow r;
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
    // The unit code is used directly as the slot index, so unit 5's name becomes the heading of
    // slot 5.
    auto st = aaa.prepare(QStringLiteral("SELECT code, Bumonmei FROM BUMON WHERE code BETWEEN 0 AND 20"));
    while (st.step())
        names[static_cast<std::size_t>(st.integer(0))] = removeSpaces(st.text(1));
    return names;
}

std::array<bool, kSlots> keyedUnits(Database& aaa) {
    std::array<bool, kSlots> keyed{};
    // Only codes 1 through 20 with F1=1 are marked, so slot 0 is never reported as keyed.
    auto st = aaa.prepare(QStringLiteral("SELECT code FROM BUMON WHERE code BETWEEN 1 AND 20 AND F1=1"));
    while (st.step())
        keyed[static_cast<std::size_t>(st.integer(0))] = true;
    return keyed;
}

QString notHundredMessage() {
    return QStringLiteral("合計が１００％になりません。");
}

QString autoSetQuestion() {
    return QStringLiteral("カーソル行の按分比で、自動設定します。");
}

// Stores the share sum in slot 0 of every keyable row and returns the index of the first keyable
// row whose sum is neither 0 nor 100, or nullopt. Rows after the first failure are still
// recalculated, and non-keyable rows are left as they are.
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

// Copies the whole array, slot 0 included, from row `from` to every keyable row. The source row
// itself need not be keyable. An index past the end changes nothing.
void autoSet(std::vector<RatioRow>& rows, std::size_t from) {
    if (from >= rows.size())
        return;
    const Percents source = rows[from].percents;
    for (RatioRow& r : rows)
        if (r.keyable())
            r.percents = source;
}

// Every slot column, A00 included, is written for the row's code.
void saveRatioRow(Database& aaa, const RatioRow& row) {
    std::vector<std::pair<QString, QVariant>> values;
    for (int s = 0; s < kSlots; ++s)
        values.emplace_back(slotColumn(s), row.percents[static_cast<std::size_t>(s)]);
    aaa.updateRows(QStringLiteral("kamoku"), values, QStringLiteral("code=?1"), {row.code});
}

void saveRatios(Database& aaa, const std::vector<RatioRow>& rows) {
    // Commit is reached only after every row has been written.
    Transaction tx(aaa);
    for (const RatioRow& r : rows)
        saveRatioRow(aaa, r);
    tx.commit();
}

// COALESCE writes NULL percentages as 0. Each alias keeps its column's own name, so the headings
// match what importRatiosCsv accepts.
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

// Throws if the file is missing or any heading or line is refused, before any write. Otherwise it
// writes every keyable row the file names in one transaction and returns how many rows were
// written.
int importRatiosCsv(Database& aaa, const QString& file) {
    if (!QFileInfo(file).isFile())
        throw K9Error(QStringLiteral("ファイル「%1」がありません。").arg(file));
    const QStringList lines = readCsvLines(file);
    std::vector<RatioRow> rows = loadRatios(aaa);
    QHash<QString, std::size_t> byCode;
    for (std::size_t i = 0; i < rows.size(); ++i)
        byCode.insert(rows[i].code, i);

    // The header: which item of a line is the code and which is which unit's percentage.
    int headerLine = 0;
    // Leading blank lines are skipped; the first line that is not blank is taken as the header.
    while (headerLine < lines.size() && lines[headerLine].trimmed().isEmpty())
        ++headerLine;
    if (headerLine >= lines.size())
        throw ConversionError(QStringLiteral("%1: 見出しの行がありません。").arg(QFileInfo(file).fileName()));
    const QStringList header = splitCsvLine(lines[headerLine]);
    int codeItem = -1;
    std::vector<std::pair<int, int>> slotItems; // (item, slot)
    QHash<QString, int> seenHeading;
    for (int c = 0; c < header.size(); ++c) {
        QString h = header[c];
        h.remove(QChar(0xFEFF)); // the byte-order mark some spreadsheets write
        h = h.trimmed();
        // A blank heading or 科目名 is ignored, so the name column in an exported file is read but
        // never used.
        if (h.isEmpty() || h == QStringLiteral("科目名"))
            continue;
        // seenHeading stores 1-based column numbers, so both columns named in the message match
        // what a spreadsheet shows.
        if (seenHeading.contains(h))
            refuse(file, headerLine + 1,
                   QStringLiteral("見出し「%1」が %2 列目と %3 列目にあります。")
                       .arg(h)
                       .arg(seenHeading[h])
                       .arg(c + 1));
        seenHeading.insert(h, c + 1);
        // "code" must match exactly, while slot headings match without regard to case. So "a05"
        // maps to slot 5, but "CODE" is refused as not a ratio column.
        if (h == QLatin1String("code")) {
            codeItem = c;
            continue;
        }
        int slot = -1;
        for (int s = 0; s < kSlots; ++s)
            if (h.compare(slotColumn(s), Qt::CaseInsensitive) == 0)
                slot = s;
        if (slot < 0)
            refuse(
                file, headerLine + 1,
                QStringLiteral("%1 列目の見出し「%2」は按分比の列ではありません（code、科目名、A00～A20）。")
                    .arg(c + 1)
                    .arg(header[c]));
        slotItems.emplace_back(c, slot);
    }
    // Slot columns may be absent: those slots keep their loaded values, but a code column is
    // required.
    if (codeItem < 0)
        refuse(file, headerLine + 1, QStringLiteral("見出しに「code」の列がありません。"));

    // Every line checked before anything is written.
    QHash<QString, int> seenCode;
    std::vector<std::size_t> changed;
    // Blank lines are skipped. lineNo is 1-based, to match the messages.
    for (int n = headerLine + 1; n < lines.size(); ++n) {
        if (lines[n].trimmed().isEmpty())
            continue;
        const int lineNo = n + 1;
        const QStringList items = splitCsvLine(lines[n]);
        // items.value gives an empty string for a line shorter than the code column, so such a
        // line is refused here.
        const QString code = items.value(codeItem).trimmed();
        if (code.isEmpty())
            refuse(file, lineNo,
                   QStringLiteral("「code」（%1 列目）に科目コードがありません。").arg(codeItem + 1));
        // The code must be one of the loaded activity accounts. Anything else stops the whole
        // import.
        const auto found = byCode.constFind(code);
        if (found == byCode.constEnd())
            refuse(file, lineNo,
                   QStringLiteral(
                       "「code」（%1 列目）の科目コード %2 は按分できる科目（損益科目及び収入支出科目）"
                       "にありません。")
                       .arg(codeItem + 1)
                       .arg(code));
        // A repeated code is refused and the message names the line where it first appeared.
        if (seenCode.contains(code))
            refuse(file, lineNo,
                   QStringLiteral("科目コード %1 は %2 行目にもあります。").arg(code).arg(seenCode[code]));
        seenCode.insert(code, lineNo);
        RatioRow& row = rows[*found];
        for (const auto& [item, slot] : slotItems) {
            // Every slot value is checked, even on non-keyable rows and in A00. Only slots other
            // than 0 on keyable rows are taken over, since A00 is recomputed.
            const std::optional<int> v = percentOf(items.value(item));
            if (!v)
                refuse(file, lineNo,
                       QStringLiteral("「%1」（%2 列目）の値「%3」は 0～100 の整数ではありません。")
                           .arg(slotColumn(slot))
                           .arg(item + 1)
                           .arg(items.value(item)));
            if (slot != 0 && row.keyable())
                row.percents[static_cast<std::size_t>(slot)] = *v;
        }
        // Non-keyable rows are neither checked for their sum nor written.
        if (!row.keyable())
            continue; // a total or heading line: nothing of it is keyed
        // The sum includes slots absent from the file at their loaded values. For example, with
        // A01=70 and A02=30 the row gets A00=100 and passes, while A01=70 alone sums to 70 and is
        // refused.
        row.percents[0] = row.shareSum();
        if (!row.sumIsValid())
            refuse(file, lineNo,
                   QStringLiteral("科目コード %1 の A01～A20 の合計が %2 です。%3")
                       .arg(code)
                       .arg(row.shareSum())
                       .arg(notHundredMessage()));
        changed.push_back(*found);
    }

    // Nothing is written until every line has passed, so any refusal leaves the database as it
    // was.
    Transaction tx(aaa);
    for (std::size_t i : changed)
        saveRatioRow(aaa, rows[i]);
    tx.commit();
    // The count covers keyable rows named in the file, whether or not their values actually
    // changed.
    return static_cast<int>(changed.size());
}

} // namespace k9::allocation
