// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet and the class summary as report tables: "消費税計算" (printed as
// "消費税本則計算", "簡易課税計算" or "2割特例計算" by the method), "消費税集計一覧表"
// ("簡易消費税計算（１）") and "消費税取引明細書" ("簡易消費税計算（２）").
#include "tax/taxreports.h"

namespace k9::tax {
namespace {

// The caption of the total column and of every total row in the three tables; worksheetTable uses
// it instead of the worksheet's own last column caption.
const QString kTotalCaption = QStringLiteral("合　　計");

ReportTable::Column textColumn(const QString& caption, double width) {
    return {.caption = caption, .width = width};
}
// Money columns default to a width of 80, which every amount column of the class summary keeps.
ReportTable::Column amountColumn(const QString& caption, double width = 80) {
    return {.caption = caption, .kind = ReportColumnKind::Amount, .width = width};
}

// The empty string after the switch covers a value outside the four enumerators.
QString methodName(WorksheetMethod m) {
    switch (m) {
    case WorksheetMethod::Ikkatsu:
        return QStringLiteral("一括比例配分方式");
    case WorksheetMethod::Kobetsu:
        return QStringLiteral("個別対応方式");
    case WorksheetMethod::Simplified:
        return QStringLiteral("簡易課税");
    case WorksheetMethod::TwentyPercent:
        return QStringLiteral("2割特例");
    }
    return {};
}

// Both general methods (一括比例 and 個別対応) share 消費税本則計算 through the default branch.
QString worksheetTitle(WorksheetMethod m) {
    switch (m) {
    case WorksheetMethod::Simplified:
        return QStringLiteral("簡易課税計算");
    case WorksheetMethod::TwentyPercent:
        return QStringLiteral("2割特例計算");
    default:
        return QStringLiteral("消費税本則計算");
    }
}

// The percentage of a ratio truncated to two decimals ("94.99%"), computed on the exact
// fraction so that 94.999 % never shows as 95 %; "0.00%" when the denominator is not above 0.
QString percentText(const TaxRatio& r) {
    // A period with no taxable sales prints 0.00% and nothing is divided by zero.
    if (r.denominator.raw() <= 0)
        return QStringLiteral("0.00%");
    // The ratio times 10000 is computed in 128 bits, so the product of two 64-bit raw amounts
    // cannot overflow; integer division truncates toward zero, e.g. 94,999 / 100,000 gives 9499,
    // printed "94.99%".
    const __int128 hundredths = static_cast<__int128>(r.numerator.raw()) * 10000 / r.denominator.raw();
    const long long h = static_cast<long long>(hundredths);
    // The sign is split off because % on a negative h gives a negative remainder; a negative ratio
    // above −0.01 % truncates to 0 and prints without a sign.
    const QString sign = h < 0 ? QStringLiteral("-") : QString();
    const long long a = h < 0 ? -h : h;
    return sign + QStringLiteral("%1.%2%").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

// One cell spread over the whole width, for headings and notes; a bold heading is also marked to
// be kept with the row after it.
ReportTable::Row spanningRow(const QString& text, bool bold) {
    ReportTable::Row row{.cells = {ReportCell::ofText(text)}};
    row.spansColumns = true;
    row.bold = bold;
    row.keepWithNext = bold;
    return row;
}

// The deemed purchase rate of a business category in percent: 90 … 40.
int deemedPercent(int category) {
    // Category 1 gives 90, 2 gives 80 and so on down to 6, which gives 40.
    return (10 - category) * 10;
}

// fullWidthPercent selects ％ (the footnote and the 課税区分 cells) or % (the summary's column
// headings).
QString deemedCaption(int category, bool fullWidthPercent) {
    return QStringLiteral("仕入率%1").arg(deemedPercent(category)) +
           (fullWidthPercent ? QStringLiteral("％") : QStringLiteral("%"));
}

// Where the simplified method's sales go by the worksheet's choices: the recorded categories,
// classes 1–6 read as categories when asked, and the sales without a category in the default
// category (preset: the lowest deemed rate among the categories used, 第五種 when none).
struct CategoryPlacement {
    // Copied from choices.legacyCategories; when set, classes 1–6 count as categories 1–6 both in
    // the default search and in place().
    bool legacy = false;
    // Kept when no category is chosen and no column shows category sales: 第五種.
    int defaultCategory = 5;

    CategoryPlacement(const TaxBase& base, const WorksheetChoices& choices)
        : legacy(choices.legacyCategories) {
        // A chosen category from 1 to 6 wins; 0 or any other value falls through to the search.
        if (choices.defaultCategory >= 1 && choices.defaultCategory <= 6) {
            defaultCategory = choices.defaultCategory;
            return;
        }
        // The highest index in use has the lowest deemed rate, because the rate falls as the index
        // rises; sales in categories 1 and 3 of any column give 3 (70 %).
        int lowest = 0;
        for (const RateColumnBase& c : base.columns)
            for (int i = 1; i <= 6; ++i) {
                // In legacy mode the old classes also count as use, so a period booked only by
                // class still takes its default from them.
                const Money used = c.categorySales[static_cast<std::size_t>(i)] +
                                   (legacy ? c.legacyClassSales[static_cast<std::size_t>(i)] : Money());
                if (used.raw() != 0)
                    lowest = std::max(lowest, i);
            }
        if (lowest > 0)
            defaultCategory = lowest;
    }

    // Sales by category 1–6 (index 0 unused) from the recorded categories, the uncategorized
    // sales and the classes 1–6 of the old meaning.
    std::array<Money, 7> place(const std::array<Money, 7>& recorded, Money uncategorized,
                               const std::array<Money, 7>& legacyClasses) const {
        // out[0] stays empty; only 1–6 are filled.
        std::array<Money, 7> out{};
        for (std::size_t i = 1; i <= 6; ++i) {
            out[i] = recorded[i];
            if (legacy)
                out[i] = out[i] + legacyClasses[i];
        }
        // Under the legacy reading, class 1 is already inside the uncategorized amount and was
        // just added to category 1, so it is taken out here to avoid counting it twice.
        Money rest = uncategorized;
        if (legacy)
            rest = rest - legacyClasses[1];
        // The whole remainder goes to defaultCategory: ¥50,000 uncategorized with a legacy class 1
        // of ¥20,000 puts ¥30,000 there.
        if (!rest.isEmpty())
            out[static_cast<std::size_t>(defaultCategory)] += rest;
        for (std::size_t i = 1; i <= 6; ++i)
            out[i] = out[i].zeroAsEmpty();
        return out;
    }
};

// a × numerator / denominator, truncated below ¥1 toward zero.
Money times(Money a, long long numerator, long long denominator) {
    // The product is taken in 128 bits so a large amount times a rate scaled by 10000 cannot
    // overflow; this division and the next both truncate toward zero.
    const __int128 v = static_cast<__int128>(a.raw()) * numerator / denominator;
    // Dividing by 10000 gives whole yen, since times(a, 1, 1) reads the raw value as
    // ten-thousandths of a yen.
    return Money::fromYen(static_cast<std::int64_t>(v / 10000));
}

} // namespace

ReportTable worksheetTable(const Worksheet& worksheet, const ReportHeader& header) {
    ReportTable t;
    t.caption = QStringLiteral("消費税計算");
    t.header = header;
    t.header.title = worksheetTitle(worksheet.choices.method);
    t.columns.push_back(textColumn(QStringLiteral("項目"), 260));
    // columnCaptions ends with the total's caption, so the rate columns are all but the last; an
    // empty list gives no rate columns.
    const std::size_t rateColumns =
        worksheet.columnCaptions.empty() ? 0 : worksheet.columnCaptions.size() - 1;
    for (std::size_t i = 0; i < rateColumns; ++i)
        t.columns.push_back(amountColumn(worksheet.columnCaptions[i], 95));
    t.columns.push_back(amountColumn(kTotalCaption, 105));
    // The total column is always the last one, index rateColumns + 1.
    const int totalColumn = static_cast<int>(t.columns.size()) - 1;

    t.rows.push_back(spanningRow(QStringLiteral("計算方法　") + methodName(worksheet.choices.method), false));
    for (const WorksheetLine& line : worksheet.lines) {
        switch (line.kind) {
        case WorksheetLine::Kind::Heading:
            t.rows.push_back(spanningRow(line.caption, true));
            break;
        case WorksheetLine::Kind::Note:
            t.rows.push_back(spanningRow(line.caption, false));
            break;
        case WorksheetLine::Kind::Ratio: {
            ReportTable::Row row;
            row.cells.resize(t.columns.size());
            row.cells[0] = ReportCell::ofText(line.caption);
            // A ratio prints as text only in the total column, truncated by percentText; the rate
            // cells stay empty.
            row.cells[static_cast<std::size_t>(totalColumn)] = ReportCell::ofText(percentText(line.ratio));
            t.rows.push_back(std::move(row));
            break;
        }
        case WorksheetLine::Kind::Amount: {
            ReportTable::Row row;
            row.cells.resize(t.columns.size());
            row.cells[0] = ReportCell::ofText(line.caption);
            // Stops at the shorter of the rate columns and perRate, so a line with an empty
            // perRate shows only its total and any extra figures are dropped.
            for (std::size_t i = 0; i < rateColumns && i < line.perRate.size(); ++i)
                row.cells[i + 1] = ReportCell::ofAmount(line.perRate[i]);
            row.cells[static_cast<std::size_t>(totalColumn)] = ReportCell::ofAmount(line.total);
            t.rows.push_back(std::move(row));
            break;
        }
        }
    }
    // The notes the worksheet does not carry itself: how the ratios are shown, and (for the
    // general method, which credits purchases) that the per-supplier cap of the transitional
    // credit is not applied.
    bool capNoted = false;
    // Any Note line mentioning 上限 counts, so the cap note the general worksheet carries as
    // supplierCap is not printed a second time.
    for (const WorksheetLine& line : worksheet.lines)
        capNoted = capNoted ||
                   (line.kind == WorksheetLine::Kind::Note && line.caption.contains(QStringLiteral("上限")));
    // This note on the ratios is added for every method.
    t.rows.push_back(spanningRow(
        QStringLiteral(
            "注）課税売上割合・特定収入割合・調整割合は、小数点以下第２位未満を切り捨てて表示しています。"),
        false));
    const bool general = worksheet.choices.method == WorksheetMethod::Ikkatsu ||
                         worksheet.choices.method == WorksheetMethod::Kobetsu;
    if (general && !capNoted)
        t.rows.push_back(
            spanningRow(QStringLiteral("注）適格請求書発行事業者以外の者からの課税仕入れに係る経過措置の、"
                                       "一の取引先ごとの年間の上限は適用していません。"),
                        false));
    return t;
}

ReportTable classSummaryTable(const ClassSummary& summary, const Worksheet& simplified,
                              const ReportHeader& header) {
    // Built from the simplified worksheet's choices, so the default category and the legacy
    // reading match that computation.
    const CategoryPlacement placement(summary.base, simplified.choices);
    ReportTable t;
    t.caption = QStringLiteral("消費税集計一覧表");
    t.header = header;
    t.header.title = QStringLiteral("簡易消費税計算（１）");
    t.page.orientation = QPageLayout::Landscape;
    t.columns = {textColumn(QStringLiteral("コード"), 45), textColumn(QStringLiteral("科目名"), 150),
                 amountColumn(QStringLiteral("課税対象外")), amountColumn(QStringLiteral("非課税"))};
    for (int i = 1; i <= 6; ++i)
        t.columns.push_back(amountColumn(deemedCaption(i, false)));

    // Index 0 is 課税対象外, 1 is 非課税 (byClass[0]), and 2–7 are categories 1–6, matching the columns
    // after the two text cells.
    std::array<Money, 8> sums{}; // 課税対象外, 非課税, 仕入率90% … 40%
    for (const SummaryAccountRow& r : summary.accounts) {
        const std::array<Money, 7> byCategory = placement.place(r.byClass, r.uncategorized, r.legacyClass);
        ReportTable::Row row{.cells = {ReportCell::ofText(r.code), ReportCell::ofText(r.name),
                                       ReportCell::ofAmount(r.outside), ReportCell::ofAmount(r.byClass[0])}};
        // orZero keeps empty cells from affecting the sums.
        sums[0] += r.outside.orZero();
        sums[1] += r.byClass[0].orZero();
        for (std::size_t i = 1; i <= 6; ++i) {
            row.cells.push_back(ReportCell::ofAmount(byCategory[i]));
            sums[i + 1] += byCategory[i].orZero();
        }
        t.rows.push_back(std::move(row));
    }
    // A blank code cell and the caption, then the eight sums, one per column.
    ReportTable::Row total{.cells = {ReportCell::empty(), ReportCell::ofText(kTotalCaption)}};
    for (const Money& m : sums)
        total.cells.push_back(ReportCell::ofAmount(m));
    total.emphasis = ReportEmphasis::Total;
    t.rows.push_back(std::move(total));

    // Per category, at the rate of each sale: the sales with tax, without it (each rate's
    // amount / (1 + rate), cut below ¥1), the part left after the deemed purchase rate, and
    // the tax on that part (× the total rate).
    std::array<Money, 7> inclusive{}, exclusive{}, base{}, tax{};
    // Each rate column is converted at its own rate and truncated before summing, so a total can
    // differ by a yen from converting the summed sales.
    for (const RateColumnBase& c : summary.base.columns) {
        // The column's categorySales[0] holds the sales not recorded by category, which place()
        // spreads.
        const std::array<Money, 7> byCategory =
            placement.place(c.categorySales, c.categorySales[0], c.legacyClassSales);
        for (std::size_t i = 1; i <= 6; ++i) {
            const Money sales = byCategory[i].orZero();
            // The tax is removed as sales × 10000 / (10000 + totalRate); with totalRate 1000 (10
            // %), ¥11,000 gives ¥10,000.
            const Money withoutTax = times(sales, 10000, 10000 + c.rate.totalRate);
            // What remains after the deemed rate is category/10 of the tax-exclusive sales:
            // category 2 (80 %) keeps ¥2,000 of ¥10,000.
            const Money part = times(withoutTax, static_cast<long long>(i), 10);
            inclusive[i] += sales;
            exclusive[i] += withoutTax;
            base[i] += part;
            // The tax on that part is at the column's total rate: ¥2,000 × 1000 / 10000 = ¥200.
            tax[i] += times(part, c.rate.totalRate, 10000);
        }
    }
    const std::pair<QString, const std::array<Money, 7>*> sumRows[] = {
        {QStringLiteral("合計（税込）"), &inclusive},
        {QStringLiteral("合計（税抜）"), &exclusive},
        {QStringLiteral("課税対象額（税抜）"), &base},
        {QStringLiteral("消費税"), &tax},
    };
    for (const auto& [caption, values] : sumRows) {
        // A blank code cell, the caption, blanks under 課税対象外 and 非課税, then the six categories.
        ReportTable::Row row{.cells = {ReportCell::empty(), ReportCell::ofText(caption), ReportCell::empty(),
                                       ReportCell::empty()}};
        for (std::size_t i = 1; i <= 6; ++i)
            row.cells.push_back(ReportCell::ofAmount((*values)[i]));
        row.emphasis = ReportEmphasis::Subtotal;
        t.rows.push_back(std::move(row));
    }

    // The tax payable of the simplified method, from its worksheet.
    const std::pair<QString, Money> payable[] = {
        {QStringLiteral("課税標準額"), simplified.taxBase},
        {QStringLiteral("消費税額"), simplified.outputTax},
        {QStringLiteral("控除対象仕入税額"), simplified.credit},
        {QStringLiteral("差引税額"), simplified.nationalNet},
        {QStringLiteral("地方消費税（譲渡割額）"), simplified.localPayable - simplified.localRefund},
        {QStringLiteral("消費税及び地方消費税の合計税額"), simplified.grandTotal},
    };
    // Each payable figure sits in the caption column and the last column (仕入率40%); the local tax
    // is the payable minus the refund, so a refund shows negative.
    const std::size_t last = t.columns.size() - 1;
    for (const auto& [caption, amount] : payable) {
        ReportTable::Row row{.cells = std::vector<ReportCell>(t.columns.size())};
        row.cells[1] = ReportCell::ofText(caption);
        row.cells[last] = ReportCell::ofAmount(amount.orZero());
        t.rows.push_back(std::move(row));
    }
    // The footnote gives the default category as a full-width digit (U+FF10 plus the category) and
    // its deemed rate with a full-width percent.
    t.rows.push_back(spanningRow(QStringLiteral("注）区分のない課税売上は第%1種（%2）に含めています。")
                                     .arg(QChar(0xFF10 + placement.defaultCategory))
                                     .arg(deemedCaption(placement.defaultCategory, true)),
                                 false));
    return t;
}

// Unlike the class summary, this table takes legacyCategories directly rather than from a
// worksheet's choices.
ReportTable classSummarySidesTable(const ClassSummary& summary, const ReportHeader& header,
                                   bool legacyCategories) {
    ReportTable t;
    t.caption = QStringLiteral("消費税取引明細書");
    t.header = header;
    t.header.title = QStringLiteral("簡易消費税計算（２）");
    t.columns = {textColumn(QStringLiteral("科目名"), 130),
                 textColumn(QStringLiteral("コード"), 45),
                 {.caption = QStringLiteral("日付"),
                  .kind = ReportColumnKind::Date,
                  .width = 60,
                  .dateFormat = QStringLiteral("yy/MM/dd")},
                 textColumn(QStringLiteral("摘要名"), 200),
                 textColumn(QStringLiteral("課税区分"), 70),
                 amountColumn(QStringLiteral("税込金額"), 90)};
    Money sum = Money::zero();
    for (const SummarySideRow& r : summary.sides) {
        int category = r.category;
        // Under the legacy reading, a row with no recorded category but with class 1–6 shows that
        // class as its category; any other row without a category gets a blank cell.
        if (category == 0 && legacyCategories && r.taxClass && *r.taxClass >= 1 && *r.taxClass <= 6)
            category = *r.taxClass;
        t.rows.push_back(
            {.cells = {ReportCell::ofText(r.name), ReportCell::ofText(r.code), ReportCell::ofDate(r.date),
                       ReportCell::ofText(r.description),
                       category > 0 ? ReportCell::ofText(deemedCaption(category, true)) : ReportCell::empty(),
                       ReportCell::ofAmount(r.amount)}});
        // Empty amounts count as zero in the total.
        sum += r.amount.orZero();
    }
    ReportTable::Row total{.cells = {ReportCell::ofText(kTotalCaption), ReportCell::empty(),
                                     ReportCell::empty(), ReportCell::empty(), ReportCell::empty(),
                                     ReportCell::ofAmount(sum)}};
    total.emphasis = ReportEmphasis::Total;
    t.rows.push_back(std::move(total));
    return t;
}

} // namespace k9::tax
