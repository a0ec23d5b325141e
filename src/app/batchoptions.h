// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a batch verb reads its options. Every verb declares the options it takes once,
// as a list of BatchOption in its row of the verb table (batch.cpp); from that list come its
// synopsis and its --help text, and the parser refuses whatever the list does not hold. The
// parser takes "--name VALUE", "--name=VALUE" and the single-dash "-name" spelling, and
// refuses, in Japanese, an unknown option, an option given twice, a missing value, a value
// given to a switch, a value outside an option's fixed choices, a missing required option and
// a stray argument. The verb then reads the values with the checks and messages the verbs
// share (--unit, dates, whole numbers). Every refusal is written to the error stream, and the
// verb returns kExitUsage.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class QTextStream;

namespace k9 {

// One option of a verb.
struct BatchOption {
    QString name;      // typed as --name
    QString valueName; // what the value looks like ("N", "PATH", "csv|pdf|xlsx"); empty: a switch
    QString help;      // one Japanese line for --help
    bool required = false;
    QStringList choices{}; // the only values taken (empty: any value); others are refused

    // The same option, required or optional.
    BatchOption needed(bool on = true) const;
    BatchOption optional() const { return needed(false); }
    // The same option with another --help line.
    BatchOption described(const QString& text) const;
    // "--name VALUE", "--name" for a switch; in brackets when optional.
    QString synopsis() const;
};
using BatchOptionList = std::vector<BatchOption>;

// The options several verbs take (required unless `optional()` is asked for).
namespace batchoption {
BatchOption data();                                                              // --data PATH
BatchOption unit(const QString& help);                                           // --unit N
BatchOption file(const QString& help);                                           // --file F
BatchOption out(const QString& help);                                            // --out FILE
BatchOption format();                                                            // --format csv|pdf|xlsx
BatchOption value(const char* name, const char* valueName, const QString& help); // --name VALUE
BatchOption choice(const char* name, const QStringList& choices, const QString& help); // --name A|B
BatchOption flag(const char* name, const QString& help); // --name, a switch without a value
// --zero-lines all|nonzero (optional): the statements' "０円の科目" for this run.
BatchOption zeroLines();
} // namespace batchoption

class BatchOptions;
// The "０円の科目" of --zero-lines: 0 "印刷する" for all, 1 "印刷しない" for nonzero; nullopt
// when not given (the stored print setting applies).
std::optional<int> zeroLinesChoice(const BatchOptions& options);

// The verb's synopsis: its name and every option ("totals --data PATH … [--adjusting 0|1|2]").
QString verbSynopsis(const QString& verb, const BatchOptionList& options);
// The --help text of one verb: its synopsis, its description, and one line per option.
QString verbHelp(const QString& verb, const QString& description, const BatchOptionList& options);

class BatchOptions {
public:
    BatchOptions(QTextStream& err, BatchOptionList declared);

    // Parses the verb's arguments (they start with the verb itself). Every refusal described
    // above is written to err: false.
    bool parse(const QStringList& args);
    // True when the verb's arguments (they start with the verb) hold --help (or -h) where an
    // option stands, not as the value of another: the verb is not run, its help is shown.
    bool asksForHelp(const QStringList& args) const;
    // True for "--help", "-help" and "-h".
    static bool isHelpWord(const QString& arg);

    const BatchOptionList& declared() const { return m_declared; }
    bool isSet(const QString& name) const { return m_values.count(name) > 0; }
    QString value(const QString& name) const; // as typed; empty when not given
    QString trimmed(const QString& name) const { return value(name).trimmed(); }
    QTextStream& errorStream() const { return m_err; }

    // Writes a refusal the verb words itself to err; always false.
    bool refuse(const QString& message) const;
    // True when every named option has a value that is not blank; else `message` on err.
    bool require(const QStringList& names, const QString& message) const;
    // --unit as a number lowest..highest, given or not: "--unit N（会計番号 lowest～highest）を
    // 指定してください。" on err when it is missing, not a number or outside.
    std::optional<int> unit(int lowest, int highest) const;
    // A whole number lowest..highest of the option, or `fallback` when it is not given;
    // `message` on err when it is not such a number.
    std::optional<int> integer(const QString& name, int lowest, int highest, int fallback,
                               const QString& message) const;
    // A date YYYY-MM-DD of the option, or `fallback` when it is not given; a malformed date is
    // refused with "--name YYYY-MM-DD の日付が正しくありません: value".
    std::optional<QDate> date(const QString& name, const QDate& fallback) const;

private:
    const BatchOption* find(const QString& name) const;

    BatchOptionList m_declared;
    std::map<QString, QString> m_values;
    QTextStream& m_err;
};

} // namespace k9
