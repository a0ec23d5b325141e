// SPDX-License-Identifier: GPL-3.0-or-later
// The posting rules of the journal: which lines a run counts and where (before the period or
// in it), which accounts, sub-accounts and FlgG 11 / 920 transfer targets a line moves, when
// a transfer account's sub-account code stops the run, and which fund-statement lines a line
// moves (Case X with the FlgH 21–50 redirection, Case Y). The engines, the monthly totals
// and the fund ledger all post through these rules, so their figures agree.
#pragma once

#include "engine/codeindex.h"
#include "engine/journalsource.h"
#include "engine/totalsmodel.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace k9::totals {

enum class LinePlacement { Ignored, BeforePeriod, InPeriod };

// The place of a line dated `day` (yyyymmdd) with adjusting flag FlgU and unsettled flag
// FlgV:
// - adjusting state: mode 0 → 0; mode 1 → 1 for an adjusting line (FlgU 1), else 0;
//   mode 2 → 0 for an adjusting line, else 2;
// - unsettled state: mode 0 → 0; mode 1 → 1 for an unsettled line (FlgV 1), else 0;
// - the line counts when start ≤ day ≤ to, its unsettled state is 0 and its adjusting
//   state is 0 or the mode is 2;
// - a counting line is in the period when its adjusting state is not 2 and day ≥ from;
//   otherwise it counts before the period.
// Modes outside their ranges act as 0. A line without a date (day 0) is ignored.
constexpr LinePlacement placeLine(int day, int flgU, int flgV, const Period& period,
                                  const VoucherOptions& options) {
    int adjusting = 0;
    if (options.adjustingMode == 1)
        adjusting = flgU == 1 ? 1 : 0;
    else if (options.adjustingMode == 2)
        adjusting = flgU == 1 ? 0 : 2;
    const int unsettled = options.unsettledMode == 1 && flgV == 1 ? 1 : 0;
    if (day == 0 || day < period.start || day > period.to || unsettled != 0)
        return LinePlacement::Ignored;
    if (adjusting != 0 && options.adjustingMode != 2)
        return LinePlacement::Ignored;
    if (adjusting != 2 && day >= period.from)
        return LinePlacement::InPeriod;
    return LinePlacement::BeforePeriod;
}

inline LinePlacement placeLine(const QDate& date, int flgU, int flgV, const QDate& start, const QDate& from,
                               const QDate& to, const VoucherOptions& options) {
    return placeLine(dayNumber(date), flgU, flgV, Period::of(start, from, to), options);
}

// A sub-account code read as a number: its digits, or 0 when it is not a number.
int subAccountNumber(std::string_view code);

// One amount a journal line moves on one account, sub-account or fund-statement line.
struct Posting {
    enum class Target : std::uint8_t {
        Account,    // the line's own debit or credit account
        SubAccount, // the sub-account of that side
        Transfer,   // the FlgG 11 / 920 transfer target (an account)
        FundLine,   // a receipt or payment line of the fund statement
    };
    Target target = Target::Account;
    bool debitColumn = true;    // in the period: 借方 (true) or 貸方 (false) of the target
    std::int8_t beforeSign = 0; // before the period: +1 adds to 前残高, −1 subtracts, 0 none
    int index = -1;             // position in ChartRows' accounts, subAccounts or fundLines
    Money amount;

    // The change of the target's 前残高 for a line counted before the period.
    void applyBefore(Money& before) const {
        if (beforeSign > 0)
            before += amount;
        else if (beforeSign < 0)
            before -= amount;
    }
};

// What one journal line posts: at most an account, its sub-account and a transfer on each
// side, or two fund-statement lines.
struct LinePostings {
    LinePlacement place = LinePlacement::Ignored;
    // The line carries an invalid sub-account code on a FlgG 11 account (outside 921 … 925)
    // or on the debit side of a FlgG 920 account (outside 901 … 920): the run must stop.
    bool faulty = false;
    int count = 0;
    std::array<Posting, 6> items;

    bool counts() const { return place != LinePlacement::Ignored; }
    bool movement() const { return place == LinePlacement::InPeriod; }
    const Posting* begin() const { return items.data(); }
    const Posting* end() const { return items.data() + count; }
};

class PostingRules {
public:
    PostingRules(const ChartRows& chart, const Period& period, const VoucherOptions& options);

    const Period& period() const { return m_period; }
    const VoucherOptions& options() const { return m_options; }

    LinePlacement place(const JournalLine& line) const {
        return placeLine(line.day, line.flgU, line.flgV, m_period, m_options);
    }

    // The postings of a line on the accounts, their sub-accounts and the transfer targets,
    // debit side first. A sub-account is moved, transferred and checked only when it exists
    // under the side's account. Nothing is posted for a line the period does not count.
    LinePostings accountPostings(const JournalLine& line) const;

    // The postings of a line on the fund-statement lines.
    // The fund lines of a side are looked up by code, the debit side among the payment lines
    // (FlgC 0) first, the credit side among the receipt lines (FlgC 1) first; among lines
    // with one code the lowest SNo serves. The line is split when 借方金額 ≠ 貸方金額.
    // - Case Y: both sides have fund lines and either account has FlgB 2. Nothing is posted
    //   when the debit account has FlgB 2 and the credit account FlgB 1; otherwise both
    //   sides are posted.
    // - Case X otherwise: the debit side is posted when the credit account is a fund account
    //   (FlgG 1) or the line is split; a credit account with FlgH 21 … 50 posts its credit
    //   on the first line (in SNo order) of that FlgH as a receipt; the credit side is
    //   posted when the debit account is a fund account or the line is split.
    // A debit moves 前残高 up on a payment line and down on a receipt line; a credit the
    // reverse.
    LinePostings fundPostings(const JournalLine& line) const;

    // Account position by code, -1 when absent.
    int account(std::string_view code) const { return m_accountIndex.find(code); }

private:
    struct AccountFlags {
        int flgB = 0;
        int flgC = 0;
        int flgG = 0;
        int flgH = 0;
    };
    void postSide(LinePostings& out, const JournalLine& line, int account, bool debitSide) const;
    int target(int number) const;

    Period m_period;
    VoucherOptions m_options;
    std::vector<AccountFlags> m_accounts;
    CodeIndex m_accountIndex;
    SubAccountIndex m_subIndex;
    std::array<int, 24> m_targets; // transfer targets 901 … 924
    CodeIndex m_payments;          // FlgC 0 fund lines by code
    CodeIndex m_receipts;          // FlgC 1 fund lines by code
    std::unordered_map<int, int> m_flgHTargets;
};

} // namespace k9::totals
