// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a printed receipt or payment statement (調書), shared by the layouts printed from
// the journal (statements/cyosyoprint.h) and those printed from the work table
// (statements/cyosyoworkforms.h): titles, texts across the form, label and value cells and seal
// rows, each form a page group.
#pragma once

#include "output/reporttable.h"
#include "statements/cyosyo.h"

#include <QColor>
#include <algorithm>

namespace k9 {

// The colour of a receipt's title.
inline const QColor kCyosyoReceiptRed{255, 0, 0};
// A date left blank for writing in.
inline const QString kCyosyoBlankDate = QStringLiteral("　　　　年　　　月　　　日");

// The rows of one printed form. Every row carries the form's group, so a form (or, on the
// receipt forms and payment orders, a pair of forms) starts a page of its own.
struct CyosyoForm {
    using Row = ReportTable::Row;

    ReportTable& t;
    QString group;
    int lines = 0; // the form's height so far, in row heights

    Row& add(Row row) {
        row.group = group;
        lines += std::max(1, row.lines);
        t.rows.push_back(std::move(row));
        return t.rows.back();
    }
    // The title, large and centred across the form; red on receipts.
    void title(const QString& s, bool red, double scale = 1.8) {
        Row r{.cells = {ReportCell::ofText(s)}};
        r.spansColumns = true;
        r.bold = true;
        r.ruleAbove = false;
        r.outputs = ReportOutput::Print;
        r.lines = 2;
        r.printFontScale = scale;
        r.printAlign = Qt::AlignHCenter;
        if (red)
            r.printText = kCyosyoReceiptRed;
        add(std::move(r));
    }
    // A text across the form; `outputs` Print for the form's fixed wording.
    void line(const QString& s, int n = 1, Qt::Alignment align = {}, ReportOutputs outputs = kEveryOutput,
              bool bold = false) {
        Row r{.cells = {ReportCell::ofText(s)}};
        r.spansColumns = true;
        r.lines = n;
        r.printAlign = align;
        r.outputs = outputs;
        r.bold = bold;
        add(std::move(r));
    }
    void wording(const QString& s, Qt::Alignment align = {}) { line(s, 1, align, ReportOutput::Print); }
    void spacer(int n = 1) {
        if (n <= 0)
            return;
        Row r;
        r.spansColumns = true;
        r.ruleAbove = false;
        r.lines = n;
        r.outputs = ReportOutput::Print;
        add(std::move(r));
    }
    // Label and value cells in column order.
    void cells(std::vector<ReportCell> c, int n = 1, ReportOutputs outputs = kEveryOutput,
               bool bold = false) {
        Row r{.cells = std::move(c)};
        r.lines = n;
        r.outputs = outputs;
        r.bold = bold;
        add(std::move(r));
    }
    // The captions of the columns, printed where the rows begin (the forms have no column band).
    void captions(const std::vector<ReportTable::Column>& columns) {
        std::vector<ReportCell> c;
        for (const auto& col : columns)
            c.push_back(ReportCell::ofText(col.printCaption.isEmpty() ? col.caption : col.printCaption));
        cells(std::move(c), 1, ReportOutput::Print, true);
    }
    // A row of seal boxes `n` row heights high, the label at its left.
    void seals(const CyosyoSealRow& seal, const QString& label = {}, int n = 4) {
        Row r;
        if (!label.isEmpty())
            r.cells = {ReportCell::ofText(label)};
        r.seals = seal.titles;
        r.sealDiagonals = seal.diagonals;
        r.lines = n;
        r.ruleAbove = false;
        r.outputs = ReportOutput::Print;
        add(std::move(r));
    }
};

// A form table: no page number and no column band, the rows carry their labels; every group
// starts a page.
inline ReportTable cyosyoFormTable(const QString& caption, std::vector<ReportTable::Column> columns) {
    ReportTable t;
    t.caption = caption;
    t.fileName = caption;
    t.columns = std::move(columns);
    t.page.newPageOnGroup = true;
    t.page.footer.clear();
    t.page.columnHeader = false;
    t.page.rowHeight = 22;
    t.page.nameFontSize = 10.5;
    t.page.amountFontSize = 10.5;
    return t;
}

} // namespace k9
