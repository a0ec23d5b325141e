// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/ui/tbumonbetu.h"

#include "engine/consolidation.h"
#include "engine/ui/perioddialog.h"
#include "statements/ui/tbumonpform.h"
#include "statements/ui/tcyuki.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/printchoices.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace k9 {

// The tab order here has to follow BreakdownTab's order, because tabTable and currentBreakdownTab
// cast a tab index straight to that enum. By default m_runScreen runs each dialog modally with
// exec, until setScreenRunner replaces it.
Tbumonbetu::Tbumonbetu(Session& session, Prompter& prompter, QWidget* parent)
    : ReportTabsScreen(session, prompter,
                       {.objectName = QStringLiteral("Tbumonbetu"),
                        .tabCaptions = {breakdownTabCaption(BreakdownTab::BalanceSheet),
                                        breakdownTabCaption(BreakdownTab::NetAssets),
                                        breakdownTabCaption(BreakdownTab::Funds),
                                        breakdownTabCaption(BreakdownTab::Budget),
                                        breakdownTabCaption(BreakdownTab::NextBudget)},
                        .zeroChoice = true,
                        // 科目ｺｰﾄﾞ and 科目名 stay in place while the columns of the units scroll.
                        .frozenColumns = 2},
                       parent),
      m_presenter(defaultReportPresenter()), m_runScreen([](QDialog& d) { d.exec(); }) {
    setWindowTitle(dataPathCaption(session.dataPath));
    auto* print = screenButton(QStringLiteral("印　　刷"), QStringLiteral("print"), this);
    auto* footnotes = screenButton(QStringLiteral("決算書脚注"), QStringLiteral("footnotes"), this);
    setTopRow({periodLabel(), exportButton(), print, footnotes, zeroBox()});
    connect(print, &QPushButton::clicked, this, &Tbumonbetu::openPrintDialog);
    connect(footnotes, &QPushButton::clicked, this, &Tbumonbetu::openFootnotes);
    // Loads the figures only after the top row and its buttons are in place.
    reload();
}

// The breakdown is read again from the session and kept for tabTable and the print dialog. The
// period returned is the breakdown's own from and to dates.
std::pair<QDate, QDate> Tbumonbetu::readFigures() {
    m_breakdown = loadBreakdown(m_session);
    return {m_breakdown.from, m_breakdown.to};
}

// Builds the tab from the cached m_breakdown only, so it shows whatever the last readFigures
// loaded.
ReportTable Tbumonbetu::tabTable(int tab, bool showZeroLines) const {
    return breakdownTable(m_breakdown, static_cast<BreakdownTab>(tab), showZeroLines);
}

void Tbumonbetu::openFootnotes() {
    Tcyuki editor(m_session, m_prompter, this);
    m_runScreen(editor);
}

// The dialog gets the cached breakdown and opens on the tab now shown. The presenter set on this
// screen is passed on, so printing goes through it.
void Tbumonbetu::openPrintDialog() {
    TBumonPForm dialog(m_session, m_prompter, m_breakdown, currentBreakdownTab(), this);
    dialog.setReportPresenter(m_presenter);
    m_runScreen(dialog);
}

void openBreakdown(QWidget* parent, Session& session, Prompter& prompter) {
    try {
        StepProgress progress(parent, QStringLiteral("科目の併合処理"), QStringLiteral("合計処理中です。"),
                              100, QStringLiteral("consolidationProgress"));
        consolidateFromRegister(
            session, [&](int done, int of) { progress.setStep(of > 0 ? done * 100 / of : 0); },
            kScreenTotalJournal);
        progress.finish();
    } catch (const EmptyTotalError& e) {
        prompter.message(e.message(), MessageIcon::Warning);
        return;
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
        return;
    }
    PeriodDialog period(PeriodDialog::Variant::Breakdown, session, prompter, parent);
    // The breakdown is computed inside the dialog's run, so an accepted dialog leads to a screen
    // that reads the freshly computed figures.
    period.setRun([&session](const PeriodChoice& choice) { runBreakdown(session, choice); });
    if (period.exec() != QDialog::Accepted)
        return;
    Tbumonbetu screen(session, prompter, parent);
    screen.exec();
}

} // namespace k9
