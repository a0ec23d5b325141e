// SPDX-License-Identifier: GPL-3.0-or-later
// The journal check's state; see checkstate.h.
#include "journal/checkstate.h"

#include "journal/voucherrules.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

namespace k9 {

JournalCheckState::JournalCheckState(Session& session, Prompter& prompter)
    : m_session(session), m_prompter(prompter) {}

bool JournalCheckState::run() {
    // The notice is reset outside the try, so a failed run never shows an earlier run's note.
    // m_findings is replaced only once checkJournal returns, so a failure while reading the book
    // facts leaves the previous findings in place.
    m_notice.reset();
    try {
        const BookFacts facts = BookFacts::read(m_session.aaa);
        m_findings = checkJournal(m_session.aaa, facts);
        m_notice = yearTotalNotice(m_findings, facts);
        // The table is written last. If this write throws, the findings and notice of this run are
        // already held, but run still reports false.
        writeCheckTable(m_session.www, m_findings);
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return false;
    }
    return true;
}

void JournalCheckState::tellResult() {
    if (m_notice)
        m_prompter.warning(*m_notice);
    if (m_findings.empty())
        m_prompter.message(QStringLiteral(
            "点検の結果、不正な伝票はありませんでした。ただし、仕訳の間違いなどは点検の対象外です。"));
}

bool JournalCheckState::fixTaxClasses() {
    const int n = strayTaxClassCount(m_findings);
    // With nothing stray, no question is asked, and false tells the caller there is no need to run
    // the check again.
    if (n == 0)
        return false;
    if (!m_prompter.confirm(QStringLiteral("消費税の対象外の科目に付いている消費税区分が %1 件あります。\r\n"
                                           "これらの消費税区分を消してもよいですか？")
                                .arg(n)))
        return false;
    try {
        // The book facts are read afresh here rather than kept from run. The count shown is what
        // clearStrayTaxClasses returns, which need not equal the n asked about.
        const int cleared = clearStrayTaxClasses(m_session.aaa, BookFacts::read(m_session.aaa), m_findings);
        m_prompter.message(QStringLiteral("消費税区分を %1 件消しました。").arg(cleared));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        return false;
    }
    return true;
}

} // namespace k9
