// SPDX-License-Identifier: GPL-3.0-or-later
// The journal book; see journalbook.h.
#include "journal/journalbook.h"

#include "engine/workstore.h"
#include "journal/voucherformprint.h"
#include "output/reportheader.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/registrows.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/tabledefs.h"
#include "store/textutil.h"
#include "store/yearheader.h"

namespace k9 {

namespace {

// The settings row that holds the journal book's paging choice, P3.
constexpr int kRegistId = 1;

// Cell positions of a book row. kColumns is their count, 11, and sizes the cells of each sum row.
enum BookColumn {
    Date,
    Number,
    LAccount,
    LSub,
    LAmount,
    LTax,
    RAccount,
    RSub,
    RAmount,
    RTax,
    Description,
    kColumns
};

} // namespace

// A stored P3 of 0 means a new page per day; a missing row also gives daily pages.
bool loadJournalBookPaging(Database& hm) {
    const auto row = readRegistRow(hm, kRegistId, {QStringLiteral("P3")});
    return !row || registInt(row->front(), 0, 1, 0) == 0;
}

void storeJournalBookPaging(Database& hm, bool dailyPages) {
    writeRegistRow(hm, kRegistId, {{QStringLiteral("P3"), dailyPages ? 0 : 1}});
}

// WTBL8 is dropped and recreated inside one transaction, so each print starts from an empty table.
// Every row gets FlgC 2 from the literal in the statement. The 22 placeholders must match what
// printedLineColumnList names and bindPrintedLine binds from index 1.
void writeJournalBookTable(Database& www, const std::vector<PrintLine>& lines) {
    Transaction tx(www);
    const TableDef& def = tables::journalBookTable();
    dropTableIfExists(www, def.name);
    createTable(www, def);
    Statement ins =
        www.prepare(QStringLiteral("INSERT INTO WTBL8 (%1, FlgC) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                                   "?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, 2)")
                        .arg(printedLineColumnList()));
    for (const PrintLine& l : lines) {
        bindPrintedLine(ins, 1, l);
        ins.run();
        // Each line is run and then reset, so the next line binds into a fresh statement.
        ins.reset();
    }
    tx.commit();
}

ReportTable journalBookReport(Session& session, const std::vector<PrintLine>& lines,
                              const JournalBookOptions& options) {
    ReportTable t;
    t.caption = QStringLiteral("仕訳日記帳");
    t.fileName = QStringLiteral("仕訳日記帳");
    t.header = unitReportHeader(session, QStringLiteral("仕訳日記帳（仕訳伝票）"));
    // The range's start carries the "～" and the end stands alone, giving "from ～ to" across the
    // two header fields.
    t.header.periodFrom = formDate(session.datePrintStyle, options.from) + QStringLiteral("　～");
    t.header.periodTo = formDate(session.datePrintStyle, options.to);
    const auto text = [](const char* caption, double width) {
        return ReportTable::Column{.caption = QString::fromUtf8(caption), .width = width};
    };
    const auto amount = [](double width) {
        return ReportTable::Column{
            .caption = QStringLiteral("金　　額"), .kind = ReportColumnKind::Amount, .width = width};
    };
    t.columns = {{.caption = QStringLiteral("日　　付"),
                  .kind = ReportColumnKind::Date,
                  .width = 62,
                  .dateFormat = QStringLiteral("yyyy-MM-dd")},
                 text("伝票番号", 56),
                 text("借方科目", 100),
                 text("補助科目", 64),
                 amount(74),
                 text("税", 24),
                 text("貸方科目", 100),
                 text("補助科目", 64),
                 amount(74),
                 text("税", 24),
                 text("摘　要　名", 150)};
    t.page.orientation = QPageLayout::Landscape;
    t.page.newPageOnGroup = options.dailyPages;
    t.page.nameFontSize = 8;
    t.page.amountFontSize = 8;

    // The day sums are reset after each day total; the grand sums collect each finished day.
    Money dayDebit = Money::zero(), dayCredit = Money::zero();
    Money debit = Money::zero(), credit = Money::zero();
    // A sum row fills only the label and the two amount cells; the other cells stay empty.
    auto sumRow = [](const QString& label, Money d, Money c, ReportEmphasis emphasis, const QString& group) {
        ReportTable::Row r;
        r.cells.resize(kColumns);
        r.cells[LAccount] = ReportCell::ofText(label);
        r.cells[LAmount] = ReportCell::ofAmount(d);
        r.cells[RAmount] = ReportCell::ofAmount(c);
        r.emphasis = emphasis;
        r.group = group;
        return r;
    };
    // The reserve allows about one day total per eight lines plus the closing total. It only sizes
    // the vector.
    t.rows.reserve(lines.size() + lines.size() / 8 + 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PrintLine& l = lines[i];
        const JournalRow& r = l.row;
        // The ISO date is the group, so newPageOnGroup breaks pages by day and each day total
        // belongs to its day.
        const QString group = r.hizuke.toString(Qt::ISODate);
        ReportTable::Row row;
        row.cells = {ReportCell::ofDate(r.hizuke),
                     ReportCell::ofText(QStringLiteral("%1 - %2").arg(r.sNo).arg(r.subNo)),
                     ReportCell::ofText(formAccountText(r.lcode, l.left)),
                     ReportCell::ofText(l.lhName),
                     ReportCell::ofAmount(r.lkingaku.zeroAsEmpty()),
                     ReportCell::ofText(formTaxText(r.lflgS)),
                     ReportCell::ofText(formAccountText(r.rcode, l.right)),
                     ReportCell::ofText(l.rhName),
                     ReportCell::ofAmount(r.rkingaku.zeroAsEmpty()),
                     ReportCell::ofText(formTaxText(r.rflgS)),
                     ReportCell::ofText(formDescriptions(r))};
        row.group = group;
        t.rows.push_back(std::move(row));
        // orZero counts a missing amount as zero in the sums, while the cells above use
        // zeroAsEmpty to show a zero as blank.
        dayDebit += r.lkingaku.orZero();
        dayCredit += r.rkingaku.orZero();
        // A day ends at the last line, or where the next line's date differs. Lines of one date
        // must be adjacent, otherwise that date gets more than one day total. For example, the
        // dates 4/1, 4/1, 4/2 give totals after the second and third lines.
        if (i + 1 == lines.size() || lines[i + 1].row.hizuke != r.hizuke) {
            t.rows.push_back(
                sumRow(QStringLiteral("日　合　計"), dayDebit, dayCredit, ReportEmphasis::Subtotal, group));
            // keepWithPrevious asks the layout to keep a day total with that day's last line.
            t.rows.back().keepWithPrevious = true;
            debit += dayDebit;
            credit += dayCredit;
            dayDebit = dayCredit = Money::zero();
        }
    }
    // The grand total takes the last row's group, so it stays in the last day's group. With no
    // lines it is the only row, and its group is empty.
    t.rows.push_back(sumRow(QStringLiteral("合    　計"), debit, credit, ReportEmphasis::Total,
                            t.rows.empty() ? QString() : t.rows.back().group));
    return t;
}

ReportTable printJournalBook(Session& session, const JournalBookOptions& options,
                             const TotalLineChoice& choice) {
    if (!options.from.isValid() || !options.to.isValid())
        throw ConversionError(QStringLiteral("期間の日付が正しくありません。"));
    // Order: the period is stored, the facility name set, the lines read, WTBL8 rewritten and the
    // report built. A failure late in this sequence leaves the earlier writes to www in place.
    totals::storePeriod(session.www, session.fiscalYearStart, options.from, options.to);
    const QString facility = removeSpaces(session.currentUnitName);
    updateYearHeader(session.www, [&facility](YearHeader& h) { h.facilityName = facility; });
    PrintRange range;
    range.from = options.from;
    range.to = options.to;
    const std::vector<PrintLine> lines = readPrintLines(session, options.unit, range, choice);
    writeJournalBookTable(session.www, lines);
    return journalBookReport(session, lines, options);
}

} // namespace k9
