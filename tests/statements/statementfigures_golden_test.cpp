// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the demo corporation's statements, for the whole corporation (unit 0) and
// each unit, after a full-year run: every amount of every line, compared as numbers with the
// figures kept in tests/statements/golden/demo_figures.csv. Printouts may change how a line
// is named, signed, bracketed or left out; the figures themselves must never change. A line
// the chart gains (a result line the statements print) may be added, but no figure of an
// existing line may move.
#include "app/batchtotals.h"
#include "statements/statements.h"
#include "store/money.h"
#include "support/demobatch.h"
#include "support/golden.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>
#include <map>

namespace k9::test {
namespace {

constexpr const char* kFigures = "statements/golden/demo_figures.csv";

// Lines the chart has gained since the figures were kept: result lines whose figures the
// engine computes from lines already there.
const QSet<QString> kAddedLines = {QStringLiteral("他会計振替前当期一般正味財産増減額")};

QString amountText(const Money& m) {
    return m.isEmpty() ? QString() : QString::number(m.raw());
}

// One line's key (unit, statement, code or SNo, name) and its figures.
std::map<QString, QString> demoFigures(DemoBooks& books) {
    std::map<QString, QString> out;
    for (int unit = 0; unit <= books.demo.units; ++unit) {
        selectBatchUnit(books.session, unit);
        runTotals(books.session, books.fiscalYear());
        const Statements st = loadStatements(books.session.www);
        for (int k = 0; k < kStatementCount; ++k) {
            for (const StatementLine& l : st.of(static_cast<StatementKind>(k))) {
                const QString key = QStringLiteral("%1,%2,%3,%4")
                                        .arg(unit)
                                        .arg(k)
                                        .arg(k == 2 ? QString::number(l.sNo) : l.code, l.name.trimmed());
                QStringList values = {amountText(l.initialBudget), amountText(l.budget),
                                      amountText(l.opening),       amountText(l.before),
                                      amountText(l.debit),         amountText(l.credit),
                                      amountText(l.closing),       amountText(l.variance)};
                for (const Money& c : l.corrections)
                    values << amountText(c);
                out[key] = values.join(QChar(u','));
            }
        }
    }
    return out;
}

TEST(StatementFigures, DemoFiguresAreThoseKept) {
    DemoBooks books;
    const std::map<QString, QString> now = demoFigures(books);
    const QString path = goldenPath(QString::fromUtf8(kFigures));
    if (updatingGoldens()) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream s(&f);
        for (const auto& [key, values] : now)
            s << key << ',' << values << '\n';
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    std::map<QString, QString> kept;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QChar(u'\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QChar(u','));
        ASSERT_GE(parts.size(), 4);
        kept[parts.mid(0, 4).join(QChar(u','))] = parts.mid(4).join(QChar(u','));
    }
    ASSERT_FALSE(kept.empty());
    for (const auto& [key, values] : kept) {
        const auto it = now.find(key);
        ASSERT_NE(it, now.end()) << "line gone: " << key.toStdString();
        EXPECT_EQ(it->second.toStdString(), values.toStdString()) << key.toStdString();
    }
    for (const auto& [key, values] : now) {
        if (!kept.count(key)) {
            EXPECT_TRUE(kAddedLines.contains(key.section(QChar(u','), 3)))
                << "line added: " << key.toStdString();
        }
    }
}

} // namespace
} // namespace k9::test
