// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/reporttable.h"

#include "store/csv.h"

namespace k9 {

// A Text cell is made only from non-empty text, so an empty string gives an Empty cell and
// renderers print nothing for it.
ReportCell ReportCell::ofText(const QString& text) {
    ReportCell c;
    if (!text.isEmpty()) {
        c.kind = Kind::Text;
        c.text = text;
    }
    return c;
}

ReportCell ReportCell::ofAmount(Money amount) {
    ReportCell c;
    if (!amount.isEmpty()) {
        c.kind = Kind::Amount;
        c.amount = amount;
    }
    return c;
}

ReportCell ReportCell::ofRatio(std::optional<double> percent) {
    ReportCell c;
    if (percent) {
        c.kind = Kind::Ratio;
        c.ratio = *percent;
    }
    return c;
}

ReportCell ReportCell::ofDate(const QDate& date) {
    ReportCell c;
    if (date.isValid()) {
        c.kind = Kind::Date;
        c.date = date;
    }
    return c;
}

// Unlike the other factories, this one always gives an Integer cell, so 0 still shows "0".
ReportCell ReportCell::ofInteger(long long value) {
    ReportCell c;
    c.kind = Kind::Integer;
    c.integer = value;
    return c;
}

ReportCell ReportCell::ofInteger(std::optional<long long> value) {
    return value ? ofInteger(*value) : ReportCell{};
}

// Indexes of columns whose outputs include `output`, in table order; reportAsSheet writes entry k
// to sheet column k, so skipped columns leave no gap.
std::vector<int> ReportTable::columnsFor(ReportOutput output) const {
    std::vector<int> out;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].outputs.testFlag(output))
            out.push_back(static_cast<int>(c));
    return out;
}

std::vector<int> ReportTable::rowsFor(ReportOutput output) const {
    std::vector<int> out;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].outputs.testFlag(output))
            out.push_back(static_cast<int>(r));
    return out;
}

// A shared static empty cell stands in for a negative column or one past a short row, so the
// returned reference stays valid after the call.
const ReportCell& ReportTable::cell(const Row& row, int column) const {
    static const ReportCell none;
    if (column < 0 || static_cast<std::size_t>(column) >= row.cells.size())
        return none;
    return row.cells[static_cast<std::size_t>(column)];
}

// Only printed pages consult printAlign, and only its horizontal bits; any vertical flag it holds
// is dropped and AlignVCenter is always added.
Qt::Alignment reportAlignment(const ReportTable::Column& column, ReportOutput output) {
    Qt::Alignment h =
        output == ReportOutput::Print ? column.printAlign & Qt::AlignHorizontal_Mask : Qt::Alignment();
    if (!h) {
        switch (column.kind) {
        case ReportColumnKind::Amount:
        case ReportColumnKind::Ratio:
        case ReportColumnKind::Integer:
            h = Qt::AlignRight;
            break;
        case ReportColumnKind::Text:
        case ReportColumnKind::Date:
            h = Qt::AlignLeft;
            break;
        }
    }
    return h | Qt::AlignVCenter;
}

// Examples: 33.333 gives "33.3"; 50 gives "50.0", then "50" after the chop; -0.04 gives "-0.0",
// then "-0", which becomes "0".
QString ratioText(double ratio) {
    QString text = QString::number(ratio, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString reportCellText(const ReportCell& cell, const ReportTable::Column& column, ReportOutput output) {
    switch (cell.kind) {
    case ReportCell::Kind::Empty:
        return {};
    case ReportCell::Kind::Text:
        return cell.text;
    case ReportCell::Kind::Amount:
        // The quoting flag csvText reports is not used here; only the text is returned.
        if (output == ReportOutput::Csv) {
            // A plain decimal, exact to the ten-thousandth, as the table-to-CSV writer writes
            // a MONEY column.
            bool quoted = false;
            return csvText(cell.amount.toVariant(), QStringLiteral("MONEY"), &quoted);
        }
        return cell.amount.format();
    case ReportCell::Kind::Ratio:
        // Screen and Sheet drop a trailing ".0" through ratioText, while Print and Csv keep
        // exactly one decimal, e.g. 50 gives "50.0".
        if (output == ReportOutput::Screen || output == ReportOutput::Sheet)
            return ratioText(cell.ratio);
        return QString::number(cell.ratio, 'f', 1);
    case ReportCell::Kind::Date:
        // An empty dateFormat falls back to "yyyy/MM/dd", e.g. 2024-03-05 shows as "2024/03/05".
        return cell.date.toString(column.dateFormat.isEmpty() ? QStringLiteral("yyyy/MM/dd")
                                                              : column.dateFormat);
    case ReportCell::Kind::Integer:
        return QString::number(cell.integer);
    }
    return {};
}

QString reportColumnCaption(const ReportTable::Column& column, ReportOutput output) {
    // Any other output, and Print without a printCaption, uses the plain caption.
    if (output == ReportOutput::Print && !column.printCaption.isEmpty())
        return column.printCaption;
    return column.caption;
}

} // namespace k9
