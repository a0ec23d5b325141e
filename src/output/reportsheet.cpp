// SPDX-License-Identifier: GPL-3.0-or-later
// reportAsSheet: report tables as an .xlsx workbook through libxlsxwriter.
#include "output/reportrenderers.h"
#include "output/spreadsheet.h"
#include "store/cp932.h"
#include "store/outputfile.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zlib.h>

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

// What a libxlsxwriter error code means, in the user's words (the library's own texts are
// English and never shown).
QString sheetErrorReason(lxw_error rc) {
    switch (rc) {
    case LXW_NO_ERROR:
        return {};
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("メモリが足りません。");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("ファイルを作成できません。");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("作業用の一時ファイルを作成または読み込みできません（一時フォルダの空き容量を確"
                              "認してください）。");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral(
            "ファイルの書き込み中にエラーが発生しました（ディスクの空き容量を確認してください）。");
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
        return QStringLiteral("圧縮ファイルの作成に失敗しました。");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("シート名が使えません。");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("セルの文字列が長すぎます。");
    default:
        break;
    }
    return QStringLiteral("表計算ファイルの作成に失敗しました（エラー番号 %1）。").arg(static_cast<int>(rc));
}

// The reason only; reportAsSheet puts the export message and the file before it.
[[noreturn]] void fail(const QString& detail) {
    throw SpreadsheetError(detail, detail);
}

void check(lxw_error rc) {
    if (rc != LXW_NO_ERROR)
        fail(sheetErrorReason(rc));
}

quint32 le32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 le16(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return static_cast<quint16>(p[0] | p[1] << 8);
}

// One part of the archive inflated, or nullopt when it does not inflate to its recorded size
// and checksum.
std::optional<QByteArray> inflatePart(const QByteArray& zip, qsizetype cd) {
    const quint16 method = le16(zip, cd + 10);
    const quint32 crc = le32(zip, cd + 16);
    const quint32 packed = le32(zip, cd + 20);
    const quint32 size = le32(zip, cd + 24);
    const qsizetype local = le32(zip, cd + 42);
    if (local + 30 > zip.size() || le32(zip, local) != 0x04034b50u)
        return std::nullopt;
    const qsizetype data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
    if (data + packed > zip.size())
        return std::nullopt;
    QByteArray out;
    if (method == 0) {
        out = zip.mid(data, packed);
    } else if (method == 8) {
        out.resize(size);
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return std::nullopt;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
        z.avail_in = packed;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = size;
        const int rc = inflate(&z, Z_FINISH);
        const uLong produced = z.total_out;
        inflateEnd(&z);
        if (rc != Z_STREAM_END || produced != size)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (static_cast<quint32>(out.size()) != size ||
        crc32(0L, reinterpret_cast<const Bytef*>(out.constData()), static_cast<uInt>(out.size())) != crc)
        return std::nullopt;
    return out;
}

// Whether the archive at `path` is whole. libxlsxwriter does not check the writes of its
// temporary files, so on a full disk it closes a valid archive whose parts are cut short:
// every part must inflate to its recorded size and every XML part must parse to its end.
bool workbookWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zip = f.readAll();
    constexpr qsizetype kEndRecord = 22; // the closing record, without an archive comment
    if (zip.size() < kEndRecord || le32(zip, zip.size() - kEndRecord) != 0x06054b50u)
        return false;
    const qsizetype end = zip.size() - kEndRecord;
    const int entries = le16(zip, end + 10);
    qsizetype cd = le32(zip, end + 16);
    if (entries == 0)
        return false;
    for (int i = 0; i < entries; ++i) {
        if (cd + 46 > end || le32(zip, cd) != 0x02014b50u)
            return false;
        const quint16 nameLength = le16(zip, cd + 28);
        const QByteArray name = zip.mid(cd + 46, nameLength);
        const std::optional<QByteArray> part = inflatePart(zip, cd);
        if (!part)
            return false;
        if (name.endsWith(".xml") || name.endsWith(".rels")) {
            QXmlStreamReader xml(*part);
            while (!xml.atEnd())
                xml.readNext();
            if (xml.hasError())
                return false;
        }
        cd += 46 + nameLength + le16(zip, cd + 30) + le16(zip, cd + 32);
    }
    return true;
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
    check(worksheet_write_string(ws, row, col, utf8.constData(), format));
}

void writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const ReportCell& cell, const Formats& f,
               int e) {
    switch (cell.kind) {
    case ReportCell::Kind::Empty:
        // A total line's rule runs across the whole line.
        if (e == 2)
            check(worksheet_write_blank(ws, row, col, f.plain[e]));
        return;
    case ReportCell::Kind::Text:
        writeText(ws, row, col, cell.text, f.plain[e]);
        return;
    case ReportCell::Kind::Amount:
        check(worksheet_write_number(ws, row, col, cell.amount.toDouble(), f.amount[e]));
        return;
    case ReportCell::Kind::Ratio:
        // The figure the grid shows (at most one decimal), as a number.
        check(worksheet_write_number(ws, row, col, std::round(cell.ratio * 10.0) / 10.0, f.plain[e]));
        return;
    case ReportCell::Kind::Integer:
        check(worksheet_write_number(ws, row, col, static_cast<double>(cell.integer), f.plain[e]));
        return;
    case ReportCell::Kind::Date: {
        lxw_datetime dt{};
        dt.year = cell.date.year();
        dt.month = cell.date.month();
        dt.day = cell.date.day();
        check(worksheet_write_datetime(ws, row, col, &dt, f.date[e]));
        return;
    }
    }
}

void writeTable(lxw_workbook* wb, const ReportTable& table, const QString& name, const Formats& f) {
    const QByteArray nameUtf8 = name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, nameUtf8.constData());
    if (!ws)
        fail(QStringLiteral("シート「%1」を追加できません。").arg(name));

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
        fail(QStringLiteral("列数（%1）が表計算ファイルの上限を超えます。").arg(width));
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
            fail(QStringLiteral("行数が表計算ファイルの上限を超えます。"));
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
            fail(QStringLiteral("行数が表計算ファイルの上限を超えます。"));
        for (std::size_t k = 0; k < summary.size(); ++k) {
            ReportTable::Column spec;
            writeCell(ws, row, static_cast<lxw_col_t>(k), summary[k], f, 1);
            widths[k] = std::max(widths[k], cellWidth(reportCellText(summary[k], spec, ReportOutput::Sheet)));
        }
    }
    for (std::size_t c = 0; c < width; ++c) {
        const double w = std::clamp(widths[c] + 2.0, kMinColumnWidth, kMaxColumnWidth);
        check(worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), w, nullptr));
    }
}

// libxlsxwriter prints its own English error texts on the standard error stream; the failure
// reaches the user as the Japanese message of its error code instead. While it works, the
// stream goes to /dev/null.
class QuietLibraryErrors {
public:
    QuietLibraryErrors() {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietLibraryErrors() {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    QuietLibraryErrors(const QuietLibraryErrors&) = delete;
    QuietLibraryErrors& operator=(const QuietLibraryErrors&) = delete;

private:
    int m_saved = -1;
};

void writeWorkbook(const std::vector<ReportTable>& tables, const QString& file) {
    // The library writes by name: it writes the temporary file beside the target, which is
    // renamed into place only when the whole archive is on disk.
    OutputFile out(file);
    const QString temp = out.tempPath();
    const QByteArray path = QFile::encodeName(temp);
    const QuietLibraryErrors quiet;
    WorkbookGuard guard;
    guard.wb = workbook_new(path.constData());
    if (!guard.wb)
        out.fail(sheetErrorReason(LXW_ERROR_CREATING_XLSX_FILE));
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
        out.fail(sheetErrorReason(rc));
    if (!workbookWhole(temp))
        out.fail(QStringLiteral("ファイルの内容を最後まで書けませんでした（ディスクや一時フォルダの空き容量を"
                                "確認してください）。"));
    out.commit();
}

} // namespace

void reportAsSheet(const std::vector<ReportTable>& tables, const QString& file) {
    try {
        writeWorkbook(tables, file);
    } catch (const SpreadsheetError& e) {
        throw SpreadsheetError(
            spreadsheetFailureMessage() + QLatin1Char('\n') + fileWriteMessage(file, e.detail()), e.detail());
    } catch (const AmountOverflowError&) {
        throw;
    } catch (const K9Error& e) {
        // The file could not be written (OutputFile names it and the cause).
        throw SpreadsheetError(spreadsheetFailureMessage() + QLatin1Char('\n') + e.message(), e.message());
    }
}

} // namespace k9
