// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/voucherrules.h"

#include "chart/postable.h"
#include "journal/linefields.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/yearheader.h"
#include "tax/taxtables.h"

namespace k9 {
namespace {

// Whitespace is removed from both ends first. Then any U+3000 characters still at the end are
// chopped, so a code padded with full-width spaces matches its unpadded form.
QString trimmedCode(const QString& s) {
    QString t = s.trimmed();
    while (t.endsWith(QChar(0x3000)))
        t.chop(1);
    return t;
}

QString sideName(Side side) {
    return side == Side::Debit ? QStringLiteral("借方") : QStringLiteral("貸方");
}

// The value is widened to 128 bits before negating, so the most negative 64-bit value turns
// positive without overflow.
__int128 absRaw(Money m) {
    const std::int64_t r = m.raw();
    return r < 0 ? -static_cast<__int128>(r) : static_cast<__int128>(r);
}

// A sum in ten-thousandths of a yen as whole yen with separators (sums beyond 64 bits, which
// only a journal written past the rules holds, as plain digits).
QString yenText(__int128 raw) {
    // Division truncates toward zero and drops any fraction of a yen. For example, raw 12,345,678
    // with kScale 10000 gives 1234 yen.
    const __int128 yen = raw / Money::kScale;
    if (yen <= INT64_MAX && yen >= -INT64_MAX)
        return Money::fromYen(static_cast<std::int64_t>(yen)).format();
    QString digits;
    __int128 v = yen < 0 ? -yen : yen;
    while (v > 0) {
        digits.prepend(QChar(u'0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return (yen < 0 ? QStringLiteral("-") : QString()) + digits;
}

// A line counts if any field holds something. Fully blank lines are skipped by the description
// check and not counted as stored.
bool isDescriptionLine(const VoucherLine& l) {
    return l.hasAmount() || l.hasCode() || !l.debit.subCode.isEmpty() || !l.credit.subCode.isEmpty() ||
           !l.tekiyou1.isEmpty() || !l.tekiyou2.isEmpty() || l.debit.tax || l.credit.tax;
}

// Holds references to the draft and the facts, so it must not outlive either. It is built and run
// once per checkVoucher call.
struct Checker {
    const VoucherDraft& draft;
    const BookFacts& facts;

    // Each side's code without its blanks and its account (null when blank or unknown), looked
    // up once for all the rules that read them.
    struct SideFacts {
        QString code;
        const BookAccount* account = nullptr;
    };
    // One pair per draft line. Index 0 is the debit side and index 1 the credit side, the same
    // mapping sideFacts uses.
    std::vector<std::array<SideFacts, 2>> sides;

    Checker(const VoucherDraft& d, const BookFacts& f) : draft(d), facts(f) {
        sides.resize(d.lines.size());
        for (size_t i = 0; i < d.lines.size(); ++i)
            for (Side side : {Side::Debit, Side::Credit}) {
                SideFacts& s = sides[i][static_cast<size_t>(side == Side::Credit)];
                s.code = trimmedCode(d.lines[i].side(side).code);
                if (!s.code.isEmpty())
                    s.account = f.account(s.code);
            }
    }

    const SideFacts& sideFacts(int i, Side side) const {
        return sides[static_cast<size_t>(i)][static_cast<size_t>(side == Side::Credit)];
    }

    VoucherError error(int index, std::optional<Side> side, VoucherField field, VoucherRule rule,
                       const QString& value, const QString& reason) const {
        VoucherError e;
        e.index = index;
        // An index of -1 marks a voucher-wide error. Its lineNo is then 0, and describe() leaves
        // the line number out.
        e.lineNo = index >= 0 ? draft.lines[static_cast<size_t>(index)].subNo : 0;
        e.side = side;
        e.field = field;
        e.rule = rule;
        e.value = value;
        e.reason = reason;
        return e;
    }

    std::optional<VoucherError> date() const {
        if (!draft.date.isValid())
            return error(-1, {}, VoucherField::Date, VoucherRule::InvalidDate, {},
                         QStringLiteral("正しい日付ではありません。"));
        if (draft.date.year() > kLastYear)
            return error(-1, {}, VoucherField::Date, VoucherRule::YearTooLarge,
                         draft.date.toString(QStringLiteral("yyyy/MM/dd")),
                         QStringLiteral("年は %1 年までです。").arg(kLastYear));
        if (facts.fiscalYearStart.isValid() && draft.date < facts.fiscalYearStart)
            return error(-1, {}, VoucherField::Date, VoucherRule::BeforeFiscalYearStart,
                         draft.date.toString(QStringLiteral("yyyy/MM/dd")),
                         QStringLiteral("日付 %1 は会計期首 %2 より前です。")
                             .arg(draft.date.toString(QStringLiteral("yyyy/MM/dd")),
                                  facts.fiscalYearStart.toString(QStringLiteral("yyyy/MM/dd"))));
        return std::nullopt;
    }

    std::optional<VoucherError> unit() const {
        // A voucher belongs to unit 0 (automatic allocation) or to one of the own units.
        if ((draft.unit != kTotalUnit && !isOwnUnit(draft.unit)) ||
            !facts.unitUsable[static_cast<size_t>(draft.unit)])
            return error(-1, {}, VoucherField::Unit, VoucherRule::UnitNotUsable, QString::number(draft.unit),
                         QStringLiteral("会計 %1 は登録されていないか、小計の列です。").arg(draft.unit));
        return std::nullopt;
    }

    // Known, postable accounts.
    std::optional<VoucherError> accounts(int i, Side side) const {
        const QString& code = sideFacts(i, side).code;
        // A blank code passes here. An amount without a code is reported later, by pairing.
        if (code.isEmpty())
            return std::nullopt;
        const BookAccount* a = sideFacts(i, side).account;
        if (!a)
            return error(i, side, VoucherField::Code, VoucherRule::UnknownAccount, code,
                         QStringLiteral("%1科目コード【%2】は科目にありません。").arg(sideName(side), code));
        if (!isPostableAccount(a->flags))
            return error(i, side, VoucherField::Code, VoucherRule::NotPostable, code,
                         QStringLiteral("%1科目【%2】（%3）には仕訳を入力できません。")
                             .arg(sideName(side), code, a->name));
        return std::nullopt;
    }

    std::optional<VoucherError> subAccountMissing(int i, Side side) const {
        const VoucherSide& s = draft.lines[static_cast<size_t>(i)].side(side);
        const QString& code = sideFacts(i, side).code;
        const BookAccount* a = sideFacts(i, side).account;
        // An account that takes sub-accounts needs a non-blank sub-code. An unknown account (null)
        // is skipped here, since accounts() has already reported it.
        if (a && a->takesSubAccounts && s.subCode.trimmed().isEmpty())
            return error(
                i, side, VoucherField::SubAccount, VoucherRule::SubAccountMissing, code,
                QStringLiteral("%1科目【%2】には補助科目コードが必要です。").arg(sideName(side), code));
        return std::nullopt;
    }

    std::optional<VoucherError> subAccount(int i, Side side) const {
        const VoucherSide& s = draft.lines[static_cast<size_t>(i)].side(side);
        const QString& code = sideFacts(i, side).code;
        const QString sub = s.subCode.trimmed();
        if (sub.isEmpty())
            return std::nullopt;
        if (code.isEmpty())
            return error(
                i, side, VoucherField::SubAccount, VoucherRule::SubAccountNotExpected, sub,
                QStringLiteral("%1科目がないのに補助科目コード【%2】があります。").arg(sideName(side), sub));
        // The account is read without a null test. This rests on run() finishing accounts() over
        // every line first, so any non-empty code reaching this point has a known account.
        const BookAccount* a = sideFacts(i, side).account;
        if (!a->takesSubAccounts)
            return error(
                i, side, VoucherField::SubAccount, VoucherRule::SubAccountNotExpected, sub,
                QStringLiteral("%1科目【%2】は補助科目を持ちませんが、補助科目コード【%3】があります。")
                    .arg(sideName(side), code, sub));
        bool ok = false;
        const int n = sub.toInt(&ok);
        // The sub-code must parse as an integer, be exactly three characters, and be registered
        // for the trimmed account code. For example, "05" fails on its size even if 5 is
        // registered.
        if (!ok || sub.size() != 3 || !facts.subAccountRegistered(code, sub))
            return error(i, side, VoucherField::SubAccount, VoucherRule::SubAccountNotRegistered, sub,
                         QStringLiteral("%1科目【%2】に補助科目コード【%3】は登録されていません。")
                             .arg(sideName(side), code, sub));
        // The totals transfer these lines by the sub-account code, so it must name a target.
        if (flagIs(a->flags.flgG, 11) && (n < 921 || n > 925))
            return error(i, side, VoucherField::SubAccount, VoucherRule::SubAccountOutOfRange, sub,
                         QStringLiteral("%1科目【%2】の補助科目コード【%3】は 921～925 の範囲にありません。")
                             .arg(sideName(side), code, sub));
        if (flagIs(a->flags.flgG, 920) && (n < 901 || n > 920))
            return error(i, side, VoucherField::SubAccount, VoucherRule::SubAccountOutOfRange, sub,
                         QStringLiteral("%1科目【%2】の補助科目コード【%3】は 901～920 の範囲にありません。")
                             .arg(sideName(side), code, sub));
        return std::nullopt;
    }

    std::optional<VoucherError> pairing(int i, Side side) const {
        const VoucherSide& s = draft.lines[static_cast<size_t>(i)].side(side);
        const QString& code = sideFacts(i, side).code;
        // The check runs both ways: a code needs an amount on its side, and an amount needs a
        // code.
        if (!code.isEmpty() && s.amount.isEmpty())
            return error(i, side, VoucherField::Amount, VoucherRule::CodeWithoutAmount, code,
                         QStringLiteral("%1科目【%2】の%1金額がありません。").arg(sideName(side), code));
        if (code.isEmpty() && !s.amount.isEmpty())
            return error(
                i, side, VoucherField::Code, VoucherRule::AmountWithoutCode, s.amount.plain(),
                QStringLiteral("%1金額 %2 に%1科目がありません。").arg(sideName(side), s.amount.format()));
        return std::nullopt;
    }

    std::optional<VoucherError> amount(int i, Side side) const {
        const VoucherSide& s = draft.lines[static_cast<size_t>(i)].side(side);
        if (s.amount.isEmpty())
            return std::nullopt;
        // The whole-yen test comes first, so the size limit is only ever applied to whole-yen
        // amounts. The limit applies in both directions, to negatives as well.
        if (!s.amount.isWholeYen())
            return error(i, side, VoucherField::Amount, VoucherRule::AmountNotWholeYen,
                         QString::number(s.amount.toDouble(), 'f', 4),
                         QStringLiteral("%1金額は円単位で入れてください。").arg(sideName(side)));
        if (s.amount.yen() > kMaxAmountYen || s.amount.yen() < -kMaxAmountYen)
            return error(i, side, VoucherField::Amount, VoucherRule::AmountTooLarge, s.amount.plain(),
                         QStringLiteral("%1金額 %2 は大きすぎます（12桁、%3 円まで）。")
                             .arg(sideName(side), s.amount.format(), Money::fromYen(kMaxAmountYen).format()));
        return std::nullopt;
    }

    std::optional<VoucherError> taxClass(int i, Side side) const {
        const VoucherSide& s = draft.lines[static_cast<size_t>(i)].side(side);
        if (s.tax && !facts.taxClasses.contains(*s.tax))
            return error(i, side, VoucherField::TaxClass, VoucherRule::UnknownTaxClass,
                         QString::number(*s.tax),
                         QStringLiteral("%1の消費税区分 %2 は消費税区分の表にありません。")
                             .arg(sideName(side))
                             .arg(*s.tax));
        return std::nullopt;
    }

    std::optional<VoucherError> descriptions(int i) const {
        const VoucherLine& l = draft.lines[static_cast<size_t>(i)];
        // descriptionProblem sets the rule, so a control character and an over-long text give
        // different rules. The first description is reported before the second.
        VoucherRule rule{};
        if (auto p = descriptionProblem(l.tekiyou1, &rule))
            return error(i, {}, VoucherField::Description1, rule, l.tekiyou1, *p);
        if (auto p = descriptionProblem(l.tekiyou2, &rule))
            return error(i, {}, VoucherField::Description2, rule, l.tekiyou2, *p);
        return std::nullopt;
    }

    // The order decides which single error is returned: date, unit, then each per-side rule swept
    // over all lines, then descriptions, allocation rules, the empty-voucher test, balance and
    // finally the year totals. Later steps rely on earlier ones having passed.
    std::optional<VoucherError> run() const {
        if (auto e = date())
            return e;
        if (auto e = unit())
            return e;
        const int n = static_cast<int>(draft.lines.size());
        using Step = std::optional<VoucherError> (Checker::*)(int, Side) const;
        // Each rule over every line before the next rule, as voucher entry has always
        // reported a missing sub-account before an amount without a code.
        for (Step step : {&Checker::accounts, &Checker::subAccountMissing, &Checker::subAccount,
                          &Checker::pairing, &Checker::amount, &Checker::taxClass})
            for (int i = 0; i < n; ++i)
                for (Side side : {Side::Debit, Side::Credit})
                    if (auto e = (this->*step)(i, side))
                        return e;
        // Counts the lines that hold an amount, among the non-blank lines whose descriptions have
        // passed.
        int stored = 0;
        for (int i = 0; i < n; ++i) {
            if (!isDescriptionLine(draft.lines[static_cast<size_t>(i)]))
                continue;
            if (auto e = descriptions(i))
                return e;
            if (draft.lines[static_cast<size_t>(i)].hasAmount())
                ++stored;
        }
        // Unit 0 is the automatic-allocation unit, which adds two rules per line.
        if (draft.unit == 0) {
            for (int i = 0; i < n; ++i) {
                const SideFacts& debit = sideFacts(i, Side::Debit);
                const SideFacts& credit = sideFacts(i, Side::Credit);
                const QString& d = debit.code;
                const QString& c = credit.code;
                if (d.isEmpty() || c.isEmpty())
                    continue;
                // Both accounts are dereferenced safely: the two codes are non-empty, and
                // accounts() has already refused any unknown code.
                if (!debit.account->allocated && !credit.account->allocated)
                    return error(i, {}, VoucherField::Code, VoucherRule::NotAllocationAccount, d + u'/' + c,
                                 QStringLiteral(
                                     "自動按分の伝票では、借方か貸方の科目が按分科目でなければなりません。"));
            }
            for (int i = 0; i < n; ++i) {
                const VoucherLine& l = draft.lines[static_cast<size_t>(i)];
                // On each line, the debit and credit amounts must match. Two empty amounts compare
                // equal here, so description-only lines pass.
                if (l.debit.amount != l.credit.amount)
                    return error(i, Side::Credit, VoucherField::Amount, VoucherRule::CompoundInAllocation,
                                 l.credit.amount.plain(),
                                 QStringLiteral(
                                     "自動按分の伝票では、各行の借方金額と貸方金額が同じでなければなりません"
                                     "（借方 %1、貸方 %2）。")
                                     .arg(l.debit.amount.format(), l.credit.amount.format()));
            }
        }
        // Reached only when every check before it passed and no line carries an amount.
        if (stored == 0)
            return error(-1, {}, VoucherField::Voucher, VoucherRule::NoLines, {},
                         QStringLiteral("金額のある行がありません。"));
        VoucherSums sums;
        for (const auto& l : draft.lines)
            sums.add(l);
        if (!sums.balanced()) {
            auto text = [](__int128 v) {
                // Within 128 bits the sums of checked amounts fit a 64-bit yen count.
                return Money::fromYen(static_cast<std::int64_t>(v / Money::kScale)).format();
            };
            return error(-1, {}, VoucherField::Voucher, VoucherRule::Unbalanced, {},
                         QStringLiteral("借方合計 %1 と貸方合計 %2 が一致しません。")
                             .arg(text(sums.debit), text(sums.credit)));
        }
        return yearTotals();
    }

    // Each account's year total with this voucher: the journal's, less a correction's stored
    // amounts, plus the voucher's lines in order; the first line that takes an account past
    // the limit is named.
    std::optional<VoucherError> yearTotals() const {
        // Each account's total is taken from facts once, on first use, and then adjusted in place
        // through the returned reference.
        std::unordered_map<QString, __int128, CodeHash> totals;
        auto totalOf = [&](const QString& code) -> __int128& {
            auto [it, fresh] = totals.try_emplace(code, 0);
            if (fresh)
                it->second = facts.yearTotal(code);
            return it->second;
        };
        // The stored amounts of a corrected voucher are taken out before the new lines are added,
        // so re-saving does not count them twice. For example, a journal total of 100, a stored 30
        // and a new 40 give 100 - 30 + 40 = 110.
        for (const AccountAmount& r : draft.replaced)
            totalOf(trimmedCode(r.code)) -= absRaw(r.amount);
        // The limit is converted into the same ten-thousandths-of-a-yen units as the totals,
        // before any comparison.
        const __int128 limit = static_cast<__int128>(facts.accountYearLimit) * Money::kScale;
        for (int i = 0; i < static_cast<int>(draft.lines.size()); ++i)
            for (Side side : {Side::Debit, Side::Credit}) {
                const SideFacts& sf = sideFacts(i, side);
                const Money amount = draft.lines[static_cast<size_t>(i)].side(side).amount;
                if (sf.code.isEmpty() || amount.isEmpty())
                    continue;
                __int128& total = totalOf(sf.code);
                total += absRaw(amount);
                // Totals build up line by line, debit before credit. The first side that lifts its
                // account past the limit is the one reported.
                if (total > limit)
                    return error(i, side, VoucherField::Amount, VoucherRule::AccountYearTotalTooLarge,
                                 amount.plain(),
                                 yearTotalReason(side, sf.code, sf.account ? sf.account->name : QString(),
                                                 total, facts.accountYearLimit));
            }
        return std::nullopt;
    }
};

} // namespace

std::int64_t accountYearLimitYen(int inputAccounts) {
    // The journal-wide limit is shared evenly among the postable accounts. std::max with 1
    // prevents a division by zero when there are none.
    return kJournalSumLimitYen / std::max(inputAccounts, 1);
}

QString yearTotalReason(Side side, const QString& code, const QString& name, __int128 total,
                        std::int64_t limitYen) {
    return QStringLiteral("%1科目【%2】（%3）の年間の合計額（借方・貸方の金額の合計）が %4 円になり、"
                          "1科目の上限 %5 円を超えます。")
        .arg(sideName(side), code, name, yenText(total), Money::fromYen(limitYen).format());
}

// Keeps each stored side that has both a code and an amount, with the code untrimmed. Users trim
// the code when they read it.
void VoucherDraft::replaces(const std::vector<VoucherLine>& stored) {
    for (const VoucherLine& l : stored)
        for (Side side : {Side::Debit, Side::Credit})
            if (!l.side(side).code.isEmpty() && !l.side(side).amount.isEmpty())
                replaced.push_back({l.side(side).code, l.side(side).amount});
}

__int128 BookFacts::yearTotal(const QString& code) const {
    const auto it = yearTotals.find(code);
    return it == yearTotals.end() ? 0 : it->second;
}

// Applies the same subtract-then-add as Checker::yearTotals, so the facts follow a saved voucher
// without rereading the journal.
void BookFacts::addToYearTotals(const VoucherDraft& draft) {
    for (const AccountAmount& r : draft.replaced)
        yearTotals[trimmedCode(r.code)] -= absRaw(r.amount);
    for (const VoucherLine& l : draft.lines)
        for (Side side : {Side::Debit, Side::Credit})
            if (!l.side(side).code.isEmpty() && !l.side(side).amount.isEmpty())
                yearTotals[trimmedCode(l.side(side).code)] += absRaw(l.side(side).amount);
}

const BookAccount* BookFacts::account(const QString& code) const {
    const auto it = accounts.find(code);
    return it == accounts.end() ? nullptr : &it->second;
}

bool BookFacts::subAccountRegistered(const QString& code, const QString& sub) const {
    const auto it = subAccounts.find(code);
    return it != subAccounts.end() && it->second.count(sub) > 0;
}

BookFacts BookFacts::read(Database& aaa) {
    BookFacts f;
    f.fiscalYearStart = readYearHeader(aaa).fiscalYearStart;
    // Sub-accounts registered in the common chart or in any unit's masters.
    {
        QString sql = QStringLiteral("SELECT \"kamoku_CD\",\"hojo_CD\" FROM \"hojokamoku\"");
        if (aaa.tableExists(QStringLiteral("Mhojokamoku")))
            sql += QStringLiteral(" UNION SELECT \"kamoku_CD\",\"hojo_CD\" FROM \"Mhojokamoku\"");
        Statement st = aaa.prepare(sql);
        while (st.step())
            f.subAccounts[trimmedCode(st.text(0))].insert(st.text(1).trimmed());
    }
    const ChartData chart = loadChart(aaa);
    int inputAccounts = 0;
    for (const auto& a : chart.accounts) {
        inputAccounts += isPostableAccount(a) ? 1 : 0;
        BookAccount b;
        b.name = a.name.trimmed();
        b.flags = a;
        b.allocated = flagIs(a.a00, 100);
        const QString code = trimmedCode(a.code);
        const auto subs = f.subAccounts.find(code);
        // An account takes sub-accounts if its flgD flag says so or if at least one sub-account is
        // registered for it.
        b.takesSubAccounts = flagIs(a.flgD, 1) || (subs != f.subAccounts.end() && !subs->second.empty());
        f.accounts.insert_or_assign(code, b);
    }
    f.accountYearLimit = accountYearLimitYen(inputAccounts);
    // The accounts' year totals, summed here in 128 bits: a journal written past the rules may
    // hold more than SQLite's sum could add.
    if (aaa.tableExists(QStringLiteral("denpyou1"))) {
        Statement st =
            aaa.prepare(QStringLiteral("SELECT %1 FROM \"denpyou1\"")
                            .arg(journalrow::selectList({journalrow::Lcode, journalrow::Lkingaku,
                                                         journalrow::Rcode, journalrow::Rkingaku})));
        QString last[2];
        __int128* total[2] = {nullptr, nullptr};
        while (st.step())
            for (int side = 0; side < 2; ++side) {
                // The columns come in pairs, code then amount, for the debit side (0, 1) and then
                // the credit side (2, 3). A side with either value null is skipped.
                if (st.isNull(side * 2) || st.isNull(side * 2 + 1))
                    continue;
                const QString code = st.text(side * 2);
                // Consecutive lines often carry the same account: its entry is looked up once.
                if (!total[side] || code != last[side]) {
                    last[side] = code;
                    total[side] = &f.yearTotals[trimmedCode(code)];
                }
                *total[side] += absRaw(st.money(side * 2 + 1));
            }
    }
    if (aaa.tableExists(QStringLiteral("syohizei"))) {
        Statement st =
            aaa.prepare(QStringLiteral("SELECT \"zeiID\" FROM \"syohizei\" WHERE \"zeiID\" IS NOT NULL"));
        while (st.step())
            f.taxClasses.insert(static_cast<int>(st.integer(0)));
    }
    f.taxTables = std::make_shared<const tax::TaxTables>(entryTaxTables(aaa));
    // Unit 0 (automatic allocation) always takes vouchers; a unit 1..19 must be named and
    // not a subtotal column.
    f.unitUsable[kTotalUnit] = true;
    Statement st = aaa.prepare(QStringLiteral("SELECT \"code\", \"Bumonmei\", \"F1\" FROM \"BUMON\""));
    while (st.step()) {
        const long long code = st.integer(0);
        // Only own units up to kLastUnit are considered. A unit is usable when its name is
        // non-blank and F1 is null or below 2; any other BUMON row stays unusable.
        if (code <= kLastUnit && isOwnUnit(static_cast<int>(code)))
            f.unitUsable[static_cast<size_t>(code)] =
                !st.text(1).trimmed().isEmpty() && (st.isNull(2) || st.integer(2) < 2);
    }
    return f;
}

QString voucherFieldName(VoucherField field, std::optional<Side> side) {
    // Only fields that belong to a side get the side's name as a prefix. The date, unit,
    // descriptions and the voucher ignore `side`.
    const QString s = side ? sideName(*side) : QString();
    switch (field) {
    case VoucherField::Date:
        return QStringLiteral("日付");
    case VoucherField::Unit:
        return QStringLiteral("会計");
    case VoucherField::Code:
        return s + QStringLiteral("科目コード");
    case VoucherField::SubAccount:
        return s + QStringLiteral("補助科目コード");
    case VoucherField::Amount:
        return s + QStringLiteral("金額");
    case VoucherField::TaxClass:
        return s + QStringLiteral("消費税区分");
    case VoucherField::Description1:
        return QStringLiteral("摘要名1");
    case VoucherField::Description2:
        return QStringLiteral("摘要名２");
    case VoucherField::Voucher:
        return QStringLiteral("伝票");
    }
    return {};
}

QString VoucherError::describe() const {
    const QString where = voucherFieldName(field, side);
    // Voucher-wide errors, which have lineNo 0, carry no line number.
    if (lineNo > 0)
        return QStringLiteral("%1行目 %2: %3").arg(lineNo).arg(where, reason);
    return QStringLiteral("%1: %2").arg(where, reason);
}

// Three checks run in order: control characters, then CP932 encodability, then byte width. The
// first failure gives the reason, and `rule` is written only when non-null.
std::optional<QString> descriptionProblem(const QString& text, VoucherRule* rule) {
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            if (rule)
                *rule = VoucherRule::DescriptionNotStorable;
            return QStringLiteral("制御文字（U+%1）は使えません。")
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
    }
    QString bad;
    if (!cp932::canEncode(text, &bad)) {
        if (rule)
            *rule = VoucherRule::DescriptionNotStorable;
        return QStringLiteral("使えない文字「%1」があります。").arg(bad);
    }
    const int width = cp932::byteWidth(text);
    // Width is measured in CP932 bytes: a full-width character counts 2 and a half-width one
    // counts 1.
    if (width > journalrow::kDescriptionWidth) {
        if (rule)
            *rule = VoucherRule::DescriptionTooLong;
        return QStringLiteral("%1バイトあります（全角20文字・半角40文字、%2バイトまで）。")
            .arg(width)
            .arg(journalrow::kDescriptionWidth);
    }
    return std::nullopt;
}

void VoucherSums::add(const VoucherLine& l) {
    // Empty amounts are left out. The raw values add up in the sums' own fields, which the balance
    // test then compares.
    if (!l.debit.amount.isEmpty())
        debit += l.debit.amount.raw();
    if (!l.credit.amount.isEmpty())
        credit += l.credit.amount.raw();
}

VoucherLine voucherLineOf(const JournalRow& r) {
    // Copies each field as stored, untrimmed. The checks trim codes when they use them.
    VoucherLine l;
    l.subNo = static_cast<int>(r.subNo);
    l.debit.code = r.lcode;
    l.debit.subCode = r.lhcode;
    l.debit.amount = r.lkingaku;
    l.debit.tax = r.lflgS;
    l.credit.code = r.rcode;
    l.credit.subCode = r.rhcode;
    l.credit.amount = r.rkingaku;
    l.credit.tax = r.rflgS;
    l.tekiyou1 = r.tekiyou1;
    l.tekiyou2 = r.tekiyou2;
    l.flgW = r.flgW;
    return l;
}

std::optional<VoucherError> checkVoucher(const VoucherDraft& draft, const BookFacts& facts) {
    // Returns the first error found in run()'s order, or nullopt when the voucher passes every
    // rule.
    return Checker(draft, facts).run();
}

} // namespace k9
