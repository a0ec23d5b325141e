// SPDX-License-Identifier: GPL-3.0-or-later
// The printed voucher forms as report tables, in the seven layouts of "選　　　　択":
//
//   0, 3, 4  a form of 7 slots per page (A4 portrait, A5 landscape, B5 landscape): the title
//            by the form's kind, "伝票番号　N-p", the date, the unit box, the seal boxes, the
//            lines (blank slots printed) and the sum line
//   1        the same forms following one another, two to an A4 page, never cut
//   2        one voucher per page in 20 slots, with the receipt block when asked for
//   5        each journal line a form of its own ("伝票番号　N-sub"), three to a page, no sum
//   6        "仕   訳   伝   票": one voucher per page with the 入金/出金/振替 marks, the amount,
//            摘要 and 相手方, the lines, "計" and "帳簿記載済"
//
// Forms that fill a page each are one table each (so every form carries its own title and
// seal boxes); the flowing layouts are one table whose forms are blocks kept whole on a page.
#pragma once

#include "journal/voucherforms.h"
#include "output/reporttable.h"

#include <vector>

namespace k9 {

struct Session;

// The kind's title: 0 "出金伝票", 1 "入金伝票", 2 "振替伝票", none "仕 訳 伝 票".
QString formTitle(FormKind kind);

// A printed line's texts, the same on the forms and in the journal book: the account as
// "code name", the tax class as "税" + class, the two descriptions joined by a full-width blank.
QString formAccountText(const QString& code, const PrintAccount& account);
QString formTaxText(const std::optional<int>& cls);
QString formDescriptions(const JournalRow& r);

// The date of a form: 'ggee"年"mm"月"dd"日"' (era, two-digit year) with DatePrintStyle 0,
// 'yyyy"年"mm"月"dd"日"' with 1.
QString formDate(int datePrintStyle, const QDate& date);

// The marks of layout 6 for a voucher's lines: 入金, 出金, 振替.
struct VoucherMarks {
    bool receipt = false, payment = false, transfer = false;
};
VoucherMarks voucherMarks(const std::vector<const PrintLine*>& lines);

// The report tables of the forms in `options.layout`. The header's corporation name and seal
// captions come from the work Head.
std::vector<ReportTable> voucherFormsReport(Session& session, const std::vector<VoucherForm>& forms,
                                            const std::vector<PrintLine>& lines,
                                            const VoucherPrintOptions& options);

// "実　　行" of the voucher dialog, without its window: checks the font size and the period,
// writes "入出金振替別表示" into Regist row 1 and the period into the work Head, reads the lines of
// the unit (the total with `choice`), lays them on the layout's forms, writes WTBL8 and returns
// the report tables. Raises ConversionError for a font size that is no whole number, K9Error for
// an impossible period, StoreError when a table cannot be read or written.
std::vector<ReportTable> printVoucherForms(Session& session, const VoucherPrintOptions& options,
                                           const TotalLineChoice& choice);

} // namespace k9
