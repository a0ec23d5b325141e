// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/cashentry.h"

#include "journal/voucherstore.h"
#include "store/database.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "store/unitchart.h"

#include <algorithm>

namespace k9 {

// Saves the session's current unit, its text and its name before the body overwrites them with the
// cash book's unit. The member initializers run first, so the saved values are the main menu's
// selection, which the destructor puts back.
CashBookUnitLoan::CashBookUnitLoan(Session& session, int unit, const QString& name)
    : m_session(session), m_unit(session.currentUnit), m_text(session.currentUnitText),
      m_name(session.currentUnitName) {
    session.currentUnit = unit;
    session.currentUnitText = QString::number(unit);
    session.currentUnitName = name;
}

// Puts the three saved session fields back, so once the loan goes out of scope the main menu's
// unit is the one the user left, whatever voucher entry selected meanwhile.
CashBookUnitLoan::~CashBookUnitLoan() {
    m_session.currentUnit = m_unit;
    m_session.currentUnitText = m_text;
    m_session.currentUnitName = m_name;
}

CashEntry::CashEntry(Session& session, Prompter& prompter) : m_session(session), m_prompter(prompter) {}

// Any numbering setting other than kSerialPerUnit is treated as kSingleSerial; newVoucher passes
// this scheme to nextVoucherNumber.
int CashEntry::scheme() const {
    return m_session.voucherNumbering == kSerialPerUnit ? kSerialPerUnit : kSingleSerial;
}

// The order matters here. The unit's chart and sub-account names are prepared before m_chart loads
// them. m_facts is read before loadFunds, which asks it whether each fund takes sub-accounts.
// m_sel.fundCode is set before loadSubs, which queries by it.
void CashEntry::open(const QDate& today) {
    m_units = unitChoices(m_session.aaa);
    int unit = m_session.currentUnit;
    // A negative session unit (none selected) opens on unit 1; unit 0, the allocation unit, is
    // kept as a real choice.
    if (unit < 0)
        unit = 1;
    m_sel = {};
    m_sel.unit = unit;
    // The opening period runs from 60 days before today up to today.
    m_sel.from = today.addDays(-60);
    m_sel.to = today;
    m_rememberedDate.reset();
    m_lastCounter.clear();
    m_incomplete = m_invalidSub = false;
    loadUnitChart(m_session.aaa, m_session.www, unit);
    refreshSubAccountNames(m_session.aaa, m_session.www, unit);
    m_chart.load(m_session.www, m_session.aaa);
    m_facts = BookFacts::read(m_session.aaa);
    loadFunds();
    // With no fund account (no kamoku row with FlgG = 1), the fund code stays empty, and getdata
    // then shows no rows and zero balances.
    m_sel.fundCode = m_funds.empty() ? QString() : m_funds.front().code;
    loadSubs();
    m_sel.fundSub = m_subs.empty() ? QString() : m_subs.front().code;
    getdata();
}

void CashEntry::loadFunds() {
    m_funds.clear();
    // Fund accounts are the kamoku rows flagged FlgG = 1, in code order, so the one selected on
    // opening has the lowest code.
    Statement st = m_session.aaa.prepare(
        QStringLiteral("SELECT code, \"科目名\" FROM kamoku WHERE FlgG = 1 ORDER BY code"));
    while (st.step()) {
        CashFundItem f;
        f.code = st.text(0).trimmed();
        f.name = removeSpaces(st.text(1));
        const BookAccount* a = m_facts.account(f.code);
        // Whether a fund takes sub-accounts comes from m_facts, not from the query, so m_facts
        // must already be read.
        f.hasSubAccounts = a && a->takesSubAccounts;
        m_funds.push_back(f);
    }
}

void CashEntry::loadSubs() {
    m_subs.clear();
    // Sub-accounts come from the working store www, which refreshSubAccountNames fills for the
    // unit, filtered by the selected fund code.
    Statement st = m_session.www.prepare(QStringLiteral(
        "SELECT hojo_CD, \"補助科目名\" FROM hojokamoku WHERE kamoku_CD = ?1 ORDER BY hojo_CD"));
    st.bind(1, m_sel.fundCode);
    while (st.step())
        m_subs.push_back({st.text(0).trimmed(), removeSpaces(st.text(1))});
}

// The rows and the balances of the selection, as the journal now stands.
void CashEntry::getdata() {
    // Cleared first, because an empty fund code skips readCashBook and would otherwise leave the
    // previous selection's movements in the running balance.
    m_otherMovements.clear();
    m_rows = m_sel.fundCode.isEmpty() ? std::vector<CashBookRow>{}
                                      : readCashBook(m_session.aaa, m_sel, &m_otherMovements);
    readBalances();
}

// Reads the stored journal's totals again and recomputes the running column. The rows on screen
// keep whatever was typed into them.
void CashEntry::readBalances() {
    m_balances = m_sel.fundCode.isEmpty() ? CashBalances{}
                                          : cashBalances(m_session.aaa, m_sel, m_session.fiscalYearStart);
    updateRunning();
}

void CashEntry::updateRunning() {
    // Uses the rows as typed, the brought-forward balance and the stored other movements. It runs
    // after every change of amount or date, so 残高 follows typing without a store read.
    m_running = runningBalances(m_rows, m_balances.broughtForward, m_otherMovements);
}

void CashEntry::putInBookOrder() {
    // A stable sort keeps rows that compare equal, such as several undated new rows (which
    // inBookOrder puts last), in the order they were shown.
    std::stable_sort(m_rows.begin(), m_rows.end(), inBookOrder);
    updateRunning();
}

// An index out of range, such as -1 or count(), gives an empty Money rather than a balance.
Money CashEntry::balanceAfter(int row) const {
    return row >= 0 && row < static_cast<int>(m_running.size()) ? m_running[static_cast<size_t>(row)]
                                                                : Money();
}

// A linear search by key; `following` uses it to find the cursor's line again after the rows are
// reordered.
int CashEntry::rowOf(long long sNo, long long subNo) const {
    for (int i = 0; i < count(); ++i)
        if (m_rows[static_cast<size_t>(i)].sNo == sNo && m_rows[static_cast<size_t>(i)].subNo == subNo)
            return i;
    return -1;
}

void CashEntry::reload() {
    // The facts are read again because voucher entry may have changed the accounts. getdata then
    // replaces the rows, so any unwritten typing is dropped.
    m_facts = BookFacts::read(m_session.aaa);
    getdata();
}

// Only rows that rowChanged reports are passed on, so an unchanged book writes nothing and
// m_written becomes 0. `where` keeps each changed row's index on screen.
bool CashEntry::write() {
    std::vector<CashBookRow> changed;
    std::vector<int> where;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (rowChanged(m_rows[i], m_facts)) {
            changed.push_back(m_rows[i]);
            where.push_back(static_cast<int>(i));
        }
    // The rows are checked in the order shown, so the first refused row is the one named.
    const std::optional<CashRowError> e = writeCashRows(m_session.aaa, m_facts, changed);
    if (e) {
        // e->index counts within `changed`, so `where` turns it into the screen row. Example: with
        // five rows of which rows 1 and 3 changed, an error at index 1 names screen row 3.
        m_errorRow = where[static_cast<size_t>(e->index)];
        // Incomplete and Rule errors both set m_incomplete, and only a bad sub-account sets
        // m_invalidSub. Either flag keeps hasErrorFlag true until a later write succeeds.
        m_incomplete = e->kind != CashRowError::Kind::InvalidSubAccount;
        m_invalidSub = e->kind == CashRowError::Kind::InvalidSubAccount;
        m_prompter.error(e->message);
        return false;
    }
    // After a successful write, each written row takes the written line as its stored line and
    // reads its classes back by side. A receipt has the fund on the debit side (lflgS) and the
    // counter on the credit side (rflgS); a payment has them the other way round. Setting
    // taxCounterCode to the current counter makes that class count as stored next time.
    for (int i : where) {
        CashBookRow& r = m_rows[static_cast<size_t>(i)];
        const JournalRow line = journalLineOf(r, m_facts);
        r.stored = line;
        r.fundTax = r.isReceipt() ? line.lflgS : line.rflgS;
        r.counterTax = r.isReceipt() ? line.rflgS : line.lflgS;
        r.taxCounterCode = r.counterCode;
    }
    m_incomplete = m_invalidSub = false;
    m_errorRow = -1;
    // Counts only the lines written by this call; tellWritten reports it, and a write with no
    // changes reports none.
    m_written = static_cast<int>(where.size());
    // What was written moves the balances at once.
    if (!where.empty())
        readBalances();
    return true;
}

bool CashEntry::writeBook() {
    // A refused write leaves the rows unsorted, so errorRow still points at the refused row on
    // screen.
    if (!write())
        return false;
    putInBookOrder();
    return true;
}

void CashEntry::tellWritten() {
    m_prompter.message(m_written > 0 ? QStringLiteral("%1件の仕訳を書き込みました。").arg(m_written)
                                     : QStringLiteral("書き込む変更はありませんでした。"));
}

// Choosing the unit already shown returns true without writing anything.
bool CashEntry::changeUnit(int unit) {
    if (unit == m_sel.unit)
        return true;
    // A subtotal unit is refused before any write, so the unsaved rows stay as typed.
    if (isSubtotalUnit(m_session, unit)) {
        m_prompter.error(QStringLiteral("小計には入力できません。"));
        return false;
    }
    // The rows are written under the old selection; on failure the unit, fund and rows are left
    // untouched.
    if (!write())
        return false;
    // The cash book's unit is its own: the session's selected unit, and with it the main
    // menu, stay as they are. The sub-account names follow the cash book's unit.
    m_sel.unit = unit;
    refreshSubAccountNames(m_session.aaa, m_session.www, unit);
    m_chart.loadSubAccounts(m_session.www);
    loadSubs();
    // When the fund's current sub-account is not among the new unit's sub-accounts, the first one
    // is selected instead, or none when the list is empty.
    if (std::none_of(m_subs.begin(), m_subs.end(),
                     [&](const CashSubItem& s) { return s.code == m_sel.fundSub; }))
        m_sel.fundSub = m_subs.empty() ? QString() : m_subs.front().code;
    getdata();
    return true;
}

bool CashEntry::changeFund(const QString& code) {
    if (code == m_sel.fundCode)
        return true;
    if (!write())
        return false;
    m_sel.fundCode = code;
    loadSubs();
    // A new fund always starts on its first sub-account, unlike a change of unit, which keeps a
    // sub-account that still exists.
    m_sel.fundSub = m_subs.empty() ? QString() : m_subs.front().code;
    getdata();
    return true;
}

bool CashEntry::changeSubAccount(const QString& code) {
    if (code == m_sel.fundSub)
        return true;
    if (!write())
        return false;
    m_sel.fundSub = code;
    getdata();
    return true;
}

bool CashEntry::changePeriod(const QDate& from, const QDate& to) {
    if (from == m_sel.from && to == m_sel.to)
        return true;
    if (!write())
        return false;
    m_sel.from = from;
    m_sel.to = to;
    getdata();
    return true;
}

// Only the running column is updated here; the check against the voucher's date waits for postRow.
void CashEntry::setDate(int row, const QDate& date) {
    m_rows[static_cast<size_t>(row)].date = date;
    updateRunning();
}

// The code is trimmed before the lookup. On refusal the row's counter code is cleared and
// m_lastCounter is left unchanged.
bool CashEntry::setCounter(int row, const QString& code) {
    CashBookRow& r = m_rows[static_cast<size_t>(row)];
    const QString c = code.trimmed();
    const EntryAccount* a = m_chart.account(c);
    if (!a || !a->acceptsEntry()) {
        m_prompter.error(QStringLiteral("科目コード【%1】は入力できる科目ではありません。").arg(c));
        r.counterCode.clear();
        return false;
    }
    // Unit 0 is the allocation unit, so only accounts marked allocated in m_facts are accepted
    // there.
    if (m_sel.unit == 0) {
        const BookAccount* b = m_facts.account(c);
        if (!b || !b->allocated) {
            m_prompter.error(QStringLiteral("この科目は按分対象科目ではありません。"));
            r.counterCode.clear();
            return false;
        }
    }
    r.counterCode = c;
    // A counter without sub-accounts drops any sub-account code. Otherwise the code is kept and
    // checked when the row is left.
    if (!hasSubAccounts(c))
        r.counterSub.clear();
    // Remembered so that the account picker can start near the last counter account when the next
    // code is empty.
    m_lastCounter = c;
    return true;
}

bool CashEntry::isTypedColumn(int column) {
    switch (column) {
    case Date:
    case Counter:
    case CounterSub:
    case Receipt:
    case Payment:
    case Description1:
    case Description2:
        return true;
    default:
        return false;
    }
}

// A row out of range or an untyped column gives a default CashCellEdit: not accepted and no
// message.
CashCellEdit CashEntry::typeCell(int row, int column, const QString& text) {
    if (row < 0 || row >= count() || !isTypedColumn(column))
        return {};
    CashBookRow& r = m_rows[static_cast<size_t>(row)];
    switch (column) {
    case Date: {
        const QDate d = parseEntryDate(text);
        // Empty text parses to an invalid date and is accepted, which clears the row's date; only
        // non-empty text that does not parse is refused.
        if (!d.isValid() && !text.trimmed().isEmpty())
            return {.message =
                        QStringLiteral("日付【%1】が正しくありません。年/月/日で入れてください。").arg(text)};
        setDate(row, d);
        return {.accepted = true, .balancesMoved = true};
    }
    case Counter:
        // Stored as typed with no check, so a partial code can reach the picker; setCounter checks
        // it on Enter.
        r.counterCode = text.trimmed();
        return {.accepted = true};
    case CounterSub:
        setCounterSub(row, text);
        return {.accepted = true};
    case Receipt:
    case Payment: {
        const std::optional<Money> m = parseLineAmount(text);
        // Refused when the text does not parse or gives a negative amount. An empty amount is
        // accepted and clears this cell without touching the other one.
        if (!m || (!m->isEmpty() && m->yen() < 0))
            return {.message = QStringLiteral("金額【%1】が正しくありません。").arg(text)};
        if (column == Receipt)
            setReceipt(row, *m);
        else
            setPayment(row, *m);
        return {.accepted = true, .balancesMoved = true};
    }
    // Only Description1 and Description2 reach here, since isTypedColumn filtered out every other
    // column.
    default: {
        if (auto message = descriptionMessage(text))
            return {.message = *message};
        setDescription(row, column == Description1 ? 1 : 2, text);
        return {.accepted = true};
    }
    }
}

CashEnterStep CashEntry::enter(int row, int column, const EntryPickers& pickers) {
    using Then = CashEnterStep::Then;
    // A row out of range means the grid is empty or the cursor stands below the rows.
    if (row < 0 || row >= count()) {
        // The question is asked only when rows exist; with no rows, Enter always starts a new
        // voucher.
        if (count() > 0 && m_prompter.confirm(QStringLiteral("枝番追加ですか？"), MessageIcon::Question))
            return {.then = Then::AddLine};
        return {.then = Then::NewVoucher};
    }
    const CashBookRow& r = m_rows[static_cast<size_t>(row)];
    switch (column) {
    case Number:
    case SubNo:
        return {.row = row, .column = Date};
    case Date:
        return {.row = row, .column = Counter};
    case Counter:
    case CounterName:
        return counterEnter(row, pickers);
    case CounterSub:
    case CounterSubName:
        // The picker opens only for an empty code on an account that takes sub-accounts; the
        // cursor moves to 収入金額 either way.
        if (r.counterSub.isEmpty() && hasSubAccounts(r.counterCode))
            pickSub(row, pickers);
        return {.row = row, .column = Receipt};
    case Receipt:
        return {.row = row, .column = Payment};
    case Payment:
        return {.row = row, .column = Description1};
    case Description1: {
        // The picker is skipped when a description is already there or no counter account is set
        // yet.
        if (!r.tekiyou1.isEmpty() || r.counterCode.isEmpty())
            return {.row = row, .column = Description2};
        // The pair as the line will be written: (fund, counter) for a receipt, (counter, fund)
        // for a payment. Esc in the picker leaves the cursor in 摘要名１, to type the
        // description instead.
        const QString chosen =
            pickLineDescription(m_session, r.isReceipt() ? r.fundCode : r.counterCode,
                                r.isReceipt() ? r.counterCode : r.fundCode, m_sel.unit, pickers);
        // An empty choice, such as Esc in the picker, leaves the cursor in 摘要名１.
        if (chosen.isEmpty())
            return {.row = row, .column = Description1};
        setDescription(row, 1, chosen);
        return {.row = row, .column = Description2};
    }
    // Reached from 摘要名２ and from the columns that are only shown, such as Balance and the names.
    default:
        postRow(row);
        if (row + 1 < count())
            return {.row = row + 1, .column = Date, .rowPosted = true};
        // On the last row the cursor goes back to 伝票番号 of the same row.
        return {.row = row, .column = Number, .rowPosted = true};
    }
}

CashEnterStep CashEntry::counterEnter(int row, const EntryPickers& pickers) {
    const std::optional<QString> code = chooseAccountCode(
        m_rows[static_cast<size_t>(row)].counterCode, m_session.accountCodeLength, pickers, m_lastCounter);
    // When no code comes back, or setCounter refuses it, the cursor stays in 相手科目.
    if (!code || !setCounter(row, *code))
        return {.row = row, .column = Counter};
    if (hasSubAccounts(*code))
        pickSub(row, pickers);
    // An account of credit nature (FlgC 1) goes to 収入金額, any other to 支出金額.
    return {.row = row, .column = isCreditNature(*code) ? Receipt : Payment};
}

void CashEntry::pickSub(int row, const EntryPickers& pickers) {
    const CashBookRow& r = m_rows[static_cast<size_t>(row)];
    // The picker starts from the row's current sub-account; only a value actually picked replaces
    // it.
    if (const auto picked = pickers.subAccount(r.counterCode, r.counterSub))
        setCounterSub(row, *picked);
}

void CashEntry::setCounterSub(int row, const QString& code) {
    m_rows[static_cast<size_t>(row)].counterSub = code.trimmed();
}

void CashEntry::setReceipt(int row, Money amount) {
    CashBookRow& r = m_rows[static_cast<size_t>(row)];
    r.receipt = amount;
    // Only a non-empty amount clears the other side; clearing this side leaves the other amount as
    // it was.
    if (!amount.isEmpty())
        r.payment = Money();
    updateRunning();
}

void CashEntry::setPayment(int row, Money amount) {
    CashBookRow& r = m_rows[static_cast<size_t>(row)];
    r.payment = amount;
    if (!amount.isEmpty())
        r.receipt = Money();
    updateRunning();
}

void CashEntry::setDescription(int row, int which, const QString& text) {
    CashBookRow& r = m_rows[static_cast<size_t>(row)];
    (which == 1 ? r.tekiyou1 : r.tekiyou2) = text;
}

void CashEntry::postRow(int row) {
    if (row < 0 || row >= count())
        return;
    CashBookRow& r = m_rows[static_cast<size_t>(row)];
    if (!r.counterCode.isEmpty() && !r.counterSub.isEmpty() && r.counterSub != QLatin1String("???")) {
        if (!hasSubAccounts(r.counterCode)) {
            m_prompter.message(
                r.key() +
                QStringLiteral(" この科目には補助コードはありませんので、補助コードを削除します。"));
            r.counterSub.clear();
        } else if (!m_chart.subAccountName(r.counterCode, r.counterSub)) {
            m_prompter.message(r.key() +
                               QStringLiteral("不正な補助コードです。もしくは補助コードがありません。"));
            r.counterSub = QStringLiteral("???");
        }
    } else if (!r.counterCode.isEmpty() && r.counterSub.isEmpty() && hasSubAccounts(r.counterCode)) {
        m_prompter.message(r.key() +
                           QStringLiteral("不正な補助コードです。もしくは補助コードがありません。"));
        r.counterSub = QStringLiteral("???");
    }
    // One date per voucher: the other rows on screen, then the journal's other lines.
    std::optional<QDate> voucherDate;
    // The first dated row of the same voucher in the shown order wins, counting only rows other
    // than this one.
    for (const auto& o : m_rows)
        if (&o != &r && o.sNo == r.sNo && o.date.isValid() && !voucherDate)
            voucherDate = o.date;
    if (!voucherDate) {
        // Otherwise the date comes from the voucher's stored line with the lowest other Sub_No,
        // with its first ten characters parsed as an ISO date.
        const QVariant d = m_session.aaa.scalar(
            QStringLiteral(
                "SELECT hizuke FROM denpyou1 WHERE SNo = ?1 AND Sub_No <> ?2 ORDER BY Sub_No LIMIT 1"),
            {r.sNo, r.subNo});
        if (d.isValid() && !d.isNull())
            voucherDate = QDate::fromString(d.toString().left(10), Qt::ISODate);
    }
    // The date changes only when both dates are valid and differ; an undated row stays undated.
    if (voucherDate && voucherDate->isValid() && r.date.isValid() && *voucherDate != r.date) {
        m_prompter.message(r.key() + QStringLiteral("同じ伝票番号には同じ日付で入力してください。"));
        r.date = *voucherDate;
        updateRunning();
    }
}

QString CashEntry::accountName(const QString& code) const {
    const EntryAccount* a = m_chart.account(code);
    return a ? a->name : QString();
}

QString CashEntry::counterTaxText(int row) const {
    if (row < 0 || row >= count())
        return {};
    const CashBookRow& r = m_rows[static_cast<size_t>(row)];
    if (r.counterCode.isEmpty())
        return {};
    // The line is built as it would be written, so a new or changed counter account shows its
    // default class.
    const JournalRow line = journalLineOf(r, m_facts);
    // The counter account stands on the credit side (rflgS) of a receipt and on the debit side
    // (lflgS) of a payment.
    const std::optional<int> taxClass = r.isReceipt() ? line.rflgS : line.lflgS;
    // An undated row looks up the class name as of today.
    const QString name = m_chart.taxClassName(taxClass, r.date.isValid() ? r.date : QDate::currentDate());
    // An empty name, as for a side without a class, gives empty text; otherwise the class number,
    // a space, then the name.
    return name.isEmpty() ? QString() : QString::number(*taxClass) + u' ' + name;
}

bool CashEntry::hasSubAccounts(const QString& code) const {
    const BookAccount* a = m_facts.account(code);
    return a && a->takesSubAccounts;
}

bool CashEntry::isCreditNature(const QString& code) const {
    const BookAccount* a = m_facts.account(code);
    return a && flagIs(a->flags.flgC, 1);
}

QString CashEntry::subAccountName(const QString& code, const QString& sub) const {
    return m_chart.subAccountName(code, sub).value_or(QString());
}

// A blank row has no stored line, so rowChanged always counts it as changed and write() sends it
// to the voucher checks.
CashBookRow CashEntry::blankRow() const {
    CashBookRow r;
    r.unit = m_sel.unit;
    r.fundCode = m_sel.fundCode;
    r.fundSub = m_sel.fundSub;
    return r;
}

int CashEntry::newVoucher() {
    // A refused write returns -1 before any voucher number is taken.
    if (!write())
        return -1;
    if (m_sel.fundCode.isEmpty())
        return -1;
    // The date of the row shown last: the one typed last, as rows added stay where they were
    // added until the book is put in order.
    if (!m_rows.empty() && m_rows.back().date.isValid())
        m_rememberedDate = m_rows.back().date;
    const std::optional<int> number = nextVoucherNumber(m_session.aaa, scheme(), m_sel.unit);
    // When no number is free under the scheme, the unit's numbering is full and no row is added.
    if (!number) {
        m_prompter.error(QStringLiteral("会計 %1 の伝票番号がいっぱいです。").arg(m_sel.unit));
        return -1;
    }
    CashBookRow r = blankRow();
    r.sNo = *number;
    r.subNo = 1;
    // Falls back to today when no date has been remembered yet.
    r.date = m_rememberedDate.value_or(QDate::currentDate());
    m_rows.push_back(r);
    updateRunning();
    return count() - 1;
}

int CashEntry::addLine(int currentRow) {
    if (!write())
        return -1;
    if (m_rows.empty()) {
        m_prompter.message(QStringLiteral("伝票がありませんので伝票新規ボタンをクリックしてください。"));
        return -1;
    }
    // The row index is clamped into range, so -1 or an index past the end uses the first or the
    // last row.
    const CashBookRow& current = m_rows[static_cast<size_t>(std::clamp(currentRow, 0, count() - 1))];
    const long long sNo = current.sNo;
    const long long highest =
        m_session.aaa.scalar(QStringLiteral("SELECT MAX(Sub_No) FROM denpyou1 WHERE SNo = ?1"), {sNo})
            .toLongLong();
    // At the line limit a new voucher is started instead; the message names 20 lines.
    if (highest >= kVoucherLines) {
        m_prompter.message(QStringLiteral("枝番号が20を超えますので、新規作成になります。"));
        return newVoucher();
    }
    CashBookRow r = blankRow();
    r.sNo = sNo;
    // Example: when the voucher's highest stored Sub_No is 3, the new line becomes 4.
    r.subNo = highest + 1;
    r.date = current.date;
    int at = 0;
    // The new row goes just after the last shown row of the same voucher. The current row belongs
    // to that voucher, so `at` is at least 1.
    for (int i = 0; i < count(); ++i)
        if (m_rows[static_cast<size_t>(i)].sNo == sNo)
            at = i + 1;
    m_rows.insert(m_rows.begin() + at, r);
    updateRunning();
    return at;
}

bool CashEntry::deleteRow(int row) {
    if (row < 0 || row >= count())
        return false;
    const CashBookRow& r = m_rows[static_cast<size_t>(row)];
    if (!m_prompter.confirm(r.key() + QStringLiteral("の伝票を削除してもよいですか？"),
                            MessageIcon::Question))
        return false;
    // Read before the erase, because `r` refers into m_rows and is no longer valid once the row is
    // removed.
    const bool stored = r.stored.has_value();
    // Deleted in the store at once, outside write(); a row that was never stored is only removed
    // from the screen.
    if (stored)
        deleteJournalLine(m_session.aaa, r.sNo, r.subNo);
    m_rows.erase(m_rows.begin() + row);
    // A deleted journal line leaves the balances at once.
    if (stored)
        readBalances();
    else
        updateRunning();
    return true;
}

bool CashEntry::recalculate() {
    if (!write())
        return false;
    // Unlike writeBook, this reads the balances from the store again after sorting.
    std::stable_sort(m_rows.begin(), m_rows.end(), inBookOrder);
    readBalances();
    return true;
}

namespace {

// Runs a write that reorders the rows and finds the cursor's line again.
template <typename Write> std::optional<int> following(CashEntry& entry, int row, Write write) {
    // The key is taken before the write, because the write reorders the rows and shifts indices.
    std::optional<std::pair<long long, long long>> key;
    if (row >= 0 && row < entry.count()) {
        const CashBookRow& r = entry.rows()[static_cast<std::size_t>(row)];
        key = std::pair{r.sNo, r.subNo};
    }
    if (!write())
        return std::nullopt;
    // -1 when the cursor stood on no row; rowOf also gives -1 when the line is no longer shown.
    return key ? entry.rowOf(key->first, key->second) : -1;
}

} // namespace

std::optional<int> CashEntry::writeBookFollowing(int row) {
    return following(*this, row, [this] { return writeBook(); });
}

std::optional<int> CashEntry::recalculateFollowing(int row) {
    return following(*this, row, [this] { return recalculate(); });
}

bool CashEntry::close() {
    return write() && !hasErrorFlag();
}

ReportTable CashEntry::report(Session& session) const {
    QString fundName, subName;
    // The names come from the loaded lists; a code not found leaves the name empty.
    for (const auto& f : m_funds)
        if (f.code == m_sel.fundCode)
            fundName = f.name;
    for (const auto& s : m_subs)
        if (s.code == m_sel.fundSub)
            subName = s.name;
    QHash<QString, QString> names;
    // Each counter code is named once; repeated codes only insert the same name again.
    for (const auto& r : m_rows)
        names.insert(r.counterCode, accountName(r.counterCode));
    ReportTable t = cashBookReport(session, fundName, subName, m_sel, m_rows, names, m_balances);
    // The printout names the unit the cash book shows, whichever unit the main menu selected.
    t.header.unitName = unitName();
    return t;
}

// Searches the unit list loaded by open(); a unit that is not listed gives an empty name.
QString CashEntry::unitName() const {
    for (const auto& u : m_units)
        if (u.unit == m_sel.unit)
            return u.name;
    return {};
}

} // namespace k9
