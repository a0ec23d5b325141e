// SPDX-License-Identifier: GPL-3.0-or-later
// reportAsSheet: report tables as an .xlsx workbook through libxlsxwriter.
#include "output/reportrenderers.h"
#include "output/spreadsheet.h"
#include "store/cp932.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

namespace k9 {
namespace {

// The longest text a spreadsheet cell holds.
constexpr int kMaxCellText = 32767;
// Widths of columns, in characters of the default font.
constexpr double kMinColumnWidth = 4.0;
constexpr double kMaxColumnWidth = 60.0;
// The longest worksheet name.
constexpr int kMaxSheetName = 31;

const char* kAmountFormat = "#,##0";
const char* kDateFormat = "yyyy/mm/dd";

// Releases a workbook that was not closed (a failure before workbook_close).
struct WorkbookGuard {
    lxw_workbook* wb = nullptr;
    ~WorkbookGuard() {
        if (wb)
            lxw_workbook_free(wb);
    }
};

[[noreturn]] void fail(const QString& detail) {
    throw SpreadsheetError(spreadsheetFailureMessage(), detail);
}

void check(lxw_error rc, const char* what) {
    if (rc != LXW_NO_ERROR)
        fail(QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromUtf8(lxw_strerror(rc))));
}

QString sheetName(const QString& caption) {
    QString name;
    for (QChar c : caption) {
        // Sheet names cannot hold these characters, nor line breaks or tabs.
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
            continue;
        name += c;
    }
    while (name.startsWith('\''))
        name.remove(0, 1);
    while (name.endsWith('\''))
        name.chop(1);
    return name.trimmed().left(kMaxSheetName);
}

// A name not used by an earlier sheet of the workbook (names compare without case).
QString uniqueSheetName(const QString& caption, int index, QSet<QString>& used) {
    QString name = sheetName(caption);
    if (name.isEmpty())
        name = QStringLiteral("Sheet%1").arg(index + 1);
    const QString base = name;
    for (int n = 2; used.contains(name.toLower()); ++n) {
        const QString suffix = QStringLiteral("(%1)").arg(n);
        name = base.left(kMaxSheetName - suffix.size()) + suffix;
    }
    used.insert(name.toLower());
    return name;
}

// The width a cell needs: CP932 bytes approximate the character cells of the sheet font
// (a full-width character takes two).
double cellWidth(const QString& shown) {
    return cp932::byteWidth(shown);
}

struct Formats {
    lxw_format* title = nullptr;
    lxw_format* header = nullptr;
    // [emphasis]: plain, amount, date
    lxw_format* plain[3] = {};
    lxw_format* amount[3] = {};
    lxw_format* date[3] = {};
};

Formats makeFormats(lxw_workbook* wb) {
    Formats f;
    f.title = workbook_add_format(wb);
    format_set_bold(f.title);
    format_set_font_size(f.title, 12);
    f.header = workbook_add_format(wb);
    format_set_bold(f.header);
    format_set_bottom(f.header, LXW_BORDER_THIN);
    format_set_bg_color(f.header, 0xE7E6E6);
    for (int e = 0; e < 3; ++e) {
        f.plain[e] = workbook_add_format(wb);
        f.amount[e] = workbook_add_format(wb);
        f.date[e] = workbook_add_format(wb);
        format_set_num_format(f.amount[e], kAmountFormat);
        format_set_num_format(f.date[e], kDateFormat);
        if (e > 0) {
            for (lxw_format* fmt : {f.plain[e], f.amount[e], f.date[e]})
                format_set_bold(fmt);
        }
        if (e == 2) {
            for (lxw_format* fmt : {f.plain[e], f.amount[e], f.date[e]})
                format_set_top(fmt, LXW_BORDER_THIN);
        }
    }
    return f;
}

int emphasisIndex(const ReportTable::Row& row) {
    switch (row.emphasis) {
    case ReportEmphasis::Total:
        return 2;
    case ReportEmphasis::Subtotal:
        return 1;
    case ReportEmphasis::Item:
        break;
    }
    return row.bold ? 1 : 0;
}

void writeText(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* format) {
    const QByteArray utf8 = text.left(kMaxCellText).toUtf8();
    check(worksheet_write_string(ws, row, col, utf8.constData(), format), "write text");
}

void writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const ReportCell& cell, const Formats& f,
               int e) {
    switch (cell.kind) {
    case ReportCell::Kind::Empty:
        // A total line's rule runs across the whole line.
        if (e == 2)
            check(worksheet_write_blank(ws, row, col, f.plain[e]), "write blank");
        return;
    case ReportCell::Kind::Text:
        writeText(ws, row, col, cell.text, f.plain[e]);
        return;
    case ReportCell::Kind::Amount:
        check(worksheet_write_number(ws, row, col, cell.amount.toDouble(), f.amount[e]), "write amount");
        return;
    case ReportCell::Kind::Ratio:
        // The figure the grid shows (at most one decimal), as a number.
        check(worksheet_write_number(ws, row, col, std::round(cell.ratio * 10.0) / 10.0, f.plain[e]),
              "write ratio");
        return;
    case ReportCell::Kind::Integer:
        check(worksheet_write_number(ws, row, col, static_cast<double>(cell.integer), f.plain[e]),
              "write number");
        return;
    case ReportCell::Kind::Date: {
        lxw_datetime dt{};
        dt.year = cell.date.year();
        dt.month = cell.date.month();
        dt.day = cell.date.day();
        check(worksheet_write_datetime(ws, row, col, &dt, f.date[e]), "write date");
        return;
    }
    }
}

void writeTable(lxw_workbook* wb, const ReportTable& table, const QString& name, const Formats& f) {
    const QByteArray nameUtf8 = name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, nameUtf8.constData());
    if (!ws)
        fail(QStringLiteral("workbook_add_worksheet failed for %1").arg(name));

    const std::vector<int> columns = table.columnsFor(ReportOutput::Sheet);
    std::vector<ReportCell> summary;
    for (const auto& item : table.summary) {
        if (!item.outputs.testFlag(ReportOutput::Sheet))
            continue;
        if (!item.label.isEmpty())
            summary.push_back(ReportCell::ofText(item.label));
        summary.push_back(item.value);
    }
    const std::size_t width = std::max(columns.size(), summary.size());
    if (width > LXW_COL_MAX)
        fail(QStringLiteral("too many columns: %1").arg(width));
    std::vector<double> widths(width, 0.0);

    lxw_row_t row = 0;
    if (!table.caption.isEmpty()) {
        writeText(ws, row, 0, table.caption, f.title);
        ++row;
    }
    QStringList captions;
    for (int c : columns)
        captions << reportColumnCaption(table.columns[static_cast<std::size_t>(c)], ReportOutput::Sheet);
    if (std::any_of(captions.begin(), captions.end(), [](const QString& c) { return !c.isEmpty(); })) {
        for (qsizetype c = 0; c < captions.size(); ++c) {
            writeText(ws, row, static_cast<lxw_col_t>(c), captions[c], f.header);
            widths[static_cast<std::size_t>(c)] = cellWidth(captions[c]);
        }
        ++row;
        worksheet_freeze_panes(ws, row, 0);
    }
    for (int r : table.rowsFor(ReportOutput::Sheet)) {
        if (row >= LXW_ROW_MAX)
            fail(QStringLiteral("too many rows"));
        const ReportTable::Row& src = table.rows[static_cast<std::size_t>(r)];
        const int e = emphasisIndex(src);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const ReportTable::Column& spec = table.columns[static_cast<std::size_t>(columns[k])];
            const ReportCell& cell = table.cell(src, columns[k]);
            writeCell(ws, row, static_cast<lxw_col_t>(k), cell, f, e);
            widths[k] = std::max(widths[k], cellWidth(reportCellText(cell, spec, ReportOutput::Sheet)));
        }
        ++row;
    }
    if (!summary.empty()) {
        if (row >= LXW_ROW_MAX)
            fail(QStringLiteral("too many rows"));
        for (std::size_t k = 0; k < summary.size(); ++k) {
            ReportTable::Column spec;
            writeCell(ws, row, static_cast<lxw_col_t>(k), summary[k], f, 1);
            widths[k] = std::max(widths[k], cellWidth(reportCellText(summary[k], spec, ReportOutput::Sheet)));
        }
    }
    for (std::size_t c = 0; c < width; ++c) {
        const double w = std::clamp(widths[c] + 2.0, kMinColumnWidth, kMaxColumnWidth);
        check(worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), w, nullptr),
              "set column");
    }
}

} // namespace

void reportAsSheet(const std::vector<ReportTable>& tables, const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    WorkbookGuard guard;
    guard.wb = workbook_new(path.constData());
    if (!guard.wb)
        fail(QStringLiteral("workbook_new failed for %1").arg(file));
    const Formats f = makeFormats(guard.wb);
    QSet<QString> used;
    if (tables.empty())
        writeTable(guard.wb, ReportTable{}, uniqueSheetName(QString(), 0, used), f);
    for (std::size_t t = 0; t < tables.size(); ++t)
        writeTable(guard.wb, tables[t], uniqueSheetName(tables[t].caption, static_cast<int>(t), used), f);
    lxw_workbook* wb = guard.wb;
    guard.wb = nullptr; // workbook_close frees the workbook whatever it returns
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR)
        fail(QStringLiteral("workbook_close %1: %2").arg(file, QString::fromUtf8(lxw_strerror(rc))));
}

} // namespace k9
