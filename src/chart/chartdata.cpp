// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a folder's chart of accounts into memory for the structural checks.
#include "chart/chartdata.h"

#include "store/database.h"
#include "store/tabledefs.h"

namespace k9 {

namespace {

// A missing column (index below 0) and a NULL both give a blank flag. Stored values are narrowed
// to int.
Flag readFlag(const Statement& st, int column) {
    if (column < 0 || st.isNull(column))
        return std::nullopt;
    return static_cast<int>(st.integer(column));
}

// Each flag column is looked up by name, so a table missing some of them still loads, with those
// flags blank.
void readFlags(const Statement& st, LineFlags& f) {
    f.flgA = readFlag(st, st.columnIndex(QStringLiteral("FlgA")));
    f.flgB = readFlag(st, st.columnIndex(QStringLiteral("FlgB")));
    f.flgC = readFlag(st, st.columnIndex(QStringLiteral("FlgC")));
    f.flgD = readFlag(st, st.columnIndex(QStringLiteral("FlgD")));
    f.flgE = readFlag(st, st.columnIndex(QStringLiteral("FlgE")));
    f.flgF = readFlag(st, st.columnIndex(QStringLiteral("FlgF")));
    f.flgG = readFlag(st, st.columnIndex(QStringLiteral("FlgG")));
    f.flgH = readFlag(st, st.columnIndex(QStringLiteral("FlgH")));
}

// A missing column or a NULL gives an empty string.
QString readText(const Statement& st, const QString& column) {
    int i = st.columnIndex(column);
    return i < 0 || st.isNull(i) ? QString() : st.text(i);
}

} // namespace

// This is a linear search that returns the first match, so with duplicate codes the first account
// in code order wins.
const ChartAccount* ChartData::account(const QString& code) const {
    for (const auto& a : accounts)
        if (a.code == code)
            return &a;
    return nullptr;
}

std::vector<const ChartAccount*> ChartData::accountsWithRole(int role) const {
    std::vector<const ChartAccount*> found;
    for (const auto& a : accounts)
        if (flagIs(a.flgG, role))
            found.push_back(&a);
    return found;
}

// Each statement is scoped in its own block, so it is finished before the next table is queried.
ChartData loadChart(Database& db) {
    ChartData chart;
    {
        auto st = db.prepare(QStringLiteral("SELECT * FROM kamoku ORDER BY code"));
        while (st.step()) {
            ChartAccount a;
            a.code = readText(st, QStringLiteral("code"));
            a.name = readText(st, QStringLiteral("科目名"));
            readFlags(st, a);
            a.a00 = readFlag(st, st.columnIndex(QStringLiteral("A00")));
            // The names are built with two-digit padding, A01 to A20. A blank or missing share
            // adds 0 to unitShares.
            for (int unit = 1; unit <= 20; ++unit)
                a.unitShares += flagValue(
                    readFlag(st, st.columnIndex(QStringLiteral("A%1").arg(unit, 2, 10, QLatin1Char('0')))));
            chart.accounts.push_back(a);
        }
    }
    {
        auto st = db.prepare(QStringLiteral("SELECT * FROM kamoku2 ORDER BY SNo"));
        while (st.step()) {
            ChartFundLine l;
            int sNo = st.columnIndex(QStringLiteral("SNo"));
            // A missing or NULL SNo stays blank, and fundLineNumbers reports it.
            if (sNo >= 0 && !st.isNull(sNo))
                l.sNo = st.integer(sNo);
            l.code = readText(st, QStringLiteral("code"));
            l.name = readText(st, QStringLiteral("科目名"));
            readFlags(st, l);
            chart.fundLines.push_back(l);
        }
    }
    {
        auto st = db.prepare(QStringLiteral("SELECT kamoku_CD, hojo_CD, 補助科目名 FROM hojokamoku "
                                            "ORDER BY kamoku_CD, hojo_CD"));
        // The three columns are read by their position in the SELECT, and NULLs become empty
        // strings.
        while (st.step())
            chart.subAccounts.push_back({st.isNull(0) ? QString() : st.text(0),
                                         st.isNull(1) ? QString() : st.text(1),
                                         st.isNull(2) ? QString() : st.text(2)});
    }
    chart.taxClasses = chartTaxClasses(db);
    return chart;
}

QSet<int> chartTaxClasses(Database& db) {
    // A present but empty syohizei gives an empty set, and flagValues treats that the same as no
    // table, using the seeded classes.
    if (!db.tableExists(QStringLiteral("syohizei")))
        return seededTaxClasses();
    QSet<int> codes;
    auto st = db.prepare(QStringLiteral("SELECT zeiID FROM syohizei WHERE zeiID IS NOT NULL"));
    while (st.step())
        codes.insert(static_cast<int>(st.integer(0)));
    return codes;
}

// The two seed lists are merged, and codes that appear in both collapse in the set.
QSet<int> seededTaxClasses() {
    QSet<int> codes;
    for (const auto* seed : {&tables::syohizeiSeed(), &tables::addedTaxClasses()})
        for (const tables::TaxClassSeed& c : *seed)
            codes.insert(c.zeiID);
    return codes;
}

} // namespace k9
