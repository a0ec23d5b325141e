// SPDX-License-Identifier: GPL-3.0-or-later
// Generation of the benchmark corporation from the standard chart template.
#include "engine_corporation.h"

#include "app/unitregister.h"
#include "chart/chartsync.h"
#include "chart/templates.h"
#include "store/database.h"
#include "store/schema.h"

#include <QDir>
#include <random>
#include <stdexcept>

namespace k9::bench {
namespace {

// Generates the benchmark corporation in a temporary program folder. The constructor opens the
// session and schemas, then runs buildChart, setUnitFigures and writeJournal in that order,
// because the figures and the journal look up accounts of the chart and units that the earlier
// steps write. Pools gathers the postable accounts by their flags. writeJournal draws from those
// pools with a fixed-seed generator, so each run of the same build writes the same journal.
// Account holds a chart code with its sub-account codes.
struct Account {
    QString code;
    QStringList subs;
};

// Postable input accounts of the chart by role.
struct Pools {
    // Each vector holds every match of one flag filter, ordered by code; cash, bank and payable
    // are single members taken from those vectors.
    std::vector<Account> income, expense, fundAssets, fundLiabilities, specialAssets, transfers;
    Account cash, bank, payable;
};

// `where` is spliced into the SQL text as it stands, and only input accounts (FlgA=0) are read;
// the sub-accounts are then read with one query per account.
std::vector<Account> select(Database& aaa, const QString& where) {
    std::vector<Account> out;
    Statement st =
        aaa.prepare(QStringLiteral("SELECT \"code\" FROM \"kamoku\" WHERE \"FlgA\"=0 AND (%1) ORDER BY "
                                   "\"code\"")
                        .arg(where));
    while (st.step())
        out.push_back({st.text(0), {}});
    for (auto& a : out) {
        Statement subs = aaa.prepare(QStringLiteral(
            "SELECT \"hojo_CD\" FROM \"hojokamoku\" WHERE \"kamoku_CD\"=?1 ORDER BY \"hojo_CD\""));
        subs.bind(1, a.code);
        while (subs.step())
            a.subs << subs.text(0);
    }
    return out;
}

Pools pools(Database& aaa) {
    Pools p;
    // IFNULL makes a missing flag count as 0, so such accounts stay in the pool; only FlgG in
    // 101..299 or FlgH in 21..49 are dropped.
    const QString notComputed =
        QStringLiteral("IFNULL(\"FlgG\",0) NOT BETWEEN 101 AND 299 AND IFNULL(\"FlgH\",0) "
                       "NOT BETWEEN 21 AND 49");
    p.income = select(aaa, "\"FlgB\"=2 AND \"FlgC\"=1 AND IFNULL(\"FlgG\",0)=0 AND " + notComputed);
    p.expense = select(aaa, "\"FlgB\"=2 AND \"FlgC\"=0 AND IFNULL(\"FlgG\",0)=0 AND " + notComputed);
    p.fundAssets = select(aaa, QStringLiteral("\"FlgB\"=1 AND \"FlgC\"=0 AND \"FlgG\"=1"));
    p.fundLiabilities = select(aaa, QStringLiteral("\"FlgB\"=1 AND \"FlgC\"=1 AND \"FlgG\"=1"));
    p.specialAssets = select(aaa, QStringLiteral("\"FlgG\"=11"));
    p.transfers = select(aaa, QStringLiteral("\"FlgG\"=920"));
    // At least three fund assets are required because the bank is taken at index 2.
    if (p.income.empty() || p.expense.empty() || p.fundAssets.size() < 3 || p.fundLiabilities.empty())
        throw std::runtime_error("the standard chart lacks the accounts the benchmark posts to");
    p.cash = p.fundAssets[0];
    p.bank = p.fundAssets[2];
    p.payable = p.fundLiabilities[0];
    return p;
}

} // namespace

// m_dir is declared before m_session, so the folder exists before the session uses its path.
Corporation::Corporation(const CorporationShape& shape) : m_shape(shape) {
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_session.appDir = m_dir.path() + '/';
    m_session.workDir = m_session.appDir + QStringLiteral("WKData/");
    m_session.dataPath = QStringLiteral("2015/");
    m_session.openProgramFolder();
    createTable(m_session.hm, tables::headM());
    m_session.connectDatabases();
    programFolderSchema(m_session.hm);
    dataFolderSchema(m_session.aaa);
    workFolderSchema(m_session.www);
    m_session.fiscalYearStart = QDate(2015, 4, 1);
    buildChart();
    setUnitFigures();
    writeJournal();
    // Leaves unit 1 current; benchmarks of the total switch to unit 0 themselves.
    m_session.setCurrentUnit(1, QStringLiteral("公益目的事業会計"));
}

void Corporation::buildChart() {
    const auto& standard = chartTemplates().front();
    const QString file = templateDatabaseFile(m_session.appDir, standard.folder);
    QDir().mkpath(QFileInfo(file).path());
    buildTemplateDatabase(QDir(templateSourceRoot()).filePath(standard.folder), file);
    copyTemplateChart(m_session, 0);
    const char* names[] = {"合　計", "公益目的事業会計", "収益事業等会計", "法人会計"};
    // Writes codes 0..units inclusive, with 0 as the total; past index 3 the names are generated,
    // so units = 5 adds 会計4 and 会計5.
    for (int u = 0; u <= m_shape.units; ++u)
        m_session.aaa.insertRow(
            QStringLiteral("BUMON"),
            {{"code", u},
             {"Bumonmei", u < 4 ? QString::fromUtf8(names[u]) : QStringLiteral("会計%1").arg(u)},
             {"F1", 1}});
    // Runs after the BUMON rows exist so the chart reaches every unit just written.
    syncChartToUnits(m_session.aaa, m_session.www, UnitSubAccountNames::Common);
}

void Corporation::setUnitFigures() {
    Database& aaa = m_session.aaa;
    Transaction tx(aaa);
    // Shared expenses: apportioned 50 / 25 / 25 over three units, evenly over any other number
    // (what 100 leaves over to unit 1).
    std::vector<int> percents(static_cast<size_t>(m_shape.units) + 1, 100 / m_shape.units);
    // Example: units = 6 gives 100 / 6 = 16 each, and unit 1 gets 16 + 4 = 20, so the six shares
    // sum to 100; units = 5 gives 20 each.
    percents[1] += 100 % m_shape.units;
    if (m_shape.units == 3)
        percents = {0, 50, 25, 25};
    // Column names are zero-padded to two digits, A00 through A05 for five units, with A00 held at
    // 100.
    QStringList sets = {QStringLiteral("\"A00\"=100")};
    for (int u = 1; u <= m_shape.units; ++u)
        sets << QStringLiteral("\"A%1\"=%2")
                    .arg(u, 2, 10, QLatin1Char('0'))
                    .arg(percents[static_cast<size_t>(u)]);
    // Only expense input accounts whose code starts with 52 get the apportioning.
    aaa.exec(QStringLiteral("UPDATE \"kamoku\" SET %1 WHERE \"FlgB\"=2 AND \"FlgC\"=0 AND \"FlgA\"=0 AND "
                            "\"code\" LIKE '52%'")
                 .arg(sets.join(',')));
    // Budgets on every activity input line; opening balances that balance per unit.
    aaa.exec(QStringLiteral(
        "UPDATE \"Mkamoku\" SET \"予算\"=1000000,\"当初予算\"=1000000 WHERE \"FlgB\"=2 AND \"FlgA\"=0"));
    aaa.exec(QStringLiteral("UPDATE \"Mkamoku2\" SET \"予算\"=1000000 WHERE \"FlgB\"=2 AND \"FlgA\"=0"));
    // Read inside the transaction, after the chart rows are in place.
    const Pools p = pools(aaa);
    aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\"=3000000 WHERE \"code\"=?1"), {p.cash.code});
    aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\"=20000000 WHERE \"code\"=?1"), {p.bank.code});
    // The bank's first sub-account carries the same opening as the bank account itself; with no
    // sub-account, value(0) is an empty code.
    aaa.run(QStringLiteral(
                "UPDATE \"Mhojokamoku\" SET \"期首繰越\"=20000000 WHERE \"kamoku_CD\"=?1 AND \"hojo_CD\"=?2"),
            {p.bank.code, p.bank.subs.value(0)});
    // 23,000,000 equals the cash 3,000,000 plus the bank 20,000,000, which balances the openings.
    aaa.run(QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\"=23000000 WHERE \"FlgG\"=110"));
    tx.commit();
}

void Corporation::writeJournal() {
    Database& aaa = m_session.aaa;
    const Pools p = pools(aaa);
    // Fixed seed: the sequence of units, dates, amounts and kinds repeats between runs.
    std::mt19937 random(20150401);
    auto pick = [&](const std::vector<Account>& from) -> const Account& {
        // Assumes a non-empty pool. pools() guarantees this for income and expense, and the
        // special-asset and transfer branches test for emptiness first.
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    auto subOf = [&](const Account& a) {
        return a.subs.isEmpty()
                   ? QString()
                   : a.subs[std::uniform_int_distribution<qsizetype>(0, a.subs.size() - 1)(random)];
    };
    auto percent = [&] { return std::uniform_int_distribution<int>(0, 99)(random); };
    // 20 words × 12 months gives 240 texts, plus 40 bare and 支払い forms and one empty text, 281 in
    // all.
    QStringList descriptions;
    const char* words[] = {"会費", "事業収入", "消耗品", "旅費", "通信費",     "家賃", "光熱費",
                           "印刷", "謝金",     "委託料", "給料", "社会保険料", "寄付", "補助金",
                           "修繕", "会議",     "保険",   "雑費", "研修",       "広報"};
    for (const char* w : words)
        for (int month = 1; month <= 12; ++month)
            descriptions << QStringLiteral("%1／%2月分").arg(QString::fromUtf8(w)).arg(month);
    for (const char* w : words)
        descriptions << QString::fromUtf8(w) << QStringLiteral("%1　支払い").arg(QString::fromUtf8(w));
    descriptions << QString();

    Transaction tx(aaa);
    Statement insert = aaa.prepare(QStringLiteral(
        "INSERT INTO \"denpyou1\" "
        "(\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\",\"LHcode\",\"RHcode\",\"Lkingaku\","
        "\"Rkingaku\",\"tekiyou1\",\"tekiyou2\",\"LflgS\",\"RflgS\",\"FlgT\",\"FlgU\",\"FlgV\",\"FlgW\") "
        "VALUES "
        "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,NULL,NULL,NULL,?11,?12,?13,NULL)"));
    const QDate start(2015, 4, 1);
    long long sNo = 0;
    int written = 0;
    // Counts lines, not vouchers. A compound voucher adds two lines, so the journal can end one
    // line past journalLines, for example 99,999 + 2 = 100,001.
    while (written < m_shape.journalLines) {
        ++sNo;
        // Offsets 0..365 from 2015-04-01 reach 2016-03-31 at most, since the leap day 2016-02-29
        // falls inside the range.
        const QString date =
            start.addDays(std::uniform_int_distribution<int>(0, 365)(random)).toString(Qt::ISODate);
        const int u = percent();
        // With 50 / 20 / 5 units: u < 50 gives unit 1, 50..69 gives common unit 0, and the rest
        // gives 2 + u % 4 (u = 73 gives unit 3). With a single unit, the rest stays with unit 1.
        const int unit = u < m_shape.unit1Percent                           ? 1
                         : u < m_shape.unit1Percent + m_shape.commonPercent ? 0
                         : m_shape.units < 2                                ? 1
                                                                            : 2 + u % (m_shape.units - 1);
        const int flgU = percent() < 5 ? 1 : 0;
        const int flgV = percent() < 3 ? 1 : 0;
        const QString text =
            descriptions[std::uniform_int_distribution<qsizetype>(0, descriptions.size() - 1)(random)];
        // Amounts run from 1,000 to 500,000 in steps of 1,000.
        const long long amount = std::uniform_int_distribution<long long>(1, 500)(random) * 1000;
        struct Line {
            Account l, r;
            QString lh, rh;
            long long left, right;
        };
        std::vector<Line> lines;
        // Shares: 35 % expense paid, 25 % income received, 10 % expense on payable, 10 % payable
        // paid from bank, 5 % bank to cash, 5 % special asset, 3 % transfer, and the rest
        // compound. An empty pool passes its share to the next branch.
        const int kind = percent();
        // Cash funds 30 % of vouchers, the bank the rest.
        const Account& fund = percent() < 30 ? p.cash : p.bank;
        if (kind < 35) {
            const Account& e = pick(p.expense);
            lines.push_back({e, fund, {}, subOf(fund), amount, amount});
        } else if (kind < 60) {
            lines.push_back({fund, pick(p.income), subOf(fund), {}, amount, amount});
        } else if (kind < 70) {
            lines.push_back({pick(p.expense), p.payable, {}, subOf(p.payable), amount, amount});
        } else if (kind < 80) {
            lines.push_back({p.payable, p.bank, subOf(p.payable), subOf(p.bank), amount, amount});
        } else if (kind < 85) {
            lines.push_back({p.bank, p.cash, subOf(p.bank), {}, amount, amount});
        } else if (kind < 90 && !p.specialAssets.empty()) {
            const Account& s = pick(p.specialAssets);
            lines.push_back({s, p.bank, subOf(s), subOf(p.bank), amount, amount});
        } else if (kind < 93 && !p.transfers.empty()) {
            const Account& t = p.transfers.front();
            lines.push_back({t, pick(p.income), subOf(t), {}, amount, amount});
        } else {
            // A compound voucher on split lines: two expenses paid in one amount.
            const Account& e1 = pick(p.expense);
            const Account& e2 = pick(p.expense);
            // Split voucher: the first line credits amount + 1000 against a debit of amount, and
            // the second debits the missing 1000 with no credit account, so both sides balance.
            lines.push_back({e1, fund, {}, subOf(fund), amount, amount + 1000});
            lines.push_back({e2, Account{}, {}, {}, 1000, 0});
        }
        // Sub_No restarts at 1 for each voucher.
        long long subNo = 0;
        for (const auto& l : lines) {
            insert.bindInt(1, sNo)
                .bindInt(2, ++subNo)
                .bindText(3, date)
                .bindText(4, l.l.code)
                .bindText(5, l.r.code);
            insert.bindText(6, l.lh)
                .bindText(7, l.rh)
                .bindInt(8, l.left)
                .bindInt(9, l.right)
                .bindText(10, text);
            // Parameters 11..13 fill FlgT (the unit, 0 for common), FlgU and FlgV; tekiyou2,
            // LflgS, RflgS and FlgW are written as NULL by the statement.
            insert.bindInt(11, unit).bindInt(12, flgU).bindInt(13, flgV);
            insert.run();
            ++written;
        }
    }
    // All lines are committed in one transaction.
    tx.commit();
}

} // namespace k9::bench
