// SPDX-License-Identifier: GPL-3.0-or-later
// The journal book "仕訳日記帳（仕訳伝票）" ("仕訳日記帳の集計期間"): every journal line of a unit in a
// period, by date, voucher and line, with a day total after each date and the period's total
// at the end; one report table for the preview, the printer, PDF, CSV and xlsx. The lines are
// laid into the work folder's WTBL8 (the journal-book layout) as the print reads them.
#pragma once

#include "journal/voucherforms.h"
#include "output/reporttable.h"

namespace k9 {

struct Session;

struct JournalBookOptions {
    int unit = 1;
    QDate from{}, to{};
    bool dailyPages = false; // "改ページの選択": 日次改ページ (true) / 連続印刷 (false)
};

// "改ページの選択" of Regist row 1 (P3: 0 日次改ページ, 1 連続印刷).
bool loadJournalBookPaging(Database& hm);
void storeJournalBookPaging(Database& hm, bool dailyPages);

// Drops and recreates WTBL8 in the journal-book layout and writes the lines into it, in one
// transaction on the work folder.
void writeJournalBookTable(Database& www, const std::vector<PrintLine>& lines);

// The report table of the lines (already in date order) for the period.
ReportTable journalBookReport(Session& session, const std::vector<PrintLine>& lines,
                              const JournalBookOptions& options);

// "実　　行" of the journal book without its window: writes the period and 施設名 (the session's
// unit name without spaces) into the work Head, reads the unit's lines of the period (the
// total's with `choice`), writes WTBL8 and returns the report. Raises ConversionError for an
// impossible period, StoreError when a table cannot be read or written.
ReportTable printJournalBook(Session& session, const JournalBookOptions& options,
                             const TotalLineChoice& choice);

} // namespace k9
