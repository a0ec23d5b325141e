// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batchoptions.h"

#include <QTextStream>
#include <algorithm>

namespace k9 {
namespace {

// Where the synopsis of a verb is broken, and how a continued line and a help text are set in.
constexpr int kSynopsisWidth = 96;
// A continued synopsis line starts with this run of spaces, and the spaces count toward
// kSynopsisWidth like any other text on that line.
const QString kContinued = QStringLiteral("       ");
// Help text starts at this column. A head that, with its two-space indent, is this wide or wider
// gets its help on the next line, indented to the column.
constexpr int kHelpColumn = 28;

// Only these three exact words count, so "--h" or "--HELP" are not help words.
bool isHelp(const QString& arg) {
    return arg == QLatin1String("--help") || arg == QLatin1String("-help") || arg == QLatin1String("-h");
}

} // namespace

// Returns a changed copy, so an option from a shared factory such as batchoption::format() is
// never altered when one verb chains .needed(false) on it.
BatchOption BatchOption::needed(bool on) const {
    BatchOption o = *this;
    o.required = on;
    return o;
}

BatchOption BatchOption::described(const QString& text) const {
    BatchOption o = *this;
    o.help = text;
    return o;
}

// For example, name "unit" with valueName "N" gives "--unit N" when required and "[--unit N]" when
// optional; a switch named "x" gives "[--x]".
QString BatchOption::synopsis() const {
    QString s = QStringLiteral("--") + name;
    if (!valueName.isEmpty())
        s += QLatin1Char(' ') + valueName;
    return required ? s : QLatin1Char('[') + s + QLatin1Char(']');
}

namespace batchoption {

// The braces fill the fields in declaration order (name, valueName, help, required), so choices
// stays empty and any value is taken.
BatchOption data() {
    return {QStringLiteral("data"), QStringLiteral("PATH"),
            QStringLiteral("データフォルダ（相対パスはプログラムフォルダから）"), true};
}

BatchOption unit(const QString& help) {
    return {QStringLiteral("unit"), QStringLiteral("N"), help, true};
}

BatchOption file(const QString& help) {
    return {QStringLiteral("file"), QStringLiteral("F"), help, true};
}

BatchOption out(const QString& help) {
    return {QStringLiteral("out"), QStringLiteral("FILE"), help, true};
}

BatchOption format() {
    return choice("format", {QStringLiteral("csv"), QStringLiteral("pdf"), QStringLiteral("xlsx")},
                  QStringLiteral("書き出す形式"));
}

BatchOption value(const char* name, const char* valueName, const QString& help) {
    return {QString::fromLatin1(name), QString::fromLatin1(valueName), help, true};
}

BatchOption choice(const char* name, const QStringList& choices, const QString& help) {
    // The choices joined by '|' become the valueName, so the synopsis and help show "--name A|B";
    // the stored list is what parse checks values against.
    return {QString::fromLatin1(name), choices.join(QLatin1Char('|')), help, true, choices};
}

// An empty valueName is what marks a switch: parse refuses "--name=…" for it and never consumes
// the next word.
BatchOption flag(const char* name, const QString& help) {
    return {QString::fromLatin1(name), QString(), help, false};
}

BatchOption zeroLines() {
    return choice("zero-lines", {QStringLiteral("all"), QStringLiteral("nonzero")},
                  QStringLiteral("０円の科目：all 印刷する、nonzero 印刷しない（省略時は印刷設定のとおり）"))
        .optional();
}

} // namespace batchoption

// parse accepts only "all" or "nonzero" here, so any non-empty value other than "all" is
// "nonzero". A blank value would already have been refused as outside the choices, so nullopt
// means the option was not given.
std::optional<int> zeroLinesChoice(const BatchOptions& options) {
    const QString v = options.trimmed(QStringLiteral("zero-lines"));
    if (v.isEmpty())
        return std::nullopt;
    return v == QLatin1String("all") ? 0 : 1;
}

// Wraps greedily. "totals --data PATH" is 18 characters, and adding " --unit N" makes 27, which
// stays on the line. A part goes to a new continued line only when line + space + part would
// exceed 96. A part longer than the width is placed whole, never split.
QString verbSynopsis(const QString& verb, const BatchOptionList& options) {
    QStringList lines{verb};
    for (const BatchOption& o : options) {
        const QString part = o.synopsis();
        if (lines.last().size() + 1 + part.size() > kSynopsisWidth)
            lines << kContinued + part;
        else
            lines.last() += QLatin1Char(' ') + part;
    }
    return lines.join(QLatin1Char('\n'));
}

QString verbHelp(const QString& verb, const QString& description, const BatchOptionList& options) {
    QStringList lines{QStringLiteral("usage: k9 [--appdir DIR] batch ") + verbSynopsis(verb, options),
                      QStringLiteral("  ") + description};
    lines << QStringLiteral("options:");
    auto add = [&lines](QString head, const QString& help) {
        head = QStringLiteral("  ") + head;
        // "  --data PATH" is 13 characters and is padded to 28 before its help. A head of 28 or
        // more characters is put on a line of its own.
        if (head.size() >= kHelpColumn)
            lines << head << QString(kHelpColumn, QLatin1Char(' ')) + help;
        else
            lines << head.leftJustified(kHelpColumn) + help;
    };
    for (const BatchOption& o : options) {
        QString head = QStringLiteral("--") + o.name;
        if (!o.valueName.isEmpty())
            head += QLatin1Char(' ') + o.valueName;
        add(head, o.required ? o.help + QStringLiteral("（必須）") : o.help);
    }
    // --help is never in the declared list, so parse would refuse it as unknown; asksForHelp is
    // what recognises it.
    add(QStringLiteral("--help"), QStringLiteral("この説明を表示します"));
    return lines.join(QLatin1Char('\n'));
}

BatchOptions::BatchOptions(QTextStream& err, BatchOptionList declared)
    : m_declared(std::move(declared)), m_err(err) {}

bool BatchOptions::isHelpWord(const QString& arg) {
    return isHelp(arg);
}

// Starts at 1 to skip the verb. The word after a declared option that takes a value is skipped as
// that value, so in "--out -h" the "-h" is a file name, not a help request.
bool BatchOptions::asksForHelp(const QStringList& args) const {
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (isHelp(arg))
            return true;
        // Plain words and "--name=VALUE" carry no separate value word, so there is nothing further
        // to skip.
        if (!arg.startsWith(QLatin1Char('-')) || arg.contains(QLatin1Char('=')))
            continue;
        const BatchOption* option = find(arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1));
        if (option && !option->valueName.isEmpty())
            ++i; // its value
    }
    return false;
}

// Linear search by exact name. The pointer points into m_declared, which is not changed after
// construction.
const BatchOption* BatchOptions::find(const QString& name) const {
    const auto it = std::find_if(m_declared.begin(), m_declared.end(),
                                 [&name](const BatchOption& o) { return o.name == name; });
    return it == m_declared.end() ? nullptr : &*it;
}

// Clears earlier values, so the object can parse again. The first bad option stops parsing at
// once. Stray words are gathered and refused only after every option has passed. Missing required
// options are checked last.
bool BatchOptions::parse(const QStringList& args) {
    m_values.clear();
    const QString verb = args.value(0);
    QStringList stray;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Everything after "--" is stray, so "--" followed by anything is refused. "--" as the
        // last word is accepted.
        if (arg == QLatin1String("--")) {
            stray << args.mid(i + 1);
            break;
        }
        // A lone "-" is stray, not an option.
        if (!arg.startsWith(QLatin1Char('-')) || arg.size() < 2) {
            stray << arg;
            continue;
        }
        // "--unit=3" gives word "unit=3", equals 4, name "unit" and value "3". "-unit 3" gives the
        // same name.
        const QString word = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? word : word.left(equals);
        // Messages always show the "--" spelling, even when "-name" was typed.
        const QString typed = QStringLiteral("--") + name;
        const BatchOption* option = find(name);
        if (!option)
            return refuse(QStringLiteral("%1 は %2 のオプションではありません。").arg(typed, verb));
        // Catches the same option given twice, including once as "-name" and once as "--name".
        if (isSet(name))
            return refuse(QStringLiteral("%1 が2回指定されています。1回だけ指定してください。").arg(typed));
        QString value;
        if (option->valueName.isEmpty()) {
            if (equals >= 0)
                return refuse(QStringLiteral("%1 は値をとりません: %2").arg(typed, arg));
        } else if (equals >= 0) {
            value = word.mid(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"))) {
            value = args[++i];
        } else {
            return refuse(QStringLiteral("%1 の後に値（%2）がありません。").arg(typed, option->valueName));
        }
        // Only the trimmed value is checked, so " all " passes, but the value is stored untrimmed;
        // readers use trimmed().
        if (!option->choices.isEmpty() && !option->choices.contains(value.trimmed()))
            return refuse(QStringLiteral("%1 は %2 のいずれかで指定してください。指定された値: %3")
                              .arg(typed, option->choices.join(QStringLiteral("、")), value));
        m_values.emplace(name, value);
    }
    if (!stray.isEmpty())
        return refuse(QStringLiteral("余分な引数があります: ") + stray.join(QLatin1Char(' ')));
    for (const BatchOption& o : m_declared)
        if (o.required && !isSet(o.name))
            return refuse(QStringLiteral("--%1 %2 を指定してください。").arg(o.name, o.valueName));
    return true;
}

QString BatchOptions::value(const QString& name) const {
    const auto it = m_values.find(name);
    return it == m_values.end() ? QString() : it->second;
}

// Writes the message and a newline and returns false, so a caller can write `return refuse(...)`.
bool BatchOptions::refuse(const QString& message) const {
    m_err << message << '\n';
    return false;
}

// A value that is given but blank or whitespace counts as missing. The check stops at the first
// such name.
bool BatchOptions::require(const QStringList& names, const QString& message) const {
    for (const QString& name : names)
        if (trimmed(name).isEmpty())
            return refuse(message);
    return true;
}

// The same message covers missing, non-numeric and out-of-range values. With 1..19, "--unit 0" is
// refused. An empty value fails toInt as well.
std::optional<int> BatchOptions::unit(int lowest, int highest) const {
    bool ok = false;
    const int n = trimmed(QStringLiteral("unit")).toInt(&ok);
    if (!isSet(QStringLiteral("unit")) || !ok || n < lowest || n > highest) {
        refuse(QStringLiteral("--unit N（会計番号 %1～%2）を指定してください。").arg(lowest).arg(highest));
        return std::nullopt;
    }
    return n;
}

// The fallback is returned without the range check, so a caller can pass a value outside
// lowest..highest (such as 0) to mean "not given". A value that was given but is blank fails toInt
// and is refused.
std::optional<int> BatchOptions::integer(const QString& name, int lowest, int highest, int fallback,
                                         const QString& message) const {
    if (!isSet(name))
        return fallback;
    bool ok = false;
    const int n = trimmed(name).toInt(&ok);
    if (!ok || n < lowest || n > highest) {
        refuse(message);
        return std::nullopt;
    }
    return n;
}

// Only ISO YYYY-MM-DD is accepted. The message repeats the value as typed. The fallback may be a
// null QDate.
std::optional<QDate> BatchOptions::date(const QString& name, const QDate& fallback) const {
    if (!isSet(name))
        return fallback;
    const QDate d = QDate::fromString(trimmed(name), Qt::ISODate);
    if (!d.isValid()) {
        refuse(QStringLiteral("--%1 YYYY-MM-DD の日付が正しくありません: %2").arg(name, value(name)));
        return std::nullopt;
    }
    return d;
}

} // namespace k9
