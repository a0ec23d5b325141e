// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journalsearch.h"

#include "chart/chartnames.h"
#include "chart/descriptions.h"
#include "journal/journaltexts.h"
#include "journal/linefields.h"
#include "journal/voucherbuffer.h"
#include "journal/voucherrules.h"
#include "output/reportheader.h"
#include "store/captions.h"
#include "store/database.h"
#include "store/session.h"
#include "store/textutil.h"
#include "tax/taxtables.h"

#include <QStringList>
#include <map>

namespace k9 {
namespace {

// The journal's columns under the alias "d", in journalrow order.
QString journalColumns() {
    // Built once on first call and reused; each journalrow column is qualified with the alias d
    // and quoted, so the list stays in the order journalrow::read expects.
    static const QString list = [] {
        QStringList out;
        for (const QString& c : journalrow::columns())
            out << QStringLiteral("d.") + quoteId(c);
        return out.join(u',');
    }();
    return list;
}

// The statement of the list and the search: the journal with its names.
QString selectWithNames() {
    // The five name columns follow the journal columns in this order (debit and credit account
    // name, debit and credit sub-account name, unit name), which readRows relies on. LEFT JOINs
    // keep a line even when its code has no matching name row. The sub-account joins match on both
    // the account code and the sub code of the same side. The statement ends in a space so that a
    // WHERE or ORDER BY can be appended directly.
    return QStringLiteral("SELECT ") + journalColumns() +
           QStringLiteral(
               ", LK.\"科目名\", RK.\"科目名\", LH.\"補助科目名\", RH.\"補助科目名\", BM.\"Bumonmei\" "
               "FROM \"denpyou1\" d "
               "LEFT JOIN \"kamoku\" LK ON LK.\"code\" = d.\"Lcode\" "
               "LEFT JOIN \"kamoku\" RK ON RK.\"code\" = d.\"Rcode\" "
               "LEFT JOIN \"hojokamoku\" LH ON LH.\"kamoku_CD\" = d.\"Lcode\" AND LH.\"hojo_CD\" = "
               "d.\"LHcode\" "
               "LEFT JOIN \"hojokamoku\" RH ON RH.\"kamoku_CD\" = d.\"Rcode\" AND RH.\"hojo_CD\" = "
               "d.\"RHcode\" "
               "LEFT JOIN \"BUMON\" BM ON BM.\"code\" = d.\"FlgT\" ");
}

QString orderBy(SearchOrder order) {
    // Date order breaks ties by voucher number and then line number, so lines of one voucher on
    // one day stay together and in sequence.
    return order == SearchOrder::Date ? QStringLiteral(" ORDER BY d.\"hizuke\", d.\"SNo\", d.\"Sub_No\"")
                                      : QStringLiteral(" ORDER BY d.\"SNo\", d.\"Sub_No\"");
}

// Runs the statement with positional parameters bound from 1, in the order they were pushed, and
// reads each result row back into a JournalListRow.
std::vector<JournalListRow> readRows(Database& aaa, const QString& sql, const std::vector<QVariant>& params) {
    Statement st = aaa.prepare(sql);
    for (size_t i = 0; i < params.size(); ++i)
        st.bind(static_cast<int>(i) + 1, params[i]);
    std::vector<JournalListRow> out;
    // The name columns start right after the journal columns, at index kColumnCount, matching the
    // column order of selectWithNames. Spaces are removed from every name.
    const int n = journalrow::kColumnCount;
    while (st.step()) {
        JournalListRow r;
        r.row = journalrow::read(st);
        r.lname = removeSpaces(st.text(n));
        r.rname = removeSpaces(st.text(n + 1));
        r.lhname = removeSpaces(st.text(n + 2));
        r.rhname = removeSpaces(st.text(n + 3));
        r.unitName = removeSpaces(st.text(n + 4));
        out.push_back(std::move(r));
    }
    return out;
}

// A typed code: digits only (an account code of up to five, a sub-account code of up to three).
QString checkedCode(const QString& typed, int width, const QString& input) {
    // An empty entry means no condition and is returned as is. Otherwise the text must be at most
    // `width` characters, all ASCII digits. For example, with width 5, "1234" passes, while
    // "123456" and "12a" raise SearchInputError naming the input field.
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return t;
    bool digits = t.size() <= width;
    for (QChar ch : t)
        digits = digits && ch >= u'0' && ch <= u'9';
    if (!digits)
        throw SearchInputError(
            QStringLiteral("%1【%2】は%3桁までの数字で入れてください。").arg(input, t).arg(width));
    return t;
}

std::optional<Money> checkedAmount(const QString& typed, const QString& input) {
    // A blank entry means no bound. A typed value is refused when it does not parse, parses to an
    // empty amount, has a fraction of a yen, or lies outside ±kMaxAmountYen.
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Money> m = parseAmount(typed.trimmed());
    if (!m || m->isEmpty() || !m->isWholeYen() || m->yen() > kMaxAmountYen || m->yen() < -kMaxAmountYen)
        throw SearchInputError(QStringLiteral("%1【%2】は金額ではありません。").arg(input, typed.trimmed()));
    return m;
}

// Joins two conditions on one side: both equal = either side has it.
void addPair(QStringList& parts, std::vector<QVariant>& params, const QString& debitColumn,
             const QString& creditColumn, const QString& debit, const QString& credit) {
    // Each value is appended to the shared parameter list and referenced by its 1-based position.
    // Numbering therefore continues across every call that pushes onto the same vector.
    auto param = [&](const QString& v) {
        params.push_back(v);
        return QStringLiteral("?%1").arg(params.size());
    };
    // The same non-empty code on both sides becomes a single parameter, matched on either column.
    // For example, debit and credit both "100" give (d."Lcode" = ?1 OR d."Rcode" = ?1). Different
    // codes each require their own column.
    if (!debit.isEmpty() && debit == credit) {
        const QString p = param(debit);
        parts << QStringLiteral("(d.%1 = %3 OR d.%2 = %3)").arg(debitColumn, creditColumn, p);
        return;
    }
    if (!debit.isEmpty())
        parts << QStringLiteral("d.%1 = %2").arg(debitColumn, param(debit));
    if (!credit.isEmpty())
        parts << QStringLiteral("d.%1 = %2").arg(creditColumn, param(credit));
}

} // namespace

// All typed inputs are checked first, so a bad entry raises SearchInputError before any SQL is
// built. The result is a WHERE clause without the keyword, plus its parameters in ?N order.
SqlCondition searchCondition(const SearchCondition& c) {
    const QString debit = checkedCode(c.debitCode, 5, QStringLiteral("借方科目"));
    const QString credit = checkedCode(c.creditCode, 5, QStringLiteral("貸方科目"));
    const QString debitSub = checkedCode(c.debitSub, 3, QStringLiteral("借方補助科目"));
    const QString creditSub = checkedCode(c.creditSub, 3, QStringLiteral("貸方補助科目"));
    const std::optional<Money> low = checkedAmount(c.amountFrom, QStringLiteral("金額範囲（から）"));
    const std::optional<Money> high = checkedAmount(c.amountTo, QStringLiteral("金額範囲（まで）"));
    // The range check runs only when both bounds are given; a single bound needs no ordering
    // check.
    if (low && high && *high < *low)
        throw SearchInputError(QStringLiteral("金額範囲の始め【%1】が終わり【%2】より大きくなっています。")
                                   .arg(low->format(), high->format()));
    // The period is required, unlike the other conditions. Both dates must be valid, and the end
    // must not be before the start.
    if (!c.from.isValid() || !c.to.isValid())
        throw SearchInputError(QStringLiteral("期間範囲の日付を正しく入れてください。"));
    if (c.to < c.from)
        throw SearchInputError(QStringLiteral("期間範囲の始め【%1】が終わり【%2】より後になっています。")
                                   .arg(c.from.toString(QStringLiteral("yyyy/MM/dd")),
                                        c.to.toString(QStringLiteral("yyyy/MM/dd"))));
    if (auto problem = descriptionProblem(c.description))
        throw SearchInputError(QStringLiteral("摘要名: ") + *problem);

    SqlCondition out;
    QStringList parts;
    // Pushes onto out.params, the same vector handed to addPair, so all placeholders share one
    // numbering. For example, a debit code plus a description give ?1 for the code and ?2 for the
    // pattern.
    auto param = [&](const QVariant& v) {
        out.params.push_back(v);
        return QStringLiteral("?%1").arg(out.params.size());
    };
    addPair(parts, out.params, QStringLiteral("\"Lcode\""), QStringLiteral("\"Rcode\""), debit, credit);
    addPair(parts, out.params, QStringLiteral("\"LHcode\""), QStringLiteral("\"RHcode\""), debitSub,
            creditSub);
    // The description matches as a substring of either description column. The backslash is
    // declared as the LIKE escape character, so containsPattern's escaped wildcards match
    // literally.
    if (!c.description.isEmpty()) {
        const QString p = param(containsPattern(c.description));
        parts << QStringLiteral("(d.\"tekiyou1\" LIKE %1 ESCAPE '\\' OR d.\"tekiyou2\" LIKE %1 ESCAPE '\\')")
                     .arg(p);
    }
    if (c.unit)
        parts << QStringLiteral("d.\"FlgT\" = ") + param(*c.unit);
    // A line matches when either its debit or its credit amount falls in the range. With both
    // bounds, one side must hold both bounds at once; for example, debit 500 and credit 2000 do
    // not match 1000..1500.
    if (low && high) {
        const QString a = param(low->toVariant()), b = param(high->toVariant());
        parts << QStringLiteral("((d.\"Lkingaku\" >= %1 AND d.\"Lkingaku\" <= %2) OR "
                                "(d.\"Rkingaku\" >= %1 AND d.\"Rkingaku\" <= %2))")
                     .arg(a, b);
    } else if (low) {
        parts
            << QStringLiteral("(d.\"Lkingaku\" >= %1 OR d.\"Rkingaku\" >= %1)").arg(param(low->toVariant()));
    } else if (high) {
        parts
            << QStringLiteral("(d.\"Lkingaku\" <= %1 OR d.\"Rkingaku\" <= %1)").arg(param(high->toVariant()));
    }
    // The date range is always added, so `where` is never empty and searchJournal can prefix WHERE
    // unconditionally.
    const QString from = param(c.from), to = param(c.to);
    parts << QStringLiteral("d.\"hizuke\" >= %1 AND d.\"hizuke\" <= %2").arg(from, to);
    // FlgU = 1 selects only adjusting lines and FlgV = 1 only unsettled lines. Any other kind adds
    // no flag condition.
    if (c.kind == VoucherKindFilter::AdjustingOnly)
        parts << QStringLiteral("d.\"FlgU\" = 1");
    else if (c.kind == VoucherKindFilter::UnsettledOnly)
        parts << QStringLiteral("d.\"FlgV\" = 1");
    out.where = parts.join(QStringLiteral(" AND "));
    return out;
}

SearchResult searchJournal(Database& aaa, const SearchCondition& c) {
    // Validation happens in searchCondition, so a SearchInputError leaves the result unbuilt.
    const SqlCondition cond = searchCondition(c);
    SearchResult r;
    r.rows = readRows(aaa, selectWithNames() + QStringLiteral("WHERE ") + cond.where + orderBy(c.order),
                      cond.params);
    sumSearchTotals(r);
    return r;
}

// Resets both totals and sums only the non-empty amounts of each side. An empty result leaves both
// totals at zero.
void sumSearchTotals(SearchResult& result) {
    result.debitTotal = Money::zero();
    result.creditTotal = Money::zero();
    for (const auto& l : result.rows) {
        if (!l.row.lkingaku.isEmpty())
            result.debitTotal += l.row.lkingaku;
        if (!l.row.rkingaku.isEmpty())
            result.creditTotal += l.row.rkingaku;
    }
}

// Both filters are optional. With neither set, no WHERE is emitted and the whole journal is listed
// in the chosen order.
std::vector<JournalListRow> journalList(Database& aaa, const JournalListFilter& filter) {
    QStringList parts;
    std::vector<QVariant> params;
    if (filter.unit) {
        params.push_back(*filter.unit);
        parts << QStringLiteral("d.\"FlgT\" = ?%1").arg(params.size());
    }
    if (filter.day.isValid()) {
        params.push_back(filter.day);
        parts << QStringLiteral("d.\"hizuke\" = ?%1").arg(params.size());
    }
    const QString where =
        parts.isEmpty() ? QString() : QStringLiteral("WHERE ") + parts.join(QStringLiteral(" AND "));
    return readRows(aaa, selectWithNames() + where + orderBy(filter.order), params);
}

ReportTable journalLinesReport(Session& session, const QString& title,
                               const std::vector<JournalListRow>& rows, const QDate& from, const QDate& to) {
    ReportTable t;
    t.caption = title;
    t.header = unitReportHeader(session, title);
    // The period appears in the header only when both dates are valid.
    if (from.isValid() && to.isValid()) {
        t.header.periodFrom = formatCaptionDate(session, kCaptionFrom, from);
        t.header.periodTo = formatCaptionDate(session, kCaptionTo, to);
    }
    t.page.orientation = QPageLayout::Landscape;
    const ReportOutputs grid = kGridOutputs;
    const ReportOutputs print = ReportOutput::Print;
    using K = ReportColumnKind;
    // Grid-only columns carry codes and names separately, while print-only columns combine them.
    // The indices used by the total row below (6, 7, 11, 14) and each row's cell order follow this
    // list, so reordering columns means updating both.
    t.columns = {
        {.caption = QStringLiteral("伝票番号"), .kind = K::Integer, .outputs = grid},
        {.caption = QStringLiteral("枝番"), .kind = K::Integer, .outputs = grid},
        {.caption = QStringLiteral("日付"),
         .printCaption = QStringLiteral("日　　付"),
         .kind = K::Date,
         .width = 62},
        {.caption = QStringLiteral("伝票番号"), .width = 58, .outputs = print},
        {.caption = QStringLiteral("借方コード"), .outputs = grid},
        {.caption = QStringLiteral("借方科目名"), .outputs = grid},
        {.caption = QStringLiteral("借方科目"), .width = 150, .outputs = print},
        {.caption = QStringLiteral("借方金額"),
         .printCaption = QStringLiteral("金　　額"),
         .kind = K::Amount,
         .width = 80},
        {.caption = QStringLiteral("貸方コード"), .outputs = grid},
        {.caption = QStringLiteral("貸方科目名"), .outputs = grid},
        {.caption = QStringLiteral("貸方科目"), .width = 150, .outputs = print},
        {.caption = QStringLiteral("貸方金額"),
         .printCaption = QStringLiteral("金　　額"),
         .kind = K::Amount,
         .width = 80},
        {.caption = QStringLiteral("摘要１"), .outputs = grid},
        {.caption = QStringLiteral("摘要２"), .outputs = grid},
        {.caption = QStringLiteral("摘要名"),
         .printCaption = QStringLiteral("摘　要　名"),
         .width = 200,
         .outputs = print},
    };
    // Formats one side for print. For example, code "111", name "現金", sub "01", sub-name "小口"
    // gives "111 現金 ／01 小口". A side without an account code prints blank.
    auto account = [](const QString& code, const QString& name, const QString& sub, const QString& subName) {
        if (code.isEmpty())
            return QString();
        QString s = code + u' ' + name;
        if (!sub.isEmpty())
            s += QStringLiteral(" ／") + sub + u' ' + subName;
        return s;
    };
    Money debit = Money::zero(), credit = Money::zero();
    for (const auto& l : rows) {
        const JournalRow& r = l.row;
        QString text = r.tekiyou1;
        // The two descriptions are joined with a full-width space only when both are present.
        if (!r.tekiyou2.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("　")) + r.tekiyou2;
        ReportTable::Row row{.cells = {ReportCell::ofInteger(r.sNo), ReportCell::ofInteger(r.subNo),
                                       ReportCell::ofDate(r.hizuke),
                                       ReportCell::ofText(QStringLiteral("%1-%2").arg(r.sNo).arg(r.subNo)),
                                       ReportCell::ofText(r.lcode), ReportCell::ofText(l.lname),
                                       ReportCell::ofText(account(r.lcode, l.lname, r.lhcode, l.lhname)),
                                       ReportCell::ofAmount(r.lkingaku), ReportCell::ofText(r.rcode),
                                       ReportCell::ofText(l.rname),
                                       ReportCell::ofText(account(r.rcode, l.rname, r.rhcode, l.rhname)),
                                       ReportCell::ofAmount(r.rkingaku), ReportCell::ofText(r.tekiyou1),
                                       ReportCell::ofText(r.tekiyou2), ReportCell::ofText(text)}};
        // Lines of compound vouchers in blue, as the search grid draws them.
        if (l.isCompound())
            row.gridText = QColor(Qt::blue);
        t.rows.push_back(row);
        // The totals add only non-empty amounts, the same rule sumSearchTotals uses.
        if (!r.lkingaku.isEmpty())
            debit += r.lkingaku;
        if (!r.rkingaku.isEmpty())
            credit += r.rkingaku;
    }
    // A row of empty cells, one per column, in which only the account, amount and description
    // columns of the print layout are filled. It is printed only; the screen and CSV show the
    // totals through the summary boxes instead.
    ReportTable::Row total{.cells = std::vector<ReportCell>(t.columns.size())};
    total.cells[6] = ReportCell::ofText(QStringLiteral("合　　計"));
    total.cells[7] = ReportCell::ofAmount(debit);
    total.cells[11] = ReportCell::ofAmount(credit);
    total.cells[14] = ReportCell::ofText(QStringLiteral("%1 件").arg(rows.size()));
    total.emphasis = ReportEmphasis::Total;
    total.outputs = ReportOutput::Print;
    t.rows.push_back(total);
    const ReportOutputs boxes = ReportOutput::Screen | ReportOutput::Csv;
    t.summary = {{QStringLiteral("借方合計"), ReportCell::ofAmount(debit), boxes},
                 {QStringLiteral("貸方合計"), ReportCell::ofAmount(credit), boxes},
                 {QStringLiteral("件数"), ReportCell::ofInteger(static_cast<long long>(rows.size())), boxes}};
    return t;
}

SearchNames searchNames(Database& aaa) {
    // Sub-account names are keyed as "account/sub", for example "111/01", so the same sub code
    // under different accounts does not clash.
    ChartNameList loaded = loadChartNames(aaa, SubAccountNameSpaces::Removed);
    SearchNames names;
    names.accounts = std::move(loaded.accounts);
    for (const SubAccountName& s : loaded.subAccounts)
        names.subAccounts.insert(s.accountCode + u'/' + s.subCode, s.name);
    names.taxTables = std::make_shared<const tax::TaxTables>(entryTaxTables(aaa));
    return names;
}

std::optional<QString> accountNameOf(Database& aaa, const QString& code) {
    // An invalid result gives nullopt; a found name is returned with spaces removed.
    const QVariant n =
        aaa.scalar(QStringLiteral("SELECT \"科目名\" FROM \"kamoku\" WHERE \"code\" = ?1"), {code});
    if (!n.isValid())
        return std::nullopt;
    return removeSpaces(n.toString());
}

QString searchedUnitsName(Database& aaa, std::optional<int> unit) {
    // No unit means all units, and unit 0 is the allocation unit; neither is looked up in BUMON.
    if (!unit)
        return QStringLiteral("全部門");
    if (*unit == 0)
        return journaltext::kAllocationUnitName;
    return removeSpaces(
        aaa.scalar(QStringLiteral("SELECT \"Bumonmei\" FROM \"BUMON\" WHERE \"code\" = ?1"), {*unit})
            .toString());
}

ReportTable searchReport(Session& session, const SearchCondition& c,
                         const std::vector<JournalListRow>& rows) {
    // The report header's unit name is replaced by the searched unit rather than the session's.
    ReportTable t = journalLinesReport(session, QStringLiteral("仕訳検索一覧表"), rows, c.from, c.to);
    t.header.unitName = searchedUnitsName(session.aaa, c.unit);
    return t;
}

void fillSearchWorkTable(Database& www, const std::vector<JournalListRow>& rows) {
    // The work table is emptied and refilled inside one transaction, so it is never left holding a
    // mix of old and new rows.
    Transaction tx(www);
    www.exec(QStringLiteral("DELETE FROM \"wdenpyo\""));
    QStringList marks;
    // One placeholder per journal column, plus the four names and chkmdy, in the order of the
    // column list below.
    for (int i = 1; i <= journalrow::kColumnCount + 5; ++i)
        marks << QStringLiteral("?%1").arg(i);
    Statement st =
        www.prepare(QStringLiteral("INSERT OR REPLACE INTO \"wdenpyo\" (") + journalrow::selectList() +
                    QStringLiteral(",\"Lkamokumei\",\"Rkamokumei\",\"LHkamokumei\",\"RHkamokumei\","
                                   "\"chkmdy\") VALUES (") +
                    marks.join(u',') + u')');
    for (const auto& l : rows) {
        st.reset();
        journalrow::bind(st, l.row);
        const int n = journalrow::kColumnCount;
        st.bindText(n + 1, l.lname);
        st.bindText(n + 2, l.rname);
        st.bindText(n + 3, l.lhname);
        st.bindText(n + 4, l.rhname);
        // chkmdy starts at 0 for every copied line.
        st.bindInt(n + 5, 0);
        st.run();
    }
    tx.commit();
}

// The message starts with "voucher-line", for example "12-3 <reason>". The numbers are also kept
// separately so the caller can locate the line.
CorrectionError::CorrectionError(long long sNo, long long subNo, const QString& reason)
    : K9Error(QStringLiteral("%1-%2 %3").arg(sNo).arg(subNo).arg(reason)), m_sNo(sNo), m_subNo(subNo) {}

int applyLineCorrections(Database& aaa, const BookFacts& facts, const std::vector<LineCorrection>& changes) {
    // With no corrections nothing is opened and 0 is returned.
    if (changes.empty())
        return 0;
    // The immediate write transaction is taken before any voucher is read, so the checks and the
    // rewrite see the same journal.
    Transaction tx(aaa, Transaction::Mode::Immediate);
    // The vouchers touched, each read once and checked with all of its corrections.
    std::map<long long, std::vector<JournalRow>> vouchers;
    std::map<long long, std::vector<VoucherLine>> storedLines; // as read, before the corrections
    for (const auto& c : changes) {
        // Each touched voucher is read once, on its first correction. The storedLines copy keeps
        // its lines as they were, for draft.replaces, while `vouchers` collects the corrected
        // ones.
        auto [it, fresh] = vouchers.try_emplace(c.row.sNo);
        if (fresh) {
            Statement st =
                aaa.prepare(QStringLiteral("SELECT ") + journalrow::selectList() +
                            QStringLiteral(" FROM \"denpyou1\" WHERE \"SNo\" = ?1 ORDER BY \"Sub_No\""));
            st.bindInt(1, c.row.sNo);
            while (st.step()) {
                it->second.push_back(journalrow::read(st));
                storedLines[c.row.sNo].push_back(voucherLineOf(it->second.back()));
            }
        }
        JournalRow* stored = nullptr;
        for (auto& r : it->second)
            if (r.subNo == c.row.subNo)
                stored = &r;
        // A correction whose line no longer exists is refused. So is a line whose two amounts
        // differ, which marks it as part of a compound voucher.
        if (!stored)
            throw CorrectionError(c.row.sNo, c.row.subNo, QStringLiteral("この仕訳は削除されています。"));
        if (stored->lkingaku != stored->rkingaku)
            throw CorrectionError(c.row.sNo, c.row.subNo,
                                  QStringLiteral("複合仕訳は「仕訳入力」画面で編集してください。"));
        // The correction keeps the stored date and unit, whatever it carried. The credit amount is
        // set to the debit amount, so a corrected line stays balanced on its own.
        JournalRow next = c.row;
        next.hizuke = stored->hizuke;
        next.flgT = stored->flgT;
        next.rkingaku = next.lkingaku;
        *stored = next;
    }
    // Each voucher is checked once with all of its corrections applied, against its lines as they
    // were stored. A rule error with a line index reports that line's number; otherwise the first
    // line of the voucher is named.
    for (const auto& [sNo, lines] : vouchers) {
        VoucherDraft draft;
        draft.date = lines.front().hizuke;
        draft.unit = lines.front().flgT.value_or(0);
        for (const auto& r : lines)
            draft.lines.push_back(voucherLineOf(r));
        draft.replaces(storedLines[sNo]);
        if (const auto e = checkVoucher(draft, facts)) {
            const long long subNo =
                e->index >= 0 ? lines[static_cast<size_t>(e->index)].subNo : lines.front().subNo;
            throw CorrectionError(sNo, subNo, e->describe());
        }
    }
    // Only the corrected lines are deleted and reinserted; the voucher's other lines are left as
    // stored. The count returned is the number of line writes made.
    int written = 0;
    Statement del =
        aaa.prepare(QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\" = ?1 AND \"Sub_No\" = ?2"));
    Statement ins = aaa.prepare(journalrow::insertSql());
    for (const auto& c : changes) {
        const auto& lines = vouchers[c.row.sNo];
        for (const auto& r : lines) {
            if (r.subNo != c.row.subNo)
                continue;
            del.reset();
            del.bindInt(1, r.sNo);
            del.bindInt(2, r.subNo);
            del.run();
            ins.reset();
            journalrow::bind(ins, r);
            ins.run();
            ++written;
        }
    }
    // Nothing is written unless every voucher passed its check, because every refusal above throws
    // before this commit.
    tx.commit();
    return written;
}

} // namespace k9
