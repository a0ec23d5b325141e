// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder's one-row record HeadM (the corporation name, the data path, the
// rights mode, the passwords, …), read and written only through this pair, so every
// caller reads the same row and a missing row is made in one place.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace k9 {

class Database;

// The values of `columns` in the record, in order; invalid QVariants when the program
// folder has no record yet.
QVariantList readProgramHeader(Database& hm, const QStringList& columns);
QVariant readProgramHeader(Database& hm, const QString& column);

// Sets the columns of the record in one transaction, making the record when there is none.
void writeProgramHeader(Database& hm, const std::vector<std::pair<QString, QVariant>>& values);

} // namespace k9
