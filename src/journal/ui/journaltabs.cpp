// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ui/journaltabs.h"

#include "chart/ui/thojo_sel.h"
#include "chart/ui/tkamoku_sel.h"
#include "journal/journaltexts.h"
#include "journal/ui/entrypieces.h"
#include "journal/voucherbuffer.h"
#include "journal/voucherrules.h"
#include "output/reportrenderers.h"
#include "output/reporttablemodel.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "store/unitsintotal.h"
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

QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

ReportPresenter& presenter() {
    static ReportPresenter p = defaultReportPresenter();
    return p;
}

} // namespace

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
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &JournalListTab::rowChanged);
    connect(m_grid, &QTableView::clicked, this, &JournalListTab::rowChanged);
    connect(m_excel, &QPushButton::clicked, this,
            [this] { exportToSpreadsheet(m_session, m_prompter, {m_model->table()}); });
    connect(m_print, &QPushButton::clicked, this,
            [this] { presenter()(this, reportAsPages(m_model->table())); });
}

void JournalListTab::entered() {
    if (m_byNumber->isChecked())
        showAll(SearchOrder::Number);
    else if (m_byDate->isChecked())
        showAll(SearchOrder::Date);
    else
        showToday();
}

void JournalListTab::showToday() {
    const EntryState e = m_entryState();
    m_byNumber->setChecked(false);
    m_byDate->setChecked(false);
    JournalListFilter f;
    f.day = e.date;
    if (e.scheme == 1)
        f.unit = e.unit;
    fill(f, std::nullopt);
}

void JournalListTab::showAll(SearchOrder order) {
    const EntryState e = m_entryState();
    (order == SearchOrder::Number ? m_byDate : m_byNumber)->setChecked(false);
    (order == SearchOrder::Number ? m_byNumber : m_byDate)->setChecked(true);
    std::optional<std::pair<long long, long long>> keep;
    if (const int r = m_grid->currentTableRow(); r >= 0 && r < static_cast<int>(m_rows.size()))
        keep = std::pair{m_rows[static_cast<size_t>(r)].row.sNo, m_rows[static_cast<size_t>(r)].row.subNo};
    JournalListFilter f;
    f.order = order;
    if (e.scheme == 1)
        f.unit = e.unit;
    fill(f, keep);
}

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
    // Back to the line that was current, else the first line of the entry's date, else the last.
    int at = -1;
    const QDate day = m_entryState().date;
    for (size_t i = 0; i < m_rows.size() && keep; ++i)
        if (m_rows[i].row.sNo == keep->first && m_rows[i].row.subNo == keep->second)
            at = static_cast<int>(i);
    for (size_t i = 0; i < m_rows.size() && at < 0; ++i)
        if (m_rows[i].row.hizuke == day)
            at = static_cast<int>(i);
    if (at < 0)
        at = static_cast<int>(m_rows.size()) - 1;
    if (at >= 0) {
        // Positioning the list is no choice of the user's: the voucher to open stays as it was.
        const QSignalBlocker block(m_grid->selectionModel());
        m_grid->setCurrentIndex(m_model->index(m_model->gridRow(at), 0));
        m_grid->viewport()->update();
    }
}

void JournalListTab::rowChanged() {
    const int r = m_grid->currentTableRow();
    if (r < 0 || r >= static_cast<int>(m_rows.size()))
        return;
    const JournalRow& row = m_rows[static_cast<size_t>(r)].row;
    emit voucherChosen(static_cast<int>(row.sNo), row.flgT.value_or(0), row.hizuke);
}

// ---------------------------------------------------------------- the search grid

SearchGridModel::SearchGridModel(Session& session, Prompter& prompter, QObject* parent)
    : EditGridModel({QStringLiteral("伝票番号"), QStringLiteral("枝番"), QStringLiteral("日付"),
                     QStringLiteral("*1"), QStringLiteral("*2"), QStringLiteral("借方金額"),
                     QStringLiteral("貸方金額"), QStringLiteral("税"), QStringLiteral("借方科目"),
                     QStringLiteral("借方科目名"), QStringLiteral("補助"), QStringLiteral("借方補助科目"),
                     QStringLiteral("税"), QStringLiteral("貸方科目"), QStringLiteral("貸方科目名"),
                     QStringLiteral("補助"), QStringLiteral("貸方補助科目"), QStringLiteral("摘要名1"),
                     QStringLiteral("摘要名２")},
                    parent),
      m_session(session), m_prompter(prompter) {}

void SearchGridModel::setRows(std::vector<JournalListRow> rows) {
    resetRows([&] { fillRows(std::move(rows)); });
    emit changesPending(false);
}

void SearchGridModel::fillRows(std::vector<JournalListRow> rows) {
    m_rows = std::move(rows);
    m_original = m_rows;
    m_changed.assign(m_rows.size(), false);
    SearchNames names = searchNames(m_session.aaa);
    m_accountNames = std::move(names.accounts);
    m_subNames = std::move(names.subAccounts);
}

bool SearchGridModel::hasChanges() const {
    return std::find(m_changed.begin(), m_changed.end(), true) != m_changed.end();
}

std::vector<LineCorrection> SearchGridModel::corrections() const {
    std::vector<LineCorrection> out;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_changed[i])
            out.push_back({m_rows[i].row});
    return out;
}

void SearchGridModel::clearChanges() {
    m_original = m_rows;
    m_changed.assign(m_rows.size(), false);
    emit changesPending(false);
}

QVariant SearchGridModel::cellData(int row, int column, int role) const {
    const JournalListRow& l = m_rows[static_cast<size_t>(row)];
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
    if (role == Qt::ToolTipRole) {
        // The whole text of a cell the column's width may cut short.
        if (widestCharacters(column) == 0)
            return {};
        const QString text = cellData(row, column, Qt::DisplayRole).toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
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
    if (m_rows[static_cast<size_t>(row)].isCompound())
        return false;
    switch (column) {
    case FlgU:
    case FlgV:
    case Lkingaku:
    case LflgS:
    case Lcode:
    case LHcode:
    case RflgS:
    case Rcode:
    case RHcode:
    case Tekiyou1:
    case Tekiyou2:
        return true;
    default:
        return false;
    }
}

void SearchGridModel::revertRow(int row) {
    m_rows[static_cast<size_t>(row)] = m_original[static_cast<size_t>(row)];
    m_changed[static_cast<size_t>(row)] = false;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit changesPending(hasChanges());
}

bool SearchGridModel::writeCell(int row, int column, const QVariant& value) {
    JournalListRow& l = m_rows[static_cast<size_t>(row)];
    JournalRow& r = l.row;
    const QString text = value.toString().trimmed();
    auto optionalFlag = [&](std::optional<int>& f) {
        if (text.isEmpty()) {
            // A blank cell is an unmarked line: a stored 0 stays 0.
            if (f && *f != 0)
                f.reset();
            return true;
        }
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok || v < 0 || v > 99) {
            m_prompter.error(QStringLiteral("【%1】は数字で入れてください。").arg(text));
            return false;
        }
        f = v;
        return true;
    };
    // An unknown code cancels the row's edit (the row returns to its stored values).
    auto code = [&](QString& c, QString& name) {
        if (!text.isEmpty() && !m_accountNames.contains(text)) {
            m_prompter.error(QStringLiteral("科目コード【%1】は科目にありません。").arg(text));
            revertRow(row);
            return false;
        }
        c = text;
        name = m_accountNames.value(text);
        return true;
    };
    auto sub = [&](const QString& account, QString& c, QString& name) {
        if (!text.isEmpty() && !m_subNames.contains(account + u'/' + text)) {
            m_prompter.error(
                QStringLiteral("補助科目コード【%1】は科目【%2】にありません。").arg(text, account));
            revertRow(row);
            return false;
        }
        c = text;
        name = m_subNames.value(account + u'/' + text);
        return true;
    };
    bool ok = true;
    switch (column) {
    case FlgU:
        ok = optionalFlag(r.flgU);
        break;
    case FlgV:
        ok = optionalFlag(r.flgV);
        break;
    case LflgS:
        ok = optionalFlag(r.lflgS);
        break;
    case RflgS:
        ok = optionalFlag(r.rflgS);
        break;
    case Lkingaku: {
        const std::optional<Money> m = parseAmount(text);
        if (!m || m->isEmpty()) {
            m_prompter.error(QStringLiteral("【%1】は金額ではありません。").arg(text));
            return false;
        }
        r.lkingaku = *m;
        break;
    }
    case Lcode:
        ok = code(r.lcode, l.lname);
        break;
    case Rcode:
        ok = code(r.rcode, l.rname);
        break;
    case LHcode:
        ok = sub(r.lcode, r.lhcode, l.lhname);
        break;
    case RHcode:
        ok = sub(r.rcode, r.rhcode, l.rhname);
        break;
    case Tekiyou1:
        r.tekiyou1 = value.toString();
        break;
    case Tekiyou2:
        r.tekiyou2 = value.toString();
        break;
    default:
        return false;
    }
    if (!ok)
        return false;
    // The entry stays balanced: the credit amount follows the debit amount.
    r.rkingaku = r.lkingaku;
    m_changed[static_cast<size_t>(row)] = true;
    emit changesPending(true);
    return true;
}

// ---------------------------------------------------------------- 仕訳検索

JournalSearchTab::JournalSearchTab(Session& session, Prompter& prompter,
                                   std::function<EntryState()> entryState, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter), m_entryState(std::move(entryState)) {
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
    m_perUnit->setChecked(true);
    m_unitBox = new QComboBox;
    unitLayout->addWidget(m_allUnits);
    unitLayout->addWidget(m_perUnit);
    unitLayout->addWidget(m_unitBox);
    auto* kindGroup = new QGroupBox(QStringLiteral("伝票区分"));
    auto* kindLayout = new QHBoxLayout(kindGroup);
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

    m_model = new SearchGridModel(session, prompter, this);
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
    connect(m_unitBox, &QComboBox::activated, this, [this](int index) {
        const int unit = m_unitBox->itemData(index).toInt();
        if (unit > 0 && unit < static_cast<int>(m_session.unitKind.size()) &&
            m_session.unitKind[static_cast<size_t>(unit)] > 1) {
            m_prompter.warning(journaltext::kSubtotalUnit);
            m_unitBox->setCurrentIndex(m_unitBox->findData(m_entryState().unit));
        }
    });
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        if (index == m_kindIndex)
            return;
        if (!confirmChanges(true)) {
            m_kind->setCurrentIndex(m_kindIndex);
            return;
        }
        m_kindIndex = index;
    });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const JournalRow& r = m_model->rows()[static_cast<size_t>(index.row())].row;
        emit voucherChosen(static_cast<int>(r.sNo), r.flgT.value_or(0), r.hizuke);
    });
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
    if (m_unitBox->count() == 0) {
        for (const RegisteredUnit& u : registeredUnits(m_session.aaa))
            m_unitBox->addItem(u.code == 0 ? journaltext::kAllocationUnitName : removeSpaces(u.name), u.code);
        m_from->setText(dateText(m_session.fiscalYearStart));
        m_to->setText(dateText(QDate::currentDate()));
    }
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
    c.kind = static_cast<VoucherKindFilter>(std::max(0, m_kind->currentIndex()));
    c.order = m_byDate->isChecked() ? SearchOrder::Date : SearchOrder::Number;
    return c;
}

bool JournalSearchTab::runSearch() {
    if (!confirmChanges())
        return false;
    BusyCursor busy;
    try {
        m_result = searchJournal(m_session.aaa, condition());
    } catch (const SearchInputError& e) {
        m_prompter.warning(e.message());
        return false;
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return false;
    }
    fillSearchWorkTable(m_session.www, m_result.rows);
    m_model->setRows(m_result.rows);
    sizeColumns();
    m_searched = true;
    m_searchedCondition = condition();
    showTotals();
    if (!m_result.rows.empty()) {
        // The grid ends on the last row: its rows are laid out first, so that the scroll
        // reaches it.
        m_grid->doItemsLayout();
        m_grid->setCurrentIndex(m_model->index(static_cast<int>(m_result.rows.size()) - 1, 0));
    }
    return true;
}

bool JournalSearchTab::confirmChanges(bool withCancel) {
    if (!m_searched || !m_model->hasChanges())
        return true;
    const Answer a = m_prompter.ask(QStringLiteral("変更したデータを保存しますか。"), MessageIcon::Warning,
                                    withCancel ? Buttons::YesNoCancel : Buttons::YesNo);
    if (a == Answer::Cancel)
        return false;
    if (a == Answer::No) {
        m_model->setRows(m_result.rows);
        return true;
    }
    try {
        applyLineCorrections(m_session.aaa, BookFacts::read(m_session.aaa), m_model->corrections());
    } catch (const K9Error& e) {
        m_prompter.error(e.message() + QStringLiteral("\r\n保存しませんでした。"));
        return false;
    }
    m_model->clearChanges();
    for (size_t i = 0; i < m_result.rows.size(); ++i)
        m_result.rows[i] = m_model->rows()[i];
    sumSearchTotals(m_result);
    showTotals();
    fillSearchWorkTable(m_session.www, m_result.rows);
    return true;
}

void JournalSearchTab::showTotals() {
    m_debitTotal->setText(m_result.debitTotal.format());
    m_creditTotal->setText(m_result.creditTotal.format());
    m_count->setText(QString::number(m_result.rows.size()));
}

void JournalSearchTab::sizeColumns() {
    // Sized once per search from the header and the rows the view measures (a sample of a
    // long result), not on every change: the widths stay put while the user edits.
    m_grid->resizeColumnsToContents();
    const QFontMetrics fm(m_grid->font());
    const int fullWidth = fm.horizontalAdvance(QStringLiteral("漢"));
    for (int c = 0; c + 1 < SearchGridModel::ColumnCount; ++c) {
        const int characters = SearchGridModel::widestCharacters(c);
        if (characters <= 0)
            continue;
        const int cap = std::max(m_grid->horizontalHeader()->sectionSizeHint(c), characters * fullWidth + 12);
        if (m_grid->columnWidth(c) > cap)
            m_grid->setColumnWidth(c, cap);
    }
}

void JournalSearchTab::onPrint() {
    presenter()(this, reportAsPages(searchReport(m_session, m_searchedCondition, m_result.rows)));
}

void JournalSearchTab::onExcel() {
    if (!confirmChanges())
        return;
    exportToSpreadsheet(m_session, m_prompter, {searchReport(m_session, m_searchedCondition, m_result.rows)});
}

void JournalSearchTab::codeEnter(QLineEdit* code, QLabel* name) {
    QString typed = code->text().trimmed();
    if (typed.size() < m_session.accountCodeLength) {
        Tkamoku_SEL picker(m_session, m_prompter, this);
        if (const auto picked = picker.choose(typed))
            typed = picked->code.trimmed();
        code->setText(typed);
    }
    if (typed.isEmpty()) {
        name->clear();
        return;
    }
    name->setText(accountNameOf(m_session.aaa, typed).value_or(QStringLiteral("該当なし")));
}

void JournalSearchTab::subEnter(QLineEdit* sub, QLineEdit* code) {
    const QString account = code->text().trimmed();
    if (account.isEmpty() || sub->text().trimmed().size() >= 3)
        return;
    Thojo_SEL picker(m_session, this);
    if (const auto picked = picker.pick(account, sub->text().trimmed()))
        sub->setText(picked->code);
}

bool JournalSearchTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter walks 借方 → 貸方 → 摘要名 → 金額 from → to; codes open the picker first.
            if (watched == m_debit) {
                codeEnter(m_debit, m_debitName);
                m_credit->setFocus();
            } else if (watched == m_credit) {
                codeEnter(m_credit, m_creditName);
                m_text->setFocus();
            } else if (watched == m_debitSub) {
                subEnter(m_debitSub, m_debit);
                m_creditSub->setFocus();
            } else if (watched == m_creditSub) {
                subEnter(m_creditSub, m_credit);
                m_text->setFocus();
            } else if (watched == m_text) {
                m_amountFrom->setFocus();
            } else if (watched == m_amountFrom) {
                m_amountTo->setFocus();
            } else if (watched == m_amountTo) {
                m_from->setFocus();
            } else if (watched == m_from) {
                m_to->setFocus();
            } else if (watched == m_to) {
                m_search->setFocus();
            } else {
                return false;
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- 仕訳点検

JournalCheckTab::JournalCheckTab(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompter(prompter) {
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_check = entryButton(QStringLiteral("点　検"));
    m_fix = entryButton(QStringLiteral("消費税区分の修正"));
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
    connect(m_grid, &QTableView::clicked, this, [this] {
        const int r = m_grid->currentTableRow();
        if (r < 0 || r >= static_cast<int>(m_findings.size()))
            return;
        const CheckFinding& f = m_findings[static_cast<size_t>(r)];
        emit voucherChosen(static_cast<int>(f.sNo), f.unit, f.date);
    });
}

void JournalCheckTab::runCheck() {
    BusyCursor busy;
    std::optional<QString> notice;
    try {
        const BookFacts facts = BookFacts::read(m_session.aaa);
        m_findings = checkJournal(m_session.aaa, facts);
        notice = yearTotalNotice(m_findings, facts);
        writeCheckTable(m_session.www, m_findings);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return;
    }
    m_model->setTable(checkReport(m_findings));
    m_fix->setEnabled(strayTaxClassCount(m_findings) > 0);
    if (notice)
        m_prompter.warning(*notice);
    if (m_findings.empty())
        m_prompter.message(QStringLiteral(
            "点検の結果、不正な伝票はありませんでした。ただし、仕訳の間違いなどは点検の対象外です。"));
}

void JournalCheckTab::fixTaxClasses() {
    const int n = strayTaxClassCount(m_findings);
    if (n == 0)
        return;
    if (!m_prompter.confirm(QStringLiteral("消費税の対象外の科目に付いている消費税区分が %1 件あります。\r\n"
                                           "これらの消費税区分を消してもよいですか？")
                                .arg(n)))
        return;
    try {
        const int cleared = clearStrayTaxClasses(m_session.aaa, BookFacts::read(m_session.aaa), m_findings);
        m_prompter.message(QStringLiteral("消費税区分を %1 件消しました。").arg(cleared));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return;
    }
    runCheck();
}

} // namespace k9
