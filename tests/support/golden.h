// SPDX-License-Identifier: GPL-3.0-or-later
// Golden reports: a report's CSV compared byte for byte, and its PDF compared page by page
// through the text of `pdftotext -layout` and its page count, with files kept beside the
// tests (tests/<subsystem>/golden/). A missing golden fails. The goldens are only rewritten by
// the explicit update command (`make golden`, which runs the golden tests with
// K9_UPDATE_GOLDEN=1); its diff is reviewed before it is committed. With K9_GOLDEN_PNG set to
// a folder, every compared PDF is also rendered there as PNG pages, for looking at.
#pragma once

#include <QByteArray>
#include <QString>

namespace k9::test {

struct GoldenResult {
    bool ok = false;
    QString message; // what differs, or why the golden could not be read
};

// `name` is relative to the tests folder ("reports/golden/trialbalance.csv").
GoldenResult compareGolden(const QString& name, const QByteArray& actual);

// The PDF's text through pdftotext -layout; pages end with '\f'.
GoldenResult comparePdfGolden(const QString& name, const QString& pdfFile);

// The path of a file kept beside the tests (`name` as for compareGolden).
QString goldenPath(const QString& name);

// True when the run rewrites the goldens instead of comparing.
bool updatingGoldens();

} // namespace k9::test
