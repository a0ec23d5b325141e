// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batchoptions.h"

#include <QTextStream>

namespace k9 {

namespace batchoption {

QCommandLineOption data() {
    return {QStringLiteral("data"), QStringLiteral("data folder"), QStringLiteral("PATH")};
}

QCommandLineOption unit(const QString& help) {
    return {QStringLiteral("unit"), help, QStringLiteral("N")};
}

QCommandLineOption file(const QString& help) {
    return {QStringLiteral("file"), help, QStringLiteral("F")};
}

QCommandLineOption out(const QString& help) {
    return {QStringLiteral("out"), help, QStringLiteral("FILE")};
}

QCommandLineOption format() {
    return {QStringLiteral("format"), QStringLiteral("csv, pdf or xlsx"), QStringLiteral("csv|pdf|xlsx")};
}

QCommandLineOption value(const char* name, const char* help, const char* valueName) {
    return {QString::fromLatin1(name), QString::fromUtf8(help), QString::fromLatin1(valueName)};
}

} // namespace batchoption

BatchOptions::BatchOptions(QTextStream& err) : m_err(err) {
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

BatchOptions& BatchOptions::add(const QCommandLineOption& option) {
    m_parser.addOption(option);
    return *this;
}

BatchOptions& BatchOptions::add(const QList<QCommandLineOption>& options) {
    m_parser.addOptions(options);
    return *this;
}

bool BatchOptions::parse(const QStringList& args) {
    if (!m_parser.parse(args))
        return refuse(m_parser.errorText());
    if (!m_parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("余分な引数があります: ") + m_parser.positionalArguments().join(' '));
    return true;
}

bool BatchOptions::refuse(const QString& message) const {
    m_err << message << '\n';
    return false;
}

bool BatchOptions::require(const QStringList& names, const QString& message) const {
    for (const QString& name : names)
        if (trimmed(name).isEmpty())
            return refuse(message);
    return true;
}

std::optional<int> BatchOptions::unit(int lowest, int highest) const {
    bool ok = false;
    const int n = value(QStringLiteral("unit")).toInt(&ok);
    if (!isSet(QStringLiteral("unit")) || !ok || n < lowest || n > highest) {
        refuse(QStringLiteral("--unit N（会計番号 %1～%2）を指定してください。").arg(lowest).arg(highest));
        return std::nullopt;
    }
    return n;
}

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
