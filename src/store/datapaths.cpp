// SPDX-License-Identifier: GPL-3.0-or-later
// The data path in HeadM and the fiscal-year folder list PathRec; see datapaths.h.
#include "store/datapaths.h"

#include "store/cp932.h"
#include "store/database.h"
#include "store/programheader.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/tabledefs.h"

namespace k9 {
namespace {
const QString kPathRec = QStringLiteral("PathRec");
constexpr int kPathWidth = 100; // HeadM.PathName1, CP932 bytes
} // namespace

QString normalizeDataPath(const QString& typed) {
    QString p = typed.trimmed();
    if (p.isEmpty())
        return p;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

bool storableDataPath(const QString& path) {
    return cp932::canEncode(path) && cp932::byteWidth(path) <= kPathWidth;
}

void storeDataPath(Session& session, const QString& path) {
    // Which fiscal year to open is a choice of the user, not a change of the books, so it is
    // stored in view-only mode too.
    Database::Exemption choice(session.hm);
    updateProgramHeader(session.hm, [&](ProgramHeader& h) { h.dataPath = path; });
}

void ensurePathRecTable(Database& hm) {
    if (!hm.tableExists(kPathRec))
        createTable(hm, tables::pathRec());
}

std::optional<int> pathRecNoForDataPath(Database& hm, const QString& dataPath) {
    std::optional<int> first;
    const QString wanted = normalizeDataPath(dataPath);
    auto st = hm.prepare(QStringLiteral("SELECT \"No\", \"データパス名\" FROM \"PathRec\" ORDER BY \"No\""));
    while (st.step()) {
        int no = static_cast<int>(st.integer(0));
        if (!first)
            first = no;
        if (!wanted.isEmpty() && normalizeDataPath(st.text(1)) == wanted)
            return no;
    }
    return first;
}

int appendPathRecRow(Database& hm) {
    Transaction tx(hm);
    int no = hm.scalar(QStringLiteral("SELECT COALESCE(MAX(\"No\"), 0) + 1 FROM \"PathRec\"")).toInt();
    hm.insertRow(kPathRec, {{QStringLiteral("No"), no}});
    tx.commit();
    return no;
}

void deletePathRecRow(Database& hm, int no) {
    hm.run(QStringLiteral("DELETE FROM \"PathRec\" WHERE \"No\" = ?1"), {no});
}

} // namespace k9
