// SPDX-License-Identifier: GPL-3.0-or-later
// The totals run behind the period dialogs' "実    行" and the batch mode: checks the
// period, stores it in the work Head and the two voucher options in the session, rebuilds
// the unit's work copies, runs the activity and fund engines, builds the inventory list,
// finishes the figures and writes everything back in one transaction.
#pragma once

#include <QDate>
#include <QString>

namespace k9 {

struct Session;

// A date as the dialogs' spin boxes hold it.
struct DateEntry {
    int year = 0;
    int month = 0;
    int day = 0;
};

// What a period dialog hands over.
struct PeriodChoice {
    QDate from;
    QDate to;
    int adjustingMode = 0; // 0 含める, 1 整理伝票は除く, 2 整理伝票のみ
    int unsettledMode = 0; // 0 含める, 1 未決済伝票は除く
};

// The date of a spin-box entry. An impossible date (30 February) raises PeriodError naming
// `which` ("開始日" or "終了日") and the date; it is never rolled over.
QDate dateFromEntry(const DateEntry& entry, const QString& which);

// Refuses (PeriodError) an invalid date, a start after the end and options out of range.
void checkPeriodChoice(const PeriodChoice& choice);

// Refuses (PeriodError) a period that does not lie within the open fiscal year starting on
// `fiscalYearStart` (a start before 会計期首 or an end after the year's last day). No check
// when the start is unknown.
void checkPeriodInFiscalYear(const PeriodChoice& choice, const QDate& fiscalYearStart);

// What a run leaves in the work folder's journal (denpyou1).
enum class UnitJournalCopy {
    // Unit 1..19: the unit's view written in one statement (buildUnitJournal); unit 0: the
    // total's journal as 合計処理 wrote it. The ledgers, the fund ledger and the trial balance's
    // description detail read it after the run.
    Kept,
    // The work journal left unwritten until something reads it (engine/workjournal.h): the
    // engines read the same lines as they stream from the data folder (unit 0: when 合計処理
    // left the total's journal unwritten as well). The period dialogs' run: the trial balance
    // and the statements read nothing but the figures.
    Deferred,
    // The work journal emptied: for a caller that reads nothing but the chart figures
    // afterwards (the batch totals verb); every screen reading the view runs the totals first.
    Emptied,
};

// The full run for the selected unit. Preconditions: a unit is selected (CurrentUnit ≥ 0)
// and FiscalYearStart is set. Unit 1..19: the work chart is first rebuilt from the data
// folder, and both engines are fed by one read of the data folder's journal with the common
// lines apportioned as they pass (UnitJournalSource); `copy` says what the work journal keeps.
// Unit 0 works on the work chart as 合計処理 left it; with `copy` Kept its journal is the
// total's journal 合計処理 wrote (written now when 合計処理 left it unwritten), with Deferred the
// same, or the same lines as they stream when 合計処理 left it unwritten, with Emptied the same
// lines stream from the data folder for the units in the session's layout (TotalJournalSource)
// and the work journal is emptied.
// Failures, after which the work folder and the session options are as before the call:
// - PeriodError for a refused period or option, or a missing fiscal-year start;
// - K9Error when no unit is selected;
// - InvalidSubAccountError when a counting line carries an invalid sub-account code on a
//   FlgG 11 or 920 account (no figure is stored);
// - StoreError when a table cannot be read or written.
void runTotals(Session& session, const PeriodChoice& choice, UnitJournalCopy copy = UnitJournalCopy::Kept);

// What the period dialogs' "実    行" leaves in the work journal.
inline constexpr UnitJournalCopy kScreenJournalCopy = UnitJournalCopy::Deferred;

// The monthly-totals dialog: stores the period from FiscalYearStart to choice.to and the
// options, without running the engines. PeriodError when the end precedes the
// fiscal-year start.
void storeMonthlyPeriod(Session& session, const PeriodChoice& choice);

// The period the dialogs show on opening: the work Head's 自期日 and 至期日, or the fiscal
// year from FiscalYearStart where they are blank or not within that year (a period left
// from another year's folder).
PeriodChoice storedPeriodChoice(Session& session);

} // namespace k9
