// SPDX-License-Identifier: GPL-3.0-or-later
// The vouchers the forms of the work table are printed from: a receipt into a deposit with a
// sub-account, a salary payment, a small account paid in cash, a compound line whose sides
// differ (a transfer), a refund of unit 4 and a payment of unit 5; budgets of unit 1; the
// settings a user fills in (titles with a blank one, the year, the addressee, a note of two
// lines, the three name pairs).
#pragma once

#include "statements/cyosyo.h"
#include "statements/cyosyofixture.h"

namespace k9::test {

struct CyosyoWorkFormsFixture : CyosyoFixture {
    CyosyoSettings settings;

    CyosyoWorkFormsFixture() {
        budget(1, "51100", 100000, 0);
        budget(1, "52110", 20000, 0);
        budget(1, "71100", 60000, 1);
        const QDate may1(2015, 5, 1), may2(2015, 5, 2);
        line(21, 1, 1, "11200", 30000, "71100", 30000, may1, "年会費", "山田太郎", "001", "");
        line(21, 2, 1, "51100", 12000, "11100", 12000, may1, "五月分給料", "佐藤花子");
        line(22, 1, 1, "52110", 800, "11100", 800, may2, "出張電車賃", "鈴木一郎");
        line(22, 2, 1, "51100", 5000, "21100", 4000, may2, "立替精算", "差額");
        line(23, 1, 4, "11100", 500, "51100", 500, may2, "旅費戻入", "田中次郎");
        line(23, 2, 5, "51100", 300, "11100", 300, may2, "雑支出", "その他");
        recreateCyosyoTable(session.www);

        settings.titles = {QStringLiteral("理事長"), QStringLiteral("常務理事"), QStringLiteral("事務局長"),
                           QStringLiteral("会計"),   QStringLiteral(""),         QStringLiteral("監事"),
                           QStringLiteral(""),       QStringLiteral("")};
        settings.year = QStringLiteral("2015年度");
        settings.addressee = QStringLiteral("○○商店　殿");
        settings.note = QStringLiteral("第一行の備考\n第二行の備考");
        settings.pairs[0].group = QStringLiteral("県職員組合");
        settings.pairs[0].person = QStringLiteral("甲野一郎");
        settings.pairs[1].group = QStringLiteral("連合会");
        settings.pairs[1].person = QStringLiteral("乙野二郎");
        settings.pairs[2].group = QStringLiteral("病院支部");
        settings.pairs[2].person = QStringLiteral("丙野三郎");
        settings.issueDate = QDate(2015, 5, 20);
        settings.fromNo = QStringLiteral("21");
        settings.toNo = QStringLiteral("23");
    }

    // The books of a print of `layout`, with the names a session would read.
    CyosyoContext context(int layout) {
        CyosyoSettings s = settings;
        s.layout = layout;
        CyosyoContext ctx = readCyosyoContext(session, s);
        ctx.corporationName = QStringLiteral("公益財団法人テスト協会");
        ctx.facilityName = QStringLiteral("本　部");
        return ctx;
    }
};

} // namespace k9::test
