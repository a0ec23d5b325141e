// SPDX-License-Identifier: GPL-3.0-or-later
// A data folder for the receipt and payment statements: units 0..5, a small common chart with
// every class a statement tells apart (cash, a deposit with sub-accounts, a liability, an
// expense heading with an ordinary expense and a run of small accounts under a 小科目計 line, an
// income heading with an income), each unit's budget in Mkamoku, and journal lines written
// directly.
#pragma once

#include "store/database.h"
#include "support/fixture.h"

#include <QDate>
#include <QVariant>

namespace k9::test {

struct CyosyoFixture : SessionFixture {
    struct Account {
        const char* code;
        const char* name;
        int a, b, c, e;
    };

    CyosyoFixture() {
        session.fiscalYearStart = QDate(2015, 4, 1);
        const char* units[] = {"合　計", "本　部", "事　業", "収　益", "病院会計", "その他"};
        for (int u = 0; u < 6; ++u)
            session.aaa.insertRow("BUMON",
                                  {{"code", u}, {"Bumonmei", QString::fromUtf8(units[u])}, {"F1", 1}});
        const Account accounts[] = {
            {"10000", "【資産の部】", 9, 1, 0, 0},         {"11100", "　　現　金", 0, 1, 0, 0},
            {"11200", "　　普通預金", 0, 1, 0, 0},         {"21100", "　　未払金", 0, 1, 1, 0},
            {"50000", "事業費／事業費支出", 3, 2, 0, 0},   {"51000", "　人件費", 2, 2, 0, 0},
            {"51100", "　　給料手当／給　料", 0, 2, 0, 0}, {"52000", "　旅費交通費", 2, 2, 0, 0},
            {"52100", "　　旅費計", 1, 2, 0, 0},           {"52110", "　　　電車賃", 0, 2, 0, 1},
            {"52120", "　　　宿泊費", 0, 2, 0, 1},         {"70000", "会費収入", 3, 2, 1, 0},
            {"71000", "　会費収入", 2, 2, 1, 0},           {"71100", "　　正会員会費", 0, 2, 1, 0},
            {"71110", "　　　入会金", 0, 2, 1, 1},
        };
        for (const auto& a : accounts)
            session.aaa.insertRow("kamoku", {{"code", a.code},
                                             {"科目名", QString::fromUtf8(a.name)},
                                             {"FlgA", a.a},
                                             {"FlgB", a.b},
                                             {"FlgC", a.c},
                                             {"FlgE", a.e == 0 ? QVariant() : QVariant(a.e)}});
        session.aaa.insertRow(
            "hojokamoku",
            {{"kamoku_CD", "11200"}, {"hojo_CD", "001"}, {"補助科目名", QStringLiteral("第一 銀行")}});
    }

    void budget(int unit, const QString& code, long long yen, int flgC) {
        session.aaa.insertRow("Mkamoku", {{"B_ID", unit}, {"code", code}, {"予算", yen}, {"FlgC", flgC}});
    }

    // One journal line; a blank code leaves its side and amount empty.
    void line(long long sNo, long long subNo, int unit, const QString& lcode, long long lyen,
              const QString& rcode, long long ryen, const QDate& date = QDate(2015, 5, 1),
              const QString& text1 = {}, const QString& text2 = {}, const QString& lh = {},
              const QString& rh = {}) {
        session.aaa.insertRow("denpyou1", {{"SNo", sNo},
                                           {"Sub_No", subNo},
                                           {"hizuke", date},
                                           {"Lcode", lcode},
                                           {"Rcode", rcode},
                                           {"LHcode", lh},
                                           {"RHcode", rh},
                                           {"Lkingaku", lcode.isEmpty() ? QVariant() : QVariant(lyen)},
                                           {"Rkingaku", rcode.isEmpty() ? QVariant() : QVariant(ryen)},
                                           {"tekiyou1", text1},
                                           {"tekiyou2", text2},
                                           {"FlgT", unit}});
    }
};

} // namespace k9::test
