// SPDX-License-Identifier: GPL-3.0-or-later
// The fund ledger over the posting rules of the engine.
#include "ledgers/fundledger.h"

#include "engine/postingrules.h"
#include "engine/tfanc.h"
#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "output/reportheader.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/journalrow.h"
#include "store/session.h"

#include <QStringList>
#include <algorithm>

namespace k9::ledger {
namespace {

// The rows of one fund line as the journal is read in date order.
class FundLedgerBuilder {
public:
    // Nature is 1 only when FlgC is 1; any other FlgC counts as a payment line. The carry row
    // shows the engine's Before amount as it is, while the running balance starts from that
    // amount's orZero. The carry row gets an invalid date, so finish never blanks its balance.
    explicit FundLedgerBuilder(const totals::ChartLine& line) {
        m_ledger.lineSNo = line.sNo;
        m_ledger.code = QString::fromStdString(line.code);
        m_ledger.name = line.name;
        m_ledger.flgA = line.flgA;
        m_ledger.nature = line.flgC == 1 ? 1 : 0;
        m_ledger.debit = Money::zero();
        m_ledger.credit = Money::zero();
        const Money before = line.amounts[totals::Col::Before];
        LedgerRow carry = row(RowKind::CarryForward);
        carry.tekiyou1 = carryForwardLabel();
        carry.balance = before;
        m_balance = before.orZero();
        push(std::move(carry), QDate());
    }

    void add(long long voucher, int subNo, const QDate& date, const QString& text, bool debit, Money amount) {
        // A change of month from the last posted date closes that month before this line is added.
        // The first line has no valid last date and closes nothing.
        if (m_lastDate.isValid() && m_lastDate.month() != date.month())
            closeMonth();
        LedgerRow r = row(RowKind::Line);
        r.voucher = voucher;
        r.subNo = subNo;
        // Only the first line of each date shows the date; later lines of the same date leave it
        // empty.
        if (date != m_lastDate)
            r.date = date;
        r.tekiyou1 = text;
        (debit ? r.debit : r.credit) = amount;
        // On a payment line (nature 0) debits raise the balance and credits lower it; a receipt
        // line works the other way round. For example, nature 0 with balance 1000 and a credit of
        // 300 gives 700.
        const bool raises = debit == (m_ledger.nature == 0);
        m_balance = raises ? m_balance + amount : m_balance - amount;
        r.balance = m_balance;
        (debit ? m_monthDebit : m_monthCredit) += amount;
        (debit ? m_ledger.debit : m_ledger.credit) += amount;
        ++m_ledger.lineCount;
        m_lastDate = date;
        push(std::move(r), date);
    }

    // finish always pushes one month-total row. When no line was added, that row carries month 0
    // in its label and zero amounts.
    FundLedger finish() {
        closeMonth();
        LedgerRow total = row(RowKind::Total);
        total.tekiyou1 = totalLabel();
        total.debit = m_ledger.debit;
        total.credit = m_ledger.credit;
        total.balance = m_balance;
        push(std::move(total), QDate());
        m_ledger.balance = m_balance;
        // Lines of one date show the balance on the last of them only.
        auto& rows = m_ledger.rows;
        // m_dates runs parallel to rows. Only a Line row followed by another Line row of the same
        // date is blanked, so the last line of each date keeps its balance. The carry, month and
        // total rows have invalid dates and keep theirs.
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            if (rows[i].kind == RowKind::Line && rows[i + 1].kind == RowKind::Line &&
                m_dates[i] == m_dates[i + 1])
                rows[i].balance = Money();
        return std::move(m_ledger);
    }

private:
    // Row numbers count up from 0 over every row kind, so the carry row is 0. The key is the fund
    // line's SNo as text and is shared by all of the ledger's rows.
    LedgerRow row(RowKind kind) {
        LedgerRow r;
        r.kind = kind;
        r.sNo = m_nextSNo++;
        r.key = QString::number(m_ledger.lineSNo);
        return r;
    }
    // Every row is pushed with its date so that m_dates stays index-aligned with the rows.
    void push(LedgerRow r, const QDate& date) {
        m_ledger.rows.push_back(std::move(r));
        m_dates.push_back(date);
    }
    void closeMonth() {
        LedgerRow r = row(RowKind::MonthTotal);
        // The label uses the month of the last posted date, or 0 when nothing was posted.
        r.tekiyou1 = monthTotalLabel(m_lastDate.isValid() ? m_lastDate.month() : 0);
        r.debit = m_monthDebit;
        r.credit = m_monthCredit;
        r.balance = m_balance;
        push(std::move(r), QDate());
        m_monthDebit = Money::zero();
        m_monthCredit = Money::zero();
    }

    FundLedger m_ledger;
    // Holds one date per row: the posting date for lines and an invalid date for the other kinds.
    // Only finish reads it.
    std::vector<QDate> m_dates;
    int m_nextSNo = 0;
    QDate m_lastDate;
    Money m_balance = Money::zero();
    Money m_monthDebit = Money::zero();
    Money m_monthCredit = Money::zero();
};

} // namespace

std::vector<FundLedger> buildFundLedgers(Database& www, const LedgerPeriod& period,
                                         std::optional<long long> onlySNo) {
    namespace col = journalrow;
    // The chart holds the work accounts and fund lines; the third member is left empty.
    const totals::ChartRows chart{totals::loadAccounts(www), totals::loadFundLines(www), {}};
    const totals::PostingRules rules(chart, totals::Period::of(period.start, period.from, period.to),
                                     period.options);
    std::vector<FundLedgerBuilder> builders;
    // Maps an index in chart.fundLines to its builder, or to -1 for a line that onlySNo filtered
    // out.
    std::vector<int> builderOf(chart.fundLines.size(), -1);
    for (std::size_t i = 0; i < chart.fundLines.size(); ++i) {
        if (onlySNo && chart.fundLines[i].sNo != *onlySNo)
            continue;
        builderOf[i] = static_cast<int>(builders.size());
        builders.emplace_back(chart.fundLines[i]);
    }
    // When onlySNo matches no fund line, the journal is not read at all.
    if (builders.empty())
        return {};

    // The period's lines are read in stored order and the postings of the wanted lines
    // sorted afterwards by date, voucher and line, which spares the database a sort of the
    // whole period when one ledger is wanted.
    requireWrittenWorkJournal(www);
    Statement st =
        www.prepare(QStringLiteral("SELECT %1 FROM \"denpyou1\" WHERE \"hizuke\">=?1 AND \"hizuke\"<?2")
                        .arg(journalrow::selectList()));
    // The upper bound is the day after `to`, compared as text, so every stored date on the last
    // day of the period is included.
    st.bindText(1, period.from.toString(Qt::ISODate));
    st.bindText(2, period.to.addDays(1).toString(Qt::ISODate));
    struct Posted {
        int day;
        long long sNo;
        long long subNo;
        int builder;
        bool debit;
        Money amount;
        int text;
    };
    std::vector<Posted> posted;
    QStringList texts;
    std::string dateText;
    int day = 0;
    while (st.step()) {
        // Only the first ten characters of the date are used. The day number is re-parsed only
        // when they differ from the previous row's, which saves work on runs of equal dates.
        const std::string_view rawDate = st.textView(col::Hizuke).substr(0, 10);
        if (rawDate != dateText) {
            dateText.assign(rawDate);
            day = totals::dayNumberFromIso(dateText);
        }
        totals::JournalLine line;
        line.sNo = st.integer(col::SNo);
        line.subNo = st.integer(col::SubNo);
        line.day = day;
        line.lcode = totals::trimBlanks(st.textView(col::Lcode));
        line.rcode = totals::trimBlanks(st.textView(col::Rcode));
        line.lAmount = st.money(col::Lkingaku);
        line.rAmount = st.money(col::Rkingaku);
        line.flgU = static_cast<int>(st.integer(col::FlgU));
        line.flgV = static_cast<int>(st.integer(col::FlgV));
        // The posting rules decide which fund lines a journal line reaches and on which column;
        // lines with no movement are skipped before any text is read.
        const totals::LinePostings postings = rules.fundPostings(line);
        if (!postings.movement())
            continue;
        // The description is read and stored once per journal line, at its first posting that
        // lands on a built ledger. Later postings of that line share the same index into texts.
        int text = -1;
        for (const totals::Posting& p : postings) {
            const int b = builderOf[static_cast<std::size_t>(p.index)];
            if (b < 0)
                continue;
            if (text < 0) {
                const QString t1 = st.text(col::Tekiyou1).trimmed();
                const QString t2 = st.text(col::Tekiyou2).trimmed();
                text = static_cast<int>(texts.size());
                // tekiyou2 is appended after a full-width space only when it is not empty.
                texts << (t2.isEmpty() ? t1 : t1 + QStringLiteral("　") + t2);
            }
            posted.push_back({day, line.sNo, line.subNo, b, p.debitColumn, p.amount, text});
        }
    }
    // Sorting on day, voucher and line restores journal order. The stable sort keeps the postings
    // of one journal line in the order the rules gave them.
    std::stable_sort(posted.begin(), posted.end(), [](const Posted& a, const Posted& b) {
        return a.day != b.day ? a.day < b.day : a.sNo != b.sNo ? a.sNo < b.sNo : a.subNo < b.subNo;
    });
    for (const Posted& p : posted) {
        // The day number has the form year×10000 + month×100 + day and is split back into a QDate;
        // 0 gives an invalid date.
        const QDate date = p.day == 0 ? QDate() : QDate(p.day / 10000, p.day / 100 % 100, p.day % 100);
        builders[static_cast<std::size_t>(p.builder)].add(p.sNo, static_cast<int>(p.subNo), date,
                                                          texts[p.text], p.debit, p.amount);
    }
    std::vector<FundLedger> out;
    out.reserve(builders.size());
    // Each builder is finished once, after every posting has been added, which closes its last
    // month and appends its total row.
    for (auto& b : builders)
        out.push_back(b.finish());
    return out;
}

std::optional<long long> findFundLine(Database& www, const QString& codeOrSNo) {
    // A key that parses as a number is first matched against every line's SNo. Only if that fails
    // is the trimmed key compared with the code of lines at level 0.
    const QString key = codeOrSNo.trimmed();
    bool number = false;
    const long long sNo = key.toLongLong(&number);
    for (const totals::ChartLine& line : totals::loadFundLines(www))
        if (number && line.sNo == sNo)
            return line.sNo;
    for (const totals::ChartLine& line : totals::loadFundLines(www))
        if (line.levelIs(0) && QString::fromStdString(line.code) == key)
            return line.sNo;
    return std::nullopt;
}

QString fundLedgerTitle(Session& session, long long lineSNo, int adjustingMode) {
    TFanc fanc(session);
    const totals::LedgerNames& n = fanc.kamokumei2(lineSNo);
    // The hierarchy names from kamokumei2 form the bracketed part, and the adjusting-mode mark
    // follows.
    return QStringLiteral("資金収支元帳　【") + totals::ledgerPath(n) + QStringLiteral("】") +
           adjustingModeMark(adjustingMode);
}

ReportTable fundLedgerTable(const FundLedger& ledger, const ReportHeader& header) {
    ReportTable t;
    t.caption = QStringLiteral("資金収支元帳");
    t.header = header;
    t.header.subtitle = QStringLiteral("科目コード　%1").arg(ledger.lineSNo);
    // The first three columns are grid-only, the combined date column is print-only, and the rest
    // use the default outputs.
    const ReportOutputs grid = kGridOutputs;
    t.columns = {
        {.caption = QStringLiteral("伝票番号"),
         .kind = ReportColumnKind::Integer,
         .width = 0,
         .outputs = grid},
        {.caption = QStringLiteral("枝番号"), .kind = ReportColumnKind::Integer, .width = 0, .outputs = grid},
        {.caption = QStringLiteral("日付"), .kind = ReportColumnKind::Date, .width = 0, .outputs = grid},
        {.caption = QStringLiteral("日付"),
         .printCaption = QStringLiteral("日付/伝票番号"),
         .width = 115,
         .outputs = ReportOutput::Print},
        {.caption = QStringLiteral("摘要名"), .printCaption = QStringLiteral("摘　　　　要"), .width = 190},
        {.caption = QStringLiteral("借方金額"),
         .printCaption = QStringLiteral("借　方"),
         .kind = ReportColumnKind::Amount,
         .width = 80},
        {.caption = QStringLiteral("貸方金額"),
         .printCaption = QStringLiteral("貸　方"),
         .kind = ReportColumnKind::Amount,
         .width = 80},
        {.caption = QStringLiteral("残高"),
         .printCaption = QStringLiteral("残　高"),
         .kind = ReportColumnKind::Amount,
         .width = 85},
    };
    for (const LedgerRow& r : ledger.rows) {
        ReportTable::Row row;
        QString printedDate;
        // The print column joins the shown date and "voucher-line" for Line rows only. Trimming
        // drops the leading space when the date is omitted, so a later line of the same date
        // prints as "12-3".
        if (r.kind == RowKind::Line)
            printedDate = (r.date.isValid() ? r.date.toString(QStringLiteral("yyyy-MM-dd")) : QString()) +
                          QLatin1Char(' ') +
                          QStringLiteral("%1-%2").arg(r.voucher.value_or(0)).arg(r.subNo.value_or(0));
        row.cells = {
            ReportCell::ofInteger(r.voucher.has_value() ? std::optional<long long>(*r.voucher)
                                                        : std::nullopt),
            ReportCell::ofInteger(r.subNo.has_value() ? std::optional<long long>(*r.subNo) : std::nullopt),
            ReportCell::ofDate(r.date),
            ReportCell::ofText(printedDate.trimmed()),
            ReportCell::ofText(r.tekiyou1),
            ReportCell::ofAmount(r.debit),
            ReportCell::ofAmount(r.credit),
            ReportCell::ofAmount(r.balance)};
        // Month totals get subtotal emphasis plus shading; the total row gets total emphasis only.
        if (r.kind == RowKind::MonthTotal) {
            row.emphasis = ReportEmphasis::Subtotal;
            row.shading = reportShading();
        } else if (r.kind == RowKind::Total) {
            row.emphasis = ReportEmphasis::Total;
        }
        t.rows.push_back(std::move(row));
    }
    // The summary gives the line count, the debit and credit totals and the final balance.
    t.summary = {{QStringLiteral("件数"), ReportCell::ofInteger(static_cast<long long>(ledger.lineCount))},
                 {QStringLiteral("累計合計"), ReportCell::ofAmount(ledger.debit)},
                 {QString(), ReportCell::ofAmount(ledger.credit)},
                 {QString(), ReportCell::ofAmount(ledger.balance)}};
    return t;
}

std::vector<FundLedger> fundLedgersToPrint(Database& www, const LedgerPeriod& period,
                                           const FundPrintChoice& choice) {
    std::vector<FundLedger> kept;
    // Every fund line's ledger is built first and filtered afterwards.
    for (FundLedger& l : buildFundLedgers(www, period)) {
        // A ledger is kept only when FlgA is present and is 0.
        if (!l.flgA || *l.flgA != 0)
            continue;
        // Both ends of the range are inclusive.
        if (choice.scope == FundPrintScope::Range && (l.lineSNo < choice.first || l.lineSNo > choice.last))
            continue;
        // A ledger without postings is kept only when printEmpty is set and its balance is not
        // zero.
        if (!l.hasPostings() && (!choice.printEmpty || l.balance.raw() == 0))
            continue;
        kept.push_back(std::move(l));
    }
    return kept;
}

ReportTable fundLedgerPrintout(Session& session, const std::vector<FundLedger>& ledgers, int adjustingMode,
                               bool pageNumbers, bool duplex, bool continuous) {
    ReportTable out;
    if (ledgers.size() == 1) {
        out = fundLedgerTable(
            ledgers.front(),
            unitReportHeader(session, fundLedgerTitle(session, ledgers.front().lineSNo, adjustingMode)));
    } else {
        // An empty ledger supplies the column layout and summary; its rows and code-line subtitle
        // are cleared so each ledger brings its own.
        out = fundLedgerTable({}, unitReportHeader(session, QStringLiteral("資金収支元帳")));
        out.rows.clear();
        out.header.subtitle.clear();
        // Each ledger is a page group. Starting groups on odd pages applies only to duplex
        // printing that is not continuous.
        out.page.newPageOnGroup = !continuous;
        out.page.groupsOnOddPages = duplex && !continuous;
        for (const FundLedger& l : ledgers) {
            const ReportTable one = fundLedgerTable(l, {});
            const QString group = QString::number(l.lineSNo);
            ReportTable::Row head;
            QString title = fundLedgerTitle(session, l.lineSNo, adjustingMode);
            // The heading text sits in the fourth cell, the print-only date column, and spans the
            // columns. keepWithNext keeps the heading on the same page as the ledger's first row.
            head.cells = {ReportCell(), ReportCell(), ReportCell(),
                          ReportCell::ofText(title + QStringLiteral("　　") + one.header.subtitle)};
            head.spansColumns = true;
            head.keepWithNext = true;
            head.bold = true;
            head.group = group;
            head.outputs = ReportOutput::Print;
            out.rows.push_back(head);
            // Each row is copied and tagged with the ledger's SNo, so page grouping follows ledger
            // boundaries.
            for (ReportTable::Row r : one.rows) {
                r.group = group;
                out.rows.push_back(std::move(r));
            }
        }
    }
    if (!pageNumbers)
        out.page.footer.clear();
    return out;
}

std::vector<ReportTable> fundLedgerReport(Session& session, const QString& line) {
    const std::optional<long long> sNo = findFundLine(session.www, line);
    // K9Error is raised here, before the stored period is read or the pending journal is written.
    if (!sNo)
        throw K9Error(QStringLiteral("資金収支科目 %1 はこの会計にありません。").arg(line));
    // storedLedgerPeriod raises K9Error when no period is stored, and writes any pending work
    // journal before the ledger reads it.
    const LedgerPeriod period = storedLedgerPeriod(session);
    const std::vector<FundLedger> ledgers = buildFundLedgers(session.www, period, *sNo);
    ReportHeader header =
        unitReportHeader(session, fundLedgerTitle(session, *sNo, period.options.adjustingMode));
    std::vector<ReportTable> out;
    // One table is made for each ledger built for that SNo, and all of them share one header.
    for (const FundLedger& l : ledgers)
        out.push_back(fundLedgerTable(l, header));
    return out;
}

} // namespace k9::ledger
