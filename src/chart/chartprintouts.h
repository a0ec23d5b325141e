// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's printouts as report tables: the link check list of accounts and their
// fund-statement lines (勘定科目と資金収支科目との連携チェック表, built through the work table
// WTBL), the list of accounts (総勘定科目の一覧表), of fund-statement lines (資金収支科目の一覧表)
// and of sub-accounts (補助勘定科目の一覧表). Each reads the folder whose chart is edited (the
// data folder or a chart template) and is rendered to preview, print, PDF, CSV and xlsx.
#pragma once

#include "output/reporttable.h"

namespace k9 {

class Database;
struct Session;

namespace chartprint {

// Which list the verb chart-list and the editor's buttons print.
enum class ChartList { Accounts, FundLines, SubAccounts, LinkCheck };

// The titles, exactly as printed.
QString linkCheckTitle();   // "勘定科目と資金収支科目との連携チェック表"
QString accountsTitle();    // "総勘定科目の一覧表"
QString fundLinesTitle();   // "資金収支科目の一覧表"
QString subAccountsTitle(); // "補助勘定科目の一覧表"

// The page header of a chart printout: the title, the corporation and the selected unit's
// name; no period (the chart is not a figure of a period).
ReportHeader chartReportHeader(Session& session, const QString& title);

// TCalcM: drops and recreates WTBL in the work folder `www` and fills it from kamoku and
// kamoku2 of `chart`, one row per account in code order: its code, name and flags; for an
// input account (FlgA 0) the fund-statement line of the same code on the payment side
// (FlgC 0) in the L columns and on the receipt side (FlgC 1) in the R columns; for an account
// whose FlgH is above 20, the last fund-statement line (in line order) of the same FlgH in the
// R columns. One transaction on `www`.
void buildLinkCheckList(Database& chart, Database& www);

// The check list from WTBL in code order: code, the name without spaces indented by its
// level, the flags A, B, C, E, and the paired fund-statement lines.
ReportTable linkCheckTable(Database& www, const ReportHeader& header);

// The lists of the chart's own tables.
ReportTable accountsTable(Database& chart, const ReportHeader& header);
ReportTable fundLinesTable(Database& chart, const ReportHeader& header);
ReportTable subAccountsTable(Database& chart, const ReportHeader& header);

// The list asked for, with its header for the session's selected unit; the check list is
// built first (buildLinkCheckList on the session's work folder).
ReportTable chartListTable(Session& session, Database& chart, ChartList list);

} // namespace chartprint
} // namespace k9
