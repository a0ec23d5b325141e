// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/mainform.h"

#include "app/init.h"
#include "app/login.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/version.h"
#include "store/captions.h"
#include "store/prompter.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/units.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace k9 {
namespace {

// One radio entry per unit slot, indexed from 0 with entry 0 the total. The unit grid places ten
// per column.
constexpr int kUnitEntries = kUnitSlots;
constexpr int kButtonHeight = 40;
constexpr int kButtonWidth = 170;

// Same as the data-path dialog's helper: one string per line, with no wrapping.
QLabel* textLines(const QStringList& lines, QWidget* parent) {
    auto* label = new QLabel(lines.join(QLatin1Char('\n')), parent);
    label->setWordWrap(false);
    return label;
}

} // namespace

// Nothing is selected until activate runs; currentUnit -1 is the "no unit" value used throughout.
TMainForm::TMainForm(Session& session, Prompter& prompter, MenuScreens screens, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_prompter(prompter), m_screens(std::move(screens)) {
    setWindowTitle(programName());
    m_session.setCurrentUnit(-1, QString());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* banner = new QLabel(QStringLiteral("公益法人かなめ会計[K9]"), central);
    banner->setObjectName(QStringLiteral("banner"));
    QFont bannerFont = banner->font();
    bannerFont.setPointSizeF(bannerFont.pointSizeF() * 2.0);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    layout->addWidget(banner);

    auto* identity = new QHBoxLayout;
    m_corporationLabel = new QLabel(central);
    m_corporationLabel->setObjectName(QStringLiteral("corporationName"));
    QFont corpFont = m_corporationLabel->font();
    corpFont.setPointSizeF(corpFont.pointSizeF() * 1.4);
    m_corporationLabel->setFont(corpFont);
    identity->addWidget(m_corporationLabel, 1);
    auto* version = new QLabel(programVersionCaption(), central);
    version->setObjectName(QStringLiteral("versionLabel"));
    identity->addWidget(version);
    auto* about = new QPushButton(QStringLiteral("バージョン情報"), central);
    about->setObjectName(QStringLiteral("aboutButton"));
    about->setToolTip(QStringLiteral("プログラム名、バージョンとリリース日を表示します。"));
    connect(about, &QPushButton::clicked, this, &TMainForm::showAbout);
    identity->addWidget(about);
    layout->addLayout(identity);

    m_tabs = new QTabWidget(central);
    m_tabs->addTab(buildSettingsTab(), QStringLiteral("初期設定メニュー"));
    m_tabs->addTab(buildMainTab(), QStringLiteral("メインメニュー"));
    m_tabs->addTab(buildToolsTab(), QStringLiteral("補助作業メニュー"));
    // Set before currentChanged is connected, so tabChanged does not run during construction,
    // while no database is open yet.
    m_tabs->setCurrentIndex(MainTab);
    connect(m_tabs, &QTabWidget::currentChanged, this, &TMainForm::tabChanged);
    layout->addWidget(m_tabs, 1);

    setCentralWidget(central);
    // The builders above have created every member button and panel by this point, so
    // applyMenuState can use them. The entries start blank and the menu starts from its default
    // state.
    setUnitEntries({});
    applyMenuState();
    updateButtonStates();
}

// The rule supplies the caption and hint, and m_screens.offers decides availability. The lambda
// captures the index rather than a pointer, because later push_back calls may reallocate
// m_buttons.
QPushButton* TMainForm::addMenuButton(MenuButtonId id, void (TMainForm::*action)()) {
    const MenuButtonRule& rule = menuButtonRule(id);
    auto* button = new QPushButton(rule.caption);
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    if (!rule.hint.isEmpty())
        button->setToolTip(rule.hint);
    const size_t index = m_buttons.size();
    m_buttons.push_back({button, id, m_screens.offers(id), action});
    connect(button, &QPushButton::clicked, this, [this, index] { runMenuAction(m_buttons[index]); });
    return button;
}

// Two columns of four buttons. The stretch in column 2 and row 4 keeps the buttons at their size
// in the top left corner.
QWidget* TMainForm::buildSettingsTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    using enum MenuButtonId;
    grid->addWidget(addMenuButton(Settings, &TMainForm::openSettings), 0, 0);
    grid->addWidget(addMenuButton(OpeningBalances, &TMainForm::openOpeningBalances), 1, 0);
    grid->addWidget(addMenuButton(Budget, &TMainForm::openBudget), 2, 0);
    grid->addWidget(addMenuButton(PreviousYear, &TMainForm::openPreviousYear), 3, 0);
    grid->addWidget(addMenuButton(ChartOfAccounts, &TMainForm::openChartOfAccounts), 0, 1);
    grid->addWidget(addMenuButton(Allocation, &TMainForm::openAllocation), 1, 1);
    grid->addWidget(addMenuButton(UnitRegister, &TMainForm::openUnitRegister), 2, 1);
    grid->addWidget(addMenuButton(DataPath, &TMainForm::openDataPath), 3, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    return tab;
}

QWidget* TMainForm::buildMainTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    using enum MenuButtonId;

    auto* top = new QHBoxLayout;
    m_pathLabel = new QLabel(dataPathCaption(m_session.dataPath), tab);
    m_pathLabel->setObjectName(QStringLiteral("dataPathLabel"));
    top->addWidget(m_pathLabel, 1);
    auto* close = new QPushButton(QStringLiteral("終　　了"), tab);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setMinimumHeight(kButtonHeight);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(close);
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    m_unitBox = new QGroupBox(QStringLiteral("会計の選択"), tab);
    m_unitBox->setToolTip(QStringLiteral("処理したい会計を選択してください。"));
    m_unitGroup = new QButtonGroup(this);
    auto* unitGrid = new QGridLayout(m_unitBox);
    // Every entry as tall as a named one, so the list keeps its rows whatever is registered.
    const int entryHeight = QRadioButton(QStringLiteral("合　計")).sizeHint().height();
    for (int i = 0; i < kUnitEntries; ++i) {
        auto* entry = new QRadioButton(m_unitBox);
        entry->setMinimumHeight(entryHeight);
        entry->setObjectName(QStringLiteral("unitEntry%1").arg(i));
        entry->setToolTip(m_unitBox->toolTip());
        entry->setMinimumWidth(150);
        // The window filters each entry's events. eventFilter watches focus leaving the list,
        // which is when the selection is recorded through leaveUnitList.
        entry->installEventFilter(this);
        m_unitGroup->addButton(entry, i);
        // Row i % 10, column i / 10. For example, entry 13 sits at row 3 of column 1.
        unitGrid->addWidget(entry, i % 10, i / 10);
        m_unitEntries.push_back(entry);
    }
    unitGrid->setRowStretch(10, 1);
    connect(m_unitGroup, &QButtonGroup::idClicked, this, &TMainForm::unitClicked);
    body->addWidget(m_unitBox, 1);

    // The button column keeps its width whichever buttons the chosen unit shows.
    auto* side = new QWidget(tab);
    // Twice the button width plus 40, which is 380 pixels, whichever buttons are hidden.
    side->setFixedWidth(2 * kButtonWidth + 40);
    auto* buttons = new QVBoxLayout(side);
    buttons->setContentsMargins(0, 0, 0, 0);
    // These buttons and the report panel are kept in members because applyMenuState shows and
    // hides them per unit. The buttons added without a member stay visible.
    m_transferEntry = addMenuButton(TransferEntry, &TMainForm::openTransferEntry);
    m_cashEntry = addMenuButton(CashEntry, &TMainForm::openCashEntry);
    m_consolidation = addMenuButton(Consolidation, &TMainForm::runConsolidation);
    buttons->addWidget(m_transferEntry);
    buttons->addWidget(m_cashEntry);
    buttons->addWidget(m_consolidation);

    auto* reports = new QFrame(tab);
    reports->setObjectName(QStringLiteral("reportPanel"));
    reports->setFrameShape(QFrame::StyledPanel);
    auto* reportGrid = new QGridLayout(reports);
    reportGrid->addWidget(addMenuButton(GeneralLedger, &TMainForm::openGeneralLedger), 0, 0);
    reportGrid->addWidget(addMenuButton(FundLedger, &TMainForm::openFundLedger), 0, 1);
    reportGrid->addWidget(addMenuButton(TrialBalance, &TMainForm::openTrialBalance), 1, 0);
    reportGrid->addWidget(addMenuButton(MonthlyTotals, &TMainForm::openMonthlyTotals), 1, 1);
    reportGrid->addWidget(addMenuButton(Statements, &TMainForm::openStatements), 2, 0);
    reportGrid->addWidget(addMenuButton(QuarterlyReport, &TMainForm::openQuarterlyReport), 2, 1);
    m_reportPanel = reports;
    buttons->addWidget(reports);

    m_summary = addMenuButton(Summary, &TMainForm::openSummary);
    buttons->addWidget(m_summary);
    buttons->addWidget(addMenuButton(ConsumptionTax, &TMainForm::openConsumptionTax));
    buttons->addWidget(addMenuButton(Backup, &TMainForm::openBackup));
    buttons->addWidget(addMenuButton(FiscalYearList, &TMainForm::openFiscalYearList));
    buttons->addStretch();
    body->addWidget(side);
    layout->addLayout(body, 1);
    return tab;
}

QWidget* TMainForm::buildToolsTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    using enum MenuButtonId;

    auto* newYear = new QHBoxLayout;
    newYear->addWidget(
        textLines({QStringLiteral("前年度の会計が確定するまではそのまま新年度の仕訳を入力してください。"),
                   QStringLiteral("前年度の会計が確定したら、新年度更新処理を実行してください。")},
                  tab),
        1);
    newYear->addWidget(addMenuButton(NewFiscalYear, &TMainForm::openNewFiscalYear));
    layout->addLayout(newYear);

    auto* repair = new QHBoxLayout;
    repair->addWidget(
        textLines({QStringLiteral(
                       "データが何らかの原因で破損した場合、この処理を実行すると修復される場合もあります。"),
                   QStringLiteral(
                       "この処理を実行する場合は、一旦ソフトを終了して再起動した直後に実行してください。")},
                  tab),
        1);
    repair->addWidget(addMenuButton(Repair, &TMainForm::repairDamagedFiles));
    layout->addLayout(repair);

    auto* unitData = new QFrame(tab);
    unitData->setObjectName(QStringLiteral("unitDataPanel"));
    unitData->setFrameShape(QFrame::StyledPanel);
    auto* unitDataLayout = new QHBoxLayout(unitData);
    unitDataLayout->addWidget(
        new QLabel(QStringLiteral("部門別に入力したデータをインポートできます。"), unitData), 1);
    unitDataLayout->addWidget(addMenuButton(UnitDataExchange, &TMainForm::openUnitDataExchange));
    m_unitDataPanel = unitData;
    layout->addWidget(unitData);

    auto* conversion = new QHBoxLayout;
    conversion->addStretch();
    conversion->addWidget(addMenuButton(ConversionCsv, &TMainForm::openConversionCsv));
    layout->addLayout(conversion);
    layout->addStretch();
    return tab;
}

// m_today when it holds a valid date, otherwise the current date at each call.
QDate TMainForm::today() const {
    return m_today.isValid() ? m_today : QDate::currentDate();
}

// Runs once. m_activated is set before any work, so even a failed activation is not repeated; it
// closes the window and returns false.
bool TMainForm::activate() {
    if (m_activated)
        return true;
    m_activated = true;
    beginStartup(m_session);
    // Checked before startSession, which would open the program database. A folder without it gets
    // the noProgramFolder message and the window closes.
    if (!hasProgramFolder(m_session.appDir)) {
        m_prompter.message(msg::noProgramFolder(), MessageIcon::Error);
        close();
        return false;
    }
    // Sets the default locale for every later QLocale, which gives short dates in the yyyy/MM/dd
    // form.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); // short dates as yyyy/MM/dd
    StartupRequest request;
    request.appDir = m_session.appDir;
    request.folder = StartupRequest::Folder::Stored;
    request.today = today();
    // Runs after the program settings are read. view-only is reset before the password is asked. A
    // missing password screen or a cancelled one ends the start-up, and so does a wrong password
    // after its message.
    request.afterProgramOpened = [this](Session& session) {
        const LoginData login = readLoginData(session);
        session.setViewOnly(false);
        std::optional<QString> typed = m_screens.password ? m_screens.password(this) : std::nullopt;
        if (!typed)
            return false;
        if (!applyLogin(session, login, *typed)) {
            m_prompter.message(msg::wrongPassword(), MessageIcon::Error);
            return false;
        }
        // A view-only login may not register anything, the corporation name included.
        if (session.corporationName.isEmpty() && session.viewOnly == 0 && m_screens.corporationName)
            m_screens.corporationName(this, session, m_prompter);
        // Set even when the name is still empty, for example after a view-only login or a
        // cancelled registration.
        m_corporationLabel->setText(session.corporationName);
        return true;
    };
    // Returning false when there is no data-path screen or it is cancelled ends the start-up. A
    // chosen path shows the settings tab.
    request.whenDataPathMissing = [this](Session& session) {
        if (!m_screens.dataPath || !m_screens.dataPath(this, session, m_prompter))
            return false;
        m_tabs->setCurrentIndex(SettingsTab);
        return true;
    };
    try {
        // A caller step that ended the start-up closes the window silently. A K9Error closes it
        // after showing the message.
        const StartupOutcome outcome = startSession(m_session, request);
        if (!outcome.started) {
            close();
            return false;
        }
        // Relative paths resolve against the program folder from here on; runMenuAction restores
        // this after every action.
        QDir::setCurrent(m_session.appDir);
        showInit(outcome.init);
    } catch (const K9Error& e) {
        m_prompter.message(e.message(), MessageIcon::Error);
        close();
        return false;
    }
    // Enables the buttons for the login just made. tabChanged is called by hand because the main
    // tab was already current, so the signal never fired.
    updateButtonStates();
    tabChanged(m_tabs->currentIndex());
    return true;
}

void TMainForm::raiseWindow() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

// Runs Init again on the session's current folder and refreshes the entries, the menu and the path
// caption.
void TMainForm::runInit() {
    showInit(k9::runInit(m_session, today()));
}

void TMainForm::showInit(const InitResult& result) {
    // The entries are rebuilt from Init's names, and any selection is dropped before the menu
    // state is recomputed.
    setUnitEntries(result.unitNames);
    selectUnitEntry(-1);
    // No unit is selected in the folder just opened: the menu shows what it shows with no
    // selection, not the buttons of the unit selected before (the total's 合計処理 after a
    // roll-over).
    m_menu = mainTabShown(m_session, MainMenuState{}, -1, cashEntryHidden());
    applyMenuState();
    // The failure message comes first, then each notice in order, all as warnings.
    if (!result.ok())
        m_prompter.message(result.message(), MessageIcon::Warning);
    for (const QString& notice : result.notices)
        m_prompter.message(notice, MessageIcon::Warning);
    m_pathLabel->setText(dataPathCaption(m_session.dataPath));
}

int TMainForm::selectedUnitEntry() const {
    return m_unitGroup->checkedId();
}

// Pads or cuts to kUnitEntries. With three names, entries 3 onwards become blank, and names past
// the last entry are ignored.
void TMainForm::setUnitEntries(const std::vector<QString>& names) {
    m_unitTexts.assign(kUnitEntries, QString());
    for (size_t i = 0; i < names.size() && i < m_unitTexts.size(); ++i)
        m_unitTexts[i] = names[i];
    for (int i = 0; i < kUnitEntries; ++i)
        m_unitEntries[i]->setText(m_unitTexts[i]);
}

// Any index out of range, -1 included, clears every entry. An exclusive group will not let its
// checked button be unchecked, so exclusivity is lifted around the loop.
void TMainForm::selectUnitEntry(int entry) {
    if (entry >= 0 && entry < kUnitEntries) {
        m_unitEntries[entry]->setChecked(true);
        return;
    }
    m_unitGroup->setExclusive(false);
    for (auto* e : m_unitEntries)
        e->setChecked(false);
    m_unitGroup->setExclusive(true);
}

// A read failure is reported and counts as "not hidden"; every caller passes the result on to the
// menu computation.
bool TMainForm::cashEntryHidden() {
    try {
        return cashEntryButtonHidden(m_session.hm);
    } catch (const K9Error& e) {
        // The setting could not be read: the button stays shown and the user is told why.
        m_prompter.reportError(e.message());
        return false;
    }
}

// clickUnitEntry decides whether the click selects the unit. A refusal clears the selection, with
// its message when it has one. Acceptance adopts the menu state it returns.
void TMainForm::unitClicked(int entry) {
    UnitClick click = clickUnitEntry(m_session, m_menu, entry, m_unitTexts[entry], cashEntryHidden());
    if (!click.selected) {
        selectUnitEntry(-1);
        if (!click.message.isEmpty())
            m_prompter.message(click.message, MessageIcon::Warning);
        return;
    }
    m_menu = click.menu;
    applyMenuState();
}

// Does nothing unless both databases are open, as before start-up or after it failed. With no
// entry checked, -1 and an empty name are passed.
void TMainForm::leaveUnitList() {
    if (!m_session.aaa.isOpen() || !m_session.www.isOpen())
        return;
    const int entry = selectedUnitEntry();
    try {
        k9::leaveUnitList(m_session, entry, entry >= 0 ? m_unitTexts[entry] : QString());
    } catch (const K9Error& e) {
        m_prompter.message(e.message(), MessageIcon::Error);
    }
}

// Calls leaveUnitList only when focus moves from a unit entry to a widget of this window outside
// the unit box. Moving between entries, or to another window (next is null or not a descendant),
// records nothing.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && m_unitBox->isAncestorOf(qobject_cast<QWidget*>(watched))) {
        QWidget* next = QApplication::focusWidget();
        if (next && isAncestorOf(next) && !m_unitBox->isAncestorOf(next))
            leaveUnitList();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Only the main tab reacts. It re-checks the session's current unit, focuses that entry (or entry
// 0 when none is selected) and recomputes the menu from the selection.
void TMainForm::tabChanged(int index) {
    if (index != MainTab)
        return;
    selectUnitEntry(m_session.currentUnit);
    QWidget* focus = m_session.currentUnit >= 0 ? m_unitEntries[m_session.currentUnit] : m_unitEntries[0];
    focus->setFocus();
    m_menu = mainTabShown(m_session, m_menu, selectedUnitEntry(), cashEntryHidden());
    applyMenuState();
}

// Only visibility and the transfer button's height change here; whether buttons are enabled is
// updateButtonStates' job.
void TMainForm::applyMenuState() {
    m_transferEntry->setVisible(m_menu.transferEntryVisible);
    m_transferEntry->setFixedHeight(m_menu.transferEntryHeight);
    m_cashEntry->setVisible(m_menu.cashEntryVisible);
    m_consolidation->setVisible(m_menu.consolidationVisible);
    m_summary->setVisible(m_menu.summaryVisible);
    m_reportPanel->setVisible(m_menu.reportPanelVisible);
    m_unitDataPanel->setVisible(m_menu.unitDataPanelVisible);
}

// Only viewOnly == 1 counts as view-only for the rules.
void TMainForm::updateButtonStates() {
    const bool viewOnly = m_session.viewOnly == 1;
    for (const auto& b : m_buttons)
        b.widget->setEnabled(menuButtonEnabled(menuButtonRule(b.id), b.available, viewOnly));
}

// The selection is recorded first, even for a button that turns out unavailable. needsUnit actions
// stop when requireUnit refuses. Errors from the action are shown, and the current folder is
// restored afterwards in every case.
void TMainForm::runMenuAction(const MenuButton& button) {
    leaveUnitList();
    if (!button.available)
        return;
    if (menuButtonRule(button.id).needsUnit && !requireUnit(m_session, m_prompter))
        return;
    try {
        (this->*button.action)();
    } catch (const K9Error& e) {
        m_prompter.message(e.message(), MessageIcon::Error);
    }
    QDir::setCurrent(m_session.appDir);
}

// A screen that is not set does nothing.
void TMainForm::runScreen(const MenuScreens::Screen& screen) {
    if (!screen)
        return;
    screen(this, m_session, m_prompter);
    // A screen may select another unit (the voucher entry's unit drop-down): the menu's
    // selection follows, so the next report runs on the unit the menu shows, and the menu
    // shows the buttons of that unit (合計処理 instead of the reports for the total).
    if (selectedUnitEntry() == m_session.currentUnit)
        return;
    const int entry = m_session.currentUnit;
    selectUnitEntry(entry);
    // A current unit out of range, such as -1, only clears the selection and leaves the menu as it
    // is.
    if (entry < 0 || entry >= kUnitEntries)
        return;
    const UnitClick click = clickUnitEntry(m_session, m_menu, entry, m_unitTexts[entry], cashEntryHidden());
    if (click.selected) {
        m_menu = click.menu;
        applyMenuState();
    }
}

void TMainForm::openSettings() {
    if (!m_screens.settings)
        return;
    runScreen(m_screens.settings);
    m_corporationLabel->setText(m_session.corporationName);
}

void TMainForm::openOpeningBalances() {
    runScreen(m_screens.openingBalances);
}

void TMainForm::openBudget() {
    runScreen(m_screens.budget);
}

// templateDir is cleared so the chart editor opens the data folder's chart rather than a template.
void TMainForm::openChartOfAccounts() {
    if (!m_screens.chartOfAccounts)
        return;
    m_session.templateDir.clear();
    runScreen(m_screens.chartOfAccounts);
}

void TMainForm::openAllocation() {
    runScreen(m_screens.allocation);
}

// Three outcomes are handled in turn: a chart prepared for a new folder (Init, then the chart
// editor, and nothing else), changed units (reload the entries), then a chosen template (the chart
// editor on it).
void TMainForm::openUnitRegister() {
    if (!m_screens.unitRegister)
        return;
    m_session.templateDir.clear();
    const UnitRegisterResult result = m_screens.unitRegister(this, m_session, m_prompter);
    if (result.chartPrepared) {
        // A new data folder got its first chart: Init, then the chart editor on it.
        runInit();
        openChartOfAccounts();
        return;
    }
    // Renamed, moved or deleted units show at once; the selected unit stays selected.
    if (result.unitsChanged)
        reloadUnitEntries();
    if (!m_session.templateDir.isEmpty()) {
        // "科目編集": the chart editor on the chosen template, which is then forgotten so
        // that the next 勘定科目設定 opens the data folder's chart again.
        if (m_screens.chartOfAccounts)
            runScreen(m_screens.chartOfAccounts);
        m_session.templateDir.clear();
    }
}

// The entries come from ensureUnitRows. The current unit is clicked again so the menu fits its new
// state; if it can no longer be selected, the selection is cleared. The result is then recorded
// through leaveUnitList.
void TMainForm::reloadUnitEntries() {
    try {
        setUnitEntries(ensureUnitRows(m_session));
    } catch (const K9Error& e) {
        m_prompter.message(e.message(), MessageIcon::Error);
        return;
    }
    const int entry = m_session.currentUnit;
    if (entry < 0)
        return;
    const UnitClick click = clickUnitEntry(m_session, m_menu, entry, m_unitTexts[entry], cashEntryHidden());
    if (click.selected) {
        m_menu = click.menu;
        selectUnitEntry(entry);
    } else {
        selectUnitEntry(-1);
    }
    leaveUnitList();
    applyMenuState();
}

// Only a confirmed new path runs Init and then resets the work header's period; a cancelled dialog
// changes nothing.
void TMainForm::openDataPath() {
    if (!m_screens.dataPath || !m_screens.dataPath(this, m_session, m_prompter))
        return;
    runInit();
    resetWorkHeadPeriod(m_session);
}

void TMainForm::openPreviousYear() {
    runScreen(m_screens.previousYear);
}

void TMainForm::openTransferEntry() {
    if (!m_screens.transferEntry)
        return;
    runScreen(m_screens.transferEntry);
    QWidget* focus = m_session.currentUnit >= 0 ? m_unitEntries[m_session.currentUnit] : m_unitEntries[0];
    focus->setFocus();
}

void TMainForm::openCashEntry() {
    runScreen(m_screens.cashEntry);
}

void TMainForm::openGeneralLedger() {
    if (!m_screens.generalLedger)
        return;
    runScreen(m_screens.generalLedger);
    // The same reset follows the fund ledger and the trial balance; the other report screens leave
    // adjustingVoucherMode as they found it.
    m_session.adjustingVoucherMode = 0;
}

void TMainForm::openFundLedger() {
    if (!m_screens.fundLedger)
        return;
    runScreen(m_screens.fundLedger);
    m_session.adjustingVoucherMode = 0;
}

void TMainForm::openTrialBalance() {
    if (!m_screens.trialBalance)
        return;
    runScreen(m_screens.trialBalance);
    m_session.adjustingVoucherMode = 0;
}

void TMainForm::openMonthlyTotals() {
    runScreen(m_screens.monthlyTotals);
}

void TMainForm::openStatements() {
    runScreen(m_screens.statements);
}

void TMainForm::openQuarterlyReport() {
    runScreen(m_screens.quarterlyReport);
}

// The total's entry text is passed in and written back whether or not the consolidation ran, so a
// renamed total shows either way. Only a run makes the report panel and the summary button
// visible.
void TMainForm::runConsolidation() {
    if (!m_screens.consolidation)
        return;
    QString totalName = m_unitTexts[0];
    const bool ran = m_screens.consolidation(this, m_session, m_prompter, totalName);
    m_unitTexts[0] = totalName;
    m_unitEntries[0]->setText(totalName);
    if (!ran)
        return;
    m_menu.reportPanelVisible = true;
    m_menu.summaryVisible = true;
    applyMenuState();
}

void TMainForm::openSummary() {
    runScreen(m_screens.summary);
}

void TMainForm::openConsumptionTax() {
    // A non-empty refusal is shown as a warning and nothing opens. Otherwise taxMethod 0 opens the
    // tax collection screen, and any other value opens the class summary.
    if (const QString refusal = consumptionTaxRefusal(m_session, m_menu); !refusal.isEmpty()) {
        m_prompter.warning(refusal);
        return;
    }
    runScreen(m_session.taxMethod == 0 ? m_screens.taxCollection : m_screens.taxClassSummary);
}

void TMainForm::openBackup() {
    runScreen(m_screens.backup);
}

void TMainForm::openFiscalYearList() {
    // Closing the list without choosing a year changes nothing, the selected unit included.
    if (!m_screens.fiscalYearList || !m_screens.fiscalYearList(this, m_session, m_prompter))
        return;
    // Set again before Init because the list's screen may have changed the current folder; Init
    // then opens the chosen year.
    QDir::setCurrent(m_session.appDir);
    runInit();
    resetWorkHeadPeriod(m_session);
}

void TMainForm::openNewFiscalYear() {
    if (!m_screens.newFiscalYear)
        return;
    // Init runs after the screen whatever it did, so the menu and entries follow any year the
    // screen created.
    runScreen(m_screens.newFiscalYear);
    runInit();
}

// The repair runs only on an explicit Yes; No or closing the question does nothing.
void TMainForm::repairDamagedFiles() {
    if (m_prompter.ask(msg::repairQuestion(), MessageIcon::Warning, Buttons::YesNo) == Answer::Yes)
        runRepair();
}

void TMainForm::runRepair() {
    runScreen(m_screens.repair);
}

void TMainForm::openUnitDataExchange() {
    runScreen(m_screens.unitDataExchange);
}

void TMainForm::showAbout() {
    m_prompter.message(programAboutText(), MessageIcon::Information);
}

void TMainForm::openConversionCsv() {
    runScreen(m_screens.conversionCsv);
}

} // namespace k9
