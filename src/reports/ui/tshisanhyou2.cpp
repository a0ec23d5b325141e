// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/tshisanhyou2.h"

#include "output/reportheader.h"
#include "output/reportrenderers.h"
#include "reports/trialbalanceprint.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "widgets/reportgrid.h"
#include "widgets/spreadsheetexport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace k9 {

// The sub-account totals dialog: a combo lists the sub-account choices, and each change of
// selection refills the grid through fill. fill loads the totals of the chosen code, builds the
// report table with the unit's header and copies the summary values into the five bottom boxes.
// print sends the shown table to the presenter as pages, and exportSpreadsheet writes the same
// table through the spreadsheet export. The constructor selects the requested account, or the
// first entry if it is not listed, and then fills.
Tshisanhyou2::Tshisanhyou2(Session& session, Prompter& prompter, const QString& accountCode, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("Tshisanhyou2"));
    setWindowTitle(QStringLiteral("補助科目集計"));
    resize(1000, 640);

    m_chooser = new QComboBox(this);
    m_chooser->setObjectName(QStringLiteral("account"));
    m_chooser->setMinimumWidth(360);
    try {
        // If loading fails, m_choices stays empty, the combo has no entries and fill falls back to
        // kAllAccountsCode.
        m_choices = subAccountChoices(session.www);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    for (const auto& c : m_choices)
        m_chooser->addItem(c.code + QStringLiteral("  ") + removeSpaces(c.name), c.code);

    auto* print = new QPushButton(QStringLiteral("印      刷"), this);
    print->setObjectName(QStringLiteral("print"));
    auto* excel = new QPushButton(QStringLiteral("エクセル出力"), this);
    excel->setObjectName(QStringLiteral("exportSpreadsheet"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    for (auto* b : {print, excel, close})
        b->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("勘定科目"), this));
    top->addWidget(m_chooser);
    top->addStretch(1);
    top->addWidget(print);
    top->addWidget(excel);
    top->addWidget(close);

    m_model = new ReportTableModel(this);
    m_grid = new ReportGridView(m_model, this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("合　　計"), this));
    bottom->addStretch(1);
    // fill writes summary item i into box i, so the summary order must match these five captions.
    for (const char* caption : {"前残高", "借方", "貸方", "残高", "残高合計"}) {
        bottom->addWidget(new QLabel(QString::fromUtf8(caption), this));
        auto* e = makeTotalBox(this);
        e->setMaximumWidth(130);
        bottom->addWidget(e);
        m_sums.push_back(e);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    // choose can already trigger fill through this signal; the explicit call after it covers the
    // case where the index does not change.
    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this](int) { fill(); });
    connect(print, &QPushButton::clicked, this, &Tshisanhyou2::print);
    connect(excel, &QPushButton::clicked, this, &Tshisanhyou2::exportSpreadsheet);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    choose(accountCode);
    fill();
}

QString Tshisanhyou2::chosenCode() const {
    return m_chooser->currentData().toString();
}

void Tshisanhyou2::choose(const QString& accountCode) {
    const int index = m_chooser->findData(accountCode);
    m_chooser->setCurrentIndex(index >= 0 ? index : 0);
}

QStringList Tshisanhyou2::sumTexts() const {
    QStringList out;
    for (auto* e : m_sums)
        out << e->text();
    return out;
}

void Tshisanhyou2::fill() {
    // The current data is empty only when the combo has no entry, and then the totals of all
    // accounts are used.
    const QString code = chosenCode().isEmpty() ? QString::fromLatin1(kAllAccountsCode) : chosenCode();
    try {
        m_totals = subAccountTotals(m_session.www, code);
    } catch (const K9Error& e) {
        // The totals are reset so that the grid shows an empty table and not the account shown
        // before.
        m_totals = SubAccountTotals{};
        m_prompter.reportError(e.message());
    }
    m_model->setTable(subAccountTotalsTable(m_totals, unitReportHeader(m_session, QString())));
    const auto& summary = m_model->table().summary;
    // At most five values are copied: with a three-item summary, for example, only the first three
    // boxes are written.
    for (std::size_t i = 0; i < m_sums.size() && i < summary.size(); ++i)
        m_sums[i]->setText(
            reportCellText(summary[i].value, {.kind = ReportColumnKind::Amount}, ReportOutput::Screen));
}

void Tshisanhyou2::print() {
    // The table is printed as it is shown, with the header built in fill.
    m_presenter(this, reportAsPages(m_model->table()));
}

void Tshisanhyou2::exportSpreadsheet() {
    // The shown table is exported as a one-table list.
    exportToSpreadsheet(m_session, m_prompter, {m_model->table()});
}

} // namespace k9
