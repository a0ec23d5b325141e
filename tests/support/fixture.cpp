// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fixture.h"

#include "store/database.h"
#include "store/schema.h"

#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

namespace k9::test {

TempFolders::TempFolders() {
    // This fails at once when the temporary folder cannot be made, so no test runs on an empty
    // path.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

SessionFixture::SessionFixture(bool createSchemas) {
    session.appDir = folders.appDir();
    session.workDir = session.appDir + "WKData/";
    session.dataPath = "2015/";
    // The program folder is opened and HeadM created before connectDatabases. With createSchemas
    // false, the data and work folders are left without tables, for tests that build an older
    // shape themselves.
    session.openProgramFolder();
    createTable(session.hm, tables::headM());
    session.connectDatabases();
    if (createSchemas) {
        programFolderSchema(session.hm);
        dataFolderSchema(session.aaa);
        workFolderSchema(session.www);
    }
}

QStringList queryRows(Database& db, const QString& sql) {
    QStringList rows;
    Statement st = db.prepare(sql);
    while (st.step()) {
        QStringList values;
        for (int i = 0; i < st.columnCount(); ++i)
            values << (st.isNull(i) ? QStringLiteral("∅") : st.text(i));
        rows << values.join('|');
    }
    return rows;
}

QStringList tableRows(Database& db, const QStringList& tables) {
    QStringList rows;
    for (const QString& table : tables)
        rows << queryRows(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteId(table)));
    return rows;
}

QString pdfText(const QString& file) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // It waits at most 30 seconds and returns whatever was printed by then.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace k9::test
