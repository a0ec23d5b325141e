// SPDX-License-Identifier: GPL-3.0-or-later
// The plain sheet as a report table, and where exported files go.
#include "output/spreadsheet.h"

#include "output/reportrenderers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace k9 {
namespace {

ReportCell reportCellOf(const SheetCell& c) {
    switch (c.kind) {
    case SheetCell::Kind::Empty:
        return {};
    case SheetCell::Kind::Text:
        return ReportCell::ofText(c.text);
    case SheetCell::Kind::Amount:
        return ReportCell::ofAmount(c.amount);
    case SheetCell::Kind::Integer:
        return ReportCell::ofInteger(c.integer);
    case SheetCell::Kind::Date:
        return ReportCell::ofDate(c.date);
    }
    return {};
}

ReportEmphasis emphasisOf(SheetEmphasis e) {
    switch (e) {
    case SheetEmphasis::Item:
        break;
    case SheetEmphasis::Subtotal:
        return ReportEmphasis::Subtotal;
    case SheetEmphasis::Total:
        return ReportEmphasis::Total;
    }
    return ReportEmphasis::Item;
}

} // namespace

SheetCell SheetCell::ofText(const QString& text) {
    SheetCell c;
    if (!text.isEmpty()) {
        c.kind = Kind::Text;
        c.text = text;
    }
    return c;
}

SheetCell SheetCell::ofAmount(Money amount) {
    SheetCell c;
    if (!amount.isEmpty()) {
        c.kind = Kind::Amount;
        c.amount = amount;
    }
    return c;
}

SheetCell SheetCell::ofInteger(long long value) {
    SheetCell c;
    c.kind = Kind::Integer;
    c.integer = value;
    return c;
}

SheetCell SheetCell::ofDate(const QDate& date) {
    SheetCell c;
    if (date.isValid()) {
        c.kind = Kind::Date;
        c.date = date;
    }
    return c;
}

QString spreadsheetFailureMessage() {
    return QStringLiteral("Ｅｘｃｅｌ出力中にエラーが発生しました。");
}

void writeSheetAsXlsx(const SheetData& sheet, const QString& file) {
    ReportTable table;
    table.caption = sheet.title;
    std::size_t columns = static_cast<std::size_t>(sheet.headers.size());
    for (const auto& r : sheet.rows)
        columns = std::max(columns, r.cells.size());
    for (std::size_t c = 0; c < columns; ++c)
        table.columns.push_back({.caption = sheet.headers.value(static_cast<qsizetype>(c))});
    for (const auto& r : sheet.rows) {
        ReportTable::Row row;
        for (const SheetCell& c : r.cells)
            row.cells.push_back(reportCellOf(c));
        row.emphasis = emphasisOf(r.emphasis);
        table.rows.push_back(std::move(row));
    }
    reportAsSheet({table}, file);
}

QString spreadsheetExportFolder(const QString& workDir) {
    if (!workDir.isEmpty()) {
        QString folder = QDir(workDir).filePath(QStringLiteral("xlsx"));
        if (QDir().mkpath(folder) && QFileInfo(folder).isWritable())
            return QDir::cleanPath(folder) + '/';
    }
    return QDir::cleanPath(QDir::tempPath()) + '/';
}

QString uniqueSpreadsheetPath(const QString& folder, const QString& stem) {
    QString s;
    for (QChar c : stem) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.isSpace() || c.unicode() < 0x20)
            s += '_';
        else
            s += c;
    }
    if (s.isEmpty())
        s = QStringLiteral("k9");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("%1_%2.xlsx").arg(s, stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2_%3.xlsx").arg(s, stamp).arg(n));
    return path;
}

} // namespace k9
