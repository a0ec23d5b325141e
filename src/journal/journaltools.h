// SPDX-License-Identifier: GPL-3.0-or-later
// The journal maintenance tools of voucher entry's "補助作業": renumbering by date, the
// rebuild of the learning lists, deleting a range of vouchers, changing account and
// sub-account codes, removing an account's sub-account codes, setting and changing
// consumption-tax classes in bulk, moving vouchers to another unit and reading a period of
// vouchers from another data folder of the same corporation.
//
// Every operation that writes the journal runs in one immediate transaction on the data
// folder: it either finishes or leaves the books exactly as they were (a failure half-way,
// or a kill of the process). Every voucher it changes or adds is checked first with the
// voucher rules (checkVoucher); the first voucher refused refuses the whole operation with
// the voucher's number and the rule it breaks. Each returns what it changed: the vouchers
// and lines of every unit before and after, and the lines changed per unit.
#pragma once

#include "store/errors.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace k9 {

class Database;
struct Session;

// An operation refused before anything was written; message() is the text to show.
class ToolRefused : public K9Error {
public:
    using K9Error::K9Error;
};

// For tests: `midway` is called once half of the operation's writes are done (raising from
// it shows that a failure half-way leaves the books as they were).
struct ToolHooks {
    std::function<void()> midway;
};

// The vouchers and lines of one unit (FlgT) in the journal.
struct UnitCount {
    int vouchers = 0;
    int lines = 0;
    bool operator==(const UnitCount&) const = default;
};
using UnitCounts = std::map<int, UnitCount>;

// The journal's vouchers and lines per unit (a voucher counted in every unit its lines carry).
UnitCounts journalCounts(Database& aaa);

// What an operation did.
struct ToolOutcome {
    QString title;              // the operation's caption ("伝票削除の実行")
    UnitCounts before, after;   // the journal per unit
    std::map<int, int> changed; // lines changed, deleted or added, by the line's unit
    int vouchers = 0;           // vouchers changed, deleted or added
    QStringList notes;          // what the user must know besides (lines of unknown units …)

    int changedLines() const;
};

// The counts per unit as the screens and the batch verbs show them before an operation:
// "部門 1：伝票 12 件 / 仕訳 30 行" one line per unit.
QString countsText(const UnitCounts& counts);
// What an operation changed, before and after, per unit.
QString outcomeText(const ToolOutcome& outcome);

// The unit that lines belong to when they are read or moved: a unit index 0..19.
struct LineScope {
    std::optional<int> unit; // FlgT; nullopt = every unit
    std::optional<QDate> from, to;
};

// --- 伝票番号の付替え -----------------------------------------------------------------
// Stores the scheme in Head.PM1 (and the session's voucherNumbering) and renumbers the
// journal by date (engine/journalrenumber.h). Lines of unknown units are kept and listed in
// the notes.
ToolOutcome renumberVouchers(Session& session, int scheme, const ToolHooks& hooks = {});

// --- 学習箱の再編成 -------------------------------------------------------------------
struct LearningRebuild {
    int debitRows = 0;         // WKTBL0 afterwards
    int creditRows = 0;        // WKTBL1 afterwards
    int descriptionsAdded = 0; // TEKIYOU rows added from the journal
    int descriptionsKept = 0;  // TEKIYOU rows that were there before
};
// The most debit accounts the rebuilt debit list holds.
inline constexpr int kRebuiltDebitRows = 41;
// Rebuilds the learning lists from the journal in one transaction on the work folder:
// WKTBL0 the debit accounts, most recently used first (by date, then number), at most
// kRebuiltDebitRows; WKTBL1 for each debit account its credit accounts, most recent first;
// TEKIYOU keeps every row it holds (the user's own descriptions) and gains, for each pair
// of accounts, the journal's descriptions (cut after the first "／") the pair does not hold
// yet, numbered after the pair's rows (per unit too when descriptions are kept per unit).
LearningRebuild rebuildLearningLists(Session& session);
QString learningRebuildText(const LearningRebuild& r);

// --- 伝票削除の実行 -------------------------------------------------------------------
struct NumberRange {
    int from = 0;
    int to = 0;
};
// The vouchers and lines per unit a deletion would remove (unit nullopt = all units).
UnitCounts rangeCounts(Database& aaa, const NumberRange& range, std::optional<int> unit);
// Deletes the lines numbered from..to of the unit (nullopt = all units). Refused without a
// line in the range, or with from > to.
ToolOutcome deleteVoucherRange(Session& session, const NumberRange& range, std::optional<int> unit,
                               const ToolHooks& hooks = {});

// --- 科目コード・補助コードの付替え ----------------------------------------------------
struct CodePair {
    QString oldCode;
    QString newCode;
    bool operator==(const CodePair&) const = default;
};
// The list's rows that take part: both codes typed; an old code listed twice is refused.
std::vector<CodePair> usedPairs(const std::vector<CodePair>& list);
// Every line in scope: a debit account that is an old code takes the new code, then the
// same on the credit side.
ToolOutcome changeAccountCodes(Session& session, const std::vector<CodePair>& list, const LineScope& scope,
                               const ToolHooks& hooks = {});
// Every line in scope on `account`: a sub-account code listed as old takes the new code.
// Every old and new code of the list must be a registered sub-account of the account
// ("001は存在しない補助コードですので処理を中断します。").
ToolOutcome changeSubAccountCodes(Session& session, const QString& account, const std::vector<CodePair>& list,
                                  const LineScope& scope, const ToolHooks& hooks = {});

// --- 補助コードの削除 -----------------------------------------------------------------
// Clears the sub-account code of every line on the account, either side. Refused without an
// account ("勘定科目が指定されていません。") and for an account that has sub-accounts
// ("補助科目がついている科目ですので処理を中止します。").
ToolOutcome removeSubAccountCodes(Session& session, const QString& account, const ToolHooks& hooks = {});

// --- 消費税区分の一括設定・一括変更 ------------------------------------------------------
enum class TaxBulkMode { Set, Clear, ClearAll }; // 設　定, 解　除, すべて解除
// For every line dated in from..to: ClearAll clears both classes; otherwise each side of a
// simple entry (both amounts equal) whose other account is not a fund account (FlgG not 1)
// loses its class, and else, when the side's account has a default class (FlgF) within
// classFrom..classTo, Set gives it that class and Clear clears it.
ToolOutcome setTaxClasses(Session& session, TaxBulkMode mode, int classFrom, int classTo, const QDate& from,
                          const QDate& to, const ToolHooks& hooks = {});
// Every side that carries class `from` gets class `to` (a class of syohizei).
ToolOutcome changeTaxClass(Session& session, int from, int to, const ToolHooks& hooks = {});

// --- 伝票の部門変更 -------------------------------------------------------------------
// The lines numbered in the range of unit `fromUnit` move to `toUnit` (a unit that takes
// vouchers); then the journal is renumbered by date, so that the moved vouchers take numbers
// of their new unit. One transaction.
ToolOutcome moveVouchers(Session& session, const NumberRange& range, int fromUnit, int toUnit,
                         const ToolHooks& hooks = {});

// --- 期間指定した伝票の読込 -----------------------------------------------------------
// A period read before, as the data folder's Regist2 keeps it (rows 220001 …).
struct LoadedPeriod {
    QString sourceFolder;
    QString corporation;
    QDate from, to;
};
inline constexpr int kFirstLoadRecord = 220001;
std::vector<LoadedPeriod> loadedPeriods(Database& aaa);

// Appends the source folder's lines dated from..to to the journal, voucher by voucher,
// each under a new number from the numbering of new vouchers (nextVoucherNumber) of its
// unit, Sub_No and every other column copied, and records the period. Refused when the
// source is not a data folder of this program, is the current folder, belongs to another
// corporation (法人名), holds no line in the period, or when the period overlaps one read
// before.
ToolOutcome loadPeriod(Session& session, const QString& sourceFolder, const QDate& from, const QDate& to,
                       const ToolHooks& hooks = {});
// The message after a load: n + "件の仕訳の読み込みが完了しました。" …
QString loadDoneText(const ToolOutcome& outcome);

} // namespace k9
