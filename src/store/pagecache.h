// SPDX-License-Identifier: GPL-3.0-or-later
// A larger SQLite page cache on a connection for the length of one bulk write, so that the
// pages of the tables and indexes it touches stay in memory instead of spilling to the file
// and being read back; the previous size is restored when the scope ends.
#pragma once

namespace k9 {

class Database;

class PageCacheScope {
public:
    PageCacheScope(Database& db, int kibibytes);
    ~PageCacheScope();
    PageCacheScope(const PageCacheScope&) = delete;
    PageCacheScope& operator=(const PageCacheScope&) = delete;

private:
    Database& m_db;
    long long m_previous = 0;
};

} // namespace k9
