// SPDX-License-Identifier: GPL-3.0-or-later
// The posting rules of the journal on the chart in memory.
#include "engine/postingrules.h"

#include <algorithm>

namespace k9::totals {
namespace {

constexpr int kFirstTarget = 901;
constexpr int kLastTarget = 924;

bool between(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The sign with which a side moves 前残高 of a line of nature `flgC`: a debit raises a
// debit-nature line (FlgC 0) and lowers a credit-nature line (FlgC 1); a credit the
// reverse; another nature is not moved.
std::int8_t beforeSign(int flgC, bool debitSide) {
    const int increasing = debitSide ? 0 : 1;
    if (flgC == increasing)
        return 1;
    if (flgC == 1 - increasing)
        return -1;
    return 0;
}

} // namespace

int subAccountNumber(std::string_view code) {
    code = trimBlanks(code);
    if (code.empty() || code.size() > 9)
        return 0;
    int n = 0;
    for (char c : code) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

PostingRules::PostingRules(const ChartRows& chart, const Period& period, const VoucherOptions& options)
    : m_period(period), m_options(options) {
    m_targets.fill(-1);
    m_accounts.reserve(chart.accounts.size());
    for (int i = 0; i < static_cast<int>(chart.accounts.size()); ++i) {
        const ChartLine& line = chart.accounts[i];
        m_accounts.push_back({line.flgB, line.flgC, line.flgG, line.flgH});
        // Transfer targets: the lines with FlgG 921 … 924, and the credit-nature
        // balance-sheet lines with FlgG 901 … 920; the last of a number wins.
        if (between(line.flgG, 921, 924) ||
            (line.flgB == 1 && line.flgC == 1 && between(line.flgG, 901, 920)))
            m_targets[line.flgG - kFirstTarget] = i;
        m_accountIndex.add(line.code, i);
    }
    for (int i = 0; i < static_cast<int>(chart.subAccounts.size()); ++i)
        m_subIndex.add(chart.subAccounts[i].accountCode, chart.subAccounts[i].code, i);

    // Fund lines are looked up by (FlgC, code); among equal keys the lowest SNo comes first.
    // A blank code links to no account.
    const std::vector<ChartLine>& lines = chart.fundLines;
    std::vector<int> byKey(lines.size());
    for (int i = 0; i < static_cast<int>(byKey.size()); ++i)
        byKey[i] = i;
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
        const ChartLine& x = lines[a];
        const ChartLine& y = lines[b];
        return x.flgC != y.flgC ? x.flgC < y.flgC : x.code < y.code;
    });
    for (int i : byKey) {
        const ChartLine& line = lines[i];
        if (!line.code.empty()) {
            if (line.flgC == 0)
                m_payments.add(line.code, i);
            else if (line.flgC == 1)
                m_receipts.add(line.code, i);
        }
        m_flgHTargets.try_emplace(line.flgH, i);
    }
}

int PostingRules::target(int number) const {
    return between(number, kFirstTarget, kLastTarget) ? m_targets[number - kFirstTarget] : -1;
}

// One side: its account, its sub-account when it exists and, for the FlgG 11 and 920
// accounts, the transfer target named by the sub-account code.
void PostingRules::postSide(LinePostings& out, const JournalLine& line, int account, bool debitSide) const {
    const AccountFlags& owner = m_accounts[account];
    const Money amount = debitSide ? line.lAmount : line.rAmount;
    const std::int8_t sign = beforeSign(owner.flgC, debitSide);
    out.items[out.count++] = {Posting::Target::Account, debitSide, sign, account, amount};

    const std::string_view code = debitSide ? line.lcode : line.rcode;
    const std::string_view subCode = debitSide ? line.lhcode : line.rhcode;
    const int s = m_subIndex.find(code, subCode);
    if (s < 0)
        return;
    out.items[out.count++] = {Posting::Target::SubAccount, debitSide, sign, s, amount};

    const bool routesAll = owner.flgG == 11;
    const bool routesDebits = owner.flgG == 920 && debitSide;
    if (!routesAll && !routesDebits)
        return;
    const int number = subAccountNumber(subCode);
    if (routesAll ? !between(number, 921, 925) : !between(number, 901, 920)) {
        out.faulty = true;
        return;
    }
    const int t = target(number);
    if (t < 0)
        return;
    // FlgG 11 mirrors the posting on the opposite side; FlgG 920 repeats the debit. The
    // target's 前残高 moves as the posted account's own 前残高 does.
    const bool onDebit = routesAll ? !debitSide : true;
    out.items[out.count++] = {Posting::Target::Transfer, onDebit, sign, t, amount};
}

LinePostings PostingRules::accountPostings(const JournalLine& line) const {
    LinePostings out;
    out.place = place(line);
    if (!out.counts())
        return out;
    const int debitAccount = m_accountIndex.find(line.lcode);
    const int creditAccount = m_accountIndex.find(line.rcode);
    if (debitAccount >= 0)
        postSide(out, line, debitAccount, true);
    if (creditAccount >= 0)
        postSide(out, line, creditAccount, false);
    return out;
}

LinePostings PostingRules::fundPostings(const JournalLine& l) const {
    LinePostings out;
    out.place = place(l);
    if (!out.counts())
        return out;
    // A split line belongs to a compound voucher whose other side lies on other lines.
    const bool split = l.lAmount.raw() != l.rAmount.raw();

    const int da = m_accountIndex.find(l.lcode);
    const int ca = m_accountIndex.find(l.rcode);
    const int debitG = da >= 0 ? m_accounts[da].flgG : 0;
    const int debitB = da >= 0 ? m_accounts[da].flgB : 0;
    const int creditG = ca >= 0 ? m_accounts[ca].flgG : 0;
    const int creditH = ca >= 0 ? m_accounts[ca].flgH : 0;
    const int creditB = ca >= 0 ? m_accounts[ca].flgB : 0;

    bool debitIsPayment = true;
    int debitLine = m_payments.find(l.lcode);
    if (debitLine < 0 && (debitLine = m_receipts.find(l.lcode)) >= 0)
        debitIsPayment = false;
    bool creditIsReceipt = true;
    int creditLine = m_receipts.find(l.rcode);
    if (creditLine < 0 && (creditLine = m_payments.find(l.rcode)) >= 0)
        creditIsReceipt = false;

    auto postDebit = [&] {
        out.items[out.count++] = {Posting::Target::FundLine, true, std::int8_t(debitIsPayment ? 1 : -1),
                                  debitLine, l.lAmount};
    };
    auto postCredit = [&] {
        out.items[out.count++] = {Posting::Target::FundLine, false, std::int8_t(creditIsReceipt ? 1 : -1),
                                  creditLine, l.rAmount};
    };

    // Case Y: both sides have fund lines and one of them is an activity account.
    if (debitLine >= 0 && creditLine >= 0 && (debitB == 2 || creditB == 2)) {
        if (debitB == 2 && creditB == 1)
            return out;
        postDebit();
        postCredit();
        return out;
    }
    // Case X: fund movements, posted against a fund account or on a split line.
    if (debitLine >= 0 && (creditG == 1 || split))
        postDebit();
    if (creditH >= 21 && creditH <= 50) {
        const auto target = m_flgHTargets.find(creditH);
        creditIsReceipt = true;
        creditLine = target == m_flgHTargets.end() ? -1 : target->second;
    }
    if (creditLine >= 0 && (debitG == 1 || split))
        postCredit();
    return out;
}

} // namespace k9::totals
