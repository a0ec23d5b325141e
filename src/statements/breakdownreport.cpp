// SPDX-License-Identifier: GPL-3.0-or-later
// The per-unit breakdown's grids and printed summary sheet as report tables.
#include "statements/breakdownreport.h"

#include "output/reportheader.h"
#include "statements/statementsprint.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/textutil.h"

#include <algorithm>

namespace k9 {
namespace {

// The grid's colours of subtotal columns: kind 2 light green, kind 3 light yellow.
const QColor kKind2Colour(223, 254, 218);
const QColor kKind3Colour(250, 252, 169);
// The printout's grey of shaded rows.
const QColor kPrintShade(217, 217, 217);

// Width of the column area in report units by paper and orientation, shared equally by the
// places; the name column beside it.
constexpr double kNameWidth = 200;
// Paper 1 gives 1264 report units in landscape and 800 in portrait, and any other paper gives 800
// or 471. breakdownPrintTables divides the area by the column count, so 1264 over 8 columns gives
// 158 per place.
double amountArea(const BreakdownPrintSettings& s) {
    if (s.paper == 1)
        return s.orientation == 1 ? 1264 : 800;
    return s.orientation == 1 ? 800 : 471;
}

// These tabs read Bumonbetu2's fund lines. The other tabs read the accounts.
bool fundTab(BreakdownTab tab) {
    return tab == BreakdownTab::Funds || tab == BreakdownTab::Budget || tab == BreakdownTab::NextBudget;
}

// The rows of a tab in the tab's order.
std::vector<const BreakdownLine*> tabLines(const Breakdown& b, BreakdownTab tab) {
    std::vector<const BreakdownLine*> out;
    // Fund tabs take the fund lines with FlgB 2, in the loaded SNo order.
    if (fundTab(tab)) {
        for (const BreakdownLine& l : b.fundLines)
            if (l.flgB == 2)
                out.push_back(&l);
        return out;
    }
    // Any account tab other than the balance sheet is the net-assets tab, which takes FlgB 2.
    const int flgB = tab == BreakdownTab::BalanceSheet ? 1 : 2;
    for (const BreakdownLine& l : b.accounts)
        if (l.flgB == flgB)
            out.push_back(&l);
    if (tab == BreakdownTab::BalanceSheet)
        std::stable_sort(out.begin(), out.end(),
                         [](const BreakdownLine* x, const BreakdownLine* y) { return x->flgC < y->flgC; });
    // For the balance sheet, the stable sort groups lines by FlgC and keeps code order within each
    // group.
    return out;
}

// The total and the column group a tab shows.
Money tabTotal(const BreakdownLine& l, BreakdownTab tab) {
    // The budget tab shows each line's budgets, and the next-budget tab shows the balances group,
    // which holds next year's budgets on fund lines. Every other tab shows the figures and the row
    // total.
    switch (tab) {
    case BreakdownTab::Budget:
        return l.budget;
    case BreakdownTab::NextBudget:
        return l.before; // 次年度予算合計: the sum of next year's budgets
    default:
        return l.total;
    }
}
const BreakdownCells& tabCells(const BreakdownLine& l, BreakdownTab tab) {
    switch (tab) {
    case BreakdownTab::Budget:
        return l.budgets;
    case BreakdownTab::NextBudget:
        return l.balances;
    default:
        return l.figures;
    }
}

// The layout's column count, capped at the 20 stored places.
int shownColumns(const Breakdown& b) {
    return std::min(b.columnCount(), kBreakdownColumns);
}

void markLevel(ReportTable::Row& row, const BreakdownLine& l) {
    // A blank FlgA maps to −1, so heading lines with no level get neither emphasis nor bold.
    const int level = l.flgA.value_or(-1);
    if (level >= 1 && level <= 8)
        row.emphasis = ReportEmphasis::Subtotal;
    // Levels 1–8 are emphasised as subtotals, and only levels 3–8 are bold.
    row.bold = level >= 3 && level <= 8;
}

bool shaded(const BreakdownLine& l, int shading) {
    if (shading <= 0 || !l.flgA)
        return false;
    // Shading setting 1 shades level 3, setting 2 adds level 2, and setting 3 adds level 1. Lines
    // with a blank FlgA are never shaded.
    const int level = *l.flgA;
    return level == 3 || (shading >= 2 && level == 2) || (shading >= 3 && level == 1);
}

// The lines the printout takes, by the statements' rule (printedStatementLines): never a
// FlgG 999 line, no small account (FlgE 1) with "小科目の印刷" "印刷しない"; of the others a
// detail line whose total and columns are all 0 is left out with "０円の科目" "印刷しない",
// totals and result lines always print, a heading only with a line of its section, and the
// inter-unit transfers of the net-assets statement print as one signed line.
struct PrintedBreakdown {
    // The tab lines that remain after the FlgG 999 and small-account filters, in tab order.
    std::vector<const BreakdownLine*> lines;
    // Read at the same index as lines. An entry's standsFor holds indices into lines.
    std::vector<PrintedStatementLine> printed;
};

PrintedBreakdown printedBreakdownLines(const Breakdown& b, BreakdownTab tab,
                                       const BreakdownPrintSettings& s) {
    PrintedBreakdown out;
    std::vector<StatementLine> shape;
    std::vector<bool> zero;
    // The first two exclusions are applied here, before the statement rule runs, so the rule only
    // sees lines that could print.
    for (const BreakdownLine* l : tabLines(b, tab)) {
        if (l->flgG == 999 || (s.smallAccounts == 1 && l->flgE == 1))
            continue;
        out.lines.push_back(l);
        StatementLine x;
        x.code = l->code;
        x.name = l->name;
        x.flgA = l->flgA;
        x.flgB = l->flgB;
        x.flgC = l->flgC;
        x.flgE = l->flgE;
        x.flgG = l->flgG;
        x.flgH = l->flgH;
        shape.push_back(std::move(x));
        // A line counts as zero only when its tab total and all 20 of its cells are empty or 0.
        // Places beyond the layout are empty after finishing, so they never count.
        bool any = !tabTotal(*l, tab).orZero().isZero();
        for (const Money& m : tabCells(*l, tab))
            any = any || !m.orZero().isZero();
        zero.push_back(!any);
    }
    const StatementKind kind = tab == BreakdownTab::BalanceSheet ? StatementKind::BalanceSheet
                               : tab == BreakdownTab::NetAssets  ? StatementKind::NetAssets
                                                                 : StatementKind::Funds;
    // Only the zero-line choice is passed to the rule, and every other statement setting keeps its
    // default.
    StatementPrintSettings rule;
    rule.zeroLines = s.zeroLines;
    out.printed = printedStatementLines(shape, kind, rule, {}, &zero);
    return out;
}

} // namespace

QString breakdownTabCaption(BreakdownTab tab) {
    switch (tab) {
    case BreakdownTab::BalanceSheet:
        return QStringLiteral("貸借対照表総括表");
    case BreakdownTab::NetAssets:
        return QStringLiteral("正味財産増減計算書総括表");
    case BreakdownTab::Funds:
        return QStringLiteral("収支決算書総括表");
    case BreakdownTab::Budget:
        return QStringLiteral("収支予算書総括表");
    case BreakdownTab::NextBudget:
        break;
    }
    // The next-budget tab, and any value the switch does not name, falls through to this caption.
    return QStringLiteral("次年度収支予算書総括表");
}

QString breakdownColumnHeading(const Breakdown& b, int column) {
    if (column < 1 || column > b.columnCount())
        return {};
    // Column numbers are 1-based, and a number outside 1…columnCount gives an empty heading.
    return b.layout.columns[static_cast<size_t>(column - 1)].name;
}

int labelledColumnCount(const Breakdown& b) {
    // Counts the shown columns plus one for the total, capped at the most print columns allowed.
    return std::min(shownColumns(b) + 1, kMaxPrintColumns);
}

ReportTable breakdownTable(const Breakdown& b, BreakdownTab tab, bool showZeroLines) {
    ReportTable t;
    t.caption = breakdownTabCaption(tab);
    t.fileName = breakdownTabCaption(tab);
    t.columns.push_back({.caption = QStringLiteral("科目ｺｰﾄﾞ"), .outputs = kGridOutputs});
    t.columns.push_back({.caption = QStringLiteral("科目名"), .outputs = kGridOutputs});
    // The third column carries the row total under the total's name. The unit columns follow, with
    // subtotal columns tinted by kind.
    t.columns.push_back({.caption = b.totalName, .kind = ReportColumnKind::Amount, .outputs = kGridOutputs});
    for (int c = 1; c <= shownColumns(b); ++c) {
        ReportTable::Column column{.caption = breakdownColumnHeading(b, c),
                                   .kind = ReportColumnKind::Amount,
                                   .outputs = kGridOutputs};
        const int kind = b.layout.columns[static_cast<size_t>(c - 1)].kind;
        if (kind == 2)
            column.gridBackground = kKind2Colour;
        else if (kind == 3)
            column.gridBackground = kKind3Colour;
        t.columns.push_back(column);
    }
    for (const BreakdownLine* l : tabLines(b, tab)) {
        // Unlike the printout, the grid keeps FlgG 999 and small-account lines. The zero filter
        // looks only at the tab total, so a line whose total is 0 is hidden even when some of its
        // cells are not.
        const Money total = tabTotal(*l, tab);
        if (!showZeroLines && total.orZero().isZero())
            continue;
        ReportTable::Row row;
        row.outputs = kGridOutputs;
        row.cells = {ReportCell::ofText(l->code), ReportCell::ofText(l->name), ReportCell::ofAmount(total)};
        const BreakdownCells& cells = tabCells(*l, tab);
        for (int c = 0; c < shownColumns(b); ++c)
            row.cells.push_back(ReportCell::ofAmount(cells[static_cast<size_t>(c)]));
        markLevel(row, *l);
        t.rows.push_back(std::move(row));
    }
    return t;
}

BreakdownPrintSettings loadBreakdownPrintSettings(Database& hm) {
    BreakdownPrintSettings s;
    // The row's values are read by position in this key list: at(0) is P1 and at(12) is S5. S4 is
    // not in the list, so s.columns keeps its default value here.
    const auto row =
        readRegistRow(hm, kBreakdownPrintRegistId,
                      {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P4"), QStringLiteral("P5"),
                       QStringLiteral("P6"), QStringLiteral("P7"), QStringLiteral("P9"),
                       QStringLiteral("P10"), QStringLiteral("P11"), QStringLiteral("S1"),
                       QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S5")});
    // With no stored row, every setting keeps its default.
    if (!row)
        return s;
    // Each value is read with its allowed range, and the matching default is passed alongside.
    const BreakdownPrintSettings d;
    s.zeroLines = registInt(row->at(0), 0, 1, d.zeroLines);
    s.smallAccounts = registInt(row->at(1), 0, 1, d.smallAccounts);
    s.pageBreak = registInt(row->at(2), 0, 1, d.pageBreak);
    s.pageNumbers = registInt(row->at(3), 0, 1, d.pageNumbers);
    s.shading = registInt(row->at(4), 0, 3, d.shading);
    s.interUnit = registInt(row->at(5), 0, 1, d.interUnit);
    s.corporation = registInt(row->at(6), 0, 1, d.corporation);
    s.orientation = registInt(row->at(7), 0, 1, d.orientation);
    s.paper = registInt(row->at(8), 0, 1, d.paper);
    s.rowHeight = registInt(row->at(9), 1, 99, d.rowHeight);
    s.nameFontSize = registInt(row->at(10), 1, 99, d.nameFontSize);
    s.firstPage = registInt(row->at(11), 1, 9999, d.firstPage);
    s.amountFontSize = registInt(row->at(12), 1, 99, d.amountFontSize);
    return s;
}

void saveBreakdownPrintSettings(Database& hm, const BreakdownPrintSettings& s) {
    // The P keys are written as integers and the S keys as text. S4 is written with the column
    // count.
    writeRegistRow(hm, kBreakdownPrintRegistId,
                   {{QStringLiteral("P1"), s.zeroLines},
                    {QStringLiteral("P2"), s.smallAccounts},
                    {QStringLiteral("P4"), s.pageBreak},
                    {QStringLiteral("P5"), s.pageNumbers},
                    {QStringLiteral("P6"), s.shading},
                    {QStringLiteral("P7"), s.interUnit},
                    {QStringLiteral("P9"), s.corporation},
                    {QStringLiteral("P10"), s.orientation},
                    {QStringLiteral("P11"), s.paper},
                    {QStringLiteral("S1"), QString::number(s.rowHeight)},
                    {QStringLiteral("S2"), QString::number(s.nameFontSize)},
                    {QStringLiteral("S3"), QString::number(s.firstPage)},
                    {QStringLiteral("S4"), QString::number(s.columns)},
                    {QStringLiteral("S5"), QString::number(s.amountFontSize)}});
}

QString checkPrintColumns(int columns) {
    if (columns < 1 || columns > kMaxPrintColumns)
        return QStringLiteral("列数は 1～%1 で入力してください。").arg(kMaxPrintColumns);
    // An empty string means the count is accepted.
    return {};
}

QString breakdownPrintTitle(BreakdownTab tab) {
    switch (tab) {
    case BreakdownTab::BalanceSheet:
        return QStringLiteral("貸 借 対 照 表 総 括 表");
    case BreakdownTab::NetAssets:
        return QStringLiteral("正 味 財 産 増 減 計 算 書 総 括 表");
    case BreakdownTab::Funds:
        return QStringLiteral("収 支 計 算 書 総 括 表");
    case BreakdownTab::Budget:
    case BreakdownTab::NextBudget:
        break;
    }
    // The funds tab has its own title. Both budget tabs, and any value the switch does not name,
    // share this one.
    return QStringLiteral("収 支 予 算 内 訳 表");
}

std::vector<BreakdownPage> breakdownPages(const Breakdown& b, int columns, bool showElimination) {
    if (const QString refused = checkPrintColumns(columns); !refused.isEmpty())
        throw K9Error(refused);
    // The elimination column is taken to be the last one, at index count−1.
    const int count = b.columnCount();
    const int visible = std::max(b.layout.visibleCount, 1);
    // Rounds up: 4 visible columns over 3 places give 2 pages. A visibleCount of 0 still gives one
    // page.
    const int pages = (visible - 1) / columns + 1;
    // Indexed by layout position, and only positions below its size can be hidden.
    const auto& hidden = b.layout.hidden; // one entry per chosen unit: none for the elimination column
    std::vector<BreakdownPage> out;
    int offset = 0;
    for (int p = 0; p < pages; ++p) {
        BreakdownPage page;
        // A place holds a 1-based layout column, 0 for a blank place or −1 for the total.
        page.places.assign(static_cast<size_t>(columns), 0);
        // offset adds up the columns skipped on earlier pages, so each page resumes where the last
        // one stopped.
        const int start = p * columns + offset;
        int i = 0;
        int j = 0;
        while (j < columns) {
            // The walk stops at the 20th stored place, leaving any remaining places blank.
            const int k = start + i;
            if (k >= kBreakdownColumns)
                break;
            const bool hiddenUnit =
                k < static_cast<int>(hidden.size()) && hidden[static_cast<size_t>(k)] == 1;
            const bool elimination = k == count - 1;
            if (!hiddenUnit && (showElimination || !elimination)) {
                // A position inside the 20 stored places but past the layout still takes a place,
                // left blank.
                page.places[static_cast<size_t>(j)] = k < count ? k + 1 : 0;
                ++j;
            }
            ++i;
        }
        // Counts this page's skipped columns. Example with 5 columns (elimination last), unit 2
        // hidden, 3 places per page and the elimination not shown: page 1 gets places [1,3,4] with
        // offset 1, and page 2 starts at index 4 and gets [0,0,0].
        offset += i - j;
        out.push_back(std::move(page));
    }
    // The last place of the last page always becomes the row total, whatever it held. In the
    // example above, page 2 becomes [0,0,−1].
    out.back().places.back() = -1;
    return out;
}

ReportHeader breakdownHeader(Session& session, const Breakdown& b, BreakdownTab tab,
                             const BreakdownPrintSettings& settings) {
    // The unit header is reused with the adjusting-mode mark added to the title. The unit's label,
    // name and seals are cleared, since the sheet covers the whole total.
    ReportHeader h = unitReportHeader(session, breakdownPrintTitle(tab) + adjustingModeMark(b.adjustingMode));
    h.subtitle = QStringLiteral("（単位　　円）");
    h.unitLabel.clear();
    h.unitName.clear();
    h.seals = {};
    // Setting 1 for corporation hides the corporation's label and name.
    if (settings.corporation == 1) {
        h.corporationLabel.clear();
        h.corporationName.clear();
    }
    // The balance sheet shows only the closing date, 至期日.
    if (tab == BreakdownTab::BalanceSheet) {
        h.periodFrom.clear();
        h.periodTo = formatCaptionDate(session, 0, b.to);
        return h;
    }
    QDate from = b.from;
    QDate to = b.to;
    // Next year's budget covers a full year starting one year after 自期日. A period that starts on 1
    // April gives 1 April of the next year up to 31 March of the year after that.
    if (tab == BreakdownTab::NextBudget) {
        from = b.from.addYears(1);
        to = b.from.addYears(2).addDays(-1);
    }
    const HeaderCaptions c = headerCaptions(session, b.fiscalYearStart, from, to, false);
    h.periodFrom = c.from;
    h.periodTo = c.to;
    return h;
}

std::vector<ReportTable> breakdownPrintTables(const Breakdown& b, BreakdownTab tab,
                                              const BreakdownPrintSettings& s, const ReportHeader& header) {
    // The elimination column is shown only when the inter-unit setting is 0.
    const std::vector<BreakdownPage> pages = breakdownPages(b, s.columns, s.interUnit == 0);
    // Every amount place on a page gets the same width, whatever the page's places hold.
    const double slotWidth = amountArea(s) / s.columns;
    std::vector<ReportTable> out;
    for (size_t p = 0; p < pages.size(); ++p) {
        ReportTable t;
        t.caption = breakdownTabCaption(tab);
        t.fileName = breakdownTabCaption(tab);
        t.header = header;
        t.page.rowHeight = s.rowHeight;
        t.page.nameFontSize = s.nameFontSize;
        t.page.amountFontSize = s.amountFontSize;
        t.page.orientation = s.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
        // For the balance sheet with page break setting 0, each FlgC group (set as row.group
        // below) starts a new page.
        t.page.newPageOnGroup = tab == BreakdownTab::BalanceSheet && s.pageBreak == 0;
        // Page numbers print when the setting is 0, and the first one is firstPage.
        t.page.footer = s.pageNumbers == 0 ? QStringLiteral("- [PAGE#] -") : QString();
        t.page.firstPageNumber = s.firstPage;
        t.page.negativeMark = QStringLiteral("△");
        t.columns.push_back({.caption = QStringLiteral("科目"),
                             .printCaption = QStringLiteral("科          目      　             部　　門"),
                             .width = kNameWidth});
        // The headings follow the page's places: the total's name for −1, the column's name for a
        // layout column, and blank for 0.
        for (int slot : pages[p].places) {
            QString heading;
            if (slot == -1)
                heading = b.totalName;
            else if (slot > 0)
                heading = breakdownColumnHeading(b, slot);
            t.columns.push_back(
                {.caption = removeSpaces(heading), .kind = ReportColumnKind::Amount, .width = slotWidth});
        }
        // The same set of printed lines is rebuilt for each page. Only the places differ between
        // pages.
        const PrintedBreakdown lines = printedBreakdownLines(b, tab, s);
        for (std::size_t i = 0; i < lines.lines.size(); ++i) {
            const PrintedStatementLine& shown = lines.printed[i];
            if (!shown.printed)
                continue;
            // Lines that the statement rule does not print are skipped above. The balance sheet
            // prints the full name, and the other tabs print the text after a slash.
            const BreakdownLine* l = lines.lines[i];
            ReportTable::Row row;
            row.cells = {ReportCell::ofText(tab == BreakdownTab::BalanceSheet ? shown.name
                                                                              : textAfterSlash(shown.name))};
            // A line printed for others (the signed 他会計振替額) adds them up column by column.
            auto figure = [&](auto&& of) {
                // For an ordinary line, the amount is taken from the line itself.
                if (shown.standsFor.empty())
                    return of(*l);
                // For a combined line, the parts are added with FlgC 1 counted as plus and every
                // other FlgC as minus. Parts of 300 (FlgC 1) and 120 give 180.
                Money sum = Money::zero();
                for (std::size_t j : shown.standsFor) {
                    const BreakdownLine& part = *lines.lines[j];
                    sum = part.flgC == 1 ? sum + of(part) : sum - of(part);
                }
                return sum;
            };
            // A place of −1 shows the tab total, a place of 0 stays empty, and a place n shows
            // cell n−1 of the tab's group.
            for (int slot : pages[p].places)
                row.cells.push_back(slot == -1  ? ReportCell::ofAmount(figure([&](const BreakdownLine& x) {
                    return tabTotal(x, tab);
                }))
                                    : slot == 0 ? ReportCell::empty()
                                                : ReportCell::ofAmount(figure([&](const BreakdownLine& x) {
                                                      return tabCells(x, tab)[static_cast<size_t>(slot - 1)];
                                                  })));
            markLevel(row, *l);
            if (shaded(*l, s.shading))
                row.shading = kPrintShade;
            // Rows are grouped by FlgC, which is how the balance sheet's page break by group takes
            // effect.
            row.group = QString::number(l->flgC);
            // A FlgA 9 heading is kept on the same page as the line after it.
            row.keepWithNext = l->flgA && *l->flgA == 9;
            t.rows.push_back(std::move(row));
        }
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace k9
