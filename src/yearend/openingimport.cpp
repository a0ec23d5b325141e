// SPDX-License-Identifier: GPL-3.0-or-later
// Opening balances as a CSV file: every line read and checked, then all stored in one step;
// and the file written back from the books.
#include "yearend/openingimport.h"

#include "store/csv.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/strictcsv.h"
#include "store/unitsintotal.h"
#include "yearend/openingsheet.h"

#include <map>
#include <set>

namespace k9::yearend {
namespace {

// One line of the file that has passed every check. All lines are kept here until the whole file
// has been read, so a refusal on a later line stores nothing. number is the file's line number,
// quoted when the same account and sub-account turn up again. An empty sub means the line is for
// the account itself.
struct Line {
    int number = 0;
    QString account;
    QString sub;
    Money amount;
};

// The sentence attached to every refusal, through the reader at 265 and 271 and through the
// unbalanced error at 250. It tells the user that no balance was loaded.
QString outcome() {
    return QStringLiteral("期首繰越は読み込んでいません。");
}

// The checks run in this order: the range check refuses unit 0 (the total) and any unit outside
// kFirstUnit..kLastUnit, then subtotal columns are refused, then units without a register name.
// Both the import and the export call it before touching any rows.
void checkUnit(Database& aaa, int unit) {
    if (unit < kFirstUnit || unit > kLastUnit)
        throw K9Error(QStringLiteral("期首繰越は会計 %1～%2 に入力してください（合計は各会計の和です）。")
                          .arg(kFirstUnit)
                          .arg(kLastUnit));
    if (!unitSelectable(aaa, unit))
        throw K9Error(subtotalRefusal());
    if (unitName(aaa, unit).isEmpty())
        throw K9Error(QStringLiteral("会計 %1 は登録されていません。").arg(unit));
}

// The unit's sub-accounts of one account, by code.
std::map<QString, QString> subAccountsOf(Database& aaa, int unit, const QString& account) {
    // Only the keys are used by the import, to test whether a sub-account code exists. The names
    // come along from loadSubOpenings.
    std::map<QString, QString> subs;
    for (const SubOpeningRow& s : loadSubOpenings(aaa, unit, account))
        subs.emplace(s.code, s.name);
    return subs;
}

} // namespace

const QStringList& openingCsvColumns() {
    static const QStringList columns = {QStringLiteral("code"), QStringLiteral("hojo_CD"),
                                        QStringLiteral("期首繰越")};
    return columns;
}

OpeningImportResult importOpeningBalances(Database& aaa, int unit, StrictCsvReader& in,
                                          const OpeningImportOptions& options) {
    checkUnit(aaa, unit);
    // Setting the column names lets refusals name the column. requireLineEnds makes a last line
    // without its line end a refusal.
    in.setColumnNames(openingCsvColumns());
    in.requireLineEnds();

    // Only the unit's grid rows (FlgB 1) are loaded, so any code outside the balance sheet misses
    // this map and is refused at 197.
    std::map<QString, OpeningRow> accounts;
    for (const OpeningRow& row : loadOpeningRows(aaa, unit))
        accounts.emplace(row.code, row);
    // Each account's sub-accounts are loaded on its first sub-account line and then reused, so
    // Mhojokamoku is read at most once per account.
    std::map<QString, std::map<QString, QString>> subAccounts;

    std::vector<Line> parsed;
    // The key is the pair (account, sub). An account line has an empty sub, so it never collides
    // with that account's sub-account lines.
    std::map<std::pair<QString, QString>, int> seen;
    while (in.next(true)) {
        // The header may open the file; any other first line is read as balances.
        if (in.linesRead() == 1 && in.isHeader(openingCsvColumns()))
            continue;
        in.expectItems(3);
        Line l;
        l.number = in.lineNumber();
        // Column numbers passed to the reader start at 1.
        l.account = in.trimmed(1);
        if (l.account.isEmpty())
            in.refuse(1, QStringLiteral("科目コードがありません。"));
        const auto it = accounts.find(l.account);
        if (it == accounts.end())
            in.refuse(1, QStringLiteral("科目コード「%1」は会計 %2 の貸借対照表の科目にありません。")
                             .arg(quotedValue(l.account))
                             .arg(unit));
        const OpeningRow& row = it->second;
        l.sub = in.subAccountCode(2);
        l.amount = in.yen(3);
        // The sub-account check comes first, so an account with sub-accounts is told to use them
        // instead of being told that its amount is computed.
        if (l.sub.isEmpty()) {
            if (row.hasSubAccounts())
                in.refuse(2, QStringLiteral("科目 %1（%2）は補助科目ごとに入力してください"
                                            "（科目の額は補助科目の合計です）。")
                                 .arg(l.account, row.name.trimmed()));
            if (!openingEditable(row))
                in.refuse(1, QStringLiteral("科目 %1（%2）の期首繰越は計算で求まるため入力できません。")
                                 .arg(l.account, row.name.trimmed()));
        } else {
            auto subs = subAccounts.find(l.account);
            if (subs == subAccounts.end())
                subs = subAccounts.emplace(l.account, subAccountsOf(aaa, unit, l.account)).first;
            // A sub-account line is refused when the account's FlgD is not 1, even if Mhojokamoku
            // holds that sub code for it.
            if (!row.hasSubAccounts() || !subs->second.count(l.sub))
                in.refuse(2, QStringLiteral("科目 %1（%2）に補助科目 %3 がありません。")
                                 .arg(l.account, row.name.trimmed(), l.sub));
        }
        // On a duplicate, emplace leaves the first entry, so previous->second is the line where
        // the pair first appeared. simplified() closes the double blank that an empty sub leaves,
        // as in "科目 100 は 3 行目にもあります。".
        const auto [previous, fresh] = seen.emplace(std::make_pair(l.account, l.sub), l.number);
        if (!fresh)
            in.refuse(1, QStringLiteral("科目 %1 %2 は %3 行目にもあります。")
                             .arg(l.account, l.sub)
                             .arg(previous->second)
                             .simplified());
        parsed.push_back(l);
    }
    // With no lines read the file is empty. With lines read but nothing parsed, only the header
    // was there.
    if (in.linesRead() == 0)
        in.refuseFile(
            QStringLiteral("ファイルが空です（%1 の行が必要です）。").arg(openingCsvColumns().join(u',')));
    if (parsed.empty())
        in.refuseFile(QStringLiteral("期首繰越の行がありません（見出し行だけです）。"));

    OpeningImportResult result;
    // Every write from here on runs in this transaction, and the unbalanced refusal at 250 is
    // raised before tx.commit().
    Transaction tx(aaa);
    // A std::set carries each account once, in code order. It is handled only after all
    // sub-account lines are stored.
    std::set<QString> carried;
    for (const Line& l : parsed) {
        if (l.sub.isEmpty()) {
            setAccountOpening(aaa, unit, l.account, l.amount);
            ++result.accounts;
        } else {
            setSubOpening(aaa, unit, l.account, l.sub, l.amount);
            carried.insert(l.account);
            ++result.subAccounts;
        }
    }
    // The account's amount becomes the sum of all its sub-accounts, including those the file did
    // not name.
    for (const QString& account : carried)
        carrySubAccountSum(aaa, unit, account);
    // Rolling up fills the subtotal rows from the new amounts, and the returned totals are what
    // the balance check tests.
    result.totals = recalcOpeningBalances(aaa, unit);
    if (!result.totals.agree() && !options.allowUnbalanced)
        throw K9Error(
            QStringLiteral("%1: 読み込むと会計 %2 の期首繰越が%3になります（借方合計 %4、貸方合計 %5）。\n"
                           "%6\n貸借が一致しないまま読み込むときは --allow-unbalanced を指定してください。")
                .arg(in.shownName().isEmpty() ? QStringLiteral("ファイル") : in.shownName())
                .arg(unit)
                .arg(agreementText(result.totals), result.totals.debit.format(),
                     result.totals.credit.format(), outcome()));
    // Unit 0 is summed again only after this unit's balances are final, inside the same
    // transaction.
    consolidateOpeningBalances(aaa);
    tx.commit();
    return result;
}

OpeningImportResult importOpeningBalancesCsv(Database& aaa, int unit, const QByteArray& csv,
                                             const QString& source, const OpeningImportOptions& options) {
    StrictCsvReader in(csv, source, outcome());
    return importOpeningBalances(aaa, unit, in, options);
}

OpeningImportResult importOpeningBalancesFile(Database& aaa, int unit, const QString& file,
                                              const OpeningImportOptions& options) {
    StrictCsvReader in(file, outcome());
    return importOpeningBalances(aaa, unit, in, options);
}

int exportOpeningBalancesCsv(Database& aaa, int unit, const QString& file) {
    checkUnit(aaa, unit);
    CsvWriter out;
    out.addHeader(openingCsvColumns());
    // An empty Money is written as an empty field; any other amount as whole yen, for example 1500
    // for ¥1,500.
    auto amount = [](const Money& m) { return m.isEmpty() ? QString() : QString::number(m.yen()); };
    for (const OpeningRow& row : loadOpeningRows(aaa, unit)) {
        // An account with sub-accounts at level 0 is written as one line per sub-account and no
        // line of its own, matching the import, which refuses such an account without a sub code.
        // Any other row with FlgD 1 fails openingEditable and is skipped.
        if (row.hasSubAccounts() && row.levelIs(0)) {
            for (const SubOpeningRow& s : loadSubOpenings(aaa, unit, row.code))
                out.addRow({{row.code}, {s.code}, {amount(s.opening), false}});
        } else if (openingEditable(row)) {
            out.addRow({{row.code}, {QString()}, {amount(row.opening), false}});
        }
    }
    out.save(file);
    // The header line is not counted: a header and 12 rows return 12.
    return out.lineCount() - 1;
}

} // namespace k9::yearend
