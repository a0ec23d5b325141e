// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger's printout.
#include "ledgers/ledgerprintout.h"

#include "ledgers/ledgerexport.h"
#include "output/reportrenderers.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/session.h"

#include <cstdlib>

namespace k9::ledger {
namespace {

// The limit is in whole yen. oversized compares the absolute value, so -1,000,000,000 also counts.
constexpr std::int64_t kOversizedYen = 999'999'999;

bool oversized(const Money& m) {
    return std::llabs(m.yen()) > kOversizedYen;
}

QString voucherText(const LedgerRow& row) {
    if (!row.voucher)
        return {};
    // For example, voucher 123 with sub 4 gives "123-4", and without a sub it gives "123". Without
    // a voucher the text is empty, even when a sub is set.
    return QString::number(*row.voucher) + (row.subNo ? '-' + QString::number(*row.subNo) : QString());
}

QString counterText(const LedgerRow& row) {
    QString counter = row.counterName;
    // The code is added after a space only when it has non-blank text. The name is kept untrimmed.
    if (!row.counterCode.trimmed().isEmpty())
        counter += ' ' + row.counterCode.trimmed();
    return counter;
}

QString descriptionText(const LedgerRow& row) {
    QString text = row.tekiyou1;
    // The second description is joined with a full-width space only when it is non-blank;
    // otherwise tekiyou1 is used as it stands.
    if (!row.tekiyou2.trimmed().isEmpty())
        text += QStringLiteral("　") + row.tekiyou2;
    return text;
}

// There are fifteen columns. The first six go to the grid outputs only, the next six to print
// only, and the three amounts set no outputs, so they keep the Column's default. ledgerRow fills
// cells by position, so any change to this list must be matched there.
std::vector<ReportTable::Column> ledgerColumns() {
    using K = ReportColumnKind;
    const ReportOutputs grid = kGridOutputs;
    const ReportOutputs paper = ReportOutput::Print;
    const QStringList& captions = gridCaptions();
    return {
        {.caption = captions[0], .kind = K::Integer, .outputs = grid},
        {.caption = captions[1], .kind = K::Date, .outputs = grid},
        {.caption = captions[2], .outputs = grid},
        {.caption = captions[3], .outputs = grid},
        {.caption = captions[4], .outputs = grid},
        {.caption = captions[5], .outputs = grid},
        {.caption = QStringLiteral("日　　付"),
         .kind = K::Date,
         .width = 56,
         .printAlign = Qt::AlignHCenter,
         .dateFormat = QStringLiteral("yy-MM-dd"),
         .outputs = paper},
        {.caption = QStringLiteral("伝票番号"),
         .width = 54,
         .printAlign = Qt::AlignHCenter,
         .outputs = paper},
        {.caption = QStringLiteral("相手科目"), .width = 104, .outputs = paper},
        {.caption = QStringLiteral("補助科目"), .width = 72, .outputs = paper},
        {.caption = QStringLiteral("税区分"), .width = 42, .printAlign = Qt::AlignHCenter, .outputs = paper},
        {.caption = QStringLiteral("摘　　　　要"), .width = 184, .outputs = paper},
        {.caption = captions[6], .printCaption = QStringLiteral("借　方"), .kind = K::Amount, .width = 80},
        {.caption = captions[7], .printCaption = QStringLiteral("貸　方"), .kind = K::Amount, .width = 80},
        {.caption = captions[8], .printCaption = QStringLiteral("残　高"), .kind = K::Amount, .width = 80},
    };
}

ReportTable::Row ledgerRow(const LedgerRow& r, const QString& group) {
    ReportTable::Row row;
    // The date and tax class appear twice, once for the grid column and once for the printed one.
    // The printed tax class is trimmed.
    row.cells = {ReportCell::ofInteger(r.voucher ? std::optional<long long>(*r.voucher) : std::nullopt),
                 ReportCell::ofDate(r.date),
                 ReportCell::ofText(r.taxClass),
                 ReportCell::ofText(r.counterName),
                 ReportCell::ofText(r.tekiyou1),
                 ReportCell::ofText(r.tekiyou2),
                 ReportCell::ofDate(r.date),
                 ReportCell::ofText(voucherText(r)),
                 ReportCell::ofText(counterText(r)),
                 ReportCell::ofText(r.counterSubName.trimmed()),
                 ReportCell::ofText(r.taxClass.trimmed()),
                 ReportCell::ofText(descriptionText(r)),
                 ReportCell::ofAmount(r.debit),
                 ReportCell::ofAmount(r.credit),
                 ReportCell::ofAmount(r.balance)};
    row.emphasis = r.kind == RowKind::Total        ? ReportEmphasis::Total
                   : r.kind == RowKind::MonthTotal ? ReportEmphasis::Subtotal
                                                   : ReportEmphasis::Item;
    // Only month-total rows get the shading and the grid background.
    if (r.isMonthTotal()) {
        row.shading = reportShading();
        row.gridBackground = QColor(0xe8, 0xe8, 0xe8);
    }
    row.bold = oversizedAmount(r);
    // The group is the ledger's key in printouts and empty in the grid.
    row.group = group;
    return row;
}

ReportTable emptyLedgerTable() {
    ReportTable t;
    t.caption = QStringLiteral("勘定元帳");
    t.header.title = QStringLiteral("総勘定元帳");
    t.columns = ledgerColumns();
    return t;
}

} // namespace

QStringList ledgerPrintCells(const LedgerRow& row) {
    // The row is rendered through a one-row table so that the printed cells carry the renderer's
    // own formatting, such as the yy-MM-dd date.
    ReportTable t = emptyLedgerTable();
    t.rows.push_back(ledgerRow(row, QString()));
    return reportAsPages(t).rows.front().cells;
}

bool oversizedAmount(const LedgerRow& row) {
    return oversized(row.debit) || oversized(row.credit) || oversized(row.balance);
}

std::vector<ReportTable> ledgerTables(const Ledgers& ledgers, const std::vector<LedgerHeading>& headings,
                                      const LedgerPrintOptions& options) {
    std::vector<ReportTable> tables;
    for (std::size_t i = 0; i < ledgers.ledgers.size(); ++i) {
        const LedgerSummary& l = ledgers.ledgers[i];
        // Headings are paired with ledgers by index. A missing heading leaves the table's header
        // texts empty.
        const LedgerHeading heading = i < headings.size() ? headings[i] : LedgerHeading{};
        ReportTable t = emptyLedgerTable();
        t.header.title = heading.title;
        t.header.subtitle = heading.codeLine;
        t.header.periodFrom = heading.period;
        t.header.corporationName = heading.corporation;
        t.header.unitName = heading.unit;
        t.page.nameFontSize = 8;
        t.page.amountFontSize = 8;
        if (!options.pageNumbers)
            t.page.footer.clear();
        // The range is clipped to the rows that exist, so a summary that overstates rowCount
        // cannot read past the end.
        for (std::size_t r = l.firstRow; r < l.firstRow + l.rowCount && r < ledgers.rows.size(); ++r)
            t.rows.push_back(ledgerRow(ledgers.rows[r], l.key));
        // A ledger of an odd number of pages ends on a front side: an empty back page
        // follows so that the next ledger starts on a front side again.
        if (options.duplex && !options.continuous && i + 1 < ledgers.ledgers.size() &&
            paginate(reportAsPages(t)).count() % 2 == 1) {
            // The blank row's group is the key plus "\x1f", which differs from the ledger's own
            // group. With newPageOnGroup set, that blank row starts a page of its own, so a
            // three-page ledger becomes four.
            t.page.newPageOnGroup = true;
            ReportTable::Row blank;
            blank.ruleAbove = false;
            blank.group = l.key + QStringLiteral("\x1f");
            blank.outputs = ReportOutput::Print;
            t.rows.push_back(std::move(blank));
        }
        tables.push_back(std::move(t));
    }
    // Callers always receive at least one table, even for an empty range.
    if (tables.empty())
        tables.push_back(emptyLedgerTable());
    return tables;
}

ReportTable ledgerGridTable(const std::vector<LedgerRow>& rows) {
    ReportTable t = emptyLedgerTable();
    for (const LedgerRow& r : rows)
        t.rows.push_back(ledgerRow(r, QString()));
    return t;
}

std::vector<ReportTable> ledgerPrintout(Session& session, const Ledgers& ledgers, bool shownOnScreen,
                                        const LedgerPrintOptions& options) {
    std::vector<LedgerHeading> headings;
    headings.reserve(ledgers.ledgers.size());
    // Headings are built in ledger order, which keeps the index pairing that ledgerTables expects.
    TFanc fanc(session); // reads the chart once for every heading
    for (const LedgerSummary& l : ledgers.ledgers)
        headings.push_back(ledgerHeading(session, fanc, l, shownOnScreen));
    return ledgerTables(ledgers, headings, options);
}

std::vector<ReportTable> ledgerReport(Session& session, const QString& account, const QString& sub) {
    // rtrim lets padded stored codes match the trimmed argument. An invalid QVariant means no row
    // was found.
    const QVariant name = session.www.scalar(
        QStringLiteral("SELECT \"科目名\" FROM \"kamoku\" WHERE rtrim(\"code\")=?1 AND \"FlgA\"=0"),
        {account});
    if (!name.isValid())
        throw K9Error(QStringLiteral("科目コード %1 の入力科目がありません。").arg(account));
    Ledgers built;
    // An empty sub selects the account ledger.
    if (sub.isEmpty()) {
        built = showAccountLedger(session, account);
    } else {
        const QVariant found =
            session.www.scalar(QStringLiteral("SELECT \"hojo_CD\" FROM \"hojokamoku\" WHERE "
                                              "rtrim(\"kamoku_CD\")=?1 AND rtrim(\"hojo_CD\")=?2"),
                               {account, sub});
        if (!found.isValid())
            throw K9Error(QStringLiteral("科目コード %1 に補助科目 %2 がありません。").arg(account, sub));
        built = showSubAccountLedger(session, account, sub);
    }
    // shownOnScreen is false, so account ledgers carry no sub-account level in their titles. The
    // options are the defaults.
    return ledgerPrintout(session, built, false, LedgerPrintOptions{});
}

ReportDocument previewDocument(const std::vector<ReportDocument>& docs, const LedgerPrintOptions& options) {
    if (docs.size() == 1)
        return docs.front();
    ReportDocument out;
    // The columns come from the empty table shell. The shared header texts are taken from the
    // first document.
    out.columns = reportAsPages(emptyLedgerTable()).columns;
    out.nameFontSize = 8;
    out.amountFontSize = 8;
    out.header.title = QStringLiteral("総勘定元帳");
    if (!docs.empty()) {
        out.header.periodFrom = docs.front().header.periodFrom;
        out.header.corporationName = docs.front().header.corporationName;
        out.header.unitName = docs.front().header.unitName;
    }
    if (!options.pageNumbers)
        out.footer.clear();
    // A new page starts whenever the group changes, unless printing is continuous.
    out.newPageOnGroup = !options.continuous;
    for (std::size_t d = 0; d < docs.size(); ++d) {
        const ReportDocument& doc = docs[d];
        // The ledger's own heading, shortened to the part in brackets that names it.
        QString name = doc.header.title;
        const qsizetype open = name.indexOf(QStringLiteral("【"));
        if (open >= 0)
            name = name.mid(open);
        ReportRow head;
        head.kind = ReportRow::Kind::GroupHeader;
        head.bold = true;
        head.cells = {QString(), QString(), doc.header.subtitle, QString(), QString(), name};
        // The header takes the group of the ledger's first row, so it opens that ledger's page. An
        // empty document falls back to its index.
        head.group = doc.rows.empty() ? QString::number(d) : doc.rows.front().group;
        out.rows.push_back(head);
        for (const ReportRow& row : doc.rows)
            out.rows.push_back(row);
    }
    return out;
}

} // namespace k9::ledger
