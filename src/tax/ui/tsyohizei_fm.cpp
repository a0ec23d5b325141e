// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/ui/tsyohizei_fm.h"

#include "output/reportrenderers.h"
#include "output/reporttablemodel.h"
#include "store/captions.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/printchoices.h"
#include "widgets/reportgrid.h"
#include "widgets/spreadsheetexport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace k9::tax {

// The constructor creates the top buttons, then one model and one grid per tab, and only then
// loads the tables. worksheetPage(), called inside the tab loop, creates the three group boxes
// that showWorksheet() enables and disables. So showWorksheet() can run only after the loop.
Tsyohizei_fm::Tsyohizei_fm(Session& session, Prompter& prompter, TaxWorksheetState state, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_state(std::move(state)) {
    setObjectName(QStringLiteral("Tsyohizei_fm"));
    setWindowTitle(dataPathCaption(session.dataPath) + session.currentUnitName);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_presenter = defaultReportPresenter();

    m_export = screenButton(QStringLiteral("エクセル出力"), QStringLiteral("exportSpreadsheet"), this);
    auto* print = screenButton(QStringLiteral("印    刷"), QStringLiteral("print"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_export);
    top->addWidget(print);
    top->addStretch(1);
    top->addWidget(close);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // Tabs are added in TaxTab order, so a tab's index equals its TaxTab value. tabShown, grid()
    // and shownTable() rely on this. The worksheet grid already exists when worksheetPage() runs
    // in the same pass, and that page places the grid on itself.
    for (int i = 0; i < kTaxTabCount; ++i) {
        m_models[i] = new ReportTableModel(this);
        m_grids[i] = new ReportGridView(m_models[i], this);
        m_grids[i]->setObjectName(QStringLiteral("grid%1").arg(i));
        const auto tab = static_cast<TaxTab>(i);
        m_tabs->addTab(tab == TaxTab::Worksheet ? worksheetPage() : m_grids[i], taxTabCaption(tab));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);

    // These two tabs are filled once here and never refilled. The account tabs go through
    // fillAccountTabs() because the filter can change, and the worksheet goes through
    // showWorksheet() because the choices can change.
    for (auto tab : {TaxTab::ClassedSides, TaxTab::TaxableSides})
        m_models[static_cast<int>(tab)]->setTable(m_state.table(tab));
    fillAccountTabs();
    showWorksheet();
    m_export->setVisible(m_state.exportShown());

    connect(m_export, &QPushButton::clicked, this, &Tsyohizei_fm::exportSpreadsheet);
    connect(print, &QPushButton::clicked, this, &Tsyohizei_fm::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_tabs, &QTabWidget::currentChanged, this, &Tsyohizei_fm::tabShown);
}

QWidget* Tsyohizei_fm::worksheetPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("worksheetPage"));
    auto* layout = new QVBoxLayout(page);

    auto* choices = new QHBoxLayout;
    // radioBox sets m_method, which the next lines use. Its button ids are the TaxMethodChoice
    // values, so the state's choice picks its button by a plain cast.
    QGroupBox* methodBox = radioBox(page, QStringLiteral("計算方法"), taxMethodChoiceCaptions(), m_method,
                                    QStringLiteral("method"));
    // 2割特例 only for a period that contains a day it is available for.
    m_method->button(static_cast<int>(TaxMethodChoice::TwentyPercent))
        ->setVisible(m_state.twentyPercentShown());
    checkRadio(m_method, static_cast<int>(m_state.methodChoice()));
    choices->addWidget(methodBox, 0, Qt::AlignTop);
    m_apportionBox = radioBox(page, QStringLiteral("課税売上95%未満の場合の選択"), apportionChoiceCaptions(),
                              m_apportion, QStringLiteral("apportion"));
    // Id 1 stands for kobetsu and id 0 for the other choice, the same mapping the handler below
    // reads back.
    checkRadio(m_apportion, m_state.kobetsu() ? 1 : 0);
    choices->addWidget(m_apportionBox, 0, Qt::AlignTop);
    choices->addWidget(simplifiedBox(page), 0, Qt::AlignTop);
    choices->addStretch(1);
    layout->addLayout(choices);
    auto* second = new QHBoxLayout;
    second->addWidget(addBackBox(page), 0, Qt::AlignTop);
    layout->addLayout(second);

    // The ratios: name, percentage, "＝", numerator, "／", denominator, "×１００".
    auto* ratios = new QGridLayout;
    // The number of ratio rows is fixed here. showWorksheet() later only rewrites their texts and
    // stops at the shorter of the two lists.
    const auto lines = m_state.ratioLines();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        // The four labels hold the caption, percent, numerator and denominator. The fixed signs
        // sit between them in columns 2, 4 and 6, and only the three numbers are right-aligned.
        std::array<QLabel*, 4> labels{};
        for (int j = 0; j < 4; ++j) {
            labels[j] = new QLabel(page);
            labels[j]->setObjectName(QStringLiteral("ratio%1_%2").arg(i).arg(j));
            if (j > 0)
                labels[j]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        ratios->addWidget(labels[0], i, 0);
        ratios->addWidget(labels[1], i, 1);
        ratios->addWidget(new QLabel(QStringLiteral("％　＝"), page), i, 2);
        ratios->addWidget(labels[2], i, 3);
        ratios->addWidget(new QLabel(QStringLiteral("／"), page), i, 4);
        ratios->addWidget(labels[3], i, 5);
        ratios->addWidget(new QLabel(QStringLiteral("×１００"), page), i, 6);
        m_ratios.push_back(labels);
    }
    // The stretch column after the last one, and the stretch row after the last line, keep the
    // ratios at the top left.
    ratios->setColumnStretch(7, 1);
    ratios->setRowStretch(static_cast<int>(lines.size()), 1);
    second->addSpacing(16);
    second->addLayout(ratios, 1);

    layout->addWidget(m_grids[static_cast<int>(TaxTab::Worksheet)], 1);
    auto* note = new QLabel(TaxWorksheetState::noteLines().join(QLatin1Char('\n')), page);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    layout->addWidget(note);

    // Each click writes the choice into the state and computes the worksheet again at once.
    connect(m_method, &QButtonGroup::idClicked, this, [this](int id) {
        m_state.setMethodChoice(static_cast<TaxMethodChoice>(id));
        showWorksheet();
    });
    connect(m_apportion, &QButtonGroup::idClicked, this, [this](int id) {
        m_state.setKobetsu(id == 1);
        showWorksheet();
    });
    return page;
}

// The box holds a 2×2 field grid: rows by use (課税売上対応, 共通対応) and columns by rate (標準, 軽減). For
// example, addBack10 is 共通対応 at the standard rate.
QGroupBox* Tsyohizei_fm::addBackBox(QWidget* parent) {
    m_addBackBox = new QGroupBox(
        QStringLiteral("適格請求書のない仕入のうち使途特定の特定収入によるもの（税込）"), parent);
    m_addBackBox->setObjectName(QStringLiteral("addBack"));
    auto* grid = new QGridLayout(m_addBackBox);
    grid->addWidget(new QLabel(QStringLiteral("標準税率"), m_addBackBox), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("軽減税率"), m_addBackBox), 0, 2);
    const QStringList uses = {QStringLiteral("課税売上対応"), QStringLiteral("共通対応")};
    for (int use = 0; use < 2; ++use) {
        grid->addWidget(new QLabel(uses[use], m_addBackBox), use + 1, 0);
        for (int rate = 0; rate < 2; ++rate) {
            auto* edit = new QLineEdit(m_addBackBox);
            edit->setObjectName(QStringLiteral("addBack%1%2").arg(use).arg(rate));
            edit->setAlignment(Qt::AlignRight);
            edit->setInputMethodHints(Qt::ImhDigitsOnly);
            edit->setMinimumWidth(110);
            grid->addWidget(edit, use + 1, rate + 1);
            m_addBack[use][rate] = edit;
            // When the state refuses the text, the field reverts to the stored amount and the
            // worksheet is left as it was. When it accepts, the field shows the stored amount in
            // the state's format and the worksheet is computed again.
            connect(edit, &QLineEdit::editingFinished, this, [this, use, rate, edit] {
                if (!m_state.typeAddBack(use, rate, edit->text(), m_prompter)) {
                    edit->setText(m_state.addBack(use, rate).format());
                    return;
                }
                edit->setText(m_state.addBack(use, rate).format());
                showWorksheet();
            });
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("控除割合"), m_addBackBox), 3, 0);
    m_addBackPercent = numberBox(m_addBackBox, QStringLiteral("addBackPercent"), 0, 100);
    m_addBackPercent->setSuffix(QStringLiteral(" %"));
    // The value is set before the signal is connected, so this first value does not write back
    // into the state or recompute.
    m_addBackPercent->setValue(m_state.addBackPercent());
    grid->addWidget(m_addBackPercent, 3, 1);
    connect(m_addBackPercent, &QSpinBox::valueChanged, this, [this](int percent) {
        m_state.setAddBackPercent(percent);
        showWorksheet();
    });
    return m_addBackBox;
}

QGroupBox* Tsyohizei_fm::simplifiedBox(QWidget* parent) {
    m_simplifiedBox = new QGroupBox(QStringLiteral("簡易課税"), parent);
    m_simplifiedBox->setObjectName(QStringLiteral("simplified"));
    auto* layout = new QVBoxLayout(m_simplifiedBox);
    layout->addWidget(new QLabel(QStringLiteral("事業区分のない課税売上"), m_simplifiedBox));
    m_defaultCategory = new QComboBox(m_simplifiedBox);
    m_defaultCategory->setObjectName(QStringLiteral("defaultCategory"));
    m_defaultCategory->addItems(defaultCategoryCaptions());
    // As with the percent box, the index is set before the connect below, so loading the saved
    // category triggers nothing. The combo index is the category number.
    m_defaultCategory->setCurrentIndex(m_state.choices().defaultCategory);
    layout->addWidget(m_defaultCategory);
    m_legacy = new QCheckBox(QStringLiteral("区分1～6を事業区分として読む"), m_simplifiedBox);
    m_legacy->setObjectName(QStringLiteral("legacyCategories"));
    // The legacy switch's visibility is decided once, when the page is built.
    m_legacy->setVisible(m_state.legacyCategoriesShown());
    layout->addWidget(m_legacy);
    connect(m_defaultCategory, &QComboBox::currentIndexChanged, this, [this](int category) {
        m_state.setDefaultCategory(category);
        showWorksheet();
    });
    connect(m_legacy, &QCheckBox::toggled, this, [this](bool on) {
        m_state.setLegacyCategories(on);
        showWorksheet();
    });
    return m_simplifiedBox;
}

void Tsyohizei_fm::showWorksheet() {
    // The worksheet table, the ratio texts and the enabled state of the three boxes all come from
    // m_state. This runs at construction and after every choice change.
    m_models[static_cast<int>(TaxTab::Worksheet)]->setTable(m_state.table(TaxTab::Worksheet));
    const auto lines = m_state.ratioLines();
    for (std::size_t i = 0; i < lines.size() && i < m_ratios.size(); ++i) {
        m_ratios[i][0]->setText(lines[i].caption);
        m_ratios[i][1]->setText(lines[i].percent);
        m_ratios[i][2]->setText(lines[i].numerator);
        m_ratios[i][3]->setText(lines[i].denominator);
    }
    m_apportionBox->setEnabled(m_state.apportionEnabled());
    m_addBackBox->setEnabled(m_state.addBackEnabled());
    m_simplifiedBox->setEnabled(m_state.simplifiedInputsEnabled());
}

void Tsyohizei_fm::fillAccountTabs() {
    // The two account tabs are reloaded because their rows depend on the state's
    // onlyAccountsWithDefaultClass filter.
    for (auto tab : {TaxTab::Income, TaxTab::Purchases})
        m_models[static_cast<int>(tab)]->setTable(m_state.table(tab));
}

int Tsyohizei_fm::currentTab() const {
    return m_tabs->currentIndex();
}

void Tsyohizei_fm::setCurrentTab(int tab) {
    m_tabs->setCurrentIndex(tab);
}

const ReportTable& Tsyohizei_fm::shownTable(int tab) const {
    return m_models[tab]->table();
}

void Tsyohizei_fm::tabShown(int tab) {
    // The filter is read before setCurrentTab, because that call can change it. The account tabs
    // are reloaded only when the flag actually flipped.
    const bool filtered = m_state.onlyAccountsWithDefaultClass();
    m_state.setCurrentTab(static_cast<TaxTab>(tab));
    // After the first change of tab the account tabs list only accounts with a default class.
    if (filtered != m_state.onlyAccountsWithDefaultClass())
        fillAccountTabs();
    m_export->setVisible(m_state.exportShown());
}

void Tsyohizei_fm::print() {
    ReportDocument doc;
    {
        // The inner scope ends the busy cursor before the presenter shows the preview.
        BusyCursor busy;
        doc = reportAsPages(m_state.printTable());
    }
    m_presenter(this, doc);
}

void Tsyohizei_fm::exportSpreadsheet() {
    // exportSpreadsheet is public and can be called while the button is hidden; in that case it
    // does nothing.
    if (!m_state.exportShown())
        return;
    // The wait cursor stays on until exportToSpreadsheet returns.
    BusyCursor busy;
    exportToSpreadsheet(m_session, m_prompter, {m_state.printTable()});
}

} // namespace k9::tax
