// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ui/journaltabs.h"

#include "journal/journaltexts.h"
#include "journal/ui/entrypieces.h"
#include "output/reportrenderers.h"
#include "output/reporttablemodel.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/reportgrid.h"
#include "widgets/reportpreview.h"
#include "widgets/spreadsheetexport.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace k9 {
namespace {

// Gives the date as yyyy/MM/dd. An invalid or null date gives an empty string, so an empty date
// field or cell shows blank rather than a placeholder.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// One presenter is shared by every list and search tab. It is built from defaultReportPresenter on
// first use, and each print click looks it up at that moment, so a replacement set later takes
// effect on the next print.
ReportPresenter& presenter() {
    static ReportPresenter p = defaultReportPresenter();
    return p;
}

} // namespace

// Replaces the shared presenter for all tabs at once, including tabs already built, because the
// print handlers call presenter() at click time rather than keeping a copy.
void setJournalTabsPresenter(ReportPresenter p) {
    presenter() = std::move(p);
}

// ---------------------------------------------------------------- 仕訳一覧表

JournalListTab::JournalListTab(Session& session, Prompter& prompter, std::function<EntryState()> entryState,
                               QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter), m_entryState(std::move(entryState)) {
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_today = entryButton(QStringLiteral("当日絞込"));
    auto* all = new QGroupBox(QStringLiteral("すべての一覧表"));
    auto* allLayout = new QHBoxLayout(all);
    m_byNumber = new QRadioButton(QStringLiteral("伝票番号"));
    m_byDate = new QRadioButton(QStringLiteral("日　付"));
    // The group is not exclusive so that showToday can uncheck both orders. In an exclusive group,
    // setChecked(false) on the checked button is ignored. showAll keeps the one-of-two rule by
    // hand instead.
    m_order = new QButtonGroup(this);
    m_order->setExclusive(false);
    m_order->addButton(m_byNumber);
    m_order->addButton(m_byDate);
    allLayout->addWidget(m_byNumber);
    allLayout->addWidget(m_byDate);
    m_excel = entryButton(QStringLiteral("エクセル出力"));
    m_print = entryButton(QStringLiteral("印　刷"));
    top->addWidget(m_today);
    top->addWidget(all);
    top->addStretch();
    top->addWidget(m_excel);
    top->addWidget(m_print);
    v->addLayout(top);
    m_model = new ReportTableModel(this);
    m_grid = new ReportGridView(m_model);
    v->addWidget(m_grid, 1);

    connect(m_today, &QPushButton::clicked, this, &JournalListTab::showToday);
    connect(m_byNumber, &QRadioButton::clicked, this, [this] { showAll(SearchOrder::Number); });
    connect(m_byDate, &QRadioButton::clicked, this, [this] { showAll(SearchOrder::Date); });
    // Both signals lead to rowChanged. Clicking the row that is already current does not change
    // the current row, so the clicked connection is what lets the user pick the same voucher
    // again.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &JournalListTab::rowChanged);
    connect(m_grid, &QTableView::clicked, this, &JournalListTab::rowChanged);
    // The table is read from the model at click time, so the export matches whatever the grid last
    // showed.
    connect(m_excel, &QPushButton::clicked, this,
            [this] { exportToSpreadsheet(m_session, m_prompter, {m_model->table()}); });
    connect(m_print, &QPushButton::clicked, this,
            [this] { presenter()(this, reportAsPages(m_model->table())); });
}

// The radio state survives leaving the tab. A chosen order is shown again in that order, and with
// neither checked the tab falls back to the day's lines.
void JournalListTab::entered() {
    if (m_byNumber->isChecked())
        showAll(SearchOrder::Number);
    else if (m_byDate->isChecked())
        showAll(SearchOrder::Date);
    else
        showToday();
}

// Both orders are unchecked so that a later entered() also comes back to the day's lines. No row
// is kept; the position comes from the entry date in fill.
void JournalListTab::showToday() {
    m_byNumber->setChecked(false);
    m_byDate->setChecked(false);
    fill(todaysLines(m_entryState()), std::nullopt);
}

// Before refilling, the current line's (sNo, subNo) is kept so the same line can be found again in
// the new order. With no current row (-1) or a row past the end, keep stays empty.
void JournalListTab::showAll(SearchOrder order) {
    (order == SearchOrder::Number ? m_byDate : m_byNumber)->setChecked(false);
    (order == SearchOrder::Number ? m_byNumber : m_byDate)->setChecked(true);
    std::optional<std::pair<long long, long long>> keep;
    if (const int r = m_grid->currentTableRow(); r >= 0 && r < static_cast<int>(m_rows.size()))
        keep = std::pair{m_rows[static_cast<size_t>(r)].row.sNo, m_rows[static_cast<size_t>(r)].row.subNo};
    fill(allLines(m_entryState(), order), keep);
}

// Rows that fail to load are reported and cleared. The model is still given a table in every case,
// so the grid never shows stale lines after an error.
void JournalListTab::fill(const JournalListFilter& filter,
                          std::optional<std::pair<long long, long long>> keep) {
    BusyCursor busy;
    try {
        m_rows = journalList(m_session.aaa, filter);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        m_rows.clear();
    }
    m_model->setTable(journalLinesReport(m_session, journaltext::kListTab, m_rows));
    // journalListRowToShow picks the kept line or the line for the entry date, as an index into
    // m_rows, and returns a negative value when none fits. gridRow maps that index to the model's
    // own row.
    if (const int at = journalListRowToShow(m_rows, keep, m_entryState().date); at >= 0) {
        // Positioning the list is no choice of the user's: the voucher to open stays as it was.
        const QSignalBlocker block(m_grid->selectionModel());
        // While the blocker holds, the view gets no currentChanged notice. The explicit viewport
        // update makes the new current row visible on screen.
        m_grid->setCurrentIndex(m_model->index(m_model->gridRow(at), 0));
        m_grid->viewport()->update();
    }
}

// currentTableRow is checked against m_rows so that -1 and rows past the data send nothing. flgT,
// or 0 when it has no value, is what goes out as the unit.
void JournalListTab::rowChanged() {
    const int r = m_grid->currentTableRow();
    if (r < 0 || r >= static_cast<int>(m_rows.size()))
        return;
    const JournalRow& row = m_rows[static_cast<size_t>(r)].row;
    emit voucherChosen(static_cast<int>(row.sNo), row.flgT.value_or(0), row.hizuke);
}

// ---------------------------------------------------------------- the search grid

SearchGridModel::SearchGridModel(SearchGrid& grid, Prompter& prompter, QObject* parent)
    : EditGridModel({QStringLiteral("伝票番号"), QStringLiteral("枝番"), QStringLiteral("日付"),
                     QStringLiteral("*1"), QStringLiteral("*2"), QStringLiteral("借方金額"),
                     QStringLiteral("貸方金額"), QStringLiteral("税"), QStringLiteral("借方科目"),
                     QStringLiteral("借方科目名"), QStringLiteral("補助"), QStringLiteral("借方補助科目"),
                     QStringLiteral("税"), QStringLiteral("貸方科目"), QStringLiteral("貸方科目名"),
                     QStringLiteral("補助"), QStringLiteral("貸方補助科目"), QStringLiteral("摘要名1"),
                     QStringLiteral("摘要名２")},
                    parent),
      m_grid(grid), m_prompter(prompter) {}

// The grid's rows are swapped inside resetRows. changesPending then tells listeners, such as the
// 変更確定 button, whether the new rows still hold unsaved edits.
void SearchGridModel::replaceRows(const std::function<void()>& change) {
    resetRows(change);
    emit changesPending(m_grid.hasChanges());
}

// The order of the role checks matters. Compound lines are blue in every column. Tax-class tips
// come before the generic tip. Only Display and Edit reach the column switch.
QVariant SearchGridModel::cellData(int row, int column, int role) const {
    const JournalListRow& l = m_grid.rows()[static_cast<size_t>(row)];
    const JournalRow& r = l.row;
    if (role == Qt::ForegroundRole && l.isCompound())
        return QColor(Qt::blue);
    if (role == Qt::TextAlignmentRole) {
        switch (column) {
        case SNo:
        case SubNo:
        case Lkingaku:
        case Rkingaku:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    if (role == Qt::ToolTipRole && (column == LflgS || column == RflgS)) {
        // The class's name and rate on the line's date beside the narrow class column.
        const QString name = m_grid.taxClassName(row, column);
        return name.isEmpty() ? QVariant() : QVariant(name);
    }
    // Only columns with a width cap get a tip. The tip re-reads the cell's display text, and an
    // empty text gives no tip at all instead of an empty one.
    if (role == Qt::ToolTipRole) {
        // The whole text of a cell the column's width may cut short.
        if (widestCharacters(column) == 0)
            return {};
        const QString text = cellData(row, column, Qt::DisplayRole).toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // Unlike mark, flag shows a stored 0 as "0". Only a missing value is blank.
    auto flag = [](const std::optional<int>& f) { return f ? QString::number(*f) : QString(); };
    // *1 and *2 mark adjusting and unsettled vouchers: an unmarked line (0 or no value) shows
    // nothing, so that the marked ones stand out.
    auto mark = [](const std::optional<int>& f) { return f && *f != 0 ? QString::number(*f) : QString(); };
    switch (column) {
    case SNo:
        return QString::number(r.sNo);
    case SubNo:
        return QString::number(r.subNo);
    case Hizuke:
        return dateText(r.hizuke);
    case FlgU:
        return mark(r.flgU);
    case FlgV:
        return mark(r.flgV);
    case Lkingaku:
        // Editing starts from the plain amount, while the view shows it formatted. The editor
        // therefore never has to parse the display form.
        return role == Qt::EditRole ? r.lkingaku.plain() : r.lkingaku.format();
    case Rkingaku:
        return role == Qt::EditRole ? r.rkingaku.plain() : r.rkingaku.format();
    case LflgS:
        return flag(r.lflgS);
    case Lcode:
        return r.lcode;
    case Lname:
        return l.lname;
    case LHcode:
        return r.lhcode;
    case LHname:
        return l.lhname;
    case RflgS:
        return flag(r.rflgS);
    case Rcode:
        return r.rcode;
    case Rname:
        return l.rname;
    case RHcode:
        return r.rhcode;
    case RHname:
        return l.rhname;
    case Tekiyou1:
        return r.tekiyou1;
    case Tekiyou2:
        return r.tekiyou2;
    default:
        return {};
    }
}

// Caps in full-width characters: 8 for account names, 7 for sub-account names, 14 for 摘要名1. Every
// other column returns 0 and is never narrowed by sizeColumns.
int SearchGridModel::widestCharacters(int column) {
    switch (column) {
    case Lname:
    case Rname:
        return 8;
    case LHname:
    case RHname:
        return 7;
    case Tekiyou1:
        return 14;
    default:
        return 0;
    }
}

bool SearchGridModel::cellEditable(int row, int column) const {
    return m_grid.isEditable(row, column);
}

// The SearchGrid decides each typed value. Any message is shown whatever the result. A reverted
// row is redrawn from its stored values. Every result except a refusal may change the pending
// state, and only an accepted value counts as written.
bool SearchGridModel::writeCell(int row, int column, const QVariant& value) {
    using Result = SearchCellEdit::Result;
    const SearchCellEdit edit = m_grid.type(row, column, value.toString(), &m_prompter);
    if (!edit.message.isEmpty())
        m_prompter.error(edit.message);
    if (edit.result == Result::Reverted)
        refreshRow(row);
    if (edit.result != Result::Refused)
        emit changesPending(m_grid.hasChanges());
    return edit.result == Result::Accepted;
}

// ---------------------------------------------------------------- 仕訳検索

JournalSearchTab::JournalSearchTab(Session& session, Prompter& prompter,
                                   std::function<EntryState()> entryState, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter), m_entryState(std::move(entryState)),
      m_state(session, prompter) {
    // Each field gets this tab as its event filter, so Return and Enter go through eventFilter.
    // The maximum lengths fit the content: 10 for dates matches the yyyy/MM/dd text that dateText
    // writes.
    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto edit = [this](int width, int maxLength) {
        auto* e = new QLineEdit;
        e->setFixedWidth(width);
        e->setMaxLength(maxLength);
        e->installEventFilter(this);
        return e;
    };
    m_debit = edit(60, 5);
    m_credit = edit(60, 5);
    m_debitName = new QLabel;
    m_creditName = new QLabel;
    m_debitName->setMinimumWidth(120);
    m_creditName->setMinimumWidth(120);
    m_debitSub = edit(40, 3);
    m_creditSub = edit(40, 3);
    m_text = edit(220, 40);
    m_amountFrom = edit(110, 16);
    m_amountTo = edit(110, 16);
    m_from = edit(90, 10);
    m_to = edit(90, 10);
    grid->addWidget(new QLabel(QStringLiteral("科目")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("借方")), 0, 1);
    grid->addWidget(m_debit, 0, 2);
    grid->addWidget(m_debitName, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("貸方")), 0, 4);
    grid->addWidget(m_credit, 0, 5);
    grid->addWidget(m_creditName, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("補助科目")), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("借方")), 1, 1);
    grid->addWidget(m_debitSub, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("貸方")), 1, 4);
    grid->addWidget(m_creditSub, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("摘要名")), 2, 0);
    grid->addWidget(m_text, 2, 1, 1, 4);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(m_amountFrom);
    amounts->addWidget(new QLabel(QStringLiteral("～")));
    amounts->addWidget(m_amountTo);
    amounts->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("金額範囲")), 3, 0);
    grid->addLayout(amounts, 3, 1, 1, 4);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(QStringLiteral("～")));
    dates->addWidget(m_to);
    dates->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("期間範囲")), 4, 0);
    grid->addLayout(dates, 4, 1, 1, 4);

    auto* unitGroup = new QGroupBox(QStringLiteral("部門選択"));
    auto* unitLayout = new QHBoxLayout(unitGroup);
    m_allUnits = new QRadioButton(QStringLiteral("すべて"));
    m_perUnit = new QRadioButton(QStringLiteral("部門別"));
    // Per-unit search is the default. The two radio buttons share a parent, so checking one
    // unchecks the other.
    m_perUnit->setChecked(true);
    m_unitBox = new QComboBox;
    unitLayout->addWidget(m_allUnits);
    unitLayout->addWidget(m_perUnit);
    unitLayout->addWidget(m_unitBox);
    auto* kindGroup = new QGroupBox(QStringLiteral("伝票区分"));
    auto* kindLayout = new QHBoxLayout(kindGroup);
    // condition() casts the combo's index straight to VoucherKindFilter. These three items must
    // stay in the order of that enum.
    m_kind = new QComboBox;
    m_kind->addItems({QStringLiteral("すべての伝票"), QStringLiteral("決算整理伝票のみ[*1]"),
                      QStringLiteral("未決済伝票のみ[*2]")});
    kindLayout->addWidget(m_kind);
    auto* orderGroup = new QGroupBox(QStringLiteral("並び順"));
    auto* orderLayout = new QHBoxLayout(orderGroup);
    m_byNumber = new QRadioButton(QStringLiteral("伝票番号"));
    m_byDate = new QRadioButton(QStringLiteral("日付"));
    m_byNumber->setChecked(true);
    orderLayout->addWidget(m_byNumber);
    orderLayout->addWidget(m_byDate);
    grid->addWidget(unitGroup, 0, 7, 2, 1);
    grid->addWidget(kindGroup, 2, 7, 2, 1);
    grid->addWidget(orderGroup, 4, 7, 1, 1);
    grid->setColumnStretch(8, 1);
    v->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    m_search = entryButton(QStringLiteral("検索実行"));
    m_print = entryButton(QStringLiteral("印　刷"));
    m_excel = entryButton(QStringLiteral("エクセル"));
    m_confirm = entryButton(QStringLiteral("変更確定"));
    // The confirm button starts disabled and from then on follows changesPending and the state's
    // hasChanges.
    m_confirm->setEnabled(false);
    buttons->addWidget(m_search);
    buttons->addWidget(m_print);
    buttons->addWidget(m_excel);
    buttons->addWidget(m_confirm);
    auto* editNote =
        new QLabel(QStringLiteral("単一仕訳は、この画面でも編集できます。\n複合仕訳（青色）の場合は、ダブルク"
                                  "リックして\n「仕訳入力」画面で編集してください。"));
    buttons->addWidget(editNote);
    buttons->addStretch();
    v->addLayout(buttons);

    m_model = new SearchGridModel(m_state.grid(), prompter, this);
    // The state replaces its rows only through the model, so that each replacement is wrapped in a
    // view reset and the pending flag is re-sent.
    m_state.setRowsReplacer([this](const std::function<void()>& change) { m_model->replaceRows(change); });
    m_pickers = entryPickers(m_session, m_prompter, this);
    m_grid = new QTableView;
    m_grid->setModel(m_model);
    setUpEntryGrid(m_grid);
    m_grid->setWordWrap(false);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The grid is wider than most windows; a scroll bar that is always there keeps the height
    // of its rows' area the same before and after a search, so the last row is scrolled into
    // view whole.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Called here on the still-empty grid, so the first widths come from the headers alone.
    sizeColumns();
    v->addWidget(m_grid, 1);

    auto* totals = new QHBoxLayout;
    m_debitTotal = totalBox(150);
    m_creditTotal = totalBox(150);
    m_count = totalBox(150);
    totals->addWidget(new QLabel(QStringLiteral("借方合計")));
    totals->addWidget(m_debitTotal);
    totals->addWidget(new QLabel(QStringLiteral("貸方合計")));
    totals->addWidget(m_creditTotal);
    totals->addWidget(new QLabel(QStringLiteral("件数")));
    totals->addWidget(m_count);
    totals->addWidget(new QLabel(QStringLiteral(
        "複合仕訳がある場合は、検索条件により\n借方合計＝貸方合計にならない場合もあります。")));
    totals->addStretch();
    v->addLayout(totals);

    connect(m_search, &QPushButton::clicked, this, &JournalSearchTab::runSearch);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirmChanges(); });
    connect(m_print, &QPushButton::clicked, this, &JournalSearchTab::onPrint);
    connect(m_excel, &QPushButton::clicked, this, &JournalSearchTab::onExcel);
    connect(m_model, &SearchGridModel::changesPending, m_confirm, &QPushButton::setEnabled);
    connect(m_allUnits, &QRadioButton::toggled, m_unitBox, [this](bool all) { m_unitBox->setVisible(!all); });
    // activated fires only on a user choice. When the state refuses the unit, the box goes back to
    // the entry tab's unit.
    connect(m_unitBox, &QComboBox::activated, this, [this](int index) {
        if (!m_state.acceptUnit(m_unitBox->itemData(index).toInt()))
            m_unitBox->setCurrentIndex(m_unitBox->findData(m_entryState().unit));
    });
    // The kind change may be refused. The confirm button and totals are refreshed either way, and
    // on refusal the combo is set back to the state's kind.
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        const bool changed = m_state.changeKind(index);
        m_confirm->setEnabled(m_state.grid().hasChanges());
        showTotals();
        if (!changed)
            m_kind->setCurrentIndex(m_state.kindIndex());
    });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const JournalRow& r = m_model->rows()[static_cast<size_t>(index.row())].row;
        emit voucherChosen(static_cast<int>(r.sNo), r.flgT.value_or(0), r.hizuke);
    });
    // An editable cell's double-click is left to the editor. The row is copied before
    // confirmChanges runs so the signal does not read through a reference into rows that the
    // confirmation may replace.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_model->flags(index) & Qt::ItemIsEditable)
            return; // a simple entry's cell is edited in place
        const JournalRow r = m_model->rows()[static_cast<size_t>(index.row())].row;
        if (!confirmChanges())
            return;
        emit openVoucher(static_cast<int>(r.sNo), r.flgT.value_or(0));
    });
}

void JournalSearchTab::entered() {
    const EntryState e = m_entryState();
    // An empty unit box marks the first visit. Only then are the units listed and the dates
    // defaulted, from the fiscal-year start to today. Later visits keep the user's dates.
    if (m_unitBox->count() == 0) {
        for (const UnitChoice& u : unitChoices(m_session.aaa))
            m_unitBox->addItem(u.name, u.unit);
        m_from->setText(dateText(m_session.fiscalYearStart));
        m_to->setText(dateText(QDate::currentDate()));
    }
    // On every visit the box follows the entry tab's unit, and it stays hidden while all units are
    // chosen.
    m_unitBox->setCurrentIndex(m_unitBox->findData(e.unit));
    m_unitBox->setVisible(!m_allUnits->isChecked());
}

SearchCondition JournalSearchTab::condition() const {
    SearchCondition c;
    c.debitCode = m_debit->text();
    c.creditCode = m_credit->text();
    c.debitSub = m_debitSub->text();
    c.creditSub = m_creditSub->text();
    c.description = m_text->text();
    c.amountFrom = m_amountFrom->text();
    c.amountTo = m_amountTo->text();
    c.from = parseEntryDate(m_from->text());
    c.to = parseEntryDate(m_to->text());
    if (!m_allUnits->isChecked())
        c.unit = m_unitBox->currentData().isValid() ? m_unitBox->currentData().toInt() : m_entryState().unit;
    // currentIndex is -1 on an empty combo. It is clamped to 0, the all-vouchers filter.
    c.kind = static_cast<VoucherKindFilter>(std::max(0, m_kind->currentIndex()));
    c.order = m_byDate->isChecked() ? SearchOrder::Date : SearchOrder::Number;
    return c;
}

// Pending edits are settled first, and Cancel or a refused correction stops the search. The
// confirm button is refreshed even when the inputs are refused.
bool JournalSearchTab::runSearch() {
    if (!confirmChanges())
        return false;
    BusyCursor busy;
    const bool found = m_state.search(condition());
    m_confirm->setEnabled(m_state.grid().hasChanges());
    if (!found)
        return false;
    sizeColumns();
    showTotals();
    if (m_state.grid().count() > 0) {
        // The grid ends on the last row: its rows are laid out first, so that the scroll
        // reaches it.
        m_grid->doItemsLayout();
        m_grid->setCurrentIndex(m_model->index(m_state.grid().count() - 1, 0));
    }
    return true;
}

// Saving or dropping the edits changes the amounts. The confirm button and totals are therefore
// refreshed whatever the user answered.
bool JournalSearchTab::confirmChanges(bool withCancel) {
    const bool leave = m_state.confirmChanges(withCancel);
    m_confirm->setEnabled(m_state.grid().hasChanges());
    showTotals();
    return leave;
}

void JournalSearchTab::showTotals() {
    const SearchResult& result = m_state.result();
    m_debitTotal->setText(result.debitTotal.format());
    m_creditTotal->setText(result.creditTotal.format());
    // The count is the number of result rows. Lines of one compound voucher count one each.
    m_count->setText(QString::number(result.rows.size()));
}

void JournalSearchTab::sizeColumns() {
    // Sized once per search from the header and the rows the view measures (a sample of a
    // long result), not on every change: the widths stay put while the user edits.
    m_grid->resizeColumnsToContents();
    const QFontMetrics fm(m_grid->font());
    const int fullWidth = fm.horizontalAdvance(QStringLiteral("漢"));
    // The last column is skipped because it stretches to fill the window. The cap only narrows a
    // column. For example, with 漢 12 px wide, an account name is capped at 8 × 12 + 12 = 108 px,
    // or at the header's hint if that is wider. A 150 px column shrinks to 108 px, and a 90 px
    // column stays as it is.
    for (int c = 0; c + 1 < SearchGridModel::ColumnCount; ++c) {
        const int characters = SearchGridModel::widestCharacters(c);
        if (characters <= 0)
            continue;
        const int cap = std::max(m_grid->horizontalHeader()->sectionSizeHint(c), characters * fullWidth + 12);
        if (m_grid->columnWidth(c) > cap)
            m_grid->setColumnWidth(c, cap);
    }
}

// Printing does not ask about pending edits. The spreadsheet export below does, and stops on
// Cancel.
void JournalSearchTab::onPrint() {
    presenter()(this, reportAsPages(m_state.report()));
}

void JournalSearchTab::onExcel() {
    if (!confirmChanges())
        return;
    exportToSpreadsheet(m_session, m_prompter, {m_state.report()});
}

QWidget* JournalSearchTab::fieldWidget(SearchField field) const {
    switch (field) {
    case SearchField::DebitCode:
        return m_debit;
    case SearchField::CreditCode:
        return m_credit;
    case SearchField::DebitSub:
        return m_debitSub;
    case SearchField::CreditSub:
        return m_creditSub;
    case SearchField::Description:
        return m_text;
    case SearchField::AmountFrom:
        return m_amountFrom;
    case SearchField::AmountTo:
        return m_amountTo;
    case SearchField::DateFrom:
        return m_from;
    case SearchField::DateTo:
        return m_to;
    case SearchField::SearchButton:
        return m_search;
    }
    // Reached only for a value outside the enum's cases.
    return nullptr;
}

bool JournalSearchTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The loop covers every field before SearchButton in enum order, so it depends on the
            // line-edit fields coming first. A sub-account lookup is given its account code's
            // text.
            for (int f = 0; f < static_cast<int>(SearchField::SearchButton); ++f) {
                const auto field = static_cast<SearchField>(f);
                auto* edit = qobject_cast<QLineEdit*>(fieldWidget(field));
                if (watched != edit)
                    continue;
                const QLineEdit* code = field == SearchField::DebitSub    ? m_debit
                                        : field == SearchField::CreditSub ? m_credit
                                                                          : nullptr;
                const SearchFieldEnter step =
                    m_state.enterField(field, edit->text(), code ? code->text() : QString(), m_pickers);
                if (step.text)
                    edit->setText(*step.text);
                if (step.name)
                    (field == SearchField::DebitCode ? m_debitName : m_creditName)->setText(*step.name);
                fieldWidget(step.next)->setFocus();
                // The key is consumed after the field's step. Return in an edit that is not one of
                // these fields is passed on.
                return true;
            }
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- 仕訳点検

JournalCheckTab::JournalCheckTab(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_state(session, prompter) {
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_check = entryButton(QStringLiteral("点　検"));
    m_fix = entryButton(QStringLiteral("消費税区分の修正"));
    // Fixing is offered only after a check in which the state reports something it can fix.
    m_fix->setEnabled(false);
    m_fix->setToolTip(QStringLiteral("消費税の対象外の科目に付いている消費税区分を消します。"));
    top->addWidget(m_check);
    top->addWidget(
        new QLabel(QStringLiteral("「点検」ボタンを押してください。リストアップされなければ正常です。")));
    top->addStretch();
    top->addWidget(m_fix);
    v->addLayout(top);
    m_model = new ReportTableModel(this);
    m_grid = new ReportGridView(m_model);
    v->addWidget(m_grid, 1);
    connect(m_check, &QPushButton::clicked, this, &JournalCheckTab::runCheck);
    connect(m_fix, &QPushButton::clicked, this, &JournalCheckTab::fixTaxClasses);
    // The clicked view row indexes findings directly, and a row outside them is ignored.
    connect(m_grid, &QTableView::clicked, this, [this] {
        const int r = m_grid->currentTableRow();
        if (r < 0 || r >= static_cast<int>(findings().size()))
            return;
        const CheckFinding& f = findings()[static_cast<size_t>(r)];
        emit voucherChosen(static_cast<int>(f.sNo), f.unit, f.date);
    });
}

// When the run fails, the grid and fix button keep their previous state. The result message comes
// after the table is shown.
void JournalCheckTab::runCheck() {
    BusyCursor busy;
    if (!m_state.run())
        return;
    m_model->setTable(checkReport(findings()));
    m_fix->setEnabled(m_state.canFix());
    m_state.tellResult();
}

// A successful fix reruns the check, so the grid and the fix button show the corrected journal.
void JournalCheckTab::fixTaxClasses() {
    if (m_state.fixTaxClasses())
        runCheck();
}

} // namespace k9
