// SPDX-License-Identifier: GPL-3.0-or-later
// One set of voucher rules: the same voucher typed into voucher entry and read from a
// journal CSV file gets the same verdict, and checkVoucher names the rule, line and side.
#include "journal/journalfixture.h"
#include "journal/journalimport.h"
#include "journal/journaltexts.h"
#include "journal/voucherentry.h"
#include "journal/voucherrules.h"
#include "store/cp932.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace k9;

namespace {

// One row of a voucher in the table: the l fields go to the debit side and the r fields to the
// credit side in all three paths. An empty code string leaves that cell untouched, and a nullopt
// amount leaves the amount empty.
struct Line {
    const char* lcode;
    const char* lsub;
    std::optional<long long> lyen;
    const char* rcode;
    const char* rsub;
    std::optional<long long> ryen;
    // The tax class goes on the debit side in voucher entry and in checkVoucher. In the import it
    // fills the field after the credit amount and description.
    std::optional<int> ltax = {};
    // The marker "LONG" is swapped for kLong by text(), so a too-long description can sit in this
    // constant table.
    const char* tekiyou1 = "";
};

// One voucher and the verdict every path must reach: the rule broken, where it is named, or a
// written voucher.
struct RuleCase {
    const char* name;
    // The unit is given to setCurrentUnit, to the import's last filled column and to draft.unit.
    // The cases with unit 0 expect the allocation-unit rules.
    int unit;
    const char* date;
    std::vector<Line> lines;
    std::optional<VoucherRule> rule; // nullopt: the voucher is written
    int line = 0;                    // the line the rule names (0 = the voucher)
    // The side is compared only when set, as in the rules that name the line or the voucher as a
    // whole.
    std::optional<Side> side = {};
};

// Lets gtest print a failing parameter by its case name instead of its bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

const QString kLong = QString(21, QChar(0x3042)); // 42 CP932 bytes

// Worked examples: in "Unbalanced" the debit is 3000 and the credit is 1000 + 1500 = 2500, so the
// sides differ by 500. "LargestAmount" uses 999,999,999,999, and one yen more in
// "AmountBeyondTwelveDigits" is refused. "BeforeFiscalYear" falls one day before the 2015-04-01
// start written into Head.
const RuleCase kCases[] = {
    {"Simple", 1, "2015-06-10", {{"52100", "", 1000, "11100", "", 1000}}, {}},
    {"Compound",
     1,
     "2015-06-10",
     {{"51100", "", 3000, "11100", "", 1000}, {"", "", {}, "11100", "", 2000}},
     {}},
    {"WithSubAccountAndTax", 1, "2015-06-10", {{"11200", "002", 500, "71100", "", 500, 3, "会費"}}, {}},
    {"Unbalanced",
     1,
     "2015-06-10",
     {{"51100", "", 3000, "11100", "", 1000}, {"", "", {}, "11100", "", 1500}},
     VoucherRule::Unbalanced},
    {"SubAccountMissing",
     1,
     "2015-06-10",
     {{"11100", "", 1, "71100", "", 1}, {"11200", "", 1000, "71100", "", 1000}},
     VoucherRule::SubAccountMissing,
     2,
     Side::Debit},
    {"SubAccountNotRegistered",
     1,
     "2015-06-10",
     {{"71100", "", 1000, "11200", "009", 1000}},
     VoucherRule::SubAccountNotRegistered,
     1,
     Side::Credit},
    {"ActivityLineLinkedToAFund",
     1,
     "2015-06-10",
     {{"52900", "", 1000, "11100", "", 1000}},
     VoucherRule::NotPostable,
     1,
     Side::Debit},
    {"CodeWithoutAmount",
     1,
     "2015-06-10",
     {{"52100", "", 1000, "11100", "", 1000}, {"52100", "", {}, "", "", {}}},
     VoucherRule::CodeWithoutAmount,
     2,
     Side::Debit},
    {"AmountBeyondTwelveDigits",
     1,
     "2015-06-10",
     {{"52100", "", 1'000'000'000'000LL, "11100", "", 1'000'000'000'000LL}},
     VoucherRule::AmountTooLarge,
     1,
     Side::Debit},
    {"LargestAmount",
     1,
     "2015-06-10",
     {{"52100", "", 999'999'999'999LL, "11100", "", 999'999'999'999LL}},
     {}},
    {"UnknownTaxClass",
     1,
     "2015-06-10",
     {{"51100", "", 100, "11100", "", 100, 99}},
     VoucherRule::UnknownTaxClass,
     1,
     Side::Debit},
    {"DescriptionTooLong",
     1,
     "2015-06-10",
     {{"52100", "", 100, "11100", "", 100, {}, "LONG"}},
     VoucherRule::DescriptionTooLong,
     1},
    {"BeforeFiscalYear",
     1,
     "2015-03-31",
     {{"52100", "", 100, "11100", "", 100}},
     VoucherRule::BeforeFiscalYearStart},
    {"AllocationUnitNeedsAllocatedAccount",
     0,
     "2015-06-10",
     {{"52100", "", 800, "11100", "", 800}, {"51100", "", 200, "11100", "", 200}},
     VoucherRule::NotAllocationAccount,
     2},
    {"AllocationUnitRefusesCompoundLines",
     0,
     "2015-06-10",
     {{"52100", "", 800, "11100", "", 500}, {"", "", {}, "11100", "", 300}},
     VoucherRule::CompoundInAllocation,
     1,
     Side::Credit},
};

// Every cell is decoded as UTF-8, except the "LONG" marker, which becomes the long description.
QString text(const char* s) {
    return QString::fromUtf8(s) == QLatin1String("LONG") ? kLong : QString::fromUtf8(s);
}

// Voucher entry: the lines typed and "書込（F7)" pressed.
bool savedByEntry(const RuleCase& c, QString* message) {
    // Each path builds its own fixture, so rows written by entry can never make the import's count
    // pass.
    test::JournalFixture f;
    f.session.setCurrentUnit(c.unit, QStringLiteral("unit"));
    VoucherEntry e(f.session, f.prompter);
    if (!e.open())
        return false;
    // The case date is always written as YYYY-MM-DD, so splitting on '-' yields exactly the year,
    // month and day fields the user types.
    const QStringList d = QString::fromUtf8(c.date).split('-');
    e.year = d[0];
    e.month = d[1];
    e.day = d[2];
    // Rows are zero-based here, while RuleCase::line counts from 1.
    for (int row = 0; row < static_cast<int>(c.lines.size()); ++row) {
        const Line& l = c.lines[static_cast<size_t>(row)];
        // A non-empty C string means the cell was typed; an empty one is left as a blank cell.
        if (*l.lcode)
            e.setAccount(row, Side::Debit, QString::fromUtf8(l.lcode));
        if (*l.lsub)
            e.setSubAccount(row, Side::Debit, QString::fromUtf8(l.lsub));
        if (l.lyen)
            e.setAmount(row, Side::Debit, Money::fromYen(*l.lyen));
        if (*l.rcode)
            e.setAccount(row, Side::Credit, QString::fromUtf8(l.rcode));
        if (*l.rsub)
            e.setSubAccount(row, Side::Credit, QString::fromUtf8(l.rsub));
        if (l.ryen)
            e.setAmount(row, Side::Credit, Money::fromYen(*l.ryen));
        // The tax class is set on every row, even as nullopt, so a blank row gets no class.
        e.setTaxClass(row, Side::Debit, l.ltax);
        e.setDescription(row, 1, text(l.tekiyou1));
    }
    // The message is read right after save, because the prompter keeps only what save reported
    // last. It can be empty when nothing was said.
    const bool saved = e.save();
    *message = f.prompter.last();
    return saved && f.journalRows() > 0;
}

// The journal import: the same voucher as a file.
bool savedByImport(const RuleCase& c, QString* message) {
    test::JournalFixture f;
    // Head is replaced with a single row holding a fiscal start of 2015-04-01, which the
    // BeforeFiscalYear case needs.
    f.session.aaa.run(QStringLiteral("DELETE FROM \"Head\""));
    f.session.aaa.insertRow(QStringLiteral("Head"), {{QStringLiteral("会計期首"), QDate(2015, 4, 1)}});
    QStringList file = {journalCsvColumns().join(u',')};
    int subNo = 0;
    // A missing amount becomes an empty field rather than 0.
    auto yen = [](const std::optional<long long>& v) { return v ? QString::number(*v) : QString(); };
    // Every row belongs to voucher 7, numbered 1, 2, … by subNo. The multi-argument arg fills %2
    // to %9 in one call, and then %10 (tax) and %11 (unit) are filled in turn.
    for (const Line& l : c.lines)
        file << QStringLiteral("7,%1,\"%2\",\"%3\",\"%4\",\"%5\",\"%6\",%7,%8,\"%9\",\"\",%10,,%11,,,")
                    .arg(++subNo)
                    .arg(QString::fromUtf8(c.date).replace('-', '/'), QString::fromUtf8(l.lcode),
                         QString::fromUtf8(l.rcode), QString::fromUtf8(l.lsub), QString::fromUtf8(l.rsub),
                         yen(l.lyen), yen(l.ryen), text(l.tekiyou1))
                    .arg(l.ltax ? QString::number(*l.ltax) : QString())
                    .arg(c.unit);
    try {
        // The file is CRLF-joined and encoded in CP932, like a real journal file.
        importJournalCsv(f.session.aaa, cp932::encode(file.join(QStringLiteral("\r\n"))));
    } catch (const JournalImportError& e) {
        *message = e.message();
        // A refused file must leave the journal empty: no voucher is half written.
        EXPECT_EQ(f.journalRows(), 0);
        return false;
    }
    // The import counts as accepted only when every line of the voucher was stored.
    return f.journalRows() == static_cast<int>(c.lines.size());
}

class VoucherRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(VoucherRuleTest, EntryAndImportGiveTheSameVerdict) {
    const RuleCase& c = GetParam();
    QString entryMessage, importMessage;
    const bool entry = savedByEntry(c, &entryMessage);
    const bool import = savedByImport(c, &importMessage);
    // Each path must save exactly when the case expects no rule. The path's message is printed on
    // a mismatch.
    EXPECT_EQ(entry, !c.rule.has_value()) << entryMessage.toStdString();
    EXPECT_EQ(import, !c.rule.has_value()) << importMessage.toStdString();
    if (!c.rule)
        return;
    // Entry names the line beneath its own message; the import names the file line (the
    // header is line 1) and, for a field, its column.
    if (c.line > 0) {
        EXPECT_TRUE(entryMessage.contains(QStringLiteral("\r\n%1行目 ").arg(c.line)))
            << entryMessage.toStdString();
        EXPECT_TRUE(importMessage.startsWith(QStringLiteral("%1行目").arg(c.line + 1)))
            << importMessage.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherRuleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// checkVoucher itself: the rule, the line and the side of each case, on the fixture's books.
TEST(CheckVoucher, NamesRuleLineAndSide) {
    test::JournalFixture f;
    f.session.aaa.run(QStringLiteral("DELETE FROM \"Head\""));
    f.session.aaa.insertRow(QStringLiteral("Head"), {{QStringLiteral("会計期首"), QDate(2015, 4, 1)}});
    // The book facts are read once, after the Head reset, and shared by every case.
    const BookFacts facts = BookFacts::read(f.session.aaa);
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        VoucherDraft draft;
        draft.date = QDate::fromString(QString::fromUtf8(c.date), Qt::ISODate);
        draft.unit = c.unit;
        int subNo = 0;
        for (const Line& l : c.lines) {
            VoucherLine v;
            v.subNo = ++subNo;
            v.debit.code = QString::fromUtf8(l.lcode);
            v.debit.subCode = QString::fromUtf8(l.lsub);
            // A missing amount becomes a default Money, the same empty amount that entry and
            // import produce.
            v.debit.amount = l.lyen ? Money::fromYen(*l.lyen) : Money();
            v.debit.tax = l.ltax;
            v.credit.code = QString::fromUtf8(l.rcode);
            v.credit.subCode = QString::fromUtf8(l.rsub);
            v.credit.amount = l.ryen ? Money::fromYen(*l.ryen) : Money();
            v.tekiyou1 = text(l.tekiyou1);
            draft.lines.push_back(v);
        }
        const auto e = checkVoucher(draft, facts);
        // ASSERT ends the whole loop at the first wrong verdict, because later fields would mean
        // nothing.
        ASSERT_EQ(e.has_value(), c.rule.has_value()) << (e ? e->describe().toStdString() : "");
        if (!e)
            continue;
        EXPECT_EQ(e->rule, *c.rule) << e->describe().toStdString();
        EXPECT_EQ(e->lineNo, c.line) << e->describe().toStdString();
        if (c.side) {
            EXPECT_EQ(e->side, c.side) << e->describe().toStdString();
        }
        // Every refusal must carry a reason text for the user.
        EXPECT_FALSE(e->reason.isEmpty());
    }
}

// Sums stay exact where 64 bits of ten-thousandths of a yen would overflow.
TEST(CheckVoucher, SumsDoNotOverflow) {
    VoucherSums sums;
    VoucherLine l;
    l.debit.amount = Money::fromYen(kMaxAmountYen);
    // 2000 lines of the largest amount, each in ten-thousandths of a yen: this product passes the
    // 64-bit range the header comment speaks of.
    for (int i = 0; i < 2000; ++i)
        sums.add(l);
    // The expected sum is computed in __int128 as kMaxAmountYen × kScale × 2000, so it is exact.
    EXPECT_EQ(sums.debit, static_cast<__int128>(kMaxAmountYen) * Money::kScale * 2000);
    // Only debits were added, so the credit sum stays zero and the voucher cannot balance.
    EXPECT_FALSE(sums.balanced());
}

} // namespace
