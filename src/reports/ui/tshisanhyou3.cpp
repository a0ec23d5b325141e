// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/tshisanhyou3.h"

#include "output/reportheader.h"
#include "output/reportrenderers.h"
#include "reports/trialbalanceprint.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "widgets/reportgrid.h"
#include "widgets/spreadsheetexport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace k9 {

// Reads the totals and then the journal detail for accountCode before building any widget. If
// descriptionTotals throws, descriptionDetail is never called and the message is reported. The
// dialog still opens, with the members left as they were when the throw happened, so the grid may
// be empty.
Tshisanhyou3::Tshisanhyou3(Session& session, Prompter& prompter, const QString& accountCode,
                           const QString& accountName, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter), m_code(accountCode), m_name(accountName),
      m_presenter(defaultReportPresenter()) {
    setObjectName(QStringLiteral("Tshisanhyou3"));
    setWindowTitle(QStringLiteral("摘要名による集計"));
    resize(980, 620);
    try {
        // The order matters: a failure here leaves m_detail empty as well. printDetail later works
        // only from this stored m_detail and never reads the detail again.
        m_totals = descriptionTotals(session.www, accountCode);
        m_detail = descriptionDetail(session, accountCode);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }

    // heading() returns this label's text, which is accountName passed through removeSpaces. The
    // table title on the next lines gets the unmodified accountName.
    m_heading = new QLabel(removeSpaces(accountName), this);
    m_heading->setObjectName(QStringLiteral("heading"));
    QFont f = m_heading->font();
    // The heading is three points larger than the label's default font, and bold.
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    m_heading->setFont(f);
    auto* print = new QPushButton(QStringLiteral("印      刷"), this);
    print->setObjectName(QStringLiteral("print"));
    auto* detail = new QPushButton(QStringLiteral("仕訳明細印刷"), this);
    detail->setObjectName(QStringLiteral("printDetail"));
    auto* excel = new QPushButton(QStringLiteral("エクセル出力"), this);
    excel->setObjectName(QStringLiteral("exportSpreadsheet"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    // In a QDialog, push buttons are autoDefault by default, so Enter would press one of them;
    // turning this off keeps Enter from starting a print or closing the dialog.
    for (auto* b : {print, detail, excel, close})
        b->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(m_heading);
    top->addStretch(1);
    top->addWidget(print);
    top->addWidget(detail);
    top->addWidget(excel);
    top->addWidget(close);

    m_model = new ReportTableModel(this);
    // The table is built from m_totals, which keeps its default value when loading failed, giving
    // an empty grid and an empty summary.
    m_model->setTable(descriptionTotalsTable(accountName, m_totals, unitReportHeader(session, QString())));
    m_grid = new ReportGridView(m_model, this);
    // Selecting the first row gives printDetail a valid current index at once. With no rows the
    // index stays invalid and printDetail does nothing.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("合　　計"), this));
    bottom->addStretch(1);
    // One total box is created per summary item, in the summary's order, and sumTexts reports them
    // in that same order. Every value is formatted as an amount for screen output, whatever its
    // own column is.
    for (const auto& item : m_model->table().summary) {
        auto* e = makeTotalBox(
            this, reportCellText(item.value, {.kind = ReportColumnKind::Amount}, ReportOutput::Screen));
        e->setMaximumWidth(130);
        bottom->addWidget(e);
        m_sums.push_back(e);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(print, &QPushButton::clicked, this, &Tshisanhyou3::print);
    connect(detail, &QPushButton::clicked, this, &Tshisanhyou3::printDetail);
    connect(excel, &QPushButton::clicked, this, &Tshisanhyou3::exportSpreadsheet);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

QString Tshisanhyou3::heading() const {
    return m_heading->text();
}

// Returns the boxes' displayed strings, already formatted as on screen, not the numbers behind
// them.
QStringList Tshisanhyou3::sumTexts() const {
    QStringList out;
    for (auto* e : m_sums)
        out << e->text();
    return out;
}

void Tshisanhyou3::print() {
    // Prints the table the model holds through m_presenter, which setReportPresenter can replace.
    m_presenter(this, reportAsPages(m_model->table()));
}

// The grid's row number is used directly as an index into m_totals.lines, so model row i must
// correspond to lines[i].
void Tshisanhyou3::printDetail() {
    const QModelIndex index = m_grid->currentIndex();
    // Returns without printing when nothing is current, or when the row lies past the end of
    // m_totals.lines.
    if (!index.isValid() || index.row() >= static_cast<int>(m_totals.lines.size()))
        return;
    // The group of the chosen line picks which of the stored detail lines go into the printed
    // table.
    const QString group = m_totals.lines[static_cast<std::size_t>(index.row())].group;
    m_presenter(
        this, reportAsPages(descriptionDetailTable(group, m_detail, unitReportHeader(m_session, QString()))));
}

void Tshisanhyou3::exportSpreadsheet() {
    // The export receives a list holding just the one table the grid shows.
    exportToSpreadsheet(m_session, m_prompter, {m_model->table()});
}

} // namespace k9
