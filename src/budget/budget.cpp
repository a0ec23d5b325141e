// SPDX-License-Identifier: GPL-3.0-or-later
// Budget lines in the data folder and their recomputation.
#include "budget/budget.h"

#include "engine/rollup.h"
#include "store/database.h"
#include "store/unitsintotal.h"
#include "store/yearheader.h"

#include <QSet>
#include <map>

namespace k9::budget {
namespace {

const QString kTable = QStringLiteral("Mkamoku2");

// The unit's columns the zero normalisation touches besides the budget columns.
const QStringList& movementColumns() {
    static const QStringList c{QStringLiteral("期首繰越"), QStringLiteral("前残高"), QStringLiteral("借方"),
                               QStringLiteral("貸方"), QStringLiteral("残高")};
    return c;
}

// The order of this list fixes the column indexes readLine reads. With 11 budget columns these
// are: 0 SNo, 1 code, 2 科目名, 3–7 the flags, 8–18 the budget columns, 19 注記 and 20 注記２.
QString selectColumns() {
    QStringList c{QStringLiteral("SNo"),  QStringLiteral("code"), QStringLiteral("科目名"),
                  QStringLiteral("FlgA"), QStringLiteral("FlgB"), QStringLiteral("FlgC"),
                  QStringLiteral("FlgE"), QStringLiteral("FlgG")};
    for (const QString& n : budgetColumnNames())
        c << n;
    c << QStringLiteral("注記") << QStringLiteral("注記２");
    // Each name is quoted as an identifier because most of the names are not plain ASCII.
    for (QString& n : c)
        n = quoteId(n);
    return c.join(',');
}

BudgetLine readLine(const Statement& st) {
    BudgetLine l;
    l.sNo = st.integer(0);
    l.code = textAt(st, 1).trimmed();
    l.name = textAt(st, 2);
    // FlgA stays optional because a NULL FlgA marks a heading (see isHeading); the other flags are
    // read through flagAt.
    l.flgA = st.isNull(3) ? std::nullopt : std::optional<int>(static_cast<int>(st.integer(3)));
    l.flgB = flagAt(st, 4);
    l.flgC = flagAt(st, 5);
    l.flgE = flagAt(st, 6);
    l.flgG = flagAt(st, 7);
    for (int c = 0; c < kBudgetColumnCount; ++c)
        l.values[c] = moneyAt(st, 8 + c);
    l.note = textAt(st, 8 + kBudgetColumnCount).trimmed();
    l.note2 = textAt(st, 9 + kBudgetColumnCount).trimmed();
    return l;
}

// A zero result becomes an empty Money, so a computed column shows blank rather than 0.
Money blankWhenZero(Money m) {
    return m.raw() == 0 ? Money() : m;
}

} // namespace

const std::array<QString, kBudgetColumnCount>& budgetColumnNames() {
    static const std::array<QString, kBudgetColumnCount> names{
        QStringLiteral("当初予算"),   QStringLiteral("補正額１"),    QStringLiteral("補正額２"),
        QStringLiteral("補正額３"),   QStringLiteral("補正額４"),    QStringLiteral("補正額５"),
        QStringLiteral("予算"),       QStringLiteral("前年度予算"),  QStringLiteral("予算増減額"),
        QStringLiteral("次年度予算"), QStringLiteral("予算増減額２")};
    return names;
}

CorrectionSwitches readCorrectionSwitches(Database& aaa) {
    CorrectionSwitches s;
    const YearHeader h = readYearHeader(aaa);
    // With no stored header, the all-on defaults are returned and nothing is written.
    if (!h.stored)
        return s;
    bool anyEmpty = false;
    // A stored switch overrides the default; an empty one keeps the default true in the result.
    for (size_t i = 0; i < 4; ++i) {
        if (h.budgetCorrections[i])
            s.on[i] = *h.budgetCorrections[i];
        else
            anyEmpty = true;
    }
    // A column never chosen is stored as shown, so the next reading finds the same switches.
    if (anyEmpty && !aaa.writeProtected())
        updateYearHeader(aaa, [](YearHeader& stored) {
            for (std::optional<bool>& on : stored.budgetCorrections)
                on = on.value_or(true);
        });
    return s;
}

void writeCorrectionSwitches(Database& aaa, const CorrectionSwitches& s) {
    // All four switches are written, including any left at the default.
    updateYearHeader(aaa, [&](YearHeader& h) {
        for (size_t i = 0; i < 4; ++i)
            h.budgetCorrections[i] = s.on[i];
    });
}

// Only FlgB 2 rows are read. SNo order is the chart order the roll-up passes walk, since rollUp
// uses the identity order.
std::vector<BudgetLine> loadBudget(Database& aaa, int unit) {
    Statement st = aaa.prepare(QStringLiteral("SELECT ") + selectColumns() +
                               QStringLiteral(" FROM \"Mkamoku2\" WHERE B_ID=?1 AND FlgB=2 ORDER BY SNo"));
    st.bindInt(1, unit);
    std::vector<BudgetLine> lines;
    while (st.step())
        lines.push_back(readLine(st));
    return lines;
}

void recomputeLine(BudgetLine& l, const CorrectionSwitches& switches) {
    // A blank 当初予算 counts as 0, and Correction5 never enters. Example: initial 1000, correction 1
    // of 200 on, correction 2 of −50 off gives 予算 1200. A 前年度予算 of 1100 then gives 予算増減額 100, and
    // 次年度予算 1300 gives 予算増減額２ 100. A 前年度予算 of 1200 would leave 予算増減額 blank.
    Money budget = l[BCol::Initial].orZero();
    const BCol corrections[] = {BCol::Correction1, BCol::Correction2, BCol::Correction3, BCol::Correction4};
    for (int i = 0; i < 4; ++i)
        if (switches.on[i])
            budget += l[corrections[i]];
    l[BCol::Budget] = blankWhenZero(budget);
    l[BCol::BudgetChange] = blankWhenZero(budget - l[BCol::PriorBudget]);
    l[BCol::NextChange] = blankWhenZero(l[BCol::NextYear] - budget);
}

std::vector<BudgetLine> rollUp(std::vector<BudgetLine> lines, const CorrectionSwitches& switches) {
    // Each line is recomputed before the passes, so the subtotals add the new 予算 values rather
    // than the stored ones.
    for (auto& l : lines)
        recomputeLine(l, switches);
    std::vector<int> order(lines.size());
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        order[i] = i;
    const totals::RollupColumns cols{kBudgetColumnCount, 0};
    totals::passSmallAccounts(lines, order, cols);
    totals::passMiddleAndMajor(lines, order, cols);
    totals::passBlocks(lines, order, false, cols);
    totals::passDifferences(lines, order, true, cols);
    // After the passes no figure is left blank: each non-heading cell is 0 or an amount, and each
    // heading cell is empty.
    for (auto& l : lines)
        for (auto& v : l.values)
            v = l.isHeading() ? Money() : v.orZero();
    return lines;
}

BudgetTotals budgetTotals(const std::vector<BudgetLine>& lines) {
    BudgetTotals t;
    // The totals start at zero rather than empty, so a side with no lines reads 0.
    t.debit = t.credit = t.nextDebit = t.nextCredit = Money::zero();
    for (const auto& l : lines) {
        // Only input lines and FlgA 8 lines count. A line whose FlgC is neither 0 nor 1 adds to no
        // total.
        if (!l.isInput() && !l.levelIs(8))
            continue;
        if (l.flgC == 0) {
            t.debit += l[BCol::Budget];
            t.nextDebit += l[BCol::NextYear];
        } else if (l.flgC == 1) {
            t.credit += l[BCol::Budget];
            t.nextCredit += l[BCol::NextYear];
        }
    }
    return t;
}

void saveBudget(Database& aaa, int unit, const std::vector<BudgetLine>& lines) {
    Transaction tx(aaa);
    QStringList sets;
    int p = 1;
    // The placeholders are numbered in order: ?1–?11 the budget columns, ?12 注記, ?13 注記２, then ?14
    // B_ID and ?15 SNo once p has moved on by 2.
    for (const QString& n : budgetColumnNames())
        sets << quoteId(n) + QStringLiteral("=?") + QString::number(p++);
    sets << QStringLiteral("\"注記\"=?%1").arg(p);
    sets << QStringLiteral("\"注記２\"=?%1").arg(p + 1);
    p += 2;
    Statement st = aaa.prepare(QStringLiteral("UPDATE \"Mkamoku2\" SET ") + sets.join(',') +
                               QStringLiteral(" WHERE B_ID=?%1 AND SNo=?%2").arg(p).arg(p + 1));
    for (const auto& l : lines) {
        int i = 1;
        for (const Money& v : l.values)
            st.bind(i++, v.toVariant());
        // An empty remark is stored as NULL, not as an empty string.
        st.bind(i++, l.note.isEmpty() ? QVariant() : QVariant(l.note));
        st.bind(i++, l.note2.isEmpty() ? QVariant() : QVariant(l.note2));
        st.bindInt(i++, unit);
        st.bindInt(i++, l.sNo);
        st.run();
        // Resetting lets the one prepared UPDATE be reused for the next line.
        st.reset();
    }
    QStringList zero;
    QStringList blank;
    for (const QString& n : movementColumns()) {
        zero << QStringLiteral("%1=coalesce(%1,0)").arg(quoteId(n));
        blank << QStringLiteral("%1=NULL").arg(quoteId(n));
    }
    // These two updates cover every row of the unit, not just the FlgB 2 lines. coalesce leaves
    // existing movement figures as they are and only fills NULLs with 0.
    aaa.run(QStringLiteral("UPDATE \"Mkamoku2\" SET ") + zero.join(',') +
                QStringLiteral(" WHERE B_ID=?1 AND FlgA IS NOT NULL AND FlgA<>9"),
            {unit});
    // Heading rows (FlgA NULL or 9) get their movement columns cleared.
    aaa.run(QStringLiteral("UPDATE \"Mkamoku2\" SET ") + blank.join(',') +
                QStringLiteral(" WHERE B_ID=?1 AND (FlgA IS NULL OR FlgA=9)"),
            {unit});
    tx.commit();
}

std::vector<BudgetLine> recalculate(Database& aaa, int unit, const CorrectionSwitches& switches) {
    Transaction tx(aaa);
    // Load, roll-up and save share this one transaction with saveBudget's own.
    std::vector<BudgetLine> lines = rollUp(loadBudget(aaa, unit), switches);
    saveBudget(aaa, unit, lines);
    tx.commit();
    return lines;
}

void rebuildTotalBudget(Database& aaa, const std::vector<int>& units,
                        const std::function<void(int)>& progress) {
    Transaction tx(aaa);
    // Only the unit-0 lines that already exist are filled. Their budget columns are first emptied,
    // and the map finds a line by SNo; if an SNo repeats, the first line wins.
    std::vector<BudgetLine> total = loadBudget(aaa, 0);
    std::map<long long, int> bySNo;
    for (int i = 0; i < static_cast<int>(total.size()); ++i) {
        bySNo.emplace(total[i].sNo, i);
        for (auto& v : total[i].values)
            v = Money();
    }
    for (int unit : units) {
        if (progress)
            progress(unit);
        // Empty unit cells are skipped, so a total cell stays blank only when every unit leaves it
        // blank. Example: unit 1 at 500, unit 2 blank and unit 3 at 300 give 800.
        for (const BudgetLine& l : loadBudget(aaa, unit)) {
            const auto it = bySNo.find(l.sNo);
            if (it == bySNo.end())
                continue;
            BudgetLine& t = total[it->second];
            for (int c = 0; c < kBudgetColumnCount; ++c)
                if (!l.values[c].isEmpty())
                    t.values[c] = t.values[c].orZero() + l.values[c];
        }
    }
    // Only the budget columns change; the total's remarks are its own.
    QStringList sets;
    // Here ?1–?11 are the budget columns and ?12 is the SNo. B_ID is fixed at 0 in the SQL.
    int p = 1;
    for (const QString& n : budgetColumnNames())
        sets << quoteId(n) + QStringLiteral("=?") + QString::number(p++);
    Statement st = aaa.prepare(QStringLiteral("UPDATE \"Mkamoku2\" SET ") + sets.join(',') +
                               QStringLiteral(" WHERE B_ID=0 AND SNo=?%1").arg(p));
    for (const auto& t : total) {
        int i = 1;
        for (const Money& v : t.values)
            st.bind(i++, v.toVariant());
        st.bindInt(i, t.sNo);
        st.run();
        st.reset();
    }
    tx.commit();
}

void rebuildTotalBudget(Database& aaa) {
    // This uses the unit list from unitsInTotal with no progress callback.
    rebuildTotalBudget(aaa, unitsInTotal(aaa));
}

QStringList duplicateCodes(const std::vector<BudgetLine>& lines) {
    QSet<QString> seen;
    QStringList twice;
    for (const auto& l : lines) {
        if (!l.isInput() || l.code.isEmpty())
            continue;
        // The key joins nature and code, such as "0/51110". The same code on an income line and on
        // an expenditure line therefore does not count as a duplicate.
        const QString key = QString::number(l.flgC) + QLatin1Char('/') + l.code;
        if (seen.contains(key)) {
            // A code found three times is still listed only once.
            if (!twice.contains(l.code))
                twice << l.code;
        } else {
            seen.insert(key);
        }
    }
    return twice;
}

QString duplicateCodesMessage(const QStringList& codes) {
    // The codes are joined with "、" into one message.
    return QStringLiteral("予算の科目コード %1 が同じ区分の２行以上にあります。\n"
                          "科目コードで予算を探す処理（予算の取込み、予算・累計額等の情報）では使えません。"
                          "勘定科目設定で科目コードを直してください。")
        .arg(codes.join(QStringLiteral("、")));
}

} // namespace k9::budget
