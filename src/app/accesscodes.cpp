// SPDX-License-Identifier: GPL-3.0-or-later
// Access codes of the units and the rights switch; see accesscodes.h.
#include "app/accesscodes.h"

#include "store/database.h"
#include "store/programheader.h"
#include "store/session.h"

namespace k9 {

// The grid shows three columns in this order: code, Bumonmei and F2. Only code has false as its
// third value. code and F2 take the digits-only input hint.
std::vector<GridColumn> accessCodeColumns() {
    return {{QStringLiteral("code"), QStringLiteral("コード"), false, Qt::ImhDigitsOnly},
            {QStringLiteral("Bumonmei"), QStringLiteral("会計の名称"), true, Qt::ImhNone},
            {QStringLiteral("F2"), QStringLiteral("*****"), true, Qt::ImhDigitsOnly}};
}

QString accessCodeRowFilter() {
    // Rows whose code is 0 or below are kept out of the grid.
    return QStringLiteral("\"code\" > 0");
}

int loadRightsMode(Database& hm) {
    return readProgramHeader(hm).rightsMode;
}

// The header row is written first. If updateProgramHeader raises, session.rightsMode keeps its old
// value.
void saveRightsMode(Session& session, int mode) {
    updateProgramHeader(session.hm, [&](ProgramHeader& h) { h.rightsMode = mode; });
    session.rightsMode = mode;
}

} // namespace k9
