// SPDX-License-Identifier: GPL-3.0-or-later
// The fund ledger screen on the small unit after a full-year run: the ledger of 会費収入 with
// its boxes, the voucher correction (the ledger and its balance follow the corrected amount),
// the printout of the shown line and of every line, a correction asked on a row without
// a voucher, a total line chosen, and the line shown last remembered for the next opening.
#include "ledgers/ui/tmotocyou2.h"
#include "output/reporttablemodel.h"
#include "reports/trialbalancefixture.h"
#include "store/prompter.h"

#include <QTableView>
#include <QtTest>

using namespace k9;

namespace {

struct Screen {
    test::TrialBalanceUnit unit;
    RecordingPrompter prompter;
    std::vector<ReportDocument> shown;
    std::unique_ptr<Tmotocyou2> screen;

    Screen() {
        unit.runYear();
        screen = std::make_unique<Tmotocyou2>(unit.session, prompter);
        screen->setPickOnFirstShow(false);
        screen->setReportPresenter([this](QWidget*, const ReportDocument& doc) { shown.push_back(doc); });
    }
};

} // namespace

class Tmotocyou2Test : public QObject {
    Q_OBJECT
private slots:
    void showsTheLedgerOfALine();
    void correctionShowsAtOnce();
    void printsTheShownLineAndEveryLine();
    void totalLineCanBeChosen();
    void nextOpeningStartsOnTheLastLineShown();
};

void Tmotocyou2Test::showsTheLedgerOfALine() {
    Screen s;
    s.screen->showLine(100);
    QCOMPARE(s.screen->model()->rowCount(), 6);
    QCOMPARE(s.screen->countText(), QStringLiteral("2"));
    QCOMPARE(s.screen->totalTexts(), (QStringList{"0", "500", "500"}));
    QCOMPARE(s.screen->model()->index(0, 3).data().toString(), QStringLiteral("繰り越し"));
    QCOMPARE(s.screen->model()->index(1, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(s.screen->model()->index(5, 6).data().toString(), QStringLiteral("500"));
    QVERIFY(s.prompter.shown.empty());
}

void Tmotocyou2Test::correctionShowsAtOnce() {
    Screen s;
    s.screen->showLine(100);
    s.screen->grid()->selectRow(0);
    s.screen->correctVoucher();
    QCOMPARE(s.prompter.shown.size(), std::size_t(1));
    QCOMPARE(s.prompter.shown[0].text, QStringLiteral("選択行には伝票が存在しません。"));
    int asked = 0;
    s.screen->setVoucherEditor([&](QWidget*, int voucher) {
        asked = voucher;
        s.unit.session.aaa.run(
            QStringLiteral("UPDATE \"denpyou1\" SET \"Lkingaku\"=400,\"Rkingaku\"=400 WHERE \"SNo\"=1"));
    });
    s.screen->grid()->selectRow(1);
    s.screen->correctVoucher();
    QCOMPARE(asked, 1);
    QCOMPARE(s.screen->totalTexts(), (QStringList{"0", "600", "600"}));
}

void Tmotocyou2Test::printsTheShownLineAndEveryLine() {
    Screen s;
    s.screen->showLine(100);
    s.screen->printLedgers({}, {});
    QCOMPARE(s.shown.size(), std::size_t(1));
    QVERIFY(s.shown[0].header.title.startsWith(QStringLiteral("資金収支元帳　【")));
    QCOMPARE(s.shown[0].header.subtitle, QStringLiteral("科目コード　100"));
    s.screen->printLedgers({.scope = ledger::FundPrintScope::All, .printEmpty = false}, {});
    QCOMPARE(s.shown.size(), std::size_t(2));
    QStringList groups;
    for (const auto& row : s.shown[1].rows)
        if (!groups.contains(row.group))
            groups << row.group;
    QCOMPARE(groups, (QStringList{"100", "300"})); // 会費収入 and 消耗品費支出 have postings
}

// 科目選択 answered with the total line 収入計: the screen shows its carry-forward (the members'
// 前残高 for a period from August), the month-00 subtotal and the total row, 件数 0.
void Tmotocyou2Test::totalLineCanBeChosen() {
    Screen s;
    s.unit.runYear("2015-08-01");
    s.screen->setLinePicker([](QWidget*, std::optional<long long>) { return std::optional<long long>(200); });
    s.screen->chooseLine();
    QVERIFY(s.screen->shown().has_value());
    QCOMPARE(s.screen->shown()->lineSNo, 200LL);
    QCOMPARE(s.screen->model()->rowCount(), 3);
    QCOMPARE(s.screen->countText(), QStringLiteral("0"));
    QCOMPARE(s.screen->totalTexts(), (QStringList{"0", "0", "500"}));
    QCOMPARE(s.screen->model()->index(0, 3).data().toString(), QStringLiteral("繰り越し"));
    QCOMPARE(s.screen->model()->index(0, 6).data().toString(), QStringLiteral("500"));
    s.screen->printLedgers({}, {});
    QCOMPARE(s.shown.size(), std::size_t(1));
    QCOMPARE(s.shown[0].header.subtitle, QStringLiteral("科目コード　200"));
    QVERIFY(s.prompter.shown.empty());
}

// The line shown last is remembered for the run: the next fund ledger's 科目選択 opens on it,
// and a picker closed without a choice leaves the screen empty.
void Tmotocyou2Test::nextOpeningStartsOnTheLastLineShown() {
    Screen s;
    std::optional<long long> openedOn = -1;
    s.screen->setLinePicker([&](QWidget*, std::optional<long long> near) {
        openedOn = near;
        return std::optional<long long>(300);
    });
    s.screen->chooseLine();
    QCOMPARE(openedOn, std::optional<long long>());
    QCOMPARE(s.screen->shown()->lineSNo, 300LL);
    s.screen.reset();

    Tmotocyou2 again(s.unit.session, s.prompter);
    again.setPickOnFirstShow(false);
    again.setLinePicker([&](QWidget*, std::optional<long long> near) {
        openedOn = near;
        return std::optional<long long>();
    });
    again.chooseLine();
    QCOMPARE(openedOn, std::optional<long long>(300));
    QVERIFY(!again.shown().has_value());
}

QTEST_MAIN(Tmotocyou2Test)
#include "tmotocyou2_test.moc"
