// SPDX-License-Identifier: GPL-3.0-or-later
// TCalc1 on the work folder, and the year-end operations on the work copies and the journal.
#include "engine/tcalc1.h"

#include "engine/activitytotals.h"
#include "engine/engineerrors.h"
#include "engine/journalrenumber.h"
#include "engine/rollup.h"
#include "engine/unitjournal.h"
#include "engine/workstore.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/tabledefs.h"
#include "store/unitchart.h"

namespace k9 {
namespace {

// Builds the SET list that blanks every given column, e.g. {"借方","貸方"} gives the two quoted names
// each followed by =NULL, joined by a comma; each caller here passes a non-empty list.
QString blanks(const QStringList& columns) {
    QStringList sets;
    for (const auto& c : columns)
        sets << quoteId(c) + QStringLiteral("=NULL");
    return sets.join(',');
}

// 期首繰越 … 比.
QStringList openingThroughRatio() {
    // 期首繰越 must stay first: calcB1 drops it with mid(1) so balance-sheet lines can take it from
    // 残高合計 while the other seven are blanked.
    return {"期首繰越", "前残高", "借方", "貸方", "残高", "残高合計", "差異", "比"};
}

QStringList corrections() {
    return {"補正額１", "補正額２", "補正額３", "補正額４", "補正額５"};
}

} // namespace

void prepareWorkCopies(Session& session) {
    // Unit 0 or below returns before any cache scope is opened, so the work copies stay as they
    // are.
    if (session.currentUnit <= 0)
        return;
    totals::WorkCacheScope cache(session.www);
    loadUnitChart(session);
    buildUnitJournal(session);
}

void TCalc1::calcA(const QDate& start, const QDate& from, const QDate& to) {
    using namespace totals;
    Database& www = m_session.www;
    WorkCacheScope cache(www);
    Transaction tx(www);
    // Called after the transaction opens, so rebuilding the work copies and storing the figures
    // share one transaction on the work folder.
    prepareWorkCopies(m_session);
    const ChartRows chart = loadWorkChart(www);
    WorkJournalSource journal(www);
    ActivityTotals result =
        computeActivityTotals(chart, journal, Period::of(start, from, to),
                              {m_session.adjustingVoucherMode, m_session.unsettledVoucherMode});
    // The check comes before every store call, so a stopped run writes no figures.
    if (result.stopped())
        throw InvalidSubAccountError(result.faultyVouchers);
    storeAccountFigures(www, result.accounts);
    storeSubAccountFigures(www, result.subAccounts);
    storeDescriptionSummary(www, result.accounts, result.descriptions);
    tx.commit();
}

void TCalc1::calcC() {
    Database& www = m_session.www;
    Transaction tx(www);
    // Reads kamoku, finishes the lines in memory and writes them back in one transaction.
    totals::storeAccountFigures(www, totals::finishLines(totals::loadAccounts(www)));
    tx.commit();
}

void TCalc1::calcB1() {
    Database& www = m_session.www;
    Transaction tx(www);
    // Balance sheet: the closing balance becomes next year's opening balance.
    www.exec(QStringLiteral("UPDATE \"kamoku\" SET \"期首繰越\"=\"残高合計\",%1 WHERE \"FlgB\"=1")
                 .arg(blanks(openingThroughRatio().mid(1))));
    // Must follow the carry-over above: balance-sheet lines with FlgG 130 end the year with a
    // blank 期首繰越 instead.
    www.exec(QStringLiteral("UPDATE \"kamoku\" SET \"期首繰越\"=NULL WHERE \"FlgB\"=1 AND \"FlgG\"=130"));
    // Sub-accounts are matched to balance-sheet accounts by trimmed code; their 予算 is blanked as
    // well as every amount after 期首繰越.
    www.exec(QStringLiteral("UPDATE \"hojokamoku\" SET \"期首繰越\"=\"残高合計\",\"予算\"=NULL,%1 WHERE "
                            "TRIM(\"kamoku_CD\") IN (SELECT TRIM(\"code\") FROM \"kamoku\" WHERE \"FlgB\"=1)")
                 .arg(blanks(openingThroughRatio().mid(1))));
    // Activity lines: this year's result becomes next year's budget.
    QStringList activityBlanks = QStringList{"注記２"} + corrections() +
                                 QStringList{"次年度予算", "前年度予算", "予算増減額", "予算増減額２"} +
                                 openingThroughRatio();
    // In one UPDATE every SET expression reads the row's old values, so 残高合計 is copied into both
    // budgets before the same statement blanks it.
    www.exec(QStringLiteral(
                 "UPDATE \"kamoku\" SET \"当初予算\"=\"残高合計\",\"予算\"=\"残高合計\",\"注記\"=\"注記２\","
                 "%1 WHERE \"FlgB\"=2")
                 .arg(blanks(activityBlanks)));
    // Sub-accounts of activity accounts carry nothing forward: their budget and all eight columns
    // from 期首繰越 to 比 are blanked.
    www.exec(QStringLiteral("UPDATE \"hojokamoku\" SET \"予算\"=NULL,%1 WHERE "
                            "TRIM(\"kamoku_CD\") IN (SELECT TRIM(\"code\") FROM \"kamoku\" WHERE \"FlgB\"=2)")
                 .arg(blanks(openingThroughRatio())));
    // Fund statement: the next-year budget becomes the budget.
    QStringList fundBlanks = QStringList{"注記２"} + corrections() +
                             QStringList{"次年度予算", "予算増減額", "予算増減額２"} + openingThroughRatio();
    // Same old-value rule: 前年度予算 takes the old 予算, and 次年度予算 is read into 当初予算 and 予算 while it is
    // blanked.
    www.exec(QStringLiteral("UPDATE \"kamoku2\" SET \"前年度予算\"=\"予算\",\"当初予算\"=\"次年度予算\","
                            "\"予算\"=\"次年度予算\",\"注記\"=\"注記２\",%1 WHERE \"FlgB\"=2")
                 .arg(blanks(fundBlanks)));
    tx.commit();
}

QStringList TCalc1::calcB2(const QDate& cutoff) {
    Database& aaa = m_session.aaa;
    Transaction tx(aaa);
    // The cutoff is inclusive: lines dated on it are deleted too.
    aaa.run(QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"hizuke\"<=?1"), {cutoff});
    // Renumbering runs on what the delete left, inside the same transaction on the data folder.
    const RenumberResult result =
        renumberJournalByDate(aaa, m_session.voucherNumbering, m_session.maxUnitIndex);
    tx.commit();
    return result.unknownUnitLines;
}

} // namespace k9
