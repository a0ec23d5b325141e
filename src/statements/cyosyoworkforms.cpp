// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/cyosyoworkforms.h"

#include "statements/cyosyoform.h"
#include "store/errors.h"

#include <QStringList>
#include <algorithm>

namespace k9 {

namespace {

using Row = ReportTable::Row;

using Form = CyosyoForm;

ReportCell text(const QString& s) {
    return ReportCell::ofText(s);
}

// Four columns of label, value, label, value: the one-row forms (書式４, ８, ９, １０).
std::vector<ReportTable::Column> labelValueColumns() {
    // The captions name the grid's columns; the forms put their own labels into the cells, so
    // column 0 and 2 hold labels and 1 and 3 hold values.
    return {{.caption = QStringLiteral("項目"), .width = 90},
            {.caption = QStringLiteral("内容"), .width = 180},
            {.caption = QStringLiteral("項目２"), .width = 90},
            {.caption = QStringLiteral("内容２"), .width = 180}};
}

// The statement number and its line number around `dash`: sNo 12, subNo 3 and "-" give "12-3".
QString formNumber(const CyosyoRow& r, const QString& dash) {
    return QString::number(r.sNo) + dash + QString::number(r.subNo);
}

QString yenText(Money m) {
    // An empty amount prints as blank rather than as "￥" alone or a zero.
    return m.isEmpty() ? QString() : QStringLiteral("￥") + m.format();
}

// 摘要 of the statements: the first description followed by the second.
QString joined(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return a + QStringLiteral("　") + b;
}

// How many printed lines a note of several lines takes (at least two).
int noteLines(const QString& note) {
    // The line count is one more than the number of newlines, with a floor of two: a note with no
    // newline takes 2 lines, and one with three newlines takes 4.
    return std::max(2, static_cast<int>(note.count(QLatin1Char('\n'))) + 1);
}

// The rows of one kind, in the work table's order.
std::vector<std::size_t> rowsOf(const CyosyoContext& ctx, CyosyoKind kind) {
    // Indices are collected rather than copies, because callers use the same index to reach
    // ctx.budgets and to key their groups.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < ctx.rows.size(); ++i)
        if (ctx.rows[i].kind == kind)
            out.push_back(i);
    return out;
}

// The voucher numbers of the rows a statement prints: the number, or "from～to" when they differ.
QString voucherNumbers(const CyosyoContext& ctx, const std::vector<std::size_t>& rows) {
    // rows must not be empty, since front() seeds the bounds; every caller first skips a kind
    // without rows. sNo values 7, 5 and 9 give "5～9".
    long long lo = ctx.rows[rows.front()].sNo, hi = lo;
    for (std::size_t i : rows) {
        lo = std::min(lo, ctx.rows[i].sNo);
        hi = std::max(hi, ctx.rows[i].sNo);
    }
    return lo == hi ? QString::number(lo) : QStringLiteral("%1～%2").arg(lo).arg(hi);
}

// The units of the rows a statement prints: the unit's name, or the names of each unit in turn
// when the range holds vouchers of several.
QString unitNames(const CyosyoContext& ctx, const std::vector<std::size_t>& rows) {
    // Names are kept in the order they first appear and each only once, so units A, B, A give
    // "A・B".
    QStringList names;
    for (std::size_t i : rows) {
        const QString name = ctx.unitName(ctx.rows[i].unit);
        if (!names.contains(name))
            names << name;
    }
    return names.join(QStringLiteral("・"));
}

// ---------------------------------------------------------------------------------------------
// 書式４: receipt forms and payment orders, two to an A4 page.

constexpr int kHalfPageLines = 22; // a form's height: half the page's rows

// The three identification rows shared by receipt forms and payment orders: unit, year and number,
// then 款/項, then 目/節.
void identification(Form& f, const CyosyoContext& ctx, const CyosyoSettings& s, const CyosyoRow& r) {
    f.cells({text(ctx.unitName(r.unit)), text(s.year), text(QString()),
             text(QStringLiteral("NO ") + QString::number(r.sNo) + QStringLiteral(" - ") +
                  QString::number(r.subNo))});
    f.cells({text(QStringLiteral("款")), text(r.kan), text(QStringLiteral("項")), text(r.kou)});
    f.cells({text(QStringLiteral("目")), text(r.moku), text(QStringLiteral("節")), text(r.setu)});
}

void receiptForm(Form& f, const CyosyoContext& ctx, const CyosyoSettings& s, const CyosyoRow& r) {
    f.line(ctx.corporationName);
    f.title(QStringLiteral("収入伝票"), true, 1.5);
    identification(f, ctx, s, r);
    f.cells({text(QStringLiteral("科目コード")), text(r.code), text(QStringLiteral(" 金額")),
             ReportCell::ofAmount(r.amount)});
    // The trailing 2 makes the purpose row two lines high, so a long 用途・目的 can wrap.
    f.cells({text(QStringLiteral(" 用途・目的")), text(r.text1)}, 2);
    f.cells({text(QStringLiteral("納入年月日")), text(cyosyoPlainDateText(r.date)),
             text(QStringLiteral("納入者")), text(r.text2)});
    f.spacer();
    // Only the first of the three seal rows returned for this setting is printed on the form.
    f.seals(cyosyoSealRows(s, 3).front());
}

void paymentOrder(Form& f, const CyosyoContext& ctx, const CyosyoSettings& s, const CyosyoRow& r) {
    f.line(ctx.corporationName);
    f.title(QStringLiteral("支出命令書兼請求領収書"), false, 1.5);
    identification(f, ctx, s, r);
    // The amount goes in as yen text rather than an amount cell, so an empty amount leaves the box
    // blank.
    f.cells({text(QStringLiteral("科目コード")), text(r.code), text(QStringLiteral(" 金額")),
             text(yenText(r.amount))});
    f.cells({text(QStringLiteral(" 用途・目的")), text(joined(r.text1, r.text2))}, 2);
    f.wording(QStringLiteral("次のとおり支出を命ずる　　　　") + s.addressee);
    // The invoice at the left, the receipt at the right.
    const auto both = [&](const QString& invoice, const QString& receipt) {
        f.cells({text(QString()), text(invoice), text(QString()), text(receipt)}, 1, ReportOutput::Print);
    };
    both(s.addressee, s.addressee);
    both(QStringLiteral(" 内訳裏面通り"), QStringLiteral(" 上記の金額を領収しました。"));
    both(QStringLiteral(" 上記の金額を請求します。"), kCyosyoBlankDate);
    both(kCyosyoBlankDate, QString());
    f.cells({text(QStringLiteral("債権者")), text(QStringLiteral("住所"))}, 1, ReportOutput::Print);
    f.cells({text(QString()), text(QStringLiteral("氏名"))}, 1, ReportOutput::Print);
    f.wording(QStringLiteral("債権者氏名　　　　　　　　　　　　　　　　　　　　　　　印"));
    f.seals(cyosyoSealRows(s, 3).front());
}

// Receipts come first and payments second, each kind in its own table; a kind without rows adds no
// table, so the result holds zero, one or two tables.
std::vector<ReportTable> layoutFour(const CyosyoContext& ctx, const CyosyoSettings& s) {
    std::vector<ReportTable> out;
    for (const CyosyoKind kind : {CyosyoKind::Receipt, CyosyoKind::Payment}) {
        const auto rows = rowsOf(ctx, kind);
        if (rows.empty())
            continue;
        const bool receipt = kind == CyosyoKind::Receipt;
        ReportTable t = cyosyoFormTable(receipt ? QStringLiteral("収入伝票（書式４）")
                                                : QStringLiteral("支出命令書兼請求領収書（書式４）"),
                                        labelValueColumns());
        t.page.rowHeight = 20;
        t.page.nameFontSize = 9.5;
        t.page.amountFontSize = 9.5;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Two forms to a page: a pair shares a group.
            Form f{t, QString::number(k / 2)};
            const CyosyoRow& r = ctx.rows[rows[k]];
            if (receipt)
                receiptForm(f, ctx, s, r);
            else
                paymentOrder(f, ctx, s, r);
            // Each form fills its half page, so the second starts at the fold.
            f.spacer(kHalfPageLines - f.lines);
        }
        out.push_back(std::move(t));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// 書式６ and ７: the statements of a kind, a page per row ("一行印刷") or the rows run on.

struct StatementKind {
    CyosyoKind kind;
    QString title, accountCaption, column, closing;
};

// Transfer leaves the switch and takes the final return, whose accountCaption is empty; sixHeading
// skips the account line for Transfer, so that caption is never printed.
StatementKind statementKind(CyosyoKind kind) {
    switch (kind) {
    case CyosyoKind::Receipt:
        return {kind, QStringLiteral("収入調書"), QStringLiteral("収入科目"), QStringLiteral("収入欄"),
                QStringLiteral("上記内容のとおり収入いたしました。")};
    case CyosyoKind::Payment:
        return {kind, QStringLiteral("支出調書"), QStringLiteral("支出科目"), QStringLiteral("支出欄"),
                QStringLiteral("上記内容のとおり支出いたしました。")};
    case CyosyoKind::Transfer:
        break;
    }
    return {kind, QStringLiteral("振替調書"), QString(), QStringLiteral("振替・精算欄"),
            QStringLiteral("上記内容のとおり振替・精算いたしました。")};
}

// The heading of a statement of 書式６ over the rows `rows` (the statement's own rows: one in
// "一行印刷", every row of the kind otherwise) with `total` as its amount.
void sixHeading(Form& f, const CyosyoContext& ctx, const CyosyoSettings& s, const StatementKind& k,
                const std::vector<std::size_t>& rows, Money total) {
    // The account name in the heading comes from the last of the statement's rows.
    const CyosyoRow& last = ctx.rows[rows.back()];
    f.title(k.title, k.kind == CyosyoKind::Receipt);
    f.line(ctx.corporationName);
    f.line(unitNames(ctx, rows) + QStringLiteral("　　　伝票番号　") + voucherNumbers(ctx, rows));
    f.line(QStringLiteral("会計年度　") + s.year + QStringLiteral("　　　") +
           cyosyoMadeDateText(s.issueDate));
    if (k.kind != CyosyoKind::Transfer)
        f.line(k.accountCaption + QStringLiteral("　") + last.accountName);
    // The total is printed beside the seal row as cyosyoAmountLine formats it.
    f.seals(cyosyoSealRows(s, 5).front(), cyosyoAmountLine(total));
    // The note row is as tall as noteLines gives, so a note of several lines fits.
    f.line(QStringLiteral("備考　") + s.note, noteLines(s.note));
    f.wording(k.column, Qt::AlignHCenter);
}

// Ten columns: the line's own fields, then the amount, then the budget before and after it, filled
// from ctx.budgets by sixRow.
std::vector<ReportTable::Column> sixColumns() {
    return {{.caption = QStringLiteral("行"), .kind = ReportColumnKind::Integer, .width = 26},
            {.caption = QStringLiteral("日付"), .kind = ReportColumnKind::Date, .width = 70},
            {.caption = QStringLiteral("款"), .width = 80},
            {.caption = QStringLiteral("項"), .width = 80},
            {.caption = QStringLiteral("目"), .width = 80},
            {.caption = QStringLiteral("計　上　科　目"), .width = 130},
            {.caption = QStringLiteral("摘　　要"), .width = 150},
            {.caption = QStringLiteral("金　　　額"), .kind = ReportColumnKind::Amount, .width = 80},
            {.caption = QStringLiteral("当初予算"), .kind = ReportColumnKind::Amount, .width = 80},
            {.caption = QStringLiteral("執行後予算"), .kind = ReportColumnKind::Amount, .width = 80}};
}

// caption names the column on screen, and printCaption replaces it on paper. The debit and credit
// sides repeat 摘要 and 金額, which the screen keeps apart by the 借方/貸方 prefix.
std::vector<ReportTable::Column> transferColumns() {
    return {
        {.caption = QStringLiteral("行"), .kind = ReportColumnKind::Integer, .width = 26},
        {.caption = QStringLiteral("日付"), .kind = ReportColumnKind::Date, .width = 70},
        {.caption = QStringLiteral("借方科目"), .printCaption = QStringLiteral("借　　　　方"), .width = 130},
        {.caption = QStringLiteral("借方摘要"), .printCaption = QStringLiteral("摘　　要"), .width = 150},
        {.caption = QStringLiteral("借方金額"),
         .printCaption = QStringLiteral("金　　　額"),
         .kind = ReportColumnKind::Amount,
         .width = 80},
        {.caption = QStringLiteral("貸方科目"), .printCaption = QStringLiteral("貸　　　　方"), .width = 130},
        {.caption = QStringLiteral("貸方摘要"), .printCaption = QStringLiteral("摘　　要"), .width = 150},
        {.caption = QStringLiteral("貸方金額"),
         .printCaption = QStringLiteral("金　　　額"),
         .kind = ReportColumnKind::Amount,
         .width = 80}};
}

void sixRow(Form& f, const CyosyoContext& ctx, std::size_t i) {
    const CyosyoRow& r = ctx.rows[i];
    // The budget is looked up by the row's index in ctx.rows. When ctx.budgets is shorter than
    // ctx.rows, an empty CyosyoBudget fills both budget columns.
    const CyosyoBudget b = i < ctx.budgets.size() ? ctx.budgets[i] : CyosyoBudget{};
    f.cells({ReportCell::ofInteger(r.subNo), ReportCell::ofDate(r.date), text(r.kan), text(r.kou),
             text(r.moku), text(r.counterName), text(joined(r.text1, r.text2)),
             ReportCell::ofAmount(r.amount), ReportCell::ofAmount(b.budget),
             ReportCell::ofAmount(b.remaining)},
            2);
}

// There are three paths. For receipt and payment without multiLine, each row becomes its own
// statement with its amount as the total. Transfer always runs its rows on in one statement,
// totalled on the debit side. Receipt and payment with multiLine run on with a 合計 row.
ReportTable sixStatements(const CyosyoContext& ctx, const CyosyoSettings& s, const StatementKind& k,
                          const std::vector<std::size_t>& rows) {
    const bool transfer = k.kind == CyosyoKind::Transfer;
    ReportTable t =
        cyosyoFormTable(k.title + QStringLiteral("（書式６）"), transfer ? transferColumns() : sixColumns());
    t.page.orientation = QPageLayout::Landscape;
    t.page.rowHeight = 20;
    t.page.nameFontSize = 9.5;
    t.page.amountFontSize = 9.5;
    if (!transfer && !s.multiLine) {
        for (std::size_t i : rows) {
            // The row index i is part of the key, so two rows that share sNo and subNo still get
            // separate pages.
            Form f{t, QStringLiteral("%1-%2-%3").arg(ctx.rows[i].sNo).arg(ctx.rows[i].subNo).arg(i)};
            // The statement covers only row i, so the heading's voucher number and unit are that
            // row's and the total is its amount.
            sixHeading(f, ctx, s, k, {i}, ctx.rows[i].amount);
            f.captions(t.columns);
            sixRow(f, ctx, i);
            f.spacer();
            f.wording(k.closing, Qt::AlignRight);
        }
        return t;
    }
    Form f{t, QStringLiteral("1")};
    if (transfer) {
        // Only the debit (left) side is summed, with an empty amount counted as zero.
        Money total = Money::zero();
        for (std::size_t i : rows)
            total += ctx.rows[i].left.orZero();
        sixHeading(f, ctx, s, k, rows, total);
        f.captions(t.columns);
        for (std::size_t i : rows) {
            const CyosyoRow& r = ctx.rows[i];
            f.cells({ReportCell::ofInteger(r.subNo), ReportCell::ofDate(r.date), text(r.statementName),
                     text(joined(r.lText1, r.lText2)), ReportCell::ofAmount(r.left), text(r.counterNameR),
                     text(joined(r.rText1, r.rText2)), ReportCell::ofAmount(r.right)},
                    2);
        }
    } else {
        // cyosyoKindTotal is taken over all of ctx.rows for this kind, which is the same set as
        // rows here.
        const Money total = cyosyoKindTotal(ctx.rows, k.kind);
        sixHeading(f, ctx, s, k, rows, total);
        f.captions(t.columns);
        for (std::size_t i : rows)
            sixRow(f, ctx, i);
        // Eight cells put the label in the 摘要 column and the total in the 金額 column; the budget
        // columns get no cell.
        Row sum{.cells = {text(QString()), text(QString()), text(QString()), text(QString()), text(QString()),
                          text(QString()), text(QStringLiteral("合　　　　計")),
                          ReportCell::ofAmount(total)}};
        sum.emphasis = ReportEmphasis::Total;
        f.add(std::move(sum));
    }
    f.spacer();
    f.wording(k.closing, Qt::AlignRight);
    return t;
}

// Receipt, payment and transfer statements, in that order, with a table only for a kind that has
// rows.
std::vector<ReportTable> layoutSix(const CyosyoContext& ctx, const CyosyoSettings& s) {
    std::vector<ReportTable> out;
    for (const CyosyoKind kind : {CyosyoKind::Receipt, CyosyoKind::Payment, CyosyoKind::Transfer}) {
        const auto rows = rowsOf(ctx, kind);
        if (!rows.empty())
            out.push_back(sixStatements(ctx, s, statementKind(kind), rows));
    }
    return out;
}

// 書式７: the counter account of the heading (相手科目): the rows' one counter account, blank
// when they have several.
QString sharedCounter(const CyosyoContext& ctx, const std::vector<std::size_t>& rows) {
    // If every row has the same counter account, that name is returned; if any differs, the result
    // is blank. (現金, 現金) gives 現金, while (現金, 普通預金) gives blank.
    const QString first = ctx.rows[rows.front()].counterName;
    for (std::size_t i : rows)
        if (ctx.rows[i].counterName != first)
            return {};
    return first;
}

void sevenHeading(Form& f, const CyosyoContext& ctx, const CyosyoSettings& s, const StatementKind& k,
                  const std::vector<std::size_t>& rows, const QString& amountLine) {
    // Unlike sixHeading, there is no note row and no 会計年度 label, the counter account is printed,
    // seal set 6 is used, and the amount line arrives already formatted from the caller.
    const CyosyoRow& last = ctx.rows[rows.back()];
    f.title(k.title, k.kind == CyosyoKind::Receipt);
    f.line(ctx.corporationName);
    f.line(unitNames(ctx, rows) + QStringLiteral("　　　伝票番号　") + voucherNumbers(ctx, rows));
    f.line(s.year + QStringLiteral("　　　") + cyosyoMadeDateText(s.issueDate));
    f.line(k.accountCaption + QStringLiteral("　") + last.accountName + QStringLiteral("　　　相手科目　") +
           sharedCounter(ctx, rows));
    f.seals(cyosyoSealRows(s, 6).front(), amountLine);
}

std::vector<ReportTable::Column> sevenColumns() {
    return {{.caption = QStringLiteral("款　項　目"), .width = 190},
            {.caption = QStringLiteral("計　上　科　目"), .width = 130},
            {.caption = QStringLiteral("摘　要"), .width = 160},
            {.caption = QStringLiteral("金　　　額"), .kind = ReportColumnKind::Amount, .width = 80},
            {.caption = QStringLiteral("行"), .kind = ReportColumnKind::Integer, .width = 26},
            {.caption = QStringLiteral("日付"), .kind = ReportColumnKind::Date, .width = 70}};
}

void sevenRow(Form& f, const CyosyoRow& r) {
    f.cells({text(r.kan), text(r.accountName), text(joined(r.text1, r.text2)), ReportCell::ofAmount(r.amount),
             ReportCell::ofInteger(r.subNo), ReportCell::ofDate(r.date)},
            2);
}

// 書式７ prints receipts and payments only; transfer rows are not printed in this layout.
std::vector<ReportTable> layoutSeven(const CyosyoContext& ctx, const CyosyoSettings& s) {
    std::vector<ReportTable> out;
    for (const CyosyoKind kind : {CyosyoKind::Receipt, CyosyoKind::Payment}) {
        const auto rows = rowsOf(ctx, kind);
        if (rows.empty())
            continue;
        const StatementKind k = statementKind(kind);
        ReportTable t = cyosyoFormTable(k.title + QStringLiteral("（書式７）"), sevenColumns());
        t.page.orientation = QPageLayout::Landscape;
        t.page.rowHeight = 20;
        t.page.nameFontSize = 9.5;
        t.page.amountFontSize = 9.5;
        // multiLine makes one statement for the whole kind, headed by the kind's total. Otherwise
        // each row gets a page, and its amount line comes from cyosyoOneRowAmountLine.
        if (s.multiLine) {
            Form f{t, QStringLiteral("1")};
            sevenHeading(f, ctx, s, k, rows, cyosyoAmountLine(cyosyoKindTotal(ctx.rows, kind)));
            f.captions(t.columns);
            for (std::size_t i : rows)
                sevenRow(f, ctx.rows[i]);
        } else {
            for (std::size_t i : rows) {
                const CyosyoRow& r = ctx.rows[i];
                Form f{t, QStringLiteral("%1-%2-%3").arg(r.sNo).arg(r.subNo).arg(i)};
                sevenHeading(f, ctx, s, k, {i}, cyosyoOneRowAmountLine(r.amount));
                f.captions(t.columns);
                sevenRow(f, r);
            }
        }
        out.push_back(std::move(t));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// 書式８, ９, １０: a form per row of the work table, one A4 page each.

QString formGroup(const CyosyoRow& r, std::size_t i) {
    // The key includes the row's index, so rows with the same sNo and subNo never share a page.
    return QStringLiteral("%1-%2-%3").arg(r.sNo).arg(r.subNo).arg(i);
}

// Two rows: 款 and 項 side by side, then 目; 節 is not printed on these forms.
void kanKouMoku(Form& f, const CyosyoRow& r) {
    f.cells({text(QStringLiteral("款")), text(r.kan), text(QStringLiteral("項")), text(r.kou)});
    f.cells({text(QStringLiteral("目")), text(r.moku)});
}

// Every row of the work table gets a form, whatever its kind.
ReportTable layoutEight(const CyosyoContext& ctx, const CyosyoSettings& s) {
    ReportTable t = cyosyoFormTable(QStringLiteral("支出伺兼支払調書（書式８）"), labelValueColumns());
    // The seal rows are read once for the whole table; the first goes under the number row and the
    // second at the foot of each form.
    const auto seals = cyosyoSealRows(s, 7);
    for (std::size_t i = 0; i < ctx.rows.size(); ++i) {
        const CyosyoRow& r = ctx.rows[i];
        // Each form is addressed by the pair of its own unit.
        const CyosyoPaymentNames names = cyosyoPaymentNames(s, r.unit);
        Form f{t, formGroup(r, i)};
        f.title(QStringLiteral("支出伺　　兼　　支払調書"), false);
        f.cells({text(QStringLiteral("伝票NO.")), text(formNumber(r, QStringLiteral("-"))), text(QString()),
                 text(s.year)});
        f.seals(seals[0], QStringLiteral("支出命令する"));
        kanKouMoku(f, r);
        f.cells({text(QStringLiteral("金　　　額")), text(yenText(r.amount))}, 2);
        f.cells({text(QStringLiteral("摘要")), text(r.text1)}, 3);
        f.cells({text(QStringLiteral("支払先氏名")), text(r.text2)}, 2);
        f.spacer();
        f.wording(QStringLiteral("上記のとおり支出し、支払してよろしいか。"));
        f.line(cyosyoPlainDateText(r.date), 1, Qt::AlignRight);
        f.spacer();
        f.wording(names.addressee);
        f.spacer();
        f.wording(names.signature, Qt::AlignRight);
        f.spacer();
        f.cells({text(QStringLiteral("照合")), text(QString())}, 2, ReportOutput::Print);
        f.seals(seals[1], QStringLiteral("支出しました"));
    }
    return t;
}

ReportTable layoutNine(const CyosyoContext& ctx, const CyosyoSettings& s) {
    ReportTable t = cyosyoFormTable(QStringLiteral("返納調書（書式９）"), labelValueColumns());
    // Seal set 8 is used: the first row goes with the 返納命令 name field and the second under 返納伺.
    const auto seals = cyosyoSealRows(s, 8);
    for (std::size_t i = 0; i < ctx.rows.size(); ++i) {
        const CyosyoRow& r = ctx.rows[i];
        // Each form carries the names of its own unit's pair.
        const CyosyoRefundNames names = cyosyoRefundNames(s, r.unit);
        Form f{t, formGroup(r, i)};
        f.title(QStringLiteral("返　納　調　書"), false);
        f.wording(QStringLiteral("返納命令"));
        f.seals(seals[0], names.nameField);
        f.wording(QStringLiteral("返納伺"));
        f.seals(seals[1]);
        f.cells({text(QStringLiteral("年度")), text(s.year), text(QStringLiteral("伝票NO.")),
                 text(formNumber(r, QStringLiteral("-")))});
        kanKouMoku(f, r);
        f.cells({text(QStringLiteral("金　　　額")), text(yenText(r.amount))}, 2);
        f.cells({text(QStringLiteral("摘　　要")), text(r.text1)}, 2);
        // The refund reason, the refunder and the earlier-payment boxes are paper-only rows left
        // blank for writing by hand.
        f.cells({text(QStringLiteral("返　納　理　由")), text(QString())}, 2, ReportOutput::Print);
        f.cells({text(QStringLiteral("返　納　人")), text(QString())}, 2, ReportOutput::Print);
        f.cells({text(QStringLiteral("既支払月日")), text(kCyosyoBlankDate),
                 text(QStringLiteral("既支出番号")), text(QString())},
                1, ReportOutput::Print);
        f.spacer();
        f.wording(QStringLiteral("上記のとおり返納方お取り計らい下さい。"));
        f.line(cyosyoPlainDateText(r.date), 1, Qt::AlignRight);
        f.spacer();
        f.wording(names.secretary);
        f.wording(names.addressee);
        f.wording(names.signature);
        f.spacer();
        f.wording(names.chair);
    }
    return t;
}

ReportTable layoutTen(const CyosyoContext& ctx, const CyosyoSettings& s) {
    // Unlike 書式８ and ９, the form takes no per-unit names; the facility name heads every form.
    ReportTable t = cyosyoFormTable(QStringLiteral("収入調書（書式１０）"), labelValueColumns());
    const auto seals = cyosyoSealRows(s, 9);
    for (std::size_t i = 0; i < ctx.rows.size(); ++i) {
        const CyosyoRow& r = ctx.rows[i];
        Form f{t, formGroup(r, i)};
        f.title(QStringLiteral("収　　入　　調　　書"), true);
        f.cells({text(ctx.facilityName), text(QString()), text(QStringLiteral("年度")), text(s.year)});
        f.seals(seals[0], QStringLiteral("決裁"));
        f.cells({text(QStringLiteral("納入通知")), text(cyosyoPlainDateText(r.date)),
                 text(QStringLiteral("領収書発行")), text(kCyosyoBlankDate)});
        f.cells({text(QStringLiteral("納　入　氏　名")), text(QString())}, 2, ReportOutput::Print);
        f.cells({text(QStringLiteral("摘要")), text(joined(r.text1, r.text2))}, 3);
        kanKouMoku(f, r);
        f.cells({text(QStringLiteral("金　　　　　額")), text(yenText(r.amount))}, 2);
        f.spacer();
        f.seals(seals[1], QStringLiteral("整理"));
    }
    return t;
}

} // namespace

// layout is 0-based. Layouts 3, 5 and 6 skip each kind without rows themselves, so an empty work
// table gives an empty vector. Layouts 7 to 9 build one table over all rows, so they return
// nothing when there are no rows. Every other layout raises K9Error naming it by its caption.
std::vector<ReportTable> cyosyoWorkFormReports(const CyosyoContext& ctx, const CyosyoSettings& s,
                                               int layout) {
    switch (layout) {
    case 3:
        return layoutFour(ctx, s);
    case 5:
        return layoutSix(ctx, s);
    case 6:
        return layoutSeven(ctx, s);
    case 7:
    case 8:
    case 9:
        if (ctx.rows.empty())
            return {};
        return {layout == 7 ? layoutEight(ctx, s) : layout == 8 ? layoutNine(ctx, s) : layoutTen(ctx, s)};
    default:
        throw K9Error(
            QStringLiteral("%1は作業表から印刷する書式ではありません。").arg(cyosyoLayoutCaption(layout)));
    }
}

} // namespace k9
