// SPDX-License-Identifier: GPL-3.0-or-later
// The budget screen's state and grid models.
#include "budget/budgetsheet.h"

#include "store/cp932.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"

#include <QColor>

namespace k9::budget {

namespace {

// The remark limit counts CP932 bytes. A full-width character takes two bytes, so the limit is 20
// full-width or 40 half-width characters.
constexpr int kRemarkBytes = 40;

} // namespace

BudgetSheet::BudgetSheet(Database& aaa, int unit) : m_aaa(aaa), m_unit(unit) {
    // The switches are read before the first recalculation, because it uses them. A failure there
    // still propagates out of the constructor after the fallback lines are set.
    m_switches = readCorrectionSwitches(aaa);
    recalculate();
}

void BudgetSheet::recalculate() {
    try {
        // If recalculation fails, the sheet falls back to the stored lines rolled up with the
        // current switches, so it still has lines, and then rethrows.
        m_lines = budget::recalculate(m_aaa, m_unit, m_switches);
    } catch (const K9Error&) {
        m_lines = rollUp(loadBudget(m_aaa, m_unit), m_switches);
        throw;
    }
}

void BudgetSheet::setUnit(int unit) {
    // Recalculates the current unit before switching. The new unit's lines then replace the
    // cleared list.
    recalculate();
    m_unit = unit;
    m_lines.clear();
    recalculate();
}

void BudgetSheet::setSwitch(int index, bool on) {
    // Only switches 0…3 exist. Any other index is ignored.
    if (index < 0 || index > 3)
        return;
    // Works on a copy. m_switches changes only after the write and the recalculation have
    // committed together, so a failure leaves the old switches in place.
    CorrectionSwitches s = m_switches;
    s.on[static_cast<std::size_t>(index)] = on;
    {
        Transaction tx(m_aaa);
        writeCorrectionSwitches(m_aaa, s);
        m_lines = budget::recalculate(m_aaa, m_unit, s);
        tx.commit();
    }
    m_switches = s;
}

void BudgetSheet::rebuildTotal(const std::vector<int>& units, const std::function<void(int)>& progress) {
    // Does nothing unless the sheet shows the total unit. The rebuild and the recalculation share
    // one transaction.
    if (!isTotal())
        return;
    Transaction tx(m_aaa);
    rebuildTotalBudget(m_aaa, units, progress);
    m_lines = budget::recalculate(m_aaa, m_unit, m_switches);
    tx.commit();
}

bool BudgetSheet::editable(int line, const BudgetGridColumn& column) const {
    // An out-of-range line or an unkeyed column is never editable. Remarks are editable on every
    // line, including those of the total unit. Amounts are editable only on input lines of a unit
    // that is not the total.
    if (line < 0 || line >= static_cast<int>(m_lines.size()) || !column.keyed)
        return false;
    if (column.kind == BudgetGridColumn::Kind::Note || column.kind == BudgetGridColumn::Kind::Note2)
        return true;
    return !isTotal() && m_lines[static_cast<std::size_t>(line)].isInput();
}

void BudgetSheet::save() {
    try {
        // Rolls up a copy and stores it. The sheet keeps the rolled lines only once saveBudget has
        // returned. On a failure it reloads the stored lines and rethrows.
        std::vector<BudgetLine> rolled = rollUp(m_lines, m_switches);
        saveBudget(m_aaa, m_unit, rolled);
        m_lines = std::move(rolled);
    } catch (const K9Error&) {
        m_lines = rollUp(loadBudget(m_aaa, m_unit), m_switches);
        throw;
    }
}

bool BudgetSheet::setAmount(int line, BCol column, Money value) {
    // Refuses totals and non-input lines. It also refuses the computed columns 予算, the two change
    // columns and Correction5.
    if (line < 0 || line >= static_cast<int>(m_lines.size()) || isTotal() ||
        !m_lines[static_cast<std::size_t>(line)].isInput())
        return false;
    switch (column) {
    case BCol::Budget:
    case BCol::BudgetChange:
    case BCol::NextChange:
    case BCol::Correction5:
        return false;
    default:
        break;
    }
    // A zero amount is stored as an empty Money. Each accepted amount then saves and rolls up the
    // whole sheet.
    m_lines[static_cast<std::size_t>(line)][column] = value.raw() == 0 ? Money() : value;
    save();
    return true;
}

bool BudgetSheet::setNote(int line, bool nextYear, const QString& text) {
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return false;
    QString bad;
    // Refuses text that CP932 cannot encode. The 40-byte limit is measured on the text as given,
    // and only the trimmed text is kept.
    if (!cp932::canEncode(text, &bad))
        throw EncodingError(cp932::unencodableMessage(bad));
    if (cp932::encode(text).size() > kRemarkBytes)
        throw K9Error(QStringLiteral("備考は全角20文字（半角40文字）までです。"));
    BudgetLine& l = m_lines[static_cast<std::size_t>(line)];
    (nextYear ? l.note2 : l.note) = text.trimmed();
    save();
    return true;
}

namespace {

QStringList captionsOf(BudgetTab tab) {
    QStringList captions;
    for (const BudgetGridColumn& c : budgetGridColumns(tab))
        captions << c.caption;
    return captions;
}

} // namespace

BudgetGridModel::BudgetGridModel(BudgetSheet& sheet, BudgetTab tab, Prompter& prompter, QObject* parent)
    : EditGridModel(captionsOf(tab), parent), m_sheet(sheet), m_tab(tab), m_prompter(prompter) {
    refresh();
}

void BudgetGridModel::setFilter(BudgetFilter filter) {
    m_filter = filter;
    refresh();
}

// m_rows maps each grid row to an index in the sheet's lines, keeping only lines that pass the
// filter.
void BudgetGridModel::refresh() {
    std::vector<int> rows;
    const auto& lines = m_sheet.lines();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (inFilter(lines[static_cast<std::size_t>(i)], m_filter))
            rows.push_back(i);
    // The same lines (an amount keyed, a recalculation) only show their figures again, so the
    // grid keeps its cursor and an open editor; other lines (another unit, another filter)
    // replace the rows.
    if (rows == m_rows && !rows.empty()) {
        showAllCells();
        return;
    }
    resetRows([&] { m_rows = std::move(rows); });
}

QVariant BudgetGridModel::cellData(int row, int column, int role) const {
    // Finds the line through m_rows and the column through budgetGridColumns, so `row` and
    // `column` must be within the model's current rows and columns.
    const BudgetLine& l = m_sheet.lines().at(static_cast<std::size_t>(m_rows[static_cast<std::size_t>(row)]));
    const BudgetGridColumn& c = budgetGridColumns(m_tab)[static_cast<std::size_t>(column)];
    using K = BudgetGridColumn::Kind;
    if (role == Qt::ForegroundRole)
        return l.isInput() ? QVariant() : QVariant(QColor(Qt::blue));
    if (role == Qt::TextAlignmentRole)
        return c.kind == K::Amount ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (c.kind) {
    case K::Code:
        return l.code;
    case K::Name:
        return l.name;
    case K::Note:
        return l.note;
    case K::Note2:
        return l.note2;
    // EditRole gives the plain figure, so the editor opens without grouping. Both roles give an
    // empty string for zero.
    case K::Amount: {
        const Money m = l[c.column];
        if (role == Qt::EditRole)
            return m.raw() == 0 ? QString() : m.plain();
        // "#,###": zero shows blank.
        return m.raw() == 0 ? QString() : m.format();
    }
    }
    return {};
}

bool BudgetGridModel::cellEditable(int row, int column) const {
    return m_sheet.editable(m_rows[static_cast<std::size_t>(row)],
                            budgetGridColumns(m_tab)[static_cast<std::size_t>(column)]);
}

// Remarks go to setNote as typed. For amounts, the text is trimmed and its commas are removed, so
// "1,200" parses as 1200. Empty text becomes zero, which clears the amount. Text that does not
// parse, or is not whole yen, gets a warning and changes nothing.
bool BudgetGridModel::writeCell(int row, int column, const QVariant& value) {
    const int line = m_rows[static_cast<std::size_t>(row)];
    const BudgetGridColumn& c = budgetGridColumns(m_tab)[static_cast<std::size_t>(column)];
    bool done = false;
    try {
        using K = BudgetGridColumn::Kind;
        if (c.kind == K::Note || c.kind == K::Note2) {
            done = m_sheet.setNote(line, c.kind == K::Note2, value.toString());
        } else {
            QString text = value.toString().trimmed();
            text.remove(QChar(u','));
            Money amount;
            if (!text.isEmpty()) {
                const std::optional<Money> parsed = Money::parse(text);
                if (!parsed || !parsed->isWholeYen()) {
                    m_prompter.message(
                        QStringLiteral("%1 の「%2」は円単位の金額ではありません: %3")
                            .arg(m_sheet.lines()[static_cast<std::size_t>(line)].name.trimmed(), c.caption,
                                 value.toString()),
                        MessageIcon::Warning);
                    return false;
                }
                amount = *parsed;
            }
            done = m_sheet.setAmount(line, c.column, amount);
        }
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        showAllCells();
        emit budgetChanged();
        return false;
    }
    // A successful edit can change the rolled-up figures of other lines, so every cell is shown
    // again, not just the edited one.
    if (done) {
        showAllCells();
        emit budgetChanged();
    }
    return done;
}

} // namespace k9::budget
