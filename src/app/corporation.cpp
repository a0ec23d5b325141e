// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/corporation.h"

#include "store/database.h"
#include "store/programheader.h"
#include "store/session.h"
#include "store/textutil.h"

namespace k9 {

// With Ok, spaces are removed and an empty result returns false without storing anything. The
// session keeps the space-free name. With any other button the name check is skipped. Every true
// return stores the text exactly as typed in the program header.
bool registerCorporationName(Session& session, const QString& typed, CorporationNameButton button) {
    if (button == CorporationNameButton::Ok) {
        const QString name = removeSpaces(typed);
        if (name.isEmpty())
            return false;
        session.corporationName = name;
    }
    updateProgramHeader(session.hm, [&](ProgramHeader& h) { h.corporationName = typed; });
    return true;
}

} // namespace k9
