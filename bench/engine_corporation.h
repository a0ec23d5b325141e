// SPDX-License-Identifier: GPL-3.0-or-later
// A generated corporation for the engine benchmarks: a program folder with the standard
// chart template, three (or more) accounting units with opening balances, budgets and allocation
// percentages, and a year's journal of a chosen size with common, adjusting, unsettled,
// sub-account and split lines.
#pragma once

#include "store/session.h"

#include <QTemporaryDir>
#include <memory>

namespace k9::bench {

struct CorporationShape {
    int journalLines = 100000;
    // Share of the journal's lines, in percent, posted to unit 1 and as common lines; the
    // rest is split between units 2 and 3.
    int unit1Percent = 50;
    int commonPercent = 20;
    // The accounting units 1..units; the lines not posted to unit 1 or as common lines are
    // spread over units 2..units (with a single unit, they are unit 1's as well).
    int units = 3;
};

class Corporation {
public:
    explicit Corporation(const CorporationShape& shape);
    Session& session() { return m_session; }
    int journalLines() const { return m_shape.journalLines; }

private:
    void buildChart();
    void setUnitFigures();
    void writeJournal();

    CorporationShape m_shape;
    QTemporaryDir m_dir;
    Session m_session;
};

} // namespace k9::bench
