// SPDX-License-Identifier: GPL-3.0-or-later
// The demo corporation: a program folder whose data path points at a new data folder with
// a public-interest foundation on the standard chart, three accounting units, opening
// balances, budgets, allocation percentages on the administrative expenses and a year of
// vouchers (common lines apportioned over the units, adjusting and unsettled lines). It
// lets a new user open every screen on books that look real.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <map>
#include <tuple>

namespace k9 {

class Database;

// The data path of the demo, relative to the program folder.
inline constexpr const char* kDemoDataPath = "demo/";

// True while `batch demo` builds the data folder `dataDir` (absolute) of `appDir`, or when a
// run was killed before it finished: the folder is then no demo yet, the verbs refuse it
// and the next "batch demo" builds it again from the start.
bool demoBeingBuilt(const QString& appDir, const QString& dataDir);

struct DemoSummary {
    QString dataDir;         // absolute, ending with '/'
    QString previousDataDir; // the previous year's folder, rolled over into dataDir
    QDate fiscalYearStart;
    int units = 0;
    int vouchers = 0;
    int lines = 0;
};

// Makes appDir a program folder (as "batch prepare" does) and builds the demo corporation
// for the fiscal year `today` falls in: the previous year in appDir/demo<year>/ (typed opening
// balances and budgets, a year of vouchers), rolled over by 新年度更新処理 into appDir/demo/,
// which then receives this year's budgets and vouchers and is stored as the data path. The
// chart comes from the standard template, the journals go through the journal CSV import.
// Raises K9Error when either folder already holds a data folder, or when a step fails.
DemoSummary buildDemo(const QString& appDir, const QDate& today);

// The default tax class (FlgF) of every account of the data folder's chart that has one.
std::map<QString, int> demoDefaultTaxClasses(Database& aaa);

// The year's opening balances of the data folder, per unit, account code and sub-account code
// (empty: the account itself), in whole yen; zero balances are left out.
using DemoOpenings = std::map<std::tuple<int, QString, QString>, long long>;
DemoOpenings demoOpenings(Database& aaa);

// The demo's journal for the fiscal year from `fiscalYearStart`, as journal CSV text
// (CP932), numbered per unit (unit × 10000 + n, common lines from 990001). Each side carries
// its account's default tax class from `defaultTaxClasses` (account code → FlgF), as voucher
// entry presets it, or the class the demo's voucher names for it (food at the reduced rate,
// lecturers without qualified invoices, the business's purchases for its taxable sales); a
// side of an account without a default class carries none. Early in the year the
// receivables, payables, advances and withheld taxes the year opened with (`openings`) are
// collected, paid and settled, so that none of them runs negative.
QByteArray demoJournalCsv(const QDate& fiscalYearStart, const std::map<QString, int>& defaultTaxClasses = {},
                          const DemoOpenings& openings = {});

// What batch mode prints after building the demo.
QString demoSummaryText(const DemoSummary& summary);

} // namespace k9
