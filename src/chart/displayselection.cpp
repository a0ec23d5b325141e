// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/displayselection.h"

#include "chart/accountlist.h"
#include "chart/storedvalues.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/strictcsv.h"
#include "store/textutil.h"

#include <QHash>

namespace k9 {
namespace {

QString markColumn(int column) {
    // Column 3 gives "B03", 20 gives "B20".
    return QStringLiteral("B%1").arg(column, 2, 10, QLatin1Char('0'));
}

QVariant markValue(bool on) {
    // An unmarked cell is stored as NULL, not 0; reload reads a mark as on only when it is 1.
    return on ? QVariant(1) : QVariant();
}

} // namespace

DisplaySelection::DisplaySelection(Session& session) : m_session(session) {
    // With no stored choice the entry screen shows every account.
    m_entryChoice =
        readAccountDisplay(session.hm).value_or(AccountDisplay::All) == AccountDisplay::MarkedOnly;
    m_labels.fill(QStringLiteral(" "));
    // Column 0 is the auto-allocation column; columns 1 and up take the names of the units (BUMON
    // codes), spaces removed, and a blank stays " ".
    m_labels[0] = QStringLiteral("自動按分科目");
    Statement st = session.aaa.prepare(QStringLiteral("SELECT code, Bumonmei FROM BUMON ORDER BY code"));
    while (st.step()) {
        const long long unit = st.integer(0);
        // Unit codes outside 1 to kMarkColumns − 1 have no mark column.
        if (unit < 1 || unit >= kMarkColumns)
            continue;
        const QString name = removeSpaces(stored::text(st, 1));
        m_labels[static_cast<std::size_t>(unit)] = name.isEmpty() ? QStringLiteral(" ") : name;
    }
    // One past the last named unit within maxUnitIndex; with units 1, 2 and 5 named and
    // maxUnitIndex 3 this is 3, so setAll touches B00 to B02.
    m_inUse = 1;
    for (int n = 1; n < kMarkColumns && n <= session.maxUnitIndex; ++n)
        if (m_labels[static_cast<std::size_t>(n)] != QLatin1String(" "))
            m_inUse = n + 1;
    reload();
}

void DisplaySelection::reload() {
    QStringList marks;
    for (int c = 0; c < kMarkColumns; ++c)
        marks << quoteId(markColumn(c));
    // The marks come after the seven fixed columns, so mark c is read from column 7 + c.
    Statement st = m_session.aaa.prepare(
        QStringLiteral("SELECT code, \"科目名\", FlgA, FlgB, FlgC, FlgG, A00, %1 FROM kamoku ORDER BY code")
            .arg(marks.join(QLatin1Char(','))));
    m_lines.clear();
    while (st.step()) {
        Line l{stored::text(st, 0), stored::text(st, 1), stored::flag(st, 2), stored::flag(st, 3),
               stored::flag(st, 4), stored::flag(st, 5), stored::flag(st, 6), {}};
        for (int c = 0; c < kMarkColumns; ++c)
            l.marks[static_cast<std::size_t>(c)] = flagIs(stored::flag(st, 7 + c), 1);
        m_lines.push_back(std::move(l));
    }
}

void DisplaySelection::storeEntryChoice() {
    storeAccountDisplay(m_session.hm, m_entryChoice ? AccountDisplay::MarkedOnly : AccountDisplay::All);
}

bool DisplaySelection::editable(int row, int column) const {
    // Only input lines take marks, and B00 (auto-allocation) only where A00 is non-zero by
    // flagValue or FlgG is 1.
    if (row < 0 || row >= static_cast<int>(m_lines.size()) || column < 0 || column >= kMarkColumns)
        return false;
    const Line& l = m_lines[static_cast<std::size_t>(row)];
    if (!l.isInput())
        return false;
    if (column == 0)
        return flagValue(l.a00) != 0 || flagIs(l.flgG, 1);
    return true;
}

void DisplaySelection::replaceLines(std::vector<Line> next) {
    // Every line in one transaction; on a failure the lines on screen stay as they were.
    const std::vector<Line> before = std::exchange(m_lines, std::move(next));
    try {
        Transaction tx(m_session.aaa);
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            writeLine(i);
        tx.commit();
    } catch (...) {
        m_lines = before;
        throw;
    }
}

// Writes every mark column of the line, by its code.
void DisplaySelection::writeLine(std::size_t row) {
    const Line& l = m_lines[row];
    std::vector<std::pair<QString, QVariant>> values;
    for (int c = 0; c < kMarkColumns; ++c)
        values.emplace_back(markColumn(c), markValue(l.marks[static_cast<std::size_t>(c)]));
    m_session.aaa.updateRows(QStringLiteral("kamoku"), values, QStringLiteral("code = ?1"), {l.code});
}

bool DisplaySelection::setMark(int row, int column, bool on) {
    if (!editable(row, column))
        return false;
    Line& l = m_lines[static_cast<std::size_t>(row)];
    const bool was = l.marks[static_cast<std::size_t>(column)];
    // The copy changes first and is put back when the write fails, so screen and store keep
    // agreeing.
    l.marks[static_cast<std::size_t>(column)] = on;
    try {
        m_session.aaa.updateRows(QStringLiteral("kamoku"), {{markColumn(column), markValue(on)}},
                                 QStringLiteral("code = ?1"), {l.code});
    } catch (...) {
        l.marks[static_cast<std::size_t>(column)] = was;
        throw;
    }
    return true;
}

bool DisplaySelection::toggle(int row, int column) {
    if (!editable(row, column))
        return false;
    return setMark(row, column,
                   !m_lines[static_cast<std::size_t>(row)].marks[static_cast<std::size_t>(column)]);
}

// Only the columns in use change; the others keep their marks. Turning on marks input lines only,
// and leaves B00 off where editable would refuse it; turning off clears every line.
void DisplaySelection::setAll(bool on) {
    std::vector<Line> next = m_lines;
    for (Line& l : next) {
        for (int c = 0; c < m_inUse; ++c)
            l.marks[static_cast<std::size_t>(c)] = on && l.isInput();
        if (on && l.isInput() && flagValue(l.a00) == 0 && !flagIs(l.flgG, 1))
            l.marks[0] = false;
    }
    replaceLines(std::move(next));
}

void DisplaySelection::setColumn(int column, bool on) {
    if (column < 0 || column >= kMarkColumns)
        return;
    // One UPDATE sets the column on every kamoku line; the copies change only once the commit has
    // succeeded.
    const std::vector<Line> before = m_lines;
    try {
        Transaction tx(m_session.aaa);
        m_session.aaa.run(QStringLiteral("UPDATE kamoku SET %1 = ?1").arg(quoteId(markColumn(column))),
                          {markValue(on)});
        tx.commit();
    } catch (...) {
        m_lines = before;
        throw;
    }
    for (Line& l : m_lines)
        l.marks[static_cast<std::size_t>(column)] = on;
}

bool DisplaySelection::exportCsv(const QString& file, Prompter& prompter) {
    // The heading line is code, 科目名, B00 … B20, the form importCsv reads.
    QStringList columns{QStringLiteral("code"), QStringLiteral("科目名")};
    for (int c = 0; c < kMarkColumns; ++c)
        columns << markColumn(c);
    return exportTableCsv(m_session.aaa, QStringLiteral("kamoku"), file, prompter, columns);
}

int DisplaySelection::importCsv(const QString& file) {
    StrictCsvReader in(file, QStringLiteral("表示科目の設定は読み込んでいません。"));
    in.requireLineEnds();
    if (!in.next(true))
        in.refuseFile(
            QStringLiteral("ファイルが空です（見出し行 code,科目名,B00,…,B20 と科目の行が必要です）。"));
    QStringList columnNames;
    for (int k = 0; k < kMarkColumns; ++k)
        columnNames << markColumn(k);
    const KeyedColumnsHeader header = readKeyedColumnsHeader(
        in, columnNames,
        QStringLiteral("見出し「%1」は表示科目の列ではありません（code、科目名、B00～B20）。"));
    const int codeItem = header.codeItem;
    const std::vector<std::pair<int, int>>& markItems = header.items;

    QHash<QString, std::size_t> byCode;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        byCode.insert(m_lines[i].code, i);
    std::vector<Line> next = m_lines;
    QHash<QString, int> seenCode;
    int applied = 0;
    // Each data line must name a code of the chart, once; a mark cell reads as on only when it
    // holds 1, a blank as off. Columns missing from the heading and lines missing from the file
    // keep their marks.
    while (in.next(true)) {
        in.expectItems(header.size);
        const QString code = in.trimmed(codeItem);
        const auto found = byCode.constFind(code);
        if (found == byCode.constEnd())
            in.refuse(codeItem,
                      QStringLiteral("科目コード「%1」は勘定科目にありません。").arg(quotedValue(code)));
        if (seenCode.contains(code))
            in.refuse(codeItem,
                      QStringLiteral("科目コード %1 は %2 行目にもあります。").arg(code).arg(seenCode[code]));
        seenCode.insert(code, in.lineNumber());
        for (const auto& [item, mark] : markItems)
            next[*found].marks[static_cast<std::size_t>(mark)] =
                in.integerIn(item, 0, 1, false).value_or(0) == 1;
        ++applied;
    }
    // One line read means only the heading was there.
    if (in.linesRead() <= 1)
        in.refuseFile(QStringLiteral("科目の行がありません（見出し行だけです）。"));

    // All lines are written in one transaction; on failure the screen keeps the marks it had. The
    // count returned is the number of data lines applied.
    replaceLines(std::move(next));
    return applied;
}

// ---------------------------------------------------------------- grid

DisplaySelectionModel::DisplaySelectionModel(DisplaySelection& state, Prompter& prompter, QObject* parent)
    : EditGridModel(
          [&state] {
              // Five fixed columns (code, 科目名, FlgA, FlgB, FlgC), then one per mark B00 to B20.
              QStringList h{QStringLiteral("code"), QStringLiteral("科目名"), QStringLiteral("FlgA"),
                            QStringLiteral("FlgB"), QStringLiteral("FlgC")};
              for (int c = 0; c < DisplaySelection::kMarkColumns; ++c)
                  h << QStringLiteral("B%1").arg(c, 2, 10, QLatin1Char('0'));
              return h;
          }(),
          parent),
      m_state(state), m_prompter(prompter) {}

int DisplaySelectionModel::rowsInGrid() const {
    return static_cast<int>(m_state.lines().size());
}

QVariant DisplaySelectionModel::cellData(int row, int column, int role) const {
    const DisplaySelection::Line& l = m_state.lines()[static_cast<std::size_t>(row)];
    // The flag and mark columns are centred; flags show blank when NULL.
    if (role == Qt::TextAlignmentRole)
        return column >= 2 ? QVariant(Qt::AlignCenter) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const auto flagText = [](const Flag& f) { return f ? QString::number(*f) : QString(); };
    switch (column) {
    case 0:
        return l.code;
    case 1:
        return l.name;
    case 2:
        return flagText(l.flgA);
    case 3:
        return flagText(l.flgB);
    case 4:
        return flagText(l.flgC);
    default:
        return l.marks[static_cast<std::size_t>(markOf(column))] ? QStringLiteral("1") : QString();
    }
}

bool DisplaySelectionModel::cellEditable(int row, int column) const {
    // Only mark columns take input, and only where DisplaySelection::editable allows.
    return markOf(column) >= 0 && m_state.editable(row, markOf(column));
}

bool DisplaySelectionModel::writeCell(int row, int column, const QVariant& value) {
    try {
        // Only "1" (spaces trimmed) sets the mark; any other text clears it. A K9Error is shown
        // and the cell is refused; other exceptions pass on.
        return m_state.setMark(row, markOf(column), value.toString().trimmed() == QLatin1String("1"));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return false;
    }
}

} // namespace k9
