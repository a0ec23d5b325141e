// SPDX-License-Identifier: GPL-3.0-or-later
// The lines and forms of printed vouchers; see voucherforms.h.
#include "journal/voucherforms.h"

#include "engine/unitjournal.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/registrows.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/tabledefs.h"
#include "store/textutil.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace k9 {

namespace {

// Regist row 1 holds the remembered choices of the voucher dialog that loadVoucherPrintChoices and
// storeVoucherPrintChoices read and write.
constexpr int kRegistId = 1;

// Joins account and sub-account codes with a slash, e.g. "111" and "02" give "111/02", so one hash
// can hold the sub-account names of every account of the chart.
QString subKey(const QString& account, const QString& sub) {
    return account + QLatin1Char('/') + sub;
}

// The chart of the printed unit: its accounts and sub-account names.
struct PrintChart {
    QHash<QString, PrintAccount> accounts;
    QHash<QString, QString> subs;

    // Unit 0 reads the common chart (kamoku, hojokamoku); any other unit reads its own rows of
    // Mkamoku and Mhojokamoku by B_ID. Codes are trimmed before they become keys, so lookups must
    // use trimmed codes.
    PrintChart(Database& aaa, int unit) {
        const QString accountSql =
            unit == 0
                ? QStringLiteral("SELECT code, \"科目名\", FlgB, FlgC, FlgG FROM kamoku")
                : QStringLiteral("SELECT code, \"科目名\", FlgB, FlgC, FlgG FROM Mkamoku WHERE B_ID = ?1");
        Statement a = aaa.prepare(accountSql);
        if (unit != 0)
            a.bindInt(1, unit);
        while (a.step()) {
            PrintAccount acc;
            acc.inChart = true;
            acc.name = removeSpaces(a.text(1));
            acc.flgB = static_cast<int>(a.integer(2));
            acc.flgC = static_cast<int>(a.integer(3));
            acc.flgG = static_cast<int>(a.integer(4));
            accounts.insert(a.text(0).trimmed(), acc);
        }
        const QString subSql =
            unit == 0 ? QStringLiteral("SELECT kamoku_CD, hojo_CD, \"補助科目名\" FROM hojokamoku")
                      : QStringLiteral(
                            "SELECT kamoku_CD, hojo_CD, \"補助科目名\" FROM Mhojokamoku WHERE B_ID = ?1");
        Statement s = aaa.prepare(subSql);
        if (unit != 0)
            s.bindInt(1, unit);
        while (s.step())
            subs.insert(subKey(s.text(0).trimmed(), s.text(1).trimmed()), removeSpaces(s.text(2)));
    }

    // An empty code or a code missing from the chart gives a default PrintAccount with inChart
    // false; lineKind then leaves that side out of the kind.
    PrintAccount account(const QString& code) const {
        if (code.isEmpty())
            return {};
        return accounts.value(code);
    }
    // An empty sub code gives an empty name without a lookup, and an unknown pair gives an empty
    // name too; bindText later stores either as NULL.
    QString sub(const QString& code, const QString& sub) const {
        return sub.isEmpty() ? QString() : subs.value(subKey(code, sub));
    }
};

// Names of all BUMON rows by code, used for the unitName of lines whose FlgT is not 0.
std::map<int, QString> unitNames(Database& aaa) {
    std::map<int, QString> names;
    Statement st = aaa.prepare(QStringLiteral("SELECT code, Bumonmei FROM BUMON ORDER BY code"));
    while (st.step())
        names[static_cast<int>(st.integer(0))] = removeSpaces(st.text(1));
    return names;
}

} // namespace

// A code outside the marks vector counts as unmarked. E.g. with marks {1,1,0}: flgT 1 is taken
// either way, flgT 2 never, and flgT 0 only with includeAllocated, even though marks[0] is 1.
bool TotalLineChoice::takes(int flgT) const {
    const bool marked =
        flgT >= 0 && flgT < static_cast<int>(marks.size()) && marks[static_cast<std::size_t>(flgT)] == 1;
    if (includeAllocated)
        return marked || flgT == 0;
    return marked && flgT != 0;
}

// Only BUMON codes 0..100 get a mark; the vector grows to the highest such code plus one, with 0
// for the codes that have no row.
TotalLineChoice readTotalLineChoice(Database& aaa, bool includeAllocated) {
    TotalLineChoice c;
    c.includeAllocated = includeAllocated;
    Statement st = aaa.prepare(QStringLiteral("SELECT code, F1 FROM BUMON ORDER BY code"));
    while (st.step()) {
        const long long code = st.integer(0);
        if (code < 0 || code > 100)
            continue;
        if (c.marks.size() <= static_cast<std::size_t>(code))
            c.marks.resize(static_cast<std::size_t>(code) + 1, 0);
        c.marks[static_cast<std::size_t>(code)] = static_cast<int>(st.integer(1));
    }
    return c;
}

// The unit's journal is built into the work folder while the data folder is attached to it. The
// total's selection is applied only for unit 0; a unit's view is taken whole.
std::vector<PrintLine> readPrintLines(Session& session, int unit, const PrintRange& range,
                                      const TotalLineChoice& choice) {
    Database* journal = &session.aaa;
    if (unit != 0) {
        AttachedDataFolder attached(session.www, session.aaa);
        buildUnitJournal(session.aaa, session.www, unit);
        journal = &session.www;
    }
    const PrintChart chart(session.aaa, unit);
    const std::map<int, QString> names = unitNames(session.aaa);

    QString sql = QStringLiteral("SELECT %1 FROM denpyou1 WHERE ").arg(journalrow::selectList());
    // Both orders end in SNo, Sub_No, so a voucher's lines arrive in line order, which layForms
    // relies on.
    if (range.order == VoucherOrder::ByDate)
        sql += QStringLiteral("hizuke >= ?1 AND hizuke <= ?2 ORDER BY hizuke, SNo, Sub_No");
    else
        sql += QStringLiteral("SNo >= ?1 AND SNo <= ?2 ORDER BY SNo, Sub_No");
    Statement st = journal->prepare(sql);
    if (range.order == VoucherOrder::ByDate) {
        st.bindDate(1, range.from);
        st.bindDate(2, range.to);
    } else {
        st.bindInt(1, range.fromNo);
        st.bindInt(2, range.toNo);
    }
    std::vector<PrintLine> lines;
    while (st.step()) {
        PrintLine l;
        l.row = journalrow::read(st);
        // A line with no FlgT is treated as a common line (FlgT 0), both for the selection and for
        // its unit name.
        const int flgT = l.row.flgT.value_or(0);
        if (unit == 0 && !choice.takes(flgT))
            continue;
        l.left = chart.account(l.row.lcode);
        l.right = chart.account(l.row.rcode);
        l.lhName = chart.sub(l.row.lcode, l.row.lhcode);
        l.rhName = chart.sub(l.row.rcode, l.row.rhcode);
        if (flgT == 0) {
            l.unitName = QStringLiteral("自動按分");
        } else {
            const auto it = names.find(flgT);
            l.unitName = it == names.end() ? QString() : it->second;
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

// With separateKinds false, every line is a transfer (2). Otherwise, a debit account in the chart
// that is not a fund account (flgG not 1) sets 0; a qualifying credit account then makes 2 if the
// debit already set 0, else 1. If neither side qualifies, the line has no kind.
FormKind lineKind(const PrintLine& line, bool separateKinds) {
    if (!separateKinds)
        return 2;
    FormKind kind;
    if (line.left.inChart && line.left.flgG != 1)
        kind = 0;
    if (line.right.inChart && line.right.flgG != 1)
        kind = kind ? 2 : 1;
    return kind;
}

std::vector<VoucherForm> layForms(const std::vector<PrintLine>& lines, int slotCount, bool blankSlots,
                                  bool separateKinds, bool settleKinds) {
    // The vouchers in the order their first lines come, each with its lines in order.
    std::vector<std::pair<long long, std::vector<int>>> vouchers;
    // Maps a voucher number to its index in vouchers, so lines of one voucher are grouped even
    // when other vouchers' lines come between them in date order.
    QHash<long long, std::size_t> at;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const long long sNo = lines[static_cast<std::size_t>(i)].row.sNo;
        auto it = at.find(sNo);
        if (it == at.end()) {
            it = at.insert(sNo, vouchers.size());
            vouchers.push_back({sNo, {}});
        }
        vouchers[*it].second.push_back(i);
    }

    std::vector<VoucherForm> forms;
    for (const auto& [sNo, members] : vouchers) {
        std::vector<FormKind> kinds;
        kinds.reserve(members.size());
        for (int i : members)
            kinds.push_back(lineKind(lines[static_cast<std::size_t>(i)], separateKinds));
        // The walk runs from the last line backwards; lines without a kind are passed over until
        // one with a kind sets the reference. After that, every line that differs from it, a
        // kindless one included, becomes 2. E.g. kinds {1, none, 0, 1} become {1, 2, 2, 1}.
        if (settleKinds) {
            // The kind of the voucher's last line with a kind; every other kind becomes a transfer.
            FormKind reference;
            for (auto k = kinds.rbegin(); k != kinds.rend(); ++k) {
                if (!reference)
                    reference = *k;
                else if (*k != reference)
                    *k = 2;
            }
        }
        const std::size_t n = static_cast<std::size_t>(slotCount);
        for (std::size_t first = 0; first < members.size(); first += n) {
            VoucherForm f;
            f.number = static_cast<int>(forms.size()) + 1;
            f.sNo = sNo;
            f.page = static_cast<int>(first / n) + 1;
            for (std::size_t s = first; s < std::min(first + n, members.size()); ++s)
                f.places.push_back({members[s], kinds[s]});
            if (blankSlots)
                while (f.places.size() < n)
                    f.places.push_back({});
            forms.push_back(std::move(f));
        }
    }
    return forms;
}

namespace {

// An empty text is written as NULL, so empty names and codes never reach WTBL8 as empty strings.
void bindText(Statement& st, int i, const QString& text) {
    if (text.isEmpty())
        st.bindNull(i);
    else
        st.bindText(i, text);
}

void bindOptional(Statement& st, int i, const std::optional<int>& v) {
    if (v)
        st.bindInt(i, *v);
    else
        st.bindNull(i);
}

// An empty Money amount is written as NULL rather than as zero.
void bindAmount(Statement& st, int i, Money m) {
    if (m.isEmpty())
        st.bindNull(i);
    else
        st.bindMoney(i, m);
}

} // namespace

// Must stay in the same order as the 22 binds of bindPrintedLine, which start at ?first.
QString printedLineColumnList() {
    return QStringLiteral(
        "SNo, Sub_No, hizuke, Lcode, Rcode, LHcode, RHcode, Lkamoku, Rkamoku, LHkamoku, RHkamoku, "
        "Lkingaku, Rkingaku, tekiyou1, tekiyou2, Bumonmei, LflgS, RflgS, FlgT, FlgU, FlgV, FlgW");
}

// The S flags are written as the text of their number, and the names come from the chart lookups,
// not from the journal row.
void bindPrintedLine(Statement& st, int first, const PrintLine& l) {
    const JournalRow& r = l.row;
    st.bindInt(first, r.sNo);
    st.bindInt(first + 1, r.subNo);
    st.bindDate(first + 2, r.hizuke);
    bindText(st, first + 3, r.lcode);
    bindText(st, first + 4, r.rcode);
    bindText(st, first + 5, r.lhcode);
    bindText(st, first + 6, r.rhcode);
    bindText(st, first + 7, l.left.name);
    bindText(st, first + 8, l.right.name);
    bindText(st, first + 9, l.lhName);
    bindText(st, first + 10, l.rhName);
    bindAmount(st, first + 11, r.lkingaku);
    bindAmount(st, first + 12, r.rkingaku);
    bindText(st, first + 13, r.tekiyou1);
    bindText(st, first + 14, r.tekiyou2);
    bindText(st, first + 15, l.unitName);
    bindText(st, first + 16, r.lflgS ? QString::number(*r.lflgS) : QString());
    bindText(st, first + 17, r.rflgS ? QString::number(*r.rflgS) : QString());
    bindOptional(st, first + 18, r.flgT);
    bindOptional(st, first + 19, r.flgU);
    bindOptional(st, first + 20, r.flgV);
    bindOptional(st, first + 21, r.flgW);
}

// Drops and recreates WTBL8 in one transaction, so the table holds only this run's forms.
void writeFormTable(Database& www, const std::vector<VoucherForm>& forms,
                    const std::vector<PrintLine>& lines) {
    Transaction tx(www);
    const TableDef& def = tables::voucherFormTable();
    dropTableIfExists(www, def.name);
    createTable(www, def);
    // Parameters ?1 and ?2 are the form number and the 1-based slot; ?3..?24 are the 22 line
    // columns bound from 3; ?25 is FlgC, the slot's kind.
    Statement line =
        www.prepare(QStringLiteral("INSERT INTO WTBL8 (SNo1, SNo2, %1, FlgC) VALUES (?1, ?2, ?3, ?4, "
                                   "?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
                                   "?19, ?20, ?21, ?22, ?23, ?24, ?25)")
                        .arg(printedLineColumnList()));
    Statement blank = www.prepare(QStringLiteral("INSERT INTO WTBL8 (SNo1, SNo2, SNo) VALUES (?1, ?2, ?3)"));
    for (const VoucherForm& f : forms) {
        for (std::size_t s = 0; s < f.places.size(); ++s) {
            const FormSlot& slot = f.places[s];
            // Each slot reuses one of the two prepared statements; every parameter is bound again
            // before each run, and reset makes the statement ready for the next slot.
            Statement& st = slot.line ? line : blank;
            st.bindInt(1, f.number);
            st.bindInt(2, static_cast<long long>(s) + 1);
            if (slot.line) {
                bindPrintedLine(st, 3, lines[static_cast<std::size_t>(*slot.line)]);
                bindOptional(st, 25, slot.kind);
            } else {
                // A blank slot keeps the voucher number, so the forms table can still group it
                // with its voucher.
                st.bindInt(3, f.sNo);
            }
            st.run();
            st.reset();
        }
    }
    tx.commit();
}

// The name is kept as stored, spaces included; choosePrintUnit removes them when it sets the
// session's unit.
std::vector<PrintUnitEntry> readPrintUnitEntries(Database& aaa) {
    std::vector<PrintUnitEntry> out;
    Statement st = aaa.prepare(QStringLiteral("SELECT code, Bumonmei, F1 FROM BUMON ORDER BY code"));
    while (st.step()) {
        // A row without a name is no unit of the corporation.
        if (!st.text(1).trimmed().isEmpty())
            out.push_back({static_cast<int>(st.integer(0)), st.text(1), static_cast<int>(st.integer(2))});
    }
    return out;
}

bool choosePrintUnit(Session& session, Prompter& prompter, const PrintUnitEntry& entry) {
    // F1 values of 2 or more mark a subtotal column and are refused with a warning, leaving the
    // session's unit unchanged.
    if (entry.kind >= 2) {
        prompter.warning(QStringLiteral("ここは[小計]であるので、選択できません。"));
        return false;
    }
    session.setCurrentUnit(entry.unit, removeSpaces(entry.name));
    return true;
}

QString layoutCaption(int layout) {
    static const char* const captions[kLayoutCount] = {
        "１伝票印刷／ページ（　７行フォーム）",
        "２伝票印刷／ページ（　７行フォーム）",
        "１伝票印刷／ページ（　20行フォーム）",
        "A5用紙への印刷",
        "B5用紙への印刷",
        "１仕訳印刷（３分割フォーム）",
        "仕訳伝票（入金・出金・振替別）",
    };
    // A layout outside 0..6 gives an empty caption.
    return layout >= 0 && layout < kLayoutCount ? QString::fromUtf8(captions[layout]) : QString();
}

int layoutSlots(int layout) {
    static const int counts[kLayoutCount] = {7, 7, 20, 7, 7, 1, 20};
    // A layout outside the range falls back to 7 slots per form.
    return layout >= 0 && layout < kLayoutCount ? counts[layout] : 7;
}

bool layoutBlankSlots(int layout) {
    return layout == 0 || layout == 1 || layout == 3 || layout == 4;
}

void loadVoucherPrintChoices(Database& hm, VoucherPrintOptions& o) {
    // The values come back in the order the names are listed, so v[0] is P1 and v[7] is S3. A
    // missing row leaves every option as it was.
    const auto row = readRegistRow(hm, kRegistId,
                                   {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P4"),
                                    QStringLiteral("P9"), QStringLiteral("P10"), QStringLiteral("S1"),
                                    QStringLiteral("S2"), QStringLiteral("S3")});
    if (!row)
        return;
    const QVariantList& v = *row;
    o.layout = registInt(v[0], 0, kLayoutCount - 1, 0);
    o.order = registInt(v[1], 0, 1, 0) == 1 ? VoucherOrder::ByNumber : VoucherOrder::ByDate;
    o.descriptionBelow = registInt(v[2], 0, 1, 0) == 1;
    // P9 is inverted: a stored 0 means the receipt block is shown.
    o.receipt = registInt(v[3], 0, 1, 0) == 0;
    o.separateKinds = registInt(v[4], 0, 1, 0) == 1;
    o.fromNo = v[5].toString();
    o.toNo = v[6].toString();
    o.fontSize = v[7].toString();
}

void storeVoucherPrintChoices(Database& hm, const VoucherPrintOptions& o) {
    writeRegistRow(hm, kRegistId,
                   {{QStringLiteral("P1"), o.layout},
                    {QStringLiteral("P2"), o.order == VoucherOrder::ByNumber ? 1 : 0},
                    {QStringLiteral("P4"), o.descriptionBelow ? 1 : 0},
                    {QStringLiteral("P9"), o.receipt ? 0 : 1},
                    {QStringLiteral("P10"), o.separateKinds ? 1 : 0},
                    {QStringLiteral("S1"), o.fromNo},
                    {QStringLiteral("S2"), o.toNo},
                    {QStringLiteral("S3"), o.fontSize}});
}

// Text that is not a whole number counts as 0. E.g. " 15 " gives 15, while "15a" and "" give 0.
long long rangeBound(const QString& typed) {
    bool ok = false;
    const long long v = typed.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Empty input gives the default 8. E.g. "12" gives 12, while "3", "31" or "8.5" raise
// ConversionError naming the trimmed text.
int descriptionFontSize(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return 8;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 4 || v > 30)
        throw ConversionError(QStringLiteral("'%1' は摘要名のフォントサイズとして正しくありません。"
                                             "4 から 30 までの整数を入力してください。")
                                  .arg(t));
    return v;
}

} // namespace k9
