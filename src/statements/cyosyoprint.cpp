// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/cyosyoprint.h"

#include "statements/cyosyoform.h"
#include "statements/cyosyoworkforms.h"
#include "store/errors.h"
#include "store/textutil.h"

#include <map>

namespace k9 {

namespace {

using Row = ReportTable::Row;

using Form = CyosyoForm;
// Title of the one-row form printed for a line that cyosyoLineTest gives no kind, so such a line
// still gets its own page showing its number and unit.
const QString kNoStatement = QStringLiteral("この仕訳は調書を出力できません。");
const QString kReceiptTitle = QStringLiteral("収　入　調　書");
const QString kPaymentTitle = QStringLiteral("支　出　調　書");

ReportCell text(const QString& s) {
    return ReportCell::ofText(s);
}

// Gives "code name" with the account's spaces removed from the name. A blank code gives an empty
// text rather than a lone blank, so a side without an account prints an empty cell.
QString codeAndName(const CyosyoChart& chart, const QString& code) {
    if (code.isEmpty())
        return {};
    return code + QLatin1Char(' ') + cyosyoStrippedName(chart, code);
}

// The lines of the range grouped by voucher, in voucher order.
std::vector<std::vector<const CyosyoLine*>> byVoucher(const std::vector<CyosyoLine>& lines) {
    // A new group starts whenever a line's voucher number differs from the previous group's, so
    // the lines must arrive ordered by voucher, as readCyosyoLines reads them. Every group holds
    // at least one line, so callers may take front(). The pointers point into `lines`, which must
    // outlive the result.
    std::vector<std::vector<const CyosyoLine*>> out;
    for (const CyosyoLine& l : lines) {
        if (out.empty() || out.back().front()->sNo != l.sNo)
            out.emplace_back();
        out.back().push_back(&l);
    }
    return out;
}

// The invoice and receipt at the foot of a payment statement (書式２, ３), or their space left
// blank.
void invoiceAndReceipt(Form& f, const CyosyoSettings& s, bool blank) {
    // The blank case reserves 12 row heights instead of the two slips, so a ticked 書式２ form keeps
    // roughly the height of an unticked one.
    if (blank) {
        f.spacer(12);
        return;
    }
    // Invoice first, then receipt, each under a smaller black title (scale 1.4) with the addressee
    // and a blank date to write in.
    f.spacer();
    f.title(QStringLiteral("請　求　書"), false, 1.4);
    f.line(s.addressee);
    f.line(QStringLiteral("上記の金額、請求します。"));
    f.line(QStringLiteral("摘要"));
    f.line(QStringLiteral("名前"));
    f.line(kCyosyoBlankDate, 1, Qt::AlignRight);
    f.title(QStringLiteral("領　収　書"), false, 1.4);
    f.line(s.addressee);
    f.line(QStringLiteral("上記の金額、確かに領収致しました。"));
    f.line(QStringLiteral("名前"));
    f.line(kCyosyoBlankDate, 1, Qt::AlignRight);
}

} // namespace

// ---------------------------------------------------------------------------------------------

ReportTable cyosyoLineForms(const CyosyoContext& ctx, const CyosyoSettings& s, int layout) {
    // Layout index 4 is 書式５ and 10 is 書式１１; any other index takes the 書式１ wording. cyosyoReports
    // sends only 0, 4 and 10 here.
    const bool five = layout == 4, eleven = layout == 10;
    ReportTable t = cyosyoFormTable(QStringLiteral("調書（%1）").arg(cyosyoLayoutCaption(layout)),
                                    {{.caption = QStringLiteral("項目"), .width = 90},
                                     {.caption = QStringLiteral("内容"), .width = 180},
                                     {.caption = QStringLiteral("項目２"), .width = 90},
                                     {.caption = QStringLiteral("内容２"), .width = 180}});
    const CyosyoCodeRange range{s.codeFrom, s.codeTo};
    // Only the first seal row is used; for 書式１, ５ and １１ it holds titles 1 to 8.
    const CyosyoSealRow seals = cyosyoSealRows(s, layout).front();
    for (const CyosyoLine& l : ctx.lines) {
        // The group "SNo-SubNo" is unique per line, so each journal line prints as a form on a
        // page of its own.
        Form f{t, QStringLiteral("%1-%2").arg(l.sNo).arg(l.subNo)};
        const auto kind = cyosyoLineTest(ctx.chart, range, l);
        const bool receipt = kind == CyosyoKind::Receipt;
        const QString number = QStringLiteral("%1－%2").arg(l.sNo).arg(l.subNo);
        if (!kind) {
            f.title(kNoStatement, false, 1.4);
            f.cells({text(QStringLiteral("調書番号")), text(number), text(QStringLiteral("会計区分")),
                     text(ctx.unitName(l.unit))});
            continue;
        }
        // cyosyoLineTest yields only Receipt or Payment, so every non-receipt is a payment. Only
        // receipts take the red title.
        f.title(receipt ? kReceiptTitle : kPaymentTitle, receipt);
        // A receipt's statement account is the credited one, a payment's the debited one. The
        // other side becomes the counter account that may name the method.
        const QString code = receipt ? l.rcode : l.lcode;
        const QString counter = receipt ? l.lcode : l.rcode;
        const QString counterSub = receipt ? l.lhcode : l.rhcode;
        // A blank method setting falls back to the counter account's stripped name. On 書式５ the
        // counter side's sub-account name is appended, and is empty when the chart has no such
        // sub-account.
        QString method = s.method;
        if (method.trimmed().isEmpty()) {
            method = cyosyoStrippedName(ctx.chart, counter);
            if (five)
                method += ctx.chart.subAccountName(counter, counterSub);
        }
        const auto [party, content] = cyosyoPartyAndContent(s.descriptionOrder, l.text1, l.text2);
        // 書式１１ replaces the 起票日 row with the addressee and the 項 heading before the statement
        // account (a FlgA 2 or 3 line).
        if (eleven) {
            f.cells({text(QStringLiteral("名　　　称")), text(s.addressee)});
            f.cells({text(QStringLiteral("項")), text(cyosyoHeadingBefore(ctx.chart, code, true))});
        } else {
            f.cells({text(QStringLiteral("起票日")), text(cyosyoIssueDateText(s.issueDate))});
        }
        f.cells({text(receipt ? QStringLiteral("収入年月日") : QStringLiteral("支出年月日")),
                 text(cyosyoPlainDateText(l.date)), text(QStringLiteral("調書番号")), text(number)});
        f.cells({text(receipt ? QStringLiteral("収入方法") : QStringLiteral("支出方法")), text(method),
                 text(QStringLiteral("会計区分")), text(ctx.unitName(l.unit))});
        f.cells({text(QStringLiteral("科      目")), text(codeAndName(ctx.chart, code)),
                 text(QStringLiteral("金　　　額")), ReportCell::ofAmount(l.left)});
        QString partyCaption = receipt ? QStringLiteral("納入者") : QStringLiteral("支払先");
        QString contentCaption = receipt ? QStringLiteral("収入内容") : QStringLiteral("支出内容");
        // Caption overrides by layout: 書式１１ renames only the party row, while 書式５ renames both
        // rows.
        if (eleven)
            partyCaption = QStringLiteral("摘　　要");
        if (five) {
            partyCaption = QStringLiteral("摘　要　１");
            contentCaption = QStringLiteral("備考（摘要２）");
        }
        f.cells({text(partyCaption), text(party)}, 2);
        f.cells({text(contentCaption), text(content)}, 2);
        f.spacer();
        f.seals(seals, {}, 3);
        f.spacer();
        // A receipt form ends with its closing sentence. Only payments go on to the receipt slip.
        if (receipt) {
            f.line(QStringLiteral("上記のとおり収入しました。"));
            continue;
        }
        // On 書式５ with "領収書・請求書の表示しない" ticked, six blank row heights take the slip's place.
        if (five && s.hideReceiptInvoice) {
            f.spacer(6);
            continue;
        }
        f.title(QStringLiteral("領　　　収　　　書"), false, 1.4);
        // 書式５ always prints the built-in wording; the other layouts print the remembered setting.
        f.line(five ? kCyosyoDefaultReceiptWording : s.receiptWording);
        if (!eleven) {
            f.line(QStringLiteral("裏面添付・振込依頼書綴・担当部保管"));
            f.line(s.addressee);
        }
        f.line(kCyosyoBlankDate, 1, Qt::AlignRight);
        // 書式５ always prints the name-and-seal line; 書式１ and １１ drop it when hideNameSeal is set.
        if (five || !s.hideNameSeal)
            f.line(QStringLiteral("氏名　　　　　　　　　　　　　　　　　印"), 2, Qt::AlignRight);
    }
    return t;
}

// 書式２ prints one statement per voucher. The "領収書・請求書の表示しない" tick also adds the 相手科目 column, the
// 起票日 line and the 摘要１/摘要２ captions, and blanks the invoice and receipt.
ReportTable cyosyoVoucherStatements(const CyosyoContext& ctx, const CyosyoSettings& s) {
    const bool ticked = s.hideReceiptInvoice;
    std::vector<ReportTable::Column> columns = {
        {.caption = QStringLiteral("No"), .kind = ReportColumnKind::Integer, .width = 22},
        {.caption = QStringLiteral("日付"), .kind = ReportColumnKind::Date, .width = 84},
        {.caption = QStringLiteral("項"), .width = 82},
        {.caption = QStringLiteral("目"), .width = 140},
        {.caption = QStringLiteral("金額"), .kind = ReportColumnKind::Amount, .width = 80},
        {.caption = QStringLiteral("相手先"), .width = 105},
        {.caption = QStringLiteral("内容"), .width = 120},
    };
    if (ticked)
        columns.push_back({.caption = QStringLiteral("相手科目"), .width = 110});
    ReportTable t = cyosyoFormTable(QStringLiteral("調書（書式２）"), std::move(columns));
    const CyosyoSealRow sealRow = cyosyoSealRows(s, 1).front();
    for (const auto& voucher : byVoucher(ctx.lines)) {
        const CyosyoLine& first = *voucher.front();
        Form f{t, QString::number(first.sNo)};
        // The title comes from the voucher's first line alone. A nullopt or Transfer result prints
        // the red receipt title.
        const auto title = cyosyoVoucherTitle(ctx.chart, first);
        const bool payment = title == CyosyoKind::Payment;
        f.title(payment ? kPaymentTitle : kReceiptTitle, !payment);
        // The heading total adds every line's debit amount, whichever side the line's statement
        // takes.
        Money total = Money::zero();
        for (const CyosyoLine* l : voucher)
            total += l->left;
        f.line(ctx.corporationName);
        f.line(QStringLiteral("会計区分　") + ctx.unitName(first.unit) + QStringLiteral("　　　調書番号　") +
               QString::number(first.sNo));
        if (ticked)
            f.line(QStringLiteral("起票日　") + cyosyoIssueDateText(s.issueDate));
        f.line(QStringLiteral("合　計　") + total.format(), 1, {}, kEveryOutput);
        f.seals(sealRow, {}, 3);
        std::vector<ReportCell> captions = {
            text(QStringLiteral("No")),
            text(ticked ? (payment ? QStringLiteral("支出年月日") : QStringLiteral("収入年月日"))
                        : QStringLiteral("日  付")),
            text(QStringLiteral("項")),
            text(QStringLiteral("目")),
            text(QStringLiteral("金  額")),
            text(ticked ? QStringLiteral("摘要１")
                        : (payment ? QStringLiteral("支払先") : QStringLiteral("納入者"))),
            text(ticked ? QStringLiteral("摘要２")
                        : (payment ? QStringLiteral("支出内容") : QStringLiteral("収入内容")))};
        if (ticked)
            captions.push_back(text(QStringLiteral("相手科目")));
        f.cells(std::move(captions), 1, kEveryOutput, true);
        for (const CyosyoLine* l : voucher) {
            // When no side test holds, the code and counter stay empty, so the 項 and 目 cells print
            // empty. The amount stays default-constructed.
            const auto side = cyosyoStatementSide(ctx.chart, *l);
            QString code, counter, counterSub;
            Money amount;
            if (side) {
                const bool debit = *side == CyosyoSide::Debit;
                code = debit ? l->lcode : l->rcode;
                counter = debit ? l->rcode : l->lcode;
                counterSub = debit ? l->rhcode : l->lhcode;
                amount = debit ? l->left : l->right;
            }
            const auto [party, content] = cyosyoPartyAndContent(s.descriptionOrder, l->text1, l->text2);
            // One cell per column, in column order. The 相手科目 cell is appended only when that
            // column exists.
            std::vector<ReportCell> cells = {ReportCell::ofInteger(l->subNo),
                                             ReportCell::ofDate(l->date),
                                             text(cyosyoHeadingBefore(ctx.chart, code, true)),
                                             text(codeAndName(ctx.chart, code)),
                                             ReportCell::ofAmount(amount),
                                             text(party),
                                             text(content)};
            if (ticked)
                cells.push_back(text(cyosyoStrippedName(ctx.chart, counter) +
                                     ctx.chart.subAccountName(counter, counterSub)));
            f.cells(std::move(cells), 2);
        }
        // Only payment statements carry the invoice and receipt, replaced by 12 blank rows when
        // ticked.
        if (payment)
            invoiceAndReceipt(f, s, ticked);
    }
    return t;
}

ReportTable cyosyoTransferStatements(const CyosyoContext& ctx, const CyosyoSettings& s) {
    ReportTable t = cyosyoFormTable(
        QStringLiteral("振替・精算調書"),
        {{.caption = QStringLiteral("区分"), .width = 90},
         {.caption = QStringLiteral("項目"), .width = 300},
         {.caption = QStringLiteral("金額"), .kind = ReportColumnKind::Amount, .width = 110}});
    const CyosyoSealRow sealRow = cyosyoSealRows(s, 2).front();
    // Names a side's account for 書式３ as its last FlgA 2 heading, a full-width space, then its
    // stripped name. When there is no heading, the name stands alone; a blank code gives an empty
    // item.
    const auto item = [&](const QString& code) {
        if (code.isEmpty())
            return QString();
        const QString heading = cyosyoHeadingBefore(ctx.chart, code, false);
        const QString name = cyosyoStrippedName(ctx.chart, code);
        return heading.isEmpty() ? name : heading + QStringLiteral("　") + name;
    };
    for (const auto& voucher : byVoucher(ctx.lines)) {
        const CyosyoLine& first = *voucher.front();
        Form f{t, QString::number(first.sNo)};
        f.title(QStringLiteral("振替・精算調書"), false);
        f.line(ctx.corporationName);
        f.line(QStringLiteral("会計区分　") + ctx.unitName(first.unit) + QStringLiteral("　　　調書番号　") +
               QString::number(first.sNo));
        f.seals(sealRow, {}, 3);
        f.cells({text(QString()), text(QStringLiteral("項　　　目")), text(QStringLiteral("金　　　額"))}, 1,
                kEveryOutput, true);
        // Each journal line prints three rows: the debit side with the debit amount, the credit
        // side with the credit amount, then its description.
        for (const CyosyoLine* l : voucher) {
            f.cells(
                {text(QStringLiteral("借　　　　方")), text(item(l->lcode)), ReportCell::ofAmount(l->left)});
            f.cells(
                {text(QStringLiteral("貸　　　　方")), text(item(l->rcode)), ReportCell::ofAmount(l->right)});
            // 摘要１ and 摘要２ are joined by a full-width space only when both are present. For
            // example, "A" and "" give "A", and "" and "B" give "B".
            QString description = l->text1;
            if (!l->text2.isEmpty())
                description += (description.isEmpty() ? QString() : QStringLiteral("　")) + l->text2;
            f.cells({text(QStringLiteral("摘　　　　　　要")), text(description)}, 2);
        }
        // Every transfer form carries the full invoice and receipt, then a three-row 備考 box.
        invoiceAndReceipt(f, s, false);
        f.cells({text(QStringLiteral("備考")), text(QString())}, 3);
    }
    return t;
}

// Layouts 0, 4 and 10 print one form per line, 1 one per voucher and 2 one transfer form per
// voucher. These give no report when the range holds no lines. The other six indices print from
// the work table. Any index outside 0 to 10 raises K9Error asking for a layout.
std::vector<ReportTable> cyosyoReports(const CyosyoContext& ctx, const CyosyoSettings& s) {
    switch (s.layout) {
    case 0:
    case 4:
    case 10:
        return ctx.lines.empty() ? std::vector<ReportTable>{}
                                 : std::vector<ReportTable>{cyosyoLineForms(ctx, s, s.layout)};
    case 1:
        return ctx.lines.empty() ? std::vector<ReportTable>{}
                                 : std::vector<ReportTable>{cyosyoVoucherStatements(ctx, s)};
    case 2:
        return ctx.lines.empty() ? std::vector<ReportTable>{}
                                 : std::vector<ReportTable>{cyosyoTransferStatements(ctx, s)};
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return cyosyoWorkFormReports(ctx, s, s.layout);
    default:
        throw K9Error(QStringLiteral("書式を選択して下さい。"));
    }
}

} // namespace k9
