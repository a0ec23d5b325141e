// SPDX-License-Identifier: GPL-3.0-or-later
// A small fund-statement chart with budgets for the budget tests: receipts with a 中科目計, a
// 小科目計 over small lines of both natures, a 大科目計 and a block total; payments with their
// 大科目計 and block total; the difference line (6), a keyed balance line (10) and the two
// running lines (7, 8); headings and a line without a level. Units 1 and 2 are in the total,
// unit 3 is not.
#pragma once

#include "budget/budget.h"
#include "store/database.h"
#include "support/fixture.h"

#include <QVariant>
#include <optional>
#include <vector>

namespace k9::test {

struct BudgetChartLine {
    int sNo;
    const char* code;
    const char* name;
    std::optional<int> flgA;
    int flgC;
    int flgE;
    // 当初予算, 補正額１…４, 前年度予算, 次年度予算 in yen; 0 is stored blank.
    long long initial, c1, c2, c3, c4, prior, next;
};

inline const std::vector<BudgetChartLine>& budgetChart() {
    static const std::vector<BudgetChartLine> lines = {
        {1, "", "収入の部", 9, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, "71110", "正会員会費", 0, 1, 0, 100000, 10000, 5000, 0, 2000, 90000, 120000},
        {3, "", "会費収入計", 2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {4, "", "受託収入計", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {5, "71210", "受託収入", 0, 1, 1, 50000, 0, 0, 0, 0, 0, 60000},
        {6, "71220", "受託返戻", 0, 0, 1, 8000, 0, 0, 0, 0, 0, 0},
        {7, "", "事業収入計", 2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {8, "", "経常収入計", 3, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {9, "", "収入合計", 4, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {10, "", "支出の部", 9, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {11, "51110", "事業費", 0, 0, 0, 80000, -5000, 0, 0, 0, 70000, 85000},
        {12, "51210", "管理費", 0, 0, 0, 30000, 0, 3000, 0, 0, 0, 0},
        {13, "", "経常支出計", 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {14, "", "支出合計", 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {15, "", "当期収支差額", 6, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {16, "79999", "前期繰越収支差額", 10, 1, 0, 200000, 0, 0, 0, 0, 0, 0},
        {17, "", "次期繰越収支差額", 7, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {18, "", "次期繰越収支差額", 8, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {19, "", "（注）", std::nullopt, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    return lines;
}

inline QVariant yenOrBlank(long long yen) {
    return yen == 0 ? QVariant() : QVariant(yen);
}

// Writes the chart into unit `unit`'s Mkamoku2 (FlgB 2), the amounts multiplied by `factor`.
inline void insertBudgetChart(Database& aaa, int unit, long long factor = 1) {
    for (const auto& l : budgetChart()) {
        aaa.insertRow(QStringLiteral("Mkamoku2"),
                      {{QStringLiteral("B_ID"), unit},
                       {QStringLiteral("SNo"), l.sNo},
                       {QStringLiteral("code"), QString::fromUtf8(l.code)},
                       {QStringLiteral("科目名"), QString::fromUtf8(l.name)},
                       {QStringLiteral("FlgA"), l.flgA ? QVariant(*l.flgA) : QVariant()},
                       {QStringLiteral("FlgB"), 2},
                       {QStringLiteral("FlgC"), l.flgC},
                       {QStringLiteral("FlgE"), l.flgE},
                       {QStringLiteral("当初予算"), yenOrBlank(l.initial * factor)},
                       {QStringLiteral("補正額１"), yenOrBlank(l.c1 * factor)},
                       {QStringLiteral("補正額２"), yenOrBlank(l.c2 * factor)},
                       {QStringLiteral("補正額３"), yenOrBlank(l.c3 * factor)},
                       {QStringLiteral("補正額４"), yenOrBlank(l.c4 * factor)},
                       {QStringLiteral("前年度予算"), yenOrBlank(l.prior * factor)},
                       {QStringLiteral("次年度予算"), yenOrBlank(l.next * factor)}});
    }
}

// A session whose units 1, 2 (in the total) and 3 (not) and the total unit 0 carry the chart;
// unit 2's amounts are twice unit 1's, unit 3's ten times.
struct BudgetUnits : SessionFixture {
    BudgetUnits() {
        Database& aaa = session.aaa;
        const std::vector<std::pair<int, const char*>> units = {
            {0, "合　計"}, {1, "本部会計"}, {2, "事業会計"}, {3, "別会計"}};
        for (const auto& [code, name] : units)
            aaa.run(QStringLiteral("INSERT OR REPLACE INTO BUMON(code, Bumonmei, F1) VALUES(?1, ?2, ?3)"),
                    {code, QString::fromUtf8(name), code == 3 ? 0 : 1});
        insertBudgetChart(aaa, 0, 0);
        insertBudgetChart(aaa, 1, 1);
        insertBudgetChart(aaa, 2, 2);
        insertBudgetChart(aaa, 3, 10);
    }
};

} // namespace k9::test
