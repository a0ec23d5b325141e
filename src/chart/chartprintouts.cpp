// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartprintouts.h"

#include "output/reportheader.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/tabledefs.h"
#include "store/textutil.h"

#include <array>
#include <optional>

namespace k9::chartprint {
namespace {

// The flags the check list carries, in its column order.
constexpr std::array<const char*, 7> kCheckFlags = {"FlgA", "FlgB", "FlgC", "FlgE", "FlgD", "FlgG", "FlgH"};

// Built once on first call. Each of the three sides (none, "L", "R") adds nine columns: code,
// kamoku, then the seven flags in kCheckFlags order. That makes 27 columns keyed by code. The side
// is a suffix on code and kamoku but a prefix on the flags: "codeL", "kamokuL", "LFlgA" … "LFlgH".
// The insert in buildLinkCheckList binds values in exactly this order.
const TableDef& linkCheckDef() {
    static const TableDef t = [] {
        std::vector<ColumnDef> c;
        for (const QString& side : {QString(), QStringLiteral("L"), QStringLiteral("R")}) {
            c.push_back({side.isEmpty() ? QStringLiteral("code") : QStringLiteral("code") + side,
                         QStringLiteral("CHARACTER"), 5});
            c.push_back({side.isEmpty() ? QStringLiteral("kamoku") : QStringLiteral("kamoku") + side,
                         QStringLiteral("CHARACTER"), 40});
            for (const char* f : kCheckFlags)
                c.push_back({side + QString::fromUtf8(f), QStringLiteral("INTEGER"), 0});
        }
        return TableDef{QStringLiteral("WTBL"), c, {QStringLiteral("code")}, {}};
    }();
    return t;
}

// One chart line's code, name and the check list's flags (blank flags stay blank).
struct CheckLine {
    QString code;
    QString name;
    // Indexed like kCheckFlags. A NULL column gives an invalid QVariant, which binds as NULL again
    // when the line is written to WTBL.
    std::array<QVariant, 7> flags;
};

// The quoted, comma-joined flag names. Spliced after code and name in a SELECT, they put the flags
// at result columns 2 to 8.
QString flagColumns() {
    QStringList c;
    for (const char* f : kCheckFlags)
        c << QLatin1Char('"') + QString::fromUtf8(f) + QLatin1Char('"');
    return c.join(QLatin1Char(','));
}

// Expects code at `first`, name at `first + 1` and the seven flags in kCheckFlags order right
// after them, as flagColumns lays them out.
CheckLine readCheckLine(const Statement& st, int first) {
    CheckLine l{st.text(first), st.text(first + 1), {}};
    for (int i = 0; i < 7; ++i)
        l.flags[static_cast<std::size_t>(i)] =
            st.isNull(first + 2 + i) ? QVariant() : QVariant(st.integer(first + 2 + i));
    return l;
}

// A NULL flag prints as an empty cell rather than 0, so unset flags stay visibly blank.
ReportCell flagCell(const Statement& st, int i) {
    return st.isNull(i) ? ReportCell::empty() : ReportCell::ofInteger(st.integer(i));
}

ReportTable::Column textColumn(const QString& caption, double width) {
    return {.caption = caption, .width = width};
}
// Flags print centred; the default width of 34 applies to the two plain chart lists.
ReportTable::Column flagColumn(const QString& caption, double width = 34) {
    return {.caption = caption,
            .kind = ReportColumnKind::Integer,
            .width = width,
            .printAlign = Qt::AlignHCenter | Qt::AlignVCenter};
}

// The title serves both as the table's caption and as the printed header's title, overriding
// whatever title `header` carried.
ReportTable listTable(const QString& title, const ReportHeader& header) {
    ReportTable t;
    t.caption = title;
    t.header = header;
    t.header.title = title;
    return t;
}

} // namespace

QString linkCheckTitle() {
    return QStringLiteral("勘定科目と資金収支科目との連携チェック表");
}
QString accountsTitle() {
    return QStringLiteral("総勘定科目の一覧表");
}
QString fundLinesTitle() {
    return QStringLiteral("資金収支科目の一覧表");
}
QString subAccountsTitle() {
    return QStringLiteral("補助勘定科目の一覧表");
}

// Starts from the unit's header and clears the period and the seals, since a chart list is not
// tied to a period.
ReportHeader chartReportHeader(Session& session, const QString& title) {
    ReportHeader h = unitReportHeader(session, title);
    h.periodFrom.clear();
    h.periodTo.clear();
    h.seals = {};
    return h;
}

// Reads kamoku2 once into memory, then pairs every kamoku row with its fund-statement lines by
// scanning that list, with no query per account.
void buildLinkCheckList(Database& chart, Database& www) {
    // The fund-statement lines once, in line order.
    struct FundLine {
        CheckLine line;
        std::optional<long long> flgC;
        std::optional<long long> flgH;
    };
    std::vector<FundLine> fund;
    {
        // Result columns: code 0, name 1, flags 2–8, then FlgC again at 9 and FlgH at 10. These
        // two are kept as optionals so that a NULL matches no side and no link number.
        Statement st =
            chart.prepare(QStringLiteral("SELECT code, \"科目名\", %1, FlgC, FlgH FROM kamoku2 ORDER BY SNo")
                              .arg(flagColumns()));
        while (st.step()) {
            FundLine f{readCheckLine(st, 0), {}, {}};
            if (!st.isNull(9))
                f.flgC = st.integer(9);
            if (!st.isNull(10))
                f.flgH = st.integer(10);
            fund.push_back(std::move(f));
        }
    }
    // The line of a code on one side: the first in line order, as the (FlgC, code) index finds it.
    const auto byCode = [&](long long side, const QString& code) -> const CheckLine* {
        for (const FundLine& f : fund)
            if (f.flgC == side && f.line.code == code)
                return &f.line;
        return nullptr;
    };

    // The drop, the new WTBL and every row below are committed together by the final commit.
    Transaction tx(www);
    dropTableIfExists(www, QStringLiteral("WTBL"));
    createTable(www, linkCheckDef());
    const QStringList names = linkCheckDef().columnNames();
    // Placeholders ?1…?27 are numbered in the order of columnNames(), so each bind position below
    // lands in the column of the same place in linkCheckDef.
    QStringList marks;
    for (int i = 1; i <= names.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    QStringList quotedNames;
    for (const QString& n : names)
        quotedNames << QLatin1Char('"') + n + QLatin1Char('"');
    Statement ins = www.prepare(QStringLiteral("INSERT INTO WTBL(%1) VALUES (%2)")
                                    .arg(quotedNames.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    Statement st = chart.prepare(
        QStringLiteral("SELECT code, \"科目名\", %1 FROM kamoku ORDER BY code").arg(flagColumns()));
    while (st.step()) {
        const CheckLine account = readCheckLine(st, 0);
        const CheckLine* left = nullptr;
        const CheckLine* right = nullptr;
        // Column 2 is FlgA. Only an input account (FlgA 0) is paired by code: the payment line of
        // the same code goes on the L side and the receipt line on the R side. A NULL FlgA pairs
        // nothing.
        if (!st.isNull(2) && st.integer(2) == 0) {
            left = byCode(0, account.code);
            right = byCode(1, account.code);
        }
        // Column 8 is FlgH. For values above 20, every fund line with the same FlgH overwrites
        // `right`, so the last one in SNo order wins. This also replaces a code match found above.
        // Example: account 41000 with FlgA 0 and FlgH 21 first gets the receipt line coded 41000,
        // which is then replaced by the last kamoku2 line with FlgH 21, if there is one.
        if (!st.isNull(8) && st.integer(8) > 20) {
            for (const FundLine& f : fund)
                if (f.flgH == st.integer(8))
                    right = &f.line;
        }
        ins.reset();
        int i = 1;
        // Each side takes nine parameters: code, name and seven flags. A missing side binds nine
        // NULLs, so `i` always ends at 28 and every placeholder is bound.
        for (const CheckLine* l : {&account, left, right}) {
            if (l) {
                ins.bindText(i++, l->code);
                ins.bindText(i++, l->name);
                for (const QVariant& v : l->flags)
                    ins.bind(i++, v);
            } else {
                for (int n = 0; n < 9; ++n)
                    ins.bindNull(i++);
            }
        }
        ins.run();
    }
    tx.commit();
}

// Only the account's code, name and flags A, B, C and E, plus the paired codes and names, are read
// back; the L and R flags stored in WTBL are not shown.
ReportTable linkCheckTable(Database& www, const ReportHeader& header) {
    ReportTable t = listTable(linkCheckTitle(), header);
    t.header.subtitle = QStringLiteral("FlgEは小科目フラグ");
    t.columns = {textColumn(QStringLiteral("Code"), 48),
                 textColumn(QStringLiteral("勘定科目名"), 150),
                 flagColumn(QStringLiteral("A"), 22),
                 flagColumn(QStringLiteral("B"), 22),
                 flagColumn(QStringLiteral("C"), 22),
                 flagColumn(QStringLiteral("E"), 22),
                 {.caption = QStringLiteral("借方Code"), .printCaption = QStringLiteral("Code"), .width = 48},
                 {.caption = QStringLiteral("借方科目"),
                  .printCaption = QStringLiteral("資金収支・借方科目"),
                  .width = 150},
                 {.caption = QStringLiteral("貸方Code"), .printCaption = QStringLiteral("Code"), .width = 48},
                 {.caption = QStringLiteral("貸方科目"),
                  .printCaption = QStringLiteral("資金収支・貸方科目"),
                  .width = 150}};
    Statement st = www.prepare(QStringLiteral("SELECT code, kamoku, FlgA, FlgB, FlgC, FlgE, codeL, kamokuL, "
                                              "codeR, kamokuR FROM WTBL ORDER BY code"));
    while (st.step()) {
        QString name = removeSpaces(st.text(1));
        if (!st.isNull(2)) {
            const long long a = st.integer(2);
            if (a == 0 || a == 1)
                name.prepend(QStringLiteral("　　"));
            else if (a == 2)
                name.prepend(QStringLiteral("　"));
        }
        t.rows.push_back(
            {.cells = {ReportCell::ofText(st.text(0)), ReportCell::ofText(name), flagCell(st, 2),
                       flagCell(st, 3), flagCell(st, 4), flagCell(st, 5), ReportCell::ofText(st.text(6)),
                       ReportCell::ofText(removeSpaces(st.text(7))), ReportCell::ofText(st.text(8)),
                       ReportCell::ofText(removeSpaces(st.text(9)))}});
    }
    return t;
}

// The SELECT order matches the captions: FlgE is shown under 小科目, FlgD under 補助科目 and FlgF under
// 消費税. Names are printed as stored, spaces included, unlike the check list.
ReportTable accountsTable(Database& chart, const ReportHeader& header) {
    ReportTable t = listTable(accountsTitle(), header);
    t.columns = {textColumn(QStringLiteral("科目ｺｰﾄﾞ"), 56), textColumn(QStringLiteral("勘定科目名"), 200),
                 flagColumn(QStringLiteral("FlgA")),         flagColumn(QStringLiteral("FlgB")),
                 flagColumn(QStringLiteral("FlgC")),         flagColumn(QStringLiteral("小科目")),
                 flagColumn(QStringLiteral("補助科目")),     flagColumn(QStringLiteral("FlgG")),
                 flagColumn(QStringLiteral("FlgH")),         flagColumn(QStringLiteral("消費税"))};
    Statement st = chart.prepare(QStringLiteral(
        "SELECT code, \"科目名\", FlgA, FlgB, FlgC, FlgE, FlgD, FlgG, FlgH, FlgF FROM kamoku ORDER BY code"));
    while (st.step()) {
        ReportTable::Row row{.cells = {ReportCell::ofText(st.text(0)), ReportCell::ofText(st.text(1))}};
        for (int i = 2; i <= 9; ++i)
            row.cells.push_back(flagCell(st, i));
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Ordered by line number (SNo), not by code. The six flags at columns 2–7 fill the six flag
// columns.
ReportTable fundLinesTable(Database& chart, const ReportHeader& header) {
    ReportTable t = listTable(fundLinesTitle(), header);
    t.columns = {textColumn(QStringLiteral("科目ｺｰﾄﾞ"), 56), textColumn(QStringLiteral("勘定科目名"), 200),
                 flagColumn(QStringLiteral("FlgA")),         flagColumn(QStringLiteral("FlgB")),
                 flagColumn(QStringLiteral("FlgC")),         flagColumn(QStringLiteral("小科目")),
                 flagColumn(QStringLiteral("FlgG")),         flagColumn(QStringLiteral("FlgH"))};
    Statement st = chart.prepare(QStringLiteral(
        "SELECT code, \"科目名\", FlgA, FlgB, FlgC, FlgE, FlgG, FlgH FROM kamoku2 ORDER BY SNo"));
    while (st.step()) {
        ReportTable::Row row{.cells = {ReportCell::ofText(st.text(0)), ReportCell::ofText(st.text(1))}};
        for (int i = 2; i <= 7; ++i)
            row.cells.push_back(flagCell(st, i));
        t.rows.push_back(std::move(row));
    }
    return t;
}

ReportTable subAccountsTable(Database& chart, const ReportHeader& header) {
    ReportTable t = listTable(subAccountsTitle(), header);
    t.columns = {textColumn(QStringLiteral("科目ｺｰﾄﾞ"), 56), textColumn(QStringLiteral("勘定科目名"), 180),
                 textColumn(QStringLiteral("補助科目ｺｰﾄﾞ"), 70),
                 textColumn(QStringLiteral("科　　目　　名"), 160)};
    t.page.tableShare = 0.8;
    // The LEFT JOIN keeps a sub-account whose account code has no kamoku row; its account-name
    // cell is then empty. Rows are sorted by account code, then by sub-account code.
    Statement st = chart.prepare(
        QStringLiteral("SELECT h.kamoku_CD, k.\"科目名\", h.hojo_CD, h.\"補助科目名\" FROM hojokamoku h "
                       "LEFT JOIN kamoku k ON k.code = h.kamoku_CD ORDER BY h.kamoku_CD, h.hojo_CD"));
    while (st.step())
        t.rows.push_back(
            {.cells = {ReportCell::ofText(st.text(0)), ReportCell::ofText(removeSpaces(st.text(1))),
                       ReportCell::ofText(st.text(2)), ReportCell::ofText(st.text(3))}});
    return t;
}

// Each of the three plain lists is read straight from `chart`. LinkCheck leaves the switch and
// reaches the build below, which rewrites WTBL in the session's work folder before the table is
// read back from it.
ReportTable chartListTable(Session& session, Database& chart, ChartList list) {
    switch (list) {
    case ChartList::Accounts:
        return accountsTable(chart, chartReportHeader(session, accountsTitle()));
    case ChartList::FundLines:
        return fundLinesTable(chart, chartReportHeader(session, fundLinesTitle()));
    case ChartList::SubAccounts:
        return subAccountsTable(chart, chartReportHeader(session, subAccountsTitle()));
    case ChartList::LinkCheck:
        break;
    }
    buildLinkCheckList(chart, session.www);
    return linkCheckTable(session.www, chartReportHeader(session, linkCheckTitle()));
}

} // namespace k9::chartprint
