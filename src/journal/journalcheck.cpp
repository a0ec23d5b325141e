// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journalcheck.h"

#include "chart/postable.h"
#include "journal/voucherrules.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/schema.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace k9 {
namespace {

// Built once on the first call and shared by every later call; SNo is the key, and each row gets
// its own number, so one journal line can have several findings.
const TableDef& checkTable() {
    static const TableDef t{"WTBL10",
                            {{"SNo", "INTEGER"},
                             {"BumonCD", "INTEGER"},
                             {"denpyoNo", "INTEGER"},
                             {"denpyoSub", "INTEGER"},
                             {"LkamokuCD", "CHARACTER", 14},
                             {"RkamokuCD", "CHARACTER", 14},
                             {"LHkamokuCD", "CHARACTER", 14},
                             {"RHkamokuCD", "CHARACTER", 14},
                             {"hizuke", "DATE"},
                             {"Lkingaku", "MONEY"},
                             {"Rkingaku", "MONEY"},
                             {"Memo", "CHARACTER", 20}},
                            {"SNo"},
                            {}};
    return t;
}

// Checks both sides of one journal line and appends what it finds. It holds references to the
// facts, the row and the output, so it must not outlive them; checkJournal makes a new one for
// each row.
struct LineChecker {
    const BookFacts& facts;
    const JournalRow& row;
    std::vector<CheckFinding>& out;

    // Fills in only the reported side's code and sub-code and leaves the other side empty.
    // clearStrayTaxClasses relies on this to tell which side a finding is on.
    void report(Side side, CheckKind kind, const QString& code, const QString& sub) {
        CheckFinding f;
        f.unit = row.flgT.value_or(0);
        f.sNo = row.sNo;
        f.subNo = row.subNo;
        f.date = row.hizuke;
        f.lkingaku = row.lkingaku;
        f.rkingaku = row.rkingaku;
        f.kind = kind;
        f.memo = checkMemo(kind);
        (side == Side::Debit ? f.lcode : f.rcode) = code;
        (side == Side::Debit ? f.lhcode : f.rhcode) = sub;
        out.push_back(f);
    }

    // A side with no account code is skipped. An unknown code stops the checks for that side,
    // since there are no account flags to test further. A non-postable account is reported but
    // still goes through the sub-account and tax checks, so one side can give several findings.
    void side(Side s) {
        const QString& code = s == Side::Debit ? row.lcode : row.rcode;
        const QString& sub = s == Side::Debit ? row.lhcode : row.rhcode;
        const std::optional<int>& tax = s == Side::Debit ? row.lflgS : row.rflgS;
        if (code.isEmpty())
            return;
        const BookAccount* a = facts.account(code);
        if (!a) {
            report(s, CheckKind::UnknownAccount, code + QStringLiteral("(\?\?)"), sub);
            return;
        }
        if (!isPostableAccount(a->flags))
            report(s, CheckKind::NotPostable, code + QStringLiteral("(\?\?)"), sub);
        if (!sub.isEmpty()) {
            if (!a->takesSubAccounts || !facts.subAccountRegistered(code, sub))
                report(s, CheckKind::SubAccountInvalid, code, QStringLiteral("???"));
        } else if (a->takesSubAccounts) {
            report(s, CheckKind::SubAccountMissing, code, QStringLiteral("???"));
        }
        // The tax class is only looked at when the line has one. An absent class is never
        // reported, even on an account that has a default class.
        if (tax) {
            if (!a->flags.flgF)
                report(s, CheckKind::TaxClassNotExpected, code, sub);
            else if (!facts.taxClasses.contains(*tax))
                report(s, CheckKind::TaxClassUnknown, code, sub);
        }
    }
};

// Works in 128 bits, so even the most negative 64-bit raw value has a magnitude that can be
// represented.
__int128 absRaw(Money m) {
    const std::int64_t r = m.raw();
    return r < 0 ? -static_cast<__int128>(r) : static_cast<__int128>(r);
}

// The lines to correct on each account whose year total passes the limit: its largest lines,
// from the largest down, until the rest is within the limit (usually the one mistyped amount).
std::vector<CheckFinding> yearTotalFindings(Database& aaa, const BookFacts& facts) {
    // The limit is given in yen and is scaled to raw money units, so it can be compared with the
    // raw year totals and the line amounts.
    const __int128 limit = static_cast<__int128>(facts.accountYearLimit) * Money::kScale;
    // Maps each account over the limit to how far its total passes the limit. For example, a total
    // of 1,300,000 against a limit of 1,000,000 gives 300,000.
    std::unordered_map<QString, __int128, CodeHash> excess;
    for (const auto& [code, total] : facts.yearTotals)
        if (total > limit && !code.isEmpty())
            excess.emplace(code, total - limit);
    if (excess.empty())
        return {};
    struct Candidate {
        __int128 amount;
        JournalRow row;
        Side side;
    };
    // A line whose account over the limit is on both sides becomes two candidates, one for each
    // side.
    std::map<QString, std::vector<Candidate>> lines; // by code, so the findings come in one order
    Statement st = aaa.prepare(QStringLiteral("SELECT ") + journalrow::selectList() +
                               QStringLiteral(" FROM \"denpyou1\" ORDER BY \"FlgT\", \"SNo\", \"Sub_No\""));
    while (st.step()) {
        const JournalRow row = journalrow::read(st);
        for (Side side : {Side::Debit, Side::Credit}) {
            const QString code = (side == Side::Debit ? row.lcode : row.rcode).trimmed();
            const Money amount = side == Side::Debit ? row.lkingaku : row.rkingaku;
            // Empty amounts never count; the code is trimmed before the lookup in excess.
            if (!amount.isEmpty() && excess.count(code))
                lines[code].push_back({absRaw(amount), row, side});
        }
    }
    std::vector<CheckFinding> out;
    for (auto& [code, candidates] : lines) {
        // Largest first. The sort is stable, so lines with equal amounts keep the journal's order
        // (unit, SNo, Sub_No).
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.amount > b.amount; });
        // Lines are listed while some excess remains. With an excess of 300,000 and lines of
        // 500,000 and 200,000, only the first is listed (300,000 − 500,000 < 0). With lines of
        // 200,000 and 150,000, both are listed.
        __int128 over = excess[code];
        for (const Candidate& c : candidates) {
            if (over <= 0)
                break;
            over -= c.amount;
            CheckFinding f;
            f.unit = c.row.flgT.value_or(0);
            f.sNo = c.row.sNo;
            f.subNo = c.row.subNo;
            f.date = c.row.hizuke;
            f.lkingaku = c.row.lkingaku;
            f.rkingaku = c.row.rkingaku;
            f.kind = CheckKind::YearTotalTooLarge;
            f.memo = checkMemo(f.kind);
            (c.side == Side::Debit ? f.lcode : f.rcode) = code;
            (c.side == Side::Debit ? f.lhcode : f.rhcode) =
                c.side == Side::Debit ? c.row.lhcode : c.row.rhcode;
            out.push_back(f);
        }
    }
    return out;
}

} // namespace

// The return after the switch only covers values outside the enum's named kinds.
QString checkMemo(CheckKind kind) {
    switch (kind) {
    case CheckKind::UnknownAccount:
        return QStringLiteral("不正な科目コード1");
    case CheckKind::NotPostable:
        return QStringLiteral("不正な科目コード2");
    case CheckKind::SubAccountInvalid:
        return QStringLiteral("補助科目が不正です");
    case CheckKind::SubAccountMissing:
        return QStringLiteral("補助科目がない");
    case CheckKind::TaxClassNotExpected:
        return QStringLiteral("消費税区分が不要です");
    case CheckKind::TaxClassUnknown:
        return QStringLiteral("消費税区分が不正です");
    case CheckKind::YearTotalTooLarge:
        return QStringLiteral("年間合計の上限超過");
    }
    return {};
}

// The findings of one line come debit first, then credit, and the scan already returns lines in
// key order.
std::vector<CheckFinding> checkJournal(Database& aaa, const BookFacts& facts) {
    std::vector<CheckFinding> out;
    Statement st = aaa.prepare(QStringLiteral("SELECT ") + journalrow::selectList() +
                               QStringLiteral(" FROM \"denpyou1\" ORDER BY \"FlgT\", \"SNo\", \"Sub_No\""));
    while (st.step()) {
        const JournalRow row = journalrow::read(st);
        LineChecker check{facts, row, out};
        check.side(Side::Debit);
        check.side(Side::Credit);
    }
    const std::vector<CheckFinding> totals = yearTotalFindings(aaa, facts);
    // The stable sort merges the year-total findings into line order. On the same line, findings
    // from the line checks stay ahead of the year-total ones. The sort is skipped when there is
    // nothing to merge.
    if (!totals.empty()) {
        out.insert(out.end(), totals.begin(), totals.end());
        std::stable_sort(out.begin(), out.end(), [](const CheckFinding& a, const CheckFinding& b) {
            return std::tie(a.unit, a.sNo, a.subNo) < std::tie(b.unit, b.sNo, b.subNo);
        });
    }
    return out;
}

void writeCheckTable(Database& www, const std::vector<CheckFinding>& findings) {
    Transaction tx(www);
    dropTableIfExists(www, checkTable().name);
    // Called between the drop and the create, so the create does not go by a cached schema of the
    // dropped table.
    www.invalidateSchemaCache();
    createTable(www, checkTable());
    // Rows are numbered from 1 in the order of the findings. An empty list leaves an empty WTBL10.
    int n = 0;
    for (const auto& f : findings)
        www.insertRow(QStringLiteral("WTBL10"), {{"SNo", ++n},
                                                 {"BumonCD", f.unit},
                                                 {"denpyoNo", f.sNo},
                                                 {"denpyoSub", f.subNo},
                                                 {"LkamokuCD", f.lcode},
                                                 {"RkamokuCD", f.rcode},
                                                 {"LHkamokuCD", f.lhcode},
                                                 {"RHkamokuCD", f.rhcode},
                                                 {"hizuke", f.date},
                                                 {"Lkingaku", f.lkingaku.toVariant()},
                                                 {"Rkingaku", f.rkingaku.toVariant()},
                                                 {"Memo", f.memo}});
    tx.commit();
}

ReportTable checkReport(const std::vector<CheckFinding>& findings) {
    ReportTable t;
    t.caption = QStringLiteral("仕訳点検");
    t.header.title = QStringLiteral("仕訳点検");
    t.columns = {
        {.caption = QStringLiteral("部門"), .kind = ReportColumnKind::Integer, .width = 30},
        {.caption = QStringLiteral("伝票Ｎｏ"), .kind = ReportColumnKind::Integer, .width = 50},
        {.caption = QStringLiteral("枝番"), .kind = ReportColumnKind::Integer, .width = 30},
        {.caption = QStringLiteral("日付"), .kind = ReportColumnKind::Date, .width = 60},
        {.caption = QStringLiteral("借方科目コード"), .width = 70},
        {.caption = QStringLiteral("借方補助科目"), .width = 50},
        {.caption = QStringLiteral("貸方科目コード"), .width = 70},
        {.caption = QStringLiteral("貸方補助科目"), .width = 50},
        {.caption = QStringLiteral("借方金額"), .kind = ReportColumnKind::Amount, .width = 70},
        {.caption = QStringLiteral("貸方金額"), .kind = ReportColumnKind::Amount, .width = 70},
        {.caption = QStringLiteral("メモ"), .width = 100},
    };
    // The cells follow the order of the columns above.
    for (const auto& f : findings)
        t.rows.push_back(
            {.cells = {ReportCell::ofInteger(static_cast<long long>(f.unit)), ReportCell::ofInteger(f.sNo),
                       ReportCell::ofInteger(f.subNo), ReportCell::ofDate(f.date),
                       ReportCell::ofText(f.lcode), ReportCell::ofText(f.lhcode), ReportCell::ofText(f.rcode),
                       ReportCell::ofText(f.rhcode), ReportCell::ofAmount(f.lkingaku),
                       ReportCell::ofAmount(f.rkingaku), ReportCell::ofText(f.memo)}});
    return t;
}

std::optional<QString> yearTotalNotice(const std::vector<CheckFinding>& findings, const BookFacts& facts) {
    // Counts findings, not accounts: an account whose excess needs two lines counts twice.
    const auto n = std::count_if(findings.begin(), findings.end(), [](const CheckFinding& f) {
        return f.kind == CheckKind::YearTotalTooLarge;
    });
    if (n == 0)
        return std::nullopt;
    return QStringLiteral(
               "科目の年間の合計額（借方・貸方の金額の合計）が1科目の上限 %1 円を超える仕訳が %2 件あります。"
               "このままでは集計ができませんので、金額を確かめて訂正してください。")
        .arg(Money::fromYen(facts.accountYearLimit).format())
        .arg(n);
}

int strayTaxClassCount(const std::vector<CheckFinding>& findings) {
    int n = 0;
    // Adds 1 for each matching finding, since the comparison converts to 0 or 1.
    for (const auto& f : findings)
        n += f.kind == CheckKind::TaxClassNotExpected;
    return n;
}

int clearStrayTaxClasses(Database& aaa, const BookFacts& facts, const std::vector<CheckFinding>& findings) {
    // Immediate mode takes the write lock before the first update, so all the updates commit
    // together or not at all.
    Transaction tx(aaa, Transaction::Mode::Immediate);
    int cleared = 0;
    for (const auto& f : findings) {
        if (f.kind != CheckKind::TaxClassNotExpected)
            continue;
        // Works only because report fills just one side's code. A debit finding has lcode set and
        // rcode empty.
        const bool debit = !f.lcode.isEmpty();
        const QString code = debit ? f.lcode : f.rcode;
        const BookAccount* a = facts.account(code);
        // The current facts are consulted again: the finding is skipped if the account is now
        // unknown or has a default class.
        if (!a || a->flags.flgF)
            continue;
        const QString codeColumn = debit ? QStringLiteral("\"Lcode\"") : QStringLiteral("\"Rcode\"");
        const QString taxColumn = debit ? QStringLiteral("\"LflgS\"") : QStringLiteral("\"RflgS\"");
        // The row is only updated if it still has the same code on that side and still has a
        // class, so a line that was edited or already cleared counts 0. The counts returned by
        // each run are added up into the result.
        cleared +=
            aaa.run(QStringLiteral("UPDATE \"denpyou1\" SET %1 = NULL WHERE \"SNo\" = ?1 AND \"Sub_No\" = ?2 "
                                   "AND %2 = ?3 AND %1 IS NOT NULL")
                        .arg(taxColumn, codeColumn),
                    {f.sNo, f.subNo, code});
    }
    tx.commit();
    return cleared;
}

} // namespace k9
