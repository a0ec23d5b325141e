// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the sub-account pickers' lists and their positioning.
#include "chart/subaccountlist.h"

#include "chart/storedvalues.h"
#include "store/database.h"

namespace k9 {

namespace {

// Steps the statement to its end and reads columns 0 to 3 as account code, account name,
// sub-account code and sub-account name, in that order. The select text below must keep the same
// column order.
std::vector<SubAccountEntry> readLines(Statement& st) {
    std::vector<SubAccountEntry> lines;
    while (st.step())
        lines.push_back({stored::text(st, 0), stored::text(st, 1), stored::text(st, 2), stored::text(st, 3)});
    return lines;
}

// The LEFT JOIN keeps a sub-account even when its account code has no kamoku row. The trailing
// space lets each caller append its WHERE or ORDER BY clause directly.
const QString kSelect = QStringLiteral("SELECT h.kamoku_CD, k.\"科目名\", h.hojo_CD, h.\"補助科目名\" "
                                       "FROM hojokamoku h LEFT JOIN kamoku k ON k.code = h.kamoku_CD ");

} // namespace

std::vector<SubAccountEntry> loadSubAccountLines(Database& www, const QString& accountCode) {
    auto st = www.prepare(kSelect + QStringLiteral("WHERE h.kamoku_CD = ?1 ORDER BY h.hojo_CD"));
    st.bind(1, accountCode);
    return readLines(st);
}

std::vector<SubAccountEntry> loadAllSubAccountLines(Database& www) {
    auto st = www.prepare(kSelect + QStringLiteral("ORDER BY h.kamoku_CD, h.hojo_CD"));
    return readLines(st);
}

void SubAccountPickerState::setLines(std::vector<SubAccountEntry> lines) {
    m_lines = std::move(lines);
    setCurrentRow(0);
}

// Scans in list order and compares the codes as text. With codes 001, 005 and 010 and `code`
// "007", the scan stops at 010. When every code is below `code`, the last row is chosen; on an
// empty list that row is -1.
void SubAccountPickerState::positionNear(const QString& code) {
    for (int r = 0; r < rowCount(); ++r)
        if (line(r).code >= code) {
            setCurrentRow(r);
            return;
        }
    setCurrentRow(rowCount() - 1);
}

// Returns a copy of the current line, or nullopt while the cursor row is negative.
std::optional<SubAccountEntry> SubAccountPickerState::current() const {
    if (currentRow() < 0)
        return std::nullopt;
    return line(currentRow());
}

void AllSubAccountPickerState::setLines(std::vector<SubAccountEntry> lines) {
    m_lines = std::move(lines);
    setCurrentRow(0);
}

// Compares whole account codes as text, so partly typed digits sort before their extensions. With
// codes 110, 120 and 130, the digits "12" stop at 120, because "110" is below "12" and "120" is
// not.
int AllSubAccountPickerState::nearestRow(const QString& accountCode) const {
    for (int r = 0; r < rowCount(); ++r)
        if (line(r).accountCode >= accountCode)
            return r;
    return rowCount() - 1;
}

std::optional<SubAccountEntry> AllSubAccountPickerState::current() const {
    if (currentRow() < 0)
        return std::nullopt;
    return line(currentRow());
}

} // namespace k9
