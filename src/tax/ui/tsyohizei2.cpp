// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/ui/tsyohizei2.h"

#include "output/reportrenderers.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/printchoices.h"
#include "widgets/reportgrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace k9::tax {

Tsyohizei2::Tsyohizei2(Session& session, Prompter& prompter, QWidget* parent)
    : TaxPeriodScreen(session, prompter, QStringLiteral("Tsyohizei2"), parent) {
    m_presenter = defaultReportPresenter();
    auto* row = new QHBoxLayout;
    row->addWidget(radioBox(this, QStringLiteral("選　択"), summaryListingCaptions(), m_listing,
                            QStringLiteral("listing")),
                   0, Qt::AlignTop);
    auto* simplified = new QGroupBox(QStringLiteral("簡易課税"), this);
    auto* simplifiedLayout = new QVBoxLayout(simplified);
    simplifiedLayout->addWidget(new QLabel(QStringLiteral("事業区分のない課税売上"), simplified));
    m_defaultCategory = new QComboBox(simplified);
    m_defaultCategory->setObjectName(QStringLiteral("defaultCategory"));
    m_defaultCategory->addItems(defaultCategoryCaptions());
    simplifiedLayout->addWidget(m_defaultCategory);
    m_legacy = new QCheckBox(QStringLiteral("区分1～6を事業区分として読む"), simplified);
    m_legacy->setObjectName(QStringLiteral("legacyCategories"));
    // Hidden until a run finds lines booked with the old class meaning; once shown it stays
    // visible.
    m_legacy->setVisible(false);
    simplifiedLayout->addWidget(m_legacy);
    simplifiedLayout->addStretch(1);
    row->addWidget(simplified, 0, Qt::AlignTop);
    // The simplified method's tax payable, shown once a run has computed it.
    m_payable = new QGroupBox(QStringLiteral("簡易課税による納付税額"), this);
    m_payable->setObjectName(QStringLiteral("payable"));
    auto* form = new QFormLayout(m_payable);
    // An empty worksheet is used only for the captions, giving one box per payable figure, named
    // payable0, payable1 and so on.
    const auto captions = payableFigures(Worksheet{});
    for (std::size_t i = 0; i < captions.size(); ++i) {
        QLineEdit* box = makeTotalBox(m_payable);
        box->setObjectName(QStringLiteral("payable%1").arg(i));
        box->setMinimumWidth(120);
        form->addRow(captions[i].first, box);
        m_payableBoxes.push_back(box);
    }
    // Hidden until run() fills it, and then shown only when the session's taxMethod is 1.
    m_payable->setVisible(false);
    row->addWidget(m_payable);
    body()->addLayout(row);
}

SummaryListing Tsyohizei2::listing() const {
    // The radio ids are the SummaryListing values, as setListing checks them by id.
    return static_cast<SummaryListing>(m_listing->checkedId());
}

void Tsyohizei2::setListing(SummaryListing listing) {
    checkRadio(m_listing, static_cast<int>(listing));
}

void Tsyohizei2::run() {
    readBoxes();
    {
        BusyCursor busy;
        // The combo's current index is passed to the run as the default category, together with
        // the legacy box's state.
        m_last = m_state.runSummary(m_prompter, listing(), m_defaultCategory->currentIndex(),
                                    m_legacy->isChecked());
    }
    // When the run gives no result, m_last is left empty and the boxes keep their previous
    // figures.
    if (!m_last)
        return;
    const auto figures = payableFigures(m_last->simplified);
    // Fills only as many boxes as both lists have, and an empty figure shows as zero.
    for (std::size_t i = 0; i < figures.size() && i < m_payableBoxes.size(); ++i)
        m_payableBoxes[i]->setText(figures[i].second.orZero().format());
    m_payable->setVisible(m_session.taxMethod == 1);
    if (m_last->summary.base.hasLegacyCategoryLines)
        m_legacy->setVisible(true);
    // The run's table is paged and handed to the presenter.
    m_presenter(this, reportAsPages(m_last->table));
}

} // namespace k9::tax
