// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/taxtables.h"

#include "store/database.h"
#include "store/tabledefs.h"

#include <algorithm>

namespace k9::tax {
namespace {

// A null seed field gives an invalid date, and covers treats that as an open bound.
QDate isoDate(const char* d) {
    return d ? QDate::fromString(QString::fromLatin1(d), Qt::ISODate) : QDate();
}

// Whether `date` lies within from..to, an invalid bound being open.
bool covers(const QDate& from, const QDate& to, const QDate& date) {
    // With an invalid from and a to of 2019-09-30, every date up to 2019-09-30 is covered.
    return (!from.isValid() || from <= date) && (!to.isValid() || date <= to);
}

// Keigen 1 means the reduced rate and any other value the standard rate. A nonzero tekikaku means
// qualified, and kyu 1 means the class is not offered. The income and purchase kinds are cast from
// the seed without a range check.
TaxClass fromSeed(const tables::TaxClassSeed& s) {
    TaxClass c;
    c.id = s.zeiID;
    c.name = QString::fromUtf8(s.zeimei);
    c.income = static_cast<IncomeKind>(s.syunyu);
    c.purchase = static_cast<PurchaseKind>(s.sisyutu);
    c.rateKind = s.keigen == 1 ? RateKind::Reduced : RateKind::Standard;
    c.rateDate = isoDate(s.kijunbi);
    c.qualified = s.tekikaku != 0;
    c.category = s.jigyo;
    c.offered = s.kyu != 1;
    return c;
}

// A stored kind outside the known values counts nowhere.
template <typename Kind> Kind kindOf(const Statement& st, int i, int last) {
    // A null value, or any value outside 0..last, becomes Kind{}, the enum's zero value. With last
    // 5, a stored 9 becomes Kind{}.
    if (st.isNull(i))
        return Kind{};
    const long long v = st.integer(i);
    return v >= 0 && v <= last ? static_cast<Kind>(v) : Kind{};
}

// Whether a class of these kinds is taxed at a rate at all (a sale, a purchase with tax, or
// 特定収入 designated for such purchases).
bool carriesRate(const TaxClass& c) {
    switch (c.income) {
    case IncomeKind::Taxable:
    case IncomeKind::DesignatedTaxable:
    case IncomeKind::DesignatedCommon:
    case IncomeKind::DesignatedNonTaxable:
        return true;
    default:
        break;
    }
    return c.purchase == PurchaseKind::TaxableUse || c.purchase == PurchaseKind::Common ||
           c.purchase == PurchaseKind::NonTaxableUse;
}

// The id, name and fixed rate date are not compared, so classes that differ only in those count as
// the same meaning.
bool sameMeaning(const TaxClass& a, const TaxClass& b) {
    return a.income == b.income && a.purchase == b.purchase && a.rateKind == b.rateKind &&
           a.qualified == b.qualified && a.category == b.category;
}

// The codes 1–4 were seeded for the rates of the line's date before 2019-10-01; the table
// holds 21–24 with the same meanings for the rates from that day, and entry suggests those.
constexpr int kDatedCodeOffset = 20;
const QDate kDatedCodesFrom(2019, 10, 1);

} // namespace

// Classes are sorted by id so that taxClass can use a binary search. Transitional spans are sorted
// by start date so that front() is the earliest span.
TaxTables::TaxTables(std::vector<TaxClass> classes, std::vector<TaxRate> rates,
                     std::vector<TransitionalCredit> transitional)
    : m_classes(std::move(classes)), m_rates(std::move(rates)), m_transitional(std::move(transitional)) {
    std::sort(m_classes.begin(), m_classes.end(),
              [](const TaxClass& a, const TaxClass& b) { return a.id < b.id; });
    std::sort(m_transitional.begin(), m_transitional.end(),
              [](const TransitionalCredit& a, const TransitionalCredit& b) { return a.from < b.from; });
}

TaxTables TaxTables::standard() {
    std::vector<TaxClass> classes;
    // The classes come from both seed lists, in that order, and the constructor then sorts them.
    for (const auto* list : {&tables::syohizeiSeed(), &tables::addedTaxClasses()})
        for (const auto& s : *list)
            classes.push_back(fromSeed(s));
    std::vector<TaxRate> rates;
    for (const auto& r : tables::zeirituSeed()) {
        TaxRate t;
        t.id = r.id;
        t.name = QString::fromUtf8(r.name);
        t.from = isoDate(r.from);
        t.to = isoDate(r.to);
        t.kind = r.reduced == 1 ? RateKind::Reduced : RateKind::Standard;
        t.totalRate = r.rate;
        t.nationalRate = r.nationalRate;
        t.localNumerator = r.localNumerator;
        t.localDenominator = r.localDenominator;
        rates.push_back(t);
    }
    std::vector<TransitionalCredit> transitional;
    for (const auto& r : tables::keikasotiSeed())
        transitional.push_back({isoDate(r.from), isoDate(r.to), r.percent});
    return TaxTables(std::move(classes), std::move(rates), std::move(transitional));
}

TaxTables TaxTables::load(Database& aaa) {
    // The seeded tables are used only as a fallback when the zeiritu or keikasoti table is absent.
    // The syohizei table is always read, so an empty table gives no classes at all.
    const TaxTables seeded = standard();
    std::vector<TaxClass> classes;
    {
        Statement st = aaa.prepare(
            QStringLiteral("SELECT \"zeiID\", \"zeimei\", \"Syunyu\", \"Sisyutu\", \"Keigen\", \"Kijunbi\", "
                           "\"Tekikaku\", \"Jigyo\", "
                           "\"Kyu\" FROM \"syohizei\" WHERE \"zeiID\" IS NOT NULL ORDER BY \"zeiID\""));
        while (st.step()) {
            TaxClass c;
            c.id = static_cast<int>(st.integer(0));
            c.name = st.text(1).trimmed();
            c.income = kindOf<IncomeKind>(st, 2, static_cast<int>(IncomeKind::Export));
            c.purchase = kindOf<PurchaseKind>(st, 3, static_cast<int>(PurchaseKind::NonTaxableUse));
            c.rateKind = !st.isNull(4) && st.integer(4) == 1 ? RateKind::Reduced : RateKind::Standard;
            c.rateDate = st.date(5);
            // A null Tekikaku counts as qualified and a null Kyu as offered, the same defaults the
            // seed mapping gives for nonzero and non-1 values.
            c.qualified = st.isNull(6) || st.integer(6) != 0;
            c.category = st.isNull(7) ? 0 : static_cast<int>(st.integer(7));
            if (c.category < 0 || c.category > 6)
                c.category = 0;
            c.offered = st.isNull(8) || st.integer(8) != 1;
            classes.push_back(c);
        }
    }
    std::vector<TaxRate> rates;
    if (aaa.tableExists(QStringLiteral("zeiritu"))) {
        Statement st = aaa.prepare(
            QStringLiteral("SELECT \"ID\", \"名称\", \"開始日\", \"終了日\", \"軽減\", \"税率\", "
                           "\"国税率\", \"地方分子\", \"地方分母\" FROM \"zeiritu\" ORDER BY \"ID\""));
        while (st.step()) {
            TaxRate r;
            r.id = static_cast<int>(st.integer(0));
            r.name = st.text(1).trimmed();
            r.from = st.date(2);
            r.to = st.date(3);
            r.kind = !st.isNull(4) && st.integer(4) == 1 ? RateKind::Reduced : RateKind::Standard;
            r.totalRate = static_cast<int>(st.integer(5));
            r.nationalRate = static_cast<int>(st.integer(6));
            r.localNumerator = static_cast<int>(st.integer(7));
            // A null or non-positive denominator becomes 1, so the stored denominator is never
            // zero or negative.
            r.localDenominator = st.isNull(8) || st.integer(8) <= 0 ? 1 : static_cast<int>(st.integer(8));
            rates.push_back(r);
        }
    } else {
        rates = seeded.rates();
    }
    std::vector<TransitionalCredit> transitional;
    if (aaa.tableExists(QStringLiteral("keikasoti"))) {
        // The rows are read without an ORDER BY. The constructor sorts them by start date.
        Statement st =
            aaa.prepare(QStringLiteral("SELECT \"開始日\", \"終了日\", \"割合\" FROM \"keikasoti\""));
        while (st.step())
            transitional.push_back({st.date(0), st.date(1), static_cast<int>(st.integer(2))});
    } else {
        transitional = seeded.transitional();
    }
    return TaxTables(std::move(classes), std::move(rates), std::move(transitional));
}

const TaxClass* TaxTables::taxClass(int id) const {
    // The comparator matches the sort by id. With duplicate ids, the first one in sorted order is
    // returned.
    auto it = std::lower_bound(m_classes.begin(), m_classes.end(), id,
                               [](const TaxClass& c, int v) { return c.id < v; });
    return it != m_classes.end() && it->id == id ? &*it : nullptr;
}

// The first covering rate of the wanted kind in table order wins. The first covering standard rate
// is kept on the side.
const TaxRate* TaxTables::rateOn(RateKind kind, const QDate& date) const {
    if (!date.isValid())
        return nullptr;
    const TaxRate* standardRate = nullptr;
    for (const auto& r : m_rates) {
        if (!covers(r.from, r.to, date))
            continue;
        if (r.kind == kind)
            return &r;
        if (r.kind == RateKind::Standard && !standardRate)
            standardRate = &r;
    }
    // Before the reduced rate existed every sale was taxed at the one standard rate.
    return kind == RateKind::Reduced ? standardRate : nullptr;
}

const TaxRate* TaxTables::rateFor(const TaxClass& c, const QDate& date) const {
    // A class fixed to a rate date is priced at that date instead of the line's date.
    return rateOn(c.rateKind, c.rateDate.isValid() ? c.rateDate : date);
}

int TaxTables::transitionalPercent(const QDate& date) const {
    // With no transitional table at all, the credit is 100 percent.
    if (m_transitional.empty())
        return 100;
    // Before the first span a purchase needed no qualified invoice: credited in full.
    if (m_transitional.front().from.isValid() && date < m_transitional.front().from)
        return 100;
    for (const auto& t : m_transitional)
        if (covers(t.from, t.to, date))
            return t.percent;
    // A date on or after the first span's start that no span covers, such as a gap or a date after
    // the last span, gets 0.
    return 0;
}

std::optional<int> TaxTables::suggestedClass(int id, const QDate& date) const {
    const TaxClass* c = taxClass(id);
    if (!c)
        return std::nullopt;
    if (c->offered) {
        // Only codes 1–4 with no fixed date, entered on or after 2019-10-01, get a suggestion.
        // Code 3 on 2020-01-01 suggests 23, but only if class 23 is offered and has the same
        // income and purchase kinds.
        if (c->rateDate.isValid() || date < kDatedCodesFrom || id < 1 || id > 4)
            return std::nullopt;
        const TaxClass* dated = taxClass(id + kDatedCodeOffset);
        if (dated && dated->offered && dated->income == c->income && dated->purchase == c->purchase)
            return dated->id;
        return std::nullopt;
    }
    // A legacy class: the offered class of the same meaning taxed at the rate of the entry's
    // date, a class fixed at that rate before one that follows the date.
    const TaxRate* today = rateOn(c->rateKind, date);
    std::optional<int> byDate;
    // The classes are scanned in id order. A same-meaning class that carries no rate wins at once.
    // A class fixed to a date wins if its rate equals the entry date's rate. Otherwise the first
    // undated match is kept. When today is null, no class fixed to a date can match.
    for (const auto& other : m_classes) {
        if (!other.offered || !sameMeaning(other, *c))
            continue;
        if (!carriesRate(other))
            return other.id;
        if (other.rateDate.isValid()) {
            if (today && rateFor(other, date) == today)
                return other.id;
        } else if (!byDate) {
            byDate = other.id;
        }
    }
    return byDate;
}

QString TaxTables::describe(int id, const QDate& date) const {
    const TaxClass* c = taxClass(id);
    if (!c)
        return {};
    if (!carriesRate(*c))
        return c->name;
    const TaxRate* r = rateFor(*c, date);
    // A rate class with no rate for the date shows its bare name.
    if (!r)
        return c->name;
    // The total rate in percent without trailing zeros: 10%, 8%, 6.24%.
    QString percent = QString::number(r->totalRate / 100);
    if (r->totalRate % 100 != 0) {
        percent += QLatin1Char('.') + QStringLiteral("%1").arg(r->totalRate % 100, 2, 10, QLatin1Char('0'));
        while (percent.endsWith(QLatin1Char('0')))
            percent.chop(1);
    }
    return c->name + QLatin1Char(' ') + percent + QLatin1Char('%');
}

} // namespace k9::tax
