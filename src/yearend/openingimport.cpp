// SPDX-License-Identifier: GPL-3.0-or-later
// Opening balances from a CSV file: parse and check every line, then store all in one step.
#include "yearend/openingimport.h"

#include "store/cp932.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/unitsintotal.h"

#include <QFile>
#include <set>

namespace k9::yearend {
namespace {

struct Line {
    int number = 0;
    QString account;
    QString sub;
    Money amount;
};

[[noreturn]] void refuse(const QString& source, int line, const QString& why) {
    throw K9Error(QStringLiteral("「%1」の %2 行目: %3").arg(source).arg(line).arg(why));
}

} // namespace

OpeningImportResult importOpeningBalancesCsv(Database& aaa, int unit, const QByteArray& csv,
                                             const QString& source) {
    if (unit < kFirstUnit || unit > kLastUnit)
        throw K9Error(QStringLiteral("期首繰越は会計 %1～%2 に入力してください（合計は各会計の和です）。")
                          .arg(kFirstUnit)
                          .arg(kLastUnit));
    if (!unitSelectable(aaa, unit))
        throw K9Error(subtotalRefusal());
    if (unitName(aaa, unit).isEmpty())
        throw K9Error(QStringLiteral("会計 %1 は登録されていません。").arg(unit));

    std::map<QString, OpeningRow> accounts;
    for (const OpeningRow& row : loadOpeningRows(aaa, unit))
        accounts.emplace(row.code, row);

    const QStringList lines = cp932::decode(csv).split(QLatin1Char('\n'));
    std::vector<Line> parsed;
    std::set<std::pair<QString, QString>> seen;
    bool headerChecked = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString text = lines[i];
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (text.trimmed().isEmpty())
            continue;
        const int number = i + 1;
        const QStringList items = splitCsvLine(text);
        const std::optional<Money> amount = Money::parse(items.value(2).trimmed());
        // A first line that names no account and carries no amount is the header.
        const bool firstLine = !headerChecked;
        headerChecked = true;
        if (firstLine && !accounts.count(items.value(0).trimmed()) && (!amount || amount->isEmpty()))
            continue;
        if (items.size() < 3)
            refuse(source, number, QStringLiteral("科目コード、補助科目コード、金額の3項目が必要です。"));
        Line l{number, items[0].trimmed(), items[1].trimmed(), Money()};
        if (!amount || amount->isEmpty())
            refuse(source, number, QStringLiteral("金額「%1」が数値ではありません。").arg(items[2]));
        l.amount = *amount;
        const auto it = accounts.find(l.account);
        if (it == accounts.end())
            refuse(source, number,
                   QStringLiteral("科目コード %1 は貸借対照表の科目にありません。").arg(l.account));
        const OpeningRow& row = it->second;
        if (l.sub.isEmpty()) {
            if (row.hasSubAccounts())
                refuse(source, number,
                       QStringLiteral(
                           "科目 %1 は補助科目ごとに入力してください（科目の額は補助科目の合計です）。")
                           .arg(l.account));
            if (!openingEditable(row))
                refuse(source, number,
                       QStringLiteral("科目 %1 の期首繰越は計算で求まるため入力できません。").arg(l.account));
        } else {
            const QVariant exists = aaa.scalar(
                QStringLiteral("SELECT 1 FROM \"Mhojokamoku\" WHERE \"B_ID\"=?1 AND TRIM(\"kamoku_CD\")=?2 "
                               "AND TRIM(\"hojo_CD\")=?3"),
                {unit, l.account, l.sub});
            if (!row.hasSubAccounts() || !exists.isValid())
                refuse(source, number,
                       QStringLiteral("科目 %1 に補助科目 %2 がありません。").arg(l.account, l.sub));
        }
        if (!seen.insert({l.account, l.sub}).second)
            refuse(source, number,
                   QStringLiteral("科目 %1 %2 が2回あります。").arg(l.account, l.sub).simplified());
        parsed.push_back(l);
    }

    OpeningImportResult result;
    Transaction tx(aaa);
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
    for (const QString& account : carried)
        carrySubAccountSum(aaa, unit, account);
    result.totals = recalcOpeningBalances(aaa, unit);
    consolidateOpeningBalances(aaa);
    tx.commit();
    return result;
}

OpeningImportResult importOpeningBalancesFile(Database& aaa, int unit, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw K9Error(QStringLiteral("ファイル「%1」を読めません。").arg(file));
    return importOpeningBalancesCsv(aaa, unit, f.readAll(), file);
}

} // namespace k9::yearend
