// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/ui/tkessansyo1.h"

#include "statements/statementsprint.h"
#include "statements/ui/tcyuki.h"
#include "statements/ui/tkessansyopform.h"
#include "statements/ui/tzaisan.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/printchoices.h"
#include "widgets/reportgrid.h"
#include "widgets/spreadsheetexport.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace k9 {

// The tab captions follow the StatementKind order (balance sheet, net assets, funds) because
// currentStatement, setCurrentStatement, grid and tabTable cast between tab index and
// StatementKind. Until setScreenRunner replaces it, m_runScreen runs each child dialog with exec,
// so the opening methods return only after that dialog closes.
Tkessansyo1::Tkessansyo1(Session& session, Prompter& prompter, QWidget* parent)
    : ReportTabsScreen(session, prompter,
                       {.objectName = QStringLiteral("Tkessansyo1"),
                        .tabCaptions = {statementCaption(StatementKind::BalanceSheet),
                                        statementCaption(StatementKind::NetAssets),
                                        statementCaption(StatementKind::Funds)},
                        // "する" at first: every line shows, and the choice says so.
                        .zeroChoice = true},
                       parent),
      m_presenter(defaultReportPresenter()), m_runScreen([](QDialog& d) { d.exec(); }) {
    auto* footnotes = screenButton(QStringLiteral("決算書脚注"), QStringLiteral("footnotes"), this);
    auto* print = screenButton(QStringLiteral("印　　刷"), QStringLiteral("print"), this);
    print->setToolTip(QStringLiteral("貸借対照表は小科目以上、収支計算書は中科目以上の印刷"));
    auto* inventory = screenButton(QStringLiteral("財産目録"), QStringLiteral("inventory"), this);
    auto* gap = new QWidget(this);
    gap->setFixedWidth(16);
    setTopRow({periodLabel(), gap, footnotes, print, exportButton(), inventory, zeroBox()});

    connect(footnotes, &QPushButton::clicked, this, &Tkessansyo1::openFootnotes);
    connect(print, &QPushButton::clicked, this, &Tkessansyo1::openPrintDialog);
    connect(inventory, &QPushButton::clicked, this, &Tkessansyo1::openInventory);

    reload();
}

// The whole Statements value is replaced from the session's www store, so nothing from the
// previous load survives. Its from and to dates go back to the base screen for the period label.
std::pair<QDate, QDate> Tkessansyo1::readFigures() {
    m_st = loadStatements(m_session.www);
    return {m_st.from, m_st.to};
}

// The tab index is cast straight to StatementKind, so tab 0 gives the balance sheet, 1 net assets
// and 2 funds. The zero-line choice of the top row passes through as showZeroLines.
ReportTable Tkessansyo1::tabTable(int tab, bool showZeroLines) const {
    return statementTable(m_st, static_cast<StatementKind>(tab), {.showZeroLines = showZeroLines});
}

// The editor lives on this method's stack, so it must not outlive the runner call; with the
// default exec runner that holds.
void Tkessansyo1::openFootnotes() {
    Tcyuki editor(m_session, m_prompter, this);
    m_runScreen(editor);
}

// PropertyInventory is built inside the guarded lambda, so the optional carries it out. The
// optional is dereferenced only when guard returns true; a false result ends the method before
// Tzaisan is made.
void Tkessansyo1::openInventory() {
    std::optional<PropertyInventory> inventory;
    if (!m_prompter.guard([&] { inventory.emplace(PropertyInventory::open(m_session, m_prompter)); }))
        return;
    // The inventory is moved into Tzaisan, which owns it from here. It gets this screen's
    // presenter, so its printouts are shown the same way.
    Tzaisan screen(m_session, m_prompter, std::move(*inventory), this);
    screen.setReportPresenter(m_presenter);
    m_runScreen(screen);
}

void Tkessansyo1::openPrintDialog() {
    // The dialog keeps a reference to m_st, so m_st must not change while it is open. Its
    // statement choice starts on the current tab.
    TkessansyoPForm dialog(m_session, m_prompter, m_st, currentStatement(), this);
    dialog.setReportPresenter(m_presenter);
    m_runScreen(dialog);
}

} // namespace k9
