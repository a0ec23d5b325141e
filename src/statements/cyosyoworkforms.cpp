// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/cyosyoworkforms.h"

#include "store/errors.h"

namespace k9 {

std::vector<ReportTable> cyosyoWorkFormReports(const CyosyoContext&, const CyosyoSettings&, int) {
    throw K9Error(QStringLiteral("この書式はまだ印刷できません。"));
}

} // namespace k9
