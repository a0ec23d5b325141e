// SPDX-License-Identifier: GPL-3.0-or-later
// Printed voucher forms ("印刷する伝票番号の範囲") and the lines they print: the journal lines of a
// unit for a period or a range of voucher numbers, with the names of their accounts and
// sub-accounts; the selection of the total's lines (the units in the total, the common lines
// apportioned over the units); the forms each voucher is laid on (WTBL8 in the work folder)
// with the kind of each form (出金伝票, 入金伝票, 振替伝票); and the remembered choices of the
// dialog (Regist row 1). The report tables of the seven layouts are in voucherformprint.h.
//
// A form holds the lines of one voucher only, in their order: a voucher's lines fill the slots
// of its first form one after the other and continue on further forms (captioned "-1", "-2",
// …), whatever gaps its line numbers have. The total's selection applies to every line, so a
// voucher never carries a line of a unit left out of the total.
#pragma once

#include "store/journalrow.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Database;
class Prompter;
class Statement;
struct Session;

// The order and the range of the lines: "日付順" (a period, by date, voucher and line) or
// "伝票番号順" (a range of voucher numbers, by voucher and line).
enum class VoucherOrder { ByDate = 0, ByNumber = 1 };

struct PrintRange {
    VoucherOrder order = VoucherOrder::ByDate;
    QDate from{}, to{};             // the period of "日付順"
    long long fromNo = 0, toNo = 0; // the voucher numbers of "伝票番号順"
};

// One side's account as the chart of the printed unit has it.
struct PrintAccount {
    bool inChart = false;
    QString name;                     // 科目名 with its spaces removed
    int flgB = 0, flgC = 0, flgG = 0; // empty flags count as 0
};

// A journal line with what its printout shows beside it.
struct PrintLine {
    JournalRow row;
    PrintAccount left, right; // the debit and credit accounts
    QString lhName, rhName;   // the sub-account names, spaces removed
    QString unitName;         // Bumonmei of FlgT, spaces removed; "自動按分" for a common line
};

// The unit choice of the total's printout: BUMON F1 of each unit (the unit's row gives its
// mark) and IncludeAllocatedVouchers.
struct TotalLineChoice {
    std::vector<int> marks; // by unit code
    bool includeAllocated = false;
    // With the common lines: a line of a unit in the total or a common line (FlgT 0); without
    // them: a line of a unit in the total other than the common lines.
    bool takes(int flgT) const;
};
TotalLineChoice readTotalLineChoice(Database& aaa, bool includeAllocated);

// The lines of `unit` in `range`, in the range's order, each with its names. Unit 1..19: the
// unit's view of the journal (its own lines and its share of the common lines) is written to
// the work folder and read from there, with the names of the unit's chart; unit 0: the data
// folder's journal with the common chart, only the lines `choice` takes. Raises StoreError when
// a table cannot be read or written.
std::vector<PrintLine> readPrintLines(Session& session, int unit, const PrintRange& range,
                                      const TotalLineChoice& choice);

// The kind of a form (FlgC of WTBL8): 0 出金, 1 入金, 2 振替; nullopt = none (仕 訳 伝 票).
using FormKind = std::optional<int>;

// The kind of one line with "入出金振替別表示" = "あり": a debit account of the chart that is not
// a fund account (FlgG 1) makes a payment; a credit account that is not one makes a receipt, or
// a transfer when the debit side already made a payment. With "なし" every line is a transfer.
FormKind lineKind(const PrintLine& line, bool separateKinds);

// One slot of a form: a line (an index into the lines) or a blank slot.
struct FormSlot {
    std::optional<int> line;
    FormKind kind;
};

struct VoucherForm {
    int number = 0;               // SNo1: 1, 2, … in print order
    long long sNo = 0;            // the voucher
    int page = 1;                 // the form's place among the voucher's forms ("-1", "-2", …)
    std::vector<FormSlot> places; // the slots in order
    FormKind kind() const { return places.empty() ? FormKind{} : places.front().kind; }
};

// Lays the lines on forms of `slots` slots: each voucher's lines in order on forms of their own,
// a last form filled with blank slots when `blankSlots`. With `settleKinds`, every line of a
// voucher whose kind differs from the kind of the voucher's last line with a kind becomes a
// transfer, so a voucher's forms carry one title.
std::vector<VoucherForm> layForms(const std::vector<PrintLine>& lines, int slotCount, bool blankSlots,
                                  bool separateKinds, bool settleKinds);

// The printed line's columns of WTBL8 (SNo … FlgW, without SNo1, SNo2 and FlgC) and their 22
// values bound from ?first on.
QString printedLineColumnList();
void bindPrintedLine(Statement& st, int first, const PrintLine& line);

// Drops and recreates the work folder's WTBL8 as the forms' table and writes one row per slot:
// SNo1, SNo2, the line's columns with its names, Bumonmei and the kind (FlgC); a blank slot
// carries SNo1, SNo2 and the voucher number. One transaction on the work folder.
void writeFormTable(Database& www, const std::vector<VoucherForm>& forms,
                    const std::vector<PrintLine>& lines);

// An entry of "会計部門の選択": the named BUMON rows in table order.
struct PrintUnitEntry {
    int unit = 0;
    QString name; // Bumonmei as stored
    int kind = 0; // F1: 2 or more is a subtotal column
};
std::vector<PrintUnitEntry> readPrintUnitEntries(Database& aaa);

// A unit picked in "会計部門の選択": a subtotal column is refused with "ここは[小計]であるので、選択
// できません。" and the session's unit stays (false); otherwise the unit becomes the session's
// CurrentUnit with its name without spaces.
bool choosePrintUnit(Session& session, Prompter& prompter, const PrintUnitEntry& entry);

// The seven layouts of "選　　　　択".
inline constexpr int kLayoutCount = 7;
QString layoutCaption(int layout);
// Slots per form: 7, 7, 20, 7, 7, 1, 20.
int layoutSlots(int layout);
// Whether a form's empty slots print as blank lines (layouts 0, 1, 3, 4).
bool layoutBlankSlots(int layout);

// The dialog's choices. The remembered ones live in Regist row 1: P1 layout, P2 order, P4
// "相手方表示", P9 "領収書表示", P10 "入出金振替別表示", S1 and S2 the range boxes, S3 the
// description font size.
struct VoucherPrintOptions {
    int unit = 1;
    int layout = 0;
    VoucherOrder order = VoucherOrder::ByDate;
    QDate from{}, to{};
    QString fromNo, toNo;          // the range boxes as typed
    bool descriptionBelow = false; // "相手方表示": 摘要名上段 (false) / 摘要名下段 (true)
    bool receipt = true;           // "領収書表示": あり / なし
    bool separateKinds = false;    // "入出金振替別表示": なし / あり
    bool unitNames = false;        // "会計名" of the total: 合計 (false) / 部門名 (true)
    QString fontSize;              // "摘要名のフォントサイズ": empty = 8
};

// Reads the remembered choices of Regist row 1 into `options` (the rest is left as it is).
void loadVoucherPrintChoices(Database& hm, VoucherPrintOptions& options);
// Writes them into Regist row 1.
void storeVoucherPrintChoices(Database& hm, const VoucherPrintOptions& options);

// A range box as a bound: text that is not a whole number counts as 0.
long long rangeBound(const QString& typed);
// The description font size: 8 when empty; ConversionError when it is not a whole number
// within 4..30.
int descriptionFontSize(const QString& typed);

} // namespace k9
