// SPDX-License-Identifier: GPL-3.0-or-later
// The total's journal (unit 0, 合計): what each line of the data folder becomes in the total
// of the units whose books go into it. One rule serves the journal pass of 合計処理, which
// writes the total's journal into the work folder, and the totals of unit 0 when nothing
// reads that journal afterwards, which stream the same lines straight to the engines:
// - a line of a unit in the total is copied; a copy on an inter-unit account (FlgG 30) gets
//   an elimination line with both amounts negated, where the counter-account (FlgH 130),
//   when there is one, takes the place of the other side's account and sub-account;
// - a common line (FlgT 0) gives each unit in the total its share (AllocationAccounts::
//   apportion); a share of 0, and a common line on no allocated account, give no line;
// - a line of a unit outside the total, and a unit's line without amounts, give nothing.
#pragma once

#include "engine/apportion.h"
#include "engine/journalsource.h"
#include "store/database.h"

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace k9 {

struct Session;

// The inter-unit accounts (FlgG 30) of the data folder's chart in code order, and the
// counter-account of the eliminations (the last code in code order with FlgH 130; empty when
// none).
struct InterUnitAccounts {
    std::vector<QString> codes;
    QString counterAccount;

    // The side of a line on an inter-unit account: walking the list in code order, a match of
    // the debit account makes it the debit side (1), a match of the credit account the credit
    // side (2); the last match decides; 0 when neither account is one. Blanks around the codes
    // do not count.
    int sideOf(std::string_view lcode, std::string_view rcode) const;

private:
    friend InterUnitAccounts readInterUnitAccounts(Database& aaa);
    std::vector<std::string> m_utf8; // the codes as the journal's UTF-8 bytes
};
// Raises StoreError when kamoku cannot be read.
InterUnitAccounts readInterUnitAccounts(Database& aaa);

// While it lives, the connection knows the SQL function k9_interside(Lcode, Rcode): the side of
// the line on an inter-unit account (InterUnitAccounts::sideOf). `accounts` must outlive it.
class InterUnitSideFunction {
public:
    InterUnitSideFunction(Database& db, const InterUnitAccounts& accounts);

private:
    SqlFunctionScope m_function;
};

// The numbers of the lines the total makes: the shares of common lines one after another from
// firstShare (990001, or above the journal's highest number when that is higher); an
// elimination line carries its source's number plus eliminationOffset (1,000,000, or the next
// power of ten above every other number). `unitCount`: the units whose books go in.
struct TotalLineNumbers {
    long long firstShare = 990001;
    long long eliminationOffset = 1000000;
};
TotalLineNumbers totalLineNumbers(Database& aaa, int unitCount);

// The units whose books go into the total as the session holds its layout (TotalColumns, with
// UnitKind 1: a subtotal column has no books), in column order.
std::vector<int> unitsInTotal(const Session& session);

// Where the total's lines go: each unit whose books go into the total with its column of the
// total (register order), and the elimination column (the last).
struct TotalJournalColumns {
    std::vector<std::pair<int, int>> units; // (column, unit)
    int eliminationColumn = 0;
    bool operator==(const TotalJournalColumns&) const = default;
};

// What the journal pass wrote.
struct TotalJournalCounts {
    int units = 0;            // units whose books went into the total
    int unitLines = 0;        // copies of the units' own lines
    int apportionedLines = 0; // shares of common lines
    int eliminationLines = 0; // lines in the elimination column
};

// The journal pass of 合計処理 (伝票併合): refills the work denpyou1 with the total's journal by
// the rule above, with one INSERT … SELECT from the data folder (attached to the work
// connection for the length of the pass when it is not already, which needs the work
// connection outside a transaction). Every line's FlgT is its column; copies keep their voucher
// numbers, shares and eliminations are numbered by TotalLineNumbers. One transaction on the work
// folder (nested in the caller's). `progress` is told (done, of). Raises StoreError when the
// data folder cannot be attached or a table cannot be read or written.
TotalJournalCounts writeTotalJournal(Database& aaa, Database& www, const TotalJournalColumns& columns,
                                     const std::function<void(int, int)>& progress = {});

// The total's journal streamed from the data folder without a copy: one prepared, forward-only
// read of the data folder's denpyou1 in (SNo, Sub_No) order hands over exactly the lines,
// accounts, amounts and numbers the journal pass writes for `units` (column order). Raises
// StoreError when the journal or the chart cannot be read.
class TotalJournalSource : public totals::JournalSource {
public:
    TotalJournalSource(Database& aaa, std::vector<int> units);
    void forEach(const totals::JournalVisitor& visit) override;

private:
    Database& m_aaa;
    std::vector<int> m_units;
    AllocationAccounts m_allocation;
    InterUnitAccounts m_interUnit;
    TotalLineNumbers m_numbers;
};

} // namespace k9
