// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/trialbalanceprint.h"

#include "output/printlook.h"
#include "output/reportheader.h"
#include "store/chartflags.h"
#include "store/database.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/textutil.h"

namespace k9 {
namespace {

// A line without FlgA counts as a heading.
bool isHeading(const TrialLine& l) {
    return !l.flgA || isLevel(*l.flgA, LineLevel::Heading);
}

// The net-assets statement's part of a line: the last heading without indentation seen.
QString partOf(const TrialLine& l, const QString& current) {
    // Only a heading whose name starts with neither an ideographic space (U+3000) nor an ASCII
    // space opens a new part. Indented headings, other lines and empty names keep the current
    // part.
    if (isHeading(l) && !l.name.isEmpty() && l.name.front() != QChar(0x3000) && l.name.front() != QChar(u' '))
        return l.name;
    return current;
}

// A column that only paper shows, with the given width.
ReportTable::Column printedColumn(const QString& caption, double width,
                                  ReportColumnKind kind = ReportColumnKind::Amount) {
    ReportTable::Column c;
    c.caption = caption;
    c.kind = kind;
    c.width = width;
    c.outputs = ReportOutput::Print;
    return c;
}

// The printed captions and widths of a tab's figures, in the grid's order after code and
// name; the balance sheet prints 増減 after them (printed only).
struct PrintedFigure {
    const char* caption;
    double width;
};
// The entries pair with trialColumns after code and name: 4 for the balance sheet's 6 columns, 7
// for the other tabs' 9. tabColumns indexes printed[i - 2], so the two lists must stay the same
// length.
std::vector<PrintedFigure> printedFigures(TrialTab tab) {
    switch (tab) {
    case TrialTab::BalanceSheet:
        return {{"前　残　高", 100}, {"借　　方", 100}, {"貸　　方", 100}, {"当　残　高", 100}};
    case TrialTab::NetAssets:
        return {{"前年実績(B)", 84}, {"前 残 高", 84},  {"借    方", 84}, {"貸    方", 84},
                {"当残高(A)", 84},   {"増減(A-B)", 84}, {"率", 40}};
    case TrialTab::Funds:
        break;
    }
    // The stored difference is 残高合計 − 予算; paper shows the budget less the result in a
    // column of its own (fundsVarianceColumn), as the statements do.
    return {{"予　算(A)", 84}, {"前 残 高", 84}, {"借    方", 84}, {"貸    方", 84},
            {"当残高(B)", 84}, {"差　　異", 84}, {"率", 40}};
}

QString printedNameCaption(TrialTab tab) {
    return tab == TrialTab::BalanceSheet ? QStringLiteral("科　　　　　　目")
                                         : QStringLiteral("科　　　　　目");
}

// The receipts-and-payments tab's 差異, which paper prints as 予算 − 残高合計.
bool fundsVariance(TrialTab tab, const TrialColumn& column) {
    return tab == TrialTab::Funds && column.field == QStringLiteral("差異");
}

// The columns of a tab: code and name (grid and files), the printed name (paper), the
// figures (everywhere; printed captions of layout A), and the balance sheet's printed 増減.
std::vector<ReportTable::Column> tabColumns(TrialTab tab) {
    // The columns built here must match, in order, the cells trialBalanceTable pushes for each
    // row. That order is code, grid name, printed name, the figures (with the funds tab's extra
    // printed 差異 after the grid one) and the balance sheet's trailing 増減.
    std::vector<ReportTable::Column> out;
    const auto& grid = trialColumns(tab);
    const auto printed = printedFigures(tab);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        ReportTable::Column c = chartLineColumn(grid[i]);
        // Code and name appear on the grid and in files only; paper uses the printed name column
        // inserted after the name.
        if (i < 2) {
            c.outputs = kGridOutputs;
            c.gridWidth = i == 0 ? 60 : 300;
            out.push_back(c);
            if (i == 1)
                out.push_back(printedColumn(printedNameCaption(tab),
                                            tab == TrialTab::BalanceSheet ? 230 : 224,
                                            ReportColumnKind::Text));
            continue;
        }
        c.printCaption = QString::fromUtf8(printed[i - 2].caption);
        c.width = printed[i - 2].width;
        c.gridWidth = grid[i].kind == TrialColumn::Kind::Ratio ? 70 : 120;
        // The funds tab's stored 差異 stays on the grid and in files. Paper gets a column of its own
        // right after it, holding the negated amount.
        if (fundsVariance(tab, grid[i])) {
            c.outputs = kGridOutputs;
            out.push_back(c);
            out.push_back(printedColumn(QStringLiteral("差異(A-B)"), c.width));
            continue;
        }
        out.push_back(c);
    }
    if (tab == TrialTab::BalanceSheet)
        out.push_back(printedColumn(QStringLiteral("増　　減"), 100));
    return out;
}

// The printed name: the net-assets statement shows the part after "／".
QString printedName(const TrialLine& l, TrialTab tab) {
    return tab == TrialTab::NetAssets ? textAfterSlash(l.name) : l.name;
}

} // namespace

TrialPrintSettings loadTrialPrintSettings(Database& hm) {
    TrialPrintSettings s;
    // P2 is appended after the print-look columns, so the row's seventh value (at(6)) is P2 only
    // while printLookColumns yields six names.
    const auto row = readRegistRow(hm, kTrialPrintRegistId,
                                   printLookColumns(QStringLiteral("P4")) << QStringLiteral("P2"));
    // With no stored row every setting keeps its default.
    if (!row)
        return s;
    static_cast<PrintLook&>(s) = printLookFrom(*row);
    // Read with the bounds 0 and 1 and the default's smallAccounts as fallback.
    s.smallAccounts = registInt(row->at(6), 0, 1, TrialPrintSettings{}.smallAccounts);
    return s;
}

void saveTrialPrintSettings(Database& hm, const TrialPrintSettings& s) {
    // Writes the same columns as loadTrialPrintSettings reads, P2 last, so a save and a load
    // round-trip.
    auto values = printLookValues(s, QStringLiteral("P4"));
    values.emplace_back(QStringLiteral("P2"), s.smallAccounts);
    writeRegistRow(hm, kTrialPrintRegistId, values);
}

void applyTrialPrintSettings(Session& session, const TrialPrintSettings& s) {
    applyPrintLook(session, s, s.smallAccounts);
}

// Each title keeps its leading space, and the adjusting-mode mark is appended.
QString trialPrintTitle(TrialTab tab, int adjustingMode) {
    QString title;
    switch (tab) {
    case TrialTab::BalanceSheet:
        title = QStringLiteral(" 試算表（貸借対照表）");
        break;
    case TrialTab::NetAssets:
        title = QStringLiteral(" 試算表（正味財産増減計算書）");
        break;
    case TrialTab::Funds:
        title = QStringLiteral(" 試算表（収支計算書）");
        break;
    }
    return title + adjustingModeMark(adjustingMode);
}

bool printedLine(const TrialLine& l, TrialTab tab, const TrialPrintSettings& s) {
    // The small-account rule comes first and drops FlgE 1 lines even when they are headings.
    if (s.smallAccounts == 1 && l.flgE == 1)
        return false;
    // Only zeroLines 1 filters zero lines, and headings always print. The dereference of flgA
    // below is therefore reached only when flgA is set.
    if (s.zeroLines != 1 || isHeading(l))
        return true;
    bool allZero = !notZero(l.before) && !notZero(l.debit) && !notZero(l.credit) && !notZero(l.closing);
    if (tab != TrialTab::BalanceSheet)
        allZero = allZero && !notZero(l.budget);
    // A line is dropped only when every figure is 0 and its FlgA is below zeroHideLevel(). For
    // example, with a level of 2 an all-zero FlgA 0 line is dropped and an all-zero FlgA 2 line is
    // printed. Blank figures count as 0.
    return !(allZero && *l.flgA < s.zeroHideLevel());
}

ReportTable trialBalanceTable(const TrialBalance& tb, TrialTab tab, const TrialTableOptions& o) {
    ReportTable t;
    t.caption = trialTabCaption(tab);
    t.header = o.header;
    // The tab's print title replaces whatever title the given header carried.
    t.header.title = trialPrintTitle(tab, o.adjustingMode);
    t.page = lookedPage(o.print);
    // On the net-assets tab each part (row.group below) starts a new printed page.
    t.page.newPageOnGroup = tab == TrialTab::NetAssets;
    t.columns = tabColumns(tab);
    const auto& grid = trialColumns(tab);
    QString part;
    for (const TrialLine& l : tb.lines(tab)) {
        if (tab == TrialTab::NetAssets)
            part = partOf(l, part);
        ReportOutputs outputs;
        // Grid and print visibility are decided apart, so a line can be on screen but not on
        // paper, or the reverse. A line with neither is not added at all.
        if (o.showZeroLines || shownWhenZeroLinesHidden(l, tab))
            outputs |= kGridOutputs;
        if (printedLine(l, tab, o.print))
            outputs |= ReportOutput::Print;
        if (!outputs)
            continue;
        ReportTable::Row row;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            // The extra cells are pushed in the same places tabColumns put their columns: the
            // printed name after index 1, the printed funds variance after the grid 差異.
            row.cells.push_back(chartLineCell(l, grid[i]));
            if (i == 1)
                row.cells.push_back(ReportCell::ofText(printedName(l, tab)));
            if (fundsVariance(tab, grid[i]))
                row.cells.push_back(ReportCell::ofAmount(-l.variance));
        }
        if (tab == TrialTab::BalanceSheet)
            row.cells.push_back(ReportCell::ofAmount(l.variance));
        row.outputs = outputs;
        markChartLine(row, l, o.print.shading);
        // Red text on the grid only for FlgD 1; other lines get the default colour.
        row.gridText = l.flgD == 1 ? QColor(Qt::red) : QColor();
        // The balance sheet groups by FlgC, the net-assets tab by part. On the funds tab part is
        // never updated, so every row has an empty group.
        row.group = tab == TrialTab::BalanceSheet ? QString::number(l.flgC) : part;
        t.rows.push_back(std::move(row));
    }
    const CheckPair& pair = tb.check(tab);
    // The two amount boxes appear on screen and in CSV; the 一致/不一致 verdict appears only in CSV. A
    // blank amount shows as 0.
    const ReportOutputs boxes = ReportOutput::Screen | ReportOutput::Csv;
    t.summary = {{pair.leftLabel, ReportCell::ofAmount(pair.left.orZero()), boxes},
                 {pair.rightLabel, ReportCell::ofAmount(pair.right.orZero()), boxes},
                 {QString(),
                  ReportCell::ofText(pair.agrees() ? QStringLiteral("一致") : QStringLiteral("不一致")),
                  ReportOutput::Csv}};
    return t;
}

std::vector<ReportTable> trialBalanceTables(const TrialBalance& tb, const TrialTableOptions& options) {
    std::vector<ReportTable> out;
    // The tables come out in enum order: balance sheet, net assets, funds.
    for (int t = 0; t < kTrialTabCount; ++t)
        out.push_back(trialBalanceTable(tb, static_cast<TrialTab>(t), options));
    return out;
}

ReportTable trialBalanceLayoutBTable(const TrialBalance& tb, TrialTab tab, const TrialTableOptions& o) {
    // The funds tab has no layout B of its own and returns layout A unchanged.
    if (tab == TrialTab::Funds)
        return trialBalanceTable(tb, tab, o);
    // Layout B is a printout of its own over the printed columns and rows of layout A.
    const ReportTable a = trialBalanceTable(tb, tab, o);
    // Layout B takes only the columns and rows layout A prints, by their indexes into a.
    const std::vector<int> columns = a.columnsFor(ReportOutput::Print);
    const std::vector<int> printedRows = a.rowsFor(ReportOutput::Print);
    ReportTable t;
    t.caption = a.caption;
    t.header = a.header;
    t.page = a.page;
    t.page.newPageOnGroup = false;
    // One point smaller than the settings, but never below 5.
    t.page.amountFontSize = std::max(5, o.print.amountFontSize - 1);
    if (tab == TrialTab::NetAssets)
        t.page.orientation = QPageLayout::Landscape;
    for (int c : columns) {
        ReportTable::Column col = a.columns[static_cast<std::size_t>(c)];
        // Each copied column takes the caption it prints under in layout A, and its own
        // printCaption is cleared, so it prints the same in a print-only table.
        col.caption = reportColumnCaption(col, ReportOutput::Print);
        col.printCaption.clear();
        col.outputs = ReportOutput::Print;
        t.columns.push_back(col);
    }
    t.columns.push_back(printedColumn(QStringLiteral("補助科目"), 120, ReportColumnKind::Text));
    t.columns.push_back(printedColumn(QStringLiteral("補助科目残高"), 96));
    // The static empty vector gives accounts without sub-accounts something to bind the reference
    // to.
    static const std::vector<SubAccountTotalLine> none;
    std::size_t r = 0;
    for (const TrialLine& l : tb.lines(tab)) {
        // The printed rows of layout A follow the lines in order.
        if (!printedLine(l, tab, o.print))
            continue;
        // r advances before the skip below, so that skipped lines still use up their row of a and
        // later lines stay aligned.
        const ReportTable::Row& src = a.rows[static_cast<std::size_t>(printedRows[r++])];
        // The net-assets line with the activity end-balance role is left out of layout B.
        if (tab == TrialTab::NetAssets && l.flgG == role::kActivityEndBalance)
            continue;
        auto it = tb.subAccounts.find(l.code);
        const auto& subs = it == tb.subAccounts.end() ? none : it->second;
        ReportTable::Row first;
        for (int c : columns)
            first.cells.push_back(a.cell(src, c));
        first.shading = src.shading;
        first.bold = src.bold;
        first.emphasis = src.emphasis;
        // Only the balance sheet keeps groups; newPageOnGroup is off anyway.
        first.group = tab == TrialTab::BalanceSheet ? src.group : QString();
        first.outputs = ReportOutput::Print;
        // An account without sub-accounts gets two empty cells, so every row has as many cells as
        // t has columns.
        if (subs.empty()) {
            first.cells.push_back(ReportCell{});
            first.cells.push_back(ReportCell{});
            t.rows.push_back(std::move(first));
            continue;
        }
        // The first sub-account shares the account's row. Later ones blank out layout A's columns,
        // so an account with three sub-accounts prints its figures once and then three names and
        // balances.
        for (std::size_t i = 0; i < subs.size(); ++i) {
            ReportTable::Row row = first;
            if (i > 0) {
                row.cells.assign(columns.size(), ReportCell{});
                row.bold = false;
                // An account's sub-account rows read as one block, on one page.
                row.ruleAbove = false;
                row.keepWithPrevious = true;
            }
            row.cells.push_back(ReportCell::ofText(subs[i].subName.trimmed()));
            row.cells.push_back(ReportCell::ofAmount(subs[i].closing));
            t.rows.push_back(std::move(row));
        }
    }
    return t;
}

ReportTable subAccountTotalsTable(const SubAccountTotals& totals, const ReportHeader& header) {
    ReportTable t;
    t.caption = QStringLiteral("補助科目集計");
    t.header = header;
    t.header.title = QStringLiteral("補助科目による金額集計");
    using K = ReportColumnKind;
    // Grid and paper show different cells for code and names: the grid shows the three codes and
    // the raw names; paper shows "account-sub" centred and the names without spaces or padding.
    // The 11 cells of each row below follow this order.
    t.columns = {
        {.caption = QStringLiteral("科目コード"), .gridWidth = 76, .outputs = kGridOutputs},
        {.caption = QStringLiteral("コード"),
         .width = 50,
         .printAlign = Qt::AlignHCenter,
         .outputs = ReportOutput::Print},
        {.caption = QStringLiteral("科目名"), .gridWidth = 200, .outputs = kGridOutputs},
        {.caption = QStringLiteral("勘定科目名"), .width = 150, .outputs = ReportOutput::Print},
        {.caption = QStringLiteral("補助コード"), .gridWidth = 72, .outputs = kGridOutputs},
        {.caption = QStringLiteral("補助科目名"), .gridWidth = 170, .outputs = kGridOutputs},
        {.caption = QStringLiteral("補助科目名"), .width = 130, .outputs = ReportOutput::Print},
        {.caption = QStringLiteral("前残高"),
         .printCaption = QStringLiteral("前　残　高"),
         .kind = K::Amount,
         .width = 95,
         .gridWidth = 110},
        {.caption = QStringLiteral("借方"),
         .printCaption = QStringLiteral("借　　方"),
         .kind = K::Amount,
         .width = 95,
         .gridWidth = 110},
        {.caption = QStringLiteral("貸方"),
         .printCaption = QStringLiteral("貸　　方"),
         .kind = K::Amount,
         .width = 95,
         .gridWidth = 110},
        {.caption = QStringLiteral("残高合計"),
         .printCaption = QStringLiteral("当　残　高"),
         .kind = K::Amount,
         .width = 95,
         .gridWidth = 110},
    };
    for (const auto& l : totals.lines) {
        t.rows.push_back(
            {.cells = {ReportCell::ofText(l.accountCode),
                       ReportCell::ofText(l.accountCode + QStringLiteral("-") + l.subCode),
                       ReportCell::ofText(l.accountName), ReportCell::ofText(removeSpaces(l.accountName)),
                       ReportCell::ofText(l.subCode), ReportCell::ofText(l.subName),
                       ReportCell::ofText(l.subName.trimmed()), ReportCell::ofAmount(l.before),
                       ReportCell::ofAmount(l.debit), ReportCell::ofAmount(l.credit),
                       ReportCell::ofAmount(l.closing)}});
    }
    // The 合計 row is for paper only; the screen and the files get the sums as summary boxes.
    ReportTable::Row sum{
        .cells = {ReportCell{}, ReportCell{}, ReportCell{}, ReportCell::ofText(QStringLiteral("合　　計")),
                  ReportCell{}, ReportCell{}, ReportCell{}, ReportCell::ofAmount(totals.sum.before),
                  ReportCell::ofAmount(totals.sum.debit), ReportCell::ofAmount(totals.sum.credit),
                  ReportCell::ofAmount(totals.sum.closing)}};
    sum.emphasis = ReportEmphasis::Total;
    sum.outputs = ReportOutput::Print;
    t.rows.push_back(std::move(sum));
    // The boxes also carry the sum of 残高 (net), which has no column of its own.
    const std::pair<const char*, Money> boxes[] = {{"前残高", totals.sum.before},
                                                   {"借方", totals.sum.debit},
                                                   {"貸方", totals.sum.credit},
                                                   {"残高", totals.sum.net},
                                                   {"残高合計", totals.sum.closing}};
    for (const auto& [label, amount] : boxes)
        t.summary.push_back({QString::fromUtf8(label), ReportCell::ofAmount(amount.orZero())});
    return t;
}

ReportTable descriptionTotalsTable(const QString& accountName, const DescriptionTotals& totals,
                                   const ReportHeader& header) {
    ReportTable t;
    // Spaces are removed from the account name in both the caption and the title.
    t.caption = removeSpaces(accountName) + QStringLiteral("の摘要名集計");
    t.header = header;
    t.header.title = removeSpaces(accountName) + QStringLiteral("の摘要名による金額集計");
    using K = ReportColumnKind;
    t.columns = {
        {.caption = QStringLiteral("摘　　要　　名"),
         .printCaption = QStringLiteral("摘　要　名"),
         .width = 230,
         .gridWidth = 320},
        {.caption = QStringLiteral("件数"), .kind = K::Integer, .width = 50},
        {.caption = QStringLiteral("前残高"),
         .printCaption = QStringLiteral("前　残　高"),
         .kind = K::Amount,
         .width = 100,
         .gridWidth = 120},
        {.caption = QStringLiteral("借方"),
         .printCaption = QStringLiteral("借　　方"),
         .kind = K::Amount,
         .width = 100,
         .gridWidth = 120},
        {.caption = QStringLiteral("貸方"),
         .printCaption = QStringLiteral("貸　　方"),
         .kind = K::Amount,
         .width = 100,
         .gridWidth = 120},
        {.caption = QStringLiteral("当残高"),
         .printCaption = QStringLiteral("当　残　高"),
         .kind = K::Amount,
         .width = 100,
         .gridWidth = 120},
    };
    for (const auto& l : totals.lines)
        t.rows.push_back({.cells = {ReportCell::ofText(l.group), ReportCell::ofInteger(l.count),
                                    ReportCell::ofAmount(l.before), ReportCell::ofAmount(l.debit),
                                    ReportCell::ofAmount(l.credit), ReportCell::ofAmount(l.closing)}});
    ReportTable::Row sum{
        .cells = {ReportCell::ofText(QStringLiteral("合　　計")), ReportCell::ofInteger(totals.sum.count),
                  ReportCell::ofAmount(totals.sum.before), ReportCell::ofAmount(totals.sum.debit),
                  ReportCell::ofAmount(totals.sum.credit), ReportCell::ofAmount(totals.sum.closing)}};
    sum.emphasis = ReportEmphasis::Total;
    // The 合計 row is printed only; the four unlabelled summary boxes carry the same sums elsewhere.
    sum.outputs = ReportOutput::Print;
    t.rows.push_back(std::move(sum));
    for (const Money& m : {totals.sum.before, totals.sum.debit, totals.sum.credit, totals.sum.closing})
        t.summary.push_back({QString(), ReportCell::ofAmount(m.orZero())});
    return t;
}

ReportTable descriptionDetailTable(const QString& group, const std::vector<DescriptionDetailLine>& lines,
                                   const ReportHeader& header) {
    ReportTable t;
    t.caption = group + QStringLiteral("の明細");
    t.header = header;
    t.header.title = group + QStringLiteral("の明細書印刷");
    using K = ReportColumnKind;
    t.columns = {
        {.caption = QStringLiteral("日　付"), .kind = K::Date, .width = 80, .printAlign = Qt::AlignHCenter},
        {.caption = QStringLiteral("伝票番号"), .kind = K::Integer, .width = 64},
        {.caption = QStringLiteral("摘　要　名"), .width = 200},
        {.caption = QStringLiteral("相　手　科　目"), .width = 130},
        {.caption = QStringLiteral("繰越"), .kind = K::Amount, .width = 90},
        {.caption = QStringLiteral("借　　方"), .kind = K::Amount, .width = 90},
        {.caption = QStringLiteral("貸　　方"), .kind = K::Amount, .width = 90},
    };
    Money carried = Money::zero(), debit = Money::zero(), credit = Money::zero();
    for (const auto& l : lines) {
        // Matching is by exact group text. This works because descriptionGroup cuts a group the
        // way the summary stores it.
        if (l.group != group)
            continue;
        t.rows.push_back({.cells = {ReportCell::ofDate(l.date), ReportCell::ofInteger(l.voucher),
                                    ReportCell::ofText(l.text), ReportCell::ofText(l.counterAccount),
                                    ReportCell::ofAmount(l.carried), ReportCell::ofAmount(l.debit),
                                    ReportCell::ofAmount(l.credit)}});
        carried += l.carried;
        debit += l.debit;
        credit += l.credit;
    }
    // Unlike the other tables, the 合計 row here keeps its default outputs.
    ReportTable::Row sum{.cells = {ReportCell{}, ReportCell{}, ReportCell::ofText(QStringLiteral("合　　計")),
                                   ReportCell{}, ReportCell::ofAmount(carried), ReportCell::ofAmount(debit),
                                   ReportCell::ofAmount(credit)}};
    sum.emphasis = ReportEmphasis::Total;
    t.rows.push_back(std::move(sum));
    return t;
}

ReportTable fundCheckTable(const std::vector<FundCheckLine>& lines, const ReportHeader& header) {
    ReportTable t;
    t.caption = QStringLiteral("損益科目と資金科目のチェック");
    t.header = header;
    t.header.title = QStringLiteral("損益科目(PL)と資金科目(CF)の金額チェック表");
    using K = ReportColumnKind;
    t.columns = {
        {.caption = QStringLiteral("科目コード"),
         .kind = K::Integer,
         .width = 62,
         .printAlign = Qt::AlignHCenter},
        {.caption = QStringLiteral("科目名"), .width = 170, .gridWidth = 280},
        {.caption = QStringLiteral("PL借方"), .kind = K::Amount, .width = 82},
        {.caption = QStringLiteral("CF借方"), .kind = K::Amount, .width = 82},
        {.caption = QStringLiteral("差"), .kind = K::Amount, .width = 72},
        {.caption = QStringLiteral("PL貸方"), .kind = K::Amount, .width = 82},
        {.caption = QStringLiteral("CF貸方"), .kind = K::Amount, .width = 82},
        {.caption = QStringLiteral("差"), .kind = K::Amount, .width = 72},
    };
    for (const auto& l : lines) {
        ReportTable::Row row{.cells = {ReportCell::ofInteger(l.code), ReportCell::ofText(l.name),
                                       ReportCell::ofAmount(l.plDebit), ReportCell::ofAmount(l.cfDebit),
                                       ReportCell::ofAmount(l.debitDiff), ReportCell::ofAmount(l.plCredit),
                                       ReportCell::ofAmount(l.cfCredit), ReportCell::ofAmount(l.creditDiff)}};
        // Heading and total lines (FlgA set, not input) are bold; a line without FlgA is not.
        row.bold = l.flgA && !isLevel(*l.flgA, LineLevel::Input);
        // Red on the grid when either difference is not 0, marking an activity account that
        // disagrees with its fund-statement line.
        const bool differs = !l.debitDiff.isZero() || !l.creditDiff.isZero();
        row.gridText = differs ? QColor(Qt::red) : QColor();
        t.rows.push_back(std::move(row));
    }
    return t;
}

} // namespace k9
