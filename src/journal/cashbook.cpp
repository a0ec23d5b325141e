// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/cashbook.h"

#include "journal/linefields.h"
#include "output/reportheader.h"
#include "store/database.h"

#include <map>
#include <tuple>

namespace k9 {
namespace {

// The class a side of a new or changed account takes on a row dated `date`: the account's
// default class as entry uses it on that date (defaultTaxClass).
std::optional<int> defaultTax(const BookFacts& facts, const QString& code, const QDate& date) {
    // An account unknown to facts yields no class. Without tax tables the account's own flgF is
    // used as it stands.
    const BookAccount* a = facts.account(code);
    if (!a)
        return std::nullopt;
    if (!facts.taxTables)
        return a->flags.flgF;
    return defaultTaxClass(*facts.taxTables, a->flags.flgF, date);
}

// Compares every field that journalLineOf writes, so rowChanged can tell whether an edited row
// would alter the stored line.
bool sameLine(const JournalRow& a, const JournalRow& b) {
    return a.sNo == b.sNo && a.subNo == b.subNo && a.hizuke == b.hizuke && a.lcode == b.lcode &&
           a.rcode == b.rcode && a.lhcode == b.lhcode && a.rhcode == b.rhcode && a.lkingaku == b.lkingaku &&
           a.rkingaku == b.rkingaku && a.tekiyou1 == b.tekiyou1 && a.tekiyou2 == b.tekiyou2 &&
           a.lflgS == b.lflgS && a.rflgS == b.rflgS && a.flgT == b.flgT && a.flgU == b.flgU &&
           a.flgV == b.flgV && a.flgW == b.flgW;
}

// Binds the parameters positionally. A NULL sum over no lines becomes zero.
Money sumOf(Database& aaa, const QString& sql, const std::vector<QVariant>& params) {
    return Money::fromVariant(aaa.scalar(sql, params)).orZero();
}

} // namespace

// A line is a cash-book row only when it belongs to the selected unit and has equal, non-empty
// debit and credit amounts. It must also carry the fund on exactly one side, or, when both sides
// use the fund account, the selected sub-account on one side. A receipt is a line with the fund on
// the debit side.
std::optional<CashBookRow> cashRowOf(const JournalRow& line, const CashBookSelection& sel) {
    if (line.flgT.value_or(0) != sel.unit || line.lkingaku != line.rkingaku || line.lkingaku.isEmpty())
        return std::nullopt;
    bool receipt = false;
    // The codes differ: the fund on the debit side makes a receipt, on the credit side a payment,
    // and on neither side the line is not a cash line.
    if (line.lcode != line.rcode) {
        if (line.lcode == sel.fundCode)
            receipt = true;
        else if (line.rcode != sel.fundCode)
            return std::nullopt;
    } else {
        // Both sides use the same account, so only the sub-account can tell the direction, which
        // applies to a transfer between two sub-accounts of the fund.
        if (line.lcode != sel.fundCode)
            return std::nullopt;
        if (line.lhcode == sel.fundSub)
            receipt = true;
        else if (line.rhcode != sel.fundSub)
            return std::nullopt;
    }
    CashBookRow r;
    r.sNo = line.sNo;
    r.subNo = line.subNo;
    r.date = line.hizuke;
    r.unit = line.flgT.value_or(0);
    r.tekiyou1 = line.tekiyou1;
    r.tekiyou2 = line.tekiyou2;
    r.flgU = line.flgU;
    r.flgV = line.flgV;
    r.flgW = line.flgW;
    if (receipt) {
        r.fundCode = line.lcode;
        r.fundSub = line.lhcode;
        r.counterCode = line.rcode;
        r.counterSub = line.rhcode;
        r.receipt = line.lkingaku;
        r.fundTax = line.lflgS;
        r.counterTax = line.rflgS;
    } else {
        r.fundCode = line.rcode;
        r.fundSub = line.rhcode;
        r.counterCode = line.lcode;
        r.counterSub = line.lhcode;
        r.payment = line.rkingaku;
        r.fundTax = line.rflgS;
        r.counterTax = line.lflgS;
    }
    // The fund side must carry the selected sub-account. A line on another sub-account of the fund
    // is dropped here, and readCashBook may then count it among the other movements.
    if (r.fundSub != sel.fundSub)
        return std::nullopt;
    // Keeps the counter account as read, so journalLineOf can see whether the user has since
    // changed it.
    r.taxCounterCode = r.counterCode;
    r.stored = line;
    return r;
}

JournalRow journalLineOf(const CashBookRow& row, const BookFacts& facts) {
    JournalRow l;
    l.sNo = row.sNo;
    l.subNo = row.subNo;
    l.hizuke = row.date;
    l.tekiyou1 = row.tekiyou1;
    l.tekiyou2 = row.tekiyou2;
    l.flgT = row.unit;
    l.flgU = row.flgU;
    l.flgV = row.flgV;
    l.flgW = row.flgW;
    // A row read from the book keeps its stored tax classes, and a new row takes the defaults of
    // its accounts on its date. The counter side keeps its stored class only while the counter
    // code is unchanged, so a changed counter account gets its default class again.
    const std::optional<int> fundTax = row.stored ? row.fundTax : defaultTax(facts, row.fundCode, row.date);
    const std::optional<int> counterTax = row.stored && row.counterCode == row.taxCounterCode
                                              ? row.counterTax
                                              : defaultTax(facts, row.counterCode, row.date);
    // A receipt puts the fund on the debit side and a payment puts it on the credit side. Both
    // amounts are set equal, which is the condition cashRowOf requires when reading.
    if (row.isReceipt()) {
        l.lcode = row.fundCode;
        l.lhcode = row.fundSub;
        l.lflgS = fundTax;
        l.rcode = row.counterCode;
        l.rhcode = row.counterSub;
        l.rflgS = counterTax;
        l.lkingaku = l.rkingaku = row.receipt;
    } else {
        l.lcode = row.counterCode;
        l.lhcode = row.counterSub;
        l.lflgS = counterTax;
        l.rcode = row.fundCode;
        l.rhcode = row.fundSub;
        l.rflgS = fundTax;
        l.lkingaku = l.rkingaku = row.payment;
    }
    return l;
}

// Dated rows sort before undated ones. Dated rows sort by date, then voucher number, then sub
// number.
bool inBookOrder(const CashBookRow& a, const CashBookRow& b) {
    if (a.date.isValid() != b.date.isValid())
        return a.date.isValid();
    return std::tuple(a.date, a.sNo, a.subNo) < std::tuple(b.date, b.sNo, b.subNo);
}

std::vector<CashBookRow> readCashBook(Database& aaa, const CashBookSelection& sel,
                                      std::vector<FundMovement>* others) {
    // Two indexed reads (the fund on the debit side, then on the credit side) merged in book
    // order; a line with the fund on both sides comes from both and is kept once.
    using Key = std::tuple<QDate, long long, long long>;
    // Both maps are keyed by date, SNo and Sub_No, so iterating them yields book order. emplace
    // keeps the first copy of a line that both queries return.
    std::map<Key, CashBookRow> rows;
    std::map<Key, FundMovement> moves;
    const bool sub = !sel.fundSub.isEmpty();
    for (const char* column : {"Lcode", "Rcode"}) {
        Statement st = aaa.prepare(QStringLiteral("SELECT ") + journalrow::selectList() +
                                   QStringLiteral(" FROM \"denpyou1\" WHERE \"%1\" = ?1 AND \"FlgT\" = ?2 "
                                                  "AND \"hizuke\" >= ?3 AND \"hizuke\" <= ?4")
                                       .arg(QLatin1String(column)));
        st.bind(1, sel.fundCode);
        st.bind(2, sel.unit);
        st.bind(3, sel.from);
        st.bind(4, sel.to);
        while (st.step()) {
            const JournalRow line = journalrow::read(st);
            const Key key{line.hizuke, line.sNo, line.subNo};
            if (auto r = cashRowOf(line, sel)) {
                rows.emplace(key, std::move(*r));
                continue;
            }
            // Other fund movements are gathered only when the caller asks for them. The contains
            // check skips the second read of a line that has the fund on both sides.
            if (!others || moves.contains(key))
                continue;
            // The same sides the balances sum: the fund account, and its sub-account when one
            // is selected.
            Money amount = Money::zero();
            bool moved = false;
            // Debit adds and credit subtracts. A line with 100 on the fund's debit side and 30 on
            // its credit side moves the fund by 70.
            if (line.lcode == sel.fundCode && (!sub || line.lhcode == sel.fundSub)) {
                amount += line.lkingaku;
                moved = true;
            }
            if (line.rcode == sel.fundCode && (!sub || line.rhcode == sel.fundSub)) {
                amount -= line.rkingaku;
                moved = true;
            }
            // A line matched by account code but on another sub-account leaves moved false and is
            // not counted.
            if (moved)
                moves.emplace(key, FundMovement{line.hizuke, line.sNo, line.subNo, amount});
        }
    }
    std::vector<CashBookRow> out;
    out.reserve(rows.size());
    for (auto& [key, r] : rows)
        out.push_back(std::move(r));
    // others is cleared and refilled, not appended to. It comes out in the same key order as the
    // rows.
    if (others) {
        others->clear();
        others->reserve(moves.size());
        for (const auto& [key, m] : moves)
            others->push_back(m);
    }
    return out;
}

// Requires rows and others both sorted by date, SNo and Sub_No, as readCashBook returns them.
// Before each dated row, every other movement that sorts earlier is added, then the row's receipt
// minus payment. For example, 1000 brought forward, a −200 movement before the first row and a
// receipt of 500 give 1300. Movements after the last dated row are never added.
std::vector<Money> runningBalances(const std::vector<CashBookRow>& rows, Money broughtForward,
                                   const std::vector<FundMovement>& others) {
    std::vector<Money> out;
    out.reserve(rows.size());
    Money balance = broughtForward.orZero();
    size_t next = 0; // the first movement not yet counted
    for (const CashBookRow& r : rows) {
        if (r.date.isValid()) {
            const auto rowKey = std::tuple(r.date, r.sNo, r.subNo);
            while (next < others.size() &&
                   std::tuple(others[next].date, others[next].sNo, others[next].subNo) < rowKey)
                balance += others[next++].amount;
        }
        balance = balance + r.receipt - r.payment;
        out.push_back(balance);
    }
    return out;
}

CashBalances cashBalances(Database& aaa, const CashBookSelection& sel, const QDate& fiscalYearStart) {
    CashBalances b;
    const bool sub = !sel.fundSub.isEmpty();
    // The opening balance comes from the sub-account row when a sub-account is selected, otherwise
    // from the account row. A missing row counts as zero below.
    const QVariant opening =
        sub ? aaa.scalar(QStringLiteral("SELECT \"期首繰越\" FROM \"Mhojokamoku\" WHERE \"kamoku_CD\" = ?1 "
                                        "AND \"hojo_CD\" = ?2 AND \"B_ID\" = ?3"),
                         {sel.fundCode, sel.fundSub, sel.unit})
            : aaa.scalar(QStringLiteral(
                             "SELECT \"期首繰越\" FROM \"Mkamoku\" WHERE \"code\" = ?1 AND \"B_ID\" = ?2"),
                         {sel.fundCode, sel.unit});
    // Sums the debit side and then the credit side of the fund, and of its sub-account when one is
    // selected, over the inclusive date range. The side letter picks either the L or the R
    // columns.
    auto sums = [&](const QDate& from, const QDate& to, Money& debit, Money& credit) {
        for (const char* side : {"L", "R"}) {
            QString sql = QStringLiteral("SELECT SUM(\"%1kingaku\") FROM \"denpyou1\" WHERE \"%1code\" = ?1 "
                                         "AND \"FlgT\" = ?2 AND \"hizuke\" >= ?3 AND \"hizuke\" <= ?4")
                              .arg(QLatin1String(side));
            std::vector<QVariant> params{sel.fundCode, sel.unit, from, to};
            if (sub) {
                sql += QStringLiteral(" AND \"%1Hcode\" = ?5").arg(QLatin1String(side));
                params.push_back(sel.fundSub);
            }
            (side[0] == 'L' ? debit : credit) = sumOf(aaa, sql, params);
        }
    };
    Money bfDebit = Money::zero(), bfCredit = Money::zero();
    // Lines from the fiscal year start up to the day before the period are added to the opening
    // balance. When the period does not begin after the start, no earlier sums are taken. An
    // opening of 1000 with earlier debits of 400 and credits of 100 brings forward 1300.
    if (fiscalYearStart.isValid() && sel.from.isValid() && fiscalYearStart < sel.from)
        sums(fiscalYearStart, sel.from.addDays(-1), bfDebit, bfCredit);
    sums(sel.from, sel.to, b.receipts, b.payments);
    b.broughtForward = Money::fromVariant(opening).orZero() + bfDebit - bfCredit;
    b.balance = b.broughtForward + b.receipts - b.payments;
    return b;
}

std::optional<CashRowError> checkCashRows(Database& aaa, const BookFacts& facts,
                                          const std::vector<CashBookRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const CashBookRow& r = rows[i];
        const int index = static_cast<int>(i);
        // Stops at the first faulty row. A row is incomplete without a date, fund or counter code,
        // when it has both or neither of receipt and payment, or when its voucher or sub number is
        // not above zero.
        if (!r.date.isValid() || r.fundCode.isEmpty() || r.counterCode.isEmpty() ||
            r.receipt.isEmpty() == r.payment.isEmpty() || r.sNo <= 0 || r.subNo <= 0)
            return CashRowError{index, r.key() + QStringLiteral("は伝票が不備です。"),
                                CashRowError::Kind::Incomplete};
        if (r.counterSub == QLatin1String("???") || r.fundSub == QLatin1String("???"))
            return CashRowError{index, r.key() + QStringLiteral("補助科目コードが不正です。"),
                                CashRowError::Kind::InvalidSubAccount};
    }
    // Each voucher with its rows in place of their stored lines.
    std::vector<long long> order;
    // Groups row indexes by voucher and keeps the order of each voucher's first appearance, so the
    // earliest faulty voucher in row order is the one reported.
    std::map<long long, std::vector<int>> byVoucher;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& v = byVoucher[rows[i].sNo];
        if (v.empty())
            order.push_back(rows[i].sNo);
        v.push_back(static_cast<int>(i));
    }
    for (long long sNo : order) {
        const std::vector<int>& mine = byVoucher[sNo];
        // Sorted by Sub_No. The edited rows overwrite the stored lines with the same sub number,
        // and −1 marks a stored line no row replaces.
        std::map<long long, std::pair<JournalRow, int>> lines; // Sub_No → line, row index (-1 stored)
        Statement st = aaa.prepare(QStringLiteral("SELECT ") + journalrow::selectList() +
                                   QStringLiteral(" FROM \"denpyou1\" WHERE \"SNo\" = ?1"));
        st.bindInt(1, sNo);
        std::vector<VoucherLine> stored;
        while (st.step()) {
            JournalRow l = journalrow::read(st);
            stored.push_back(voucherLineOf(l));
            lines[l.subNo] = {l, -1};
        }
        for (int i : mine)
            lines[rows[static_cast<size_t>(i)].subNo] = {journalLineOf(rows[static_cast<size_t>(i)], facts),
                                                         i};
        const CashBookRow& first = rows[static_cast<size_t>(mine.front())];
        VoucherDraft draft;
        draft.date = first.date;
        draft.unit = first.unit;
        // The stored lines are passed to replaces, and the lines as they will be after the write
        // are added below, so checkVoucher sees the voucher in its edited form.
        draft.replaces(stored);
        std::vector<int> rowOfLine;
        for (const auto& [subNo, entry] : lines) {
            const auto& [line, rowIndex] = entry;
            // Every line of a voucher, stored or edited, must share the first row's date and unit.
            // A fault on a stored line is reported at the voucher's first row.
            if (line.hizuke != first.date || line.flgT.value_or(0) != first.unit) {
                const int at = rowIndex >= 0 ? rowIndex : mine.front();
                return CashRowError{at, rows[static_cast<size_t>(at)].key() +
                                            QStringLiteral("同じ伝票番号には同じ日付で入力してください。")};
            }
            draft.lines.push_back(voucherLineOf(line));
            rowOfLine.push_back(rowIndex);
        }
        // Maps the voucher error's line index back to its cash-book row. An error with no index,
        // or one on a stored line, goes to the voucher's first row.
        if (const auto e = checkVoucher(draft, facts)) {
            int at = mine.front();
            if (e->index >= 0 && rowOfLine[static_cast<size_t>(e->index)] >= 0)
                at = rowOfLine[static_cast<size_t>(e->index)];
            return CashRowError{at, rows[static_cast<size_t>(at)].key() + u' ' + e->describe()};
        }
    }
    return std::nullopt;
}

std::optional<CashRowError> writeCashRows(Database& aaa, const BookFacts& facts,
                                          const std::vector<CashBookRow>& rows) {
    if (rows.empty())
        return std::nullopt;
    // The immediate transaction is opened before the check, so the check and the writes that
    // follow run inside the same transaction. An error returns before commit.
    Transaction tx(aaa, Transaction::Mode::Immediate);
    if (auto e = checkCashRows(aaa, facts, rows))
        return e;
    Statement del =
        aaa.prepare(QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\" = ?1 AND \"Sub_No\" = ?2"));
    Statement ins = aaa.prepare(journalrow::insertSql());
    // Each row replaces the line with its SNo and Sub_No by a delete followed by an insert, so new
    // rows and changed rows take the same path.
    for (const auto& r : rows) {
        del.reset();
        del.bindInt(1, r.sNo);
        del.bindInt(2, r.subNo);
        del.run();
        ins.reset();
        journalrow::bind(ins, journalLineOf(r, facts));
        ins.run();
    }
    tx.commit();
    return std::nullopt;
}

// Returns whatever run reports for the delete.
int deleteJournalLine(Database& aaa, long long sNo, long long subNo) {
    return aaa.run(QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\" = ?1 AND \"Sub_No\" = ?2"),
                   {sNo, subNo});
}

bool rowChanged(const CashBookRow& row, const BookFacts& facts) {
    // A new row always counts as changed. A read row counts as changed only when the line it would
    // write differs from the stored one, which includes a tax class given again by default after
    // the counter account changed.
    return !row.stored || !sameLine(journalLineOf(row, facts), *row.stored);
}

ReportTable cashBookReport(Session& session, const QString& fundName, const QString& subName,
                           const CashBookSelection& sel, const std::vector<CashBookRow>& rows,
                           const QHash<QString, QString>& counterNames, const CashBalances& balances) {
    ReportTable t;
    t.caption = QStringLiteral("現預金入力");
    t.header = unitReportHeader(session, t.caption);
    t.header.subtitle = subName.isEmpty() ? fundName : fundName + QStringLiteral("    ") + subName;
    // The whole period goes into periodFrom as "from～to", and periodTo is cleared.
    t.header.periodFrom = sel.from.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("～") +
                          sel.to.toString(QStringLiteral("yyyy/MM/dd"));
    t.header.periodTo.clear();
    using K = ReportColumnKind;
    t.columns = {
        {.caption = QStringLiteral("伝票番号"), .width = 60},
        {.caption = QStringLiteral("日付"), .kind = K::Date, .width = 64},
        {.caption = QStringLiteral("相手科目"), .width = 120},
        {.caption = QStringLiteral("摘要名"), .width = 220},
        {.caption = QStringLiteral("入金"), .kind = K::Amount, .width = 80},
        {.caption = QStringLiteral("出金"), .kind = K::Amount, .width = 80},
    };
    for (const auto& r : rows) {
        QString text = r.tekiyou1;
        if (!r.tekiyou2.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("　")) + r.tekiyou2;
        t.rows.push_back(
            {.cells = {ReportCell::ofText(r.key()), ReportCell::ofDate(r.date),
                       ReportCell::ofText(counterNames.value(r.counterCode)), ReportCell::ofText(text),
                       ReportCell::ofAmount(r.receipt), ReportCell::ofAmount(r.payment)}});
    }
    const std::pair<QString, Money> footer[] = {{QStringLiteral("繰越金"), balances.broughtForward},
                                                {QStringLiteral("収入合計"), balances.receipts},
                                                {QStringLiteral("支出合計"), balances.payments},
                                                {QStringLiteral("残高"), balances.balance}};
    bool first = true;
    // Each footer amount sits in the receipt column. The first footer, 繰越金, is emphasised as a
    // total and the rest as items. The footer rows go to print and CSV only, while the same
    // figures are added to the summary for the screen.
    for (const auto& [label, amount] : footer) {
        ReportTable::Row row{.cells = {ReportCell::empty(), ReportCell::empty(), ReportCell::empty(),
                                       ReportCell::ofText(label), ReportCell::ofAmount(amount)}};
        row.emphasis = first ? ReportEmphasis::Total : ReportEmphasis::Item;
        row.bold = true;
        row.outputs = ReportOutput::Print | ReportOutput::Csv;
        t.rows.push_back(row);
        first = false;
        t.summary.push_back({label, ReportCell::ofAmount(amount), ReportOutput::Screen});
    }
    return t;
}

} // namespace k9
