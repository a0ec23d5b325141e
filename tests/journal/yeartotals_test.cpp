// SPDX-License-Identifier: GPL-3.0-or-later
// Each account's year total (the amounts of its journal lines, debit and credit side, without
// sign) stays within the limit that keeps every report's sums inside Money's range: the
// journal import and voucher entry refuse the voucher that would pass it, naming the line and
// the account, a correction is measured without the lines it replaces, and the journal check
// lists the largest lines of an account past the limit in a journal written past the rules.
// The demo stays far below the limit.
#include "journal/journalcheck.h"
#include "journal/journalfixture.h"
#include "journal/journalimport.h"
#include "journal/voucherentry.h"
#include "journal/voucherrules.h"
#include "store/cp932.h"
#include "support/demobatch.h"

#include <gtest/gtest.h>

namespace k9 {
namespace {

std::string s(const QString& t) {
    return t.toStdString();
}

void setFiscalYear(test::JournalFixture& f) {
    f.session.aaa.run(QStringLiteral("DELETE FROM \"Head\""));
    f.session.aaa.insertRow(QStringLiteral("Head"), {{QStringLiteral("会計期首"), QDate(2015, 4, 1)}});
}

// `count` vouchers from number `first` on, each 水道光熱費 / 現金 of `yen` in unit 1.
QByteArray vouchersFile(int first, int count, long long yen) {
    QStringList file = {journalCsvColumns().join(u',')};
    for (int i = 0; i < count; ++i)
        file << QStringLiteral("%1,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",%2,%2,\"\",\"\",,,1,,,")
                    .arg(first + i)
                    .arg(yen);
    return cp932::encode(file.join(QStringLiteral("\r\n")));
}

TEST(AccountYearTotal, TheLimitLeavesEveryRollUpOfTheChartWithinMoney) {
    EXPECT_EQ(kMoneyRangeYen, 922'337'203'685'477LL);
    EXPECT_EQ(kJournalSumLimitYen, 230'584'300'921'369LL);
    EXPECT_EQ(accountYearLimitYen(0), kJournalSumLimitYen);
    EXPECT_EQ(accountYearLimitYen(100'000), 2'305'843'009LL);
    // Every input account of a chart at its limit, added up four times over (the journal's
    // amounts, the eliminations, the opening balances' share, the roll-ups' partial sums),
    // still fits the range; one yen more per account would not leave that margin.
    for (int accounts : {1, 6, 150, 1000, 100'000}) {
        SCOPED_TRACE(accounts);
        const __int128 all = static_cast<__int128>(accountYearLimitYen(accounts)) * accounts;
        EXPECT_LE(all * 4, static_cast<__int128>(kMoneyRangeYen));
        EXPECT_GT((all + accounts) * 4, static_cast<__int128>(kMoneyRangeYen) - 4);
    }
}

// The fault: 1,000 vouchers of 999,999,999,999 yen were imported (exit 0) and then no report
// could sum the accounts. The import now stops at the voucher that passes the limit.
TEST(AccountYearTotal, ImportRefusesTheVoucherThatPassesTheLimit) {
    test::JournalFixture f;
    setFiscalYear(f);
    const BookFacts facts = BookFacts::read(f.session.aaa);
    const long long limit = facts.accountYearLimit;
    ASSERT_LT(limit, 1000 * kMaxAmountYen);
    const int fits = static_cast<int>(limit / kMaxAmountYen); // vouchers that still fit
    try {
        importJournalCsv(f.session.aaa, vouchersFile(1, 1000, kMaxAmountYen));
        FAIL() << "the import was accepted";
    } catch (const JournalImportError& e) {
        // The header is line 1: voucher fits + 1 stands on line fits + 2; its debit amount.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("%1行目").arg(fits + 2))) << s(e.message());
        EXPECT_TRUE(e.message().contains(QStringLiteral("【52100】"))) << s(e.message());
        EXPECT_TRUE(e.message().contains(Money::fromYen(limit).format())) << s(e.message());
    }
    EXPECT_EQ(f.journalRows(), 0);

    // Up to the limit the vouchers go in; the journal's own total then counts for the next file.
    ASSERT_NO_THROW(importJournalCsv(f.session.aaa, vouchersFile(1, fits, kMaxAmountYen)));
    EXPECT_EQ(f.journalRows(), fits);
    EXPECT_THROW(importJournalCsv(f.session.aaa, vouchersFile(fits + 1, 1, kMaxAmountYen)),
                 JournalImportError);
    EXPECT_EQ(f.journalRows(), fits);
    const long long room = limit - fits * kMaxAmountYen;
    ASSERT_NO_THROW(importJournalCsv(f.session.aaa, vouchersFile(fits + 1, 1, room)));
    EXPECT_EQ(f.journalRows(), fits + 1);
    // The journal is now at the limit. A file that replaces vouchers already in it is measured
    // without their stored lines: the same vouchers again leave the totals as they are.
    ASSERT_NO_THROW(importJournalCsv(f.session.aaa, vouchersFile(1, fits, kMaxAmountYen)));
    EXPECT_EQ(f.journalRows(), fits + 1);
}

// Voucher entry: a new voucher that passes the limit is refused; a correction is measured
// with the voucher's stored lines taken out, so saving it unchanged stays possible.
TEST(AccountYearTotal, EntryRefusesANewVoucherAndMeasuresACorrectionWithoutItsOldLines) {
    test::JournalFixture f;
    setFiscalYear(f);
    const long long limit = BookFacts::read(f.session.aaa).accountYearLimit;
    // Written directly, as an older program could: one line near the limit, one of 1,000 yen.
    f.addLine(1, 1, 1, QStringLiteral("52100"), limit - 1500, QStringLiteral("71100"), limit - 1500);
    f.addLine(2, 1, 1, QStringLiteral("52100"), 1000, QStringLiteral("11100"), 1000);
    auto save = [&](std::optional<int> voucher, long long yen) {
        VoucherEntry e(f.session, f.prompter);
        EXPECT_TRUE(e.open(voucher));
        e.year = QStringLiteral("2015");
        e.month = QStringLiteral("05");
        e.day = QStringLiteral("01");
        e.setAccount(0, Side::Debit, QStringLiteral("52100"));
        e.setAmount(0, Side::Debit, Money::fromYen(yen));
        e.setAccount(0, Side::Credit, QStringLiteral("11100"));
        e.setAmount(0, Side::Credit, Money::fromYen(yen));
        return e.save();
    };
    EXPECT_FALSE(save(std::nullopt, 1000)); // limit - 500 + 1000
    EXPECT_TRUE(f.prompter.last().contains(QStringLiteral("【52100】"))) << s(f.prompter.last());
    EXPECT_TRUE(f.prompter.last().contains(Money::fromYen(limit).format())) << s(f.prompter.last());
    EXPECT_EQ(f.journalRows(), 2);
    EXPECT_TRUE(save(2, 1000)) << s(f.prompter.last()); // unchanged: limit - 500
    EXPECT_TRUE(save(2, 1500)) << s(f.prompter.last()); // exactly the limit
    EXPECT_FALSE(save(2, 1501));
    EXPECT_EQ(
        f.session.aaa.scalar(QStringLiteral("SELECT Lkingaku FROM denpyou1 WHERE SNo = 2")).toLongLong(),
        1500);
}

// The journal check lists the lines to correct on an account past its limit in a journal
// written past the rules: its largest lines, from the largest down, until the rest is within
// the limit; an account exactly at the limit is not listed.
TEST(AccountYearTotal, CheckListsTheLargestLinesOfAnAccountPastTheLimit) {
    test::JournalFixture f;
    setFiscalYear(f);
    const long long limit = BookFacts::read(f.session.aaa).accountYearLimit;
    f.addLine(1, 1, 1, QStringLiteral("51100"), 3000, QStringLiteral("11100"), 3000);
    f.addLine(2, 1, 1, QStringLiteral("52100"), limit - 10, QStringLiteral("11100"),
              limit - 10);                                                        // the mistyped one
    f.addLine(3, 1, 2, QStringLiteral("52100"), 10, QStringLiteral("71100"), 10); // 52100 at the limit
    f.addLine(4, 1, 2, QStringLiteral("51100"), 20, QStringLiteral("11100"), 20); // 11100 past it
    f.addLine(5, 1, 3, QStringLiteral("51100"), 5000, QStringLiteral("71100"), 5000);
    const BookFacts facts = BookFacts::read(f.session.aaa);
    const std::vector<CheckFinding> findings = checkJournal(f.session.aaa, facts);
    struct Listed {
        long long sNo;
        QString lcode, rcode;
        bool operator==(const Listed&) const = default;
    };
    std::vector<Listed> listed;
    for (const CheckFinding& c : findings) {
        ASSERT_EQ(c.kind, CheckKind::YearTotalTooLarge) << s(c.memo);
        EXPECT_EQ(c.memo, QStringLiteral("年間合計の上限超過"));
        listed.push_back({c.sNo, c.lcode, c.rcode});
    }
    const std::vector<Listed> expected = {{2, {}, QStringLiteral("11100")}};
    EXPECT_TRUE(listed == expected) << findings.size();
    ASSERT_EQ(checkReport(findings).rows.size(), 1u);

    // One yen more on 52100: its largest line (voucher 2) is listed on the debit side as well.
    f.addLine(6, 1, 1, QStringLiteral("52100"), 1, QStringLiteral("11100"), 1);
    const BookFacts more = BookFacts::read(f.session.aaa);
    listed.clear();
    for (const CheckFinding& c : checkJournal(f.session.aaa, more))
        listed.push_back({c.sNo, c.lcode, c.rcode});
    const std::vector<Listed> both = {{2, {}, QStringLiteral("11100")}, {2, QStringLiteral("52100"), {}}};
    EXPECT_TRUE(listed == both) << listed.size();
    const std::optional<QString> notice = yearTotalNotice(findings, facts);
    ASSERT_TRUE(notice.has_value());
    EXPECT_TRUE(notice->contains(Money::fromYen(limit).format() + QStringLiteral(" 円"))) << s(*notice);
    EXPECT_TRUE(notice->contains(QStringLiteral("1 件"))) << s(*notice);
    EXPECT_FALSE(yearTotalNotice({}, facts).has_value());
}

// The demo's books keep every account far below the limit: nothing is refused or listed.
TEST(AccountYearTotal, DemoIsFarBelowTheLimit) {
    test::DemoBooks books;
    const BookFacts facts = BookFacts::read(books.session.aaa);
    EXPECT_GE(facts.accountYearLimit, kMaxAmountYen);
    ASSERT_FALSE(facts.yearTotals.empty());
    for (const auto& [code, total] : facts.yearTotals)
        EXPECT_LT(total * 1000, static_cast<__int128>(facts.accountYearLimit) * Money::kScale) << s(code);
    for (const CheckFinding& c : checkJournal(books.session.aaa, facts))
        EXPECT_NE(c.kind, CheckKind::YearTotalTooLarge) << c.sNo;
}

} // namespace
} // namespace k9
