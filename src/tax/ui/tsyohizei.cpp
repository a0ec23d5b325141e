// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/ui/tsyohizei.h"

#include "tax/ui/tsyohizei_fm.h"
#include "widgets/busy.h"

namespace k9::tax {

Tsyohizei::Tsyohizei(Session& session, Prompter& prompter, QWidget* parent)
    : TaxPeriodScreen(session, prompter, QStringLiteral("Tsyohizei"), parent) {
    m_presenter = defaultReportPresenter();
    // By default the worksheet screen runs as a modal dialog.
    m_runWorksheet = [](Tsyohizei_fm& screen) { screen.exec(); };
}

void Tsyohizei::run() {
    readBoxes();
    std::optional<TaxWorksheetState> state;
    {
        // The busy cursor lasts only for the collection and is gone before the worksheet screen
        // opens.
        BusyCursor busy;
        state = m_state.runCollection(m_prompter);
    }
    // When the collection yields no state, no worksheet screen opens.
    if (!state)
        return;
    Tsyohizei_fm screen(m_session, m_prompter, std::move(*state), this);
    screen.setReportPresenter(m_presenter);
    m_runWorksheet(screen);
}

} // namespace k9::tax
