// SPDX-License-Identifier: GPL-3.0-or-later
// The budget statements and the budget screen's grids as report tables.
#include "budget/budgetprint.h"

#include "store/captions.h"
#include "store/database.h"
#include "store/programheader.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/textutil.h"

namespace k9::budget {
namespace {

// Wraps an amount for the statements. A zero amount becomes an empty Money, so under the "#,###"
// format the cell prints blank instead of 0.
ReportCell amountCell(const Money& m) {
    // Budget statements print "#,###": zero shows blank.
    return ReportCell::ofAmount(m.raw() == 0 ? Money() : m);
}

bool notZero(const Money& m) {
    return m.raw() != 0;
}

// The zero-line rule of the three statements: a line prints when the option keeps zero
// lines, when one of its figures or its remark is not empty, or when its level reaches the
// threshold of "大科目の0円". FlgG 999 lines never print.
bool printed(std::optional<int> flgA, int flgG, const PrintLook& look, std::initializer_list<Money> figures,
             const QString& remark) {
    if (flgG == 999)
        return false;
    if (look.zeroLines == 0)
        return true;
    for (const Money& m : figures)
        if (notZero(m))
            return true;
    if (!remark.trimmed().isEmpty())
        return true;
    return flgA.has_value() && *flgA >= look.zeroHideLevel();
}

// smallLines 0 means 印刷する. Any other value drops every line with FlgE 1 or FlgG 510.
bool smallLineLeftOut(int flgE, int flgG, int smallLines) {
    return smallLines != 0 && (flgE == 1 || flgG == 510);
}

// Shading option 1 shades FlgA 3, option 2 shades FlgA 3 and 2, and option 3 shades FlgA 3, 2 and
// 1. Option 0, any other value and a line without FlgA get the invalid QColor, which means no
// shading.
QColor shadingOf(std::optional<int> flgA, int shading) {
    if (!flgA)
        return {};
    const int a = *flgA;
    const bool shaded = (shading == 1 && a == 3) || (shading == 2 && (a == 3 || a == 2)) ||
                        (shading == 3 && (a == 3 || a == 2 || a == 1));
    return shaded ? reportShading() : QColor();
}

// Copies the look's row height and font sizes onto the page. pageNumbers 0 (する) sets a centred
// "[PAGE#]" footer and 1 leaves the footer empty. Page numbering starts at firstPage.
void applyPage(ReportTable& t, const PrintLook& look, int pageNumbers, int firstPage) {
    t.page.rowHeight = look.rowHeight;
    t.page.nameFontSize = look.nameFontSize;
    t.page.amountFontSize = look.amountFontSize;
    t.page.footer = pageNumbers == 0 ? QStringLiteral("- [PAGE#] -") : QString();
    t.page.firstPageNumber = firstPage;
}

// Builds the page header from the heading captions and the dates captioned in the heading's date
// style. When showYear is set and the fiscal-year caption is not empty, the subtitle is that
// caption, two full-width spaces and the unit note. Otherwise the subtitle is the unit note alone.
ReportHeader headerOf(const BudgetHeading& h, const QString& title, const QDate& from, const QDate& to,
                      const QDate& yearOf, bool showYear) {
    ReportHeader r;
    r.title = title;
    r.corporationLabel = h.corporationLabel;
    r.corporationName = h.corporationName;
    r.unitLabel = h.unitLabel;
    r.unitName = h.unitName;
    const HeaderCaptions c = headerCaptions(h.datePrintStyle, yearOf, from, to, false);
    r.periodFrom = c.from;
    r.periodTo = c.to;
    r.subtitle = showYear && !c.fiscalYear.isEmpty() ? c.fiscalYear + QStringLiteral("　　（単位　円）")
                                                     : QStringLiteral("（単位　円）");
    return r;
}

ReportTable::Column nameColumn(const QString& caption) {
    return {.caption = caption, .kind = ReportColumnKind::Text, .width = 190};
}
ReportTable::Column amountColumn(const QString& caption, double width = 95) {
    return {.caption = caption, .kind = ReportColumnKind::Amount, .width = width};
}
ReportTable::Column remarkColumn(const QString& caption) {
    return {.caption = caption, .kind = ReportColumnKind::Text, .width = 150};
}

// The statements print only the part of a name after its slash, as textAfterSlash returns it. The
// grid table prints the whole name.
QString printName(const QString& name) {
    return textAfterSlash(name);
}

// "yyyy年mm月dd日", or the era with a two-digit year "令和07年04月01日".
QString printDateText(const QDate& d, int datePrintStyle) {
    // An invalid date gives an empty string.
    if (!d.isValid())
        return {};
    const QString md =
        QStringLiteral("%1月%2日").arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0'));
    if (datePrintStyle == kDateStyleWestern)
        return QStringLiteral("%1年").arg(d.year()) + md;
    // Splits the era text into its name and its trailing digits. For an era text ending in "7",
    // digits is 1, and the year is padded to "07". With no trailing digits, right(0) is empty and
    // the year prints as "00".
    const QString era = eraYearText(d);
    int digits = 0;
    while (digits < era.size() && era[era.size() - 1 - digits].isDigit())
        ++digits;
    const QString name = era.left(era.size() - digits);
    const int year = era.right(digits).toInt();
    return name + QStringLiteral("%1年").arg(year, 2, 10, QChar(u'0')) + md;
}

// The Regist 203 columns, in the order the values are read and written. Index 0…5 hold the look, 6
// P2, 7 P4, 8 P6 and 9 S3. Index 10 is P9 (draft) and 11 is P10 (fiscalYear). readSharedChoices is
// called with pageAt 8 to match.
const QStringList& budgetPrintColumns() {
    static const QStringList c{QStringLiteral("P1"), QStringLiteral("P5"), QStringLiteral("P8"),
                               QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S5"),
                               QStringLiteral("P2"), QStringLiteral("P4"), QStringLiteral("P6"),
                               QStringLiteral("S3"), QStringLiteral("P9"), QStringLiteral("P10")};
    return c;
}

// The Regist 204 columns. Index 0…5 hold the look, 6 P2, 7 P4, 8 P5 (pageBreak), 9 P7
// (pageNumbers) and 10 S4 (firstPage). readSharedChoices is therefore called with pageAt 9.
const QStringList& correctionPrintColumns() {
    static const QStringList c{QStringLiteral("P1"), QStringLiteral("P6"), QStringLiteral("P8"),
                               QStringLiteral("S1"), QStringLiteral("S3"), QStringLiteral("S2"),
                               QStringLiteral("P2"), QStringLiteral("P4"), QStringLiteral("P5"),
                               QStringLiteral("P7"), QStringLiteral("S4")};
    return c;
}

// What both budget rows keep in the same columns: the look (values 0…5), 小科目の印刷 (6) and
// 注記欄の印刷 (7); ページ数の印刷 and 開始ページ番号 follow at `pageAt` and after it.
template <typename Settings> void readSharedChoices(const QVariantList& v, int pageAt, Settings& s) {
    // A default-constructed Settings supplies the fallback for each value. registInt reads each
    // value within the range given: 0..1 for the choices and -9999..9999 for the first page.
    const Settings d;
    s.look = printLookFrom(v);
    s.smallLines = registInt(v.value(6), 0, 1, d.smallLines);
    s.remarks = registInt(v.value(7), 0, 1, d.remarks);
    s.pageNumbers = registInt(v.value(pageAt), 0, 1, d.pageNumbers);
    s.firstPage = registInt(v.value(pageAt + 1), -9999, 9999, d.firstPage);
}

// The values of the look, 小科目の印刷 and 注記欄の印刷, in the order readSharedChoices reads them.
template <typename Settings> QVariantList sharedValues(const Settings& s) {
    // The three sizes and, in the callers, firstPage are stored as text. The choices are stored as
    // integers.
    return {s.look.zeroLines,
            s.look.majorZero,
            s.look.shading,
            QString::number(s.look.rowHeight),
            QString::number(s.look.nameFontSize),
            QString::number(s.look.amountFontSize),
            s.smallLines,
            s.remarks};
}

// Pairs columns[i] with values[i]. The callers append values so the two lists have the same
// length: 12 for Regist 203 and 11 for Regist 204.
void writeSettingsRow(Database& hm, int id, const QStringList& columns, const QVariantList& values) {
    std::vector<std::pair<QString, QVariant>> row;
    for (int i = 0; i < columns.size(); ++i)
        row.emplace_back(columns[i], values[i]);
    writeRegistRow(hm, id, row);
}

} // namespace

// With no stored row, every option keeps its default.
BudgetPrintSettings readBudgetPrintSettings(Database& hm) {
    BudgetPrintSettings s;
    const BudgetPrintSettings d;
    const auto v = readRegistRow(hm, kBudgetPrintRegistId, budgetPrintColumns());
    if (!v)
        return s;
    readSharedChoices(*v, 8, s);
    s.draft = registInt(v->value(10), 0, 1, d.draft);
    s.fiscalYear = registInt(v->value(11), 0, 1, d.fiscalYear);
    return s;
}

void writeBudgetPrintSettings(Database& hm, const BudgetPrintSettings& s) {
    // Appends P6, S3, P9 and P10 after the eight shared values, matching budgetPrintColumns.
    writeSettingsRow(hm, kBudgetPrintRegistId, budgetPrintColumns(),
                     sharedValues(s) << s.pageNumbers << QString::number(s.firstPage) << s.draft
                                     << s.fiscalYear);
}

CorrectionPrintSettings readCorrectionPrintSettings(Database& hm) {
    CorrectionPrintSettings s;
    const CorrectionPrintSettings d;
    // The print date is set before the early return, so it is today even when no row is stored.
    // The correction number keeps its default of 1.
    s.printDate = QDate::currentDate();
    const auto v = readRegistRow(hm, kCorrectionPrintRegistId, correctionPrintColumns());
    if (!v)
        return s;
    readSharedChoices(*v, 9, s);
    s.pageBreak = registInt(v->value(8), 0, 1, d.pageBreak);
    return s;
}

void writeCorrectionPrintSettings(Database& hm, const CorrectionPrintSettings& s) {
    writeSettingsRow(hm, kCorrectionPrintRegistId, correctionPrintColumns(),
                     sharedValues(s) << s.pageBreak << s.pageNumbers << QString::number(s.firstPage));
}

// The corporation name comes from the session. When that is blank it falls back to the program
// header. The unit name is the BUMON name of `unit`, trimmed.
BudgetHeading budgetHeading(Session& session, int unit) {
    BudgetHeading h;
    h.corporationLabel = session.corporationLabel;
    h.unitLabel = session.unitLabel;
    h.corporationName = session.corporationName.trimmed();
    if (h.corporationName.isEmpty())
        h.corporationName = readProgramHeader(session.hm).corporationName.trimmed();
    h.unitName = session.aaa.scalar(QStringLiteral("SELECT Bumonmei FROM BUMON WHERE code=?1"), {unit})
                     .toString()
                     .trimmed();
    h.fiscalYearStart = session.fiscalYearStart;
    h.datePrintStyle = session.datePrintStyle;
    return h;
}

ReportTable budgetStatement(const std::vector<BudgetLine>& lines, BudgetYear year,
                            const BudgetPrintSettings& s, const BudgetHeading& heading) {
    // The next-year statement compares 次年度予算 with this year's 予算, uses NextChange and prints
    // note2. The current-year statement compares 予算 with 前年度予算 and prints note. The header period
    // also moves forward one year for the next year.
    const bool next = year == BudgetYear::Next;
    ReportTable t;
    t.caption = next ? QStringLiteral("次年度予算書") : QStringLiteral("当年度予算書");
    // "(案)" is added only to the next-year statement, and only when P9 is 0 (する).
    const QString title =
        next && s.draft == 0 ? QStringLiteral("収支予算書(案)") : QStringLiteral("収支予算書");
    const QDate start = next ? heading.fiscalYearStart.addYears(1) : heading.fiscalYearStart;
    t.header = headerOf(heading, title, start, fiscalYearEnd(start), start, s.fiscalYear == 0);
    applyPage(t, s.look, s.pageNumbers, s.firstPage);
    // remarks 0 means あり. Without the remark column, the three amount columns widen from 95 to 130
    // to fill the page.
    const bool remarks = s.remarks == 0;
    const double amountWidth = remarks ? 95 : 130;
    t.columns = {nameColumn(QStringLiteral("科目")), amountColumn(QStringLiteral("本年度予算"), amountWidth),
                 amountColumn(QStringLiteral("前年度予算"), amountWidth),
                 amountColumn(next ? QStringLiteral("増　　減") : QStringLiteral("増   減"), amountWidth)};
    if (remarks)
        t.columns.push_back(
            remarkColumn(next ? QStringLiteral("備　　　　　考") : QStringLiteral("備　　　　考")));
    for (const BudgetLine& l : lines) {
        if (smallLineLeftOut(l.flgE, l.flgG, s.smallLines))
            continue;
        const Money a = next ? l[BCol::NextYear] : l[BCol::Budget];
        const Money b = next ? l[BCol::Budget] : l[BCol::PriorBudget];
        const Money change = next ? l[BCol::NextChange] : l[BCol::BudgetChange];
        const QString remark = next ? l.note2 : l.note;
        // For the next year, 当初予算 also counts toward the zero-line test, although it is not
        // printed.
        const bool shown = next ? printed(l.flgA, l.flgG, s.look, {a, b, l[BCol::Initial]}, remark)
                                : printed(l.flgA, l.flgG, s.look, {a, b}, remark);
        if (!shown)
            continue;
        ReportTable::Row row;
        row.cells = {ReportCell::ofText(printName(l.name)), amountCell(a), amountCell(b), amountCell(change)};
        if (remarks)
            row.cells.push_back(ReportCell::ofText(remark));
        row.shading = shadingOf(l.flgA, s.look.shading);
        t.rows.push_back(std::move(row));
    }
    return t;
}

ReportTable budgetCorrectionColumns(const std::vector<BudgetLine>& lines, const CorrectionSwitches& switches,
                                    const BudgetPrintSettings& s, const BudgetHeading& heading) {
    // Prints in landscape. The columns are name, 当初予算, 補正額１…４ and 予算額. The correction captions are
    // built from the full-width digit: for i 2, u'０' + 2 gives "２".
    ReportTable t;
    t.caption = QStringLiteral("補正予算");
    const QDate start = heading.fiscalYearStart;
    t.header = headerOf(heading, QStringLiteral("収支予算書"), start, fiscalYearEnd(start), start,
                        s.fiscalYear == 0);
    applyPage(t, s.look, s.pageNumbers, s.firstPage);
    t.page.orientation = QPageLayout::Landscape;
    t.columns = {nameColumn(QStringLiteral("科目")), amountColumn(QStringLiteral("当初予算"))};
    for (int i = 1; i <= 4; ++i)
        t.columns.push_back(amountColumn(QStringLiteral("補正額") + QChar(u'０' + i)));
    t.columns.push_back(amountColumn(QStringLiteral("予算額")));
    const BCol corrections[] = {BCol::Correction1, BCol::Correction2, BCol::Correction3, BCol::Correction4};
    for (const BudgetLine& l : lines) {
        if (smallLineLeftOut(l.flgE, l.flgG, s.smallLines))
            continue;
        // Whether a line prints is decided by 予算 and 当初予算 alone, with no remark. A line whose only
        // non-zero figures sit in switched-off corrections is therefore treated as zero.
        if (!printed(l.flgA, l.flgG, s.look, {l[BCol::Budget], l[BCol::Initial]}, QString()))
            continue;
        ReportTable::Row row;
        row.cells = {ReportCell::ofText(printName(l.name)), amountCell(l[BCol::Initial])};
        // A switched-off correction keeps its column but gets an empty cell.
        for (int i = 0; i < 4; ++i)
            row.cells.push_back(switches.on[i] ? amountCell(l[corrections[i]]) : ReportCell::empty());
        row.cells.push_back(amountCell(l[BCol::Budget]));
        row.shading = shadingOf(l.flgA, s.look.shading);
        t.rows.push_back(std::move(row));
    }
    return t;
}

QString correctionTitle(int correction) {
    // The leading half-width space is part of the printed title. The table caption uses the same
    // text trimmed.
    return QStringLiteral(" ") + QChar(u'０' + correction) + QStringLiteral("次補正予算書");
}

void fillCorrectionTable(Database& aaa, Database& www, int unit, int correction) {
    // WKTBL is dropped and recreated inside one transaction in the work database. The schema cache
    // is invalidated after the CREATE so that later prepares see the new table.
    Transaction tx(www);
    www.exec(QStringLiteral("DROP TABLE IF EXISTS WKTBL"));
    www.exec(
        QStringLiteral("CREATE TABLE WKTBL (SNo INTEGER PRIMARY KEY, kamokumei VARCHAR(40), FlgA SMALLINT, "
                       "FlgB SMALLINT, FlgC SMALLINT, FlgD SMALLINT, FlgE SMALLINT, FlgF SMALLINT, "
                       "FlgG SMALLINT, FlgH SMALLINT, kin1 MONEY, kin2 MONEY, kin3 MONEY, kin4 MONEY, "
                       "Memo VARCHAR(50))"));
    www.invalidateSchemaCache();
    // Builds the SQL sums, with NULL amounts counted as 0 by coalesce. For correction 3, "before"
    // is 当初予算+補正額１+補正額２ and "current" is 補正額３. For correction 1, "before" is 当初予算 alone.
    QStringList beforeTerms{QStringLiteral("coalesce(\"当初予算\",0)")};
    for (int i = 1; i < correction; ++i)
        beforeTerms << QStringLiteral("coalesce(\"補正額%1\",0)").arg(QChar(u'０' + i));
    const QString current = QStringLiteral("coalesce(\"補正額%1\",0)").arg(QChar(u'０' + correction));
    Statement src = aaa.prepare(
        QStringLiteral("SELECT SNo, \"科目名\", FlgA, FlgB, FlgC, FlgD, FlgE, FlgF, FlgG, FlgH, ") +
        beforeTerms.join('+') + QStringLiteral(", ") + current +
        QStringLiteral(", \"注記\" FROM Mkamoku2 WHERE B_ID=?1 ORDER BY SNo"));
    src.bindInt(1, unit);
    // kin4 is always inserted as NULL. Parameter 14 takes the 注記 column of the source row.
    Statement dst = www.prepare(
        QStringLiteral("INSERT INTO WKTBL(SNo, kamokumei, FlgA, FlgB, FlgC, FlgD, FlgE, FlgF, FlgG, FlgH, "
                       "kin1, kin2, kin3, kin4, Memo) "
                       "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, NULL, ?14)"));
    while (src.step()) {
        // Source columns 0…9 are SNo, 科目名 and FlgA…FlgH, and they bind to parameters 1…10
        // unchanged. Column 10 is "before" and 11 is "current". A heading (FlgA NULL or 9) gets
        // NULL in all three amounts.
        const bool heading = src.isNull(2) || src.integer(2) == 9;
        for (int c = 0; c < 10; ++c)
            dst.bind(c + 1, src.value(c));
        const Money before = moneyAt(src, 10);
        const Money now = moneyAt(src, 11);
        dst.bind(11, heading ? QVariant() : before.toVariant());
        dst.bind(12, heading ? QVariant() : now.toVariant());
        // kin3 is worked out here rather than in SQL. For example, before 1,000,000 and now
        // -50,000 give 950,000.
        dst.bind(13, heading ? QVariant() : (before + now).toVariant());
        dst.bind(14, src.value(12));
        dst.run();
        // reset lets the one prepared INSERT be reused for the next row.
        dst.reset();
    }
    tx.commit();
}

std::vector<CorrectionRow> loadCorrectionTable(Database& www) {
    std::vector<CorrectionRow> rows;
    // Only FlgB 2 rows are read. FlgD, FlgF, FlgH and kin4 are not read.
    Statement st =
        www.prepare(QStringLiteral("SELECT SNo, kamokumei, FlgA, FlgB, FlgC, FlgE, FlgG, kin1, kin2, kin3, "
                                   "Memo FROM WKTBL WHERE FlgB=2 ORDER BY SNo"));
    while (st.step()) {
        CorrectionRow r;
        r.sNo = st.integer(0);
        r.name = textAt(st, 1);
        // A NULL FlgA stays std::nullopt. printed and shadingOf then treat the row as having no
        // level.
        r.flgA = st.isNull(2) ? std::nullopt : std::optional<int>(static_cast<int>(st.integer(2)));
        r.flgB = flagAt(st, 3);
        r.flgC = flagAt(st, 4);
        r.flgE = flagAt(st, 5);
        r.flgG = flagAt(st, 6);
        r.before = moneyAt(st, 7);
        r.correction = moneyAt(st, 8);
        r.after = moneyAt(st, 9);
        r.memo = textAt(st, 10).trimmed();
        rows.push_back(std::move(r));
    }
    return rows;
}

ReportTable correctionStatement(const std::vector<CorrectionRow>& rows, const CorrectionPrintSettings& s,
                                const BudgetHeading& heading) {
    ReportTable t;
    // The caption is the trimmed title. The header keeps the leading space and prints no
    // fiscal-year caption. Its subtitle is then replaced by the chosen print date followed by the
    // unit note.
    t.caption = correctionTitle(s.correction).trimmed();
    const QDate start = heading.fiscalYearStart;
    t.header = headerOf(heading, correctionTitle(s.correction), start, fiscalYearEnd(start), start, false);
    t.header.subtitle =
        printDateText(s.printDate, heading.datePrintStyle) + QStringLiteral("　　（単位　円）");
    applyPage(t, s.look, s.pageNumbers, s.firstPage);
    const bool remarks = s.remarks == 0;
    const double amountWidth = remarks ? 95 : 130;
    t.columns = {nameColumn(QStringLiteral("科目")), amountColumn(QStringLiteral("補正前予算"), amountWidth),
                 amountColumn(QStringLiteral("今次補正額"), amountWidth),
                 amountColumn(QStringLiteral("補正後予算"), amountWidth)};
    if (remarks)
        t.columns.push_back(remarkColumn(QStringLiteral("備　　　　　考")));
    for (const CorrectionRow& r : rows) {
        if (smallLineLeftOut(r.flgE, r.flgG, s.smallLines))
            continue;
        // The zero-line test uses all three printed figures and the trimmed memo.
        if (!printed(r.flgA, r.flgG, s.look, {r.before, r.correction, r.after}, r.memo))
            continue;
        ReportTable::Row row;
        row.cells = {ReportCell::ofText(printName(r.name)), amountCell(r.before), amountCell(r.correction),
                     amountCell(r.after)};
        if (remarks)
            row.cells.push_back(ReportCell::ofText(r.memo));
        row.shading = shadingOf(r.flgA, s.look.shading);
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Receipts keeps FlgC 1 and Payments keeps FlgC 0. A line with any other FlgC shows only under
// All.
bool inFilter(const BudgetLine& line, BudgetFilter filter) {
    switch (filter) {
    case BudgetFilter::All:
        return true;
    case BudgetFilter::Receipts:
        return line.flgC == 1;
    case BudgetFilter::Payments:
        return line.flgC == 0;
    }
    return true;
}

// Each list's order is the column order of both the grid and the exported table, so a grid column
// number indexes straight into it. keyed is true only for the columns a user types. For Note and
// Note2, BCol::Initial is only a filler, because the column field is never read for those kinds.
const std::vector<BudgetGridColumn>& budgetGridColumns(BudgetTab tab) {
    using K = BudgetGridColumn::Kind;
    static const std::vector<BudgetGridColumn> current = {
        {QStringLiteral("科目ｺｰﾄﾞ"), K::Code},
        {QStringLiteral("科目名"), K::Name},
        {QStringLiteral("当初予算"), K::Amount, BCol::Initial, true},
        {QStringLiteral("補正額１"), K::Amount, BCol::Correction1, true},
        {QStringLiteral("補正額２"), K::Amount, BCol::Correction2, true},
        {QStringLiteral("補正額３"), K::Amount, BCol::Correction3, true},
        {QStringLiteral("補正額４"), K::Amount, BCol::Correction4, true},
        {QStringLiteral("予    算"), K::Amount, BCol::Budget, false},
        {QStringLiteral("前年度予算"), K::Amount, BCol::PriorBudget, true},
        {QStringLiteral("予算増減額"), K::Amount, BCol::BudgetChange, false},
        {QStringLiteral("備考"), K::Note, BCol::Initial, true},
    };
    static const std::vector<BudgetGridColumn> next = {
        {QStringLiteral("科目ｺｰﾄﾞ"), K::Code},
        {QStringLiteral("科目名"), K::Name},
        {QStringLiteral("次年度予算"), K::Amount, BCol::NextYear, true},
        {QStringLiteral("本年度予算"), K::Amount, BCol::Budget, false},
        {QStringLiteral("予算増減額"), K::Amount, BCol::NextChange, false},
        {QStringLiteral("当初予算"), K::Amount, BCol::Initial, false},
        {QStringLiteral("備考"), K::Note2, BCol::Initial, true},
    };
    // Returns one of two lists built once and kept for the program's run, so the returned
    // reference stays valid.
    return tab == BudgetTab::CurrentYear ? current : next;
}

// Unlike the statements, the grid table keeps every line that passes the filter, including zero
// and small lines. It prints zero amounts as they are, not blank. Names are printed in full.
ReportTable budgetGridTable(const std::vector<BudgetLine>& lines, BudgetTab tab, BudgetFilter filter,
                            const BudgetTotals& totals, const QString& unitName) {
    ReportTable t;
    t.caption =
        tab == BudgetTab::CurrentYear ? QStringLiteral("当年度予算書") : QStringLiteral("次年度予算書");
    t.header.title = t.caption;
    t.header.unitName = unitName;
    using K = BudgetGridColumn::Kind;
    for (const BudgetGridColumn& c : budgetGridColumns(tab)) {
        const bool amount = c.kind == K::Amount;
        t.columns.push_back({.caption = c.caption,
                             .kind = amount ? ReportColumnKind::Amount : ReportColumnKind::Text,
                             .width = c.kind == K::Name ? 190.0 : 90.0});
    }
    for (const BudgetLine& l : lines) {
        if (!inFilter(l, filter))
            continue;
        ReportTable::Row row;
        for (const BudgetGridColumn& c : budgetGridColumns(tab)) {
            switch (c.kind) {
            case K::Code:
                row.cells.push_back(ReportCell::ofText(l.code));
                break;
            case K::Name:
                row.cells.push_back(ReportCell::ofText(l.name));
                break;
            case K::Amount:
                row.cells.push_back(ReportCell::ofAmount(l[c.column]));
                break;
            case K::Note:
                row.cells.push_back(ReportCell::ofText(l.note));
                break;
            case K::Note2:
                row.cells.push_back(ReportCell::ofText(l.note2));
                break;
            }
        }
        // Lines that are not input lines get blue text, the same as on the screen grid.
        if (!l.isInput())
            row.gridText = QColor(Qt::blue);
        t.rows.push_back(std::move(row));
    }
    const bool current = tab == BudgetTab::CurrentYear;
    // The two totals follow the tab: debit and credit for the current year, nextDebit and
    // nextCredit for the next year.
    t.summary = {{QStringLiteral("予算の借方合計"),
                  ReportCell::ofAmount(current ? totals.debit : totals.nextDebit), kEveryOutput},
                 {QStringLiteral("予算の貸方合計"),
                  ReportCell::ofAmount(current ? totals.credit : totals.nextCredit), kEveryOutput}};
    return t;
}

} // namespace k9::budget
