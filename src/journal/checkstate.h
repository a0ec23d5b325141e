// SPDX-License-Identifier: GPL-3.0-or-later
// The state of "仕訳点検" without its window: a run of the check (the findings, the work table
// WTBL10 and what the run has to say) and the fix of stray tax classes, which only runs after
// its own question. The tab JournalCheckTab shows the findings; the tests drive this directly.
#pragma once

#include "journal/journalcheck.h"

#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Prompter;
struct Session;

class JournalCheckState {
public:
    JournalCheckState(Session& session, Prompter& prompter);

    // "点　検": every journal line checked, the findings written to WTBL10. False when the
    // journal could not be read or the table written (the message shown).
    bool run();
    // After the findings are shown: the note on lines past an account's year limit, then the
    // all-clear message when nothing was found.
    void tellResult();
    const std::vector<CheckFinding>& findings() const { return m_findings; }
    // Whether "消費税区分の修正" has anything to mend.
    bool canFix() const { return strayTaxClassCount(m_findings) > 0; }
    // "消費税区分の修正": asks, clears the stray tax classes of the findings and says how many.
    // True when classes were cleared: the check is to run again.
    bool fixTaxClasses();

private:
    Session& m_session;
    Prompter& m_prompter;
    std::vector<CheckFinding> m_findings;
    std::optional<QString> m_notice;
};

} // namespace k9
