// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/reportheader.h"

#include "store/captions.h"
#include "store/database.h"
#include "store/programheader.h"
#include "store/session.h"
#include "store/yearheader.h"

namespace k9 {

// The session's names are set first, and the work Head overrides each one it stores non-empty.
ReportHeader unitReportHeader(Session& session, const QString& title) {
    ReportHeader h;
    h.title = title;
    h.corporationLabel = session.corporationLabel;
    h.unitLabel = session.unitLabel;
    h.corporationName = session.corporationName;
    h.unitName = session.currentUnitName;
    if (h.corporationName.trimmed().isEmpty())
        h.corporationName = readProgramHeader(session.hm).corporationName.trimmed();
    // Without an open work database holding a stored year header, the header keeps empty period
    // captions and seals.
    if (!session.www.isOpen() || !hasYearHeader(session.www))
        return h;
    const YearHeader work = readYearHeader(session.www);
    if (!work.stored)
        return h;
    const QDate start = work.fiscalYearStart;
    // The work Head's fiscal-year start is used when valid, else the session's.
    const HeaderCaptions captions = headerCaptions(session, start.isValid() ? start : session.fiscalYearStart,
                                                   work.periodFrom, work.periodTo, false);
    h.periodFrom = captions.from;
    h.periodTo = captions.to;
    if (!work.corporationName.trimmed().isEmpty())
        h.corporationName = work.corporationName.trimmed();
    if (!work.facilityName.trimmed().isEmpty())
        h.unitName = work.facilityName.trimmed();
    // All five seal captions are copied trimmed, so blank ones become empty.
    for (std::size_t i = 0; i < 5; ++i)
        h.seals[i] = work.seals[i].trimmed();
    return h;
}

QString adjustingModeMark(int adjustingMode) {
    if (adjustingMode == 1)
        return QStringLiteral(" 【整理伝票を除く】");
    if (adjustingMode == 2)
        return QStringLiteral(" 【整理伝票のみ】");
    // Mode 0 and any value other than 1 or 2 add no mark.
    return QString();
}

} // namespace k9
