// SPDX-License-Identifier: GPL-3.0-or-later
// Tsyohizei2, 消費税計算 under the simplified method (or none): the period, the choice 選　択
// (消費税集計一覧表 / 消費税取引明細書) and "実　行", which collects the period by class and
// opens the chosen listing in the preview ("簡易消費税計算（１）" / "簡易消費税計算（２）").
// Under the simplified method the screen also shows the tax payable of the period beside
// the choice. The category of taxable sales without one is chosen on the screen; the switch
// that reads classes 1–6 as business categories appears once a run found such sides.
#pragma once

#include "tax/ui/taxperiodscreen.h"
#include "widgets/reportpreview.h"

#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace k9::tax {

class Tsyohizei2 : public TaxPeriodScreen {
    Q_OBJECT
public:
    Tsyohizei2(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    void setReportPresenter(ReportPresenter presenter) { m_presenter = std::move(presenter); }
    SummaryListing listing() const;
    void setListing(SummaryListing listing);
    // The last run's result; nullopt before a run or after a refused one.
    const std::optional<TaxSummaryResult>& lastResult() const { return m_last; }

    void run() override;

private:
    ReportPresenter m_presenter;
    QButtonGroup* m_listing = nullptr;
    QComboBox* m_defaultCategory = nullptr;
    QCheckBox* m_legacy = nullptr;
    QGroupBox* m_payable = nullptr;
    std::vector<QLineEdit*> m_payableBoxes;
    std::optional<TaxSummaryResult> m_last;
};

} // namespace k9::tax
