// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/entrychart.h"

#include "journal/linefields.h"
#include "store/database.h"
#include "store/textutil.h"

namespace k9 {
namespace {

std::optional<int> optionalInt(const Statement& st, int i) {
    // Null and blank text both read as no value, so a flag column holding only spaces counts as
    // unset rather than as 0.
    if (st.isNull(i) || st.text(i).trimmed().isEmpty())
        return std::nullopt;
    return static_cast<int>(st.integer(i));
}

QString subKey(const QString& account, const QString& code) {
    // Both parts are trimmed before joining, so padded codes still match a lookup. For example, "
    // 41" and "2 " give "41/2".
    return account.trimmed() + QLatin1Char('/') + code.trimmed();
}

} // namespace

bool EntryAccount::acceptsEntry() const {
    // An unset FlgA refuses entry, the same as any nonzero value.
    if (!flgA || *flgA != 0)
        return false;
    // All three conditions are needed. If FlgB or FlgH is unset, the account is let through.
    if (flgB && *flgB == 2 && flgH && *flgH >= 21 && *flgH <= 49)
        return false;
    return true;
}

void EntryChart::load(Database& www, Database& aaa) {
    // Clearing first means a reload drops accounts that are no longer present. Keys are trimmed
    // codes, matching account()'s trimmed lookup. A duplicate code keeps the last row read.
    m_accounts.clear();
    Statement st =
        www.prepare(QStringLiteral("SELECT code, \"科目名\", FlgA, FlgB, FlgD, FlgF, FlgH FROM kamoku"));
    while (st.step()) {
        EntryAccount a;
        a.name = removeSpaces(st.text(1));
        a.flgA = optionalInt(st, 2);
        a.flgB = optionalInt(st, 3);
        a.flgD = optionalInt(st, 4);
        a.flgF = optionalInt(st, 5);
        a.flgH = optionalInt(st, 6);
        m_accounts.insert(st.text(0).trimmed(), a);
    }
    loadSubAccounts(www);
    m_taxTables = entryTaxTables(aaa);
}

void EntryChart::loadSubAccounts(Database& www) {
    m_subAccounts.clear();
    Statement st = www.prepare(QStringLiteral("SELECT kamoku_CD, hojo_CD, \"補助科目名\" FROM hojokamoku"));
    while (st.step())
        m_subAccounts.insert(subKey(st.text(0), st.text(1)), removeSpaces(st.text(2)));
}

const EntryAccount* EntryChart::account(const QString& code) const {
    auto it = m_accounts.constFind(code.trimmed());
    return it == m_accounts.constEnd() ? nullptr : &*it;
}

std::optional<QString> EntryChart::subAccountName(const QString& accountCode, const QString& code) const {
    auto it = m_subAccounts.constFind(subKey(accountCode, code));
    if (it == m_subAccounts.constEnd())
        return std::nullopt;
    return *it;
}

QString EntryChart::taxClassName(std::optional<int> taxClass, const QDate& date) const {
    return taxClassDescription(m_taxTables, taxClass, date);
}

void refreshUnitMarks(Database& aaa, Database& www, int unit) {
    // Units outside 0..25 and a data folder without the column are ignored without a message. The
    // column name is padded to two digits: unit 3 gives B03.
    if (unit < 0 || unit > 25)
        return;
    const QString column = QStringLiteral("B%1").arg(unit, 2, 10, QLatin1Char('0'));
    if (!aaa.hasColumn(QStringLiteral("kamoku"), column))
        return;
    Statement st = aaa.prepare(QStringLiteral("SELECT code, %1 FROM kamoku").arg(quoteId(column)));
    Transaction tx(www);
    Statement upd = www.prepare(QStringLiteral("UPDATE kamoku SET FlgJ = ?1 WHERE code = ?2"));
    while (st.step()) {
        upd.reset();
        // A null mark is copied as null rather than as 0, so an unmarked account keeps no FlgJ
        // value.
        if (st.isNull(1))
            upd.bindNull(1);
        else
            upd.bindInt(1, st.integer(1));
        upd.bindText(2, st.text(0));
        upd.run();
    }
    tx.commit();
}

} // namespace k9
