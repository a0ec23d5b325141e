// SPDX-License-Identifier: GPL-3.0-or-later
// The apportioning of common journal lines over the units.
#include "engine/apportion.h"

#include "store/database.h"

namespace k9 {
namespace {

// True when any of units 1 … 20 has a nonzero percentage; index 0 is never read. An account found
// with all zeros can still be used by apportion, but only when the other side carries nothing.
bool carriesPercentages(const AllocationPercents& p) {
    for (int i = 1; i <= kAllocationSlots; ++i)
        if (p[i] != 0)
            return true;
    return false;
}

// Strips only blank characters (' ') at both ends, so a code stored with padding and the same code
// looked up without it reach one map key; tabs and other whitespace stay.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

UnitShares apportionShares(Money amount, const AllocationPercents& percents) {
    UnitShares shares;
    shares.fill(Money::zero());
    // Drops any fraction below one yen first, so the remainder added later makes the twenty shares
    // add up exactly to a whole-yen amount.
    const Money whole = Money::fromYen(amount.yen());
    Money handedOut = Money::zero();
    int largest = 0;
    int largestUnit = 0;
    for (int i = 1; i <= kAllocationSlots; ++i) {
        shares[i] = whole.sharePercent(percents[i]);
        handedOut += shares[i];
        // Strict > keeps the first of equal largest percentages. With every percentage 0,
        // largestUnit stays 0 and the remainder is dropped. For example, 1,001 yen at 50/50 gives
        // truncated shares 500 and 500, and unit 1 takes the 1 yen left.
        if (percents[i] > largest) {
            largest = percents[i];
            largestUnit = i;
        }
    }
    if (largestUnit != 0)
        shares[largestUnit] += whole - handedOut;
    return shares;
}

// Computes all twenty shares and picks one, so that a unit's share includes the remainder exactly
// where apportionShares puts it.
Money apportionShare(Money amount, const AllocationPercents& percents, int unit) {
    if (unit < 1 || unit > kAllocationSlots)
        return Money::zero();
    return apportionShares(amount, percents)[unit];
}

AllocationAccounts AllocationAccounts::load(Database& aaa) {
    QString cols = QStringLiteral("\"code\"");
    for (int i = 1; i <= kAllocationSlots; ++i)
        cols += QStringLiteral(",\"A%1\"").arg(i, 2, 10, QLatin1Char('0'));
    AllocationAccounts out;
    auto st = aaa.prepare(QStringLiteral("SELECT %1 FROM \"kamoku\" WHERE \"FlgB\"=2").arg(cols));
    while (st.step()) {
        AllocationPercents p{};
        for (int i = 1; i <= kAllocationSlots; ++i)
            p[i] = static_cast<int>(st.integer(i));
        out.add(st.text(0).toStdString(), p);
    }
    return out;
}

void AllocationAccounts::add(std::string_view code, const AllocationPercents& percents) {
    // A duplicate code keeps the percentages of the row added last.
    m_accounts.insert_or_assign(std::string(trimmed(code)), percents);
}

const AllocationPercents* AllocationAccounts::find(std::string_view code) const {
    const auto it = m_accounts.find(trimmed(code));
    return it == m_accounts.end() ? nullptr : &it->second;
}

CommonLineShares AllocationAccounts::apportion(std::string_view lcode, std::string_view rcode, Money left,
                                               Money right) const {
    CommonLineShares out;
    out.shares.fill(Money::zero());
    const AllocationPercents* debit = find(lcode);
    const AllocationPercents* credit = find(rcode);
    const AllocationPercents* used = nullptr;
    // Example: the debit account is FlgB 2 with all zeros and the credit account carries 40/60.
    // The credit account decides, so `right` is apportioned. When both carry none, the debit
    // account is used if found, and every share comes out 0.
    if (debit && carriesPercentages(*debit))
        used = debit;
    else if (credit && carriesPercentages(*credit))
        used = credit;
    else
        used = debit ? debit : credit;
    if (!used)
        return out;
    out.apportioned = true;
    // Compares pointers, so byDebit is also true when the debit account is the only one found,
    // even with zero percentages.
    out.byDebit = used == debit;
    out.shares = apportionShares(out.byDebit ? left : right, *used);
    return out;
}

} // namespace k9
