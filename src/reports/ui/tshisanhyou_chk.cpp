// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/tshisanhyou_chk.h"

#include "output/reportheader.h"
#include "output/reportrenderers.h"
#include "reports/trialbalanceprint.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/reportgrid.h"
#include "widgets/spreadsheetexport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace k9 {

// Loads the check lines from session.www, then builds a grid with print and close buttons. A
// K9Error during loading is reported, and the table is built from whatever m_lines holds, which is
// empty if nothing was assigned. lines() exposes the same vector the table was built from.
Tshisanhyou_CHK::Tshisanhyou_CHK(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("Tshisanhyou_CHK"));
    setWindowTitle(QStringLiteral("損益科目と資金科目のチェック一覧"));
    resize(1040, 680);
    try {
        m_lines = fundCheckLines(session.www);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    m_model = new ReportTableModel(this);
    // The table is built once, here; the grid shows the lines as they were when the dialog opened.
    m_model->setTable(fundCheckTable(m_lines, unitReportHeader(session, QString())));
    m_grid = new ReportGridView(m_model, this);

    auto* print = new QPushButton(QStringLiteral("印　　　刷"), this);
    print->setObjectName(QStringLiteral("print"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    // Turning autoDefault off keeps Enter from pressing print or close.
    print->setAutoDefault(false);
    close->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(print);
    top->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    connect(print, &QPushButton::clicked, this, &Tshisanhyou_CHK::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void Tshisanhyou_CHK::print() {
    // Renders the model's table through m_presenter. The default presenter is replaced through
    // setReportPresenter.
    m_presenter(this, reportAsPages(m_model->table()));
}

} // namespace k9
