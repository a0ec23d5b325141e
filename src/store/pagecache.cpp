// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/pagecache.h"

#include "store/database.h"

#include <sqlite3.h>

namespace k9 {

PageCacheScope::PageCacheScope(Database& db, int kibibytes) : m_db(db) {
    m_previous = db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    db.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kibibytes));
}

PageCacheScope::~PageCacheScope() {
    // Without raising: the scope may end while an error unwinds.
    if (m_db.isOpen())
        sqlite3_exec(m_db.handle(),
                     QStringLiteral("PRAGMA cache_size=%1").arg(m_previous).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
}

} // namespace k9
