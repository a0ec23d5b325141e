// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger screen's state.
#include "ledgers/ledgerscreen.h"

#include "engine/runtotals.h"
#include "engine/workstore.h"
#include "store/session.h"

namespace k9::ledger {

void editKeepingUnit(Session& session, const std::function<void()>& edit) {
    // The members after session are initialised from it when kept is created. The destructor
    // writes them back, which also happens during unwinding when edit throws.
    struct Kept {
        Session& session;
        const int unit = session.currentUnit;
        const QString text = session.currentUnitText;
        const QString name = session.currentUnitName;
        ~Kept() {
            session.currentUnit = unit;
            session.currentUnitText = text;
            session.currentUnitName = name;
        }
    } kept{session};
    edit();
}

void rerunShownUnitTotals(Session& session) {
    // Unit 0, the total, is skipped, and so is any negative unit.
    if (session.currentUnit > 0)
        runTotals(session, storedPeriodChoice(session));
}

void LedgerScreenState::showAccount(const QString& code) {
    // The build gets the code exactly as given; only the remembered code is trimmed.
    m_ledgers = showAccountLedger(m_session, code);
    m_code = code.trimmed();
    // Clearing the sub makes showsSubAccount false, and rebuild relies on that to choose the
    // account path.
    m_sub.clear();
}

void LedgerScreenState::showSubAccount(const QString& code, const QString& sub) {
    m_ledgers = showSubAccountLedger(m_session, code, sub);
    m_code = code.trimmed();
    m_sub = sub.trimmed();
}

void LedgerScreenState::rebuild() {
    if (showsSubAccount())
        showSubAccount(m_code, m_sub);
    else
        showAccount(m_code);
}

void LedgerScreenState::refreshAfterCorrection() {
    // The totals run comes first, so the rebuild reads the recomputed figures.
    rerunShownUnitTotals(m_session);
    rebuild();
}

QString LedgerScreenState::lineCountText() const {
    // With no ledger shown, the count is "0" and the amount boxes are empty.
    return QString::number(shown() ? shown()->lineCount : 0);
}

QString LedgerScreenState::debitText() const {
    return shown() ? shown()->debit.format() : QString();
}

QString LedgerScreenState::creditText() const {
    return shown() ? shown()->credit.format() : QString();
}

QString LedgerScreenState::balanceText() const {
    return shown() ? shown()->balance.format() : QString();
}

QString LedgerScreenState::periodText() const {
    const totals::StoredPeriod p = totals::loadStoredPeriod(m_session.www);
    const QString format = QStringLiteral("yyyy/MM/dd");
    return p.from.toString(format) + QStringLiteral("～") + p.to.toString(format);
}

std::optional<long long> LedgerScreenState::voucherAt(int row) const {
    // An out-of-range row gives nullopt, the same result as a row without a voucher.
    if (row < 0 || static_cast<std::size_t>(row) >= m_ledgers.rows.size())
        return std::nullopt;
    return m_ledgers.rows[static_cast<std::size_t>(row)].voucher;
}

QString LedgerScreenState::noVoucherMessage() {
    return QStringLiteral("選択行には伝票が存在しません。");
}

int LedgerScreenState::rowOfSNo(int sNo) const {
    for (std::size_t i = 0; i < m_ledgers.rows.size(); ++i)
        if (m_ledgers.rows[i].sNo == sNo)
            return static_cast<int>(i);
    // The first match wins. A missing sNo also gives 0, which cannot be told apart from a match on
    // the first row.
    return 0;
}

} // namespace k9::ledger
