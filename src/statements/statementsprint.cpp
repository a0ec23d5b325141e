// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/statementsprint.h"

#include "output/printlook.h"
#include "output/reportheader.h"
#include "output/reportrenderers.h"
#include "store/captions.h"
#include "store/chartflags.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/outputfile.h"
#include "store/registrows.h"
#include "store/session.h"

#include <QDir>
#include <QFile>

namespace k9 {
namespace {

// The paper and CSV columns of layout A, each as caption, width and an amount flag. The funds
// statement adds a text column 備考, which statementTable fills from the line's note.
std::vector<ReportColumn> layoutAColumns(StatementKind kind) {
    switch (kind) {
    case StatementKind::BalanceSheet:
        return {{QStringLiteral("科　　　目"), 250},
                {QStringLiteral("当　年　度"), 110, true},
                {QStringLiteral("前　年　度"), 110, true},
                {QStringLiteral("増　　　　減"), 110, true}};
    case StatementKind::NetAssets:
        return {{QStringLiteral("科　　　目"), 250},
                {QStringLiteral("当年度"), 110, true},
                {QStringLiteral("前年度"), 110, true},
                {QStringLiteral("増　　　　減"), 110, true}};
    case StatementKind::Funds:
        break;
    }
    // 差異 as the printed statement shows it: the budget less the result.
    return {{QStringLiteral("科　　　目"), 230},
            {QStringLiteral("予算額(A)"), 100, true},
            {QStringLiteral("決算額(B)"), 100, true},
            {QStringLiteral("差異(A-B)"), 100, true},
            {QStringLiteral("備　　考"), 110}};
}

// The amounts of layout A in column order, as stored.
std::array<Money, 3> layoutAAmounts(const StatementLine& l, StatementKind kind) {
    // The order must match layoutAColumns, because statementTable pushes these three amounts after
    // the printed name in the same order.
    switch (kind) {
    case StatementKind::BalanceSheet:
        return {l.closing, l.before, l.variance};
    case StatementKind::NetAssets:
        return {l.closing, l.budget, l.variance};
    case StatementKind::Funds:
        break;
    }
    return {l.budget, l.closing, -l.variance};
}

constexpr int kInterUnitTransfer = 30; // FlgG of the inter-unit transfer lines

// A line with a blank FlgA matches no level.
bool levelOf(const StatementLine& l, int level) {
    return l.flgA && *l.flgA == level;
}

bool heading(const StatementLine& l) {
    return levelOf(l, static_cast<int>(LineLevel::Heading));
}

// Both the half-width and the full-width space count as blanks.
bool blankChar(QChar c) {
    return c == QChar(u' ') || c == QChar(u'　');
}

// The leading blanks of a name.
QString indentOf(const QString& name) {
    qsizetype n = 0;
    while (n < name.size() && blankChar(name[n]))
        ++n;
    return name.left(n);
}

// An empty name is never top-level. So is a name that starts with either kind of blank.
bool topLevel(const StatementLine& l) {
    return !l.name.isEmpty() && !blankChar(l.name.front());
}

// The net-asset lines every statement keeps: 一般正味財産 on the balance sheet, the
// brought-forward lines and the results of the net-assets statement.
bool netAssetLine(const StatementLine& l) {
    switch (l.flgG) {
    case role::kNetAssetsBroughtForward: // 112 一般正味財産期首残高
    case 110:                            // 一般正味財産（B/S）
    case 111:                            // 一般正味財産期末残高
    case 114:                            // 当期一般正味財産増減額
    case 131:                            // 指定正味財産期末残高
    case 132:                            // 指定正味財産期首残高
    case 134:                            // 当期指定正味財産増減額
    case 141:                            // 正味財産期末残高
        return true;
    default:
        return false;
    }
}

// A line the format always prints, zero or not.
bool fixedLine(const StatementLine& l) {
    // A line without a level is always printed. So are FlgA 2–8 (totals and results), FlgA 10, the
    // net-asset lines and any name that starts flush left, whatever their amounts.
    if (!l.flgA)
        return true;
    const int a = *l.flgA;
    return (a >= 2 && a <= 8) || a == 10 || netAssetLine(l) || topLevel(l);
}

// The inter-unit transfer heading of the net-assets statement: a heading followed only by
// transfer lines (at least one) up to the next heading or result line.
bool transferHeadingAt(const std::vector<StatementLine>& lines, std::size_t i) {
    // For example, a heading followed by two FlgA 0 lines with FlgG 30 and then a FlgA 3 total
    // qualifies. If a FlgA 0 line with another FlgG follows the transfers, or no transfer line
    // follows the heading, it does not qualify.
    if (!heading(lines[i]))
        return false;
    std::size_t j = i + 1;
    while (j < lines.size() && levelOf(lines[j], 0) && lines[j].flgG == kInterUnitTransfer)
        ++j;
    return j > i + 1 && (j == lines.size() || !levelOf(lines[j], 0));
}

// Balance-sheet section numbers for top-level headings the chart does not number.
QString romanNumeral(int n) {
    // Only the first six sections get a numeral; a seventh gets an empty string, and its name is
    // left as the chart has it.
    static const QStringList numerals = {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ"),
                                         QStringLiteral("Ⅳ"), QStringLiteral("Ⅴ"), QStringLiteral("Ⅵ")};
    return n >= 1 && n <= numerals.size() ? numerals[n - 1] : QString();
}

bool numbered(const QString& name) {
    // U+2160–U+217F is the Unicode Number Forms range of Roman numerals, so a heading already
    // starting with one, such as "Ⅰ", is not numbered twice.
    return !name.isEmpty() && name.front() >= QChar(0x2160) && name.front() <= QChar(0x217F);
}

} // namespace

// The look's columns come first, so P2 sits at index 6 and P13 at index 12. Without a stored row,
// every field keeps its default. Each value is passed its allowed range and the default settings'
// value for that field.
StatementPrintSettings loadStatementPrintSettings(Database& hm) {
    StatementPrintSettings s;
    const auto row = readRegistRow(hm, kStatementPrintRegistId,
                                   printLookColumns(QStringLiteral("P7"))
                                       << QStringLiteral("P2") << QStringLiteral("P4") << QStringLiteral("P5")
                                       << QStringLiteral("S3") << QStringLiteral("P11")
                                       << QStringLiteral("P12") << QStringLiteral("P13"));
    if (!row)
        return s;
    const QVariantList& v = *row;
    const StatementPrintSettings d;
    static_cast<PrintLook&>(s) = printLookFrom(v);
    s.range = registInt(v[6], 0, 2, d.range);
    s.pageBreak = registInt(v[7], 0, 1, d.pageBreak);
    s.pageNumbers = registInt(v[8], 0, 1, d.pageNumbers);
    s.firstPage = registInt(v[9], 1, 99999, d.firstPage);
    s.negatives = registInt(v[10], 0, 1, d.negatives);
    s.sealsOnFiled = registInt(v[11], 0, 1, d.sealsOnFiled);
    s.sealsOnFunds = registInt(v[12], 0, 1, d.sealsOnFunds);
    return s;
}

// Writes the same columns as loadStatementPrintSettings reads. The first page number goes to S3 as
// text, and the other choices as integers.
void saveStatementPrintSettings(Database& hm, const StatementPrintSettings& s) {
    auto values = printLookValues(s, QStringLiteral("P7"));
    values.emplace_back(QStringLiteral("P2"), s.range);
    values.emplace_back(QStringLiteral("P4"), s.pageBreak);
    values.emplace_back(QStringLiteral("P5"), s.pageNumbers);
    values.emplace_back(QStringLiteral("S3"), QString::number(s.firstPage));
    values.emplace_back(QStringLiteral("P11"), s.negatives);
    values.emplace_back(QStringLiteral("P12"), s.sealsOnFiled);
    values.emplace_back(QStringLiteral("P13"), s.sealsOnFunds);
    writeRegistRow(hm, kStatementPrintRegistId, values);
}

void applyStatementPrintSettings(Session& session, const StatementPrintSettings& s) {
    applyPrintLook(session, s, s.range);
}

// FlgE 1 marks the small accounts that 中区分以上 drops. 大区分以上 keeps only lines whose FlgA is above 1,
// so a line with a blank FlgA is dropped there.
bool inPrintRange(const StatementLine& l, StatementKind kind, PrintLevel range) {
    // The brought-forward net assets stay on the net-assets statement in every range, so its
    // closing total can be followed.
    if (kind == StatementKind::NetAssets && l.flgG == role::kNetAssetsBroughtForward)
        return true;
    switch (range) {
    case PrintLevel::Small:
        return true;
    case PrintLevel::Middle:
        return l.flgE != 1;
    case PrintLevel::Major:
        break;
    }
    return l.flgA && *l.flgA > 1;
}

// Makes three passes. The first decides each non-heading line; the second lets a heading print
// when its section prints something; the third sets names. Name, amounts and brackets are filled
// for every line, even unprinted ones, because statementTable reads them for the grid too.
std::vector<PrintedStatementLine> printedStatementLines(const std::vector<StatementLine>& lines,
                                                        StatementKind kind, const StatementPrintSettings& s,
                                                        ZeroLineAmounts also,
                                                        const std::vector<bool>* allZero) {
    const std::size_t n = lines.size();
    std::vector<PrintedStatementLine> out(n);
    const auto range = static_cast<PrintLevel>(s.range);
    // Lines a collapsed transfer heading stands for.
    std::vector<bool> folded(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const StatementLine& l = lines[i];
        PrintedStatementLine& p = out[i];
        p.name = kind == StatementKind::BalanceSheet ? l.name : statementDisplayName(l);
        p.amounts = layoutAAmounts(l, kind);
        p.bracketed = kind == StatementKind::BalanceSheet && levelOf(l, 10);
        // Lines folded into a transfer heading and lines outside the range stay unprinted. The
        // same is true of headings, which only the second pass can turn on.
        if (folded[i] || !inPrintRange(l, kind, range))
            continue;
        if (kind == StatementKind::NetAssets && transferHeadingAt(lines, i)) {
            // One signed line: transfers received less transfers paid out.
            std::array<Money, 3> sum{Money::zero(), Money::zero(), Money::zero()};
            for (std::size_t j = i + 1; j < n && levelOf(lines[j], 0) && lines[j].flgG == kInterUnitTransfer;
                 ++j) {
                const auto a = layoutAAmounts(lines[j], kind);
                for (std::size_t c = 0; c < 3; ++c)
                    sum[c] = lines[j].flgC == 1 ? sum[c] + a[c] : sum[c] - a[c];
                folded[j] = true;
                p.standsFor.push_back(j);
            }
            p.amounts = sum;
            p.printed = true;
            continue;
        }
        // A heading is left for the second pass; a fixed line prints even when it is zero.
        if (heading(l) || fixedLine(l)) {
            p.printed = !heading(l);
            continue;
        }
        // A caller's allZero entry decides by index when it exists. Otherwise the first two
        // printed amounts must be zero, and so must the variance (funds only) and the initial
        // budget when the caller asks for them.
        const bool zero =
            allZero && i < allZero->size()
                ? (*allZero)[i]
                : !notZero(p.amounts[0]) && !notZero(p.amounts[1]) &&
                      (kind != StatementKind::Funds || !also.variance || !notZero(l.variance)) &&
                      (!also.initialBudget || !notZero(l.initialBudget));
        // Only zeroLines 1 hides zero lines; any other value prints them.
        p.printed = !(s.zeroLines == 1 && zero);
    }
    // A heading prints when a line of its section prints. Its section runs to the next
    // heading that follows a line of its own (headings straight after it open its
    // sub-sections), or to the statement's next running result.
    for (std::size_t i = 0; i < n; ++i) {
        // Headings already decided, folded ones and those outside the range are not reconsidered.
        if (!heading(lines[i]) || out[i].printed || folded[i] || !inPrintRange(lines[i], kind, range))
            continue;
        bool body = false;
        for (std::size_t j = i + 1; j < n; ++j) {
            // The statement's running results (FlgA 7 and 8), the brought-forward fund line
            // (FlgA 10) and a top-level line (a total of the part, or a part of its own such as
            // Ⅳ 予備費支出) close every section above them.
            if (levelOf(lines[j], 7) || levelOf(lines[j], 8) || levelOf(lines[j], 10))
                break;
            if (topLevel(lines[j]) && !heading(lines[j])) {
                // A top-level total (資産合計) is the part's own and counts for it.
                const int a = lines[j].flgA.value_or(-1);
                // The heading prints only if that top-level line is a FlgA 2–5 total that prints
                // itself. A blank level maps to -1 and fails.
                out[i].printed = a >= 2 && a <= 5 && out[j].printed;
                break;
            }
            // Headings met before any body line are the sub-sections that open this section, so
            // they are skipped. A heading after body lines starts the next section.
            if (heading(lines[j])) {
                if (body)
                    break;
                continue;
            }
            body = true;
            // The first printed body line settles it. An unprinted body line lets the search go
            // on.
            if (out[j].printed) {
                out[i].printed = true;
                break;
            }
        }
    }
    // Names as the format sets them.
    int section = 0;
    QString totalIndent;
    for (std::size_t i = 0; i < n; ++i) {
        const StatementLine& l = lines[i];
        PrintedStatementLine& p = out[i];
        // Every top-level heading counts, printed or not, so the numerals follow the chart's
        // sections and not the printed ones.
        if (kind == StatementKind::BalanceSheet && heading(l) && topLevel(l)) {
            ++section;
            if (!numbered(l.name) && !romanNumeral(section).isEmpty())
                p.name = romanNumeral(section) + QChar(u'　') + l.name;
        }
        if (kind != StatementKind::NetAssets)
            continue;
        // The indent of the latest FlgA 3 total is carried down the net-assets statement.
        if (levelOf(l, 3))
            totalIndent = indentOf(p.name);
        const bool result = levelOf(l, 6) || levelOf(l, 7) || netAssetLine(l);
        // Result lines (FlgA 6, 7 and the net-asset lines) that are not flush left take the
        // current total's indent in place of their own leading blanks.
        if (result && !topLevel(l) && !totalIndent.isEmpty())
            p.name = totalIndent + p.name.mid(indentOf(p.name).size());
    }
    return out;
}

QString statementPrintTitle(StatementKind kind) {
    switch (kind) {
    case StatementKind::BalanceSheet:
        return QStringLiteral("貸  借  対  照  表");
    case StatementKind::NetAssets:
        return QStringLiteral("正 味 財 産 増 減 計 算 書");
    case StatementKind::Funds:
        break;
    }
    return QStringLiteral("収　支　計　算　書");
}

QString statementUnitLabel() {
    return QStringLiteral("会計区分");
}

QString wholeCorporationName() {
    return QStringLiteral("法人全体");
}

// Head's fiscal-year start is used when valid; otherwise the session's is used. The balance sheet
// keeps only the end date, with "現在", or no date when the end cannot be formatted.
ReportHeader statementReportHeader(Session& session, const Statements& st, StatementKind kind,
                                   const StatementPrintSettings& s) {
    ReportHeader h = unitReportHeader(session, statementPrintTitle(kind));
    const QDate start = st.fiscalYearStart.isValid() ? st.fiscalYearStart : session.fiscalYearStart;
    const HeaderCaptions captions = headerCaptions(session, start, st.from, st.to, false);
    h.subtitle = captions.fiscalYear.isEmpty() ? QStringLiteral("（単位　　円）")
                                               : captions.fiscalYear + QStringLiteral("　　（単位　　円）");
    if (kind == StatementKind::BalanceSheet) {
        // A balance sheet is drawn up as at one date.
        h.periodFrom.clear();
        const QString end = formatCaptionDate(session, kCaptionPlain, st.to);
        h.periodTo = end.isEmpty() ? QString() : end + QStringLiteral("現在");
    }
    if (!st.unitName.isEmpty())
        h.unitName = st.unitName;
    // The statements of the total are the corporation's own.
    if (session.currentUnit == 0)
        h.unitName = wholeCorporationName();
    h.unitLabel = statementUnitLabel();
    // The funds statement uses its own seal choice; the other two share sealsOnFiled. A nonzero
    // choice empties the seals, and 0 keeps what unitReportHeader set.
    const int seals = kind == StatementKind::Funds ? s.sealsOnFunds : s.sealsOnFiled;
    if (seals != 0)
        h.seals = {};
    return h;
}

// For example, a unit text of " 3" gives cyuki3.txt in the data folder.
QString footnoteFile(const Session& session) {
    return QDir(session.dataDir())
        .filePath(QStringLiteral("cyuki") + session.currentUnitText.trimmed() + QStringLiteral(".txt"));
}

namespace {

// A missing or unreadable file gives an empty text. CRLF becomes LF so that callers can split on
// "\n".
QString readCp932Text(const QString& file) {
    QFile f(file);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    QString text = cp932::decode(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

// Trailing blank lines are dropped, so an empty or blank file gives an empty list, and
// statementTable then adds no （注） block.
QStringList footnoteLines(const Session& session) {
    if (session.dataPath.isEmpty())
        return {};
    QStringList lines = readCp932Text(footnoteFile(session)).split(QChar(u'\n'));
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// The unit's own file is used first. Otherwise the text comes from cyuki.txt in the application
// folder.
QString loadFootnoteText(const Session& session) {
    if (QFile::exists(footnoteFile(session)))
        return readCp932Text(footnoteFile(session));
    return readCp932Text(QDir(session.appDir).filePath(QStringLiteral("cyuki.txt")));
}

// The text is checked before anything is written, so text that cannot be encoded leaves the file
// as it was. CRLF is first folded to LF so that it is not doubled: "a\r\nb\nc" becomes
// "a\r\nb\r\nc".
void saveFootnoteText(const Session& session, const QString& text) {
    QString bad;
    if (!cp932::canEncode(text, &bad))
        throw K9Error(cp932::unencodableMessage(bad));
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\n'), QStringLiteral("\r\n"));
    const QString file = footnoteFile(session);
    writeOutputFile(file, cp932::encode(crlf));
}

// One table serves every output. The code column is for CSV only, the grid columns for screen and
// sheet, and the layout A columns for print and CSV. Each row is tagged with the outputs that show
// it.
ReportTable statementTable(const Statements& st, StatementKind kind, const StatementTableOptions& o) {
    ReportTable t;
    t.caption = statementCaption(kind);
    t.header = o.header;
    t.header.title = statementPrintTitle(kind);
    t.page = statementPage(o.print);
    // With pageBreak 0, each balance-sheet side (its FlgC group) starts a new page.
    t.page.newPageOnGroup = kind == StatementKind::BalanceSheet && o.print.pageBreak == 0;

    const ReportOutputs grid = ReportOutput::Screen | ReportOutput::Sheet;
    const ReportOutputs paper = ReportOutput::Print | ReportOutput::Csv;
    t.columns.push_back({.caption = QStringLiteral("code"), .outputs = ReportOutput::Csv});
    const auto& gridColumns = statementColumns(kind);
    for (const StatementColumn& c : gridColumns) {
        ReportTable::Column col = chartLineColumn(c);
        col.gridWidth = c.kind == StatementColumn::Kind::Name    ? 320
                        : c.kind == StatementColumn::Kind::Ratio ? 70
                                                                 : 130;
        col.outputs = grid;
        t.columns.push_back(col);
    }
    // The index of the printed name column, where the footnote text is placed.
    const int printedName = static_cast<int>(t.columns.size());
    for (const ReportColumn& c : layoutAColumns(kind))
        t.columns.push_back({.caption = c.caption,
                             .kind = c.amount ? ReportColumnKind::Amount : ReportColumnKind::Text,
                             .width = c.width,
                             .outputs = paper});

    QString lastGroup;
    const std::vector<StatementLine>& lines = st.of(kind);
    const std::vector<PrintedStatementLine> printed = printedStatementLines(lines, kind, o.print);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const StatementLine& l = lines[i];
        const PrintedStatementLine& p = printed[i];
        ReportOutputs outputs;
        // Grid visibility follows the zero-line choice of the screen, and paper visibility follows
        // printedStatementLines. A line that neither shows is left out.
        if (o.showZeroLines || shownWhenZeroLinesHidden(l, kind))
            outputs |= grid;
        if (p.printed)
            outputs |= paper;
        if (!outputs)
            continue;
        ReportTable::Row row;
        row.cells.push_back(ReportCell::ofText(l.code));
        for (const StatementColumn& c : gridColumns)
            row.cells.push_back(chartLineCell(l, c));
        row.cells.push_back(ReportCell::ofText(p.name));
        for (const Money& m : p.amounts) {
            ReportCell cell = ReportCell::ofAmount(m);
            cell.bracketed = p.bracketed;
            row.cells.push_back(cell);
        }
        if (kind == StatementKind::Funds)
            row.cells.push_back(ReportCell::ofText(l.note.trimmed()));
        row.outputs = outputs;
        markChartLine(row, l, o.print.shading);
        row.keepWithNext = l.flgA && isLevel(*l.flgA, LineLevel::Heading);
        // The group is the FlgC side. lastGroup remembers the last side that reaches paper, so the
        // footnotes stay on that page group.
        if (kind == StatementKind::BalanceSheet) {
            row.group = QString::number(l.flgC);
            if (outputs.testFlag(ReportOutput::Print))
                lastGroup = row.group;
        }
        t.rows.push_back(std::move(row));
    }
    if (kind == StatementKind::BalanceSheet && !o.footnotes.isEmpty()) {
        // A footnote row leaves every column before the printed name blank and spans its text
        // across the rest. It is printed only.
        auto note = [&](const QString& text) {
            ReportTable::Row row;
            row.cells.assign(static_cast<std::size_t>(printedName), ReportCell{});
            row.cells.push_back(ReportCell::ofText(text));
            row.spansColumns = true;
            row.group = lastGroup;
            row.outputs = ReportOutput::Print;
            return row;
        };
        // The （注） line is kept with the first footnote. Each note row has no rule above it.
        ReportTable::Row head = note(QStringLiteral("（注）"));
        head.keepWithNext = true;
        t.rows.push_back(std::move(head));
        for (const QString& text : o.footnotes) {
            ReportTable::Row row = note(text);
            row.ruleAbove = false;
            t.rows.push_back(std::move(row));
        }
    }
    return t;
}

void setStatementPageNumbers(ReportTable::PageSetup& page, const StatementPrintSettings& s) {
    // A pageNumbers of 0 sets the "- [PAGE#] -" footer; any other value prints none.
    page.footer = s.pageNumbers == 0 ? QStringLiteral("- [PAGE#] -") : QString();
    page.firstPageNumber = s.firstPage;
}

ReportTable::PageSetup statementPage(const StatementPrintSettings& s) {
    ReportTable::PageSetup page = lookedPage(s);
    setStatementPageNumbers(page, s);
    // A negatives choice of 0 marks negative amounts with △.
    page.negativeMark = s.negatives == 0 ? QStringLiteral("△") : QString();
    return page;
}

// Each table starts after the last page of the one before, paginated with its own page setup. For
// example, a start of 1 with 3 pages makes the next table start at 4. The first table keeps its
// own first page.
void continuePageNumbers(std::vector<ReportTable>& tables) {
    for (std::size_t i = 1; i < tables.size(); ++i)
        tables[i].page.firstPageNumber =
            tables[i - 1].page.firstPageNumber + paginate(reportAsPages(tables[i - 1])).count();
}

std::vector<ReportTable> statementTables(Session& session, const Statements& st,
                                         const StatementPrintSettings& s, bool showZeroLines) {
    std::vector<ReportTable> out;
    // The tables follow the kind order. Only the balance sheet gets the unit's footnotes.
    for (int k = 0; k < kStatementCount; ++k) {
        const auto kind = static_cast<StatementKind>(k);
        out.push_back(statementTable(
            st, kind,
            {.showZeroLines = showZeroLines,
             .print = s,
             .header = statementReportHeader(session, st, kind, s),
             .footnotes = kind == StatementKind::BalanceSheet ? footnoteLines(session) : QStringList()}));
    }
    continuePageNumbers(out);
    return out;
}

// When hm is closed or has no Regist table, the defaults are used.
StatementPrintSettings storedStatementPrintSettings(Session& session) {
    return session.hm.isOpen() && session.hm.tableExists(QStringLiteral("Regist"))
               ? loadStatementPrintSettings(session.hm)
               : StatementPrintSettings{};
}

std::vector<ReportTable> statementsReport(Session& session, std::optional<int> zeroLines) {
    const Statements st = loadStatements(session.www);
    StatementPrintSettings s = storedStatementPrintSettings(session);
    // The zero-line choice is overridden only when the caller gives one; otherwise the stored
    // setting holds.
    if (zeroLines)
        s.zeroLines = *zeroLines;
    return statementTables(session, st, s);
}

} // namespace k9
