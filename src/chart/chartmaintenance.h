// SPDX-License-Identifier: GPL-3.0-or-later
// The chart editor's maintenance functions behind its hidden controls: the chart written to
// and read from "kamoku.CSV" and "kamoku2.CSV" in the edited folder, and "勘定科目の複写",
// which names the fund-statement lines after the income and expense accounts of the same
// code. (The two renumberings are chart/chartrenumber.h.)
#pragma once

#include <QString>

namespace k9 {

class Database;
class Prompter;

namespace chartmaintenance {

// The two files in `folder`.
QString accountsFile(const QString& folder);  // kamoku.CSV
QString fundLinesFile(const QString& folder); // kamoku2.CSV

// Writes kamoku (code, 科目名, FlgA … FlgH) and kamoku2 (SNo, code, 科目名, FlgA … FlgH) of
// `chart` to the two files, through the shared table writer (each asks before it replaces a
// file). False when a replacement was declined.
bool exportChart(Database& chart, const QString& folder, Prompter& prompter);

struct ImportCounts {
    int accounts = 0;
    int fundLines = 0;
};

// Reads both files back with the strict reader (headers by name, codes of five single-byte
// characters, line numbers and flags whole numbers, each key once), then, in one transaction,
// updates the line of each key or appends it. A fault in either file refuses both (CsvFileError)
// and nothing is written. Lines not in the files stay as they are.
ImportCounts importChart(Database& chart, const QString& folder);

// The name "勘定科目の複写" gives a fund-statement line from its account's name: every space
// removed, everything up to the first "／" removed, the first "受取", "収益" and "益" removed,
// indented by the account's level, `suffix` ("支出" or "収入") added unless already there.
QString fundLineName(const QString& accountName, int flgA, int flgE, const QString& suffix);

// "勘定科目の複写": for every income or expense account (FlgB 2) in code order, its payment line
// (FlgC 0, unless FlgH 13) and its receipt line (FlgC 1, unless FlgH 11) of the same code below
// "90000" take the name above and the account's FlgA and FlgE. One transaction. Returns the lines
// changed.
int copyAccountNames(Database& chart);

} // namespace chartmaintenance
} // namespace k9
