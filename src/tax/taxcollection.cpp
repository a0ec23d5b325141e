// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/taxcollection.h"

#include "engine/enginemessages.h"
#include "engine/unitjournal.h"
#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/rowkey.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/tabledefs.h"
#include "store/textutil.h"
#include "store/unitchart.h"
#include "store/yearheader.h"

#include <QHash>
#include <algorithm>
#include <string>
#include <unordered_map>

namespace k9::tax {
namespace {

// The first day of the 8 % rate: a class taxed at a fixed date before it is one of the old
// 5 % codes (11, 12), listed in their own columns.
const QDate kFirstEightPercentDay(2014, 4, 1);

// Only a class with a valid fixed rateDate before 2014-04-01 counts; a class without a valid
// rateDate never does.
bool isLegacyFivePercent(const TaxClass& c) {
    return c.rateDate.isValid() && c.rateDate < kFirstEightPercentDay;
}

// The use of a purchase kind, or of the 特定収入 designated for purchases.
std::optional<PurchaseUse> purchaseUse(PurchaseKind k) {
    // NoCredit and Outside purchases have no use and give nullopt, which the callers read as not
    // taxable.
    switch (k) {
    case PurchaseKind::TaxableUse:
        return TaxableUse;
    case PurchaseKind::Common:
        return CommonUse;
    case PurchaseKind::NonTaxableUse:
        return NonTaxableUse;
    default:
        return std::nullopt;
    }
}
// Only the three designated kinds map to a use; every other income kind gives nullopt.
std::optional<PurchaseUse> designatedUse(IncomeKind k) {
    switch (k) {
    case IncomeKind::DesignatedTaxable:
        return TaxableUse;
    case IncomeKind::DesignatedCommon:
        return CommonUse;
    case IncomeKind::DesignatedNonTaxable:
        return NonTaxableUse;
    default:
        return std::nullopt;
    }
}

// Whether a side of class `c` on a side of the given nature bears consumption tax: a taxable
// sale, or a taxable purchase of any use.
bool isTaxableSide(const TaxClass& c, bool incomeSide) {
    // On the income side only Taxable counts, so exports and designated income are not taxable
    // sides here.
    return incomeSide ? c.income == IncomeKind::Taxable : purchaseUse(c.purchase).has_value();
}

// Whether the side is counted in a rate column (taxed, or 特定収入 designated for purchases).
bool hasRateColumn(const TaxClass& c, bool incomeSide) {
    return isTaxableSide(c, incomeSide) || (incomeSide && designatedUse(c.income).has_value());
}

// The tax included in a tax-inclusive amount at `rate`: a − a / (1 + rate), truncated below ¥1
// toward zero, computed exactly on the amount's ten-thousandths.
Money includedTax(Money amount, const TaxRate& rate) {
    // Computes a·r/(1+r) with r = totalRate/10000, then divides by a further 10000 to turn
    // ten-thousandths into yen. Example: ¥11,000 is 110,000,000 raw, and at 1000 (10 %) that gives
    // 110,000,000,000 / 110,000,000 = ¥1,000. The 128-bit product keeps raw·rate from overflowing,
    // and integer division truncates a negative amount toward zero.
    const __int128 num = static_cast<__int128>(amount.raw()) * rate.totalRate;
    const __int128 den = static_cast<__int128>(10000 + rate.totalRate) * 10000;
    return Money::fromYen(static_cast<std::int64_t>(num / den));
}

// An account of the work chart, as the journal selection joins it.
struct Account {
    QString code;
    QString name; // 科目名 with every blank removed
    int flgB = 0;
    int flgC = 0;
    std::optional<int> flgF;
};

// One side of a selected journal line.
struct Side {
    // Points into the Collector's account map, so it stays valid while that Collector lives.
    const Account* account = nullptr;
    bool debit = true;
    std::optional<int> taxClass;
    // The amount's sign follows the account's FlgC, as run() sets it.
    Money signedAmount;
};

// Everything one pass over the journal selection feeds.
class Collector {
public:
    // Classes with ids 0 to 99 go into a direct lookup array; any other id falls back to the
    // tables in taxClass().
    Collector(const TaxTables& tables, const QDate& from, const QDate& to)
        : m_tables(tables), m_from(from), m_to(to) {
        for (const TaxClass& c : tables.classes())
            if (c.id >= 0 && c.id < static_cast<int>(m_classes.size()))
                m_classes[static_cast<std::size_t>(c.id)] = &c;
        base.from = from;
        base.to = to;
    }

    // Reads the selection of the work journal; `visit(line, side)` is called for every side
    // whose account is in the work chart, after the side has been counted in the base.
    template <class Visit> void run(Database& www, Visit&& visit);

    const TaxClass* taxClass(int id) const {
        if (id >= 0 && id < static_cast<int>(m_classes.size()))
            return m_classes[static_cast<std::size_t>(id)];
        return m_tables.taxClass(id);
    }
    // The rate column of `rate`, added when first met.
    RateColumnBase& column(const TaxRate& rate) {
        // Columns are keyed by the TaxRate object's address, so each rate object maps to one
        // column.
        auto it = m_columnOf.find(&rate);
        if (it != m_columnOf.end())
            return base.columns[it->second];
        // The index is recorded before emplace_back, so it equals the new column's position. The
        // returned reference stays valid only until the next column is added, because the vector
        // may reallocate.
        m_columnOf.emplace(&rate, base.columns.size());
        base.columns.emplace_back();
        base.columns.back().rate = rate;
        return base.columns.back();
    }
    // The columns, oldest rate first (the reduced before the standard rate of the same day).
    void finishColumns() {
        // A rate with no valid start sorts first as year 1. On equal starts the Reduced rate goes
        // before the Standard one; otherwise the stable sort keeps the order in which columns were
        // first met.
        std::stable_sort(base.columns.begin(), base.columns.end(),
                         [](const RateColumnBase& a, const RateColumnBase& b) {
                             const QDate af = a.rate.from.isValid() ? a.rate.from : QDate(1, 1, 1);
                             const QDate bf = b.rate.from.isValid() ? b.rate.from : QDate(1, 1, 1);
                             if (af != bf)
                                 return af < bf;
                             return a.rate.kind == RateKind::Reduced && b.rate.kind == RateKind::Standard;
                         });
        // The stored indices no longer match the sorted positions, so the map is emptied.
        m_columnOf.clear();
    }

    struct Line {
        long long sNo = 0;
        long long subNo = 0;
        QDate date;
        QString description; // tekiyou1 + " " + tekiyou2
        QString tekiyou1;
    };

    TaxBase base;
    std::vector<UnknownClassSide> unknown;

private:
    void count(const Line& line, const Side& side);

    const TaxTables& m_tables;
    QDate m_from, m_to;
    // The direct lookup array for class ids 0 to 99; a null slot means the class is looked up
    // through the tables.
    std::array<const TaxClass*, 100> m_classes{};
    std::unordered_map<const TaxRate*, std::size_t> m_columnOf;
    // Keyed by the code's text exactly as stored, trailing blanks included, which is how the
    // journal's codes are looked up; Account::code holds the trimmed form.
    std::unordered_map<std::string, Account> m_accounts;
};

// Strips trailing spaces only; leading blanks stay.
QString viewText(std::string_view v) {
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

// The journal selection: the lines of the unit's work journal (FlgT > 0) dated within the
// period, each side with its account of the work chart as the two joins on the code give it. The
// chart is read once into memory and the journal in one forward pass in the order it was
// written (the period normally covers most of the journal, so the scan costs less than the
// date index with a lookup per line).
template <class Visit> void Collector::run(Database& www, Visit&& visit) {
    {
        // Rows with a NULL code are never read, so journal sides naming them are skipped.
        Statement chart = www.prepare(QStringLiteral("SELECT \"code\", \"科目名\", \"FlgB\", \"FlgC\", "
                                                     "\"FlgF\" FROM \"kamoku\" WHERE \"code\" IS NOT NULL"));
        while (chart.step()) {
            Account a;
            a.code = viewText(chart.textView(0));
            a.name = removeSpaces(chart.text(1));
            a.flgB = chart.int32(2);
            a.flgC = chart.int32(3);
            if (!chart.isNull(4))
                a.flgF = chart.int32(4);
            // emplace keeps the first row when the chart holds a code twice.
            m_accounts.emplace(std::string(chart.textView(0)), std::move(a));
        }
    }
    // The unary plus on hizuke stops SQLite from using a date index, so the rows are scanned in
    // insertionOrder().
    Statement st =
        www.prepare(QStringLiteral("SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", "
                                   "\"Lkingaku\", \"Rkingaku\", \"LflgS\", \"RflgS\", \"tekiyou1\", "
                                   "\"tekiyou2\" FROM \"denpyou1\" "
                                   "WHERE \"FlgT\">0 AND +\"hizuke\">=?1 AND +\"hizuke\"<=?2 ORDER BY ") +
                    insertionOrder());
    st.bindDate(1, m_from).bindDate(2, m_to);
    enum { SNo, SubNo, Hizuke, Lcode, Rcode, Lkin, Rkin, LflgS, RflgS, T1, T2 };
    std::string lastDateText;
    std::string key;
    Line line;
    while (st.step()) {
        line.sNo = st.integer(SNo);
        line.subNo = st.integer(SubNo);
        // The date is parsed only when its text differs from the previous line's, so consecutive
        // lines of one day reuse the parsed value.
        if (const std::string_view d = st.textView(Hizuke); d != lastDateText) {
            lastDateText = d;
            line.date = st.date(Hizuke);
        }
        line.tekiyou1 = viewText(st.textView(T1));
        const QString t2 = viewText(st.textView(T2));
        // An empty tekiyou2 leaves the description as tekiyou1 alone, without a trailing blank.
        line.description = t2.isEmpty() ? line.tekiyou1 : line.tekiyou1 + QLatin1Char(' ') + t2;
        for (int s = 0; s < 2; ++s) {
            const bool debit = s == 0;
            key = st.textView(debit ? Lcode : Rcode);
            const auto it = m_accounts.find(key);
            if (it == m_accounts.end())
                continue; // an account missing from the work chart is skipped
            Side side;
            side.account = &it->second;
            side.debit = debit;
            if (!st.isNull(debit ? LflgS : RflgS))
                side.taxClass = st.int32(debit ? LflgS : RflgS);
            // The signed amount follows the account's nature: a debit counts for a FlgC 0
            // account and against a FlgC 1 account, a credit the other way round.
            const Money amount = st.money(debit ? Lkin : Rkin).orZero();
            // Example: a debit of 500 on a FlgC 1 account becomes −500, and a credit of 500 there
            // becomes +500.
            const bool forward = debit ? side.account->flgC != 1 : side.account->flgC == 1;
            side.signedAmount = forward ? amount : -amount;
            // count() runs before visit(), so the base already includes the side when the caller
            // sees it.
            count(line, side);
            visit(line, side);
        }
    }
    // Until this sort, base.columns are in the order first met.
    finishColumns();
}

void Collector::count(const Line& line, const Side& side) {
    // A side without a class adds nothing to the base.
    if (!side.taxClass)
        return;
    const bool incomeSide = side.account->flgC == 1;
    const int id = *side.taxClass;
    const Money s = side.signedAmount;
    const TaxClass* c = taxClass(id);
    // On an income side, classes 1–6 are the business categories of books kept under the old
    // meaning of the codes for the simplified method; the worksheet reads them so when asked.
    if (incomeSide && id >= 1 && id <= 6) {
        const TaxRate* rate =
            c ? m_tables.rateFor(*c, line.date) : m_tables.rateOn(RateKind::Standard, line.date);
        if (rate) {
            column(*rate).legacyClassSales[static_cast<std::size_t>(id)] += s;
            base.hasLegacyCategoryLines = true;
        }
    }
    // An unknown class is listed with its side and adds nothing further to the base.
    if (!c) {
        unknown.push_back({line.sNo, line.subNo, line.date, side.account->code, side.account->name, id, s});
        return;
    }
    if (incomeSide) {
        // These kinds go to the base totals without a rate column; Taxable and the designated
        // kinds fall through to the rate lookup.
        switch (c->income) {
        case IncomeKind::Outside:
            return;
        case IncomeKind::NonTaxable:
            base.nonTaxableSales += s;
            return;
        case IncomeKind::Undesignated:
            base.undesignated += s;
            return;
        case IncomeKind::Securities:
            base.securities += s;
            return;
        case IncomeKind::NonTaxableExport:
            base.nonTaxableExports += s;
            return;
        case IncomeKind::Export:
            base.exports += s;
            return;
        default:
            break;
        }
    } else if (!purchaseUse(c->purchase)) {
        return;
    }
    const TaxRate* rate = m_tables.rateFor(*c, line.date);
    // A class with no rate for the line's date is reported as unknown, like a missing class.
    if (!rate) {
        unknown.push_back({line.sNo, line.subNo, line.date, side.account->code, side.account->name, id, s});
        return;
    }
    RateColumnBase& col = column(*rate);
    if (incomeSide) {
        if (c->income == IncomeKind::Taxable) {
            col.taxableSales += s;
            // A category outside 1 to 6 goes to slot 0.
            const int category = c->category >= 1 && c->category <= 6 ? c->category : 0;
            col.categorySales[static_cast<std::size_t>(category)] += s;
        } else if (const auto use = designatedUse(c->income)) {
            col.designated[static_cast<std::size_t>(*use)] += s;
        }
        return;
    }
    const auto use = static_cast<std::size_t>(*purchaseUse(c->purchase));
    // A qualified class counts in full. Otherwise the transitional percentage for the date
    // applies: 100 or more counts as qualified, and a lower value indexes nonQualifiedPurchases,
    // for example 80 filling nonQualifiedPurchases[80][use].
    const int percent = c->qualified ? 100 : m_tables.transitionalPercent(line.date);
    if (percent >= 100)
        col.qualifiedPurchases[use] += s;
    else
        col.nonQualifiedPurchases[percent][use] += s;
}

QString voucherNumber(long long sNo, long long subNo) {
    // Example: (123, 4) gives "00123-04"; both parts are zero-padded to five and two digits.
    return QStringLiteral("%1-%2").arg(sNo, 5, 10, QLatin1Char('0')).arg(subNo, 2, 10, QLatin1Char('0'));
}

// A prepared INSERT of every column of `def`, bound by position in the table's column order.
class RowWriter {
public:
    // Drops and recreates the table, so each collection replaces what the previous one wrote.
    RowWriter(Database& db, const TableDef& def) : m_def(def) {
        dropTableIfExists(db, def.name);
        createTable(db, def);
        QStringList names, marks;
        for (const ColumnDef& c : def.columns) {
            names << quoteId(c.name);
            marks << QStringLiteral("?%1").arg(marks.size() + 1);
        }
        m_insert = db.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoteId(def.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    }
    // The index (1-based) of a column.
    int at(const char* name) const {
        // A linear search by name that throws StoreError when the definition has no such column,
        // before any row is written.
        for (std::size_t i = 0; i < m_def.columns.size(); ++i)
            if (m_def.columns[i].name == QLatin1String(name))
                return static_cast<int>(i) + 1;
        throw StoreError(QStringLiteral("表 %1 に列 %2 がありません。").arg(m_def.name, QLatin1String(name)));
    }
    RowWriter& text(int index, const QString& value) {
        // Empty text is stored as NULL. Text is cut only when it could exceed the width at two
        // bytes a character: with width 10, six characters (12) are cut and five (10) are kept as
        // they are.
        const int width = m_def.columns[static_cast<std::size_t>(index - 1)].width;
        if (value.isEmpty())
            m_insert.bindNull(index);
        else if (width > 0 && value.size() * 2 > width)
            m_insert.bindText(index, cut(value, width));
        else
            m_insert.bindText(index, value);
        return *this;
    }
    RowWriter& money(int index, Money value) {
        // A Money that reports isEmpty() is stored as NULL.
        if (value.isEmpty())
            m_insert.bindNull(index);
        else
            m_insert.bindMoney(index, value);
        return *this;
    }
    RowWriter& integer(int index, std::optional<long long> value) {
        if (value)
            m_insert.bindInt(index, *value);
        else
            m_insert.bindNull(index);
        return *this;
    }
    RowWriter& date(int index, const QDate& value) {
        m_insert.bindDate(index, value);
        return *this;
    }
    // The reset lets the same statement be bound again for the next row.
    void insert() {
        m_insert.run();
        m_insert.reset();
    }

private:
    // The text cut to the column's width; names and descriptions repeat, so each is cut once.
    const QString& cut(const QString& value, int width) {
        // Cut results are cached per full value and width is not part of the key, so the cache
        // assumes one width per writer for a given text.
        auto it = m_cut.find(value);
        if (it == m_cut.end())
            it = m_cut.insert(value, cp932::truncate(value, width));
        return it.value();
    }

    const TableDef& m_def;
    Statement m_insert;
    QHash<QString, QString> m_cut;
};

void writeAccountClasses(Database& www, const std::vector<AccountClassRow>& rows) {
    RowWriter w(www, tables::taxAccountClasses());
    // Column indices are looked up by name once, before the rows.
    const int code = w.at("code"), flgC = w.at("flgC"), kamoku = w.at("kamoku"), flgF = w.at("flgF"),
              kin = w.at("kin"), kin0 = w.at("kin0"), kubun = w.at("kubun");
    for (const AccountClassRow& r : rows) {
        w.text(code, r.code).integer(flgC, r.flgC).text(kamoku, r.name);
        w.integer(flgF, r.flgF ? std::optional<long long>(*r.flgF) : std::nullopt);
        w.money(kin, r.total);
        // Each byColumn bucket goes into kin0 and the columns that follow it in the table's order.
        for (std::size_t i = 0; i < r.byColumn.size(); ++i)
            w.money(kin0 + static_cast<int>(i), r.byColumn[i]);
        // kubun holds the class of the account's last debit side, or NULL.
        w.integer(kubun, r.debitClass ? std::optional<long long>(*r.debitClass) : std::nullopt);
        w.insert();
    }
}

void writeClassedSides(Database& www, const std::vector<ClassedSideRow>& rows) {
    RowWriter w(www, tables::taxClassedSides());
    const int sNo = w.at("SNo"), denpyoNo = w.at("denpyoNo"), code = w.at("code"), kamoku = w.at("kamoku"),
              flgC = w.at("flgC"), tekiyo = w.at("tekiyo"), kin = w.at("kin"), kin0 = w.at("kin0"),
              hizuke = w.at("hizuke"), kubun = w.at("kubun"), zeiritu = w.at("zeiritu");
    for (const ClassedSideRow& r : rows) {
        w.integer(sNo, r.sNo).text(denpyoNo, r.voucherNo).text(code, r.code).text(kamoku, r.name);
        w.integer(flgC, r.flgC).text(tekiyo, r.description).money(kin, r.total);
        for (std::size_t i = 0; i < r.byColumn.size(); ++i)
            w.money(kin0 + static_cast<int>(i), r.byColumn[i]);
        w.date(hizuke, r.date).integer(kubun, r.taxClass).text(zeiritu, r.rateName);
        w.insert();
    }
}

void writeTaxableSides(Database& www, const std::vector<TaxableSideRow>& rows) {
    RowWriter w(www, tables::taxTaxableSides());
    const int sNo = w.at("SNo"), code = w.at("code"), kamoku = w.at("kamoku"), tekiyo = w.at("tekiyo"),
              kin1 = w.at("kin1"), kin2 = w.at("kin2"), kin3 = w.at("kin3"), kin4 = w.at("kin4"),
              kin5 = w.at("kin5"), hizuke = w.at("hizuke"), kubun = w.at("kubun"), zeiritu = w.at("zeiritu");
    for (const TaxableSideRow& r : rows) {
        w.integer(sNo, r.sNo).text(code, r.code).text(kamoku, r.name).text(tekiyo, r.description);
        // kin1 to kin5 take the outside, taxable, paid-tax, received-tax and old-rate amounts in
        // that order.
        w.money(kin1, r.outside).money(kin2, r.taxable).money(kin3, r.paidTax).money(kin4, r.receivedTax);
        w.money(kin5, r.legacy).date(hizuke, r.date).integer(kubun, r.taxClass).text(zeiritu, r.rateName);
        w.insert();
    }
}

void writeSummaryAccounts(Database& www, const std::vector<SummaryAccountRow>& rows) {
    RowWriter w(www, tables::taxSummaryAccounts());
    const int code = w.at("code"), kamoku = w.at("kamoku"), kin = w.at("kin"), kin0 = w.at("kin0");
    for (const SummaryAccountRow& r : rows) {
        w.text(code, r.code).text(kamoku, r.name).money(kin, r.outside);
        for (std::size_t i = 0; i < r.byClass.size(); ++i)
            w.money(kin0 + static_cast<int>(i), r.byClass[i]);
        w.insert();
    }
}

void writeSummarySides(Database& www, const std::vector<SummarySideRow>& rows) {
    RowWriter w(www, tables::taxSummarySides());
    const int sNo = w.at("SNo"), code = w.at("code"), kamoku = w.at("kamoku"), flgS = w.at("FlgS"),
              tekiyo = w.at("tekiyo"), kin = w.at("kin"), hizuke = w.at("hizuke");
    for (const SummarySideRow& r : rows) {
        w.integer(sNo, r.sNo).text(code, r.code).text(kamoku, r.name);
        // The class is stored as text; no class becomes an empty string, which text() stores as
        // NULL.
        w.text(flgS, r.taxClass ? QString::number(*r.taxClass) : QString());
        w.text(tekiyo, r.description).money(kin, r.amount).date(hizuke, r.date);
        w.insert();
    }
}

void writePeriod(Database& www, const QDate& from, const QDate& to) {
    // Records the chosen period in the work folder's Head through updateYearHeader, inside the
    // caller's transaction.
    updateYearHeader(www, [&](YearHeader& h) {
        h.periodFrom = from;
        h.periodTo = to;
    });
}

// AccountClassRow has a code field while the other rows expose code(); the non-template overload
// is preferred for it.
const QString& codeOf(const AccountClassRow& r) {
    return r.code;
}
template <class Row> const QString& codeOf(const Row& r) {
    return r.code();
}

// Moves each row out of the map, leaving the map's rows moved-from, then sorts them by code text.
template <class Row> std::vector<Row> inCodeOrder(std::unordered_map<const Account*, Row>& rows) {
    std::vector<Row> out;
    out.reserve(rows.size());
    for (auto& [key, row] : rows)
        out.push_back(std::move(row));
    std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return codeOf(a) < codeOf(b); });
    return out;
}

} // namespace

// The numbering: 0 non-taxable, 1 taxable (11 at the old 5 % rate), 2 designated taxable or
// taxable-use purchases (12 at the old rate), 3 designated common, 4 undesignated, 5 designated
// non-taxable or non-taxable use, 6 outside or no known class. Example: an old 5 % Common purchase
// gives 11, and a current one gives 1.
int collectionColumn(const TaxClass* c, bool incomeSide) {
    if (!c)
        return 6;
    if (incomeSide) {
        switch (c->income) {
        case IncomeKind::NonTaxable:
        case IncomeKind::Securities:
        case IncomeKind::NonTaxableExport:
            return 0;
        case IncomeKind::Taxable:
            return isLegacyFivePercent(*c) ? 11 : 1;
        case IncomeKind::Export:
            return 1;
        case IncomeKind::DesignatedTaxable:
            return 2;
        case IncomeKind::DesignatedCommon:
            return 3;
        case IncomeKind::Undesignated:
            return 4;
        case IncomeKind::DesignatedNonTaxable:
            return 5;
        case IncomeKind::Outside:
            return 6;
        }
        // Reached only by an income kind outside the listed cases.
        return 6;
    }
    switch (c->purchase) {
    case PurchaseKind::NoCredit:
        return 0;
    case PurchaseKind::Common:
        return isLegacyFivePercent(*c) ? 11 : 1;
    case PurchaseKind::TaxableUse:
        return isLegacyFivePercent(*c) ? 12 : 2;
    case PurchaseKind::NonTaxableUse:
        return 5;
    case PurchaseKind::Outside:
        return 6;
    }
    return 6;
}

TaxCollection collectTax(Session& session, const TaxTables& tables, const QDate& from, const QDate& to) {
    Database& www = session.www;
    totals::WorkCacheScope cache(www);
    // The period and the three result tables are written in this one transaction, committed at the
    // end.
    Transaction tx(www);
    writePeriod(www, from, to);

    TaxCollection out;
    Collector collector(tables, from, to);
    std::unordered_map<const Account*, AccountClassRow> accounts;
    // Both counters number rows in journal order, starting at 1.
    int sideNo = 0;
    int taxableNo = 0;
    collector.run(www, [&](const Collector::Line& line, const Side& side) {
        const Account& account = *side.account;
        const bool incomeSide = account.flgC == 1;
        const TaxClass* c = side.taxClass ? collector.taxClass(*side.taxClass) : nullptr;
        const int col = collectionColumn(c, incomeSide);
        const Money s = side.signedAmount;
        // Only accounts with FlgB > 0 get an account row; classed and taxable rows come from every
        // account.
        if (account.flgB > 0) {
            auto [it, added] = accounts.try_emplace(&account);
            AccountClassRow& row = it->second;
            if (added) {
                row.code = account.code;
                row.flgC = account.flgC;
                row.name = account.name;
                row.flgF = account.flgF;
            }
            // Each debit side overwrites the value, even when it has no class, so the row keeps
            // the class of the account's last debit side in journal order.
            if (side.debit)
                row.debitClass = side.taxClass;
            row.total += s;
            row.byColumn[static_cast<std::size_t>(col)] += s;
        }
        // A side without a class feeds only the account rows.
        if (!side.taxClass)
            return;
        // A rate is looked up only for sides with a rate column, and it stays null when the tables
        // hold none for the date.
        const TaxRate* rate = c && hasRateColumn(*c, incomeSide) ? tables.rateFor(*c, line.date) : nullptr;
        ClassedSideRow classed;
        classed.sNo = ++sideNo;
        classed.voucherNo = voucherNumber(line.sNo, line.subNo);
        classed.date = line.date;
        classed.code = account.code;
        classed.name = account.name;
        classed.flgC = account.flgC;
        classed.description = line.description;
        classed.taxClass = *side.taxClass;
        if (rate)
            classed.rateName = rate->name;
        classed.total = s;
        // A column index outside byColumn leaves the amount only in total.
        if (col < static_cast<int>(classed.byColumn.size()))
            classed.byColumn[static_cast<std::size_t>(col)] = s;
        out.sides.push_back(std::move(classed));

        // Only taxable sides of a known class with a rate produce a taxable row.
        if (!c || !rate || !isTaxableSide(*c, incomeSide))
            return;
        TaxableSideRow taxable;
        taxable.sNo = ++taxableNo;
        taxable.date = line.date;
        taxable.code = account.code;
        taxable.name = account.name;
        taxable.description = line.description;
        taxable.taxClass = *side.taxClass;
        taxable.rateName = rate->name;
        // Old 5 % classes fill legacy instead of taxable.
        if (isLegacyFivePercent(*c))
            taxable.legacy = s;
        else
            taxable.taxable = s;
        // The tax is taken from the signed amount, so it carries the side's sign.
        const Money tax = includedTax(s, *rate);
        if (incomeSide)
            taxable.receivedTax = tax;
        else
            taxable.paidTax = tax;
        out.taxable.push_back(std::move(taxable));
    });
    // run() has already sorted the columns, so the base is moved out in its final order.
    out.base = std::move(collector.base);
    out.unknownClasses = std::move(collector.unknown);
    out.accounts = inCodeOrder(accounts);

    // Written only after the whole pass, so every row's totals are complete.
    writeAccountClasses(www, out.accounts);
    writeClassedSides(www, out.sides);
    writeTaxableSides(www, out.taxable);
    tx.commit();
    return out;
}

ClassSummary collectClassSummary(Session& session, const TaxTables& tables, const QDate& from,
                                 const QDate& to) {
    Database& www = session.www;
    totals::WorkCacheScope cache(www);
    Transaction tx(www);
    writePeriod(www, from, to);

    ClassSummary out;
    Collector collector(tables, from, to);
    // Wraps the row with code() so inCodeOrder can sort it, and with the flag deciding whether it
    // is output.
    struct Listed {
        SummaryAccountRow row;
        bool listed = false; // the account has a classed side or a default class
        const QString& code() const { return row.code; }
    };
    std::unordered_map<const Account*, Listed> accounts;
    collector.run(www, [&](const Collector::Line& line, const Side& side) {
        const Account& account = *side.account;
        const bool incomeSide = account.flgC == 1;
        const Money s = side.signedAmount;
        const TaxClass* c = side.taxClass ? collector.taxClass(*side.taxClass) : nullptr;
        // Every account met gets a row, but only listed ones reach the output.
        auto [it, added] = accounts.try_emplace(&account);
        SummaryAccountRow& row = it->second.row;
        if (added) {
            row.code = account.code;
            row.name = account.name;
        }
        if (!c || (incomeSide ? c->income == IncomeKind::Outside : c->purchase == PurchaseKind::Outside)) {
            // 課税対象外: a side without a class, of a class the table does not hold, or of a
            // class outside the tax on the side's nature.
            row.outside += s;
        } else if (incomeSide ? (c->income == IncomeKind::NonTaxable || c->income == IncomeKind::Securities ||
                                 c->income == IncomeKind::NonTaxableExport)
                              : c->purchase == PurchaseKind::NoCredit) {
            // Non-taxable income, securities, non-taxable exports and purchases without credit go
            // to byClass[0].
            row.byClass[0] += s;
        } else if (incomeSide && c->income == IncomeKind::Taxable) {
            // Other classes, such as the designated kinds, exports, undesignated income and
            // purchases with a use, add to none of these buckets.
            if (c->category >= 1 && c->category <= 6)
                row.byClass[static_cast<std::size_t>(c->category)] += s;
            else
                row.uncategorized += s;
        }
        // Uses the raw class id, so classes 1 to 6 count here even when the tables do not hold
        // them.
        if (incomeSide && side.taxClass && *side.taxClass >= 1 && *side.taxClass <= 6)
            row.legacyClass[static_cast<std::size_t>(*side.taxClass)] += s;
        if (side.taxClass)
            it->second.listed = true;
        // An account with FlgF set lists each of its sides, with or without a class, and so always
        // appears among the accounts.
        if (account.flgF) {
            SummarySideRow r;
            r.date = line.date;
            r.code = account.code;
            r.name = account.name;
            r.taxClass = side.taxClass;
            if (c && c->category >= 1 && c->category <= 6)
                r.category = c->category;
            r.description = line.tekiyou1;
            r.amount = s;
            out.sides.push_back(std::move(r));
            it->second.listed = true;
        }
    });
    out.base = std::move(collector.base);
    out.unknownClasses = std::move(collector.unknown);
    for (Listed& a : inCodeOrder(accounts))
        if (a.listed)
            out.accounts.push_back(std::move(a.row));
    // The stable sort orders by code, then date, and keeps journal order within equal code and
    // date.
    std::stable_sort(out.sides.begin(), out.sides.end(),
                     [](const SummarySideRow& a, const SummarySideRow& b) {
                         if (a.code != b.code)
                             return a.code < b.code;
                         return a.date < b.date;
                     });
    // Numbering runs after the sort, so sNo follows the listed order.
    int sNo = 0;
    for (SummarySideRow& r : out.sides)
        r.sNo = ++sNo;

    writeSummaryAccounts(www, out.accounts);
    writeSummarySides(www, out.sides);
    tx.commit();
    return out;
}

void prepareTaxUnit(Session& session) {
    // A negative unit means none is selected.
    if (session.currentUnit < 0)
        throw K9Error(engine_text::unitNotSelected());
    if (session.currentUnit > 0) {
        // The optional holds an AttachedDataFolder only when the data folder is not already
        // attached, and only for the rest of this branch.
        std::optional<AttachedDataFolder> data;
        if (!dataFolderAttached(session.www))
            data.emplace(session.www, session.aaa);
        Transaction tx(session.www);
        // Loads the unit's chart and then builds its journal, both in one transaction on the work
        // database.
        loadUnitChart(session);
        buildUnitJournal(session);
        tx.commit();
        return;
    }
    // The total: its chart and journal as 合計処理 left them, the journal written now when
    // 合計処理 left it to be written by its first reader.
    writePendingWorkJournal(session);
}

} // namespace k9::tax
