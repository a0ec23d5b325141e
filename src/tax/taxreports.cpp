// SPDX-License-Identifier: GPL-3.0-or-later
// The collection tabs of the worksheet screen as report tables: the income and purchase
// accounts by collection column ("収入科目の集計", "支出科目の集計", printed as "消費税計算"),
// every classed side ("仕訳明細一覧１", printed as "仕訳明細書（１）") and every taxable side
// with its tax ("仕訳明細一覧２", printed as "仕訳明細書（２）"). The grid's columns and the
// printed columns are one list, told apart by `outputs`; the builders add every sum once.
#include "tax/taxreports.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace k9::tax {
namespace {

const QString kTotalCaption = QStringLiteral("合　　計");

// The collection columns of the account and side listings (collectionColumn).
enum Col {
    ColNonTaxable = 0,
    ColTaxable = 1,
    ColTaxableUse = 2,
    ColDesignated = 3,
    ColUndesignated = 4,
    ColOtherSpecific = 5,
    ColOutside = 6,
    ColOld = 11,
    ColOldTaxableUse = 12,
};

ReportTable::Column textColumn(const QString& caption, double width, ReportOutputs outputs = kEveryOutput,
                               const QString& printCaption = QString(), int gridWidth = 0) {
    return {.caption = caption,
            .printCaption = printCaption,
            .width = width,
            .gridWidth = gridWidth,
            .outputs = outputs};
}

// A code column keeps its width on screen; the names and descriptions take the rest.
ReportTable::Column codeColumn(const QString& caption, double width, ReportOutputs outputs) {
    return textColumn(caption, width, outputs, QString(), 70);
}

ReportTable::Column amountColumn(const QString& caption, const QString& printCaption,
                                 ReportOutputs outputs = kEveryOutput, double width = 70) {
    return {.caption = caption,
            .printCaption = printCaption,
            .kind = ReportColumnKind::Amount,
            .width = width,
            .outputs = outputs};
}

// A running sum that stays empty while only empty amounts were added, so a column without
// figures has an empty total.
void addTo(Money& sum, Money amount) {
    if (!amount.isEmpty())
        sum = sum + amount;
}

// One amount column of a listing: where its figure comes from in a row.
template <typename Row> struct AmountSource {
    ReportTable::Column column;
    std::function<Money(const Row&)> value;
};

// Appends the amount columns to the table and returns their first index.
template <typename Row> int addAmountColumns(ReportTable& t, const std::vector<AmountSource<Row>>& sources) {
    const int first = static_cast<int>(t.columns.size());
    for (const auto& s : sources)
        t.columns.push_back(s.column);
    return first;
}

// Fills the amount cells of `cells` from the row, adding each figure to its column's sum.
template <typename Row>
void fillAmounts(std::vector<ReportCell>& cells, std::vector<Money>& sums, const Row& row,
                 const std::vector<AmountSource<Row>>& sources) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Money m = sources[i].value(row);
        addTo(sums[i], m);
        cells.push_back(ReportCell::ofAmount(m));
    }
}

// The total row: "合　　計" in column `captionColumn` (the name column, on screen and on paper),
// the sums under their columns.
ReportTable::Row totalRow(const ReportTable& t, int captionColumn, int firstAmount,
                          const std::vector<Money>& sums) {
    ReportTable::Row r;
    r.cells.resize(t.columns.size());
    r.cells[captionColumn] = ReportCell::ofText(kTotalCaption);
    for (std::size_t i = 0; i < sums.size(); ++i)
        r.cells[firstAmount + i] = ReportCell::ofAmount(sums[i]);
    r.emphasis = ReportEmphasis::Total;
    return r;
}

// The amount columns of an account listing, so that every side of an account is in one
// column: the grid shows the columns of its side (income: 0 to 5, purchases: 0, 1, 2, 5),
// 課税対象外, 旧課税 and the old 個別対応. Column 5 holds, on an income account, the 特定収入
// designated for purchases attributable to non-taxable sales and, on a purchase account, those
// purchases. The printout has the same columns for both sides, column 5 where the old form
// had an empty 予　備.
std::vector<AmountSource<AccountClassRow>> accountSources(bool incomeSide) {
    using S = AmountSource<AccountClassRow>;
    const ReportOutputs incomeOnScreen = incomeSide ? kEveryOutput : ReportOutputs(ReportOutput::Print);
    auto column = [](int c) { return [c](const AccountClassRow& r) { return r.byColumn[c]; }; };
    return {
        S{amountColumn(QStringLiteral("決済金額"), QString(), kEveryOutput, 80),
          [](const AccountClassRow& r) { return r.total; }},
        S{amountColumn(QStringLiteral("0.非課税"), QStringLiteral("非課税")), column(ColNonTaxable)},
        S{amountColumn(QStringLiteral("1.課税"), QStringLiteral("課税")), column(ColTaxable)},
        S{amountColumn(QStringLiteral("2.課税個別対応"), QStringLiteral("課税個別対応")),
          column(ColTaxableUse)},
        S{amountColumn(QStringLiteral("3.特定（使途特定）"), QStringLiteral("使途特定"), incomeOnScreen),
          column(ColDesignated)},
        S{amountColumn(QStringLiteral("4.特定（不特定）"), QStringLiteral("使途不特定"), incomeOnScreen),
          column(ColUndesignated)},
        S{incomeSide ? amountColumn(QStringLiteral("5.その他特定"), QStringLiteral("その他特定"))
                     : amountColumn(QStringLiteral("5.非課税売上対応"), QStringLiteral("非課税売上対応")),
          column(ColOtherSpecific)},
        S{amountColumn(QStringLiteral("課税対象外"), QString()), column(ColOutside)},
        S{amountColumn(QStringLiteral("旧課税"), QString()), column(ColOld)},
        S{amountColumn(QStringLiteral("旧個別対応"), QString(), kGridOutputs), column(ColOldTaxableUse)},
    };
}

// The class code of a side, printed beside the rate it was taxed at.
ReportCell classCell(int taxClass) {
    return ReportCell::ofInteger(static_cast<long long>(taxClass));
}

} // namespace

QString taxTabCaption(TaxTab tab) {
    switch (tab) {
    case TaxTab::Income:
        return QStringLiteral("収入科目の集計");
    case TaxTab::Purchases:
        return QStringLiteral("支出科目の集計");
    case TaxTab::Worksheet:
        return QStringLiteral("消費税計算");
    case TaxTab::ClassedSides:
        return QStringLiteral("仕訳明細一覧１");
    case TaxTab::TaxableSides:
        break;
    }
    return QStringLiteral("仕訳明細一覧２");
}

ReportTable accountClassTable(const TaxCollection& collection, bool incomeSide, bool onlyWithDefaultClass,
                              const ReportHeader& header) {
    ReportTable t;
    t.caption = taxTabCaption(incomeSide ? TaxTab::Income : TaxTab::Purchases);
    t.header = header;
    t.header.title = QStringLiteral("消費税計算");
    t.fileName = t.header.title + QLatin1Char(' ') + t.caption;
    t.page.orientation = QPageLayout::Landscape;
    // The grid: code, name; the printout: name, code.
    t.columns.push_back(codeColumn(QStringLiteral("コード"), 40, kGridOutputs));
    const int nameColumn = static_cast<int>(t.columns.size());
    t.columns.push_back(textColumn(QStringLiteral("科目名"), 130));
    t.columns.push_back(textColumn(QStringLiteral("コード"), 40, ReportOutput::Print));
    const auto sources = accountSources(incomeSide);
    const int firstAmount = addAmountColumns(t, sources);

    std::vector<Money> sums(sources.size());
    for (const AccountClassRow& a : collection.accounts) {
        if ((a.flgC == 1) != incomeSide)
            continue;
        if (onlyWithDefaultClass && !a.flgF)
            continue;
        ReportTable::Row r;
        r.cells = {ReportCell::ofText(a.code), ReportCell::ofText(a.name), ReportCell::ofText(a.code)};
        fillAmounts(r.cells, sums, a, sources);
        t.rows.push_back(std::move(r));
    }
    t.rows.push_back(totalRow(t, nameColumn, firstAmount, sums));
    return t;
}

ReportTable classedSidesTable(const TaxCollection& collection, const ReportHeader& header) {
    ReportTable t;
    t.caption = taxTabCaption(TaxTab::ClassedSides);
    t.header = header;
    t.header.title = QStringLiteral("仕訳明細書（１）");
    t.fileName = t.header.title;
    t.page.orientation = QPageLayout::Landscape;
    // The grid: 伝票番号, 日付, code, 科目名, …; the printout: 科目名, 伝票番号, 日付, ….
    t.columns.push_back(codeColumn(QStringLiteral("伝票番号"), 60, kGridOutputs));
    t.columns.push_back({.caption = QStringLiteral("日付"),
                         .kind = ReportColumnKind::Date,
                         .width = 62,
                         .outputs = kGridOutputs});
    t.columns.push_back(codeColumn(QStringLiteral("コード"), 40, kGridOutputs));
    const int nameColumn = static_cast<int>(t.columns.size());
    t.columns.push_back(textColumn(QStringLiteral("科目名"), 110));
    t.columns.push_back(textColumn(QStringLiteral("伝票番号"), 60, ReportOutput::Print));
    t.columns.push_back({.caption = QStringLiteral("日付"),
                         .kind = ReportColumnKind::Date,
                         .width = 62,
                         .outputs = ReportOutput::Print});
    t.columns.push_back({.caption = QStringLiteral("課税区分"),
                         .printCaption = QStringLiteral("区分"),
                         .kind = ReportColumnKind::Integer,
                         .width = 30});
    t.columns.push_back(textColumn(QStringLiteral("税率"), 44));
    using S = AmountSource<ClassedSideRow>;
    auto column = [](int c) { return [c](const ClassedSideRow& r) { return r.byColumn[c]; }; };
    const std::vector<S> sources = {
        S{amountColumn(QStringLiteral("決済金額"), QString(), kEveryOutput, 76),
          [](const ClassedSideRow& r) { return r.total; }},
        S{amountColumn(QStringLiteral("0.非課税"), QStringLiteral("非課税")), column(ColNonTaxable)},
        S{amountColumn(QStringLiteral("1.課税"), QStringLiteral("課税")), column(ColTaxable)},
        S{amountColumn(QStringLiteral("2.課税個別対応"), QStringLiteral("課税個別対応")),
          column(ColTaxableUse)},
        S{amountColumn(QStringLiteral("3.特定収入（使途特定）"), QStringLiteral("使途特定")),
          column(ColDesignated)},
        S{amountColumn(QStringLiteral("4.特定収入（不特定）"), QStringLiteral("使途不特定")),
          column(ColUndesignated)},
        S{amountColumn(QStringLiteral("5.非課税売上対応"), QString(), kGridOutputs),
          column(ColOtherSpecific)},
        S{amountColumn(QStringLiteral("課税対象外"), QString(), kGridOutputs), column(ColOutside)},
    };
    const int firstAmount = addAmountColumns(t, sources);
    const std::vector<S> old = {
        S{amountColumn(QStringLiteral("旧課税"), QString(), kGridOutputs), column(ColOld)},
        S{amountColumn(QStringLiteral("旧個別対応"), QString(), kGridOutputs), column(ColOldTaxableUse)},
    };
    // The grid ends with 旧課税 and 摘要; the printout with 摘要名 and 旧課税.
    addAmountColumns(t, old);
    t.columns.push_back(textColumn(QStringLiteral("摘要"), 150, kEveryOutput, QStringLiteral("摘要名")));
    const S oldPrinted{amountColumn(QStringLiteral("旧課税"), QString(), ReportOutput::Print),
                       column(ColOld)};
    t.columns.push_back(oldPrinted.column);

    std::vector<const ClassedSideRow*> rows;
    for (const ClassedSideRow& s : collection.sides)
        rows.push_back(&s);
    std::stable_sort(rows.begin(), rows.end(), [](const ClassedSideRow* a, const ClassedSideRow* b) {
        return std::tie(a->code, a->voucherNo) < std::tie(b->code, b->voucherNo);
    });
    std::vector<Money> sums(sources.size());
    std::vector<Money> oldSums(old.size());
    Money oldPrintedSum;
    for (const ClassedSideRow* s : rows) {
        ReportTable::Row r;
        r.cells = {ReportCell::ofText(s->voucherNo), ReportCell::ofDate(s->date),
                   ReportCell::ofText(s->code),      ReportCell::ofText(s->name),
                   ReportCell::ofText(s->voucherNo), ReportCell::ofDate(s->date),
                   classCell(s->taxClass),           ReportCell::ofText(s->rateName)};
        fillAmounts(r.cells, sums, *s, sources);
        fillAmounts(r.cells, oldSums, *s, old);
        r.cells.push_back(ReportCell::ofText(s->description));
        r.cells.push_back(ReportCell::ofAmount(s->byColumn[ColOld]));
        addTo(oldPrintedSum, s->byColumn[ColOld]);
        t.rows.push_back(std::move(r));
    }
    ReportTable::Row total = totalRow(t, nameColumn, firstAmount, sums);
    for (std::size_t i = 0; i < oldSums.size(); ++i)
        total.cells[firstAmount + sources.size() + i] = ReportCell::ofAmount(oldSums[i]);
    total.cells.back() = ReportCell::ofAmount(oldPrintedSum);
    t.rows.push_back(std::move(total));
    return t;
}

ReportTable taxableSidesTable(const TaxCollection& collection, const ReportHeader& header) {
    ReportTable t;
    t.caption = taxTabCaption(TaxTab::TaxableSides);
    t.header = header;
    t.header.title = QStringLiteral("仕訳明細書（２）");
    t.fileName = t.header.title;
    t.page.orientation = QPageLayout::Landscape;
    // The grid: 日付, 伝票番号, 科目コード, 科目, 摘要, the amounts; the printout: 科目名, 日付,
    // 科目コード, the amounts, 摘要名.
    t.columns.push_back(
        textColumn(QStringLiteral("科目"), 110, ReportOutput::Print, QStringLiteral("科目名")));
    t.columns.push_back({.caption = QStringLiteral("日付"), .kind = ReportColumnKind::Date, .width = 62});
    t.columns.push_back({.caption = QStringLiteral("伝票番号"),
                         .kind = ReportColumnKind::Integer,
                         .width = 44,
                         .outputs = kGridOutputs});
    t.columns.push_back(codeColumn(QStringLiteral("科目コード"), 48, kEveryOutput));
    const int nameColumn = static_cast<int>(t.columns.size());
    t.columns.push_back(textColumn(QStringLiteral("科目"), 110, kGridOutputs));
    t.columns.push_back(textColumn(QStringLiteral("摘要"), 150, kGridOutputs));
    t.columns.push_back({.caption = QStringLiteral("課税区分"),
                         .printCaption = QStringLiteral("区分"),
                         .kind = ReportColumnKind::Integer,
                         .width = 30});
    t.columns.push_back(textColumn(QStringLiteral("税率"), 44));
    using S = AmountSource<TaxableSideRow>;
    const std::vector<S> sources = {
        S{amountColumn(QStringLiteral("課税対象外"), QString()),
          [](const TaxableSideRow& r) { return r.outside; }},
        S{amountColumn(QStringLiteral("課税金額"), QStringLiteral("課 税")),
          [](const TaxableSideRow& r) { return r.taxable; }},
        S{amountColumn(QStringLiteral("旧課税"), QString()),
          [](const TaxableSideRow& r) { return r.legacy; }},
        S{amountColumn(QStringLiteral("仮払消費税"), QString()),
          [](const TaxableSideRow& r) { return r.paidTax; }},
        S{amountColumn(QStringLiteral("仮受消費税"), QString()),
          [](const TaxableSideRow& r) { return r.receivedTax; }},
    };
    const int firstAmount = addAmountColumns(t, sources);
    t.columns.push_back(
        textColumn(QStringLiteral("摘要"), 150, ReportOutput::Print, QStringLiteral("摘要名")));

    std::vector<const TaxableSideRow*> rows;
    for (const TaxableSideRow& s : collection.taxable)
        rows.push_back(&s);
    std::stable_sort(rows.begin(), rows.end(), [](const TaxableSideRow* a, const TaxableSideRow* b) {
        return std::tie(a->code, a->date) < std::tie(b->code, b->date);
    });
    std::vector<Money> sums(sources.size());
    for (const TaxableSideRow* s : rows) {
        ReportTable::Row r;
        r.cells = {ReportCell::ofText(s->name),
                   ReportCell::ofDate(s->date),
                   ReportCell::ofInteger(static_cast<long long>(s->sNo)),
                   ReportCell::ofText(s->code),
                   ReportCell::ofText(s->name),
                   ReportCell::ofText(s->description),
                   classCell(s->taxClass),
                   ReportCell::ofText(s->rateName)};
        fillAmounts(r.cells, sums, *s, sources);
        r.cells.push_back(ReportCell::ofText(s->description));
        t.rows.push_back(std::move(r));
    }
    ReportTable::Row total = totalRow(t, nameColumn, firstAmount, sums);
    // On paper the caption stands in the printed name column.
    total.cells[0] = ReportCell::ofText(kTotalCaption);
    t.rows.push_back(std::move(total));
    return t;
}

} // namespace k9::tax
