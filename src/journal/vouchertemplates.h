// SPDX-License-Identifier: GPL-3.0-or-later
// Voucher templates (雛型) in the work folder: headers in DMemH (number and name; numbers
// below 10000 are common, unit u's own are u×10000 + n) and lines in DMem (the journal
// columns with the account, sub-account and unit names). A template is registered from the
// voucher entry's buffer and read back into it, with or without the amounts.
#pragma once

#include "journal/voucherbuffer.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace k9 {
class Database;
}

namespace k9::journal {

inline constexpr int kUnitTemplateBase = 10000;

struct TemplateHeader {
    int id = 0;
    QString name;
};

// Creates DMemH and DMem when they are missing, and gives an empty DMemH template 1
// "一時記憶". Raises StoreError.
void ensureTemplateTables(Database& www);

// The headers in number order: every template (unit nullopt, "全体") or those of one unit
// ("部門別": u×10000 ≤ ID < (u+1)×10000).
std::vector<TemplateHeader> listTemplates(Database& www, std::optional<int> unit);

// The number a typed template number is stored under: below 10000 it becomes
// number + v×10000, v = 0 under "全体" and the unit under "部門別".
int storedTemplateNumber(int typed, bool byUnit, int unit);

// A cell of the template list edited in "登録" mode: the number as the row shows it, the
// number the row is stored under (0 for a new row) and whether the number column was edited.
struct TemplateListEdit {
    QString typedNumber;
    int storedId = 0;
    bool numberEdited = false;
};
// What the edit stores: `id` the header's number, or nullopt when the row's number is no
// whole number of 1 or more (nothing is stored then); `problem` the warning for a number
// typed that way ("雛型の番号は 1 以上の数字で入力してください。"), empty when there is none to
// show (a name typed in a row without a number). A typed number is stored as
// storedTemplateNumber gives it; a name edit keeps the row's stored number.
struct TemplateListOutcome {
    std::optional<int> id;
    QString problem;
};
TemplateListOutcome templateListEdit(const TemplateListEdit& edit, bool byUnit, int unit);

// Adds or renames a header (one transaction). Raises StoreError.
void saveTemplateHeader(Database& www, const TemplateHeader& header);
// Stores `header` in place of template `oldId` (a number changed in the list): the lines move
// to the new number and the old header goes, in one transaction. With oldId 0 or the same
// number it is saveTemplateHeader. Raises StoreError.
void renumberTemplate(Database& www, int oldId, const TemplateHeader& header);
// Deletes a header and its lines in one transaction.
void deleteTemplate(Database& www, int id);

// What the entry stores with each line besides the buffer: the voucher's unit and its name
// and the 整理/未決済 marks.
struct TemplateVoucher {
    int unit = 0;
    QString unitName;
    int adjusting = 0; // FlgU
    int unsettled = 0; // FlgV
};

// "登　録": replaces template `id`'s lines with the buffer's lines that carry an amount, each
// under its own line number, in one transaction. Returns the number of lines stored.
int registerTemplate(Database& www, int id, const VoucherBuffer& buffer, const TemplateVoucher& voucher);

// "選　択": the template's lines, in line order, become lines 1, 2, … of a new buffer (the
// rest empty); with withAmounts false every amount is left empty. `accountExists` tells
// whether an account code is still in the chart: lines whose account is gone are kept as
// stored and listed in `missing` ("3行目 借方 51110") for the screen to report.
struct LoadedTemplate {
    VoucherBuffer buffer;
    TemplateVoucher voucher;
    QStringList missing;
    int lines = 0;
};
LoadedTemplate readTemplate(Database& www, int id, bool withAmounts,
                            const std::function<bool(const QString& code)>& accountExists);

// The message for template lines whose account is gone.
QString missingAccountsMessage(int id, const QStringList& missing);

} // namespace k9::journal
