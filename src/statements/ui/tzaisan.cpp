// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/ui/tzaisan.h"

#include "output/reportrenderers.h"
#include "store/captions.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/editgrid.h"
#include "widgets/fieldwidth.h"
#include "widgets/printchoices.h"
#include "widgets/spreadsheetexport.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace k9 {
namespace {

// Edit fields that take no more than the column stores (CP932 bytes).
class InventoryFieldDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A column with no byte limit (a role value of 0 or none) gets an unlimited editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        const int maxBytes = index.data(EditGridModel::MaxBytesRole).toInt();
        if (maxBytes > 0)
            limitToCp932Width(edit, maxBytes);
        // For the code column the digits-only flag is only a hint to input methods; it does not
        // filter what is typed.
        if (index.column() == InventoryGridModel::Code)
            edit->setInputMethodHints(Qt::ImhDigitsOnly);
        return edit;
    }
};

// Enter moves to the next column, and from the last column to the first of the next line.
class InventoryGridView : public EditGridView {
public:
    using EditGridView::EditGridView;
    // With four columns, Enter on row 2, column 3 goes to row 3, column 0. On the last column of
    // the last row it wraps to column 0 of that same row rather than adding a line.
    void moveAfterEnter() override {
        const QModelIndex here = currentIndex();
        if (!here.isValid() || !model())
            return;
        if (here.column() + 1 < model()->columnCount())
            setCurrentIndex(model()->index(here.row(), here.column() + 1));
        else if (here.row() + 1 < model()->rowCount())
            setCurrentIndex(model()->index(here.row() + 1, 0));
        else
            setCurrentIndex(model()->index(here.row(), 0));
    }
};

QToolButton* navigatorButton(const QString& text, const QString& name, const QString& hint, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setMinimumWidth(30);
    return b;
}

} // namespace

// The inventory is taken by value and owned here; the grid model is built over the member
// m_inventory.
Tzaisan::Tzaisan(Session& session, Prompter& prompter, PropertyInventory inventory, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_inventory(std::move(inventory)),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("Tzaisan"));
    setWindowTitle(dataPathCaption(session.dataPath));

    auto* heading = new QLabel(QStringLiteral("財産目録"), this);
    heading->setObjectName(QStringLiteral("heading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    // The date part appears only for a valid period end; otherwise the unit name stands alone.
    const QString end =
        m_inventory.periodEnd().isValid()
            ? m_inventory.periodEnd().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 現在")
            : QString();
    auto* unit = new QLabel(m_inventory.unitName() + QStringLiteral("　　") + end, this);
    unit->setObjectName(QStringLiteral("unit"));

    // The navigator: moves, [+] inserts a line, [-] deletes one, edit / post / cancel the cell.
    auto* first =
        navigatorButton(QStringLiteral("|◀"), QStringLiteral("first"), QStringLiteral("先頭の行"), this);
    auto* prior =
        navigatorButton(QStringLiteral("◀"), QStringLiteral("prior"), QStringLiteral("前の行"), this);
    auto* next = navigatorButton(QStringLiteral("▶"), QStringLiteral("next"), QStringLiteral("次の行"), this);
    auto* last =
        navigatorButton(QStringLiteral("▶|"), QStringLiteral("last"), QStringLiteral("最後の行"), this);
    auto* insert =
        navigatorButton(QStringLiteral("+"), QStringLiteral("insert"), QStringLiteral("行挿入"), this);
    auto* remove =
        navigatorButton(QStringLiteral("−"), QStringLiteral("delete"), QStringLiteral("行削除"), this);
    auto* edit = navigatorButton(QStringLiteral("▲"), QStringLiteral("edit"), QStringLiteral("編集"), this);
    auto* post = navigatorButton(QStringLiteral("✓"), QStringLiteral("post"), QStringLiteral("確定"), this);
    auto* cancel =
        navigatorButton(QStringLiteral("✕"), QStringLiteral("cancel"), QStringLiteral("取消"), this);
    auto* hint = new QLabel(QStringLiteral("行を追加する場合\n[+]を押して、行挿入をしてください。"), this);
    hint->setObjectName(QStringLiteral("hint"));
    auto* navigator = new QHBoxLayout;
    for (QToolButton* b : {first, prior, next, last, insert, remove, edit, post, cancel})
        navigator->addWidget(b);
    navigator->addSpacing(12);
    navigator->addWidget(hint);
    navigator->addStretch(1);
    // A read-only inventory leaves only the four move buttons enabled.
    for (QToolButton* b : {insert, remove, edit, post, cancel})
        b->setEnabled(!m_inventory.readOnly());

    // m_model shows m_inventory, so every change made to the inventory below is followed by
    // refresh.
    m_model = new InventoryGridModel(m_inventory, this);
    m_grid = new InventoryGridView(QStringLiteral("grid"), this);
    m_grid->setItemDelegate(new InventoryFieldDelegate(m_grid));
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(InventoryGridModel::Code, 70);
    m_grid->setColumnWidth(InventoryGridModel::Name, 280);
    m_grid->setColumnWidth(InventoryGridModel::Note, 460);
    m_grid->setColumnWidth(InventoryGridModel::Balance, 130);
    // The last column stretches to fill whatever width the fixed columns leave.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(360);

    m_netAssets = new QLabel(this);
    m_netAssets->setObjectName(QStringLiteral("netAssets"));
    m_netAssets->setFrameShape(QFrame::Box);
    m_netAssets->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_netAssets->setMinimumWidth(160);
    auto* netRow = new QHBoxLayout;
    netRow->addStretch(1);
    netRow->addWidget(new QLabel(inventoryNetAssetsName(), this));
    netRow->addWidget(m_netAssets);

    // The print options, as every opening starts them.
    auto* options = new QGroupBox(QStringLiteral("印刷の設定"), this);
    auto* optionsLayout = new QGridLayout(options);
    m_rowHeight = numberBox(options, QStringLiteral("rowHeight"), 8, 60);
    auto* rowHeightBox = new QHBoxLayout;
    rowHeightBox->addWidget(new QLabel(QStringLiteral("行間"), options));
    rowHeightBox->addWidget(m_rowHeight);
    rowHeightBox->addStretch(1);
    optionsLayout->addLayout(rowHeightBox, 0, 0);
    const QStringList doOrNot{QStringLiteral("す　る"), QStringLiteral("しない")};
    auto* pageBox = radioBox(options, QStringLiteral("ページ数の印刷"), doOrNot, m_pageNumbers,
                             QStringLiteral("pageNumbers"), Qt::Horizontal);
    m_firstPageBox = new QWidget(pageBox);
    auto* firstPageLayout = new QHBoxLayout(m_firstPageBox);
    firstPageLayout->setContentsMargins(0, 0, 0, 0);
    m_firstPage = numberBox(m_firstPageBox, QStringLiteral("firstPage"), 1, 99999);
    firstPageLayout->addWidget(new QLabel(QStringLiteral("開始ページ番号"), m_firstPageBox));
    firstPageLayout->addWidget(m_firstPage);
    pageBox->layout()->addWidget(m_firstPageBox);
    optionsLayout->addWidget(pageBox, 0, 1);
    optionsLayout->addWidget(radioBox(options, QStringLiteral("注記あり0円科目印刷"), doOrNot,
                                      m_zeroWithNotes, QStringLiteral("zeroWithNotes"), Qt::Horizontal),
                             0, 2);
    optionsLayout->addWidget(radioBox(options, QStringLiteral("注記印刷"), doOrNot, m_notes,
                                      QStringLiteral("notes"), Qt::Horizontal),
                             0, 3);

    // The empty fifth column takes the spare width, so the four option groups stay packed on the
    // left.
    optionsLayout->setColumnStretch(4, 1);

    auto* rebuildButton = screenButton(QStringLiteral("財産目録の再構築"), QStringLiteral("rebuild"), this);
    // Rebuild changes the inventory, so it is disabled for a read-only one like the editing
    // buttons.
    rebuildButton->setEnabled(!m_inventory.readOnly());
    auto* printButton = screenButton(QStringLiteral("印　刷"), QStringLiteral("print"), this);
    auto* exportButton = screenButton(QStringLiteral("エクセル出力"), QStringLiteral("export"), this);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rebuildButton);
    buttons->addStretch(1);
    for (QPushButton* b : {printButton, exportButton, close})
        buttons->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addSpacing(16);
    top->addWidget(unit);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(navigator);
    layout->addWidget(m_grid, 1);
    layout->addLayout(netRow);
    layout->addWidget(options);
    layout->addLayout(buttons);

    // Each move keeps the current column. With no current cell, column() is -1 and goToRow uses
    // the note column instead. Prior on row 0 asks for row -1, and next on the last row asks for
    // one past the end; goToRow clamps both.
    connect(first, &QToolButton::clicked, this, [this] { goToRow(0, m_grid->currentIndex().column()); });
    connect(prior, &QToolButton::clicked, this,
            [this] { goToRow(m_grid->currentIndex().row() - 1, m_grid->currentIndex().column()); });
    connect(next, &QToolButton::clicked, this,
            [this] { goToRow(m_grid->currentIndex().row() + 1, m_grid->currentIndex().column()); });
    connect(last, &QToolButton::clicked, this,
            [this] { goToRow(m_model->rowCount() - 1, m_grid->currentIndex().column()); });
    connect(insert, &QToolButton::clicked, this, &Tzaisan::insertLine);
    connect(remove, &QToolButton::clicked, this, &Tzaisan::deleteLine);
    // Editing starts only on a valid current cell, so with no cell selected the button does
    // nothing.
    connect(edit, &QToolButton::clicked, this, [this] {
        if (m_grid->currentIndex().isValid())
            m_grid->edit(m_grid->currentIndex());
    });
    connect(post, &QToolButton::clicked, this, [this] { m_grid->commitOpenEditor(); });
    connect(cancel, &QToolButton::clicked, this, [this] {
        // Closing the editor without a commit leaves the stored value in the cell.
        const QModelIndex here = m_grid->currentIndex();
        // The current index is cleared and then set again to the same cell.
        m_grid->setCurrentIndex(QModelIndex());
        m_grid->setCurrentIndex(here);
    });
    connect(rebuildButton, &QPushButton::clicked, this, &Tzaisan::rebuild);
    connect(printButton, &QPushButton::clicked, this, &Tzaisan::print);
    connect(exportButton, &QPushButton::clicked, this, &Tzaisan::exportSpreadsheet);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // idClicked comes only from the user's clicks, not from checkRadio, so setPrintOptions calls
    // optionsChanged itself.
    connect(m_pageNumbers, &QButtonGroup::idClicked, this, &Tzaisan::optionsChanged);
    connect(m_notes, &QButtonGroup::idClicked, this, &Tzaisan::optionsChanged);
    connect(m_zeroWithNotes, &QButtonGroup::idClicked, this, &Tzaisan::optionsChanged);

    // Each opening starts from the default InventoryPrintOptions, and through optionsChanged this
    // also sets the session's printZeroLines.
    setPrintOptions({});
    // The net assets are shown once here; after that only rebuild updates them.
    showNetAssets();
    // The cursor starts on the first note.
    goToRow(0, InventoryGridModel::Note);
    resize(1080, 720);
}

InventoryPrintOptions Tzaisan::printOptions() const {
    InventoryPrintOptions o;
    o.rowHeight = m_rowHeight->value();
    o.pageNumbers = m_pageNumbers->checkedId() == 0;
    o.firstPage = m_firstPage->value();
    o.zeroLinesWithNotes = m_zeroWithNotes->checkedId() == 0;
    o.notes = m_notes->checkedId() == 0;
    return o;
}

// The options are set together and then run through optionsChanged once, so the dependent rules
// apply to the whole set.
void Tzaisan::setPrintOptions(const InventoryPrintOptions& o) {
    m_rowHeight->setValue(o.rowHeight);
    checkRadio(m_pageNumbers, o.pageNumbers ? 0 : 1);
    m_firstPage->setValue(o.firstPage);
    checkRadio(m_zeroWithNotes, o.zeroLinesWithNotes ? 0 : 1);
    checkRadio(m_notes, o.notes ? 0 : 1);
    optionsChanged();
}

bool Tzaisan::firstPageShown() const {
    return !m_firstPageBox->isHidden();
}

// Choosing "注記印刷" "しない" forces the zero-with-notes choice to "しない", and choosing "する" again does
// not undo that. Each change also writes the zero-line rule to the session at once, not only when
// printing.
void Tzaisan::optionsChanged() {
    // "注記印刷" "しない" prints no note, so no note keeps a 0 line either.
    if (m_notes->checkedId() == 1)
        checkRadio(m_zeroWithNotes, 1);
    m_firstPageBox->setVisible(m_pageNumbers->checkedId() == 0);
    m_session.printZeroLines = inventoryPrintZeroLines(printOptions());
}

// Only the inventory's stored net assets are shown; grid edits reach this label only through
// rebuild.
void Tzaisan::showNetAssets() {
    m_netAssets->setText(m_inventory.netAssets().format());
}

// With no lines it does nothing. Otherwise the row is clamped: with 5 lines, row 7 becomes 4 and
// row -1 becomes 0. A negative column falls back to the note column.
void Tzaisan::goToRow(int row, int column) {
    if (m_model->rowCount() == 0)
        return;
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    m_grid->setCurrentIndex(m_model->index(row, column < 0 ? InventoryGridModel::Note : column));
}

// An open editor is committed first, so its value is in the inventory before lines shift. With no
// current cell the insert position is -1. Without a new row the cursor goes back to the old row's
// note, clamped, so -1 lands on row 0.
void Tzaisan::insertLine() {
    m_grid->commitOpenEditor();
    const int here = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    const std::optional<int> row = m_inventory.insertLine(here);
    m_model->refresh();
    if (row)
        goToRow(*row, InventoryGridModel::Name);
    else
        goToRow(here, InventoryGridModel::Note);
}

// With no current cell the row is -1 and nothing is deleted. After deleting, the cursor stays at
// the same index, clamped, so removing row 4 of 5 leaves it on row 3.
void Tzaisan::deleteLine() {
    m_grid->commitOpenEditor();
    const int here = m_grid->currentIndex().row();
    if (here < 0)
        return;
    m_inventory.deleteLine(here);
    m_model->refresh();
    goToRow(here, InventoryGridModel::Note);
}

// The row is taken before rebuilding and kept at 0 or above, so the cursor returns near its old
// place, clamped to the rebuilt lines.
void Tzaisan::rebuild() {
    m_grid->commitOpenEditor();
    const int here = std::max(0, m_grid->currentIndex().row());
    m_inventory.rebuild();
    m_model->refresh();
    showNetAssets();
    goToRow(here, InventoryGridModel::Note);
}

// The table is built fresh from the current lines and the options on screen each time, so print
// and export match the grid.
ReportTable Tzaisan::table() const {
    return inventoryTable(m_inventory.lines(), printOptions(), inventoryReportHeader(m_session, m_inventory));
}

// The open editor is committed first so its value is printed. printZeroLines is set again from the
// options just before rendering.
void Tzaisan::print() {
    m_grid->commitOpenEditor();
    m_session.printZeroLines = inventoryPrintZeroLines(printOptions());
    m_presenter(this, reportAsPages(table()));
}

// The export uses the same table as print, committed the same way.
void Tzaisan::exportSpreadsheet() {
    m_grid->commitOpenEditor();
    exportToSpreadsheet(m_session, m_prompter, {table()});
}

} // namespace k9
