// SPDX-License-Identifier: GPL-3.0-or-later
// The screens a bookkeeper walks through speak Japanese: no caption, label, button, tab or
// grid heading of the main window, 部門登録, 権限設定, 勘定科目設定, 試算表, 月別集計, 予算設定 and
// 按分比の設定 reads one of the English words the toolkit or a stored column name left behind
// ("code", "from", "to", "Pages", "Folder"); neither do the toolkit's print dialog and the
// file dialog's folder type once the program's translations are installed.
#include "app/ui/mainform.h"
#include "app/ui/menuscreens.h"
#include "app/ui/tbumon.h"
#include "app/ui/tkengen.h"
#include "app/ui/translations.h"
#include "app/ui/tyosan.h"
#include "app/unitfixture.h"
#include "budget/budgetfixture.h"
#include "chart/chartfixture.h"
#include "chart/ui/tkamoku.h"
#include "engine/runtotals.h"
#include "engine/ui/tanbunsette.h"
#include "reports/trialbalancefixture.h"
#include "reports/ui/tshisanhyou1.h"
#include "reports/ui/ttukibetu.h"
#include "store/prompter.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace k9 {
namespace {

const QStringList kEnglishWords = {"code", "from", "to", "Pages", "Folder"};

// Every text the window shows as a caption: labels, buttons, group titles, tab titles and
// the horizontal headings of its grids.
QStringList shownTexts(QWidget& window) {
    QStringList texts;
    for (const QLabel* l : window.findChildren<QLabel*>())
        texts << l->text();
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        texts << b->text();
    for (const QGroupBox* g : window.findChildren<QGroupBox*>())
        texts << g->title();
    for (const QTabWidget* t : window.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i);
    for (const QAbstractItemView* v : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* m = v->model();
        if (!m)
            continue;
        for (int c = 0; c < m->columnCount(); ++c)
            texts << m->headerData(c, Qt::Horizontal).toString();
    }
    return texts;
}

// The texts that are one of the English words (mnemonic marks and a trailing colon aside).
QStringList englishTexts(const QStringList& texts) {
    QStringList found;
    for (QString text : texts) {
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        for (const QString& word : kEnglishWords)
            if (text.compare(word, Qt::CaseInsensitive) == 0)
                found << text;
    }
    return found;
}

void checkWindow(QWidget& window, const char* name) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList texts = shownTexts(window);
    QVERIFY2(!texts.isEmpty(), name);
    const QStringList english = englishTexts(texts);
    QVERIFY2(english.isEmpty(),
             qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(name), english.join(", "))));
}

} // namespace

class ScreenWordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installToolkitTranslations(*QCoreApplication::instance()); }

    void mainWindowUnitRegisterAndAccessCodes() {
        test::UnitFolder folder;
        RecordingPrompter prompter;
        TMainForm main(folder.session, prompter, defaultMenuScreens());
        checkWindow(main, "main window");
        TBumon units(folder.session, prompter);
        checkWindow(units, "部門登録");
        TKengen codes(folder.session, prompter);
        checkWindow(codes, "権限設定");
    }

    void chartOfAccounts() {
        test::ChartFolders f;
        RecordingPrompter prompter;
        Tkamoku chart(f.session, prompter);
        checkWindow(chart, "勘定科目設定");
    }

    void trialBalanceAndMonthlyTotals() {
        test::TrialBalanceUnit unit;
        unit.runYear();
        RecordingPrompter prompter;
        Tshisanhyou1 trial(unit.session, prompter);
        trial.resize(1280, 720);
        checkWindow(trial, "試算表");
        storeMonthlyPeriod(unit.session, {QDate(), QDate(2015, 9, 30), 0, 0});
        Ttukibetu monthly(unit.session, prompter);
        checkWindow(monthly, "月別集計");
    }

    void budget() {
        test::BudgetUnits units;
        Session& s = units.session;
        s.aaa.run(QStringLiteral("INSERT INTO \"Head\"(\"会計期首\") VALUES('2015-04-01')"));
        s.fiscalYearStart = QDate(2015, 4, 1);
        s.currentUnit = 2;
        s.currentUnitText = QStringLiteral("2");
        s.currentUnitName = QStringLiteral("事業会計");
        s.unitKind = {1, 1, 1, 0};
        RecordingPrompter prompter;
        Tyosan screen(s, prompter);
        screen.resize(1200, 700);
        checkWindow(screen, "予算設定");
    }

    void allocation() {
        test::ChartFolders f;
        RecordingPrompter prompter;
        Tanbunsette screen(f.session, prompter);
        checkWindow(screen, "按分比の設定");
    }

    // The toolkit's print dialog (opened from every print preview) and the type the file
    // dialogs show for a folder.
    void toolkitPrintAndFileDialogs() {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        checkWindow(dialog, "印刷");
        dialog.reject();

        QTemporaryDir dir;
        const QString type = QAbstractFileIconProvider().type(QFileInfo(dir.path()));
        QVERIFY2(englishTexts({type}).isEmpty(), qPrintable(type));
        QCOMPARE(type, QStringLiteral("フォルダ"));
    }
};

} // namespace k9

QTEST_MAIN(k9::ScreenWordsTest)
#include "screenwords_test.moc"
