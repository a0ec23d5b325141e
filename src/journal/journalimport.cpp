// SPDX-License-Identifier: GPL-3.0-or-later
// The journal CSV import: the file decoded and every line read strictly (seventeen items,
// quotes closed, no control characters, numbers and dates as the format writes them), every
// voucher checked by the voucher rules, then one write transaction.
#include "journal/journalimport.h"

#include "journal/voucherrules.h"
#include "journal/voucherstore.h"
#include "store/cp932.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/pagecache.h"
#include "store/strictcsv.h"
#include "store/tabledefs.h"
#include "store/units.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace k9 {
namespace {

constexpr int kColumns = journalrow::kColumnCount;
constexpr int kAmountDigits = 12;

namespace col = journalrow;

const QString& outcome() {
    static const QString text = QStringLiteral("仕訳は取り込んでいません。");
    return text;
}

// A date written yyyy/mm/dd (or with '-'; month and day may drop their leading zero).
QDate parseDate(const StrictCsvReader& in) {
    const QString t = in.trimmed(col::Hizuke + 1);
    const QChar separator = t.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('-');
    // The three parts between the two separators, without building a list per line.
    const QStringView v(t);
    const qsizetype first = v.indexOf(separator);
    const qsizetype second = first < 0 ? -1 : v.indexOf(separator, first + 1);
    const bool three = second >= 0 && v.indexOf(separator, second + 1) < 0;
    const std::array<QStringView, 3> parts =
        three ? std::array<QStringView, 3>{v.first(first), v.sliced(first + 1, second - first - 1),
                                           v.sliced(second + 1)}
              : std::array<QStringView, 3>{};
    if (three && parts[0].size() == 4 && parts[1].size() <= 2 && parts[2].size() <= 2) {
        bool okY = false, okM = false, okD = false;
        const int y = parts[0].toInt(&okY);
        const int m = parts[1].toInt(&okM);
        const int d = parts[2].toInt(&okD);
        if (okY && okM && okD && QDate::isValid(y, m, d))
            return QDate(y, m, d);
    }
    in.refuse(col::Hizuke + 1,
              QStringLiteral("日付「%1」が正しくありません（yyyy/mm/dd で指定してください）。")
                  .arg(quotedValue(t)));
}

// An account code without the blanks around it.
QString code(const StrictCsvReader& in, int column) {
    return in.trimmed(column + 1);
}

std::optional<int> smallFlag(const StrictCsvReader& in, int column, int lo, int hi) {
    const auto n = in.integerIn(column + 1, lo, hi, false);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

ImportedLine parseLine(const StrictCsvReader& in) {
    in.expectItems(kColumns);
    ImportedLine l;
    l.fileLine = in.lineNumber();
    JournalRow& r = l.row;
    r.sNo = *in.integer(col::SNo + 1, 9, true);
    if (r.sNo <= 0)
        in.refuse(col::SNo + 1, QStringLiteral("伝票番号「%1」は1以上の整数で指定してください。").arg(r.sNo));
    r.subNo = *in.integer(col::SubNo + 1, 9, true);
    if (r.subNo <= 0)
        in.refuse(col::SubNo + 1,
                  QStringLiteral("行番号「%1」は1以上の整数で指定してください。").arg(r.subNo));
    r.hizuke = parseDate(in);
    r.lcode = code(in, col::Lcode);
    r.rcode = code(in, col::Rcode);
    r.lhcode = in.subAccountCode(col::LHcode + 1);
    r.rhcode = in.subAccountCode(col::RHcode + 1);
    r.lkingaku = in.yen(col::Lkingaku + 1);
    r.rkingaku = in.yen(col::Rkingaku + 1);
    if (r.lcode.isEmpty() && r.rcode.isEmpty() && r.lkingaku.isEmpty() && r.rkingaku.isEmpty())
        in.refuse(col::Lcode + 1, QStringLiteral("借方にも貸方にも科目と金額がありません。"));
    r.tekiyou1 = in.text(col::Tekiyou1 + 1);
    r.tekiyou2 = in.text(col::Tekiyou2 + 1);
    r.lflgS = smallFlag(in, col::LflgS, 0, 32767);
    r.rflgS = smallFlag(in, col::RflgS, 0, 32767);
    r.flgT = smallFlag(in, col::FlgT, -32768, 32767);
    if (!r.flgT)
        in.refuse(col::FlgT + 1, QStringLiteral("会計（FlgT）がありません。"));
    if (*r.flgT != kTotalUnit && !isOwnUnit(*r.flgT))
        in.refuse(col::FlgT + 1, QStringLiteral("会計 %1 は %2（共通）か %3～%4 で指定してください。")
                                     .arg(*r.flgT)
                                     .arg(kTotalUnit)
                                     .arg(kFirstUnit)
                                     .arg(kLastUnit));
    r.flgU = smallFlag(in, col::FlgU, 0, 1);
    r.flgV = smallFlag(in, col::FlgV, 0, 1);
    r.flgW = smallFlag(in, col::FlgW, -32768, 32767);
    return l;
}

// The journal CSV's own columns: journal column c is file column c + 1.
ImportColumns journalFileColumns() {
    ImportColumns columns{};
    for (int c = 0; c < kColumns; ++c)
        columns[static_cast<size_t>(c)] = c + 1;
    return columns;
}

// The column of the file that a broken voucher rule names (as a journal column + 1).
int journalColumnOf(const VoucherError& e) {
    const bool debit = !e.side || *e.side == Side::Debit;
    switch (e.field) {
    case VoucherField::Date:
        return col::Hizuke + 1;
    case VoucherField::Unit:
        return col::FlgT + 1;
    case VoucherField::Code:
        return (debit ? col::Lcode : col::Rcode) + 1;
    case VoucherField::SubAccount:
        return (debit ? col::LHcode : col::RHcode) + 1;
    case VoucherField::Amount:
        return (debit ? col::Lkingaku : col::Rkingaku) + 1;
    case VoucherField::TaxClass:
        return (debit ? col::LflgS : col::RflgS) + 1;
    case VoucherField::Description1:
        return col::Tekiyou1 + 1;
    case VoucherField::Description2:
        return col::Tekiyou2 + 1;
    case VoucherField::Voucher:
        return 0;
    }
    return 0;
}

// The stored vouchers the file replaces (same voucher number): the amounts of their lines,
// both sides, which leave the accounts' year totals before the file's voucher enters, and the
// units their lines belong to.
struct ReplacedVouchers {
    std::unordered_map<long long, std::vector<AccountAmount>> amounts;
    std::unordered_map<long long, int> otherUnitLine; // a stored line's unit per voucher number
};

ReplacedVouchers replacedVouchers(Database& aaa, const std::vector<ImportedLine>& lines) {
    std::unordered_set<long long> numbers;
    numbers.reserve(lines.size());
    for (const ImportedLine& l : lines)
        numbers.insert(l.row.sNo);
    ReplacedVouchers replaced;
    Statement st = aaa.prepare(QStringLiteral("SELECT %1 FROM \"denpyou1\"")
                                   .arg(journalrow::selectList({col::SNo, col::Lcode, col::Lkingaku,
                                                                col::Rcode, col::Rkingaku, col::FlgT})));
    while (st.step()) {
        const long long sNo = st.integer(0);
        if (!numbers.count(sNo))
            continue;
        std::vector<AccountAmount>& amounts = replaced.amounts[sNo];
        for (int c : {1, 3})
            if (!st.isNull(c) && !st.isNull(c + 1))
                amounts.push_back({st.text(c), Money::fromVariant(st.value(c + 1))});
        replaced.otherUnitLine.emplace(sNo, st.isNull(5) ? kTotalUnit : static_cast<int>(st.integer(5)));
    }
    return replaced;
}

// The vouchers of the file: one date and one unit per voucher, no line number twice, and
// every voucher by the voucher rules, each against the accounts' year totals with the file's
// earlier vouchers added.
void checkVouchers(const StrictCsvReader& in, const std::vector<ImportedLine>& lines, BookFacts facts,
                   const ReplacedVouchers& replaced, const JournalImportOptions& options,
                   const ImportColumns& fileColumn) {
    // The file's column of a journal column (col + 1), 0 where the file has none.
    const auto file = [&fileColumn](int journalColumnPlusOne) {
        return journalColumnPlusOne <= 0 ? 0 : fileColumn[static_cast<size_t>(journalColumnPlusOne - 1)];
    };
    struct Voucher {
        std::vector<const ImportedLine*> lines;
    };
    std::unordered_map<long long, Voucher> vouchers;
    vouchers.reserve(lines.size());
    std::vector<long long> order;
    std::unordered_set<long long> keys;
    keys.reserve(lines.size());
    for (const auto& l : lines) {
        const JournalRow& r = l.row;
        // Sub_No is below a billion (nine digits), so the pair packs into one key.
        if (!keys.insert(r.sNo * 1'000'000'000LL + r.subNo).second)
            in.refuseAt(l.fileLine, file(col::SubNo + 1),
                        QStringLiteral("伝票番号 %1 の行番号 %2 が重複しています。").arg(r.sNo).arg(r.subNo));
        Voucher& v = vouchers[r.sNo];
        if (v.lines.empty()) {
            order.push_back(r.sNo);
        } else {
            const ImportedLine& first = *v.lines.front();
            if (r.hizuke != first.row.hizuke)
                in.refuseAt(l.fileLine, file(col::Hizuke + 1),
                            QStringLiteral("伝票番号 %1 の日付が %2 行目と違います。")
                                .arg(r.sNo)
                                .arg(first.fileLine));
            if (r.flgT != first.row.flgT)
                in.refuseAt(l.fileLine, file(col::FlgT + 1),
                            QStringLiteral("伝票番号 %1 の会計が %2 行目と違います。")
                                .arg(r.sNo)
                                .arg(first.fileLine));
        }
        v.lines.push_back(&l);
    }
    VoucherDraft draft;
    for (long long sNo : order) {
        const Voucher& v = vouchers[sNo];
        draft.date = v.lines.front()->row.hizuke;
        draft.unit = v.lines.front()->row.flgT.value_or(0);
        draft.lines.clear();
        for (const ImportedLine* l : v.lines)
            draft.lines.push_back(voucherLineOf(l->row));
        const auto stored = replaced.amounts.find(sNo);
        draft.replaced = stored == replaced.amounts.end() ? std::vector<AccountAmount>{} : stored->second;
        // Overwriting for one unit never replaces a voucher of another unit under the same number.
        if (options.unit) {
            const auto unit = replaced.otherUnitLine.find(sNo);
            if (unit != replaced.otherUnitLine.end() && unit->second != draft.unit)
                in.refuseAt(
                    v.lines.front()->fileLine, file(col::SNo + 1),
                    QStringLiteral("伝票番号 %1 は会計 %2 の伝票です。上書きすると他の会計の伝票が"
                                   "消えるので読み込めません（無条件追加モードで読み込んでください）。")
                        .arg(sNo)
                        .arg(unit->second));
        }
        if (const auto e = checkVoucher(draft, facts)) {
            const int line =
                e->index >= 0 ? v.lines[static_cast<size_t>(e->index)]->fileLine : v.lines.front()->fileLine;
            QString reason = e->reason;
            if (e->index < 0 && e->field == VoucherField::Voucher)
                reason = QStringLiteral("伝票番号 %1 の").arg(sNo) + reason;
            in.refuseAt(line, file(journalColumnOf(*e)), reason);
        }
        facts.addToYearTotals(draft);
    }
}

// The journal lines of a voucher-number range, every unit, in voucher and line order.
QString journalRangeSql() {
    return QStringLiteral("SELECT %1 FROM \"denpyou1\" WHERE \"SNo\">=?1 AND \"SNo\"<=?2 "
                          "ORDER BY \"SNo\", \"Sub_No\"")
        .arg(journalrow::selectList());
}

} // namespace

const QStringList& journalCsvColumns() {
    return journalrow::columns();
}

JournalCsvContent readJournalCsv(Database& aaa, StrictCsvReader& in, const JournalImportOptions& options) {
    const BookFacts facts = BookFacts::read(aaa);
    in.setColumnNames(journalCsvColumns());
    JournalCsvContent content;
    if (!in.next())
        in.refuseFile(QStringLiteral("ファイルが空です（見出し行 %1 と仕訳の行が必要です）。")
                          .arg(journalCsvColumns().join(u',')));
    in.expectHeader(journalCsvColumns());
    while (in.next()) {
        ImportedLine l = parseLine(in);
        if (options.unit && l.row.flgT != options.unit) {
            ++content.skipped;
            continue;
        }
        content.lines.push_back(std::move(l));
    }
    if (content.lines.empty())
        in.refuseFile(content.skipped > 0
                          ? QStringLiteral("会計 %1 の仕訳の行がありません。").arg(*options.unit)
                          : QStringLiteral("仕訳の行がありません（見出し行だけです）。"));
    content.encoding = in.encoding();
    const ReplacedVouchers replaced = options.mode == JournalImportMode::Overwrite
                                          ? replacedVouchers(aaa, content.lines)
                                          : ReplacedVouchers{};
    checkVouchers(in, content.lines, facts, replaced, options, journalFileColumns());
    return content;
}

JournalCsvContent readJournalCsv(Database& aaa, const QByteArray& bytes,
                                 const JournalImportOptions& options) {
    StrictCsvReader in(bytes, QString(), outcome());
    return readJournalCsv(aaa, in, options);
}

void checkImportedVouchers(Database& aaa, const StrictCsvReader& in, const std::vector<ImportedLine>& lines,
                           const ImportColumns& fileColumn) {
    checkVouchers(in, lines, BookFacts::read(aaa), ReplacedVouchers{},
                  JournalImportOptions{JournalImportMode::Append, std::nullopt, 0}, fileColumn);
}

JournalImportResult writeImportedLines(Database& aaa, const std::vector<ImportedLine>& lines,
                                       const JournalImportOptions& options) {
    JournalImportResult result;
    result.mode = options.mode;
    const bool append = options.mode == JournalImportMode::Append;

    // The write lock is taken before the journal's voucher numbers are read, so that a
    // second import waits for this one and sees its vouchers.
    Transaction tx(aaa, Transaction::Mode::Immediate);
    // 64 MB: the journal's pages stay in memory while its lines are written.
    const PageCacheScope cache(aaa, 65536);
    std::unordered_set<long long> existing;
    qsizetype journalLines = 0;
    {
        Statement st = aaa.prepare(QStringLiteral("SELECT \"SNo\" FROM \"denpyou1\""));
        while (st.step()) {
            if (!append)
                existing.insert(st.integer(0));
            ++journalLines;
        }
    }
    // The journal's secondary indexes (by date, and by account and unit for the budget
    // figures) take each line in random order. When the file is at least as long as the
    // journal, they are dropped and built once after the lines (one sort each), which
    // costs less than keeping them up line by line; all inside this transaction, so a
    // failure leaves them as they were. The numbering reads the key, which stays.
    const TableDef& journal = tables::denpyou1();
    const bool rebuildIndexes = static_cast<qsizetype>(lines.size()) >= journalLines;
    if (rebuildIndexes)
        for (const IndexDef& index : journal.indexes)
            aaa.exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                         .arg(quoteId(indexStorageName(journal.name, index.name))));
    Statement remove = aaa.prepare(QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\"=?1"));
    Statement insert = aaa.prepare(journalrow::insertSql());
    auto noteNumber = [&result](long long sNo) {
        const int n = static_cast<int>(sNo);
        result.firstNumber = result.vouchers == 1 ? n : std::min(result.firstNumber, n);
        result.lastNumber = std::max(result.lastNumber, n);
    };

    if (!append) {
        std::unordered_set<long long> written;
        for (const auto& l : lines) {
            if (written.insert(l.row.sNo).second) {
                ++result.vouchers;
                noteNumber(l.row.sNo);
                if (existing.count(l.row.sNo)) {
                    remove.bindInt(1, l.row.sNo);
                    remove.run();
                    ++result.replaced;
                }
            }
            journalrow::bind(insert, l.row);
            insert.run();
            ++result.lines;
        }
    } else {
        // The file's vouchers in the order of their first line, each with its lines in file order.
        std::vector<long long> order;
        std::unordered_map<long long, std::vector<const ImportedLine*>> vouchers;
        for (const auto& l : lines) {
            auto& v = vouchers[l.row.sNo];
            if (v.empty())
                order.push_back(l.row.sNo);
            v.push_back(&l);
        }
        // The next free number of each number block: read once from the numbering, then counted
        // on, as the write lock keeps every other writer out until the commit.
        std::unordered_map<int, std::optional<int>> nextInBlock;
        for (long long fileNo : order) {
            const auto& v = vouchers[fileNo];
            const int unit = v.front()->row.flgT.value_or(kTotalUnit);
            const NumberBlock block = numberBlock(options.numbering, unit);
            auto [slot, first] = nextInBlock.try_emplace(block.first);
            if (first)
                slot->second = nextVoucherNumber(aaa, options.numbering, unit);
            const std::optional<int> number = slot->second;
            if (number)
                slot->second = *number < block.last ? std::optional<int>(*number + 1) : std::nullopt;
            if (!number)
                throw StoreError(
                    QStringLiteral("会計 %1 の伝票番号がいっぱいで、伝票番号 %2 の伝票を追加できません。"
                                   "仕訳は取り込んでいません。")
                        .arg(unit)
                        .arg(fileNo));
            ++result.vouchers;
            noteNumber(*number);
            long long subNo = 0;
            for (const ImportedLine* l : v) {
                JournalRow row = l->row;
                row.sNo = *number;
                row.subNo = ++subNo;
                journalrow::bind(insert, row);
                insert.run();
                ++result.lines;
            }
        }
    }
    if (rebuildIndexes)
        for (const QString& sql : createIndexSql(journal))
            aaa.exec(sql);
    tx.commit();
    return result;
}

JournalImportResult importJournalCsv(Database& aaa, const QByteArray& bytes,
                                     const JournalImportOptions& options) {
    const JournalCsvContent content = readJournalCsv(aaa, bytes, options);
    JournalImportResult result = writeImportedLines(aaa, content.lines, options);
    result.encoding = content.encoding;
    result.skipped = content.skipped;
    return result;
}

JournalImportResult importJournalFile(Database& aaa, const QString& file,
                                      const JournalImportOptions& options) {
    StrictCsvReader in(file, outcome());
    const JournalCsvContent content = readJournalCsv(aaa, in, options);
    JournalImportResult result = writeImportedLines(aaa, content.lines, options);
    result.encoding = content.encoding;
    result.skipped = content.skipped;
    return result;
}

CsvWriter journalCsv(Database& aaa, long long fromNo, long long toNo) {
    return queryCsv(aaa, journalRangeSql(), {fromNo, toNo});
}

bool exportJournalCsv(Database& aaa, long long fromNo, long long toNo, const QString& file,
                      Prompter& prompter) {
    return exportQueryCsv(aaa, journalRangeSql(), {fromNo, toNo}, file, prompter);
}

QString journalImportSummary(const JournalImportResult& result) {
    QString text =
        result.mode == JournalImportMode::Append
            ? QStringLiteral("仕訳 %1 行（伝票 %2 件、新しい伝票番号 %3～%4）を追加しました。")
                  .arg(result.lines)
                  .arg(result.vouchers)
                  .arg(result.firstNumber)
                  .arg(result.lastNumber)
            : QStringLiteral("仕訳 %1 行（伝票 %2 件、うち同じ伝票番号の置き換え %3 件）を取り込みました。")
                  .arg(result.lines)
                  .arg(result.vouchers)
                  .arg(result.replaced);
    if (result.skipped > 0)
        text += QStringLiteral("他の会計の %1 行は読み込んでいません。").arg(result.skipped);
    return text + QStringLiteral("ファイルの文字コード: %1").arg(encodingName(result.encoding));
}

} // namespace k9
