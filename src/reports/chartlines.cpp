// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/chartlines.h"

#include "store/chartflags.h"
#include "store/database.h"
#include "store/yearheader.h"

namespace k9 {

std::vector<ReportChartLine> readChartLines(Database& www, const QString& sql) {
    std::vector<ReportChartLine> out;
    Statement st = www.prepare(sql);
    // Column indexes are looked up once by name before stepping. A column the query lacks yields a
    // negative index, which the explicit checks below test and the helpers are handed as is.
    const auto c = [&st](const QString& name) { return st.columnIndex(name); };
    const int code = c(QStringLiteral("code")), name = c(QStringLiteral("科目名"));
    const int a = c(QStringLiteral("FlgA")), b = c(QStringLiteral("FlgB")), cc = c(QStringLiteral("FlgC"));
    const int d = c(QStringLiteral("FlgD")), e = c(QStringLiteral("FlgE")), g = c(QStringLiteral("FlgG"));
    const int h = c(QStringLiteral("FlgH")), sNo = c(QStringLiteral("SNo"));
    const int initial = c(QStringLiteral("当初予算"));
    // The names are in the order of ReportChartLine::corrections, so corrections[i] receives 補正額
    // i+1.
    static const std::array<QString, 5> correctionNames = {
        QStringLiteral("補正額１"), QStringLiteral("補正額２"), QStringLiteral("補正額３"),
        QStringLiteral("補正額４"), QStringLiteral("補正額５")};
    std::array<int, 5> corrections{};
    for (std::size_t i = 0; i < corrections.size(); ++i)
        corrections[i] = c(correctionNames[i]);
    const int budget = c(QStringLiteral("予算")), opening = c(QStringLiteral("期首繰越"));
    const int before = c(QStringLiteral("前残高")), debit = c(QStringLiteral("借方"));
    const int credit = c(QStringLiteral("貸方")), closing = c(QStringLiteral("残高合計"));
    const int variance = c(QStringLiteral("差異")), ratio = c(QStringLiteral("比"));
    const int note = c(QStringLiteral("注記"));
    while (st.step()) {
        ReportChartLine l;
        l.code = textAt(st, code).trimmed();
        l.name = textAt(st, name);
        // flgA stays empty when the column is absent or NULL, unlike the other flags. That keeps
        // "no level" apart from level 0 for the emphasis and shading rules.
        if (a >= 0 && !st.isNull(a))
            l.flgA = static_cast<int>(st.integer(a));
        l.flgB = flagAt(st, b);
        l.flgC = flagAt(st, cc);
        l.flgD = flagAt(st, d);
        l.flgE = flagAt(st, e);
        l.flgG = flagAt(st, g);
        l.flgH = flagAt(st, h);
        // sNo is 0 when the column is absent or NULL.
        l.sNo = sNo < 0 || st.isNull(sNo) ? 0 : st.integer(sNo);
        l.initialBudget = moneyAt(st, initial);
        for (std::size_t i = 0; i < corrections.size(); ++i)
            l.corrections[i] = moneyAt(st, corrections[i]);
        l.budget = moneyAt(st, budget);
        l.opening = moneyAt(st, opening);
        l.before = moneyAt(st, before);
        l.debit = moneyAt(st, debit);
        l.credit = moneyAt(st, credit);
        l.closing = moneyAt(st, closing);
        l.variance = moneyAt(st, variance);
        // ratio stays empty when absent or NULL, so the grid shows a blank cell rather than a zero
        // ratio.
        if (ratio >= 0 && !st.isNull(ratio))
            l.ratio = st.real(ratio);
        l.note = textAt(st, note).trimmed();
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<ReportChartLine> readChartLineSet(Database& www, ChartLineSet set) {
    // Funds, and any value outside the enum, falls through to the kamoku2 query after the switch.
    switch (set) {
    case ChartLineSet::BalanceSheet:
        return readChartLines(
            www, QStringLiteral("SELECT * FROM \"kamoku\" WHERE \"FlgB\"=1 ORDER BY \"FlgC\", \"code\""));
    case ChartLineSet::NetAssets:
        return readChartLines(www,
                              QStringLiteral("SELECT * FROM \"kamoku\" WHERE \"FlgB\"=2 ORDER BY \"code\""));
    case ChartLineSet::Funds:
        break;
    }
    return readChartLines(www, QStringLiteral("SELECT * FROM \"kamoku2\" WHERE \"FlgB\"=2 ORDER BY \"SNo\""));
}

ReportChartLines loadReportChartLines(Database& www) {
    ReportChartLines out;
    const YearHeader h = readYearHeader(www);
    out.fiscalYearStart = h.fiscalYearStart;
    out.from = h.periodFrom;
    out.to = h.periodTo;
    out.unitName = h.facilityName.trimmed();
    // Sets are read by index 0 to kChartLineSetCount-1, so sets[i] holds the lines of the
    // ChartLineSet whose value is i. The head is read before any set.
    for (int i = 0; i < kChartLineSetCount; ++i)
        out.sets[static_cast<std::size_t>(i)] = readChartLineSet(www, static_cast<ChartLineSet>(i));
    return out;
}

Money lineAmount(const ReportChartLine& line, const QString& field) {
    // A linear scan over eight field names mapped to member pointers: "借方" returns line.debit. No
    // other name has an entry, including 補正額１ and 比.
    static const std::pair<QString, Money ReportChartLine::*> fields[] = {
        {QStringLiteral("予算"), &ReportChartLine::budget},
        {QStringLiteral("前残高"), &ReportChartLine::before},
        {QStringLiteral("借方"), &ReportChartLine::debit},
        {QStringLiteral("貸方"), &ReportChartLine::credit},
        {QStringLiteral("残高合計"), &ReportChartLine::closing},
        {QStringLiteral("差異"), &ReportChartLine::variance},
        {QStringLiteral("期首繰越"), &ReportChartLine::opening},
        {QStringLiteral("当初予算"), &ReportChartLine::initialBudget},
    };
    for (const auto& [name, member] : fields)
        if (name == field)
            return line.*member;
    return {};
}

QString lineCellText(const ReportChartLine& line, const LineColumn& column) {
    // Code and Name return the stored text, and Ratio is blank when the line has none. Amount
    // leaves the switch and formats the field's Money.
    switch (column.kind) {
    case LineColumn::Kind::Code:
        return line.code;
    case LineColumn::Kind::Name:
        return line.name;
    case LineColumn::Kind::Ratio:
        return line.ratio ? ratioText(*line.ratio) : QString();
    case LineColumn::Kind::Amount:
        break;
    }
    return lineAmount(line, column.field).format();
}

ReportCell chartLineCell(const ReportChartLine& line, const LineColumn& column) {
    // Amount and Ratio give typed cells. Code and Name leave the switch and become text cells
    // through lineCellText.
    switch (column.kind) {
    case LineColumn::Kind::Amount:
        return ReportCell::ofAmount(lineAmount(line, column.field));
    case LineColumn::Kind::Ratio:
        return ReportCell::ofRatio(line.ratio);
    case LineColumn::Kind::Code:
    case LineColumn::Kind::Name:
        break;
    }
    return ReportCell::ofText(lineCellText(line, column));
}

ReportTable::Column chartLineColumn(const LineColumn& column) {
    ReportTable::Column c;
    c.caption = column.title;
    // Code and Name columns keep the default kind of ReportTable::Column.
    switch (column.kind) {
    case LineColumn::Kind::Amount:
        c.kind = ReportColumnKind::Amount;
        break;
    case LineColumn::Kind::Ratio:
        c.kind = ReportColumnKind::Ratio;
        break;
    case LineColumn::Kind::Code:
    case LineColumn::Kind::Name:
        break;
    }
    return c;
}

void markChartLine(ReportTable::Row& row, const ReportChartLine& l, int shading) {
    // Emphasis is only raised to Subtotal; for other levels the row keeps whatever emphasis it
    // already had. The shading is an invalid QColor when the line is not grey.
    if (l.flgA && isTotalLevel(*l.flgA))
        row.emphasis = ReportEmphasis::Subtotal;
    row.bold = boldLine(l);
    row.shading = shadedLine(l, shading) ? reportShading() : QColor();
}

bool shadedLine(const ReportChartLine& l, int shading) {
    // Lines without FlgA are never grey, and neither is any line under a choice of 0 or below.
    // Under shading 2, FlgA 3 and 2 are grey, but FlgA 1 is not.
    if (!l.flgA || shading <= 0)
        return false;
    const int a = *l.flgA;
    return (a == 3 && shading >= 1) || (a == 2 && shading >= 2) || (a == 1 && shading >= 3);
}

bool boldLine(const ReportChartLine& l) {
    // A line is bold when its level reaches MajorTotal and is not the Heading level. A line
    // without FlgA is never bold.
    return l.flgA && *l.flgA >= static_cast<int>(LineLevel::MajorTotal) &&
           !isLevel(*l.flgA, LineLevel::Heading);
}

} // namespace k9
