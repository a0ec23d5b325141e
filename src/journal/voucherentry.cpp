// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/voucherentry.h"

#include "chart/learning.h"
#include "journal/journaltexts.h"
#include "journal/linefields.h"
#include "journal/voucherrules.h"
#include "store/database.h"
#include "store/prompter.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/unitchart.h"

#include <QHash>

namespace k9 {

namespace {
constexpr int kVoucherEntryRegistId = 1;
} // namespace
namespace {

// Selects a side's slot in a row of m_codeChanged: debit 0, credit 1.
int sideIndex(Side side) {
    return side == Side::Debit ? 0 : 1;
}

} // namespace

// Any rule not listed gets the generic incomplete heading. The rule's own description always
// follows after a CRLF.
QString VoucherEntry::entryMessage(const VoucherError& e) {
    QString head;
    switch (e.rule) {
    case VoucherRule::BeforeFiscalYearStart:
        head = journaltext::kBeforeFiscalYear;
        break;
    case VoucherRule::YearTooLarge:
        head = journaltext::kYearTooLarge;
        break;
    case VoucherRule::SubAccountMissing:
        head = journaltext::noSubAccount(e.value);
        break;
    case VoucherRule::NotAllocationAccount:
        head = journaltext::notAllocationAccount(e.lineNo);
        break;
    case VoucherRule::CompoundInAllocation:
        head = journaltext::compoundInAllocation(e.lineNo);
        break;
    default:
        head = journaltext::kIncomplete;
        break;
    }
    return head + QStringLiteral("\r\n") + e.describe();
}

namespace {

// The numbers are written without padding, so month 4 becomes "4", not "04".
void setDateFields(VoucherEntry& e, const QDate& d) {
    e.year = QString::number(d.year());
    e.month = QString::number(d.month());
    e.day = QString::number(d.day());
}

} // namespace

VoucherEntry::VoucherEntry(Session& session, Prompter& prompter) : m_session(session), m_prompter(prompter) {}

// Any voucherNumbering value other than kSerialPerUnit is treated as the single serial.
int VoucherEntry::scheme() const {
    return m_session.voucherNumbering == kSerialPerUnit ? kSerialPerUnit : kSingleSerial;
}

// Unit 0 always gets the allocation label, even when BUMON has no row for it. An unknown unit
// gives an empty name.
QString VoucherEntry::unitName(int unit) const {
    if (unit == 0)
        return journaltext::kAllocationUnitName;
    for (const auto& u : m_units)
        if (u.unit == unit)
            return u.name;
    return {};
}

// A voucher number at or above kAllocationBlockStart opens in unit 0. A negative unit, or a
// session with no current unit text, falls back to unit 1.
bool VoucherEntry::open(std::optional<int> voucherToOpen) {
    int unit = m_session.currentUnit;
    if (voucherToOpen && *voucherToOpen >= kAllocationBlockStart)
        unit = 0;
    if (unit < 0 || m_session.currentUnitText.isEmpty())
        unit = 1;

    // The voucher-entry settings row (Regist ID 1) is kept for the screen's options.
    if (!m_session.hm.writeProtected() && m_session.hm.tableExists(QStringLiteral("Regist")))
        writeRegistRow(m_session.hm, kVoucherEntryRegistId, {});

    // Only a plain opening reloads the unit chart into the work database and forgets the date
    // remembered from the last new voucher. Opening a given voucher keeps both.
    if (!voucherToOpen) {
        loadUnitChart(m_session.aaa, m_session.www, unit);
        m_rememberedDate.reset();
    }

    // The unit list is rebuilt from BUMON on every opening. Code 0 shows the allocation label
    // instead of its stored name.
    m_units.clear();
    Statement st = m_session.aaa.prepare(QStringLiteral("SELECT code, Bumonmei FROM BUMON ORDER BY code"));
    while (st.step()) {
        const int code = static_cast<int>(st.integer(0));
        m_units.push_back({code, code == 0 ? journaltext::kAllocationUnitName : st.text(1).trimmed()});
    }

    recreateWorkVoucherTable(m_session.www);
    // When denpyou1 is missing, the screen reports trouble and setUnit is never called, so the
    // session's current unit is left unchanged.
    if (!m_session.aaa.tableExists(QStringLiteral("denpyou1"))) {
        m_prompter.error(journaltext::kJournalTrouble);
        return false;
    }
    setUnit(unit);
    if (voucherToOpen)
        loadVoucher(*voucherToOpen);
    else
        loadNew();
    return true;
}

// For unit 0, the session receives BUMON's own stored name, while m_unitName keeps the allocation
// label. The sub-account names and marks are refreshed in the work database before m_chart.load,
// so the chart reads them; the count is then taken over the new unit's list.
void VoucherEntry::setUnit(int unit) {
    m_unit = unit;
    m_unitName = unitName(unit);
    QString sessionName = m_unitName;
    if (unit == 0) {
        Statement st = m_session.aaa.prepare(QStringLiteral("SELECT Bumonmei FROM BUMON WHERE code = 0"));
        if (st.step())
            sessionName = st.text(0).trimmed();
    }
    m_session.setCurrentUnit(unit, sessionName);
    refreshSubAccountNames(m_session.aaa, m_session.www, unit);
    refreshUnitMarks(m_session.aaa, m_session.www, unit);
    m_chart.load(m_session.www, m_session.aaa);
    m_voucherCount = countVouchers(m_session.aaa, list());
}

// Names are looked up in the chart just loaded. A code the unit's chart does not know gets an
// empty name.
void VoucherEntry::afterUnitChange() {
    // The lines on screen take the unit's own sub-account names.
    for (int row = 0; row < kVoucherLines; ++row) {
        VoucherLine& l = m_buffer.line(row);
        for (Side s : {Side::Debit, Side::Credit}) {
            VoucherSide& side = l.side(s);
            if (!side.subCode.isEmpty())
                side.subName = m_chart.subAccountName(side.code, side.subCode).value_or(QString());
        }
    }
}

void VoucherEntry::fillWorkTable() {
    writeWorkVoucherTable(m_session.www, m_buffer, m_voucherNo, m_unit, m_unitName, adjusting, unsettled);
}

void VoucherEntry::resetVoucherQuestions() {
    m_lateDateConfirmed = false;
}

// The number is the next free one for the scheme and unit, or 0 when there is none; checkAndWrite
// refuses to save in that case. The date is the one remembered from the last saved new voucher,
// else today.
void VoucherEntry::loadNew() {
    m_newMode = true;
    m_readOnly = false;
    m_modified = false;
    resetVoucherQuestions();
    m_voucherNo = nextVoucherNumber(m_session.aaa, scheme(), m_unit).value_or(0);
    setDateFields(*this, m_rememberedDate.value_or(QDate::currentDate()));
    m_buffer.clear();
    adjusting = false;
    unsettled = false;
    // With no code marked as changed, amountEnter fills in no default tax class until a code is
    // typed anew.
    for (auto& l : m_codeChanged)
        l[0] = l[1] = false;
    fillWorkTable();
}

// A number that reads no voucher falls back to a blank new voucher.
void VoucherEntry::loadVoucher(int sNo) {
    const auto stored = readVoucher(m_session.aaa, sNo);
    if (!stored) {
        loadNew();
        return;
    }
    m_newMode = false;
    m_modified = false;
    resetVoucherQuestions();
    m_voucherNo = sNo;
    m_loaded = *stored;
    // A stored voucher with more than 20 lines becomes read-only. Only its first 20 lines are
    // shown, and the warning comes after the screen is filled.
    m_readOnly = stored->lines.size() > static_cast<size_t>(kVoucherLines);
    m_buffer.clear();
    for (auto& l : m_codeChanged)
        l[0] = l[1] = false;
    const int shown = std::min(static_cast<int>(stored->lines.size()), kVoucherLines);
    for (int row = 0; row < shown; ++row) {
        const StoredLine& s = stored->lines[static_cast<size_t>(row)];
        VoucherLine& l = m_buffer.line(row);
        const QDate date = stored->header.date;
        // The name, the sub-account flag and the default class are set only when the chart knows
        // the code. Tax names follow the voucher's stored date.
        auto fill = [this, &date](VoucherSide& side, const QString& code, const QString& sub, Money amount,
                                  std::optional<int> tax) {
            side.code = code;
            side.subCode = sub;
            side.amount = amount;
            side.tax = tax;
            if (const EntryAccount* a = m_chart.account(code)) {
                side.name = a->name;
                side.hasSubAccounts = a->flgD.value_or(0) == 1;
                side.defaultTax = a->flgF;
            }
            if (!sub.isEmpty())
                side.subName = m_chart.subAccountName(code, sub).value_or(QString());
            side.taxName = m_chart.taxClassName(tax, date);
        };
        fill(l.debit, s.lcode, s.lhcode, s.lkingaku, s.lflgS);
        fill(l.credit, s.rcode, s.rhcode, s.rkingaku, s.rflgS);
        l.tekiyou1 = s.tekiyou1;
        l.tekiyou2 = s.tekiyou2;
        l.flgW = s.flgW;
    }
    const VoucherHeader& h = stored->header;
    // An invalid stored date leaves the date fields as they were.
    if (h.date.isValid())
        setDateFields(*this, h.date);
    adjusting = h.adjusting;
    unsettled = h.unsettled;
    // The unit comes from the header without a call to setUnit, so the session's current unit and
    // the loaded chart stay as they are.
    m_unit = h.unit;
    m_unitName = unitName(h.unit);
    fillWorkTable();
    if (m_readOnly)
        m_prompter.warning(journaltext::tooManyLines(sNo, static_cast<int>(stored->lines.size())));
}

// A new voucher counts as unsaved only once a line holds something. For example, a date typed on a
// blank new voucher alone does not prompt on leaving.
bool VoucherEntry::hasUnsavedChanges() const {
    return m_modified && !m_readOnly && (!m_newMode || !m_buffer.isBlank());
}

// Text that is not a number reads as 0 and passes; only values above 3000 are refused.
std::optional<QString> VoucherEntry::checkYear(const QString& text) {
    if (!text.trimmed().isEmpty() && text.trimmed().toInt() > 3000)
        return journaltext::kYearTooLarge;
    return std::nullopt;
}

// An empty month passes here; it is caught at saving by voucherDate.
std::optional<QString> VoucherEntry::checkMonth(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int m = text.trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return journaltext::kMonthInvalid;
    return std::nullopt;
}

// Every date keystroke re-derives the tax class names, because the class names depend on the date.
void VoucherEntry::typeDate(DateField f, const QString& text) {
    (f == DateField::Year ? year : f == DateField::Month ? month : day) = text;
    m_modified = true;
    refreshTaxNames();
}

// An incomplete or impossible date falls back to the remembered date, else today.
QDate VoucherEntry::taxDate() const {
    bool okY = false, okM = false, okD = false;
    const QDate d(year.trimmed().toInt(&okY), month.trimmed().toInt(&okM), day.trimmed().toInt(&okD));
    if (okY && okM && okD && d.isValid())
        return d;
    return m_rememberedDate.value_or(QDate::currentDate());
}

void VoucherEntry::refreshTaxNames() {
    const QDate date = taxDate();
    for (int row = 0; row < kVoucherLines; ++row)
        for (Side side : {Side::Debit, Side::Credit}) {
            VoucherSide& s = m_buffer.line(row).side(side);
            s.taxName = m_chart.taxClassName(s.tax, date);
        }
}

// The voucher is marked modified only when a tick really changes.
void VoucherEntry::setMarks(bool adjustingTick, bool unsettledTick) {
    if (adjusting == adjustingTick && unsettled == unsettledTick)
        return;
    adjusting = adjustingTick;
    unsettled = unsettledTick;
    m_modified = true;
}

// The day is not checked here; an impossible day is refused at saving. A refused year or month is
// cleared from its field. The year shows an Information icon and the month a Warning icon.
std::optional<FieldMessage> VoucherEntry::checkDateField(DateField f, const QString& text) {
    if (f == DateField::Day)
        return std::nullopt;
    const auto message = f == DateField::Year ? checkYear(text) : checkMonth(text);
    if (!message)
        return std::nullopt;
    (f == DateField::Year ? year : month).clear();
    return FieldMessage{*message, f == DateField::Year ? MessageIcon::Information : MessageIcon::Warning};
}

// A correction in progress may be saved or discarded by confirmLeave before the unit changes.
bool VoucherEntry::changeUnit(int unit) {
    if (unit == m_unit || unit < 0 || unit >= static_cast<int>(m_session.unitKind.size()))
        return false;
    if (isSubtotalUnit(m_session, unit)) {
        m_prompter.warning(journaltext::kSubtotalUnit);
        return false;
    }
    if (!m_newMode && !confirmLeave())
        return false;
    // Here setUnit is not called, so the list stays on the old unit; the return is still true.
    if (!m_newMode && scheme() != kSerialPerUnit) {
        // One serial over all units: the list stays on the voucher being corrected, which
        // LoadVoucher shows again in its own unit. A voucher moves to another unit by 伝票複写.
        const int sNo = m_voucherNo;
        loadVoucher(sNo);
        m_prompter.message(journaltext::unitKeptWhileCorrecting(sNo, m_unitName), MessageIcon::Information);
        return true;
    }
    const bool newMode = m_newMode;
    setUnit(unit);
    // For a new voucher, the typed lines stay. They get the new unit's next number and sub-account
    // names.
    if (newMode) {
        // The lines stay: a copied voucher is saved into the unit chosen now.
        m_voucherNo = nextVoucherNumber(m_session.aaa, scheme(), m_unit).value_or(0);
        afterUnitChange();
        fillWorkTable();
    } else {
        // For a correction, the screen moves to the new unit's last voucher, or to a blank new one
        // when its list is empty.
        const auto last = lastVoucher(m_session.aaa, list());
        if (last)
            loadVoucher(*last);
        else
            loadNew();
    }
    return true;
}

// Entering a code field clears its changed flag, so only a code changed during this visit later
// sets a default tax class. For an amount field, shown text such as "1,200" that still reads as
// the held amount returns its plain digits for typing over.
std::optional<QString> VoucherEntry::fieldEntered(int row, EntryField f, const QString& shown) {
    if (isCodeField(f))
        codeFieldEntered(row, sideOf(f));
    if (isAmountField(f)) {
        // The amount as it was shown formatted: plain digits to type over.
        const Money amount = line(row).side(sideOf(f)).amount;
        if (const auto typed = parseAmount(shown); typed && *typed == amount)
            return amount.plain();
    }
    return std::nullopt;
}

void VoucherEntry::recordCodeUse(Side side) {
    if (side == Side::Debit)
        recordDebitUse(m_session);
    else
        recordCreditUse(m_session);
}

// On a read-only voucher, nothing is taken and true lets the focus move on. A false return keeps
// the focus in the field. `s` refers into the buffer, so after setAccount or clearSide it shows
// the new code.
bool VoucherEntry::commitText(int row, EntryField f, const QString& text) {
    if (m_readOnly)
        return true;
    const QString typed = text.trimmed();
    const Side side = sideOf(f);
    const VoucherSide& s = line(row).side(side);
    if (isCodeField(f)) {
        if (typed != s.code) {
            if (typed.isEmpty()) {
                clearSide(row, side);
            } else {
                // A partial code is chosen with Enter (the picker); left as it is, it is
                // refused like an unknown one.
                const QString message = typed.size() == m_session.accountCodeLength
                                            ? accountCodeMessage(typed)
                                            : journaltext::unknownAccount(typed);
                if (!message.isEmpty()) {
                    m_prompter.warning(message);
                    return false;
                }
                setAccount(row, side, typed);
            }
        }
        // The account just used moves to the top of the learning lists.
        if (!s.code.isEmpty())
            (side == Side::Debit ? m_session.pickedDebitCode : m_session.pickedCreditCode) = s.code;
        recordCodeUse(side);
    } else if (isSubField(f)) {
        if (typed != s.subCode)
            setSubAccount(row, side, typed);
    } else if (isAmountField(f)) {
        const auto amount = parseAmount(typed);
        if (!amount) {
            m_prompter.warning(journaltext::kInvalidAmount);
            return false;
        }
        setAmount(row, side, *amount);
    } else if (isTaxField(f)) {
        // A class typed anew that entry no longer uses on the voucher's date is offered its
        // dated replacement; a class the side already holds (a stored voucher's) is kept.
        std::optional<int> taxClass = taxClassOfText(typed);
        // Only a class that differs from the one held goes through typedTaxClass, which may ask
        // the user.
        if (taxClass != s.tax)
            taxClass = typedTaxClass(m_chart.taxTables(), taxClass, taxDate(), m_prompter);
        setTaxClass(row, side, taxClass);
    } else {
        // Descriptions are stored untrimmed, exactly as typed.
        setDescription(row, f == EntryField::Description1 ? 1 : 2, text);
    }
    return true;
}

// A step with neither `next` nor `picker` set keeps the focus where it is, as after a refused
// amount.
EnterStep VoucherEntry::enterField(int row, EntryField f, const QString& typed) {
    EnterStep step;
    if (m_readOnly) {
        step.next = nextInEnterOrder({row, f});
        return step;
    }
    const Side side = sideOf(f);
    const VoucherLine& l = line(row);
    auto to = [&](EntryField next) {
        step.next = FieldPos{row, next};
        return step;
    };
    switch (f) {
    case EntryField::DebitCode:
    case EntryField::CreditCode: {
        const QString code = typed.trimmed();
        // A code of at least full length is taken as typed, a shorter one opens the account picker
        // near it, and an empty code falls through to the learning lists.
        if (code.size() >= m_session.accountCodeLength)
            return accountChosen(row, side, code);
        if (!code.isEmpty()) {
            step.picker = EntryPicker::Account;
            step.near = code;
            return step;
        }
        // An empty code: the accounts used most recently, or the whole chart when none are.
        const bool learned = side == Side::Debit
                                 ? !debitLearningList(m_session.www).empty()
                                 : !creditLearningList(m_session.www, m_session.pickedDebitCode).empty();
        if (learned) {
            step.picker = side == Side::Debit ? EntryPicker::DebitLearning : EntryPicker::CreditLearning;
        } else {
            step.picker = EntryPicker::Account;
            step.near = l.side(side).code;
        }
        return step;
    }
    case EntryField::DebitSub:
    case EntryField::CreditSub: {
        const QString code = typed.trimmed();
        const QString account = l.side(side).code;
        // A sub-account code shorter than 3 characters on a line with an account opens the picker.
        // Anything else, an empty code included, is set directly.
        if (code.size() < 3 && !account.isEmpty()) {
            step.picker = EntryPicker::SubAccount;
            step.near = code;
            step.account = account;
            return step;
        }
        return subAccountChosen(row, side, code);
    }
    case EntryField::DebitAmount:
        if (!commitText(row, f, typed))
            return step;
        // amountEnter returns true when the account has a default class; only then is the tax
        // field visited.
        return to(amountEnter(row, Side::Debit) ? EntryField::DebitTax : EntryField::CreditCode);
    case EntryField::CreditAmount:
        // creditAmountEnter may copy the debit amount over, and in unit 0 it refuses unequal
        // sides. Both refusals keep the focus.
        if (!commitText(row, f, typed) || !creditAmountEnter(row))
            return step;
        return to(amountEnter(row, Side::Credit) ? EntryField::CreditTax : EntryField::Description1);
    case EntryField::DebitTax:
        commitText(row, f, typed);
        return to(EntryField::CreditCode);
    case EntryField::CreditTax:
        commitText(row, f, typed);
        return to(EntryField::Description1);
    case EntryField::Description1:
        commitText(row, f, typed);
        // An empty first description on a line with a code opens the description picker for that
        // line's accounts, with the previous pick cleared.
        if (l.tekiyou1.isEmpty() && l.hasCode()) {
            // The picker offers the descriptions of the line's accounts.
            m_session.pickedDebitCode = l.debit.code;
            m_session.pickedCreditCode = l.credit.code;
            m_session.pickedDescription.clear();
            step.picker = EntryPicker::Description;
            return step;
        }
        return to(EntryField::Description2);
    case EntryField::Description2:
        commitText(row, f, typed);
        step.next = nextInEnterOrder({row, f});
        return step;
    }
    return step;
}

// A missing or empty code means the picker was left without a choice. A refused code is put back
// into the field with no move.
EnterStep VoucherEntry::accountChosen(int row, Side side, const std::optional<QString>& code) {
    EnterStep step;
    if (!code || code->isEmpty())
        return step;
    if (const QString message = accountCodeMessage(*code); !message.isEmpty()) {
        m_prompter.warning(message);
        step.fieldText = *code;
        return step;
    }
    const bool toSub = setAccount(row, side, *code);
    // Leaving the code field: the learning lists remember the account.
    recordCodeUse(side);
    // An account that takes sub-accounts leads to its sub field, and any other to its amount.
    step.next = FieldPos{row, toSub ? subField(side) : amountField(side)};
    step.chosenAccount = *code;
    return step;
}

QString VoucherEntry::learnedAccount(Side side) const {
    return (side == Side::Debit ? m_session.pickedDebitCode : m_session.pickedCreditCode).trimmed();
}

EnterStep VoucherEntry::subAccountChosen(int row, Side side, const QString& code) {
    setSubAccount(row, side, code);
    EnterStep step;
    step.next = FieldPos{row, amountField(side)};
    return step;
}

EnterStep VoucherEntry::descriptionChosen(int row, const QString& text) {
    if (!text.isEmpty())
        setDescription(row, 1, text);
    EnterStep step;
    step.next = FieldPos{row, EntryField::Description2};
    return step;
}

void VoucherEntry::codeFieldEntered(int row, Side side) {
    m_codeChanged[row][sideIndex(side)] = false;
}

AccountCodeCheck VoucherEntry::checkAccountCode(const QString& code) const {
    const EntryAccount* a = m_chart.account(code.trimmed());
    if (!a)
        return AccountCodeCheck::Unknown;
    return a->acceptsEntry() ? AccountCodeCheck::Accepted : AccountCodeCheck::NotPostable;
}

QString VoucherEntry::accountCodeMessage(const QString& code) const {
    switch (checkAccountCode(code)) {
    case AccountCodeCheck::Accepted:
        return {};
    case AccountCodeCheck::Unknown:
        return journaltext::unknownAccount(code.trimmed());
    case AccountCodeCheck::NotPostable:
        // The lookup is not null here, because checkAccountCode found the account.
        return journaltext::notPostableAccount(code.trimmed(), m_chart.account(code.trimmed())->name);
    }
    return {};
}

// A code that is not accepted leaves the side with an empty code and name. The sub-account
// survives only when the new account takes sub-accounts. The return value tells whether the sub
// field comes next.
bool VoucherEntry::setAccount(int row, Side side, const QString& code) {
    VoucherSide& s = m_buffer.line(row).side(side);
    const QString old = s.code;
    const QString oldSub = s.subCode;
    const QString typed = code.trimmed();
    const EntryAccount* a = m_chart.account(typed);
    const bool accepted = a && a->acceptsEntry();
    s.code = accepted ? typed : QString();
    s.name = accepted ? a->name : QString();
    s.hasSubAccounts = accepted && a->flgD.value_or(0) == 1;
    if (!s.hasSubAccounts) {
        s.subCode.clear();
        s.subName.clear();
    }
    s.defaultTax = accepted ? a->flgF : std::nullopt;
    if (s.code != old)
        m_codeChanged[row][sideIndex(side)] = true;
    if (side == Side::Debit) {
        m_session.pickedDebitCode = s.code;
        m_session.pickedDebitName = s.name;
        // Choosing a debit clears the picked credit, so the credit learning list follows the new
        // debit.
        m_session.pickedCreditCode.clear();
    } else {
        m_session.pickedCreditCode = s.code;
        m_session.pickedCreditName = s.name;
    }
    // Enter through a code that stays as it was changes nothing.
    if (s.code != old || s.subCode != oldSub)
        m_modified = true;
    return s.hasSubAccounts;
}

// VoucherSide::clear resets the whole side, the amount and tax class included.
void VoucherEntry::clearSide(int row, Side side) {
    m_buffer.line(row).side(side).clear();
    m_modified = true;
}

// A sub-account unknown to the chart is kept with an empty name.
void VoucherEntry::setSubAccount(int row, Side side, const QString& code) {
    VoucherSide& s = m_buffer.line(row).side(side);
    s.subCode = code.trimmed();
    s.subName =
        s.subCode.isEmpty() ? QString() : m_chart.subAccountName(s.code, s.subCode).value_or(QString());
    m_modified = true;
}

void VoucherEntry::setAmount(int row, Side side, Money amount) {
    VoucherSide& s = m_buffer.line(row).side(side);
    if (s.amount == amount)
        return;
    s.amount = amount;
    m_modified = true;
}

// The debit amount is copied over only when the line has a debit code, the credit is empty and the
// debit has an amount. For example, debit 5,000 with a blank credit gives credit 5,000.
bool VoucherEntry::creditAmountEnter(int row) {
    VoucherLine& l = m_buffer.line(row);
    if (!l.debit.code.isEmpty() && l.credit.amount.isEmpty() && !l.debit.amount.isEmpty()) {
        l.credit.amount = l.debit.amount;
        m_modified = true;
    }
    // Unit 0 takes no compound lines, so each line's two sides must be equal while typing.
    if (m_unit == 0 && l.credit.amount != l.debit.amount) {
        m_prompter.warning(journaltext::kCompoundWhileTyping);
        return false;
    }
    return true;
}

// An account with a default class gets that class, dated by taxDate, only when the side has none
// and its code changed during this visit; a class already there is kept. Without a default, any
// class is removed.
bool VoucherEntry::amountEnter(int row, Side side) {
    VoucherSide& s = m_buffer.line(row).side(side);
    if (s.defaultTax) {
        if (!s.tax && m_codeChanged[row][sideIndex(side)]) {
            s.tax = defaultTaxClass(m_chart.taxTables(), s.defaultTax, taxDate());
            m_modified = true;
        }
        s.taxName = m_chart.taxClassName(s.tax, taxDate());
        return true;
    }
    if (s.tax)
        m_modified = true;
    s.tax.reset();
    s.taxName.clear();
    return false;
}

void VoucherEntry::setTaxClass(int row, Side side, std::optional<int> taxClass) {
    VoucherSide& s = m_buffer.line(row).side(side);
    if (s.tax != taxClass)
        m_modified = true;
    s.tax = taxClass;
    s.taxName = m_chart.taxClassName(taxClass, taxDate());
}

void VoucherEntry::setDescription(int row, int which, const QString& text) {
    QString& d = which == 1 ? m_buffer.line(row).tekiyou1 : m_buffer.line(row).tekiyou2;
    if (d == text)
        return;
    d = text;
    m_modified = true;
}

bool VoucherEntry::copyLineAbove(int row) {
    if (!m_buffer.copyLineAbove(row))
        return false;
    m_modified = true;
    return true;
}

bool VoucherEntry::insertLine(int row) {
    if (!m_buffer.insertLine(row)) {
        m_prompter.warning(journaltext::kNoMoreInsert);
        return false;
    }
    m_modified = true;
    return true;
}

void VoucherEntry::deleteLine(int row) {
    m_buffer.deleteLine(row);
    m_modified = true;
}

// All three fields must be numbers forming a real date. For example, month 2 with day 30 gives
// nullopt.
std::optional<QDate> VoucherEntry::voucherDate() {
    bool okY = false, okM = false, okD = false;
    const QDate d(year.trimmed().toInt(&okY), month.trimmed().toInt(&okM), day.trimmed().toInt(&okD));
    if (!okY || !okM || !okD || !d.isValid())
        return std::nullopt;
    return d;
}

bool VoucherEntry::save() {
    if (m_readOnly) {
        m_prompter.warning(journaltext::kReadOnlyVoucher);
        return false;
    }
    // Errors raised while checking or writing become a report, and the voucher stays on screen
    // unsaved.
    try {
        return checkAndWrite();
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    } catch (const std::exception& e) {
        m_prompter.reportError(QString::fromUtf8(e.what()));
    }
    return false;
}

// Steps run in this order: date, fiscal-year start, late-date question, sub-account cleanup,
// voucher rules, number availability, write, reload. Each refusal returns false before anything is
// written.
bool VoucherEntry::checkAndWrite() {
    const auto date = voucherDate();
    if (!date) {
        m_prompter.reportError(journaltext::invalidDate(year, month, day));
        return false;
    }
    // The start check applies only when the session knows the fiscal-year start.
    if (m_session.fiscalYearStart.isValid() && *date < m_session.fiscalYearStart) {
        m_prompter.warning(journaltext::kBeforeFiscalYear);
        return false;
    }
    if (!confirmDateAfterYearEnd(*date))
        return false;

    // The data folder's chart decides which accounts take sub-accounts: a sub-account code
    // left on an account without them is dropped, as the entry never shows it.
    const BookFacts facts = BookFacts::read(m_session.aaa);
    for (int row = 0; row < kVoucherLines; ++row) {
        for (Side side : {Side::Debit, Side::Credit}) {
            VoucherSide& s = m_buffer.line(row).side(side);
            const BookAccount* a = s.code.isEmpty() ? nullptr : facts.account(s.code);
            if (a && !a->takesSubAccounts) {
                s.subCode.clear();
                s.subName.clear();
            }
        }
    }

    VoucherDraft draft;
    draft.date = *date;
    draft.unit = m_unit;
    // line() returns references into one std::array, so the pointer range covers all 20 lines. A
    // correction also lists each old line's codes and amounts on both sides for the rules.
    draft.lines.assign(&m_buffer.line(0), &m_buffer.line(0) + kVoucherLines);
    if (!m_newMode)
        for (const StoredLine& l : m_loaded.lines) {
            draft.replaced.push_back({l.lcode, l.lkingaku});
            draft.replaced.push_back({l.rcode, l.rkingaku});
        }
    if (const auto e = checkVoucher(draft, facts)) {
        m_prompter.error(entryMessage(*e));
        return false;
    }

    // A new voucher is refused when its number block has no free number left; the number actually
    // written replaces m_voucherNo.
    if (m_newMode && !nextVoucherNumber(m_session.aaa, scheme(), m_unit)) {
        m_prompter.error(journaltext::numberBlockFull(m_unit));
        return false;
    }

    VoucherHeader header;
    header.sNo = m_voucherNo;
    header.date = *date;
    header.unit = m_unit;
    header.adjusting = adjusting;
    header.unsettled = unsettled;
    try {
        if (m_newMode)
            header.sNo = writeNewVoucher(m_session.aaa, scheme(), header, m_buffer);
        else
            writeCorrection(m_session.aaa, header, m_buffer, m_loaded);
    } catch (const VoucherChangedError& e) {
        // Another window or process saved or deleted this voucher meanwhile: its work is
        // kept, and the screen shows the voucher as it now stands.
        m_prompter.warning(e.message());
        loadVoucherOrNeighbour(header.sNo);
        return false;
    } catch (const K9Error& e) {
        m_prompter.error(journaltext::kWriteErrorB + QStringLiteral("\r\n") + errorText(e.message()));
        return false;
    }

    // After a new voucher is saved, its date is remembered for the next blank one. A correction is
    // reloaded as stored.
    if (m_newMode) {
        ++m_voucherCount;
        m_rememberedDate = *date;
        loadNew();
    } else {
        loadVoucher(header.sNo);
    }
    return true;
}

// The late-date question is asked once per loaded voucher; every load resets m_lateDateConfirmed.
// Without a fiscal-year start, the end date is invalid and no question is asked.
bool VoucherEntry::confirmDateAfterYearEnd(const QDate& date) {
    const QDate end = fiscalYearEnd(m_session.fiscalYearStart);
    if (!end.isValid() || date <= end || m_lateDateConfirmed)
        return true;
    // No is the default: Enter on a mistyped year must not register the voucher.
    if (m_prompter.ask(journaltext::afterFiscalYearEnd(end), MessageIcon::Warning, Buttons::YesNo,
                       Answer::No) != Answer::Yes)
        return false;
    m_lateDateConfirmed = true;
    return true;
}

bool VoucherEntry::startNew() {
    if (!confirmLeave())
        return false;
    loadNew();
    return true;
}

void VoucherEntry::revert() {
    if (m_newMode)
        loadNew();
    else
        loadVoucher(m_voucherNo);
}

// A new voucher has nothing stored to delete. After a deletion, the screen shows the voucher now
// in its place, or a neighbour.
bool VoucherEntry::deleteCurrent() {
    if (m_newMode)
        return false;
    if (!m_prompter.confirm(journaltext::kDeleteQuestion, MessageIcon::Warning))
        return false;
    const int sNo = m_voucherNo;
    try {
        deleteVoucher(m_session.aaa, m_loaded);
    } catch (const VoucherChangedError& e) {
        // Another window or process saved or deleted this voucher meanwhile: the screen
        // shows the voucher as it now stands (or the one at its place).
        m_prompter.warning(e.message());
        loadVoucherOrNeighbour(sNo);
        return false;
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return false;
    }
    m_voucherCount = std::max(0, m_voucherCount - 1);
    loadVoucherOrNeighbour(sNo);
    return true;
}

// The order tried is the same number, then the next voucher in the list, then the previous one,
// then a blank new voucher.
void VoucherEntry::loadVoucherOrNeighbour(int sNo) {
    if (voucherExists(m_session.aaa, sNo)) {
        loadVoucher(sNo);
        return;
    }
    auto next = voucherAfter(m_session.aaa, list(), sNo);
    if (!next)
        next = voucherBefore(m_session.aaa, list(), sNo);
    if (next)
        loadVoucher(*next);
    else
        loadNew();
}

// The lines, date and marks stay. The voucher becomes new, with the current unit's next number.
// Because m_newMode is set, saving builds no replaced list from m_loaded.
bool VoucherEntry::copyCurrent() {
    if (m_readOnly) {
        m_prompter.warning(journaltext::kReadOnlyVoucher);
        return false;
    }
    if (!m_prompter.confirm(journaltext::kCopyQuestion, MessageIcon::Information))
        return false;
    m_newMode = true;
    m_voucherNo = nextVoucherNumber(m_session.aaa, scheme(), m_unit).value_or(0);
    m_modified = true;
    fillWorkTable();
    return true;
}

// In new mode, Prior and Last both go to the list's last voucher, and Next goes nowhere. Reaching
// the voucher already shown returns false.
bool VoucherEntry::browse(Move move) {
    auto target = [&]() -> std::optional<int> {
        const VoucherList l = list();
        if (m_newMode) {
            switch (move) {
            case Move::First:
                return firstVoucher(m_session.aaa, l);
            case Move::Prior:
            case Move::Last:
                return lastVoucher(m_session.aaa, l);
            case Move::Next:
                return std::nullopt;
            }
            return std::nullopt;
        }
        switch (move) {
        case Move::First:
            return firstVoucher(m_session.aaa, l);
        case Move::Prior:
            return voucherBefore(m_session.aaa, l, m_voucherNo);
        case Move::Next:
            return voucherAfter(m_session.aaa, l, m_voucherNo);
        case Move::Last:
            return lastVoucher(m_session.aaa, l);
        }
        return std::nullopt;
    };
    auto t = target();
    if (!t || (!m_newMode && *t == m_voucherNo))
        return false;
    if (hasUnsavedChanges()) {
        if (!confirmLeave())
            return false;
        // Saving may have added a voucher or moved to a new one.
        t = target(); // saving may have added a voucher or moved to a new one
        if (!t)
            return false;
    }
    loadVoucher(*t);
    return true;
}

// Only a voucher in the current list opens.
bool VoucherEntry::openNumber(int sNo) {
    if (!voucherInList(m_session.aaa, list(), sNo))
        return false;
    if (!confirmLeave())
        return false;
    loadVoucher(sNo);
    return true;
}

void VoucherEntry::openChosen(int sNo, int unit) {
    // If changeUnit refuses, openNumber still looks only in the current list.
    if (unit != m_unit)
        changeUnit(unit);
    openNumber(sNo);
}

// Unlike typeDate, this does not mark the voucher modified.
void VoucherEntry::setDate(const QDate& date) {
    if (!date.isValid())
        return;
    setDateFields(*this, date);
    refreshTaxNames();
}

bool VoucherEntry::confirmLeave() {
    if (!hasUnsavedChanges())
        return true;
    // Yes proceeds only when the save succeeds. No drops the changes by clearing the modified
    // flag. Cancel stays on the voucher.
    const Answer a =
        m_prompter.ask(m_newMode ? journaltext::kUnsavedQuestion : journaltext::kUnsavedCorrectionQuestion,
                       MessageIcon::Warning, Buttons::YesNoCancel);
    if (a == Answer::Yes)
        return save();
    if (a == Answer::No) {
        m_modified = false;
        return true;
    }
    return false;
}

// Templates load only into a new, editable voucher. An account with a default class always gets
// that class for the current date, replacing the template's class. Code flags are cleared, and the
// voucher counts as modified only if something was loaded.
bool VoucherEntry::loadTemplateLines(const VoucherBuffer& lines) {
    if (!m_newMode || m_readOnly)
        return false;
    for (int row = 0; row < VoucherBuffer::size(); ++row) {
        VoucherLine& l = m_buffer.line(row);
        l = lines.line(row);
        l.subNo = row + 1;
        for (Side side : {Side::Debit, Side::Credit}) {
            VoucherSide& s = l.side(side);
            const EntryAccount* a = s.code.isEmpty() ? nullptr : m_chart.account(s.code);
            s.hasSubAccounts = a && a->flgD.value_or(0) == 1;
            s.defaultTax = a ? a->flgF : std::nullopt;
            if (a && s.name.isEmpty())
                s.name = a->name;
            if (s.defaultTax)
                s.tax = defaultTaxClass(m_chart.taxTables(), s.defaultTax, taxDate());
            s.taxName = m_chart.taxClassName(s.tax, taxDate());
            m_codeChanged[row][sideIndex(side)] = false;
        }
    }
    m_modified = !m_buffer.isBlank();
    fillWorkTable();
    return true;
}

} // namespace k9
