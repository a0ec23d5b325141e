// SPDX-License-Identifier: GPL-3.0-or-later
// The apportioning of common journal lines (FlgT 0) over the accounting units by the
// allocation percentages (A01 … A20) of the accounts shared by all units (FlgB 2). One rule
// serves the unit's view of the journal and the consolidation of the units: a common line
// is apportioned once, by the debit account's percentages when the debit account is an
// allocated account, otherwise by the credit account's, and every unit receives one share
// of it; the shares of units 1 … 20 add up to the line's amount in whole yen.
#pragma once

#include "store/money.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace k9 {

class Database;

// The allocation columns A01 … A20: units 1 … 20 (unit 20 has no register row, but its
// percentage takes part in the apportioning).
inline constexpr int kAllocationSlots = 20;

// Allocation percentages of one account: index i holds unit i's percentage (A01 … A20);
// index 0 is not used.
using AllocationPercents = std::array<int, kAllocationSlots + 1>;
// Each unit's share of one amount, index as above.
using UnitShares = std::array<Money, kAllocationSlots + 1>;

// Every unit's share of a common amount. The amount is first cut to whole yen (toward zero);
// every unit 1..20 gets the integer part of percent × amount / 100; what truncation leaves
// over goes to the unit with the largest percentage (the first of equal largest; a unit
// with 0 never takes it, so with all percentages 0 nothing is handed out).
UnitShares apportionShares(Money amount, const AllocationPercents& percents);
// One unit's entry of apportionShares; units outside 1..20 get 0.
Money apportionShare(Money amount, const AllocationPercents& percents, int unit);

// A common line's amounts for every unit.
struct CommonLineShares {
    bool apportioned = false; // false: neither account is shared by all units (FlgB 2)
    bool byDebit = false;     // the debit account's percentages were used
    UnitShares shares{};      // both amounts of each unit's copy; zero when not apportioned
};

// The accounts shared by all units (FlgB 2) with their percentages, by code.
class AllocationAccounts {
public:
    // The FlgB 2 accounts of the data folder's chart (codes without surrounding blanks; an
    // empty percentage counts as 0). Raises StoreError when kamoku cannot be read.
    static AllocationAccounts load(Database& aaa);

    void add(std::string_view code, const AllocationPercents& percents);
    const AllocationPercents* find(std::string_view code) const;
    bool contains(std::string_view code) const { return find(code) != nullptr; }
    std::size_t size() const { return m_accounts.size(); }

    // The one apportioning of a common line with debit account `lcode`, credit account
    // `rcode` and amounts `left` (Lkingaku) and `right` (Rkingaku). The percentages of an
    // allocated account are used: the debit account's when it carries any percentage,
    // otherwise the credit account's; when neither carries one, the account shared by all
    // units (debit first) with its zero percentages, so that every share is 0. The amount
    // apportioned is that of the side whose account decided. A line whose two accounts are
    // both outside FlgB 2 is not apportioned.
    CommonLineShares apportion(std::string_view lcode, std::string_view rcode, Money left, Money right) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, AllocationPercents, Hash, std::equal_to<>> m_accounts;
};

} // namespace k9
