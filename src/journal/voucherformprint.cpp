// SPDX-License-Identifier: GPL-3.0-or-later
// The voucher forms as report tables; see voucherformprint.h.
#include "journal/voucherformprint.h"

#include "engine/workstore.h"
#include "output/reportheader.h"
#include "store/captions.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/registrows.h"
#include "store/session.h"

#include <QRegularExpression>
#include <utility>

namespace k9 {

namespace {

// The columns of a form: each side's account, sub-account, amount and tax class, then the
// descriptions.
enum FormColumn { LAccount, LSub, LAmount, LTax, RAccount, RSub, RAmount, RTax, Description, kFormColumns };

// Builds the nine columns in FormColumn order, so a cell's index in lineCells and sumRow picks its
// column; each side gets 105 for the account, 70 for the sub-account, 78 for the amount and 26 for
// the tax class, and the descriptions get 150.
std::vector<ReportTable::Column> formColumns() {
    const auto text = [](const char* caption, double width) {
        return ReportTable::Column{.caption = QString::fromUtf8(caption), .width = width};
    };
    const auto amount = [](double width) {
        return ReportTable::Column{
            .caption = QStringLiteral("金　　額"), .kind = ReportColumnKind::Amount, .width = width};
    };
    return {text("借方科目", 105),  text("補助科目", 70), amount(78), text("税", 26),
            text("貸方科目", 105),  text("補助科目", 70), amount(78), text("税", 26),
            text("摘　要　名", 150)};
}

// Fills one cell per FormColumn in order. A zero amount goes in as a default-constructed Money
// rather than as zero. Accounts are shown as code plus name (formAccountText), tax classes as "税"
// plus the number, and both descriptions share the last cell.
std::vector<ReportCell> lineCells(const PrintLine& l) {
    const JournalRow& r = l.row;
    return {ReportCell::ofText(formAccountText(r.lcode, l.left)),
            ReportCell::ofText(l.lhName),
            ReportCell::ofAmount(r.lkingaku.isZero() ? Money() : r.lkingaku),
            ReportCell::ofText(formTaxText(r.lflgS)),
            ReportCell::ofText(formAccountText(r.rcode, l.right)),
            ReportCell::ofText(l.rhName),
            ReportCell::ofAmount(r.rkingaku.isZero() ? Money() : r.rkingaku),
            ReportCell::ofText(formTaxText(r.rflgS)),
            ReportCell::ofText(formDescriptions(r))};
}

// The sums of a form's debit and credit amounts.
std::pair<Money, Money> formSums(const std::vector<const PrintLine*>& members) {
    // orZero lets a side without an amount add nothing, so a form whose lines have only one side
    // still sums.
    Money debit = Money::zero(), credit = Money::zero();
    for (const PrintLine* l : members) {
        debit = debit + l->row.lkingaku.orZero();
        credit = credit + l->row.rkingaku.orZero();
    }
    return {debit, credit};
}

// Slots without a line (the blank places of a form) are skipped. The pointers point into `lines`,
// which must outlive the result.
std::vector<const PrintLine*> formLines(const VoucherForm& f, const std::vector<PrintLine>& lines) {
    std::vector<const PrintLine*> out;
    for (const FormSlot& s : f.places)
        if (s.line)
            out.push_back(&lines[static_cast<std::size_t>(*s.line)]);
    return out;
}

// The row is sized to every column, but only the label under the debit account and the two sums
// are set; the other cells stay default.
ReportTable::Row sumRow(const QString& label, const std::pair<Money, Money>& sums) {
    ReportTable::Row total;
    total.cells.resize(kFormColumns);
    total.cells[LAccount] = ReportCell::ofText(label);
    total.cells[LAmount] = ReportCell::ofAmount(sums.first);
    total.cells[RAmount] = ReportCell::ofAmount(sums.second);
    total.emphasis = ReportEmphasis::Total;
    return total;
}

// The text spans every column. Blank spacing rows pass print as false, which sets their outputs to
// ReportOutput::Print.
ReportTable::Row noteRow(const QString& text, bool print = true) {
    ReportTable::Row r;
    r.cells = {ReportCell::ofText(text)};
    r.spansColumns = true;
    if (!print)
        r.outputs = ReportOutput::Print;
    return r;
}

// What the forms share: the header of the work Head, the date style, the unit box.
struct FormContext {
    // The unit header shared by all forms; each table copies it and then overrides title,
    // subtitle, dates and unit.
    ReportHeader header;
    int dateStyle = 0;
    int fontSize = 8;
    const VoucherPrintOptions* options = nullptr;

    QString unitBox(const std::vector<const PrintLine*>& members) const {
        if (options->unit == 0 && !options->unitNames)
            return QStringLiteral("合　計");
        return members.empty() ? QString() : members.front()->unitName;
    }
    QString caption(const VoucherForm& f, const std::vector<const PrintLine*>& members) const {
        const int layout = options->layout;
        QString no = QStringLiteral("伝票番号　%1").arg(f.sNo);
        if (layout == 5)
            no += QStringLiteral("-%1").arg(members.empty() ? 0 : members.front()->row.subNo);
        else if (layout != 2 && layout != 6)
            no += QStringLiteral("-%1").arg(f.page);
        return no;
    }
    // The form's date is its first line's date, formatted in the session's date style.
    QString date(const std::vector<const PrintLine*>& members) const {
        return members.empty() ? QString() : formDate(dateStyle, members.front()->row.hizuke);
    }
};

// A form that fills a page: layouts 0, 2, 3 and 4.
ReportTable pageForm(const FormContext& ctx, const VoucherForm& f, const std::vector<PrintLine>& lines) {
    // Builds one table per form. Layout 3 is A5 landscape with 26-point rows, layout 4 is B5
    // landscape with 30, and layout 2 keeps the default page with 24. Any other layout reaching
    // here gets 36.
    const int layout = ctx.options->layout;
    const std::vector<const PrintLine*> members = formLines(f, lines);
    ReportTable t;
    t.caption = QStringLiteral("伝票%1-%2").arg(f.sNo).arg(f.page);
    t.fileName = QStringLiteral("伝票");
    t.header = ctx.header;
    t.header.title = formTitle(f.kind());
    t.header.subtitle = ctx.caption(f, members);
    t.header.periodFrom = ctx.date(members);
    t.header.periodTo.clear();
    t.header.unitName = ctx.unitBox(members);
    t.columns = formColumns();
    t.page.footer.clear();
    t.page.nameFontSize = ctx.fontSize;
    t.page.amountFontSize = 9;
    if (layout == 3) {
        t.page.pageSize = QPageSize::A5;
        t.page.orientation = QPageLayout::Landscape;
        t.page.rowHeight = 26;
    } else if (layout == 4) {
        t.page.pageSize = QPageSize::B5;
        t.page.orientation = QPageLayout::Landscape;
        t.page.rowHeight = 30;
    } else if (layout == 2) {
        t.page.rowHeight = 24;
    } else {
        t.page.rowHeight = 36;
    }
    // Every slot becomes a row, and an empty slot becomes an empty row, so blank places keep their
    // position on the form.
    for (const FormSlot& s : f.places) {
        ReportTable::Row r;
        if (s.line)
            r.cells = lineCells(lines[static_cast<std::size_t>(*s.line)]);
        t.rows.push_back(std::move(r));
    }
    // Layout 3's total label has one fewer full-width space than the other layouts.
    t.rows.push_back(
        sumRow(layout == 3 ? QStringLiteral("合　　計") : QStringLiteral("合　　　計"), formSums(members)));
    // Layout 2 with a receipt adds a gap row without a rule above it, then five note rows that are
    // each kept with the row before, so the receipt block stays on the page.
    if (layout == 2 && ctx.options->receipt) {
        ReportTable::Row gap = noteRow(QString(), false);
        gap.ruleAbove = false;
        t.rows.push_back(gap);
        for (const char* text :
             {"領　収　書", "裏面添付・振込依頼書綴・担当部保存", "上記の金額確かに受領しました。",
              "　　　　　　年　　　　月　　　　日", "氏　名　　　　　　　　　　　　　　　　　　印"}) {
            ReportTable::Row r = noteRow(QString::fromUtf8(text));
            r.keepWithPrevious = true;
            t.rows.push_back(r);
        }
        t.rows[t.rows.size() - 5].bold = true;
    }
    return t;
}

// The forms following one another on A4 pages, each a block kept whole: layouts 1 and 5.
ReportTable flowingForms(const FormContext& ctx, const std::vector<VoucherForm>& forms,
                         const std::vector<PrintLine>& lines) {
    // Puts all forms into a single table. The page header loses its period, unit and seals,
    // because each form prints these in its own heading row.
    const int layout = ctx.options->layout;
    ReportTable t;
    t.caption = QStringLiteral("伝票");
    t.fileName = QStringLiteral("伝票");
    t.header = ctx.header;
    t.header.title = QStringLiteral("伝　　　票");
    t.header.periodFrom.clear();
    t.header.periodTo.clear();
    t.header.unitName.clear();
    t.header.unitLabel.clear();
    // Each form carries its own seal boxes beside its heading, so a form cut out of the page
    // can be signed; the page header has none.
    QStringList seals;
    // Seal titles that are blank after trimming are dropped, so a form gets no seal boxes when
    // every title is blank.
    for (const QString& title : ctx.header.seals)
        if (!title.trimmed().isEmpty())
            seals << title;
    t.header.seals = {};
    t.columns = formColumns();
    t.page.columnHeader = false; // each form prints its own column captions
    t.page.nameFontSize = ctx.fontSize;
    t.page.rowHeight = layout == 5 ? 32 : 40;
    // The same column list feeds the shaded caption row that each form repeats.
    const std::vector<ReportTable::Column> columns = formColumns();
    for (const VoucherForm& f : forms) {
        const std::vector<const PrintLine*> members = formLines(f, lines);
        // The form's number is the group of each of its rows. Together with keepWithNext and
        // keepWithPrevious, this keeps a form whole on one page.
        const QString group = QString::number(f.number);
        ReportTable::Row head = noteRow(
            QStringLiteral("%1　　%2　　%3　　%4")
                .arg(formTitle(f.kind()), ctx.caption(f, members), ctx.date(members), ctx.unitBox(members)));
        head.bold = true;
        head.keepWithNext = true;
        head.group = group;
        // With seal boxes the heading takes two lines, to leave room for them beside the text.
        if (!seals.isEmpty()) {
            head.seals = seals;
            head.lines = 2;
        }
        t.rows.push_back(head);
        // The caption row is print-only, so files exported from this table have no repeated column
        // captions.
        ReportTable::Row captions;
        for (const auto& c : columns)
            captions.cells.push_back(ReportCell::ofText(c.caption));
        captions.shading = reportShading();
        captions.keepWithPrevious = true;
        captions.group = group;
        captions.outputs = ReportOutput::Print;
        t.rows.push_back(captions);
        for (const FormSlot& s : f.places) {
            ReportTable::Row r;
            if (s.line)
                r.cells = lineCells(lines[static_cast<std::size_t>(*s.line)]);
            r.keepWithPrevious = true;
            r.group = group;
            t.rows.push_back(std::move(r));
        }
        // Layout 1 closes each form with a total. Layout 5 instead pads with six blank rows, or
        // five when seals made the heading two lines tall. The loop starts at 1 in that case, so
        // the form's height stays the same.
        if (layout == 1) {
            ReportTable::Row total = sumRow(QStringLiteral("合　　　計"), formSums(members));
            total.keepWithPrevious = true;
            total.group = group;
            t.rows.push_back(total);
        } else {
            // A third of the page for each one-line form.
            for (int i = seals.isEmpty() ? 0 : 1; i < 6; ++i) {
                ReportTable::Row space = noteRow(QString(), false);
                space.ruleAbove = false;
                space.keepWithPrevious = true;
                space.group = group;
                t.rows.push_back(space);
            }
        }
    }
    return t;
}

// A circle in full-width parentheses marks a set kind; an empty pair marks an unset one.
QString markText(bool on) {
    return on ? QStringLiteral("（○）") : QStringLiteral("（　）");
}

// "仕   訳   伝   票": one voucher per page (layout 6).
ReportTable journalVoucher(const FormContext& ctx, long long sNo,
                           const std::vector<const PrintLine*>& members) {
    // Builds one page for a whole voucher, from every line of its forms. The subtitle ticks
    // receipt, payment and transfer from voucherMarks; several can be ticked at once.
    ReportTable t;
    t.caption = QStringLiteral("伝票%1").arg(sNo);
    t.fileName = QStringLiteral("仕訳伝票");
    t.header = ctx.header;
    t.header.title = QStringLiteral("仕   訳   伝   票");
    const VoucherMarks marks = voucherMarks(members);
    t.header.subtitle = QStringLiteral("伝票番号　%1　　　入　金%2　出　金%3　振　替%4")
                            .arg(sNo)
                            .arg(markText(marks.receipt), markText(marks.payment), markText(marks.transfer));
    t.header.periodFrom = ctx.date(members);
    t.header.periodTo.clear();
    t.header.unitName = ctx.unitBox(members);
    t.columns = formColumns();
    // The description column is limited to kFileOutputs, while the printed page shows descriptions
    // in the note rows below.
    t.columns[Description].outputs = kFileOutputs;
    t.page.footer.clear();
    t.page.nameFontSize = ctx.fontSize;
    t.page.rowHeight = 26;
    for (const PrintLine* l : members)
        t.rows.push_back({.cells = lineCells(*l)});
    const auto sums = formSums(members);
    t.rows.push_back(sumRow(QStringLiteral("計"), sums));
    // Only the first line's descriptions feed the notes. descriptionBelow swaps which one goes to
    // 摘要 and which to 相手方. The amount note shows the debit sum.
    const PrintLine* first = members.empty() ? nullptr : members.front();
    QString description = first ? first->row.tekiyou1.trimmed() : QString();
    QString counterpart = first ? first->row.tekiyou2.trimmed() : QString();
    if (ctx.options->descriptionBelow)
        std::swap(description, counterpart);
    t.rows.push_back(noteRow(QStringLiteral("金額　￥%1").arg(sums.first.format())));
    t.rows.push_back(noteRow(QStringLiteral("摘要　") + description));
    t.rows.push_back(noteRow(QStringLiteral("相手方　") + counterpart));
    t.rows.push_back(noteRow(QStringLiteral("帳簿記載済　（　　　　）")));
    return t;
}

} // namespace

// An empty code gives empty text, even when a name is set. Code "111" with name "X" gives "111 X";
// without a name the code alone is shown.
QString formAccountText(const QString& code, const PrintAccount& account) {
    if (code.isEmpty())
        return QString();
    return account.name.isEmpty() ? code : code + QLatin1Char(' ') + account.name;
}

// Class 3 gives "税3"; no class gives empty text.
QString formTaxText(const std::optional<int>& cls) {
    return cls ? QStringLiteral("税") + QString::number(*cls) : QString();
}

// Both descriptions are trimmed. Two non-empty ones are joined with a full-width space; otherwise
// the one that is not empty is used, or empty text when both are.
QString formDescriptions(const JournalRow& r) {
    const QString a = r.tekiyou1.trimmed(), b = r.tekiyou2.trimmed();
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? b : a;
    return a + QStringLiteral("　") + b;
}

// A kind without a value gives the journal-voucher title. 0 gives payment, 1 gives receipt, and
// any other value gives transfer.
QString formTitle(FormKind kind) {
    if (!kind)
        return QStringLiteral("仕 訳 伝 票");
    switch (*kind) {
    case 0:
        return QStringLiteral("出金伝票");
    case 1:
        return QStringLiteral("入金伝票");
    default:
        return QStringLiteral("振替伝票");
    }
}

// An invalid date gives empty text. Month 3 and day 5 give "03月05日". In the era style, eraYearText
// is split into a leading non-digit part and a trailing number, and the number is padded to two
// digits (era year 5 gives "05年"). When the era text does not end in digits, the Western year is
// used instead.
QString formDate(int datePrintStyle, const QDate& date) {
    if (!date.isValid())
        return QString();
    const QString md = QStringLiteral("%1月%2日")
                           .arg(date.month(), 2, 10, QLatin1Char('0'))
                           .arg(date.day(), 2, 10, QLatin1Char('0'));
    if (datePrintStyle == kDateStyleWestern)
        return QStringLiteral("%1年").arg(date.year()) + md;
    static const QRegularExpression split(QStringLiteral("^(\\D*)(\\d+)$"));
    const QRegularExpressionMatch m = split.match(eraYearText(date));
    if (!m.hasMatch())
        return QStringLiteral("%1年").arg(date.year()) + md;
    return m.captured(1) + QStringLiteral("%1年").arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0')) + md;
}

// A mark is set when any line matches its pattern, so one voucher can carry more than one mark.
// Each pattern compares the flgB and flgC of the debit side (lb, lc) with those of the credit side
// (rb, rc).
VoucherMarks voucherMarks(const std::vector<const PrintLine*>& lines) {
    VoucherMarks m;
    for (const PrintLine* l : lines) {
        // An empty code counts as a fund-side account of nature 0.
        const int lb = l->row.lcode.isEmpty() ? 1 : l->left.flgB,
                  lc = l->row.lcode.isEmpty() ? 0 : l->left.flgC;
        const int rb = l->row.rcode.isEmpty() ? 1 : l->right.flgB,
                  rc = l->row.rcode.isEmpty() ? 0 : l->right.flgC;
        if ((lb == 1 && rb == 2) || (lb == 1 && lc == 0 && rb == 1 && rc == 1))
            m.receipt = true;
        if ((lb == 2 && rb == 1) || (lb == 1 && lc == 1 && rb == 1 && rc == 0))
            m.payment = true;
        if (lb == 2 && rb == 2)
            m.transfer = true;
    }
    return m;
}

// No forms give no tables. Layouts 1 and 5 give one table, layout 6 gives one table per voucher,
// and the others give one table per form.
std::vector<ReportTable> voucherFormsReport(Session& session, const std::vector<VoucherForm>& forms,
                                            const std::vector<PrintLine>& lines,
                                            const VoucherPrintOptions& options) {
    FormContext ctx;
    ctx.header = unitReportHeader(session, QString());
    ctx.dateStyle = session.datePrintStyle;
    ctx.fontSize = descriptionFontSize(options.fontSize);
    ctx.options = &options;
    std::vector<ReportTable> tables;
    if (forms.empty())
        return tables;
    if (options.layout == 1 || options.layout == 5) {
        tables.push_back(flowingForms(ctx, forms, lines));
    } else if (options.layout == 6) {
        // Layout 6 merges consecutive forms that share an sNo into one voucher. A voucher whose
        // forms are not adjacent yields more than one table.
        std::vector<const PrintLine*> members;
        long long sNo = forms.front().sNo;
        for (const VoucherForm& f : forms) {
            if (f.sNo != sNo) {
                tables.push_back(journalVoucher(ctx, sNo, members));
                members.clear();
                sNo = f.sNo;
            }
            for (const PrintLine* l : formLines(f, lines))
                members.push_back(l);
        }
        tables.push_back(journalVoucher(ctx, sNo, members));
    } else {
        for (const VoucherForm& f : forms)
            tables.push_back(pageForm(ctx, f, lines));
    }
    return tables;
}

std::vector<ReportTable> printVoucherForms(Session& session, const VoucherPrintOptions& options,
                                           const TotalLineChoice& choice) {
    descriptionFontSize(options.fontSize);
    // The layout and the dates are checked before anything is written to the regist row or the
    // work store.
    if (options.layout < 0 || options.layout >= kLayoutCount)
        throw K9Error(QStringLiteral("伝票の印刷様式は 0 から 6 までです。"));
    if (options.order == VoucherOrder::ByDate && (!options.from.isValid() || !options.to.isValid()))
        throw ConversionError(QStringLiteral("期間の日付が正しくありません。"));
    // The separate-kinds choice is stored as P10 in regist row 1 before the lines are read.
    writeRegistRow(session.hm, 1, {{QStringLiteral("P10"), options.separateKinds ? 1 : 0}});
    // The period is stored only when both dates are valid; a number-order print without dates
    // leaves it as it is.
    if (options.from.isValid() && options.to.isValid())
        totals::storePeriod(session.www, session.fiscalYearStart, options.from, options.to);

    PrintRange range;
    range.order = options.order;
    range.from = options.from;
    range.to = options.to;
    range.fromNo = rangeBound(options.fromNo);
    range.toNo = rangeBound(options.toNo);
    const std::vector<PrintLine> lines = readPrintLines(session, options.unit, range, choice);
    // Layout 5 is the only layout whose last layForms argument is false.
    const std::vector<VoucherForm> forms =
        layForms(lines, layoutSlots(options.layout), layoutBlankSlots(options.layout), options.separateKinds,
                 options.layout != 5);
    // The laid-out forms go to the work store before the report tables are built from the same
    // forms and lines.
    writeFormTable(session.www, forms, lines);
    return voucherFormsReport(session, forms, lines, options);
}

} // namespace k9
