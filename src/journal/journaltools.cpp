// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journaltools.h"

#include "chart/descriptions.h"
#include "engine/journalrenumber.h"
#include "journal/journaltexts.h"
#include "journal/voucherrules.h"
#include "journal/voucherstore.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/session.h"
#include "store/yearheader.h"

#include <QDir>
#include <QFileInfo>
#include <set>
#include <tuple>
#include <unordered_map>

namespace k9 {
namespace {

using Voucher = std::vector<JournalRow>;

// A null unit flag counts as unit 0, the same as IFNULL("FlgT",0) in the statements below, so
// lines are grouped the same way in C++ and in SQL.
int unitOf(const JournalRow& row) {
    return row.flgT.value_or(0);
}

// The one date format used in refusals and notes.
QString dateText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

// The lines of every voucher that has a line matching `where`, voucher by voucher.
std::vector<Voucher> vouchersWhere(Database& aaa, const QString& where, const std::vector<QVariant>& params) {
    // The inner query picks each SNo that has at least one matching line, and the outer query
    // returns every line of those vouchers. The ORDER BY on SNo is what lets the loop below split
    // the result into vouchers. `where` is spliced in as text, and its values are bound as ?1, ?2,
    // and so on.
    Statement st =
        aaa.prepare(QStringLiteral("SELECT %1 FROM \"denpyou1\" WHERE \"SNo\" IN (SELECT \"SNo\" FROM "
                                   "\"denpyou1\" WHERE %2) ORDER BY \"SNo\",\"Sub_No\"")
                        .arg(journalrow::selectList(), where));
    // Binds params[0] to ?1, params[1] to ?2, and so on, so callers must number their placeholders
    // from 1 in the order of their params.
    for (int i = 0; i < static_cast<int>(params.size()); ++i)
        st.bind(i + 1, params[static_cast<size_t>(i)]);
    std::vector<Voucher> out;
    while (st.step()) {
        JournalRow row = journalrow::read(st);
        // A change of SNo from one row to the next starts a new voucher. This works only because
        // rows come in SNo order.
        if (out.empty() || out.back().front().sNo != row.sNo)
            out.emplace_back();
        out.back().push_back(std::move(row));
    }
    return out;
}

// The date and unit of the draft come from the first line only, so `lines` must not be empty.
VoucherDraft draftOf(const Voucher& lines) {
    VoucherDraft d;
    d.date = lines.front().hizuke;
    d.unit = unitOf(lines.front());
    for (const JournalRow& r : lines)
        d.lines.push_back(voucherLineOf(r));
    return d;
}

// Checks a voucher as it is about to be written (replacing `stored` when given) and adds it to
// the year totals of the run; refuses the whole operation with its number and the rule. A
// stored voucher that already broke a rule (a line of a unit no longer registered, say) may
// still be changed as long as the change makes it break no other rule.
void checkWritten(BookFacts& facts, const Voucher& written, const Voucher* stored, long long shownNumber) {
    // The draft is checked as the voucher that will stand after the write. When a stored voucher
    // is given, the draft is told which stored lines it replaces.
    VoucherDraft d = draftOf(written);
    std::vector<VoucherLine> old;
    if (stored) {
        for (const JournalRow& r : *stored)
            old.push_back(voucherLineOf(r));
        d.replaces(old);
    }
    // On a failure, the stored voucher is put through the same check as if it were being rewritten
    // unchanged. The failure is forgiven only when the stored voucher breaks the same rule at the
    // same line index and side.
    if (const auto e = checkVoucher(d, facts)) {
        bool oldFault = false;
        if (stored) {
            VoucherDraft before = draftOf(*stored);
            before.replaces(old);
            const auto b = checkVoucher(before, facts);
            oldFault = b && b->rule == e->rule && b->index == e->index && b->side == e->side;
        }
        if (!oldFault)
            throw ToolRefused(
                QStringLiteral("伝票番号 %1 が仕訳の規則に合わなくなりますので、何も変更しませんでした。\n%2")
                    .arg(shownNumber)
                    .arg(e->describe()));
    }
    // This runs only after the voucher passes, so a refused voucher never adds to the totals that
    // later vouchers of the run are checked against.
    facts.addToYearTotals(d);
}

// Each row keeps its own SNo and Sub_No as bound, so callers set SNo before calling.
void insertLines(Statement& insert, const Voucher& lines) {
    for (const JournalRow& r : lines) {
        journalrow::bind(insert, r);
        insert.run();
    }
}

// The generic rewrite: every voucher with a line matching `where` is read, `change` is given
// each line (returning whether it changed it), and the vouchers with a changed line are
// checked, then written back in place of their stored lines. One immediate transaction;
// `afterwards` runs inside it before the counts after are taken.
ToolOutcome rewriteVouchers(Session& session, const QString& title, const QString& where,
                            const std::vector<QVariant>& params,
                            const std::function<bool(JournalRow&)>& change, const ToolHooks& hooks,
                            const std::function<void(ToolOutcome&)>& afterwards = {}) {
    // All reads and writes run inside one immediate transaction, which takes the write lock first.
    // Every voucher is checked before any is deleted, so a ToolRefused from checkWritten leaves
    // the function before anything is written and before commit() is reached.
    Database& aaa = session.aaa;
    ToolOutcome out;
    out.title = title;
    Transaction tx(aaa, Transaction::Mode::Immediate);
    out.before = journalCounts(aaa);
    BookFacts facts = BookFacts::read(aaa);
    std::vector<std::pair<Voucher, Voucher>> changed;
    for (Voucher& stored : vouchersWhere(aaa, where, params)) {
        Voucher after = stored;
        bool any = false;
        for (JournalRow& line : after) {
            // The unit is read before `change` runs, so a line moved by moveVouchers is counted
            // under the unit it left.
            const int unitBefore = unitOf(line);
            if (change(line)) {
                any = true;
                ++out.changed[unitBefore];
            }
        }
        if (!any)
            continue;
        // Each changed voucher is checked against facts that already hold the vouchers checked
        // before it in this run.
        checkWritten(facts, after, &stored, stored.front().sNo);
        changed.emplace_back(std::move(stored), std::move(after));
    }
    out.vouchers = static_cast<int>(changed.size());
    Statement remove = aaa.prepare(QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\"=?1"));
    Statement insert = aaa.prepare(journalrow::insertSql());
    for (size_t i = 0; i < changed.size(); ++i) {
        // The hook runs once, before the middle voucher is rewritten. With 5 changed vouchers it
        // runs when i is 2, after two have been replaced. With none changed it never runs.
        if (hooks.midway && i == changed.size() / 2)
            hooks.midway();
        // Deleting by SNo removes every stored line of the voucher, and then the full new line set
        // is inserted in its place.
        remove.bindInt(1, changed[i].first.front().sNo);
        remove.run();
        insertLines(insert, changed[i].second);
    }
    // Runs inside the open transaction, so a throw from `afterwards` also prevents the commit.
    if (afterwards)
        afterwards(out);
    out.after = journalCounts(aaa);
    tx.commit();
    return out;
}

// Each placeholder takes its number from params.size() after the push, so numbering continues from
// any values already held. With a unit and an end date only, the result is IFNULL("FlgT",0)=?1 AND
// "hizuke"<=?2. When the scope is empty, "1" matches every row.
QString scopeWhere(const LineScope& scope, std::vector<QVariant>& params) {
    QStringList parts;
    if (scope.unit) {
        params.push_back(*scope.unit);
        parts << QStringLiteral("IFNULL(\"FlgT\",0)=?%1").arg(params.size());
    }
    if (scope.from) {
        params.push_back(*scope.from);
        parts << QStringLiteral("\"hizuke\">=?%1").arg(params.size());
    }
    if (scope.to) {
        params.push_back(*scope.to);
        parts << QStringLiteral("\"hizuke\"<=?%1").arg(params.size());
    }
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND "));
}

// Repeats the scopeWhere test on single lines. vouchersWhere returns whole vouchers, so a
// voucher's other lines outside the scope must be left unchanged.
bool inScope(const LineScope& scope, const JournalRow& line) {
    return (!scope.unit || unitOf(line) == *scope.unit) && (!scope.from || line.hizuke >= *scope.from) &&
           (!scope.to || line.hizuke <= *scope.to);
}

// Unit 0 is named together with its allocation role, and other units only by their number.
QString unitName(int unit) {
    return unit == 0 ? QStringLiteral("部門 0（自動按分）") : QStringLiteral("部門 %1").arg(unit);
}

// Used as a guard before a rewrite starts, so an unknown code stops the tool before any
// transaction is opened.
void refuseUnknownAccount(const BookFacts& facts, const QString& code) {
    if (!facts.account(code))
        throw ToolRefused(QStringLiteral("科目コード %1 は科目にありません。").arg(code));
}

} // namespace

// The total of changed lines over all units, as shown in the outcome's first line and in the load
// message.
int ToolOutcome::changedLines() const {
    int n = 0;
    for (const auto& [unit, lines] : changed)
        n += lines;
    return n;
}

// For each unit, vouchers are counted as distinct SNo values and lines as rows. Lines with a null
// unit are counted under 0.
UnitCounts journalCounts(Database& aaa) {
    UnitCounts counts;
    Statement st =
        aaa.prepare(QStringLiteral("SELECT IFNULL(\"FlgT\",0),COUNT(DISTINCT \"SNo\"),COUNT(*) FROM "
                                   "\"denpyou1\" GROUP BY 1 ORDER BY 1"));
    while (st.step())
        counts[static_cast<int>(st.integer(0))] = {static_cast<int>(st.integer(1)),
                                                   static_cast<int>(st.integer(2))};
    return counts;
}

// One text line per unit, in unit order, since UnitCounts is iterated in its key order.
QString countsText(const UnitCounts& counts) {
    if (counts.empty())
        return QStringLiteral("仕訳はありません。");
    QStringList lines;
    for (const auto& [unit, c] : counts)
        lines
            << QStringLiteral("%1：伝票 %2 件 / 仕訳 %3 行").arg(unitName(unit)).arg(c.vouchers).arg(c.lines);
    return lines.join(QLatin1Char('\n'));
}

// The first line gives the totals, then one line per unit in ascending order, then the notes.
QString outcomeText(const ToolOutcome& outcome) {
    QStringList lines;
    lines << QStringLiteral("%1：伝票 %2 件、仕訳 %3 行")
                 .arg(outcome.title)
                 .arg(outcome.vouchers)
                 .arg(outcome.changedLines());
    lines << QStringLiteral("部門ごとの伝票 / 仕訳（実行前 → 実行後）：");
    // Units are collected from the before counts, the after counts and the changed counts
    // together, so a unit emptied by a move or a deletion still appears, with 0 after.
    std::set<int> units;
    for (const auto& m : {outcome.before, outcome.after})
        for (const auto& [unit, c] : m)
            units.insert(unit);
    for (const auto& [unit, n] : outcome.changed)
        units.insert(unit);
    for (int unit : units) {
        // A unit missing from a map shows zero vouchers and zero lines.
        const auto b = outcome.before.count(unit) ? outcome.before.at(unit) : UnitCount{};
        const auto a = outcome.after.count(unit) ? outcome.after.at(unit) : UnitCount{};
        const int n = outcome.changed.count(unit) ? outcome.changed.at(unit) : 0;
        lines << QStringLiteral("%1：%2 件 / %3 行 → %4 件 / %5 行（対象 %6 行）")
                     .arg(unitName(unit))
                     .arg(b.vouchers)
                     .arg(b.lines)
                     .arg(a.vouchers)
                     .arg(a.lines)
                     .arg(n);
    }
    for (const QString& note : outcome.notes)
        lines << note;
    return lines.join(QLatin1Char('\n'));
}

// --- 伝票番号の付替え ---------------------------------------------------------------------

ToolOutcome renumberVouchers(Session& session, int scheme, const ToolHooks& hooks) {
    // Only the two numbering schemes are accepted, and anything else is refused before a
    // transaction opens.
    if (scheme != kSingleSerial && scheme != kSerialPerUnit)
        throw ToolRefused(QStringLiteral("伝票番号の付け方は 0（全体の連番）か 1（部門別の連番）です。"));
    Database& aaa = session.aaa;
    ToolOutcome out;
    out.title = QStringLiteral("伝票番号の付替え");
    Transaction tx(aaa, Transaction::Mode::Immediate);
    out.before = journalCounts(aaa);
    // The header's scheme is changed inside the same transaction as the renumbering, so a failed
    // renumbering also leaves the old scheme stored.
    updateYearHeader(aaa, [scheme](YearHeader& h) { h.voucherNumbering = scheme; });
    const RenumberResult r = renumberJournalByDate(aaa, scheme, session.maxUnitIndex, hooks.midway);
    out.after = journalCounts(aaa);
    // Every line left in the journal is counted as changed, since renumbering may give any voucher
    // a new number.
    for (const auto& [unit, c] : out.after)
        out.changed[unit] = c.lines;
    out.vouchers = r.vouchers;
    if (!r.unknownUnitLines.isEmpty()) {
        out.notes << QStringLiteral("登録のない部門の仕訳は、伝票番号を変えずに残しました：");
        out.notes << r.unknownUnitLines;
    }
    tx.commit();
    // The session follows the new scheme only after the commit has succeeded.
    session.voucherNumbering = scheme;
    return out;
}

// --- 学習箱の再編成 -----------------------------------------------------------------------

LearningRebuild rebuildLearningLists(Session& session) {
    Database& aaa = session.aaa;
    Database& www = session.www;
    const bool perUnit = descriptionsPerUnit(session.hm);
    LearningRebuild r;
    // Only the work database is written. The journal is only read.
    Transaction tx(www);
    // Both learning lists are emptied completely and then rebuilt from the journal.
    www.exec(QStringLiteral("DELETE FROM \"WKTBL0\"; DELETE FROM \"WKTBL1\";"));
    // The user's own descriptions stay; the journal's are added to the pairs that lack them.
    using Key = std::tuple<QString, QString, QString, int>;
    // A description is identified by debit code, credit code, text and unit. The unit is 0 when
    // descriptions are not kept per unit, so then one text is held once for a pair.
    std::set<Key> held;
    // Holds the highest RenNo already used for each code pair, so that added descriptions are
    // numbered after the existing ones.
    std::map<std::pair<QString, QString>, int> lastRenNo;
    {
        Statement st = www.prepare(QStringLiteral("SELECT "
                                                  "TRIM(IFNULL(\"code1\",'')),TRIM(IFNULL(\"code2\",'')),"
                                                  "IFNULL(\"摘要名\",''),IFNULL(\"BMNFlg\",0),"
                                                  "IFNULL(\"RenNo\",0) FROM \"TEKIYOU\""));
        while (st.step()) {
            const QString c1 = st.text(0), c2 = st.text(1);
            held.insert({c1, c2, st.text(2), perUnit ? static_cast<int>(st.integer(3)) : 0});
            int& last = lastRenNo[{c1, c2}];
            last = std::max(last, static_cast<int>(st.integer(4)));
            ++r.descriptionsKept;
        }
    }
    // Newest lines come first, so the capped debit list keeps the most recently used accounts, and
    // later duplicates of a description are skipped.
    Statement read = aaa.prepare(QStringLiteral(
        "SELECT TRIM(IFNULL(\"Lcode\",'')),TRIM(IFNULL(\"Rcode\",'')),IFNULL(\"tekiyou1\",''),"
        "IFNULL(\"FlgT\",0) FROM \"denpyou1\" ORDER BY \"hizuke\" DESC,\"SNo\" DESC,\"Sub_No\""));
    std::set<QString> debits;
    std::map<QString, std::set<QString>> credits;
    std::map<QString, int> creditRows;
    Statement addDebit =
        www.prepare(QStringLiteral("INSERT INTO \"WKTBL0\" (\"renNo\",\"code1\") VALUES (?1,?2)"));
    Statement addCredit = www.prepare(
        QStringLiteral("INSERT INTO \"WKTBL1\" (\"code1\",\"renNo\",\"code2\") VALUES (?1,?2,?3)"));
    while (read.step()) {
        const QString debit = read.text(0), credit = read.text(1);
        // A debit account is added the first time it is seen and while fewer than
        // kRebuiltDebitRows are held. Its renNo is the list size after insertion, giving 1, 2, 3
        // in order of most recent use.
        if (!debit.isEmpty() && static_cast<int>(debits.size()) < kRebuiltDebitRows &&
            debits.insert(debit).second) {
            addDebit.bindInt(1, static_cast<int>(debits.size())).bindText(2, debit);
            addDebit.run();
            ++r.debitRows;
        }
        // Credit accounts are kept for each debit account with no limit, numbered 1, 2, 3 within
        // each debit account in the order first seen.
        if (!debit.isEmpty() && !credit.isEmpty() && credits[debit].insert(credit).second) {
            addCredit.bindText(1, debit).bindInt(2, ++creditRows[debit]).bindText(3, credit);
            addCredit.run();
            ++r.creditRows;
        }
        const QString text = cutAfterSlash(read.text(2).trimmed());
        // Lines with no description text, or with both codes empty, add no description.
        if (text.isEmpty() || (debit.isEmpty() && credit.isEmpty()))
            continue;
        const int unit = static_cast<int>(read.integer(3));
        // The insertion into `held` also stops the same description being added twice within this
        // run.
        if (!held.insert({debit, credit, text, perUnit ? unit : 0}).second)
            continue;
        www.insertRow(QStringLiteral("TEKIYOU"), {{QStringLiteral("code1"), debit},
                                                  {QStringLiteral("code2"), credit},
                                                  {QStringLiteral("RenNo"), ++lastRenNo[{debit, credit}]},
                                                  {QStringLiteral("摘要名"), text},
                                                  {QStringLiteral("BMNFlg"), unit}});
        ++r.descriptionsAdded;
    }
    tx.commit();
    return r;
}

QString learningRebuildText(const LearningRebuild& r) {
    return QStringLiteral("学習箱を再構築しました：借方科目 %1 行、貸方科目 %2 行、摘要 %3 "
                          "件を追加（登録済みの摘要 %4 件はそのまま）。")
        .arg(r.debitRows)
        .arg(r.creditRows)
        .arg(r.descriptionsAdded)
        .arg(r.descriptionsKept);
}

// --- 伝票削除の実行 -----------------------------------------------------------------------

namespace {
// Replaces `params` rather than appending to it, so ?1 is always `from`, ?2 always `to` and ?3 the
// unit. deleteVoucherRange depends on these positions.
QString rangeWhere(const NumberRange& range, std::optional<int> unit, std::vector<QVariant>& params) {
    params = {range.from, range.to};
    QString where = QStringLiteral("\"SNo\" BETWEEN ?1 AND ?2");
    if (unit) {
        params.push_back(*unit);
        where += QStringLiteral(" AND IFNULL(\"FlgT\",0)=?3");
    }
    return where;
}
} // namespace

// Uses the same grouping as journalCounts, limited to the number range and, when a unit is given,
// to that unit.
UnitCounts rangeCounts(Database& aaa, const NumberRange& range, std::optional<int> unit) {
    std::vector<QVariant> params;
    const QString where = rangeWhere(range, unit, params);
    Statement st =
        aaa.prepare(QStringLiteral("SELECT IFNULL(\"FlgT\",0),COUNT(DISTINCT \"SNo\"),COUNT(*) FROM "
                                   "\"denpyou1\" WHERE %1 GROUP BY 1 ORDER BY 1")
                        .arg(where));
    for (int i = 0; i < static_cast<int>(params.size()); ++i)
        st.bind(i + 1, params[static_cast<size_t>(i)]);
    UnitCounts counts;
    while (st.step())
        counts[static_cast<int>(st.integer(0))] = {static_cast<int>(st.integer(1)),
                                                   static_cast<int>(st.integer(2))};
    return counts;
}

ToolOutcome deleteVoucherRange(Session& session, const NumberRange& range, std::optional<int> unit,
                               const ToolHooks& hooks) {
    // Numbers must be positive and in order. A range of one number, such as 7 to 7, is allowed.
    if (range.from <= 0 || range.to <= 0 || range.from > range.to)
        throw ToolRefused(
            QStringLiteral("伝票番号の範囲に誤りがあります（%1～%2）。").arg(range.from).arg(range.to));
    Database& aaa = session.aaa;
    ToolOutcome out;
    out.title = QStringLiteral("伝票削除の実行");
    Transaction tx(aaa, Transaction::Mode::Immediate);
    out.before = journalCounts(aaa);
    // The lines to be deleted are counted before anything is deleted. When there are none the tool
    // refuses, and nothing has been written.
    const UnitCounts doomed = rangeCounts(aaa, range, unit);
    if (doomed.empty())
        throw ToolRefused(QStringLiteral("伝票番号 %1～%2 の伝票はありません%3。")
                              .arg(range.from)
                              .arg(range.to)
                              .arg(unit ? QStringLiteral("（%1）").arg(unitName(*unit)) : QString()));
    for (const auto& [u, c] : doomed) {
        out.changed[u] = c.lines;
        out.vouchers += c.vouchers;
    }
    std::vector<QVariant> params;
    const QString where = rangeWhere(range, unit, params);
    // Deleted in two halves of the range, so that a failure between them is a failure half-way.
    const int middle = range.from + (range.to - range.from) / 2;
    std::vector<QVariant> first = params, second = params;
    // The two copies differ only in the bound range: the first ends at the middle and the second
    // starts just after it.
    first[1] = middle;
    second[0] = middle + 1;
    aaa.run(QStringLiteral("DELETE FROM \"denpyou1\" WHERE %1").arg(where), first);
    if (hooks.midway)
        hooks.midway();
    // When the range holds one number the middle equals `to`, so the second half is empty and is
    // skipped.
    if (middle < range.to)
        aaa.run(QStringLiteral("DELETE FROM \"denpyou1\" WHERE %1").arg(where), second);
    out.after = journalCounts(aaa);
    tx.commit();
    return out;
}

// --- 科目コード・補助コードの付替え --------------------------------------------------------

std::vector<CodePair> usedPairs(const std::vector<CodePair>& list) {
    // Codes are trimmed. Rows left empty on both sides are skipped, while a row with only one side
    // filled is refused. Only old codes must be unique, so 101→201 and 102→201 together are
    // accepted.
    std::vector<CodePair> used;
    std::set<QString> olds;
    for (const CodePair& p : list) {
        CodePair t{p.oldCode.trimmed(), p.newCode.trimmed()};
        if (t.oldCode.isEmpty() && t.newCode.isEmpty())
            continue;
        if (t.oldCode.isEmpty() || t.newCode.isEmpty())
            throw ToolRefused(QStringLiteral("変更前と変更後のコードを両方入力してください（%1 → %2）。")
                                  .arg(t.oldCode, t.newCode));
        if (!olds.insert(t.oldCode).second)
            throw ToolRefused(QStringLiteral("変更前のコード %1 が二度指定されています。").arg(t.oldCode));
        used.push_back(t);
    }
    if (used.empty())
        throw ToolRefused(QStringLiteral("付け替えるコードが指定されていません。"));
    return used;
}

ToolOutcome changeAccountCodes(Session& session, const std::vector<CodePair>& list, const LineScope& scope,
                               const ToolHooks& hooks) {
    const std::vector<CodePair> pairs = usedPairs(list);
    {
        // These facts are read only to test the new codes, before the rewrite opens its
        // transaction and reads its own facts.
        const BookFacts facts = BookFacts::read(session.aaa);
        for (const CodePair& p : pairs)
            refuseUnknownAccount(facts, p.newCode);
    }
    std::unordered_map<QString, QString, CodeHash> map;
    for (const CodePair& p : pairs)
        map[p.oldCode] = p.newCode;
    std::vector<QVariant> params;
    const QString where = scopeWhere(scope, params);
    return rewriteVouchers(
        session, QStringLiteral("科目コードの付け替え"), where, params,
        [&](JournalRow& line) {
            if (!inScope(scope, line))
                return false;
            bool any = false;
            for (QString* code : {&line.lcode, &line.rcode}) {
                const auto it = map.find(*code);
                // A pair that maps a code to itself changes nothing and is not counted. Each side
                // is looked up once, so the pairs 101→102 and 102→101 swap the codes rather than
                // passing one code along a chain.
                if (it != map.end() && it->second != *code) {
                    *code = it->second;
                    any = true;
                }
            }
            return any;
        },
        hooks);
}

ToolOutcome changeSubAccountCodes(Session& session, const QString& accountTyped,
                                  const std::vector<CodePair>& list, const LineScope& scope,
                                  const ToolHooks& hooks) {
    const QString account = accountTyped.trimmed();
    if (account.isEmpty())
        throw ToolRefused(QStringLiteral("勘定科目が指定されていません。"));
    const std::vector<CodePair> pairs = usedPairs(list);
    {
        const BookFacts facts = BookFacts::read(session.aaa);
        refuseUnknownAccount(facts, account);
        // Both the old and the new sub-account code must be registered under the account.
        // Otherwise the tool stops before any rewrite.
        for (const CodePair& p : pairs)
            for (const QString& code : {p.oldCode, p.newCode})
                if (!facts.subAccountRegistered(account, code))
                    throw ToolRefused(code +
                                      QStringLiteral("は存在しない補助コードですので処理を中断します。"));
    }
    std::unordered_map<QString, QString, CodeHash> map;
    for (const CodePair& p : pairs)
        map[p.oldCode] = p.newCode;
    std::vector<QVariant> params;
    QString where = scopeWhere(scope, params);
    // The account value follows the scope's values, and its one placeholder number serves both
    // sides. With a unit scope only, the unit is ?1 and the account is ?2.
    params.push_back(account);
    where += QStringLiteral(" AND (TRIM(\"Lcode\")=?%1 OR TRIM(\"Rcode\")=?%1)").arg(params.size());
    return rewriteVouchers(
        session, QStringLiteral("補助コードの付け替え"), where, params,
        [&](JournalRow& line) {
            if (!inScope(scope, line))
                return false;
            bool any = false;
            // Only the side whose account is the named one has its sub-account looked up, and the
            // sub-account is compared after trimming.
            const auto swap = [&](const QString& code, QString& sub) {
                if (code != account)
                    return;
                const auto it = map.find(sub.trimmed());
                if (it != map.end() && it->second != sub.trimmed()) {
                    sub = it->second;
                    any = true;
                }
            };
            swap(line.lcode, line.lhcode);
            swap(line.rcode, line.rhcode);
            return any;
        },
        hooks);
}

// --- 補助コードの削除 ---------------------------------------------------------------------

ToolOutcome removeSubAccountCodes(Session& session, const QString& accountTyped, const ToolHooks& hooks) {
    const QString account = accountTyped.trimmed();
    if (account.isEmpty())
        throw ToolRefused(QStringLiteral("勘定科目が指定されていません。"));
    {
        const BookFacts facts = BookFacts::read(session.aaa);
        refuseUnknownAccount(facts, account);
        // Only an account that takes no sub-accounts may have its sub-account codes cleared.
        // refuseUnknownAccount just above ensures the account lookup is not null.
        if (facts.account(account)->takesSubAccounts)
            throw ToolRefused(QStringLiteral("補助科目がついている科目ですので処理を中止します。"));
    }
    // The SQL selects only vouchers with a non-empty sub-account code on a side whose account is
    // the named one. The same ?1 is used for both sides.
    return rewriteVouchers(
        session, QStringLiteral("補助コードの削除"),
        QStringLiteral("(TRIM(\"Lcode\")=?1 AND IFNULL(\"LHcode\",'')<>'') OR (TRIM(\"Rcode\")=?1 AND "
                       "IFNULL(\"RHcode\",'')<>'')"),
        {account},
        [&](JournalRow& line) {
            bool any = false;
            if (line.lcode == account && !line.lhcode.isEmpty()) {
                line.lhcode.clear();
                any = true;
            }
            if (line.rcode == account && !line.rhcode.isEmpty()) {
                line.rhcode.clear();
                any = true;
            }
            return any;
        },
        hooks);
}

// --- 消費税区分の一括設定・一括変更 --------------------------------------------------------

ToolOutcome setTaxClasses(Session& session, TaxBulkMode mode, int classFrom, int classTo, const QDate& from,
                          const QDate& to, const ToolHooks& hooks) {
    if (!from.isValid() || !to.isValid() || from > to)
        throw ToolRefused(QStringLiteral("期間範囲に誤りがあります。"));
    const BookFacts facts = BookFacts::read(session.aaa);
    const auto flags = [&facts](const QString& code) -> const LineFlags* {
        const BookAccount* a = facts.account(code);
        return a ? &a->flags : nullptr;
    };
    // True only for an account whose flgG is 1. An unknown code gives false.
    const auto isFund = [&](const QString& code) {
        const LineFlags* f = flags(code);
        return f && flagIs(f->flgG, 1);
    };
    // ClearAll clears every class. Otherwise a simple line whose other side is not such an account
    // is cleared, even in Set mode. Failing that, when the account's flgF lies within
    // classFrom..classTo, Set takes flgF and the other mode clears the class. Other classes stay
    // as they are. For example, in Set mode with the range 1–4, a compound line whose debit
    // account has flgF 3 gets lflgS 3.
    const auto apply = [&](std::optional<int>& tax, const QString& code, const QString& otherCode,
                           bool simple) -> bool {
        const std::optional<int> was = tax;
        if (mode == TaxBulkMode::ClearAll)
            tax.reset();
        else if (simple && !isFund(otherCode))
            tax.reset();
        else if (const LineFlags* f = flags(code);
                 f && f->flgF && *f->flgF >= classFrom && *f->flgF <= classTo)
            tax = mode == TaxBulkMode::Set ? f->flgF : std::nullopt;
        return tax != was;
    };
    return rewriteVouchers(
        session, QStringLiteral("消費税区分の一括設定"), QStringLiteral("\"hizuke\">=?1 AND \"hizuke\"<=?2"),
        {from, to},
        [&](JournalRow& line) {
            if (line.hizuke < from || line.hizuke > to)
                return false;
            // A line is simple when its two amounts are equal, the same test the search grid uses
            // for compound lines.
            const bool simple = line.lkingaku == line.rkingaku;
            const bool debit = apply(line.lflgS, line.lcode, line.rcode, simple);
            // The two sides are computed separately so that both are always applied. Joining the
            // calls with || would skip the credit side whenever the debit side changed.
            const bool credit = apply(line.rflgS, line.rcode, line.lcode, simple);
            return debit || credit;
        },
        hooks);
}

ToolOutcome changeTaxClass(Session& session, int from, int to, const ToolHooks& hooks) {
    {
        const BookFacts facts = BookFacts::read(session.aaa);
        // Only the target class must be in the table. The class being replaced need not exist, so
        // a class no longer listed can still be replaced.
        if (!facts.taxClasses.contains(to))
            throw ToolRefused(QStringLiteral("消費税区分 %1 は消費税区分の表にありません。").arg(to));
    }
    return rewriteVouchers(
        session, QStringLiteral("消費税区分の一括変更"), QStringLiteral("\"LflgS\"=?1 OR \"RflgS\"=?1"),
        {from},
        [&](JournalRow& line) {
            bool any = false;
            // An empty class compares unequal to `from`, so lines without a class are never
            // changed.
            for (std::optional<int>* tax : {&line.lflgS, &line.rflgS})
                if (*tax == from) {
                    *tax = to;
                    any = true;
                }
            return any;
        },
        hooks);
}

// --- 伝票の部門変更 -----------------------------------------------------------------------

ToolOutcome moveVouchers(Session& session, const NumberRange& range, int fromUnit, int toUnit,
                         const ToolHooks& hooks) {
    // Both units must lie within 0..kLastUnit and differ from each other, and the range must be
    // positive and in order.
    if (range.from <= 0 || range.to < range.from || fromUnit < 0 || fromUnit > kLastUnit || toUnit < 0 ||
        toUnit > kLastUnit || fromUnit == toUnit)
        throw ToolRefused(QStringLiteral("設定項目が不備ですので、中断します。"));
    std::vector<QVariant> params;
    const QString where = rangeWhere(range, fromUnit, params);
    ToolOutcome out = rewriteVouchers(
        session, QStringLiteral("伝票の部門変更"), where, params,
        [&](JournalRow& line) {
            // Only the lines of fromUnit within the range move. Other lines of the same voucher
            // keep their unit.
            if (line.sNo < range.from || line.sNo > range.to || unitOf(line) != fromUnit)
                return false;
            line.flgT = toUnit;
            return true;
        },
        hooks,
        [&](ToolOutcome& o) {
            // Raised inside the transaction, so finding no voucher to move leaves nothing written.
            if (o.vouchers == 0)
                throw ToolRefused(QStringLiteral("伝票番号 %1～%2 の%3の伝票はありません。")
                                      .arg(range.from)
                                      .arg(range.to)
                                      .arg(unitName(fromUnit)));
            // The moved vouchers take numbers of their new unit: the journal is numbered by
            // date again, as closing the screen after a move always did.
            const RenumberResult r = renumberJournalByDate(
                session.aaa, readYearHeader(session.aaa).voucherNumbering.value_or(session.voucherNumbering),
                session.maxUnitIndex);
            o.notes << QStringLiteral("全部門の伝票を日付順に並べ、伝票番号を付け直しました。");
            if (!r.unknownUnitLines.isEmpty()) {
                o.notes << QStringLiteral("登録のない部門の仕訳は、伝票番号を変えずに残しました：");
                o.notes << r.unknownUnitLines;
            }
        });
    return out;
}

// --- 期間指定した伝票の読込 ---------------------------------------------------------------

std::vector<LoadedPeriod> loadedPeriods(Database& aaa) {
    // The load records start at kFirstLoadRecord and are returned in ID order.
    std::vector<LoadedPeriod> out;
    Statement st =
        aaa.prepare(QStringLiteral("SELECT \"S1\",\"S2\",\"D1\",\"D2\" FROM \"Regist2\" WHERE \"ID\">=?1 "
                                   "ORDER BY \"ID\""));
    st.bindInt(1, kFirstLoadRecord);
    while (st.step())
        out.push_back({st.text(0), st.text(1), st.date(2), st.date(3)});
    return out;
}

ToolOutcome loadPeriod(Session& session, const QString& sourceTyped, const QDate& from, const QDate& to,
                       const ToolHooks& hooks) {
    if (!from.isValid() || !to.isValid() || from > to)
        throw ToolRefused(QStringLiteral("期間指定に誤りがあります。"));
    // A relative folder is taken from the program directory, while an absolute path typed by the
    // user is kept as it is.
    const QString folder = QDir::cleanPath(QDir(session.appDir).absoluteFilePath(sourceTyped.trimmed()));
    const QString file = folder + QLatin1Char('/') + QLatin1String(kDatabaseFile);
    if (sourceTyped.trimmed().isEmpty() || !QFileInfo(file).isFile())
        throw ToolRefused(QStringLiteral("読込先のデータフォルダ「%1」に帳簿がありません。").arg(folder));
    // Both paths are compared in canonical form, so the current folder is refused even when it is
    // reached by another spelling of its path.
    const QString current =
        QFileInfo(QDir(session.appDir).absoluteFilePath(session.dataPath) + QLatin1String(kDatabaseFile))
            .canonicalFilePath();
    if (QFileInfo(file).canonicalFilePath() == current)
        throw ToolRefused(QStringLiteral("読込先に現在のデータフォルダは指定できません。"));
    Database source;
    source.open(file, Database::Kind::Other);
    if (!hasYearHeader(source) || !source.tableExists(QStringLiteral("denpyou1")))
        throw ToolRefused(
            QStringLiteral("読込先のデータフォルダ「%1」はこのプログラムの帳簿ではありません。").arg(folder));
    const YearHeader theirs = readYearHeader(source);
    // The owner stamp must match the program code, ignoring case and surrounding spaces.
    if (theirs.ownerStamp.trimmed().compare(QLatin1String(kProgramCode), Qt::CaseInsensitive) != 0)
        throw ToolRefused(
            QStringLiteral("読込先のデータフォルダ「%1」はこのプログラムの帳簿ではありません。").arg(folder));

    Database& aaa = session.aaa;
    ToolOutcome out;
    out.title = QStringLiteral("伝票の読込");
    // The transaction opens before our header and the load records are read, so the overlap check
    // and the new record see the same state.
    Transaction tx(aaa, Transaction::Mode::Immediate);
    const YearHeader ours = readYearHeader(aaa);
    if (theirs.corporationName.trimmed() != ours.corporationName.trimmed())
        throw ToolRefused(
            QStringLiteral("読込先のデータフォルダは別の法人（%1）の帳簿ですので、読み込めません。")
                .arg(theirs.corporationName.trimmed()));
    // Closed periods overlap when each starts no later than the other ends, so a period that
    // begins on the day a loaded one ends is refused.
    for (const LoadedPeriod& p : loadedPeriods(aaa))
        if (from <= p.to && p.from <= to)
            throw ToolRefused(
                QStringLiteral("%1～%2 の伝票は既に読み込んでいます（読込先 %3）。二度読み込むと"
                               "重複読込になりますので、読み込みを中止しました。")
                    .arg(dateText(p.from), dateText(p.to), p.sourceFolder));
    out.before = journalCounts(aaa);
    const int scheme = ours.voucherNumbering.value_or(session.voucherNumbering);
    std::vector<Voucher> vouchers;
    {
        Statement st = source.prepare(
            QStringLiteral(
                "SELECT %1 FROM \"denpyou1\" WHERE \"hizuke\">=?1 AND \"hizuke\"<=?2 ORDER BY %2\"hizuke\","
                "\"SNo\",\"Sub_No\"")
                .arg(journalrow::selectList(),
                     scheme == kSerialPerUnit ? QStringLiteral("IFNULL(\"FlgT\",0),") : QString()));
        st.bindDate(1, from).bindDate(2, to);
        long long lastSNo = 0;
        int lastUnit = -1;
        while (st.step()) {
            JournalRow row = journalrow::read(st);
            // In the single-serial scheme the unit is always 0 here, so only a change of SNo
            // starts a new voucher.
            const int unit = scheme == kSerialPerUnit ? unitOf(row) : 0;
            if (vouchers.empty() || row.sNo != lastSNo || unit != lastUnit)
                vouchers.emplace_back();
            lastSNo = row.sNo;
            lastUnit = unit;
            vouchers.back().push_back(std::move(row));
        }
    }
    // An empty source period is refused before anything is inserted.
    if (vouchers.empty())
        throw ToolRefused(
            QStringLiteral("読込先の %1～%2 に仕訳がありません。").arg(dateText(from), dateText(to)));
    BookFacts facts = BookFacts::read(aaa);
    Statement insert = aaa.prepare(journalrow::insertSql());
    for (size_t i = 0; i < vouchers.size(); ++i) {
        if (hooks.midway && i == vouchers.size() / 2)
            hooks.midway();
        Voucher& v = vouchers[i];
        const long long theirNumber = v.front().sNo;
        const int unit = unitOf(v.front());
        // A number is taken for each voucher from its first line's unit, after the previous
        // voucher has been inserted in the same transaction.
        const std::optional<int> number = nextVoucherNumber(aaa, scheme, unit);
        if (!number)
            throw ToolRefused(journaltext::numberBlockFull(unit));
        for (JournalRow& r : v) {
            r.sNo = *number;
            // Each line is counted under its own unit, since in the single-serial scheme one
            // voucher can hold lines of several units.
            ++out.changed[unitOf(r)];
        }
        try {
            // Passing no stored voucher checks it as a new one. On a refusal the message is
            // rebuilt with the source's own number, and the rule is found again by checking the
            // same draft.
            checkWritten(facts, v, nullptr, *number);
        } catch (const ToolRefused&) {
            VoucherDraft d = draftOf(v);
            const auto e = checkVoucher(d, facts);
            throw ToolRefused(
                QStringLiteral("読込先の伝票番号 %1 が仕訳の規則に合いませんので、何も読み込みません"
                               "でした。\n%2")
                    .arg(theirNumber)
                    .arg(e ? e->describe() : QString()));
        }
        insertLines(insert, v);
    }
    out.vouchers = static_cast<int>(vouchers.size());
    // The new record takes the next ID after the highest load record, or kFirstLoadRecord when
    // there is none.
    const QVariant lastId = aaa.scalar(QStringLiteral("SELECT MAX(\"ID\") FROM \"Regist2\" WHERE \"ID\">=?1"),
                                       {kFirstLoadRecord});
    // The record is written inside the same transaction, so a period counts as loaded only if its
    // lines are committed.
    aaa.insertRow(QStringLiteral("Regist2"),
                  {{QStringLiteral("ID"), lastId.isNull() ? kFirstLoadRecord : lastId.toInt() + 1},
                   {QStringLiteral("S1"), folder},
                   {QStringLiteral("S2"), theirs.corporationName.trimmed()},
                   {QStringLiteral("D1"), from},
                   {QStringLiteral("D2"), to}});
    out.after = journalCounts(aaa);
    tx.commit();
    return out;
}

// The count given is every inserted line, followed by the standard outcome lines.
QString loadDoneText(const ToolOutcome& outcome) {
    return QString::number(outcome.changedLines()) + QStringLiteral("件の仕訳の読み込みが完了しました。") +
           QStringLiteral("\r\n") +
           QStringLiteral(
               "二度読み込みをすると、重複読込になりますので、同じ期間の読込はお断りしています。") +
           QStringLiteral("\n") + outcomeText(outcome);
}

} // namespace k9
