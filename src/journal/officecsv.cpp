// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/officecsv.h"

#include "journal/journalimport.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/journalrow.h"

#include <QDate>
#include <unordered_map>

namespace k9 {
namespace {

namespace col = journalrow;

// Positions of the office layout (1-based).
enum OfficeColumn : int {
    Unit = 1,
    UnitName,
    Date,
    DebitCode,
    DebitName,
    DebitAmount,
    CreditCode,
    CreditName,
    CreditAmount,
    Description1,
    Description2, // read as the office's 読込列: a filled item marks a line already taken
    VoucherNo,
    LineNo,
};
constexpr int kOfficeColumns = LineNo;

const QString& outcome() {
    static const QString text = QStringLiteral("仕訳は取り込んでいません。");
    return text;
}

// The aliases follow the label order. QString::arg with several arguments fills the
// lowest-numbered markers, so the first call fills %1..%9 and the second fills the remaining
// %10..%13 in order. The two name columns are exported as empty strings. ?1 and ?2 are the
// inclusive voucher range, and rows come out by voucher, then line.
QString officeRangeSql() {
    const QStringList& l = officeCsvLabels();
    return QStringLiteral(
               "SELECT \"FlgT\" AS \"%1\", '' AS \"%2\", \"hizuke\" AS \"%3\", \"Lcode\" AS \"%4\", "
               "'' AS \"%5\", \"Lkingaku\" AS \"%6\", \"Rcode\" AS \"%7\", '' AS \"%8\", "
               "\"Rkingaku\" AS \"%9\", \"tekiyou1\" AS \"%10\", \"tekiyou2\" AS \"%11\", "
               "\"SNo\" AS \"%12\", \"Sub_No\" AS \"%13\" FROM \"denpyou1\" "
               "WHERE \"SNo\">=?1 AND \"SNo\"<=?2 ORDER BY \"SNo\", \"Sub_No\"")
        .arg(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8])
        .arg(l[9], l[10], l[11], l[12]);
}

// The journal columns' places in the office layout, for the messages of the voucher rules.
ImportColumns officeColumns() {
    // The value-initialised table leaves every journal column that is not set here, such as
    // Tekiyou2, at 0.
    ImportColumns c{};
    c[col::Hizuke] = Date;
    c[col::Lcode] = DebitCode;
    c[col::Rcode] = CreditCode;
    c[col::Lkingaku] = DebitAmount;
    c[col::Rkingaku] = CreditAmount;
    c[col::Tekiyou1] = Description1;
    c[col::FlgT] = Unit;
    c[col::SNo] = VoucherNo;
    c[col::SubNo] = LineNo;
    return c;
}

// M and d take one or two digits, so "2024/4/1", "2024/04/01" and "2024-4-1" all parse; any other
// text reaches the refusal naming the date column.
QDate officeDate(const StrictCsvReader& in) {
    const QString t = in.trimmed(Date);
    for (const char* format : {"yyyy/M/d", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    in.refuse(Date, QStringLiteral("日付「%1」が正しくありません（yyyy/mm/dd で指定してください）。")
                        .arg(quotedValue(t)));
}

OfficeImportResult importOffice(Database& aaa, StrictCsvReader& in, int unit, int numbering) {
    // The first next() reads the header line; its items are not compared with the labels here.
    in.setColumnNames(officeCsvLabels());
    if (!in.next())
        in.refuseFile(QStringLiteral("ファイルが空です（見出し行と仕訳の行が必要です）。"));
    OfficeImportResult result;
    std::vector<ImportedLine> lines;
    // The vouchers: the file's voucher number, or a run of lines of one date without one.
    std::unordered_map<QString, long long> voucherOfNumber;
    long long vouchers = 0;
    QDate previousDate;
    // Starting as true makes the first unnumbered line of the file open a voucher of its own.
    bool previousNumbered = true;
    while (in.next(true)) {
        // A line needs at least the nine items up to 貸方金額; the descriptions, voucher number and
        // line number may be missing at its end.
        if (in.itemCount() < CreditAmount || in.itemCount() > kOfficeColumns)
            in.refuse(0, QStringLiteral("項目の数が %1 です（%2～%3 個の項目が必要です）。")
                             .arg(in.itemCount())
                             .arg(int(CreditAmount))
                             .arg(kOfficeColumns));
        // Items past the line's end read as empty, so a short line counts as having no 読込列 mark
        // and no voucher number.
        const auto item = [&in](int c) { return c <= in.itemCount() ? in.trimmed(c) : QString(); };
        const long long lineUnit = *in.integerIn(Unit, 0, 32767, true);
        const QDate date = officeDate(in);
        const QString number = item(VoucherNo);
        // Example: numbers "A", "B", "A" get vouchers 1, 2, 1. An unnumbered line after them opens
        // 3, a following unnumbered line of the same date stays in 3, and one of another date
        // opens 4.
        long long voucher = 0;
        if (!number.isEmpty()) {
            auto [it, added] = voucherOfNumber.emplace(number, vouchers + 1);
            if (added) {
                ++vouchers;
            }
            voucher = it->second;
            previousNumbered = true;
        } else {
            if (previousNumbered || date != previousDate) {
                ++vouchers;
            }
            voucher = vouchers;
            previousNumbered = false;
        }
        previousDate = date;
        // Grouping runs before this filter, so a skipped line still opens or splits vouchers and
        // can leave gaps between the voucher values kept.
        if (lineUnit != unit || !item(Description2).isEmpty()) {
            ++result.skipped;
            continue;
        }
        ImportedLine l;
        l.fileLine = in.lineNumber();
        JournalRow& r = l.row;
        r.sNo = voucher;
        // Lines keep their file order within a voucher; a numbered voucher's lines may be apart.
        r.subNo = 0;
        r.hizuke = date;
        r.lcode = item(DebitCode);
        r.rcode = item(CreditCode);
        r.lkingaku = in.yen(DebitAmount);
        r.rkingaku = in.yen(CreditAmount);
        if (r.lcode.isEmpty() && r.rcode.isEmpty())
            in.refuse(DebitCode, QStringLiteral("借方にも貸方にも科目コードがありません。"));
        r.tekiyou1 = in.itemCount() >= Description1 ? in.text(Description1) : QString();
        r.flgT = unit;
        lines.push_back(std::move(l));
    }
    if (lines.empty())
        in.refuseFile(
            QStringLiteral("会計 %1 の読み込む仕訳の行がありません（読込列が空白の行だけを読み込みます）。")
                .arg(unit));
    // Line numbers from 1 within each voucher, in file order.
    std::unordered_map<long long, long long> counted;
    // Example: lines with vouchers 1, 2, 1 get line numbers 1, 1, 2, because the count is kept per
    // voucher in file order.
    for (ImportedLine& l : lines)
        l.row.subNo = ++counted[l.row.sNo];
    // Every voucher is checked before anything is written, so a fault anywhere in the file stops
    // the import with nothing appended.
    checkImportedVouchers(aaa, in, lines, officeColumns());
    const JournalImportResult written =
        writeImportedLines(aaa, lines, JournalImportOptions{JournalImportMode::Append, unit, numbering});
    result.lines = written.lines;
    result.vouchers = written.vouchers;
    result.firstNumber = written.firstNumber;
    result.lastNumber = written.lastNumber;
    result.encoding = in.encoding();
    return result;
}

} // namespace

const QStringList& officeCsvLabels() {
    // Label i sits at office column i+1, matching OfficeColumn and the order of the export's
    // aliases.
    static const QStringList labels = {QStringLiteral("部門コード"),
                                       QStringLiteral("部門名"),
                                       QStringLiteral("年月日"),
                                       QStringLiteral("借方コード"),
                                       QStringLiteral("借方科目"),
                                       QStringLiteral("借方金額"),
                                       QStringLiteral("貸方コード"),
                                       QStringLiteral("貸方科目"),
                                       QStringLiteral("貸方金額"),
                                       QStringLiteral("摘要名１（半30文字）"),
                                       QStringLiteral("摘要名２（半30文字）"),
                                       QStringLiteral("伝票番号"),
                                       QStringLiteral("枝番")};
    return labels;
}

CsvWriter officeCsv(Database& aaa, long long fromNo, long long toNo) {
    // The same query as exportOfficeCsv, bound to the inclusive range fromNo..toNo.
    return queryCsv(aaa, officeRangeSql(), {fromNo, toNo});
}

bool exportOfficeCsv(Database& aaa, long long fromNo, long long toNo, const QString& file,
                     Prompter& prompter) {
    return exportQueryCsv(aaa, officeRangeSql(), {fromNo, toNo}, file, prompter);
}

OfficeImportResult importOfficeFile(Database& aaa, const QString& file, int unit, int numbering) {
    StrictCsvReader in(file, outcome());
    return importOffice(aaa, in, unit, numbering);
}

OfficeImportResult importOfficeCsv(Database& aaa, const QByteArray& bytes, int unit, int numbering) {
    // The bytes are read with an empty name; both entry points share the same parsing in
    // importOffice.
    StrictCsvReader in(bytes, QString(), outcome());
    return importOffice(aaa, in, unit, numbering);
}

QString officeImportSummary(const OfficeImportResult& result) {
    QString text = QStringLiteral("仕訳件数【%1】のデータ読込が完了しました。").arg(result.lines);
    // The skipped sentence is added only when at least one line was left out.
    if (result.skipped > 0)
        text += QStringLiteral("（他の会計の行と読込列が空白でない行、%1 行は読み込んでいません。）")
                    .arg(result.skipped);
    return text;
}

} // namespace k9
