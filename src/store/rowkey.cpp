// SPDX-License-Identifier: GPL-3.0-or-later
// A stored row's key is SQLite's rowid: every table of the three folders has one (none is
// made WITHOUT ROWID), and it also gives the order the rows were added in.
#include "store/rowkey.h"

namespace k9 {

QString rowKeyColumn() {
    return QStringLiteral("rowid");
}

QString rowKeyIs(int parameter) {
    return QStringLiteral("rowid=?%1").arg(parameter);
}

QString insertionOrder() {
    return QStringLiteral("rowid");
}

} // namespace k9
