// SPDX-License-Identifier: GPL-3.0-or-later
// The chart editor's window: the two grids and their side notes, the navigator, the code
// jump, sub-account set-up and the propagation to the units on closing.
#include "chart/ui/tkamoku.h"

#include "chart/chartmaintenance.h"
#include "chart/chartmessages.h"
#include "chart/chartprintouts.h"
#include "chart/chartrenumber.h"
#include "chart/chartrules.h"
#include "chart/charttablemodel.h"
#include "chart/subaccounts.h"
#include "chart/ui/chartgrid.h"
#include "chart/ui/thojokamoku.h"
#include "chart/ui/tkamoku_hojo.h"
#include "chart/ui/tkamoku_renumber.h"
#include "output/reportrenderers.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/taxsettings.h"
#include "widgets/busy.h"
#include "widgets/gridtable.h"
#include "widgets/spreadsheetexport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <tuple>

namespace k9 {
namespace {

// The enumerators index kNavButtons and m_navButtons, and NavCount sizes both arrays, so the order
// here must match the table's rows.
enum Nav {
    NavFirst,
    NavPrior,
    NavNext,
    NavLast,
    NavInsert,
    NavDelete,
    NavEdit,
    NavPost,
    NavCancel,
    NavCount
};

// Caption and tooltip are UTF-8 text read with fromUtf8; the object name is read with fromLatin1.
struct NavButton {
    const char* text;
    const char* objectName;
    const char* tip;
};

// One entry per Nav value, in enum order.
const NavButton kNavButtons[NavCount] = {
    {"｜◀", "navFirst", "先頭の行"},
    {"◀", "navPrior", "前の行"},
    {"▶", "navNext", "次の行"},
    {"▶｜", "navLast", "最後の行"},
    {"挿入", "navInsert", "行を挿入"},
    {"削除", "navDelete", "行を削除"},
    {"編集", "navEdit", "行を編集"},
    {"書込", "navPost", "行を書き込む"},
    {"取消", "navCancel", "編集を取り消す"},
};

// Texts of the side notes keep their blanks for alignment: a fixed-pitch Japanese font.
QFont noteFont() {
    // The family is only asked for; the TypeWriter hint and fixed pitch steer Qt's font matching
    // to a monospaced font if that family is absent.
    QFont f(QStringLiteral("IPAGothic"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// Plain text and no wrapping keep the notes' blanks and line breaks as written.
QLabel* noteLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(noteFont());
    label->setWordWrap(false);
    return label;
}

// The help window of "属性説明": the attribute texts with their alignment kept.
void showHelpWindow(QWidget* parent, const QString& text) {
    // The dialog lives on the stack and runs modally, so this call returns only after it is
    // closed.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("attributeHelpWindow"));
    dialog.setWindowTitle(chartmsg::attributeHelpButton());
    auto* layout = new QVBoxLayout(&dialog);
    auto* body = new QPlainTextEdit(&dialog);
    body->setObjectName(QStringLiteral("attributeHelpText"));
    body->setReadOnly(true);
    body->setFont(noteFont());
    body->setLineWrapMode(QPlainTextEdit::NoWrap);
    body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->setPlainText(text);
    // Large enough to show the whole text without scrolling.
    const QFontMetrics fm(body->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    // Width is the widest line plus ten '0' widths; height is the line count plus three, in line
    // spacings. For example, 20 lines give 23 line spacings.
    body->setMinimumSize(width + fm.horizontalAdvance(QLatin1Char('0')) * 10,
                         fm.lineSpacing() * (static_cast<int>(lines.size()) + 3));
    layout->addWidget(body);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace

// Template mode is chosen by a non-empty templateDir, read-only mode by viewOnly == 1. A failed
// chart load leaves m_loaded false and both models null, yet the window is still built so the
// error can be seen over an empty editor.
Tkamoku::Tkamoku(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("Tkamoku"));
    m_template = !session.templateDir.isEmpty();
    m_readOnly = session.viewOnly == 1;
    try {
        loadTaxSettings(session);
        m_taxMethod = session.taxMethod;
    } catch (const K9Error& e) {
        // Without the tax settings the chart is edited as for tax-exempt books; the reason
        // is shown rather than passed over.
        m_taxMethod = 0;
        prompter.reportError(e.message());
    }
    try {
        if (m_template) {
            // A missing template file raises StoreError, which the catch below reports like any
            // other load failure.
            const QString file = QDir(session.templateDir).filePath(QString::fromLatin1(kDatabaseFile));
            if (!QFileInfo(file).isFile())
                throw StoreError(QStringLiteral("勘定科目の雛型 %1 が見つかりません。")
                                     .arg(QDir::toNativeSeparators(file)));
            m_templateDb.open(file, Database::Kind::Other);
            // The template database is write-protected exactly when the editor is read-only.
            m_templateDb.setWriteProtected(m_readOnly);
            // From here on, all chart work goes through m_chart, which points either at the
            // template database held by this dialog or at session.aaa.
            m_chart = &m_templateDb;
        } else {
            m_chart = &session.aaa;
        }
        // Transfer roles are applied only when the chart may be written.
        if (!m_readOnly)
            applyTransferRoles(*m_chart);
        // Both models share the chart and the prompter; read-only is set on each of them.
        m_accounts = std::make_unique<ChartTableModel>(*m_chart, prompter, ChartTable::Accounts);
        m_fundLines = std::make_unique<ChartTableModel>(*m_chart, prompter, ChartTable::FundLines);
        m_accounts->setReadOnly(m_readOnly);
        m_fundLines->setReadOnly(m_readOnly);
        m_loaded = true;
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
    }
    buildWindow();
}

Tkamoku::~Tkamoku() = default;

// Common only when the radio exists and is checked. Before the panel is built, and by default, the
// result is PerUnit.
UnitSubAccountNames Tkamoku::subAccountNames() const {
    return m_namesCommon && m_namesCommon->isChecked() ? UnitSubAccountNames::Common
                                                       : UnitSubAccountNames::PerUnit;
}

// When set, this opener replaces the built-in THojokamoku screen, as openSubAccountEditor shows.
void Tkamoku::setSubAccountOpener(std::function<void(const SubAccountRequest&)> opener) {
    m_subAccountOpener = std::move(opener);
}

// When set, this opener replaces the built-in per-unit names screen, as openPerUnitNames shows.
void Tkamoku::setPerUnitNamesOpener(std::function<void(const QString&)> opener) {
    m_perUnitNamesOpener = std::move(opener);
}

// ---------------------------------------------------------------- layout

QPushButton* Tkamoku::button(const QString& text, const char* objectName) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(objectName));
    // Enter belongs to the grids: no button reacts to it by default.
    b->setAutoDefault(false);
    // Neither autoDefault nor default is set, so pressing Enter inside a grid does not press any
    // button of this dialog.
    b->setDefault(false);
    return b;
}

void Tkamoku::buildWindow() {
    // The window title is the unit's name, except in template mode or when the name is empty.
    setWindowTitle(m_session.currentUnitName.isEmpty() || m_template ? chartmsg::editorTitle()
                                                                     : m_session.currentUnitName);
    auto* layout = new QVBoxLayout(this);

    QString heading = chartmsg::editorTitle();
    if (m_template)
        heading += QStringLiteral("　（雛型 %1）").arg(QDir(m_session.templateDir).dirName());
    auto* title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("heading"));
    QFont tf = title->font();
    // The heading is enlarged by a factor of 1.3 and set bold.
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
    tf.setBold(true);
    title->setFont(tf);
    layout->addWidget(title);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(buildAccountsTab(), chartmsg::accountsTab());
    m_tabs->addTab(buildFundLinesTab(), chartmsg::fundLinesTab());
    layout->addWidget(m_tabs, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildNavigator());
    bottom->addWidget(buildCodeJump());
    auto* help = button(chartmsg::attributeHelpButton(), "attributeHelp");
    connect(help, &QPushButton::clicked, this, &Tkamoku::showAttributeHelp);
    bottom->addWidget(help, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    auto* close = button(QStringLiteral("閉じる"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(close, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
    layout->addWidget(buildLaterTools());

    // The navigator's buttons follow the active tab's model, so a tab change refreshes them.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { updateNavigator(); });
    // A grid without a model, after a failed load, gets no connections, so the lambdas below never
    // meet a null model.
    for (ChartGrid* grid : {m_accountGrid, m_fundGrid}) {
        if (!grid->chartModel())
            continue;
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, grid](const QModelIndex& current, const QModelIndex& previous) {
                    lineChanged(grid, current, previous);
                });
        connect(grid->chartModel(), &ChartTableModel::editStateChanged, this, [this] { updateNavigator(); });
    }
    if (m_accounts) {
        // A data change on the accounts may change the flags that decide whether the sub-account
        // panel shows.
        connect(m_accounts.get(), &QAbstractItemModel::dataChanged, this,
                [this] { updateSubAccountPanel(); });
        connect(m_accountGrid, &QTableView::doubleClicked, this, &Tkamoku::accountDoubleClicked);
        // Both grids start on their first cell, so the panel and navigator have a current line to
        // judge.
        m_accountGrid->goTo(0, 0);
        m_fundGrid->goTo(0, 0);
    }
    // Initial states are set only after every widget they touch exists.
    updatePerUnitChoice();
    updateSubAccountPanel();
    updateNavigator();
    resize(1120, 720);
}

QWidget* Tkamoku::buildAccountsTab() {
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    m_accountGrid = new ChartGrid(page);
    m_accountGrid->setObjectName(QStringLiteral("accountGrid"));
    // Without a loaded chart the grid stays without a model.
    if (m_accounts)
        m_accountGrid->setChartModel(m_accounts.get());
    row->addWidget(m_accountGrid, 1);

    auto* side = new QVBoxLayout;
    auto* note = new QLabel(chartmsg::subAccountNote(), page);
    note->setObjectName(QStringLiteral("subAccountNote"));
    side->addWidget(note);

    // The sub-account panel, shown on lines that may carry sub-accounts.
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("subAccountPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel);
    auto* setUp = button(chartmsg::subAccountSetUp(), "subAccountSetUp");
    connect(setUp, &QPushButton::clicked, this, &Tkamoku::subAccountSetUpClicked);
    pl->addWidget(setUp);
    auto* choice = new QGroupBox(chartmsg::perUnitNamesChoice(), panel);
    choice->setObjectName(QStringLiteral("perUnitNamesChoice"));
    auto* cl = new QHBoxLayout(choice);
    m_namesPerUnit = new QRadioButton(chartmsg::perUnitNamesOn(), choice);
    m_namesPerUnit->setObjectName(QStringLiteral("perUnitNamesOn"));
    m_namesCommon = new QRadioButton(chartmsg::perUnitNamesOff(), choice);
    m_namesCommon->setObjectName(QStringLiteral("perUnitNamesOff"));
    // Per-unit names are chosen by default, so subAccountNames() gives PerUnit until the user
    // picks common names.
    m_namesPerUnit->setChecked(true);
    cl->addWidget(m_namesPerUnit);
    cl->addWidget(m_namesCommon);
    // Only one radio is connected: in an exclusive pair, switching toggles both, so this one
    // signal covers either click.
    connect(m_namesPerUnit, &QRadioButton::toggled, this, [this] { updatePerUnitChoice(); });
    pl->addWidget(choice);
    m_perUnitNamesButton = button(chartmsg::perUnitNamesButton(), "perUnitNamesButton");
    connect(m_perUnitNamesButton, &QPushButton::clicked, this, &Tkamoku::perUnitNamesClicked);
    pl->addWidget(m_perUnitNamesButton);
    m_perUnitNamesLabel = new QLabel(panel);
    m_perUnitNamesLabel->setObjectName(QStringLiteral("perUnitNamesLabel"));
    m_perUnitNamesLabel->setWordWrap(true);
    pl->addWidget(m_perUnitNamesLabel);
    m_subAccountPanel = panel;
    side->addWidget(panel);

    auto* small = noteLabel(chartmsg::smallAccountNote().join('\n'), page);
    small->setObjectName(QStringLiteral("smallAccountNote"));
    side->addWidget(small);
    auto* tax = noteLabel(chartmsg::taxNote(m_taxMethod).join('\n'), page);
    tax->setObjectName(QStringLiteral("taxNote"));
    side->addWidget(tax);
    side->addStretch(1);
    // The place of the chart's maintenance functions.
    auto* hidden = new QLabel(page);
    hidden->setObjectName(QStringLiteral("accountsToolsLabel"));
    hidden->setMinimumHeight(16);
    // The label's double-click is caught by eventFilter, which shows the CSV tools.
    hidden->installEventFilter(this);
    side->addWidget(hidden);
    // Shown by a double click on the blank label: the chart's CSV dump and load.
    m_csvTools = new QWidget(page);
    m_csvTools->setObjectName(QStringLiteral("csvTools"));
    auto* csvRow = new QHBoxLayout(m_csvTools);
    csvRow->setContentsMargins(0, 0, 0, 0);
    QPushButton* csvOut = button(QStringLiteral("ＣＳＶ出力"), "chartCsvExport");
    QPushButton* csvIn = button(QStringLiteral("ＣＳＶ入力"), "chartCsvImport");
    csvRow->addWidget(csvOut);
    csvRow->addWidget(csvIn);
    // The CSV tools start hidden, and only eventFilter shows them.
    m_csvTools->hide();
    connect(csvOut, &QPushButton::clicked, this, &Tkamoku::exportChartCsv);
    connect(csvIn, &QPushButton::clicked, this, &Tkamoku::importChartCsv);
    side->addWidget(m_csvTools);
    auto* exportButton = button(chartmsg::exportButton(), "exportAccounts");
    connect(exportButton, &QPushButton::clicked, this,
            [this] { exportTab(m_accountGrid, chartmsg::accountsTab()); });
    side->addWidget(exportButton);
    row->addLayout(side);
    return page;
}

QWidget* Tkamoku::buildFundLinesTab() {
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    m_fundGrid = new ChartGrid(page);
    m_fundGrid->setObjectName(QStringLiteral("fundLineGrid"));
    if (m_fundLines)
        m_fundGrid->setChartModel(m_fundLines.get());
    row->addWidget(m_fundGrid, 1);
    auto* side = new QVBoxLayout;
    side->addStretch(1);
    auto* hidden = new QLabel(page);
    hidden->setObjectName(QStringLiteral("fundLinesToolsLabel"));
    hidden->setMinimumHeight(16);
    // This label's double-click makes eventFilter warn first and then show the maintenance panel.
    hidden->installEventFilter(this);
    side->addWidget(hidden);
    // Shown by a double click on the blank label, after a warning: functions that rewrite the
    // chart's keys.
    m_maintenancePanel = new QFrame(page);
    m_maintenancePanel->setObjectName(QStringLiteral("maintenancePanel"));
    // The object-name selector limits the red background to the panel itself, so the buttons
    // inside keep their own look.
    m_maintenancePanel->setStyleSheet(QStringLiteral("QFrame#maintenancePanel { background: #d00000; }"));
    m_maintenancePanel->setAutoFillBackground(true);
    auto* panelColumn = new QVBoxLayout(m_maintenancePanel);
    QPushButton* copyNames = button(QStringLiteral("勘定科目の複写"), "copyAccountNames");
    copyNames->setToolTip(QStringLiteral("マニュアルを読んでください。"));
    QPushButton* renumberLines = button(QStringLiteral("連番のﾘﾅﾝﾊﾞﾘﾝｸﾞ"), "renumberFundLines");
    renumberLines->setToolTip(QStringLiteral("科目挿入が出来なくなったら実行してください。"));
    QPushButton* renumberCodes = button(QStringLiteral("科目ｺｰﾄﾞﾘﾅﾝﾊﾞﾘﾝｸﾞ"), "renumberCodes");
    for (QPushButton* b : {copyNames, renumberLines, renumberCodes})
        panelColumn->addWidget(b);
    // Hidden until eventFilter shows it; nothing in this file hides it again.
    m_maintenancePanel->hide();
    connect(copyNames, &QPushButton::clicked, this, &Tkamoku::copyAccountNamesClicked);
    connect(renumberLines, &QPushButton::clicked, this, &Tkamoku::renumberFundLinesClicked);
    connect(renumberCodes, &QPushButton::clicked, this, &Tkamoku::renumberCodesClicked);
    side->addWidget(m_maintenancePanel);
    auto* exportButton = button(chartmsg::exportButton(), "exportFundLines");
    connect(exportButton, &QPushButton::clicked, this,
            [this] { exportTab(m_fundGrid, chartmsg::fundLinesTab()); });
    side->addWidget(exportButton);
    row->addLayout(side);
    return page;
}

QWidget* Tkamoku::buildNavigator() {
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("navigator"));
    auto* l = new QHBoxLayout(box);
    l->setSpacing(2);
    // Buttons are made in enum order and stored at their Nav index, which the connections below
    // rely on.
    for (int i = 0; i < NavCount; ++i) {
        const NavButton& nb = kNavButtons[i];
        QPushButton* b = button(QString::fromUtf8(nb.text), nb.objectName);
        b->setToolTip(QString::fromUtf8(nb.tip));
        b->setFixedWidth(52);
        l->addWidget(b);
        m_navButtons[i] = b;
    }
    connect(m_navButtons[NavFirst], &QPushButton::clicked, this, [this] { navigate(NavFirst); });
    connect(m_navButtons[NavPrior], &QPushButton::clicked, this, [this] { navigate(NavPrior); });
    connect(m_navButtons[NavNext], &QPushButton::clicked, this, [this] { navigate(NavNext); });
    connect(m_navButtons[NavLast], &QPushButton::clicked, this, [this] { navigate(NavLast); });
    connect(m_navButtons[NavInsert], &QPushButton::clicked, this, &Tkamoku::insertLine);
    connect(m_navButtons[NavDelete], &QPushButton::clicked, this, &Tkamoku::deleteLine);
    connect(m_navButtons[NavEdit], &QPushButton::clicked, this, &Tkamoku::editLine);
    connect(m_navButtons[NavPost], &QPushButton::clicked, this, &Tkamoku::postLine);
    connect(m_navButtons[NavCancel], &QPushButton::clicked, this, &Tkamoku::cancelLine);
    return box;
}

QWidget* Tkamoku::buildCodeJump() {
    auto* box = new QGroupBox(chartmsg::codeJumpTitle(), this);
    box->setObjectName(QStringLiteral("codeJump"));
    auto* l = new QHBoxLayout(box);
    auto* end = button(chartmsg::jumpTowardEnd(), "jumpTowardEnd");
    auto* start = button(chartmsg::jumpTowardStart(), "jumpTowardStart");
    for (QPushButton* b : {end, start}) {
        b->setToolTip(chartmsg::codeJumpHint());
        l->addWidget(b);
    }
    // true jumps toward the end of the fund lines, false toward the start.
    connect(end, &QPushButton::clicked, this, [this] { jump(true); });
    connect(start, &QPushButton::clicked, this, [this] { jump(false); });
    return box;
}

QWidget* Tkamoku::buildLaterTools() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("chartTools"));
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    using chartprint::ChartList;
    // The list numbers select the printout: 0 is the link check, 2 the sub-accounts, and 1 the
    // accounts or the fund lines, depending on the tab that is current when the button is clicked.
    for (auto [text, name, list] :
         {std::tuple{"チェック表印刷", "checkListPrint", 0}, std::tuple{"科目印刷", "chartPrint", 1},
          std::tuple{"補助科目印刷", "subAccountPrint", 2}}) {
        QPushButton* b = button(QString::fromUtf8(text), name);
        // The print buttons stay disabled when the chart failed to load.
        b->setEnabled(m_loaded);
        connect(b, &QPushButton::clicked, this, [this, b, list] {
            const ChartList which = list == 0                     ? ChartList::LinkCheck
                                    : list == 2                   ? ChartList::SubAccounts
                                    : m_tabs->currentIndex() == 0 ? ChartList::Accounts
                                                                  : ChartList::FundLines;
            printList(b, which);
        });
        l->addWidget(b);
    }
    l->addStretch(1);
    return row;
}

void Tkamoku::printList(QPushButton* pressed, chartprint::ChartList list) {
    // Pending edits are posted first, so the printout reads what the grids show; a refused post
    // cancels printing.
    if (!postPendingEdits())
        return;
    // The pressed button is disabled while the report is built and enabled again on every path.
    pressed->setEnabled(false);
    std::optional<ReportDocument> doc;
    try {
        // The busy cursor ends with the try block, so it is gone before the preview is shown.
        BusyCursor busy;
        doc = reportAsPages(chartprint::chartListTable(m_session, *m_chart, list));
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
    }
    if (doc)
        m_presenter(this, *doc);
    pressed->setEnabled(true);
}

// ---------------------------------------------------------------- maintenance

bool Tkamoku::eventFilter(QObject* watched, QEvent* event) {
    // Only double-clicks on a loaded, writable chart open the hidden tools. Returning true
    // consumes the event; everything else goes to the base class.
    if (event->type() == QEvent::MouseButtonDblClick && m_loaded && !m_readOnly) {
        if (watched->objectName() == QLatin1String("accountsToolsLabel")) {
            m_csvTools->show();
            return true;
        }
        if (watched->objectName() == QLatin1String("fundLinesToolsLabel")) {
            m_prompter.message(
                QStringLiteral(
                    "このボタンは、隠し機能です。万一このボタンが開いても絶対に実行しないでください。"
                    "入力した伝票・予算等が失われます。"),
                MessageIcon::Warning);
            m_maintenancePanel->show();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString Tkamoku::chartFolder() const {
    // The folder that holds the chart's database file, so CSV files sit beside the template or the
    // session chart.
    return QFileInfo(m_chart->fileName()).absolutePath();
}

void Tkamoku::runMaintenance(const std::function<void()>& work) {
    // Edits are posted before any maintenance writes; a refused post cancels the work.
    if (!postPendingEdits())
        return;
    try {
        BusyCursor busy;
        work();
    } catch (const K9Error& e) {
        // Errors are reported, but the code below still runs.
        m_prompter.reportError(e.message());
    }
    // The grids read their tables again, whatever was written.
    m_accounts->reload();
    m_fundLines->reload();
    updateNavigator();
}

void Tkamoku::exportChartCsv() {
    runMaintenance([this] {
        // The message appears only when exportChart returns true.
        if (chartmaintenance::exportChart(*m_chart, chartFolder(), m_prompter))
            m_prompter.message(QStringLiteral("kamoku.CSV と kamoku2.CSV に出力しました。"));
    });
}

void Tkamoku::importChartCsv() {
    runMaintenance([this] {
        // The counts reported are the rows read for each table.
        const chartmaintenance::ImportCounts n = chartmaintenance::importChart(*m_chart, chartFolder());
        m_prompter.message(QStringLiteral("勘定科目 %1 行、資金収支科目 %2 行を読み込みました。")
                               .arg(n.accounts)
                               .arg(n.fundLines));
    });
}

void Tkamoku::copyAccountNamesClicked() {
    // Any answer but Yes leaves the chart untouched.
    if (m_prompter.ask(QStringLiteral("コード番号をキーに消費収支科目から複写します。"), MessageIcon::Warning,
                       Buttons::YesNo) != Answer::Yes)
        return;
    runMaintenance([this] {
        const int n = chartmaintenance::copyAccountNames(*m_chart);
        m_prompter.message(QStringLiteral("資金収支科目 %1 行の科目名を複写しました。").arg(n));
    });
}

void Tkamoku::renumberFundLinesClicked() {
    runMaintenance([this] {
        // Outside template mode the session's www is passed as well; for a template it receives
        // nullptr.
        const renumber::Result r =
            renumber::renumberFundLines(*m_chart, m_template ? nullptr : &m_session.www);
        // A zero change count gives its own message; otherwise the result's summary is shown.
        m_prompter.message(r.changes == 0 ? QStringLiteral("連番は変わりませんでした。")
                                          : QStringLiteral("連番を振り直しました（%1）。").arg(r.summary()));
    });
}

void Tkamoku::renumberCodesClicked() {
    // Pending edits are posted before the renumber screen opens; a refused post keeps it shut.
    if (!postPendingEdits())
        return;
    if (m_renumberOpener)
        m_renumberOpener();
    else {
        Tkamoku_Renumber dialog(*m_chart, m_template ? nullptr : &m_session.www, m_prompter, this);
        dialog.exec();
    }
    // Both grids reload after the dialog, whatever it did.
    m_accounts->reload();
    m_fundLines->reload();
    updateNavigator();
}

// ---------------------------------------------------------------- state

ChartGrid* Tkamoku::activeGrid() const {
    // Tab 0 is the accounts; any other index means the fund lines.
    return m_tabs->currentIndex() == 0 ? m_accountGrid : m_fundGrid;
}

ChartTableModel* Tkamoku::activeModel() const {
    return activeGrid()->chartModel();
}

bool Tkamoku::leaveLine(ChartGrid* grid, int row) {
    ChartTableModel* model = grid->chartModel();
    // Nothing to leave when there is no model, no edit, or an edit on another row; this counts as
    // success.
    if (!model || !model->isEditing() || model->editRow() != row)
        return true;
    // A new line nobody typed into is dropped, as a table cursor drops an unchanged insert.
    if (model->isInserting() && model->isBlank(row)) {
        model->cancel();
        return true;
    }
    // Otherwise the model's post decides; false means the line was refused and stays in edit.
    return model->post();
}

void Tkamoku::lineChanged(ChartGrid* grid, const QModelIndex& current, const QModelIndex& previous) {
    // m_jumpKey follows the current account code, so a later code jump starts from it.
    if (grid == m_accountGrid && current.isValid())
        m_jumpKey = m_accounts->code(current.row());
    // Reacts only to a change of row, and not while m_restoringLine marks a move made by this
    // class. A move that only changes column keeps the edit open.
    if (!m_restoringLine && previous.isValid() && (!current.isValid() || current.row() != previous.row())) {
        ChartTableModel* model = grid->chartModel();
        if (model->isEditing() && model->editRow() == previous.row()) {
            // A persistent index follows the target row through any row changes the post causes.
            const QPersistentModelIndex target = current;
            const int column = previous.column();
            if (!leaveLine(grid, previous.row())) {
                // The refused line stays current and in edit.
                QTimer::singleShot(0, this, [this, grid, column] {
                    ChartTableModel* m = grid->chartModel();
                    // If the edit ended in the meantime there is nothing to return to.
                    if (!m->isEditing())
                        return;
                    // The flag keeps this lineChanged call from trying to leave the line it is
                    // returning to.
                    m_restoringLine = true;
                    grid->goTo(m->editRow(), column);
                    m_restoringLine = false;
                    updateSubAccountPanel();
                });
            } else if (target.isValid() && grid->currentIndex() != target) {
                grid->goTo(target.row(), target.column());
            }
        }
    }
    // Only the account grid's flags drive the sub-account panel.
    if (grid == m_accountGrid)
        updateSubAccountPanel();
    updateNavigator();
}

void Tkamoku::updateNavigator() {
    // m_tabs may still be null while the window is built, and then every button is disabled.
    ChartTableModel* model = m_tabs ? activeModel() : nullptr;
    const bool usable = model != nullptr;
    const bool writable = usable && !m_readOnly;
    const bool editing = usable && model->isEditing();
    // Moving buttons need at least one row.
    for (int i = NavFirst; i <= NavLast; ++i)
        m_navButtons[i]->setEnabled(usable && model->rowCount() > 0);
    m_navButtons[NavInsert]->setEnabled(writable);
    // writable implies a model, so rowCount() is never called on null here.
    m_navButtons[NavDelete]->setEnabled(writable && model->rowCount() > 0);
    // Edit is offered only when no edit is running; post and cancel only while one is.
    m_navButtons[NavEdit]->setEnabled(writable && model->rowCount() > 0 && !editing);
    m_navButtons[NavPost]->setEnabled(writable && editing);
    m_navButtons[NavCancel]->setEnabled(writable && editing);
}

void Tkamoku::updateSubAccountPanel() {
    if (!m_subAccountPanel)
        return;
    bool visible = false;
    if (m_accounts) {
        // Visibility comes from the current account row's FlgD and FlgG and the template mode;
        // with no current row or no model the panel hides.
        const QModelIndex cur = m_accountGrid->currentIndex();
        if (cur.isValid())
            visible = subAccountPanelVisible(m_accounts->flag(cur.row(), QStringLiteral("FlgD")),
                                             m_accounts->flag(cur.row(), QStringLiteral("FlgG")), m_template);
    }
    m_subAccountPanel->setVisible(visible);
}

void Tkamoku::updatePerUnitChoice() {
    // The per-unit names button shows only for per-unit names, and the label's text changes with
    // the choice.
    const bool perUnit = m_namesPerUnit->isChecked();
    m_perUnitNamesButton->setVisible(perUnit);
    m_perUnitNamesLabel->setText(perUnit ? chartmsg::perUnitNamesOnLabel()
                                         : chartmsg::perUnitNamesOffLabel());
}

// ---------------------------------------------------------------- navigator

void Tkamoku::navigate(int how) {
    ChartGrid* grid = activeGrid();
    ChartTableModel* model = grid->chartModel();
    // An empty table or a missing model leaves the cursor where it is.
    if (!model || model->rowCount() == 0)
        return;
    // Typed text is committed before the move, so the row change in lineChanged posts what the
    // user typed.
    grid->commitOpenEditor();
    const QModelIndex cur = grid->currentIndex();
    // With no current cell, row 0 and column 0 are used.
    const int row = cur.isValid() ? cur.row() : 0;
    const int column = cur.isValid() ? cur.column() : 0;
    int target = row;
    // Prior and Next are clamped to the table. For example, with 5 rows, Prior on row 0 stays on 0
    // and Next on row 4 stays on 4. The column is kept.
    switch (how) {
    case NavFirst:
        target = 0;
        break;
    case NavPrior:
        target = std::max(0, row - 1);
        break;
    case NavNext:
        target = std::min(model->rowCount() - 1, row + 1);
        break;
    case NavLast:
        target = model->rowCount() - 1;
        break;
    default:
        break;
    }
    grid->goTo(target, column);
    grid->setFocus();
}

void Tkamoku::insertLine() {
    ChartGrid* grid = activeGrid();
    ChartTableModel* model = grid->chartModel();
    if (!model || m_readOnly)
        return;
    grid->commitOpenEditor();
    // A line in edit is left first; a refused post stops the insert.
    if (model->isEditing() && !leaveLine(grid, model->editRow()))
        return;
    // The new line goes above the current one, as the navigator's insert does.
    const QModelIndex cur = grid->currentIndex();
    // Without a current cell the new line goes at the end.
    const int row = model->insertLine(cur.isValid() ? cur.row() : model->rowCount());
    // A negative row means the model did not insert a line.
    if (row < 0)
        return;
    // Without the flag, lineChanged would treat this move as leaving the old line, and an
    // untouched insert in edit would be cancelled at once.
    m_restoringLine = true;
    grid->goTo(row, 0);
    m_restoringLine = false;
    grid->setFocus();
    // The editor opens on column 0 of the new line.
    grid->edit(grid->currentIndex());
}

void Tkamoku::deleteLine() {
    ChartGrid* grid = activeGrid();
    ChartTableModel* model = grid->chartModel();
    if (!model || m_readOnly)
        return;
    // An open editor is discarded, so text typed into it is lost rather than posted before the
    // delete.
    grid->discardOpenEditor();
    const QModelIndex cur = grid->currentIndex();
    if (!cur.isValid())
        return;
    const int column = cur.column();
    // The flag stops the row change caused by the removal from trying to post the removed line.
    m_restoringLine = true;
    const bool deleted = model->deleteLine(cur.row());
    m_restoringLine = false;
    // The cursor stays on the same row number, clamped to the last row. For example, deleting row
    // 9 of 10 leaves 9 rows and the cursor on row 8.
    if (deleted && model->rowCount() > 0)
        grid->goTo(std::min(cur.row(), model->rowCount() - 1), column);
    updateSubAccountPanel();
    updateNavigator();
}

void Tkamoku::editLine() {
    ChartGrid* grid = activeGrid();
    ChartTableModel* model = grid->chartModel();
    const QModelIndex cur = grid->currentIndex();
    if (!model || !cur.isValid() || m_readOnly)
        return;
    // The editor opens only when the model agrees to edit that row.
    if (model->edit(cur.row())) {
        grid->setFocus();
        grid->edit(grid->currentIndex());
    }
}

void Tkamoku::postLine() {
    ChartGrid* grid = activeGrid();
    ChartTableModel* model = grid->chartModel();
    if (!model)
        return;
    // The open editor's text is committed so that the post includes it.
    grid->commitOpenEditor();
    if (!model->isEditing())
        return;
    // Column -1, from no current cell, becomes 0.
    const int column = std::max(0, grid->currentIndex().column());
    m_restoringLine = true;
    const bool posted = model->post();
    m_restoringLine = false;
    // After a post the cursor follows the line to the row the model reports as last posted.
    if (posted && model->lastPostedRow() >= 0)
        grid->goTo(model->lastPostedRow(), column);
    updateSubAccountPanel();
}

void Tkamoku::cancelLine() {
    ChartGrid* grid = activeGrid();
    ChartTableModel* model = grid->chartModel();
    if (!model)
        return;
    // The open editor's text is dropped before the edit is cancelled.
    grid->discardOpenEditor();
    // The flag stops a row change caused by the cancel from being taken as leaving a line.
    m_restoringLine = true;
    model->cancel();
    m_restoringLine = false;
    updateSubAccountPanel();
    updateNavigator();
}

// ---------------------------------------------------------------- code jump

void Tkamoku::jump(bool towardEnd) {
    if (!m_loaded)
        return;
    const JumpDirection direction = towardEnd ? JumpDirection::TowardEnd : JumpDirection::TowardStart;
    std::optional<int> current;
    // From the accounts tab the key is the current account code and the search has no current fund
    // row; from the fund tab the current row is passed, so the search can start from it.
    if (m_tabs->currentIndex() == 0) {
        const QModelIndex cur = m_accountGrid->currentIndex();
        if (cur.isValid())
            m_jumpKey = m_accounts->code(cur.row());
        // The jump always ends on the fund-lines tab.
        m_tabs->setCurrentIndex(1);
    } else {
        const QModelIndex cur = m_fundGrid->currentIndex();
        if (cur.isValid())
            current = cur.row();
    }
    const JumpResult r = jumpToCode(m_fundLines->codes(), m_jumpKey, direction, current);
    // A negative row means no code matched, and the cursor stays where it is.
    if (r.row >= 0) {
        const QModelIndex cur = m_fundGrid->currentIndex();
        // The current column is kept; without a current cell the fund code column is used.
        m_fundGrid->goTo(r.row, cur.isValid() ? cur.column() : static_cast<int>(ChartTableModel::FundCode));
    }
    m_fundGrid->setFocus();
}

// ---------------------------------------------------------------- sub-accounts

void Tkamoku::accountDoubleClicked(const QModelIndex& index) {
    if (!index.isValid() || !m_accounts)
        return;
    const int row = index.row();
    // The account's FlgA and FlgD decide whether a double-click complains, does nothing or opens
    // the editor.
    switch (subAccountDoubleClick(m_accounts->flag(row, QStringLiteral("FlgA")),
                                  m_accounts->flag(row, QStringLiteral("FlgD")))) {
    case SubAccountClick::NotInputAccount:
        m_prompter.message(chartmsg::notInputAccount());
        return;
    case SubAccountClick::Nothing:
        return;
    case SubAccountClick::OpenEditor:
        break;
    }
    const QString hint = subAccountCodeHint(m_accounts->flag(row, QStringLiteral("FlgH")));
    // The persistent index follows the line if the post moves rows; if the line is gone, no editor
    // opens.
    const QPersistentModelIndex line = index;
    if (!leaveLine(m_accountGrid, row) || !line.isValid())
        return;
    // The code is read after the post, from the row where the line now stands.
    openSubAccountEditor({m_accounts->code(line.row()), hint});
}

void Tkamoku::subAccountSetUpClicked() {
    const QModelIndex cur = m_accountGrid->currentIndex();
    // Only lines whose FlgD is 1 can be set up.
    if (!cur.isValid() || !flagIs(m_accounts->flag(cur.row(), QStringLiteral("FlgD")), 1))
        return;
    m_accountGrid->commitOpenEditor();
    // The persistent index follows the line through the post, as with a double-click.
    const QPersistentModelIndex line = cur;
    if (!leaveLine(m_accountGrid, cur.row()) || !line.isValid())
        return;
    openSubAccountEditor({m_accounts->code(line.row()), QString()});
}

void Tkamoku::perUnitNamesClicked() {
    const QModelIndex cur = m_accountGrid->currentIndex();
    if (!cur.isValid())
        return;
    // Typed text is committed and the line posted before the names screen opens, so it sees the
    // stored code.
    m_accountGrid->commitOpenEditor();
    const QPersistentModelIndex line = cur;
    if (!leaveLine(m_accountGrid, cur.row()) || !line.isValid())
        return;
    openPerUnitNames(m_accounts->code(line.row()));
}

void Tkamoku::openSubAccountEditor(const SubAccountRequest& request) {
    // The opener, when set, is used instead of the built-in screen.
    if (m_subAccountOpener) {
        m_subAccountOpener(request);
        return;
    }
    openSubAccountEditorScreen(request);
}

void Tkamoku::openPerUnitNames(const QString& accountCode) {
    // The opener, when set, is used instead of the built-in screen.
    if (m_perUnitNamesOpener) {
        m_perUnitNamesOpener(accountCode);
        return;
    }
    openPerUnitNamesScreen(accountCode);
}

void Tkamoku::openSubAccountEditorScreen(const SubAccountRequest& request) {
    try {
        // The editor is built inside the try, so errors raised while it is constructed are
        // reported too.
        THojokamoku editor(m_session, m_prompter, *m_chart, request.accountCode, request.hint, this);
        editor.exec();
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
    }
}

void Tkamoku::openPerUnitNamesScreen(const QString& accountCode) {
    try {
        // Unit names are seeded before the names screen reads them.
        seedUnitSubAccountNames(m_session);
        Tkamoku_hojo names(m_session, m_prompter, accountCode, this);
        names.exec();
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
    }
}

// ---------------------------------------------------------------- help, export

void Tkamoku::showAttributeHelp() {
    QString text = chartmsg::attributeHelp();
    // Carriage returns become line feeds, so the plain text view and the help window's line count
    // both see line breaks.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    showHelpWindow(this, text);
}

void Tkamoku::exportTab(ChartGrid* grid, const QString& title) {
    if (!grid->chartModel())
        return;
    // The open editor's text is committed so the export includes it.
    grid->commitOpenEditor();
    exportToSpreadsheet(m_session, m_prompter, {reportTableFromGrid(*grid->chartModel(), grid, title)});
}

// ---------------------------------------------------------------- closing

bool Tkamoku::postPendingEdits() {
    // The account grid is checked before the fund grid. On the first refused line that grid's tab
    // is shown, the cursor is put on the edit row at column 0 and false is returned.
    const std::pair<ChartGrid*, int> grids[] = {{m_accountGrid, 0}, {m_fundGrid, 1}};
    for (auto [grid, tab] : grids) {
        ChartTableModel* model = grid->chartModel();
        if (!model)
            continue;
        grid->commitOpenEditor();
        if (model->isEditing() && !leaveLine(grid, model->editRow())) {
            m_tabs->setCurrentIndex(tab);
            // The flag keeps lineChanged from trying to leave the refused line a second time.
            m_restoringLine = true;
            grid->goTo(model->editRow(), 0);
            m_restoringLine = false;
            return false;
        }
    }
    return true;
}

void Tkamoku::propagate() {
    // The progress dialog closes when the scope is left, before a failure is reported.
    try {
        // One progress step per unit, up to kLastMasterUnit; the callback moves the bar as
        // syncChartToUnits reaches each unit.
        StepProgress progress(this, chartmsg::editorTitle(), chartmsg::propagating(), kLastMasterUnit,
                              QStringLiteral("propagationProgress"));
        // The radio choice decides whether units get common or per-unit sub-account names.
        syncChartToUnits(m_session, subAccountNames(), [&progress](int unit) { progress.setStep(unit); });
        progress.finish();
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
    }
}

void Tkamoku::done(int result) {
    // While m_closing is set, a nested call goes straight to the base class without posting or
    // propagating again.
    if (m_closing) {
        QDialog::done(result);
        return;
    }
    // accept and reject both end here, so the close button, Escape and the frame all post pending
    // edits first; a refused post keeps the window open.
    if (m_loaded && !postPendingEdits())
        return;
    m_closing = true;
    // Propagation to the units runs only for a loaded session chart that may be written, not for a
    // template or a read-only chart.
    if (m_loaded && !m_template && !m_readOnly)
        propagate();
    QDialog::done(result);
    m_closing = false;
}

} // namespace k9
