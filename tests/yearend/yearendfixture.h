// SPDX-License-Identifier: GPL-3.0-or-later
// A small corporation for the year-end tests: a program folder, the data folder "2015/" (fiscal
// year from 1 April 2015) on the standard chart, two units in the total ("本部", "事業") and a
// subtotal column, opening balances keyed for both units, and a few vouchers of the year with
// two after the boundary.
#pragma once

#include "app/batch.h"
#include "app/batchtotals.h"
#include "app/init.h"
#include "app/unitregister.h"
#include "chart/chartsync.h"
#include "journal/journalimport.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/prompter.h"
#include "store/session.h"
#include "support/fixture.h"
#include "yearend/openingimport.h"

#include <QDir>
#include <QTextStream>
#include <ostream>

// Lets gtest print QString values in failure messages as quoted UTF-8; it is static in a header,
// so files that never use it would otherwise warn.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace k9::test {

struct YearEndFixture {
    // Falls after boundary(), so the session runs in the next fiscal year; vouchers dated
    // 2016/04/02 and 2016/04/05 lie past the boundary, and 10003 falls on the boundary day itself.
    static QDate today() { return QDate(2016, 4, 20); }
    static QDate boundary() { return QDate(2016, 3, 31); }

    TempFolders folders;
    // Declared after folders so the temporary folders already exist when this is initialised;
    // reordering the members would read folders before it is built.
    QString appDir = folders.appDir();
    Session session;

    // Unit 1: cash, an ordinary account with two bank sub-accounts, an endowment deposit
    // whose sub-account 921 feeds the net-asset line 30200, a payable and the net assets.
    static constexpr const char* kUnit1 = "code,hojo_CD,期首繰越\n"
                                          "10100,,500000\n"
                                          "10120,001,1000000\n"
                                          "10120,002,200000\n"
                                          "10350,921,3000000\n"
                                          "20100,,100000\n"
                                          "30130,,3000000\n"
                                          "30300,,1600000\n";
    // Unit 2 has no header line; it balances too: 200000 + 300000 = 500000 on 30300.
    static constexpr const char* kUnit2 = "10100,,200000\n10210,,300000\n30300,,500000\n";

    // With withBooks false only the units and chart are set up, with no opening balances or
    // vouchers.
    explicit YearEndFixture(bool withBooks = true) {
        // The data folder must exist before the session can open it.
        initDataFolder(appDir, QStringLiteral("2015/"), QDate(2015, 6, 1));
        openBatchSession(session, appDir, QStringLiteral("2015/"), today());
        const char* names[] = {"本部", "事業", "小計"};
        const int kinds[] = {1, 1, 2};
        // Unit rows are matched by "code" = u, so names[u - 1] and kinds[u - 1] go to units 1 to
        // 3.
        for (int u = 1; u <= 3; ++u)
            session.aaa.updateRows(QStringLiteral("BUMON"),
                                   {{QStringLiteral("Bumonmei"), QString::fromUtf8(names[u - 1])},
                                    {QStringLiteral("F1"), kinds[u - 1]}},
                                   QStringLiteral("\"code\"=?1"), {u});
        ensureUnitRows(session);
        copyTemplateChart(session, 0);
        // Runs only after both the unit rows and the template chart are in place.
        syncChartToUnits(session.aaa, session.www, UnitSubAccountNames::Common);
        if (!withBooks)
            return;
        // Unit 1 balances: assets 500000 + 1000000 + 200000 + 3000000 = 4700000 against 100000 +
        // 3000000 + 1600000.
        openings(1, kUnit1);
        openings(2, kUnit2);
        // FlgT carries the unit, 1 for the 1xxxx vouchers and 2 for the 2xxxx ones; voucher 10004
        // spans two rows, so 10000 of unit 1 and 1000 of unit 2 fall after the boundary.
        vouchers({"10001,1,2015/05/10,10100,41310,,,100000,100000,会費,,0,0,1,0,0,0",
                  "10002,1,2015/09/01,51050,10100,,,30000,30000,旅費,,0,0,1,0,0,0",
                  "10003,1,2016/03/31,10120,41810,001,,5000,5000,利息,,0,0,1,0,0,0",
                  "10004,1,2016/04/02,51050,10100,,,7000,7000,新年度の旅費,,0,0,1,0,0,0",
                  "10004,2,2016/04/02,51060,10100,,,3000,3000,新年度の郵送,,0,0,1,0,0,0",
                  "20001,1,2015/06/01,10100,41410,,,250000,250000,事業収益,,0,0,2,0,0,0",
                  "20002,1,2016/04/05,10100,41410,,,1000,1000,新年度の収益,,0,0,2,0,0,0"});
    }

    void openings(int unit, const char* csv) {
        // The CSV is encoded as CP932 before import, the same as the voucher file.
        yearend::importOpeningBalancesCsv(session.aaa, unit, cp932::encode(QString::fromUtf8(csv)),
                                          QStringLiteral("opening.csv"));
    }

    void vouchers(std::initializer_list<const char*> lines) {
        QStringList all{
            QStringLiteral("\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\",\"LHcode\",\"RHcode\","
                           "\"Lkingaku\",\"Rkingaku\",\"tekiyou1\",\"tekiyou2\",\"LflgS\",\"RflgS\","
                           "\"FlgT\",\"FlgU\",\"FlgV\",\"FlgW\"")};
        for (const char* l : lines)
            all << QString::fromUtf8(l);
        // Every row, the last included, ends in CRLF.
        importJournalCsv(session.aaa,
                         cp932::encode(all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    QVariant data(const QString& sql, const std::vector<QVariant>& params = {}) {
        // Returns the single value of the query, with params bound to ?1, ?2 and so on.
        return session.aaa.scalar(sql, params);
    }
    Money opening(int unit, const char* code) {
        // TRIM lets codes stored with padding still match; opening(1, "10100") gives 500000 from
        // kUnit1.
        return Money::fromVariant(
            data(QStringLiteral("SELECT \"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND "
                                "TRIM(\"code\")=?2"),
                 {unit, QString::fromUtf8(code)}));
    }

    struct BatchRun {
        int rc = 0;
        QString err;
        QStringList messages;
    };
    // Runs the batch against the fixed today() and collects the exit code, the error text and
    // every prompter message.
    BatchRun batch(const QStringList& args) {
        RecordingPrompter prompter;
        QString err;
        QTextStream stream(&err);
        BatchRun run;
        run.rc = runBatch(appDir, args, prompter, stream, today());
        // QTextStream buffers, so it is flushed before err is read.
        stream.flush();
        run.err = err;
        run.messages = prompter.texts();
        return run;
    }
};

} // namespace k9::test
