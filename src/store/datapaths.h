// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder's record of data folders: the data path kept in HeadM.PathName1 and the
// list of fiscal-year folders in PathRec (screen データパス名の記録). These are the rules the
// data-path screens and the roll-over into a new fiscal year share.
#pragma once

#include <QString>
#include <optional>

namespace k9 {

class Database;
struct Session;

// A data path as stored: blanks trimmed, '\' read as the folder separator (as in the
// screen's example "2007\"), and a trailing '/' added. Empty stays empty.
QString normalizeDataPath(const QString& typed);

// True when the path can be stored in HeadM.PathName1: CP932 text of at most 100 bytes.
bool storableDataPath(const QString& path);

// Stores a data path in HeadM.PathName1 (adding the HeadM row when there is none).
void storeDataPath(Session& session, const QString& path);

// Creates PathRec in the program folder when it is missing.
void ensurePathRecTable(Database& hm);

// The No of the first row whose データパス名 names `dataPath` (compared after
// normalizeDataPath); else the first row's No; nullopt when PathRec is empty.
std::optional<int> pathRecNoForDataPath(Database& hm, const QString& dataPath);

// "追　　加": appends a row numbered one above the last (1 for an empty list) and returns
// its No.
int appendPathRecRow(Database& hm);

// "削　　除": deletes the row numbered `no`.
void deletePathRecRow(Database& hm, int no);

} // namespace k9
