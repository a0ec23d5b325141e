// SPDX-License-Identifier: GPL-3.0-or-later
// The allocation-ratio screen; see tanbunsette.h.
#include "engine/ui/tanbunsette.h"

#include "store/captions.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace k9 {
namespace {

using allocation::kSlots;

// Maps a grid column to an index into RatioRow::percents. Column 2 (A00) gives 0 and column 3
// (A01) gives 1. The code and name columns give negative numbers, which callers must filter out.
int slotOf(int column) {
    return column - RatioGridModel::kSumColumn;
}

// Converts an int index to size_t for use on the vectors and arrays.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

} // namespace

// The unit headings start empty and are filled in by setHeadings, so the column count is 2 +
// kSlots from the start.
RatioGridModel::RatioGridModel(Prompter& prompter, QObject* parent)
    : EditGridModel(
          [] {
              QStringList headings{QStringLiteral("科目ｺｰﾄﾞ"), QStringLiteral("科目名")};
              for (int s = 0; s < kSlots; ++s)
                  headings.append(QString());
              return headings;
          }(),
          parent),
      m_prompter(prompter) {}

void RatioGridModel::setRows(std::vector<allocation::RatioRow> rows) {
    resetRows([&] { m_rows = std::move(rows); });
}

// headings[s] goes to column kSumColumn + s, so headings[0] labels the A00 column.
void RatioGridModel::setHeadings(const std::array<QString, kSlots>& headings) {
    for (int s = 0; s < kSlots; ++s)
        setHeading(kSumColumn + s, headings[at(s)]);
}

// Repaints the sum column through the last column so the grey backgrounds follow the new lock
// state. It is skipped without rows because index(-1, …) would be invalid.
void RatioGridModel::setKeyedUnits(const std::array<bool, kSlots>& keyed) {
    m_keyed = keyed;
    if (!m_rows.empty())
        emit dataChanged(index(0, kSumColumn), index(rowCount() - 1, columnCount() - 1));
}

// Only kFirstShare…kLastShare are set to true. Any other slot stays false, and unitKeyed never
// reads those slots anyway.
void RatioGridModel::unlockUnits() {
    std::array<bool, kSlots> all{};
    for (int s = allocation::kFirstShare; s <= allocation::kLastShare; ++s)
        all[at(s)] = true;
    setKeyedUnits(all);
}

// Slots outside kFirstShare…kLastShare, including the negative ones from the code and name
// columns, are never keyed whatever m_keyed holds.
bool RatioGridModel::unitKeyed(int slot) const {
    return slot >= allocation::kFirstShare && slot <= allocation::kLastShare && m_keyed[at(slot)];
}

// Any row number may be passed. For example, -1 from an invalid index simply gives false.
bool RatioGridModel::rowKeyable(int row) const {
    return row >= 0 && row < rowCount() && m_rows[at(row)].keyable();
}

// Percent cells show 0 as blank, except the sum column, which shows 0 too. Rows that cannot be
// keyed are drawn blue. Unit columns that are not keyed are grey, and the sum column is never
// grey.
QVariant RatioGridModel::cellData(int row, int c, int role) const {
    const allocation::RatioRow& r = m_rows[at(row)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (c == kCodeColumn)
            return r.code;
        if (c == kNameColumn)
            return r.name;
        {
            // A unit's share reads blank where it is 0; the sum is always shown. The text is
            // edited as typed, so that a blank cell takes a new percentage.
            const int v = r.percents[at(slotOf(c))];
            if (v == 0 && c != kSumColumn)
                return QString();
            return QString::number(v);
        }
    case Qt::TextAlignmentRole:
        return c >= kSumColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (!r.keyable())
            return QBrush(Qt::blue);
        return {};
    case Qt::BackgroundRole:
        if (c > kSumColumn && !unitKeyed(slotOf(c)))
            return QBrush(QColor(0xd8, 0xd8, 0xd8));
        return {};
    default:
        return {};
    }
}

// The sum column is never editable: writeCell computes it.
bool RatioGridModel::cellEditable(int row, int column) const {
    return column > kSumColumn && rowKeyable(row) && unitKeyed(slotOf(column));
}

// The edit is applied to a copy. A00 is overwritten with the copy's shareSum(), and the model row
// is replaced only when onEdit stores it. An unreadable entry warns and leaves the row as it was.
// A refused store also leaves the row unchanged.
bool RatioGridModel::writeCell(int row, int column, const QVariant& value) {
    const std::optional<int> percent = allocation::typedPercent(value.toString());
    if (!percent) {
        m_prompter.message(allocation::typedPercentMessage(value.toString()), MessageIcon::Warning);
        return false;
    }
    allocation::RatioRow edited = m_rows[at(row)];
    edited.percents[at(slotOf(column))] = *percent;
    edited.percents[0] = edited.shareSum();
    // With no onEdit set, the edit is kept in the model only, without being stored.
    if (onEdit && !onEdit(edited))
        return false;
    m_rows[at(row)] = edited;
    return true;
}

RatioGridView::RatioGridView(QWidget* parent) : EditGridView(QStringLiteral("ratioGrid"), parent) {}

// Uses the first rule that fits. From A00…A19, Enter moves one column right. From the code or name
// column, it goes to A00 of the same row. From the last column, it goes to A00 of the next row,
// for example row 3 A20 to row 4 A00. On the last row's last column the cursor stays put.
void RatioGridView::moveAfterEnter() {
    const QModelIndex here = currentIndex();
    if (!here.isValid() || !model())
        return;
    const int last = model()->columnCount() - 1;
    if (here.column() < last && here.column() >= RatioGridModel::kSumColumn) {
        setCurrentIndex(model()->index(here.row(), here.column() + 1));
    } else if (here.column() < RatioGridModel::kSumColumn) {
        setCurrentIndex(model()->index(here.row(), RatioGridModel::kSumColumn));
    } else if (here.row() + 1 < model()->rowCount()) {
        setCurrentIndex(model()->index(here.row() + 1, RatioGridModel::kSumColumn));
    }
}

// Applies only outside an open editor and only to printable text, so arrows, Tab and Enter behave
// normally. On the last row the key is swallowed without moving.
void RatioGridView::keyPressEvent(QKeyEvent* event) {
    // A total or heading line takes no input: what is typed there moves on to the next row.
    const QModelIndex here = currentIndex();
    auto* ratios = qobject_cast<RatioGridModel*>(model());
    if (ratios && here.isValid() && !ratios->rowKeyable(here.row()) && state() != EditingState &&
        !event->text().isEmpty() && event->text().at(0).isPrint()) {
        if (here.row() + 1 < model()->rowCount())
            setCurrentIndex(model()->index(here.row() + 1, here.column()));
        event->accept();
        return;
    }
    EditGridView::keyPressEvent(event);
}

Tanbunsette::Tanbunsette(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("Tanbunsette"));
    setWindowTitle(dataPathCaption(session.dataPath));

    auto* title = new QLabel(QStringLiteral("按分比（百分率）の設定"), this);
    title->setObjectName(QStringLiteral("title"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);

    auto* unitLabel = new QLabel(QStringLiteral("部門名"), this);
    m_unitName = new QLineEdit(this);
    m_unitName->setObjectName(QStringLiteral("unitName"));
    m_unitName->setReadOnly(true);
    m_unitName->setFocusPolicy(Qt::NoFocus);
    m_unitName->setMinimumWidth(220);
    m_unitName->setMaximumWidth(320);

    // autoDefault is off on every button so none becomes the dialog's default when focused, and
    // Enter stays with the grid.
    auto button = [this](const char* name, const QString& text, void (Tanbunsette::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // Built separately from `button` because recalculate() returns bool. The lambda drops the
    // result.
    auto* recalc = new QPushButton(QStringLiteral("再計算"), this);
    recalc->setObjectName(QStringLiteral("recalculateButton"));
    recalc->setAutoDefault(false);
    connect(recalc, &QPushButton::clicked, this, [this] { recalculate(); });
    auto* autoSetButton = button("autoSetButton", QStringLiteral("按分比自動設定"), &Tanbunsette::autoSet);
    auto* exportButton = button("exportButton", QStringLiteral("CSV出力"), &Tanbunsette::exportCsv);
    auto* importButton = button("importButton", QStringLiteral("CSV入力"), &Tanbunsette::importCsv);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    // accept() goes through done(), so closing here runs the recalculation first.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addSpacing(24);
    top->addWidget(unitLabel);
    top->addWidget(m_unitName);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {recalc, autoSetButton, exportButton, importButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);

    m_model = new RatioGridModel(prompter, this);
    // Each accepted cell edit is saved to the store at once. guard's result decides whether the
    // model keeps the edit.
    m_model->onEdit = [this](const allocation::RatioRow& row) {
        return m_prompter.guard([&] { allocation::saveRatioRow(m_session.aaa, row); });
    };
    m_grid = new RatioGridView(this);
    m_grid->setModel(m_model);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { showUnitName(); });

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    auto* page = new QWidget(tabs);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    pageLayout->addWidget(m_grid);
    tabs->addTab(page, QStringLiteral("按分比（総勘定科目）"));

    m_note = new QLabel(
        QStringLiteral("グレーの集計部門には入力できないようになっています。誤って按分処理が入っている場合は"
                       "ここをダブルクリックすると入力禁止が解除されます。"),
        this);
    m_note->setObjectName(QStringLiteral("lockNote"));
    m_note->setWordWrap(true);
    m_note->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(tabs, 1);
    layout->addWidget(m_note);

    // If loading fails (guard shows the failure), the headings stay blank and no unit column takes
    // input.
    m_prompter.guard([this] {
        m_model->setHeadings(allocation::unitHeadings(m_session.aaa));
        m_model->setKeyedUnits(allocation::keyedUnits(m_session.aaa));
    });
    reload();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setColumnWidth(RatioGridModel::kCodeColumn, 56);
    m_grid->setColumnWidth(RatioGridModel::kNameColumn, 200);
    // A unit's column is as wide as its name; a column without a unit stays narrow.
    const QFontMetrics metrics = m_grid->horizontalHeader()->fontMetrics();
    // Runs after the headings are set, since the widths come from them. A blank heading gets 40
    // px. A named one gets its text width plus 14, at least 46: for example, a heading 60 px wide
    // gives 74.
    for (int c = RatioGridModel::kSumColumn; c < m_model->columnCount(); ++c) {
        const QString heading = m_model->headerData(c, Qt::Horizontal).toString();
        m_grid->setColumnWidth(c, heading.isEmpty() ? 40
                                                    : std::max(46, metrics.horizontalAdvance(heading) + 14));
    }
    resize(1320, 640);
    // The keys go to the grid, its cursor on the first row that takes input.
    m_grid->setFocus();
    // The cursor goes to A01 of the first keyable row. If no row is keyable, no cell is chosen.
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->rowKeyable(r)) {
            m_grid->setCurrentIndex(m_model->index(r, RatioGridModel::kSumColumn + 1));
            break;
        }
}

// Replacing the rows loses the cursor, so it is put back when its row still exists after the load.
void Tanbunsette::reload() {
    const QModelIndex here = m_grid->currentIndex();
    m_prompter.guard([this] { m_model->setRows(allocation::loadRatios(m_session.aaa)); });
    if (here.isValid() && here.row() < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(here.row(), here.column()));
}

void Tanbunsette::showUnitName() {
    const QModelIndex here = m_grid->currentIndex();
    const int slot = here.isValid() ? slotOf(here.column()) : -1;
    // The A00 column and the unit columns give slot ≥ 0 and show their heading. The code and name
    // columns show nothing.
    m_unitName->setText(slot >= 0 ? m_model->headerData(here.column(), Qt::Horizontal).toString()
                                  : QString());
}

bool Tanbunsette::recalculate() {
    return runRecalculation() == Recalculation::Sound;
}

// An open editor is committed first so a half-typed value counts. The rows are recalculated on a
// copy and saved before the model takes them. If saving fails, the grid keeps its old rows and
// NotStored is returned.
Tanbunsette::Recalculation Tanbunsette::runRecalculation() {
    m_grid->commitOpenEditor();
    std::vector<allocation::RatioRow> rows = m_model->rows();
    const std::optional<std::size_t> wrong = allocation::recalculate(rows);
    if (!m_prompter.guard([&] { allocation::saveRatios(m_session.aaa, rows); }))
        return Recalculation::NotStored;
    // Read before setRows, which resets the cursor. The max with 0 handles an invalid index, whose
    // column is -1.
    const int column = std::max(m_grid->currentIndex().column(), 0);
    m_model->setRows(std::move(rows));
    if (wrong) {
        m_grid->setCurrentIndex(m_model->index(static_cast<int>(*wrong), column));
        m_grid->scrollTo(m_grid->currentIndex());
        m_prompter.message(allocation::notHundredMessage(), MessageIcon::Warning);
        return Recalculation::WrongSum;
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, column));
    return Recalculation::Sound;
}

// Needs a current cell, whose row is the one copied. Only Yes proceeds; No and Cancel both leave
// the rows untouched. The new rows are saved before the grid shows them.
void Tanbunsette::autoSet() {
    m_grid->commitOpenEditor();
    const QModelIndex here = m_grid->currentIndex();
    if (!here.isValid())
        return;
    if (m_prompter.ask(allocation::autoSetQuestion(), MessageIcon::Warning, Buttons::YesNoCancel) !=
        Answer::Yes)
        return;
    std::vector<allocation::RatioRow> rows = m_model->rows();
    allocation::autoSet(rows, static_cast<std::size_t>(here.row()));
    if (!m_prompter.guard([&] { allocation::saveRatios(m_session.aaa, rows); }))
        return;
    m_model->setRows(std::move(rows));
    m_grid->setCurrentIndex(m_model->index(here.row(), here.column()));
}

// Committing the editor first lets a pending edit be stored through onEdit before the export reads
// the store. A cancelled or empty file name does nothing.
void Tanbunsette::exportCsv() {
    m_grid->commitOpenEditor();
    const std::optional<QString> file =
        m_prompter.saveFileName(QStringLiteral("CSV出力"), m_session.dataDir() + QStringLiteral("按分比.CSV"),
                                QStringLiteral("CSV (*.CSV *.csv)"));
    if (!file || file->isEmpty())
        return;
    m_prompter.guard([&] { allocation::exportRatiosCsv(m_session.aaa, *file, m_prompter); });
}

void Tanbunsette::importCsv() {
    m_grid->commitOpenEditor();
    const std::optional<QString> file = m_prompter.openFileName(
        QStringLiteral("CSV入力"), m_session.dataDir(), QStringLiteral("CSV (*.CSV *.csv)"));
    if (!file || file->isEmpty())
        return;
    int count = 0;
    // On failure guard has already shown the error, and the grid is left as it was.
    if (!m_prompter.guard([&] { count = allocation::importRatiosCsv(m_session.aaa, *file); }))
        return;
    // Reloads from the store so the grid shows the imported ratios.
    reload();
    m_prompter.message(QStringLiteral("按分比を読み込みました（%1 科目）。").arg(count));
}

void Tanbunsette::unlockUnitColumns() {
    m_model->unlockUnits();
}

// A double-click on the note is consumed and lifts the lock. Every other event goes on unchanged.
bool Tanbunsette::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_note && event->type() == QEvent::MouseButtonDblClick) {
        unlockUnitColumns();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// accept, reject and closing the window all end here, so every way out runs the recalculation.
void Tanbunsette::done(int result) {
    // A wrong sum keeps the screen open; when the sums cannot be stored at all (the failure
    // was shown) the screen still closes, with every edit stored as it was made.
    if (runRecalculation() == Recalculation::WrongSum)
        return;
    QDialog::done(result);
}

} // namespace k9
