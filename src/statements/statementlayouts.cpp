// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/statementlayouts.h"

#include "output/printlook.h"
#include "store/chartflags.h"
#include "store/cp932.h"
#include "store/database.h"

#include <algorithm>

namespace k9 {
namespace {

const StatementKind kFunds = StatementKind::Funds;

// The chart's end marks (FlgB 3) close the list and are never printed.
bool endMark(const StatementLine& l) {
    return l.flgB == static_cast<int>(StatementPart::EndMark);
}

// Lines that never appear on layouts Ｂ and Ｃ: the special FlgG 999 lines (kept for the
// budget and breakdown statements) and the end marks.
bool specialLine(const StatementLine& l) {
    return l.flgG == role::kSpecialFundLine || endMark(l);
}

bool hasLevel(const StatementLine& l, int level) {
    return l.flgA && *l.flgA == level;
}

// A printed column of these layouts: a text column, or an amount column with `amount`.
struct PrintedColumn {
    const char* caption;
    double width;
    bool amount = false;
};

// A new table of the receipts-and-payments statement with the dialog's row height, fonts
// and page numbers, as layout A sets them.
ReportTable fundsTable(const QString& title, std::initializer_list<PrintedColumn> columns,
                       const StatementPrintSettings& s, const ReportHeader& header) {
    ReportTable t;
    t.caption = statementCaption(kFunds);
    t.header = header;
    t.header.title = title;
    t.page = statementPage(s);
    for (const PrintedColumn& c : columns)
        t.columns.push_back({.caption = QString::fromUtf8(c.caption),
                             .kind = c.amount ? ReportColumnKind::Amount : ReportColumnKind::Text,
                             .width = c.width});
    return t;
}

// Headings (FlgA 9) open a group and are never left at the foot of a page; subtotals and
// totals (FlgA 3 and above) print bold, as in layout A.
void markLevel(ReportTable::Row& row, const StatementLine& l) {
    row.bold = boldLine(l);
    row.keepWithNext = hasLevel(l, static_cast<int>(LineLevel::Heading));
}

QByteArray sortKey(const QString& text) {
    return cp932::canEncode(text) ? cp932::encode(text) : text.toUtf8();
}

} // namespace

QColor descriptionLayoutShading() {
    return QColor(224, 224, 224);
}

std::vector<DescriptionAmount> loadDescriptionAmounts(Database& www) {
    std::vector<DescriptionAmount> out;
    if (!www.tableExists(QStringLiteral("WTBL7")))
        return out;
    Statement st = www.prepare(
        QStringLiteral("SELECT \"code\", \"FlgC\", \"FlgH\", \"tekiyoumei\", \"kin1\" FROM \"WTBL7\" "
                       "ORDER BY \"code\", \"FlgC\", \"tekiyoumei\""));
    while (st.step()) {
        DescriptionAmount d;
        d.code = textAt(st, 0).trimmed();
        d.flgC = flagAt(st, 1);
        d.flgH = flagAt(st, 2);
        d.description = textAt(st, 3).trimmed();
        d.amount = moneyAt(st, 4);
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<DescriptionAmount> descriptionsOf(const StatementLine& line,
                                              const std::vector<DescriptionAmount>& all) {
    // A fund line linked by FlgH 21–49 gathers the accounts that carry the same link number;
    // otherwise the account of the same code on the same side (payment FlgC 0, receipt 1).
    const bool linked = line.flgH > 20 && line.flgH < 50;
    std::vector<std::pair<std::pair<QString, QByteArray>, const DescriptionAmount*>> found;
    for (const DescriptionAmount& d : all) {
        const bool sameAccount = !line.code.isEmpty() && d.code == line.code && d.flgC == line.flgC;
        if (sameAccount || (linked && d.flgH == line.flgH))
            found.push_back({{d.code, sortKey(d.description)}, &d});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DescriptionAmount> out;
    out.reserve(found.size());
    for (const auto& f : found)
        out.push_back(*f.second);
    return out;
}

ReportTable statementLayoutB(const Statements& st, const StatementPrintSettings& s,
                             const ReportHeader& header) {
    ReportTable t = fundsTable(QStringLiteral("収  支  計  算  書"),
                               {{"科             目", 230},
                                {"当初予算", 100, true},
                                {"補正後予算(A)", 100, true},
                                {"決　　算(B)", 100, true},
                                {"差異(A-B)", 100, true},
                                {"科目注記", 120}},
                               s, header);
    // This layout narrows the list only for 中区分以上 (no small accounts); 大区分以上 prints
    // every line, as 小区分以上 does.
    StatementPrintSettings range = s;
    if (range.range != static_cast<int>(PrintLevel::Middle))
        range.range = static_cast<int>(PrintLevel::Small);
    const std::vector<StatementLine>& lines = st.of(kFunds);
    const auto printed =
        printedStatementLines(lines, kFunds, range, {.variance = true, .initialBudget = true});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const StatementLine& l = lines[i];
        if (specialLine(l) || !printed[i].printed)
            continue;
        ReportTable::Row row{.cells = {ReportCell::ofText(levelIndentedName(statementDisplayName(l), l.flgA)),
                                       ReportCell::ofAmount(l.initialBudget), ReportCell::ofAmount(l.budget),
                                       ReportCell::ofAmount(l.closing), ReportCell::ofAmount(-l.variance),
                                       ReportCell::ofText(l.note)}};
        row.shading = shadedLine(l, s.shading) ? reportShading() : QColor();
        markLevel(row, l);
        t.rows.push_back(std::move(row));
    }
    return t;
}

ReportTable statementLayoutC(const Statements& st, const std::vector<DescriptionAmount>& descriptions,
                             const StatementPrintSettings& s, const ReportHeader& header) {
    ReportTable t = fundsTable(statementPrintTitle(kFunds),
                               {{"科　　　目", 200},
                                {"予算額(A)", 95, true},
                                {"決算額(B)", 95, true},
                                {"差異(A-B)", 95, true},
                                {"摘　　　　　　　要", 150},
                                {"金　　　額", 95, true}},
                               s, header);
    const std::vector<StatementLine>& lines = st.of(kFunds);
    const auto printed = printedStatementLines(lines, kFunds, s, {.variance = true});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const StatementLine& l = lines[i];
        if (specialLine(l) || hasLevel(l, 5) || !printed[i].printed)
            continue;
        // Subtotals and totals stand out on their own grey, whatever the shading choice.
        const QColor fill = hasLevel(l, 3) || hasLevel(l, 4) ? descriptionLayoutShading() : QColor();
        const std::vector<DescriptionAmount> own = descriptionsOf(l, descriptions);
        const std::size_t count = std::max<std::size_t>(own.size(), 1);
        for (std::size_t i = 0; i < count; ++i) {
            ReportTable::Row row;
            if (i == 0)
                row.cells = {ReportCell::ofText(levelIndentedName(l.name, l.flgA)),
                             ReportCell::ofAmount(l.budget), ReportCell::ofAmount(l.closing),
                             ReportCell::ofAmount(-l.variance)};
            else
                row.cells.assign(4, ReportCell{});
            if (i < own.size()) {
                row.cells.push_back(ReportCell::ofText(own[i].description));
                row.cells.push_back(ReportCell::ofAmount(own[i].amount));
            }
            // The rows of one line read as one block: no rule between them.
            row.ruleAbove = i == 0;
            row.keepWithPrevious = i > 0;
            row.shading = fill;
            markLevel(row, l);
            if (i > 0)
                row.keepWithNext = false;
            t.rows.push_back(std::move(row));
        }
    }
    return t;
}

ReportTable statementLayoutD(const Statements& st, const StatementPrintSettings& s,
                             const ReportHeader& header) {
    ReportTable t = fundsTable(statementPrintTitle(kFunds),
                               {{"科          目", 200},
                                {"当初予算", 90, true},
                                {"補正額合計", 90, true},
                                {"流用充当", 90, true},
                                {"最終予算(A)", 90, true},
                                {"決　算(B)", 90, true},
                                {"予算差異(A-B)", 90, true}},
                               s, header);
    const std::vector<StatementLine>& lines = st.of(kFunds);
    const auto printed = printedStatementLines(lines, kFunds, s);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const StatementLine& l = lines[i];
        if (endMark(l) || !printed[i].printed)
            continue;
        // The corrections of the year (補正額１ to ３) in one figure; headings and lines
        // without a level carry no budget.
        const bool noBudget = !l.flgA || isLevel(*l.flgA, LineLevel::Heading);
        const Money corrections = noBudget ? Money() : l.corrections[0] + l.corrections[1] + l.corrections[2];
        ReportTable::Row row{.cells = {ReportCell::ofText(levelIndentedName(l.name, l.flgA)),
                                       ReportCell::ofAmount(l.initialBudget),
                                       ReportCell::ofAmount(corrections),
                                       ReportCell::ofAmount(l.corrections[3]), ReportCell::ofAmount(l.budget),
                                       ReportCell::ofAmount(l.closing), ReportCell::ofAmount(-l.variance)}};
        row.shading = shadedLine(l, s.shading) ? reportShading() : QColor();
        markLevel(row, l);
        t.rows.push_back(std::move(row));
    }
    return t;
}

} // namespace k9
