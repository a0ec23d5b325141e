// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of units when the vouchers of the total are printed: the units that take part
// in the total (BUMON F1 = 1) among the register's units that hold data (subtotal columns,
// F1 2 or 3, are not offered), and whether the common lines apportioned over the units are
// printed too (自動按分伝票も含む, kept in Session::includeAllocatedVouchers).
#pragma once

#include <QString>
#include <vector>

namespace k9 {

class Database;
struct Session;

struct PrintUnitRow {
    int code = 0;
    QString name;   // Bumonmei as stored
    QString choice; // F1 as shown: "1", "0" or blank
};

// The caption line and the check box's text of the dialog.
QString printUnitsCaption();
QString includeAllocatedText();

// The register's named units 1 … 19 whose F1 is neither 2 nor 3, in code order.
std::vector<PrintUnitRow> loadPrintUnits(Database& aaa);

// Stores the typed 選択 of a listed unit in F1: "1" (half- or full-width) puts the unit in
// the total, "0" or blank takes it out. Anything else raises ConversionError with the reason;
// a unit that is not listed raises K9Error. Nothing is stored then.
void setPrintUnitChoice(Database& aaa, int code, const QString& typed);

// On close: the check box becomes IncludeAllocatedVouchers.
void closePrintUnits(Session& session, bool includeAllocated);

} // namespace k9
