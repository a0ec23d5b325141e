// SPDX-License-Identifier: GPL-3.0-or-later
// The per-unit breakdown: one engine run per column of the total, the row totals, the
// subtotal columns and the finishing, stored in Bumonbetu and Bumonbetu2.
#include "statements/breakdown.h"

#include "engine/activitytotals.h"
#include "engine/engineerrors.h"
#include "engine/enginemessages.h"
#include "engine/fundtotals.h"
#include "engine/postingrules.h"
#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/rowkey.h"
#include "store/session.h"
#include "store/units.h"
#include "store/yearheader.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace k9 {
namespace {

using totals::ChartLine;
using totals::Col;

// Replaces each ASCII digit with its fullwidth form by shifting it onto U+FF10, so 12 becomes
// "１２". Every character is shifted as a digit, so n is expected to be non-negative.
QString wideNumber(int n) {
    QString s = QString::number(n);
    for (QChar& ch : s)
        ch = QChar(ch.unicode() - u'0' + 0xFF10);
    return s;
}

// Builds a stored column name from a group prefix and a 1-based column number. For example, ("部門",
// 3) gives "部門３", which matches the names moneyColumns lists.
QString groupColumn(const char* prefix, int c) {
    return QString::fromUtf8(prefix) + wideNumber(c);
}

// A column of the layout that an engine run fills: a unit in the total or the elimination
// column (kind 1); subtotal columns are added afterwards.
bool isBookColumn(const TotalColumn& column) {
    return column.kind == 1;
}

QString trimmedCode(const QString& code) {
    return code.trimmed();
}

// The chart line as the column's engine run starts it: the column's own opening balance and
// budget, every other amount empty. The fund lines carry next year's budget in the column of
// the previous year's budget, which the roll-ups add like every other column.
totals::ChartRows columnChart(const totals::ChartRows& chart, const ColumnValues& v) {
    // Copies the chart's structure, then clears every amount and ratio. Only the column's own
    // values are put back. A column with no values, or with vectors shorter than the chart, leaves
    // the remaining lines with empty openings and budgets.
    totals::ChartRows out;
    out.subAccounts = chart.subAccounts;
    out.accounts = chart.accounts;
    for (size_t i = 0; i < out.accounts.size(); ++i) {
        ChartLine& line = out.accounts[i];
        line.amounts = {};
        line.ratio.reset();
        if (i < v.openings.size())
            line.amounts[Col::Opening] = v.openings[i];
        if (i < v.budgets.size())
            line.amounts[Col::Budget] = v.budgets[i];
    }
    out.fundLines = chart.fundLines;
    for (size_t i = 0; i < out.fundLines.size(); ++i) {
        ChartLine& line = out.fundLines[i];
        line.amounts = {};
        line.ratio.reset();
        if (i < v.fundBudgets.size())
            line.amounts[Col::Budget] = v.fundBudgets[i];
        if (i < v.fundNextBudgets.size())
            line.amounts[Col::PriorBudget] = v.fundNextBudgets[i];
    }
    return out;
}

// One column's run: the accounts and fund lines as the engine posts them.
struct ColumnRun {
    // The column's starting chart, built by columnChart. accounts and fundLines below start from
    // it and then take the column's journal postings.
    totals::ChartRows chart; // the column's opening values
    std::vector<ChartLine> accounts;
    std::vector<ChartLine> fundLines;
};

// Copies only the identity and flags of a chart line. Every amount starts empty and is filled per
// column by computeBreakdown.
BreakdownLine lineOf(const ChartLine& l) {
    BreakdownLine b;
    b.sNo = l.sNo;
    b.code = QString::fromStdString(l.code);
    b.name = l.name;
    b.flgA = l.flgA;
    b.flgB = l.flgB;
    b.flgC = l.flgC;
    b.flgE = l.flgE;
    b.flgG = l.flgG;
    b.flgH = l.flgH;
    return b;
}

// The row totals: the unit columns and the elimination column (kind 1); subtotal columns never
// count. Fund lines also sum their budgets and next year's budgets.
void addRowTotals(BreakdownLine& line, const TotalLayout& layout, bool fundLine) {
    // Sums start empty, and each cell goes in through orZero. The result of zeroAsEmpty is then
    // stored, so a row whose unit columns cancel out (100 and −100) is stored as an empty total
    // until finishBreakdownLine turns it into 0. On account lines the balances cells hold opening
    // balances, which are never summed.
    Money total, budget, next;
    for (int c = 0; c < layout.columnCount() && c < kBreakdownColumns; ++c) {
        if (!isBookColumn(layout.columns[static_cast<size_t>(c)]))
            continue;
        total = total + line.figures[c].orZero();
        budget = budget + line.budgets[c].orZero();
        next = next + line.balances[c].orZero();
    }
    line.total = total.zeroAsEmpty();
    if (fundLine) {
        line.budget = budget.zeroAsEmpty();
        line.before = next.zeroAsEmpty();
    }
}

// A subtotal column of kind 3 adds the unit columns to its right up to the next subtotal
// column of either kind; one of kind 2 those up to the next subtotal column of kind 2. The
// elimination column is never part of a subtotal.
void addSubtotalColumns(BreakdownCells& cells, const TotalLayout& layout) {
    // p collects unit columns since the last subtotal of either kind, and q collects them since
    // the last kind-2 subtotal. The scan runs from right to left, so each subtotal sees only the
    // columns to its right.
    Money p = Money::zero();
    Money q = Money::zero();
    // Starting at columnCount()−1 visits index columnCount()−2 first, so the last layout column,
    // the elimination column, is never added. Example layout [kind 2, kind 3, A=10, B=5, kind 3,
    // C=7, elimination]: the right kind 3 gets 7, the left kind 3 gets 15 and the kind 2 gets 22.
    for (int c = std::min(layout.columnCount() - 1, kBreakdownColumns); c >= 1; --c) {
        const TotalColumn& column = layout.columns[static_cast<size_t>(c - 1)];
        Money& cell = cells[static_cast<size_t>(c - 1)];
        // A unit column counts toward both running sums. A kind-3 subtotal's result is never fed
        // into q, so a kind-2 subtotal adds unit cells only and never counts them twice.
        if (column.kind == 1) {
            p = p + cell.orZero();
            q = q + cell.orZero();
        } else if (column.kind == 3) {
            cell = p;
            p = Money::zero();
        } else if (column.kind == 2) {
            cell = q;
            q = Money::zero();
            p = Money::zero();
        }
    }
}

} // namespace

// The finishing of a row: amounts of lines FlgA 0–8 (as text, so 10 and 11 too) that are empty
// become 0 in the totals and in the columns of the layout; columns beyond the layout are empty;
// heading lines (FlgA blank or 9) carry no amounts at all.
void finishBreakdownLine(BreakdownLine& line, const TotalLayout& layout) {
    // The number of layout columns that exist in the stored row, capped at the 20 stored places.
    const int count = std::min(layout.columnCount(), kBreakdownColumns);
    const bool heading = !line.flgA || *line.flgA == 9;
    // compareLevelText compares the levels as text, which is why FlgA 10 and 11 fall inside the
    // range from "0" to "8". Lines that are neither headings nor in this range keep their amounts
    // as they are.
    const bool figures =
        totals::compareLevelText(line.flgA, "0") >= 0 && totals::compareLevelText(line.flgA, "8") <= 0;
    for (BreakdownCells* group : {&line.figures, &line.budgets, &line.balances})
        for (int c = 0; c < kBreakdownColumns; ++c) {
            Money& cell = (*group)[static_cast<size_t>(c)];
            if (heading || c >= count)
                cell = Money();
            else if (figures)
                cell = cell.orZero();
        }
    // The same rule applies to the row-level amounts. A heading's totals are cleared, and a figure
    // line's empty totals become 0.
    for (Money* m : {&line.total, &line.budget, &line.before, &line.variance})
        *m = heading ? Money() : figures ? m->orZero() : *m;
}

void WorkColumnJournal::forEach(const ColumnJournalVisitor& visit) {
    // Reads every journal row of denpyou1 in table order with a single statement.
    Statement read =
        m_www.prepare(QStringLiteral("SELECT %1 FROM \"denpyou1\"").arg(journalrow::selectList()));
    // One JournalLine is reused for every row. The visitor gets a reference that the next step
    // overwrites, so a visitor that keeps a line must copy it.
    totals::JournalLine line;
    while (read.step()) {
        totals::readJournalLine(read, line);
        // FlgT is passed on unchanged as the 1-based column. computeBreakdown drops values outside
        // the columns it runs.
        visit(read.int32(journalrow::FlgT), line);
    }
}

std::vector<ColumnValues> readColumnValues(Database& aaa, const totals::ChartRows& chart,
                                           const TotalLayout& layout) {
    // The loop walks backwards, so each insert replaces the one from a later line. When a code
    // occurs twice in the chart, the first line wins.
    QHash<QString, int> accountAt;
    for (int i = static_cast<int>(chart.accounts.size()) - 1; i >= 0; --i)
        accountAt.insert(QString::fromStdString(chart.accounts[static_cast<size_t>(i)].code), i);
    // Fund lines are keyed by FlgC and the code together, for example "1/ABC". The same backward
    // walk keeps the first matching line.
    QHash<QString, int> fundAt; // "FlgC/code" → the first line in SNo order
    for (int i = static_cast<int>(chart.fundLines.size()) - 1; i >= 0; --i) {
        const ChartLine& l = chart.fundLines[static_cast<size_t>(i)];
        fundAt.insert(QString::number(l.flgC) + u'/' + QString::fromStdString(l.code), i);
    }
    const size_t accounts = chart.accounts.size();
    const size_t funds = chart.fundLines.size();
    // Gives one ColumnValues per layout column, each sized to the chart with empty amounts.
    // Subtotal columns keep this empty state.
    std::vector<ColumnValues> out(static_cast<size_t>(layout.columnCount()));
    for (ColumnValues& v : out) {
        v.openings.assign(accounts, Money());
        v.budgets.assign(accounts, Money());
        v.fundBudgets.assign(funds, Money());
        v.fundNextBudgets.assign(funds, Money());
    }
    if (out.empty())
        return out;
    // The last layout column is taken as the elimination column. It receives only the negated
    // values below, never values of its own.
    ColumnValues& elimination = out.back();
    // Stops before the last column, so the elimination column is never read as a unit.
    for (int c = 0; c + 1 < layout.columnCount(); ++c) {
        const TotalColumn& column = layout.columns[static_cast<size_t>(c)];
        // Only unit columns (kind 1) for which isOwnUnit holds are read from the masters. Any
        // other column keeps empty values.
        if (column.kind != 1 || !isOwnUnit(column.unit))
            continue;
        ColumnValues& v = out[static_cast<size_t>(c)];
        Statement st = aaa.prepare(
            QStringLiteral("SELECT \"code\",\"期首繰越\",\"予算\" FROM \"Mkamoku\" WHERE \"B_ID\"=?1"));
        st.bind(1, column.unit);
        while (st.step()) {
            // Master codes are trimmed before the lookup, and codes not in the total's chart are
            // skipped. If a unit has the same code twice, the later row's values win.
            const auto at = accountAt.constFind(trimmedCode(st.text(0)));
            if (at == accountAt.constEnd())
                continue;
            const auto i = static_cast<size_t>(*at);
            v.openings[i] = st.money(1);
            v.budgets[i] = st.money(2);
            // On inter-unit accounts (FlgG 30), each unit's amount is subtracted in the
            // elimination column. Units A with 500 and B with 300 give −800 there.
            if (chart.accounts[i].flgG == 30) {
                elimination.openings[i] = elimination.openings[i] - st.money(1).orZero();
                elimination.budgets[i] = elimination.budgets[i] - st.money(2).orZero();
            }
        }
        Statement fund =
            aaa.prepare(QStringLiteral("SELECT IFNULL(\"FlgC\",0),\"code\",\"予算\",\"次年度予算\" "
                                       "FROM \"Mkamoku2\" WHERE \"B_ID\"=?1"));
        fund.bind(1, column.unit);
        while (fund.step()) {
            // Blank codes and the "*****" code are skipped before the lookup.
            const QString code = trimmedCode(fund.text(1));
            if (code.isEmpty() || code == QLatin1String("*****"))
                continue;
            const auto at = fundAt.constFind(QString::number(fund.integer(0)) + u'/' + code);
            if (at == fundAt.constEnd())
                continue;
            const auto i = static_cast<size_t>(*at);
            // Several master rows can map onto the same fund line. The first row's value is taken
            // as it is, and later rows add on, so rows of 100 and 50 give 150.
            v.fundBudgets[i] =
                v.fundBudgets[i].isEmpty() ? fund.money(2) : v.fundBudgets[i] + fund.money(2).orZero();
            v.fundNextBudgets[i] = v.fundNextBudgets[i].isEmpty()
                                       ? fund.money(3)
                                       : v.fundNextBudgets[i] + fund.money(3).orZero();
            // Inter-unit fund lines (FlgG 30) are subtracted in the elimination column in the same
            // way as the accounts above.
            if (chart.fundLines[i].flgG == 30) {
                elimination.fundBudgets[i] = elimination.fundBudgets[i] - fund.money(2).orZero();
                elimination.fundNextBudgets[i] = elimination.fundNextBudgets[i] - fund.money(3).orZero();
            }
        }
    }
    return out;
}

Breakdown computeBreakdown(const totals::ChartRows& chart, const TotalLayout& layout,
                           const std::vector<ColumnValues>& values, ColumnJournal& journal,
                           const totals::Period& period, const totals::VoucherOptions& options) {
    // Only the first 20 layout columns can be stored, so columns past that are never run.
    const int count = std::min(layout.columnCount(), kBreakdownColumns);
    const totals::PostingRules rules(chart, period, options);
    std::vector<std::optional<ColumnRun>> runs(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) {
        if (!isBookColumn(layout.columns[static_cast<size_t>(c)]))
            continue;
        // Only unit and elimination columns get a run. Subtotal columns stay as nullopt, and
        // journal lines aimed at them are ignored.
        ColumnRun& run = runs[static_cast<size_t>(c)].emplace();
        // A column beyond the values given starts from an empty ColumnValues, with no openings or
        // budgets.
        run.chart = columnChart(chart, c < static_cast<int>(values.size()) ? values[static_cast<size_t>(c)]
                                                                           : ColumnValues{});
        run.accounts = totals::openingAccounts(run.chart.accounts);
        run.fundLines = totals::openingFundLines(run.chart.fundLines);
    }

    // Holds the SNo of each journal line whose account postings came back faulty.
    std::vector<long long> faults;
    // FlgT is 1-based, so column 1 maps to runs[0]. Lines outside 1…count, or aimed at a column
    // without a run, are skipped.
    journal.forEach([&](int column, const totals::JournalLine& line) {
        if (column < 1 || column > count || !runs[static_cast<size_t>(column - 1)])
            return;
        ColumnRun& run = *runs[static_cast<size_t>(column - 1)];
        const totals::LinePostings postings = rules.accountPostings(line);
        // Once any line has been recorded, no further postings are applied. The scan still
        // continues so that every such line is collected, and the failing line itself is never
        // posted.
        if (postings.faulty)
            faults.push_back(line.sNo);
        if (!faults.empty())
            return;
        for (const totals::Posting& p : postings)
            if (p.target == totals::Posting::Target::Account || p.target == totals::Posting::Target::Transfer)
                totals::applyPosting(run.accounts[static_cast<size_t>(p.index)], p, postings.movement());
        // Fund postings are applied in full. Account postings are limited to the Account and
        // Transfer targets.
        const totals::LinePostings fund = rules.fundPostings(line);
        for (const totals::Posting& p : fund)
            totals::applyFundPosting(run.fundLines[static_cast<size_t>(p.index)], p, fund.movement());
    });
    // Duplicate SNos are sorted and removed before the throw. Nothing is built and nothing is
    // written.
    if (!faults.empty()) {
        std::sort(faults.begin(), faults.end());
        faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
        throw InvalidSubAccountError(std::move(faults));
    }

    // Output lines follow the chart's order and take its codes, names and flags. Cells are filled
    // by chart position, so each run's lines are read at the same index as the chart's lines.
    Breakdown out;
    out.layout = layout;
    out.accounts.reserve(chart.accounts.size());
    for (const ChartLine& l : chart.accounts)
        out.accounts.push_back(lineOf(l));
    out.fundLines.reserve(chart.fundLines.size());
    for (const ChartLine& l : chart.fundLines)
        out.fundLines.push_back(lineOf(l));
    for (int c = 0; c < count; ++c) {
        auto& run = runs[static_cast<size_t>(c)];
        if (!run)
            continue;
        // The accounts are finished first, because finishFundFigures is given the finished
        // accounts of the same run.
        totals::finishAccountFigures(run->accounts);
        totals::finishFundFigures(run->fundLines, run->accounts);
        // Each account line stores its closing figure, budget and opening balance.
        for (size_t i = 0; i < out.accounts.size(); ++i) {
            const totals::Amounts& a = run->accounts[i].amounts;
            out.accounts[i].figures[static_cast<size_t>(c)] = a[Col::Closing];
            out.accounts[i].budgets[static_cast<size_t>(c)] = a[Col::Budget];
            out.accounts[i].balances[static_cast<size_t>(c)] = a[Col::Opening];
        }
        // For a fund line, the balances group stores PriorBudget, where columnChart placed next
        // year's budget.
        for (size_t i = 0; i < out.fundLines.size(); ++i) {
            const totals::Amounts& a = run->fundLines[i].amounts;
            out.fundLines[i].figures[static_cast<size_t>(c)] = a[Col::Closing];
            out.fundLines[i].budgets[static_cast<size_t>(c)] = a[Col::Budget];
            out.fundLines[i].balances[static_cast<size_t>(c)] = a[Col::PriorBudget];
        }
    }
    // The order of the steps matters. Row totals read only the unit cells, subtotals are then
    // written, and the finishing runs last. Finishing blanks the heading lines and the places
    // beyond the layout, and it sets empty figure cells to 0.
    for (auto* lines : {&out.accounts, &out.fundLines}) {
        const bool fund = lines == &out.fundLines;
        for (BreakdownLine& line : *lines) {
            addRowTotals(line, layout, fund);
            for (BreakdownCells* group : {&line.figures, &line.budgets, &line.balances})
                addSubtotalColumns(*group, layout);
            finishBreakdownLine(line, layout);
        }
    }
    return out;
}

} // namespace k9

namespace k9 {
namespace {

// Lists 64 names in a fixed order: the four row amounts, then 部門１…２０, 予算１…２０ and 残高１…２０. bindLine
// and loadLines rely on this same order.
QStringList moneyColumns() {
    QStringList c = {QStringLiteral("予算"), QStringLiteral("前残高"), QStringLiteral("部門合計"),
                     QStringLiteral("予算差異")};
    for (const char* prefix : {"部門", "予算", "残高"})
        for (int i = 1; i <= kBreakdownColumns; ++i)
            c << groupColumn(prefix, i);
    return c;
}

void bindLine(Statement& st, const BreakdownLine& line) {
    // Parameters are numbered from 1 in moneyColumns order, ending at 64 for 残高２０.
    int i = 1;
    for (Money m : {line.budget, line.before, line.total, line.variance})
        st.bindMoney(i++, m);
    for (const BreakdownCells* group : {&line.figures, &line.budgets, &line.balances})
        for (Money m : *group)
            st.bindMoney(i++, m);
}

// Assigns parameter n+1 to the nth money column, so the WHERE clause must use the next number, 65.
QString updateSql(const QString& table, const QString& where) {
    QStringList sets;
    const QStringList cols = moneyColumns();
    for (int i = 0; i < cols.size(); ++i)
        sets << quoteId(cols[i]) + QStringLiteral("=?") + QString::number(i + 1);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteId(table), sets.join(u','), where);
}

// The flags of a stored row, for a row the total's chart lacks.
BreakdownLine storedFlags(const Statement& st, int first) {
    // Reads the stored FlgA, which may be null, then FlgB and FlgC from consecutive result columns
    // starting at first.
    BreakdownLine line;
    if (!st.isNull(first))
        line.flgA = st.int32(first);
    line.flgB = st.int32(first + 1);
    line.flgC = st.int32(first + 2);
    return line;
}

// Writes the accounts into Bumonbetu by code; a row the total's chart lacks gets a finished
// empty row.
void storeAccounts(Database& www, const Breakdown& b) {
    // QHash::insert replaces an existing entry, so when the breakdown has two lines with the same
    // code, the later one is written.
    QHash<QString, const BreakdownLine*> byCode;
    for (const BreakdownLine& line : b.accounts)
        byCode.insert(line.code, &line);
    struct Target {
        RowKey key;
        QString code;
        BreakdownLine flags;
    };
    // Every row is read before any update, and the select statement's scope closes before the
    // updates run.
    std::vector<Target> targets;
    {
        Statement st =
            www.prepare(QStringLiteral("SELECT %1,\"code\",\"FlgA\",\"FlgB\",\"FlgC\" FROM \"Bumonbetu\"")
                            .arg(rowKeyColumn()));
        while (st.step())
            targets.push_back({st.rowKey(0), st.text(1).trimmed(), storedFlags(st, 2)});
    }
    const QStringList cols = moneyColumns();
    Statement update =
        www.prepare(updateSql(QStringLiteral("Bumonbetu"), rowKeyIs(static_cast<int>(cols.size()) + 1)));
    for (Target& t : targets) {
        // Stored codes are trimmed before the lookup. A row with no matching line is written as
        // its own flags finished empty: a heading is cleared, and a FlgA 0–8 row gets 0 in the
        // layout's columns.
        const BreakdownLine* line = byCode.value(t.code);
        if (!line) {
            finishBreakdownLine(t.flags, b.layout);
            line = &t.flags;
        }
        update.reset();
        bindLine(update, *line);
        // The row key is bound as parameter 65, after the 64 money columns.
        update.bindRowKey(static_cast<int>(cols.size()) + 1, t.key);
        update.run();
    }
}

// Writes the fund-statement lines into Bumonbetu2 by SNo.
void storeFundLines(Database& www, const Breakdown& b) {
    // emplace leaves an existing entry in place, so when SNo values repeat, the first line is
    // written.
    std::map<long long, const BreakdownLine*> bySNo;
    for (const BreakdownLine& line : b.fundLines)
        bySNo.emplace(line.sNo, &line);
    struct Target {
        long long sNo;
        BreakdownLine flags;
    };
    std::vector<Target> targets;
    {
        Statement st =
            www.prepare(QStringLiteral("SELECT \"SNo\",\"FlgA\",\"FlgB\",\"FlgC\" FROM \"Bumonbetu2\""));
        while (st.step())
            targets.push_back({st.integer(0), storedFlags(st, 1)});
    }
    const QStringList cols = moneyColumns();
    // The SNo of the row is bound after the money columns, as parameter 65.
    Statement update = www.prepare(
        updateSql(QStringLiteral("Bumonbetu2"), QStringLiteral("\"SNo\"=?%1").arg(cols.size() + 1)));
    for (Target& t : targets) {
        const auto it = bySNo.find(t.sNo);
        const BreakdownLine* line = it == bySNo.end() ? nullptr : it->second;
        if (!line) {
            finishBreakdownLine(t.flags, b.layout);
            line = &t.flags;
        }
        update.reset();
        bindLine(update, *line);
        update.bind(static_cast<int>(cols.size()) + 1, t.sNo);
        update.run();
    }
}

std::vector<BreakdownLine> loadLines(Database& www, const QString& table, bool fund) {
    const QStringList cols = moneyColumns();
    QStringList quoted;
    for (const QString& c : cols)
        quoted << quoteId(c);
    // Result positions are: 0 SNo (a constant 0 for accounts), 1 code, 2 name, 3–8 flags, then the
    // 64 money columns from position 9. Accounts are ordered by code and fund lines by SNo.
    Statement st = www.prepare(
        QStringLiteral(
            "SELECT %1,\"code\",\"科目名\",\"FlgA\",\"FlgB\",\"FlgC\",\"FlgE\",\"FlgG\",\"FlgH\",%2 FROM %3 "
            "ORDER BY %4")
            .arg(fund ? QStringLiteral("\"SNo\"") : QStringLiteral("0"), quoted.join(u','), quoteId(table),
                 fund ? QStringLiteral("\"SNo\"") : QStringLiteral("\"code\"")));
    std::vector<BreakdownLine> out;
    while (st.step()) {
        BreakdownLine l;
        l.sNo = st.integer(0);
        l.code = st.text(1).trimmed();
        l.name = st.text(2);
        if (!st.isNull(3))
            l.flgA = st.int32(3);
        l.flgB = st.int32(4);
        l.flgC = st.int32(5);
        l.flgE = st.int32(6);
        l.flgG = st.int32(7);
        l.flgH = st.int32(8);
        // The money columns start at position 9 and are read in moneyColumns order.
        int i = 9;
        for (Money* m : {&l.budget, &l.before, &l.total, &l.variance})
            *m = st.money(i++);
        for (BreakdownCells* group : {&l.figures, &l.budgets, &l.balances})
            for (Money& m : *group)
                m = st.money(i++);
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace

void runBreakdown(Session& session, const PeriodChoice& choice) {
    // All checks run before anything is written: the period, the fiscal-year start, the selected
    // total and a layout that takes units.
    checkPeriodChoice(choice);
    if (!session.fiscalYearStart.isValid())
        throw PeriodError(engine_text::noFiscalYearStart());
    checkPeriodInFiscalYear(choice, session.fiscalYearStart);
    if (session.currentUnit != kTotalUnit)
        throw K9Error(QStringLiteral("総括表は合計の会計を選択して作ってください。"));
    const TotalLayout layout = readTotalLayout(session.aaa);
    if (!layout.takesUnits())
        throw EmptyTotalError();
    // Any pending journal of the total is written before the chart and the journal are read, so
    // the run sees it.
    writePendingWorkJournal(session);
    // The cache scope stays open until the function returns, covering every read and write of the
    // work folder below.
    totals::WorkCacheScope cache(session.www);
    const totals::ChartRows chart = totals::loadWorkChart(session.www);
    const std::vector<ColumnValues> values = readColumnValues(session.aaa, chart, layout);
    WorkColumnJournal journal(session.www);
    const totals::Period period = totals::Period::of(session.fiscalYearStart, choice.from, choice.to);
    // computeBreakdown can throw before the transaction opens. In that case the work folder and
    // the session's voucher modes stay as before.
    const Breakdown b = computeBreakdown(chart, layout, values, journal, period,
                                         {choice.adjustingMode, choice.unsettledMode});
    Transaction tx(session.www);
    totals::storePeriod(session.www, session.fiscalYearStart, choice.from, choice.to);
    storeAccounts(session.www, b);
    storeFundLines(session.www, b);
    tx.commit();
    // The session's voucher modes change only after the commit succeeds.
    session.adjustingVoucherMode = choice.adjustingMode;
    session.unsettledVoucherMode = choice.unsettledMode;
}

Breakdown loadBreakdown(Session& session) {
    Breakdown b;
    b.layout = readTotalLayout(session.aaa);
    const YearHeader h = readYearHeader(session.www);
    // The session's fiscal-year start is preferred. The work Head's date is used only when the
    // session has none.
    b.fiscalYearStart = session.fiscalYearStart.isValid() ? session.fiscalYearStart : h.fiscalYearStart;
    b.from = h.periodFrom;
    b.to = h.periodTo;
    // The facility name from the work Head is used as the total's heading. When it is blank, the
    // name of the session's current unit is used.
    b.totalName = h.facilityName.isEmpty() ? session.currentUnitName : h.facilityName;
    b.adjustingMode = session.adjustingVoucherMode;
    b.accounts = loadLines(session.www, QStringLiteral("Bumonbetu"), false);
    b.fundLines = loadLines(session.www, QStringLiteral("Bumonbetu2"), true);
    return b;
}

void prepareBreakdown(Session& session) {
    consolidateFromRegister(session, {}, kScreenTotalJournal);
}

} // namespace k9
