// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a batch verb reads its options: the options it takes are declared on a
// BatchOptions, parsed as every verb parses them (single-dash words are long options, no
// stray argument), and read with the checks and the Japanese messages the verbs share
// (--data, --unit, --file, --format and --out, dates and whole numbers). A read that fails
// has written its message to the error stream, and the verb returns kExitUsage.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

namespace k9 {

// The options several verbs take.
namespace batchoption {
QCommandLineOption data();                                                           // --data PATH
QCommandLineOption unit(const QString& help);                                        // --unit N
QCommandLineOption file(const QString& help);                                        // --file F
QCommandLineOption out(const QString& help);                                         // --out FILE
QCommandLineOption format();                                                         // --format csv|pdf|xlsx
QCommandLineOption value(const char* name, const char* help, const char* valueName); // --name VALUE
} // namespace batchoption

class BatchOptions {
public:
    explicit BatchOptions(QTextStream& err);

    BatchOptions& add(const QCommandLineOption& option);
    BatchOptions& add(const QList<QCommandLineOption>& options);

    // Parses the verb's arguments (they start with the verb itself). A parse error (an
    // unknown option, a missing value) or a stray argument is written to err: false.
    bool parse(const QStringList& args);

    QCommandLineParser& parser() { return m_parser; }
    const QCommandLineParser& parser() const { return m_parser; }
    bool isSet(const QString& name) const { return m_parser.isSet(name); }
    bool isSet(const QCommandLineOption& option) const { return m_parser.isSet(option); }
    QString value(const QString& name) const { return m_parser.value(name); } // as typed
    QString trimmed(const QString& name) const { return m_parser.value(name).trimmed(); }

    // Writes a refusal the verb words itself to err; always false.
    bool refuse(const QString& message) const;
    // True when every named option has a value that is not blank; else `message` on err.
    bool require(const QStringList& names, const QString& message) const;
    // --unit as a number lowest..highest, given or not: "--unit N（会計番号 lowest～highest）を
    // 指定してください。" on err when it is missing, not a number or outside.
    std::optional<int> unit(int lowest, int highest) const;
    // A date YYYY-MM-DD of the option, or `fallback` when it is not given; a malformed date is
    // refused with "--name YYYY-MM-DD の日付が正しくありません: value".
    std::optional<QDate> date(const QString& name, const QDate& fallback) const;

private:
    QCommandLineParser m_parser;
    QTextStream& m_err;
};

} // namespace k9
