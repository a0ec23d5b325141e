// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/statements.h"

#include "store/database.h"
#include "store/textutil.h"

#include <algorithm>
#include <map>

namespace k9 {
// Funds and any value outside the enum fall through to the receipts-and-payments caption, so the
// function always returns a caption.
QString statementCaption(StatementKind kind) {
    switch (kind) {
    case StatementKind::BalanceSheet:
        return QStringLiteral("貸借対照表");
    case StatementKind::NetAssets:
        return QStringLiteral("正味財産増減計算書");
    case StatementKind::Funds:
        break;
    }
    return QStringLiteral("収支計算書");
}

// The three lists are function statics built on the first call, so the returned reference stays
// valid for the life of the program. Each entry gives the field read, the grid title and the cell
// kind. The net-assets statement reads the 予算 field under the title "前年度".
const std::vector<StatementColumn>& statementColumns(StatementKind kind) {
    using K = StatementColumn::Kind;
    static const std::vector<StatementColumn> balance = {
        {QStringLiteral("科目名"), QStringLiteral("科　目　名"), K::Name},
        {QStringLiteral("残高合計"), QStringLiteral("当年度"), K::Amount},
        {QStringLiteral("前残高"), QStringLiteral("前年度"), K::Amount},
        {QStringLiteral("差異"), QStringLiteral("増    減"), K::Amount},
    };
    static const std::vector<StatementColumn> netAssets = {
        {QStringLiteral("科目名"), QStringLiteral("科　目　名"), K::Name},
        {QStringLiteral("残高合計"), QStringLiteral("当年度"), K::Amount},
        {QStringLiteral("予算"), QStringLiteral("前年度"), K::Amount},
        {QStringLiteral("差異"), QStringLiteral("増　　　　減"), K::Amount},
        {QStringLiteral("比"), QStringLiteral("比"), K::Ratio},
    };
    static const std::vector<StatementColumn> funds = {
        {QStringLiteral("科目名"), QStringLiteral("科　目　名"), K::Name},
        {QStringLiteral("予算"), QStringLiteral("予    算"), K::Amount},
        {QStringLiteral("残高合計"), QStringLiteral("決    算"), K::Amount},
        {QStringLiteral("差異"), QStringLiteral("差    異"), K::Amount},
        {QStringLiteral("比"), QStringLiteral("比"), K::Ratio},
    };
    switch (kind) {
    case StatementKind::BalanceSheet:
        return balance;
    case StatementKind::NetAssets:
        return netAssets;
    case StatementKind::Funds:
        break;
    }
    return funds;
}

// Head's dates and unit name are copied. The three line sets are moved in, so they stay in the
// kind order that Statements::of indexes.
Statements loadStatements(Database& www) {
    ReportChartLines loaded = loadReportChartLines(www);
    Statements out;
    out.fiscalYearStart = loaded.fiscalYearStart;
    out.from = loaded.from;
    out.to = loaded.to;
    out.unitName = loaded.unitName;
    out.lines = std::move(loaded.sets);
    return out;
}

// Only the balance sheet looks at 期首繰越 and 前残高. The other two kinds keep a line on 残高合計 or 予算
// alone, so a funds line with only a 差異 figure is hidden.
bool shownWhenZeroLinesHidden(const StatementLine& line, StatementKind kind) {
    // The balance sheet's compared column is 前残高; for a period that starts after the
    // fiscal-year start it differs from 期首繰越, and a line must not vanish while it shows a
    // figure there.
    if (kind == StatementKind::BalanceSheet)
        return notZero(line.closing) || notZero(line.opening) || notZero(line.before);
    return notZero(line.closing) || notZero(line.budget);
}

// With showZeroLines the whole tab is returned as a copy. Otherwise the filter keeps the chart's
// order.
std::vector<StatementLine> visibleStatementLines(const Statements& st, StatementKind kind,
                                                 bool showZeroLines) {
    const auto& all = st.of(kind);
    if (showZeroLines)
        return all;
    std::vector<StatementLine> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [kind](const StatementLine& l) { return shownWhenZeroLinesHidden(l, kind); });
    return out;
}

QString statementDisplayName(const StatementLine& line) {
    return textAfterSlash(line.name);
}

// Only FlgA 0, 1 and 2 indent. A blank, negative or higher level gets none. For example, FlgA 1
// with "現金 預金" gives two spaces and then the name with its blanks removed.
QString levelIndentedName(const QString& name, const std::optional<int>& flgA) {
    int indent = 0;
    if (flgA && *flgA >= 0 && *flgA < 3)
        indent = 3 - *flgA;
    return QString(indent, QChar(u' ')) + removeSpaces(name);
}

} // namespace k9
