// SPDX-License-Identifier: GPL-3.0-or-later
// Tsyohizei, 消費税計算 under the general method: the period of the collection, then
// "実　行" collects the unit's journal of the period (WTBL9a, WTBL9b, WTBL9 and the worksheet's
// base) and opens the worksheet screen Tsyohizei_fm on it.
#pragma once

#include "tax/ui/taxperiodscreen.h"
#include "widgets/reportpreview.h"

#include <functional>

namespace k9::tax {

class Tsyohizei_fm;

class Tsyohizei : public TaxPeriodScreen {
    Q_OBJECT
public:
    Tsyohizei(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    // How the worksheet screen is run; tests replace it to drive the screen without a modal loop.
    void setWorksheetRunner(std::function<void(Tsyohizei_fm&)> runner) { m_runWorksheet = std::move(runner); }
    // Handed on to the worksheet screen for its printouts.
    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }

    void run() override;

private:
    std::function<void(Tsyohizei_fm&)> m_runWorksheet;
    ReportPresenter m_presenter;
};

} // namespace k9::tax
