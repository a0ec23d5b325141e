// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/golden.h"

#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace k9::test {

QString goldenPath(const QString& name) {
    // Golden files live under the tests folder fixed at build time, so a name resolves the same
    // way from any working folder.
    return QDir(QStringLiteral(K9_TESTS_DIR)).filePath(name);
}

namespace {

GoldenResult writeGolden(const QString& path, const QByteArray& bytes) {
    // Parent folders are made first so that a new golden in a new subfolder can be written; a
    // short write counts as a failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {false, QStringLiteral("cannot write the golden %1").arg(path)};
    return {true, QStringLiteral("golden written: %1").arg(path)};
}

// The first line where two texts differ, with both lines.
QString firstDifference(const QString& expected, const QString& actual) {
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        if (e.value(i) != a.value(i))
            return QStringLiteral("line %1\n  golden: %2\n  actual: %3")
                .arg(i + 1)
                .arg(e.value(i), a.value(i));
    }
    // This is reached when the bytes differ but decode to the same lines.
    return QStringLiteral("(same lines, different bytes)");
}

void renderPng(const QString& name, const QString& pdf) {
    const QString folder = qEnvironmentVariable("K9_GOLDEN_PNG");
    // PNG pages are made only when K9_GOLDEN_PNG names a folder. A name such as "a/b" becomes the
    // stem "a_b" inside that folder, rendered at 80 dots per inch.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString stem = QDir(folder).filePath(QString(name).replace(QLatin1Char('/'), QLatin1Char('_')));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), pdf, stem});
}

} // namespace

bool updatingGoldens() {
    // Only the exact value "1" turns update mode on.
    return qEnvironmentVariable("K9_UPDATE_GOLDEN") == QLatin1String("1");
}

GoldenResult compareGolden(const QString& name, const QByteArray& actual) {
    const QString path = goldenPath(name);
    // In update mode the actual bytes become the golden and no comparison is made, so the result
    // reports only the write.
    if (updatingGoldens())
        return writeGolden(path, actual);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("missing golden %1 (run `make golden` and review the diff)").arg(path)};
    const QByteArray expected = f.readAll();
    // The comparison is on bytes; the decoded text serves only the message.
    if (expected == actual)
        return {true, {}};
    return {false, QStringLiteral("%1 differs at %2")
                       .arg(name, firstDifference(QString::fromUtf8(expected), QString::fromUtf8(actual)))};
}

GoldenResult comparePdfGolden(const QString& name, const QString& pdfFile) {
    // PNG rendering comes first, so the pictures exist even when the text check fails.
    renderPng(name, pdfFile);
    const QString text = pdfText(pdfFile);
    // Empty text, whether from a missing tool or a PDF with no text, is a failure here, not a
    // skip.
    if (text.isEmpty())
        return {false,
                QStringLiteral("no text from %1: is pdftotext installed (scripts/deps.sh)?").arg(pdfFile)};
    const QString path = goldenPath(name);
    if (updatingGoldens())
        return writeGolden(path, text.toUtf8());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("missing golden %1 (run `make golden` and review the diff)").arg(path)};
    const QString expected = QString::fromUtf8(f.readAll());
    const QStringList expectedPages = expected.split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so the split has one piece more than there are
    // pages: three pages give four pieces, hence the minus one in the message.
    const QStringList actualPages = text.split(QLatin1Char('\f'));
    if (expectedPages.size() != actualPages.size())
        return {false, QStringLiteral("%1: %2 pages, the golden has %3")
                           .arg(name)
                           .arg(actualPages.size() - 1)
                           .arg(expectedPages.size() - 1)};
    // Pages are compared one by one, so the message names the first differing page and the line
    // within it.
    for (qsizetype p = 0; p < expectedPages.size(); ++p)
        if (expectedPages[p] != actualPages[p])
            return {false, QStringLiteral("%1 page %2 differs at %3")
                               .arg(name)
                               .arg(p + 1)
                               .arg(firstDifference(expectedPages[p], actualPages[p]))};
    return {true, {}};
}

} // namespace k9::test
