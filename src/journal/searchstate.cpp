// SPDX-License-Identifier: GPL-3.0-or-later
// The journal tabs' state; see searchstate.h.
#include "journal/searchstate.h"

#include "journal/journaltexts.h"
#include "journal/voucherbuffer.h"
#include "journal/voucherrules.h"
#include "journal/voucherstore.h"
#include "store/prompter.h"
#include "store/session.h"
#include "tax/taxtables.h"

#include <algorithm>

namespace k9 {

// ---------------------------------------------------------------- the search grid

void SearchGrid::setRows(std::vector<JournalListRow> rows, SearchNames names) {
    // m_original keeps a copy of the rows for revertRow, and m_changed holds one flag per row, all
    // cleared for a new set.
    m_rows = std::move(rows);
    m_original = m_rows;
    m_changed.assign(m_rows.size(), false);
    m_names = std::move(names);
}

bool SearchGrid::isEditable(int row, int column) const {
    // Out-of-range rows and lines of compound vouchers take no input in any column.
    if (row < 0 || row >= count() || m_rows[static_cast<size_t>(row)].isCompound())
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

SearchCellEdit SearchGrid::type(int row, int column, const QString& typed, Prompter* prompter) {
    using Result = SearchCellEdit::Result;
    if (!isEditable(row, column))
        return {};
    JournalListRow& l = m_rows[static_cast<size_t>(row)];
    JournalRow& r = l.row;
    const QString text = typed.trimmed();
    // Each helper records a refusal here instead of returning, and the single check after the
    // switch decides what happens to the row.
    std::optional<SearchCellEdit> refused;
    auto optionalFlag = [&](std::optional<int>& f) {
        // Only a non-zero stored mark is cleared, so blanking a cell that holds 0 leaves 0 in
        // place.
        if (text.isEmpty()) {
            // A blank cell is an unmarked line: a stored 0 stays 0.
            if (f && *f != 0)
                f.reset();
            return;
        }
        bool ok = false;
        const int v = text.toInt(&ok);
        // Example: "5" is stored as 5, while "abc", "-1" and "100" are refused and the row keeps
        // its values.
        if (!ok || v < 0 || v > 99) {
            refused =
                SearchCellEdit{Result::Refused, QStringLiteral("【%1】は数字で入れてください。").arg(text)};
            return;
        }
        f = v;
    };
    // An unknown code cancels the row's edit (the row returns to its stored values).
    auto code = [&](QString& c, QString& name) {
        // A blank code is accepted; a code that is not in the chart returns the whole row to its
        // stored values.
        if (!text.isEmpty() && !m_names.accounts.contains(text)) {
            refused = SearchCellEdit{Result::Reverted,
                                     QStringLiteral("科目コード【%1】は科目にありません。").arg(text)};
            return;
        }
        c = text;
        name = m_names.accounts.value(text);
    };
    auto sub = [&](const QString& account, QString& c, QString& name) {
        // The key joins the line's current account code and the typed code, e.g. "111/2", so an
        // account changed earlier on the row governs which sub-account codes are accepted.
        const QString key = account + u'/' + text;
        if (!text.isEmpty() && !m_names.subAccounts.contains(key)) {
            refused = SearchCellEdit{
                Result::Reverted,
                QStringLiteral("補助科目コード【%1】は科目【%2】にありません。").arg(text, account)};
            return;
        }
        c = text;
        name = m_names.subAccounts.value(key);
    };
    switch (column) {
    case FlgU:
        optionalFlag(r.flgU);
        break;
    case FlgV:
        optionalFlag(r.flgV);
        break;
    case LflgS:
    case RflgS: {
        std::optional<int>& taxClass = column == LflgS ? r.lflgS : r.rflgS;
        const std::optional<int> before = taxClass;
        optionalFlag(taxClass);
        // The prompter is consulted only for an accepted value that differs from the one before,
        // and only when both a prompter and tax tables are present.
        if (!refused && prompter && m_names.taxTables && taxClass != before)
            taxClass = typedTaxClass(*m_names.taxTables, taxClass, r.hizuke, *prompter);
        break;
    }
    case Lkingaku: {
        const std::optional<Money> m = parseAmount(text);
        // A blank amount parses to nothing or to an empty Money, so the debit amount cannot be
        // cleared.
        if (!m || m->isEmpty())
            refused =
                SearchCellEdit{Result::Refused, QStringLiteral("【%1】は金額ではありません。").arg(text)};
        else
            r.lkingaku = *m;
        break;
    }
    case Lcode:
        code(r.lcode, l.lname);
        break;
    case Rcode:
        code(r.rcode, l.rname);
        break;
    case LHcode:
        sub(r.lcode, r.lhcode, l.lhname);
        break;
    case RHcode:
        sub(r.rcode, r.rhcode, l.rhname);
        break;
    case Tekiyou1:
        // Descriptions keep the untrimmed text, unlike the other columns.
        r.tekiyou1 = typed;
        break;
    case Tekiyou2:
        r.tekiyou2 = typed;
        break;
    default:
        return {};
    }
    if (refused) {
        // Reverting drops every pending edit of the row, including earlier accepted ones; a plain
        // refusal leaves them and the row's changed flag as they were.
        if (refused->result == Result::Reverted)
            revertRow(row);
        return *refused;
    }
    // The entry stays balanced: the credit amount follows the debit amount.
    r.rkingaku = r.lkingaku;
    // The row is marked changed even when the typed value equals the stored one.
    m_changed[static_cast<size_t>(row)] = true;
    return {Result::Accepted, {}};
}

QString SearchGrid::taxClassName(int row, int column) const {
    if (row < 0 || row >= count() || (column != LflgS && column != RflgS) || !m_names.taxTables)
        return {};
    const JournalRow& r = m_rows[static_cast<size_t>(row)].row;
    const std::optional<int>& taxClass = column == LflgS ? r.lflgS : r.rflgS;
    const QString name = taxClassDescription(*m_names.taxTables, taxClass, r.hizuke);
    // The text is the class number, a space and its description; an empty description gives empty
    // text.
    return name.isEmpty() ? QString() : QString::number(*taxClass) + u' ' + name;
}

void SearchGrid::revertRow(int row) {
    if (row < 0 || row >= count())
        return;
    m_rows[static_cast<size_t>(row)] = m_original[static_cast<size_t>(row)];
    m_changed[static_cast<size_t>(row)] = false;
}

bool SearchGrid::hasChanges() const {
    return std::find(m_changed.begin(), m_changed.end(), true) != m_changed.end();
}

std::vector<LineCorrection> SearchGrid::corrections() const {
    std::vector<LineCorrection> out;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_changed[i])
            out.push_back({m_rows[i].row});
    return out;
}

void SearchGrid::clearChanges() {
    // The current rows become the new originals, so a later revertRow returns to the saved values.
    m_original = m_rows;
    m_changed.assign(m_rows.size(), false);
}

// ---------------------------------------------------------------- the search tab

JournalSearchState::JournalSearchState(Session& session, Prompter& prompter)
    : m_session(session), m_prompter(prompter),
      m_replace([](const std::function<void()>& change) { change(); }) {}

SearchFieldEnter JournalSearchState::enterField(SearchField field, const QString& typed,
                                                const QString& account, const EntryPickers& pickers) {
    using F = SearchField;
    SearchFieldEnter out;
    switch (field) {
    case F::DebitCode:
    case F::CreditCode: {
        out.next = field == F::DebitCode ? F::CreditCode : F::Description;
        QString code = typed.trimmed();
        // Example: with a code length of 3, typing "1" opens the picker. Esc keeps "1" through
        // value_or, and out.text is set only on this path.
        if (code.size() < m_session.accountCodeLength) {
            code = chooseAccountCode(code, m_session.accountCodeLength, pickers).value_or(code);
            out.text = code;
        }
        out.name = code.isEmpty() ? QString()
                                  : accountNameOf(m_session.aaa, code).value_or(QStringLiteral("該当なし"));
        break;
    }
    case F::DebitSub:
        out.next = F::CreditSub;
        // Sub-account fields always report their text, as returned by the picker step, for the
        // side's account.
        out.text = chooseSubAccountCode(account, typed, pickers);
        break;
    case F::CreditSub:
        out.next = F::Description;
        out.text = chooseSubAccountCode(account, typed, pickers);
        break;
    case F::Description:
        out.next = F::AmountFrom;
        break;
    case F::AmountFrom:
        out.next = F::AmountTo;
        break;
    case F::AmountTo:
        out.next = F::DateFrom;
        break;
    case F::DateFrom:
        out.next = F::DateTo;
        break;
    case F::DateTo:
    case F::SearchButton:
        out.next = F::SearchButton;
        break;
    }
    return out;
}

bool JournalSearchState::acceptUnit(int unit) {
    if (!isSubtotalUnit(m_session, unit))
        return true;
    m_prompter.warning(journaltext::kSubtotalUnit);
    return false;
}

bool JournalSearchState::changeKind(int index) {
    // Choosing the current kind again asks nothing.
    if (index == m_kindIndex)
        return true;
    // The question offers Cancel here, which keeps the previous kind.
    if (!confirmChanges(true))
        return false;
    m_kindIndex = index;
    return true;
}

void JournalSearchState::replaceRows(const std::vector<JournalListRow>& rows) {
    // The default replacer runs the change directly; setRowsReplacer lets a view wrap it.
    m_replace([&] { m_grid.setRows(rows, searchNames(m_session.aaa)); });
}

bool JournalSearchState::search(const SearchCondition& c) {
    // Without Cancel, this fails only when saving the corrections is refused.
    if (!confirmChanges())
        return false;
    try {
        SearchResult found = searchJournal(m_session.aaa, c);
        fillSearchWorkTable(m_session.www, found.rows);
        // m_result is replaced only after both the search and the work-table fill succeed, so a
        // refused condition leaves the old result and grid.
        m_result = std::move(found);
    } catch (const SearchInputError& e) {
        m_prompter.warning(e.message());
        return false;
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return false;
    }
    replaceRows(m_result.rows);
    m_searched = true;
    m_searchedCondition = c;
    return true;
}

bool JournalSearchState::confirmChanges(bool withCancel) {
    // Nothing is asked before the first search or while no row has changed.
    if (!m_searched || !m_grid.hasChanges())
        return true;
    const Answer a = m_prompter.ask(QStringLiteral("変更したデータを保存しますか。"), MessageIcon::Warning,
                                    withCancel ? Buttons::YesNoCancel : Buttons::YesNo);
    if (a == Answer::Cancel)
        return false;
    if (a == Answer::No) {
        // No reloads the grid from the stored result, which drops the pending edits.
        replaceRows(m_result.rows);
        return true;
    }
    try {
        // On a refused correction the grid keeps its edits, so the user can change them and
        // confirm again.
        applyLineCorrections(m_session.aaa, BookFacts::read(m_session.aaa), m_grid.corrections());
    } catch (const K9Error& e) {
        m_prompter.error(e.message() + QStringLiteral("\r\n保存しませんでした。"));
        return false;
    }
    m_grid.clearChanges();
    // The saved rows are copied back into the result by index; the grid was filled from
    // m_result.rows, so both lists have the same length. The totals and the work table then follow
    // the saved values.
    for (size_t i = 0; i < m_result.rows.size(); ++i)
        m_result.rows[i] = m_grid.rows()[i];
    sumSearchTotals(m_result);
    fillSearchWorkTable(m_session.www, m_result.rows);
    return true;
}

ReportTable JournalSearchState::report() const {
    // The report uses the condition of the last successful search, not the one currently typed.
    return searchReport(m_session, m_searchedCondition, m_result.rows);
}

// ---------------------------------------------------------------- the list tab

JournalListFilter todaysLines(const EntryState& entry) {
    JournalListFilter f;
    f.day = entry.date;
    // The unit narrows the list only under one serial per unit; otherwise every unit's lines are
    // included.
    if (entry.scheme == kSerialPerUnit)
        f.unit = entry.unit;
    return f;
}

JournalListFilter allLines(const EntryState& entry, SearchOrder order) {
    JournalListFilter f;
    f.order = order;
    if (entry.scheme == kSerialPerUnit)
        f.unit = entry.unit;
    return f;
}

int journalListRowToShow(const std::vector<JournalListRow>& rows,
                         std::optional<std::pair<long long, long long>> keep, const QDate& day) {
    int at = -1;
    // This loop does not stop at a match, so the last matching row wins.
    for (size_t i = 0; i < rows.size() && keep; ++i)
        if (rows[i].row.sNo == keep->first && rows[i].row.subNo == keep->second)
            at = static_cast<int>(i);
    // The `at < 0` test stops this loop at the first line of `day`, and it is skipped when the
    // kept line was found.
    for (size_t i = 0; i < rows.size() && at < 0; ++i)
        if (rows[i].row.hizuke == day)
            at = static_cast<int>(i);
    if (at < 0)
        at = static_cast<int>(rows.size()) - 1;
    return at;
}

} // namespace k9
