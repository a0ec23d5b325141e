// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ui/tkamoku_view.h"

#include "chart/displayselection.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/editgrid.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace k9 {

namespace {

// Buttons are not auto-default, so Enter in the grid or the unit field presses none of them.
QPushButton* makeButton(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

Tkamoku_View::Tkamoku_View(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("Tkamoku_View"));
    setWindowTitle(QStringLiteral("科目表示選択"));
    // The constructor of DisplaySelection may throw. In that case m_state stays null, and the
    // window is built read-only with no model behind the grid.
    try {
        m_state = std::make_unique<DisplaySelection>(session);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    // The window is read-only in view-only mode or when the selection could not be read.
    const bool readOnly = session.viewOnly == 1 || !m_state;

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("科目表示選択"), this);
    QFont tf = title->font();
    tf.setBold(true);
    // The title is drawn bold at 1.3 times the default point size.
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
    title->setFont(tf);
    layout->addWidget(title);
    auto* note =
        new QLabel(QStringLiteral("\"1\"を設定すると選択した科目のみの表示が可能になります。"), this);
    note->setObjectName(QStringLiteral("note"));
    layout->addWidget(note);

    auto* top = new QHBoxLayout;
    auto* entry = new QGroupBox(QStringLiteral("伝票入力時"), this);
    entry->setObjectName(QStringLiteral("entryChoice"));
    auto* entryRow = new QHBoxLayout(entry);
    m_entryOff = new QRadioButton(QStringLiteral("無効"), entry);
    m_entryOff->setObjectName(QStringLiteral("entryOff"));
    m_entryOn = new QRadioButton(QStringLiteral("有効"), entry);
    m_entryOn->setObjectName(QStringLiteral("entryOn"));
    entryRow->addWidget(m_entryOff);
    entryRow->addWidget(m_entryOn);
    (m_state && m_state->entryChoice() ? m_entryOn : m_entryOff)->setChecked(true);
    top->addWidget(entry);

    top->addWidget(new QLabel(QStringLiteral("部門名"), this));
    m_unitName = new QLineEdit(this);
    m_unitName->setObjectName(QStringLiteral("unitName"));
    // The unit name field is filled only by showUnitName, from the current column.
    m_unitName->setReadOnly(true);
    top->addWidget(m_unitName);

    auto* bulk = new QGroupBox(QStringLiteral("一括設定"), this);
    auto* bulkRow = new QHBoxLayout(bulk);
    m_bulkOn = new QRadioButton(QStringLiteral("設定"), bulk);
    m_bulkOn->setObjectName(QStringLiteral("bulkOn"));
    m_bulkOff = new QRadioButton(QStringLiteral("解除"), bulk);
    m_bulkOff->setObjectName(QStringLiteral("bulkOff"));
    // The bulk actions set marks by default; choosing "解除" makes them clear marks.
    m_bulkOn->setChecked(true);
    bulkRow->addWidget(m_bulkOn);
    bulkRow->addWidget(m_bulkOff);
    QPushButton* all = makeButton(bulk, QStringLiteral("[全] 一括設定"), "setAll");
    QPushButton* column = makeButton(bulk, QStringLiteral("[列] 一括設定"), "setColumn");
    bulkRow->addWidget(all);
    bulkRow->addWidget(column);
    top->addWidget(bulk);
    QPushButton* out = makeButton(this, QStringLiteral("CSV出力"), "csvOut");
    QPushButton* in = makeButton(this, QStringLiteral("CSV入力"), "csvIn");
    QPushButton* close = makeButton(this, QStringLiteral("閉じる"), "close");
    top->addWidget(out);
    top->addWidget(in);
    top->addStretch(1);
    top->addWidget(close);
    layout->addLayout(top);

    m_grid = new EditGridView(QStringLiteral("selectionGrid"), this);
    // A double click toggles the mark instead of opening an editor.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    layout->addWidget(m_grid, 1);
    if (m_state) {
        // The model and the handlers that use m_state and m_model are created only when the
        // selection was read, so those handlers can rely on both being non-null.
        m_model = std::make_unique<DisplaySelectionModel>(*m_state, prompter);
        m_model->setReadOnly(readOnly);
        m_grid->setModel(m_model.get());
        // Mark columns beyond columnsInUse() are hidden. For example, with 3 columns in use, marks
        // 0–2 show and the rest are hidden.
        for (int c = 0; c < DisplaySelection::kMarkColumns; ++c)
            m_grid->setColumnHidden(DisplaySelectionModel::kFirstMark + c, c >= m_state->columnsInUse());
        // Code 60 px, name 220 px, each mark column 42 px.
        m_grid->setColumnWidth(0, 60);
        m_grid->setColumnWidth(1, 220);
        for (int c = 2; c < m_model->columnCount(); ++c)
            m_grid->setColumnWidth(c, 42);
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { showUnitName(); });
        connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            // markOf gives a negative value for non-mark columns. A double-click there, or on a
            // read-only model, changes nothing.
            const int mark = DisplaySelectionModel::markOf(index.column());
            if (mark < 0 || m_model->isReadOnly())
                return;
            run([&] {
                // Only the double-clicked row is redrawn, and only when toggle reports a change.
                if (m_state->toggle(index.row(), mark))
                    m_model->refreshRow(index.row());
            });
        });
    }
    // In read-only mode the bulk buttons, CSV import and the entry choice are disabled. Export
    // stays enabled whenever a selection exists, since it only reads.
    for (QWidget* w : {static_cast<QWidget*>(all), static_cast<QWidget*>(column), static_cast<QWidget*>(in),
                       static_cast<QWidget*>(m_entryOff), static_cast<QWidget*>(m_entryOn)})
        w->setEnabled(!readOnly);
    out->setEnabled(m_state != nullptr);
    connect(all, &QPushButton::clicked, this, &Tkamoku_View::setAllClicked);
    connect(column, &QPushButton::clicked, this, &Tkamoku_View::setColumnClicked);
    connect(out, &QPushButton::clicked, this, &Tkamoku_View::exportClicked);
    connect(in, &QPushButton::clicked, this, &Tkamoku_View::importClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(1100, 680);
}

Tkamoku_View::~Tkamoku_View() = default;

// Runs one action under a busy cursor. A K9Error is reported instead of propagated, and the busy
// cursor is gone before the report shows, because it lives only in the try block.
void Tkamoku_View::run(const std::function<void()>& work) {
    try {
        BusyCursor busy;
        work();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
}

void Tkamoku_View::showUnitName() {
    const int mark = DisplaySelectionModel::markOf(m_grid->currentIndex().column());
    // Shows the label of the current mark column, or clears the field off the mark columns.
    m_unitName->setText(mark >= 0 ? m_state->labels()[static_cast<std::size_t>(mark)] : QString());
}

// Reachable only when not read-only, so m_state and m_model exist here.
void Tkamoku_View::setAllClicked() {
    if (m_prompter.ask(QStringLiteral("一括設定を実行してもよいですか。"), MessageIcon::Question,
                       Buttons::YesNoCancel) != Answer::Yes)
        return;
    // A value still open in a cell editor is committed first, so it cannot be written afterwards
    // over the bulk change.
    m_grid->commitOpenEditor();
    run([&] {
        // Sets every mark when "設定" is checked and clears them when "解除" is, then redraws the
        // whole grid.
        m_state->setAll(m_bulkOn->isChecked());
        m_model->refresh();
    });
}

void Tkamoku_View::setColumnClicked() {
    // The column to change is the current cell's. It must be one of the mark columns, or only a
    // hint is shown.
    const int mark = DisplaySelectionModel::markOf(m_grid->currentIndex().column());
    if (mark < 0) {
        m_prompter.message(QStringLiteral("一括設定する列（B00～B20）を選んでください。"));
        return;
    }
    if (m_prompter.ask(QStringLiteral("列の一括設定を実行してもよいですか。"), MessageIcon::Question,
                       Buttons::YesNoCancel) != Answer::Yes)
        return;
    m_grid->commitOpenEditor();
    run([&] {
        m_state->setColumn(mark, m_bulkOn->isChecked());
        m_model->refresh();
    });
}

void Tkamoku_View::exportClicked() {
    const std::optional<QString> file =
        m_prompter.saveFileName(QStringLiteral("CSV出力"), m_session.dataPath, QStringLiteral("CSV (*.CSV)"));
    if (!file)
        return;
    run([&] {
        // exportCsv also receives the Prompter. The success message shows only when it returns
        // true.
        if (m_state->exportCsv(*file, m_prompter))
            m_prompter.message(QStringLiteral("CSVファイルに出力しました。"));
    });
}

void Tkamoku_View::importClicked() {
    const std::optional<QString> file =
        m_prompter.openFileName(QStringLiteral("CSV入力"), m_session.dataPath, QStringLiteral("CSV (*.CSV)"));
    if (!file)
        return;
    m_grid->commitOpenEditor();
    run([&] {
        // importCsv returns the number of accounts it read. That count goes into the message after
        // the whole grid is redrawn.
        const int n = m_state->importCsv(*file);
        m_model->refresh();
        m_prompter.message(QStringLiteral("表示科目の設定を読み込みました（%1 科目）。").arg(n));
    });
}

// This also runs on Esc and on the window frame, so the "伝票入力時" choice is written on every close.
// No choice is written in view-only mode or without a selection. A storing error is reported, and
// the window closes anyway.
void Tkamoku_View::done(int result) {
    m_grid->commitOpenEditor();
    if (m_state && m_session.viewOnly != 1) {
        m_state->setEntryChoice(m_entryOn->isChecked());
        run([&] { m_state->storeEntryChoice(); });
    }
    QDialog::done(result);
}

} // namespace k9
