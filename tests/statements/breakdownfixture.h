// SPDX-License-Identifier: GPL-3.0-or-later
// A small corporation's total for the breakdown tests, held in memory: the chart of the total
// and the lines of its journal, each with its column.
#pragma once

#include "engine/enginefixture.h"
#include "statements/breakdown.h"

#include <utility>
#include <vector>

namespace k9::test {

// Lines of the total's journal held in memory, each with its column.
class ListColumnJournal : public ColumnJournal {
public:
    void add(int column, std::initializer_list<J> js) {
        for (const J& j : js)
            m_lines.emplace_back(column, test::journal({j}));
    }
    void forEach(const ColumnJournalVisitor& visit) override {
        for (auto& [column, list] : m_lines)
            list.forEach([&](const totals::JournalLine& l) { visit(column, l); });
    }

private:
    std::vector<std::pair<int, totals::JournalLineList>> m_lines;
};

// A small corporation's chart: cash (a fund account), an inter-unit receivable and payable, the
// asset and liability totals, a revenue and an expense with their totals, the section total
// (FlgA 5) and a heading; the fund statement's receipt and payment lines.
inline totals::ChartRows smallChart() {
    totals::ChartRows c;
    c.accounts = test::lines({
        {.code = "10000", .a = 9, .b = 1, .c = 0, .name = "資産の部"},
        {.code = "11101", .a = 0, .b = 1, .c = 0, .g = 1, .name = "現金"},
        {.code = "13101", .a = 0, .b = 1, .c = 0, .g = 30, .name = "他会計貸付金"},
        {.code = "19000", .a = 4, .b = 1, .c = 0, .name = "資産合計"},
        {.code = "21101", .a = 0, .b = 1, .c = 1, .g = 30, .name = "他会計借入金"},
        {.code = "29000", .a = 4, .b = 1, .c = 1, .name = "負債合計"},
        {.code = "41101", .a = 0, .b = 2, .c = 1, .name = "受取会費"},
        {.code = "41900", .a = 3, .b = 2, .c = 1, .name = "経常収益計"},
        {.code = "51101", .a = 0, .b = 2, .c = 0, .name = "事業費"},
        {.code = "51900", .a = 3, .b = 2, .c = 0, .name = "経常費用計"},
        {.code = "59000", .a = 5, .b = 2, .c = 1, .name = "当期経常増減額"},
    });
    c.fundLines = test::lines({
        {.code = "", .a = 9, .b = 2, .c = 1, .name = "収入の部", .sNo = 1},
        {.code = "41101", .a = 0, .b = 2, .c = 1, .name = "会費収入", .sNo = 2},
        {.code = "51101", .a = 0, .b = 2, .c = 0, .name = "事業費支出", .sNo = 3},
    });
    return c;
}

} // namespace k9::test
