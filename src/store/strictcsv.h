// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of every file the program imports (journal, opening balances, budgets,
// allocation ratios). A file is read line by line from the disk, never whole: its text is
// CP932 or valid UTF-8 (with or without a byte order mark, the encoding named in the
// result), its lines end in CR LF, LF or CR, and each line is split strictly: an item is
// written in double quotes (a doubled quote inside stands for one; commas and blanks are part
// of it) or unquoted up to the next comma; a quote not closed on its line, text after a
// closing quote, a quote inside an unquoted item and control characters are refused; so are
// a line longer than the line limit and a file longer than the file limit. The typed readings
// (whole yen within the amount limit, integers, codes) refuse what is not what they read.
// Every refusal is a CsvFileError naming the file, the line, the column (number and name),
// the character where it can, and quoting at most the first 40 characters of the value.
#pragma once

#include "store/errors.h"
#include "store/money.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QFile;

namespace k9 {

// The text encodings an imported file may be written in.
enum class FileEncoding { Cp932, Utf8, Utf8Bom };
QString encodingName(FileEncoding e);

// A fault in an imported file; nothing of the file was stored.
class CsvFileError : public ConversionError {
public:
    CsvFileError(const QString& message, int lineNumber, int column, const QString& reason);
    int lineNumber() const { return m_line; } // 1 = the first line of the file; 0 = the whole file
    int column() const { return m_column; }   // 1-based; 0 = the whole line
    const QString& reason() const { return m_reason; }

private:
    int m_line;
    int m_column;
    QString m_reason;
};

// A value as a refusal quotes it: at most its first 40 characters, then "…".
QString quotedValue(const QString& value);

// One item of a line: its text (quotes taken off) and the character where it starts.
struct CsvItem {
    QString text;
    int position = 1;
    bool quoted = false;
};

class StrictCsvReader {
public:
    struct Limits {
        qint64 maxFileBytes = qint64(2) << 30; // 2 GiB
        qsizetype maxLineBytes = 64 * 1024;
    };

    // Reads `path`; `shownName` names it in messages (empty: the path's file name). Raises
    // K9Error when the file cannot be opened or is a folder.
    StrictCsvReader(const QString& path, const QString& outcome, Limits limits);
    explicit StrictCsvReader(const QString& path, const QString& outcome)
        : StrictCsvReader(path, outcome, Limits{}) {}
    // Reads bytes already in memory; `shownName` may be empty (messages then start with the line).
    StrictCsvReader(const QByteArray& bytes, const QString& shownName, const QString& outcome);
    ~StrictCsvReader();
    StrictCsvReader(const StrictCsvReader&) = delete;
    StrictCsvReader& operator=(const StrictCsvReader&) = delete;

    // The column names that messages give beside a column number ("8列目（Lkingaku）").
    void setColumnNames(const QStringList& names) { m_columnNames = names; }
    const QStringList& columnNames() const { return m_columnNames; }

    // Reads the next line that is not empty and splits it. False at the end of the file.
    // With skipBlankRows, a line whose every item is empty or blank (a spreadsheet's empty
    // row, ",,,,") is skipped too.
    bool next(bool skipBlankRows = false);
    int lineNumber() const { return m_lineNumber; }
    // The number of lines read that were not skipped (the header included).
    int linesRead() const { return m_linesRead; }
    const std::vector<CsvItem>& items() const { return m_items; }
    int itemCount() const { return static_cast<int>(m_items.size()); }
    // From now on a last line without its line end is refused as soon as it is read: a file
    // cut off in the middle of its last item would otherwise be read as a shorter value.
    void requireLineEnds() { m_requireLineEnds = true; }
    // The encoding seen so far (CP932 until a line shows otherwise).
    FileEncoding encoding() const { return m_encoding; }
    const QString& shownName() const { return m_shownName; }

    // Refuses the line just read; `column` 1-based (0: the line), `position` the character
    // (0: none).
    [[noreturn]] void refuse(int column, const QString& reason, int position = 0) const;
    // Refuses an earlier line, for checks made after the lines were read.
    [[noreturn]] void refuseAt(int line, int column, const QString& reason, int position = 0) const;
    // Refuses the whole file (an empty file, a missing header).
    [[noreturn]] void refuseFile(const QString& reason) const;

    // Refuses the line unless it has exactly `count` items.
    void expectItems(int count) const;
    // Refuses the line unless its items are `names` in this order (case-insensitive), blank
    // items after them allowed.
    void expectHeader(const QStringList& names) const;
    // The line just read as a header that names the file's columns: its items without the
    // blanks around them and without empty items at the end, which become the column names
    // of the messages.
    QStringList takeHeader();
    // True when the line's items are `names` in this order (case-insensitive, trailing
    // blanks allowed).
    bool isHeader(const QStringList& names) const;

    // Typed readings of item `column` (1-based); each refuses what it cannot read.
    // The text as written (quotes taken off).
    QString text(int column) const;
    // The text without blanks around it (full-width blanks too).
    QString trimmed(int column) const;
    // A whole number of at most `maxDigits` digits with an optional minus; nullopt when the
    // item is empty and not required.
    std::optional<long long> integer(int column, int maxDigits, bool required) const;
    // An integer within lo..hi (nullopt when empty and not required).
    std::optional<long long> integerIn(int column, long long lo, long long hi, bool required) const;
    // Whole yen, digits only with an optional minus, at most twelve digits; an empty item is
    // an empty Money.
    Money yen(int column) const;
    // A sub-account code of up to three digits, given back with three ("7" → "007"); empty
    // when the item is empty.
    QString subAccountCode(int column) const;

private:
    struct Source;
    QString where(int line, int column, int position) const;
    bool readRawLine(QByteArray* raw);
    QString decodeLine(const QByteArray& raw);
    void split(const QString& line);

    std::unique_ptr<Source> m_source;
    QString m_shownName;
    QString m_outcome;
    Limits m_limits;
    QStringList m_columnNames;
    FileEncoding m_encoding = FileEncoding::Cp932;
    bool m_encodingSettled = false;
    bool m_firstLine = true;
    bool m_lastLineEnded = true;
    bool m_requireLineEnds = false;
    int m_lineNumber = 0;
    int m_linesRead = 0;
    qint64 m_bytesRead = 0;
    std::vector<CsvItem> m_items;
};

// The header line of a file keyed by account code with columns of its own (code, 科目名 and
// columns such as A00…A20), read by `in` as its next line: the item of "code" and, for every
// other item but 科目名, the index of its heading in `columns` (case ignored). A heading met
// twice, a heading not in `columns` (refused with `unknownText`, whose %1 is the heading) and
// a missing code column are refused.
struct KeyedColumnsHeader {
    int codeItem = -1;
    std::vector<std::pair<int, int>> items; // (item, index in columns)
    int size = 0;                           // items on the header line
};
KeyedColumnsHeader readKeyedColumnsHeader(StrictCsvReader& in, const QStringList& columns,
                                          const QString& unknownText);

} // namespace k9
