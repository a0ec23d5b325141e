// SPDX-License-Identifier: GPL-3.0-or-later
// Building the ledger rows from the work chart and journal, and WTBL2.
#include "ledgers/ledger.h"

#include "chart/chartnames.h"
#include "engine/journalsource.h"
#include "engine/postingrules.h"
#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/journalrow.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/textutil.h"

#include <QHash>
#include <iterator>

namespace k9::ledger {
namespace {

// Width of a stored description; the rows keep whole characters within it.
constexpr int kDescriptionBytes = 40;

// Names are read as UTF-8 so that Japanese column names work; a width of 0 is used for non-text
// columns.
ColumnDef column(const char* name, const char* type, int width = 0) {
    return {QString::fromUtf8(name), QString::fromLatin1(type), width};
}

// A ledger to build: its key, where its balance starts and how its rows are labelled.
struct LedgerTarget {
    QString accountCode;
    QString subCode;
    QString accountName;
    QString subName;
    // 1 when the account's FlgC is 1, which makes credits raise the balance; any other FlgC is
    // stored as 0, where debits raise it.
    int nature = 0;
    std::optional<Money> carryForward; // none: no carry-forward row
    QString carryLabel;
};

// The chart names the rows show: accounts by code, sub-accounts by (code, sub-code).
struct ChartNames {
    QHash<QString, QString> accounts;    // code → 科目名 with spaces removed
    // The 0x1f separator keeps code and sub-code apart, so ("1","23") and ("12","3") get different
    // keys.
    QHash<QString, QString> subAccounts; // code + '\x1f' + sub-code → 補助科目名
    static QString subKey(const QString& code, const QString& sub) { return code + QChar(0x1f) + sub; }
    QString account(const QString& code) const { return accounts.value(code); }
    QString sub(const QString& code, const QString& sub) const {
        // An empty sub-code gives an empty name without a lookup.
        return sub.isEmpty() ? QString() : subAccounts.value(subKey(code, sub));
    }
};

ChartNames loadNames(Database& www) {
    // Sub-account names keep their spaces; account names are taken as loadChartNames returns them.
    ChartNameList loaded = loadChartNames(www, SubAccountNameSpaces::Kept);
    ChartNames names;
    names.accounts = std::move(loaded.accounts);
    for (const SubAccountName& s : loaded.subAccounts)
        names.subAccounts.insert(ChartNames::subKey(s.accountCode, s.subCode), s.name);
    return names;
}

// One journal line as the ledger reads it.
struct SourceLine {
    long long sNo = 0;
    int subNo = 0;
    QDate date;
    // The numeric day from dayNumberFromIso; when it is 0, date is invalid.
    int day = 0;
    QString lcode;
    QString rcode;
    QString lhcode;
    QString rhcode;
    Money lAmount;
    Money rAmount;
    QString tekiyou1;
    QString tekiyou2;
    std::optional<int> lflgS;
    std::optional<int> rflgS;
};

// The rows of one ledger, line by line.
class LedgerBuilder {
public:
    LedgerBuilder(const LedgerTarget& target, const ChartNames& names, bool trimDescriptions)
        : m_target(target), m_names(names), m_trim(trimDescriptions) {
        // The key joins code and sub-code without a separator. Without a carry-forward there is no
        // row 0 and numbering starts at 1, so loadLedgerRows never reads one of this ledger's rows
        // as a carry row.
        m_key = target.accountCode + target.subCode;
        if (target.carryForward) {
            LedgerRow row = base(RowKind::CarryForward);
            row.tekiyou1 = target.carryLabel;
            row.balance = target.carryForward->orZero();
            m_balance = row.balance;
            m_rows.push_back(std::move(row));
        } else {
            m_nextSNo = 1;
        }
    }

    // Adds a listed journal line when one of its sides belongs to the ledger.
    void add(const SourceLine& line) {
        // When both sides belong to the ledger, one row gets both amounts. The credit side's
        // sub-account names and counter then replace the debit side's.
        const bool debitSide = belongs(line.lcode, line.lhcode);
        const bool creditSide = belongs(line.rcode, line.rhcode);
        if (!debitSide && !creditSide)
            return;
        if (m_lastLine >= 0) {
            // A new month closes the last one; a line of the same date takes over the
            // balance shown on the previous line.
            if (m_lastDate.month() != line.date.month() || m_lastDate.year() != line.date.year())
                closeMonth();
            else if (m_lastDate == line.date)
                m_rows[m_lastLine].balance = Money();
        }
        LedgerRow row = base(RowKind::Line);
        row.voucher = line.sNo;
        row.subNo = line.subNo;
        if (m_lastLine < 0 || m_lastDate != line.date)
            row.date = line.date;
        // The debit side's tax flag wins; the credit side's is used only when the debit side has
        // none.
        row.taxClass = line.lflgS ? QString::number(*line.lflgS)
                                  : (line.rflgS ? QString::number(*line.rflgS) : QString());
        // When not building sub-account ledgers, each description is cut to whole CP932 characters
        // within 40 bytes.
        row.tekiyou1 = m_trim ? cp932::truncate(line.tekiyou1, kDescriptionBytes) : line.tekiyou1;
        row.tekiyou2 = m_trim ? cp932::truncate(line.tekiyou2, kDescriptionBytes) : line.tekiyou2;
        // Raw amounts that differ mark a compound line, for example debit 1000 against credit 600.
        // The counter then shows the compound name and no code.
        const bool compound = line.lAmount.raw() != line.rAmount.raw();
        if (debitSide) {
            row.debit = line.lAmount.orZero();
            row.ownSubName = m_names.sub(line.lcode, line.lhcode);
            row.counterSubName = m_names.sub(line.rcode, line.rhcode);
            setCounter(row, compound, line.rcode);
        }
        if (creditSide) {
            row.credit = line.rAmount.orZero();
            row.ownSubName = m_names.sub(line.rcode, line.rhcode);
            row.counterSubName = m_names.sub(line.lcode, line.lhcode);
            setCounter(row, compound, line.lcode);
        }
        // For a payment-type account, a debit of 500 with no credit adds 500 to the balance; for
        // nature 1 the same row subtracts 500.
        const Money change = m_target.nature == 1 ? row.credit.orZero() - row.debit.orZero()
                                                  : row.debit.orZero() - row.credit.orZero();
        m_balance += change;
        row.balance = m_balance;
        m_monthDebit += row.debit;
        m_monthCredit += row.credit;
        m_debit += row.debit;
        m_credit += row.credit;
        ++m_lineCount;
        m_lastDate = line.date;
        m_lastLine = static_cast<int>(m_rows.size());
        m_rows.push_back(std::move(row));
    }

    // Closes the last month and appends the total row.
    void finish(Ledgers& out) {
        // The ledger's rows are appended to the shared out.rows. firstRow and rowCount record
        // where its slice starts and how long it is; the first ledger's vector is moved in whole.
        closeMonth();
        LedgerRow total = base(RowKind::Total);
        total.tekiyou1 = totalLabel();
        total.debit = m_debit;
        total.credit = m_credit;
        total.balance = m_balance;
        m_rows.push_back(std::move(total));

        LedgerSummary s;
        s.key = m_key;
        s.accountCode = m_target.accountCode;
        s.subCode = m_target.subCode;
        s.accountName = m_target.accountName;
        s.subName = m_target.subName;
        s.nature = m_target.nature;
        s.lineCount = m_lineCount;
        s.debit = m_debit;
        s.credit = m_credit;
        s.balance = m_balance;
        s.firstRow = out.rows.size();
        s.rowCount = m_rows.size();
        out.ledgers.push_back(std::move(s));
        if (out.rows.empty()) {
            out.rows = std::move(m_rows);
        } else {
            out.rows.reserve(out.rows.size() + m_rows.size());
            std::move(m_rows.begin(), m_rows.end(), std::back_inserter(out.rows));
        }
        m_rows.clear();
    }

private:
    bool belongs(const QString& code, const QString& sub) const {
        // A target without a sub-code accepts any sub-code of its account.
        return code == m_target.accountCode && (m_target.subCode.isEmpty() || sub == m_target.subCode);
    }

    void setCounter(LedgerRow& row, bool compound, const QString& counterCode) const {
        if (compound) {
            row.counterName = compoundCounterName();
            row.counterCode.clear();
        } else {
            row.counterName = m_names.account(counterCode);
            row.counterCode = counterCode;
        }
    }

    LedgerRow base(RowKind kind) {
        LedgerRow row;
        row.kind = kind;
        row.sNo = m_nextSNo++;
        row.key = m_key;
        return row;
    }

    void closeMonth() {
        LedgerRow row = base(RowKind::MonthTotal);
        row.tekiyou1 = monthTotalLabel(m_lastLine >= 0 ? m_lastDate.month() : 0);
        row.debit = m_monthDebit;
        row.credit = m_monthCredit;
        row.balance = m_balance;
        m_rows.push_back(std::move(row));
        m_monthDebit = Money::zero();
        m_monthCredit = Money::zero();
    }

    // Target and names are held by reference; build keeps both alive until every builder has
    // finished.
    const LedgerTarget& m_target;
    const ChartNames& m_names;
    bool m_trim;
    QString m_key;
    std::vector<LedgerRow> m_rows;
    int m_nextSNo = 0;
    // The index in m_rows of the last Line row, or -1 before any line. It decides when months
    // close and which balance is blanked.
    int m_lastLine = -1;
    QDate m_lastDate;
    int m_lineCount = 0;
    Money m_balance = Money::zero();
    Money m_monthDebit = Money::zero();
    Money m_monthCredit = Money::zero();
    Money m_debit = Money::zero();
    Money m_credit = Money::zero();
};

QString isoDate(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// Reads the period's journal lines (all, or those of one account) in date, voucher and
// line order and hands each listed line to `visit`.
template <typename Visit>
void readJournal(Database& www, const LedgerPeriod& period, const QString* code, Visit&& visit) {
    namespace col = journalrow;
    requireWrittenWorkJournal(www);
    // Rows are ordered by date, voucher and line in SQL, which the per-day date cache and the
    // builders' month logic depend on.
    QString sql = QStringLiteral("SELECT %1 FROM \"denpyou1\" WHERE \"hizuke\">=?1 AND \"hizuke\"<?2")
                      .arg(journalrow::selectList());
    if (code)
        sql += QStringLiteral(" AND (rtrim(\"Lcode\")=?3 OR rtrim(\"Rcode\")=?3)");
    sql += QStringLiteral(" ORDER BY \"hizuke\",\"SNo\",\"Sub_No\"");
    Statement st = www.prepare(sql);
    st.bindText(1, isoDate(period.from));
    st.bindText(2, isoDate(period.to.addDays(1)));
    if (code)
        st.bindText(3, *code);
    const totals::Period dates = totals::Period::of(period.start, period.from, period.to);
    SourceLine line;
    QByteArray lastDateText;
    while (st.step()) {
        // Lines come in date order: the date is parsed once per day.
        const std::string_view raw = st.textView(col::Hizuke).substr(0, 10);
        const QByteArray dateText(raw.data(), static_cast<qsizetype>(raw.size()));
        if (dateText != lastDateText) {
            lastDateText = dateText;
            line.day = totals::dayNumberFromIso(std::string_view(dateText.constData(), dateText.size()));
            line.date =
                line.day == 0 ? QDate() : QDate(line.day / 10000, line.day / 100 % 100, line.day % 100);
        }
        const int flgU = static_cast<int>(st.integer(col::FlgU));
        const int flgV = static_cast<int>(st.integer(col::FlgV));
        // Lines that placeLine keeps out of the period under the adjusting and unsettled options
        // are skipped before their other columns are read.
        if (totals::placeLine(line.day, flgU, flgV, dates, period.options) != totals::LinePlacement::InPeriod)
            continue;
        line.sNo = st.integer(col::SNo);
        line.subNo = static_cast<int>(st.integer(col::SubNo));
        line.lcode = st.text(col::Lcode).trimmed();
        line.rcode = st.text(col::Rcode).trimmed();
        line.lhcode = st.text(col::LHcode).trimmed();
        line.rhcode = st.text(col::RHcode).trimmed();
        line.lAmount = st.money(col::Lkingaku);
        line.rAmount = st.money(col::Rkingaku);
        // Descriptions are kept untrimmed; only LedgerBuilder may cut them.
        line.tekiyou1 = st.text(col::Tekiyou1);
        line.tekiyou2 = st.text(col::Tekiyou2);
        line.lflgS = st.isNull(col::LflgS) ? std::nullopt
                                           : std::optional<int>(static_cast<int>(st.integer(col::LflgS)));
        line.rflgS = st.isNull(col::RflgS) ? std::nullopt
                                           : std::optional<int>(static_cast<int>(st.integer(col::RflgS)));
        visit(line);
    }
}

// The account ledgers to build, from the work kamoku in code order.
std::vector<LedgerTarget> accountTargets(Database& www, const QString& where,
                                         const std::vector<QVariant>& params, bool namedCarryForward) {
    // `where` is pasted into the SQL and its ?1, ?2 are bound from params in order. Every target
    // gets the stored 前残高 as its carry-forward, so each account ledger has a carry row.
    Statement st = www.prepare(
        QStringLiteral(
            "SELECT \"code\",\"科目名\",\"FlgC\",\"前残高\" FROM \"kamoku\" WHERE %1 ORDER BY \"code\"")
            .arg(where));
    for (std::size_t i = 0; i < params.size(); ++i)
        st.bind(static_cast<int>(i + 1), params[i]);
    std::vector<LedgerTarget> targets;
    while (st.step()) {
        LedgerTarget s;
        s.accountCode = st.text(0).trimmed();
        s.accountName = st.text(1);
        s.nature = st.integer(2) == 1 ? 1 : 0;
        s.carryForward = st.money(3);
        // The all-accounts printout labels its carry row with the account's name; the other
        // account listings use the plain label.
        s.carryLabel = namedCarryForward ? namedCarryForwardLabel(s.accountName) : carryForwardLabel();
        targets.push_back(std::move(s));
    }
    return targets;
}

Ledgers build(Database& www, const LedgerPeriod& period, const std::vector<LedgerTarget>& targets,
              bool subAccounts) {
    // subAccounts selects the key used to route lines and also turns description trimming off.
    const ChartNames names = loadNames(www);
    std::vector<LedgerBuilder> builders;
    builders.reserve(targets.size());
    for (const auto& s : targets)
        builders.emplace_back(s, names, !subAccounts);
    // With a single target, the SQL narrows the journal to its account and the builder checks the
    // sub-code.
    if (targets.size() == 1) {
        LedgerBuilder& only = builders.front();
        readJournal(www, period, &targets.front().accountCode,
                    [&](const SourceLine& line) { only.add(line); });
    } else if (!targets.empty()) {
        QHash<QString, int> byKey;
        // A duplicate key keeps the later target's index, because QHash::insert replaces the
        // earlier value.
        for (std::size_t i = 0; i < targets.size(); ++i)
            byKey.insert(subAccounts ? ChartNames::subKey(targets[i].accountCode, targets[i].subCode)
                                     : targets[i].accountCode,
                         static_cast<int>(i));
        auto find = [&](const QString& code, const QString& sub) {
            return byKey.value(subAccounts ? ChartNames::subKey(code, sub) : code, -1);
        };
        readJournal(www, period, nullptr, [&](const SourceLine& line) {
            const int debit = find(line.lcode, line.lhcode);
            const int credit = find(line.rcode, line.rhcode);
            if (debit >= 0)
                builders[debit].add(line);
            // A line whose two sides route to the same ledger is added once, since
            // LedgerBuilder::add handles both sides itself.
            if (credit >= 0 && credit != debit)
                builders[credit].add(line);
        });
    }
    Ledgers out;
    out.ledgers.reserve(builders.size());
    // Finishing in target order gives out.ledgers in that order, with their rows concatenated the
    // same way.
    for (auto& b : builders)
        b.finish(out);
    return out;
}

} // namespace

QString carryForwardLabel() {
    return QStringLiteral("繰り越し");
}

QString totalLabel() {
    return QStringLiteral("　　　　合　　　計");
}

QString compoundCounterName() {
    return QStringLiteral("諸　口");
}

QString monthTotalLabel(int month) {
    // The month is zero-padded to two digits, so 3 prints as 03.
    return QStringLiteral(" ＊＊ %1 月　計　＊＊").arg(month, 2, 10, QLatin1Char('0'));
}

QString namedCarryForwardLabel(const QString& accountName) {
    const QString label = QStringLiteral("【") + removeSpaces(accountName) + QStringLiteral("】   繰り越し");
    // A label that runs past 39 bytes with a double-byte character starting at byte 40 is
    // cut before that character.
    if (cp932::byteWidth(label) > 39) {
        const QString head = cp932::truncate(label, 39);
        if (cp932::byteWidth(head) == 39 && head.size() < label.size() &&
            cp932::byteWidth(label.at(head.size())) == 2)
            return head;
    }
    return label;
}

QString LedgerSummary::titleName() const {
    // Sub-account ledgers join account and sub-account names with a middle dot.
    return isSubAccount() ? accountName + QStringLiteral("・") + subName : accountName;
}

LedgerPeriod storedLedgerPeriod(Session& session) {
    const totals::StoredPeriod stored = totals::loadStoredPeriod(session.www);
    // The check runs before any pending journal is written. The fiscal-year start falls back to
    // the stored period's start when the session has none.
    if (!stored.from.isValid() || !stored.to.isValid())
        throw K9Error(QStringLiteral("期間が設定されていません。「期間変更」で期間を指定してください。"));
    writePendingWorkJournal(session);
    LedgerPeriod p;
    p.start = session.fiscalYearStart.isValid() ? session.fiscalYearStart : stored.from;
    p.from = stored.from;
    p.to = stored.to;
    p.options = {session.adjustingVoucherMode, session.unsettledVoucherMode};
    return p;
}

const TableDef& ledgerTable() {
    static const TableDef t{QStringLiteral("WTBL2"),
                            {column("SNo", "INTEGER"), column("Denpyou_No", "INTEGER"),
                             column("hizuke", "DATE"), column("tekiyou1", "CHARACTER", 50),
                             column("tekiyou2", "CHARACTER", 50), column("Ahojokamoku", "CHARACTER", 20),
                             column("Lkingaku", "MONEY"), column("Rkingaku", "MONEY"),
                             column("zandaka", "MONEY"), column("aitekamoku", "CHARACTER", 40),
                             column("aiteCode", "CHARACTER", 5), column("Bhojokamoku", "CHARACTER", 20),
                             column("Flg", "SMALLINT"), column("Sub_No", "SMALLINT"),
                             column("Bumonmei", "CHARACTER", 14), column("zei", "CHARACTER", 10)},
                            {QStringLiteral("Bumonmei"), QStringLiteral("SNo")},
                            {}};
    return t;
}

Ledgers accountLedger(Database& www, const LedgerPeriod& period, const QString& code) {
    // A single account is picked by trimmed code, with no FlgA filter and the plain carry label.
    return build(www, period,
                 accountTargets(www, QStringLiteral("rtrim(\"code\")=?1"), {code.trimmed()}, false), false);
}

Ledgers allAccountLedgers(Database& www, const LedgerPeriod& period) {
    return build(www, period, accountTargets(www, QStringLiteral("\"FlgA\"=0"), {}, true), false);
}

Ledgers accountRangeLedgers(Database& www, const LedgerPeriod& period, const QString& from,
                            const QString& to) {
    // Codes are compared as trimmed text and both ends are inclusive, so the order is textual:
    // "10" sorts before "9".
    return build(www, period,
                 accountTargets(www,
                                QStringLiteral("\"FlgA\"=0 AND rtrim(\"code\")>=?1 AND rtrim(\"code\")<=?2"),
                                {from.trimmed(), to.trimmed()}, false),
                 false);
}

Ledgers subAccountLedger(Database& www, const LedgerPeriod& period, const QString& code, const QString& sub) {
    LedgerTarget s;
    s.accountCode = code.trimmed();
    s.subCode = sub.trimmed();
    s.carryLabel = carryForwardLabel();
    Statement a =
        www.prepare(QStringLiteral("SELECT \"科目名\",\"FlgC\" FROM \"kamoku\" WHERE rtrim(\"code\")=?1"));
    a.bindText(1, s.accountCode);
    // When the account or sub-account is not found, its names stay empty. Without a sub-account
    // row there is no carry-forward, so the ledger gets no carry row.
    if (a.step()) {
        s.accountName = a.text(0);
        s.nature = a.integer(1) == 1 ? 1 : 0;
    }
    Statement h = www.prepare(QStringLiteral("SELECT \"補助科目名\",\"前残高\" FROM \"hojokamoku\" "
                                             "WHERE rtrim(\"kamoku_CD\")=?1 AND rtrim(\"hojo_CD\")=?2"));
    h.bindText(1, s.accountCode).bindText(2, s.subCode);
    if (h.step()) {
        s.subName = h.text(0);
        s.carryForward = h.money(1);
    }
    return build(www, period, {s}, true);
}

Ledgers subAccountRangeLedgers(Database& www, const LedgerPeriod& period, const QString& first,
                               const QString& last) {
    // The range bounds are compared against code and sub-code joined as text, so `first` and
    // `last` are joined keys; rows are ordered by account, then sub-code.
    Statement st = www.prepare(QStringLiteral(
        "SELECT "
        "rtrim(h.\"kamoku_CD\"),rtrim(h.\"hojo_CD\"),h.\"補助科目名\",h.\"前残高\",k.\"FlgC\",k.\"科目名\" "
        "FROM \"hojokamoku\" h JOIN \"kamoku\" k ON rtrim(h.\"kamoku_CD\")=rtrim(k.\"code\") "
        "WHERE rtrim(h.\"kamoku_CD\")||rtrim(h.\"hojo_CD\")>=?1 AND "
        "rtrim(h.\"kamoku_CD\")||rtrim(h.\"hojo_CD\")<=?2 "
        "ORDER BY 1,2"));
    st.bindText(1, first.trimmed()).bindText(2, last.trimmed());
    std::vector<LedgerTarget> targets;
    while (st.step()) {
        LedgerTarget s;
        s.accountCode = st.text(0);
        s.subCode = st.text(1);
        s.subName = st.text(2);
        s.carryForward = st.money(3);
        s.nature = st.integer(4) == 1 ? 1 : 0;
        s.accountName = st.text(5);
        s.carryLabel = carryForwardLabel();
        targets.push_back(std::move(s));
    }
    return build(www, period, targets, true);
}

void storeLedgerRows(Database& www, const std::vector<LedgerRow>& rows) {
    const TableDef& def = ledgerTable();
    Transaction tx(www);
    // WTBL2 is dropped and recreated on every call, so it holds only the rows of the latest
    // ledger.
    dropTableIfExists(www, def.name);
    createTable(www, def);
    Statement st = www.prepare(QStringLiteral(
        "INSERT INTO \"WTBL2\" (\"SNo\",\"Denpyou_No\",\"hizuke\",\"tekiyou1\",\"tekiyou2\",\"Ahojokamoku\","
        "\"Lkingaku\",\"Rkingaku\",\"zandaka\",\"aitekamoku\",\"aiteCode\",\"Bhojokamoku\",\"Flg\",\"Sub_"
        "No\","
        "\"Bumonmei\",\"zei\") VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)"));
    // The texts come from the CP932-checked chart and journal or are this program's own
    // labels, so they are bound as they are; only a text that may run past its column's
    // width is measured and cut.
    auto text = [&](int i, const QString& s, int width) {
        if (s.isEmpty()) {
            st.bindNull(i);
            return;
        }
        // Each QChar takes at most two CP932 bytes, so text of at most width/2 characters is bound
        // without measuring. With width 50, 25 characters pass straight through and 26 are
        // measured and cut.
        const QByteArray utf8 = (s.size() * 2 > width ? cp932::truncate(s, width) : s).toUtf8();
        st.bindUtf8(i, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    };
    for (const auto& r : rows) {
        st.bindInt(1, r.sNo);
        r.voucher ? st.bindInt(2, *r.voucher) : st.bindNull(2);
        r.date.isValid() ? st.bindText(3, isoDate(r.date)) : st.bindNull(3);
        text(4, r.tekiyou1, 50);
        text(5, r.tekiyou2, 50);
        text(6, r.ownSubName, 20);
        st.bindMoney(7, r.debit).bindMoney(8, r.credit).bindMoney(9, r.balance);
        text(10, r.counterName, 40);
        text(11, r.counterCode, 5);
        text(12, r.counterSubName, 20);
        // Flg 1 is what loadLedgerRows uses to recognise month totals.
        r.isMonthTotal() ? st.bindInt(13, 1) : st.bindNull(13);
        r.subNo ? st.bindInt(14, *r.subNo) : st.bindNull(14);
        // The ledger key goes into Bumonmei, cut to 14 bytes.
        text(15, r.key, 14);
        text(16, r.taxClass, 10);
        st.run();
    }
    tx.commit();
}

Ledgers showAccountLedger(Session& session, const QString& code) {
    // The ledger is built and then written over WTBL2, so the returned rows match the stored ones.
    Ledgers l = accountLedger(session.www, storedLedgerPeriod(session), code);
    storeLedgerRows(session.www, l.rows);
    return l;
}

Ledgers showSubAccountLedger(Session& session, const QString& code, const QString& sub) {
    Ledgers l = subAccountLedger(session.www, storedLedgerPeriod(session), code, sub);
    storeLedgerRows(session.www, l.rows);
    return l;
}

std::vector<LedgerRow> loadLedgerRows(Database& www) {
    std::vector<LedgerRow> rows;
    // When the table does not exist, the result is an empty vector.
    if (!www.tableExists(ledgerTable().name))
        return rows;
    Statement st = www.prepare(
        QStringLiteral(
            "SELECT \"SNo\",\"Denpyou_No\",\"hizuke\",\"tekiyou1\",\"tekiyou2\",\"Ahojokamoku\",\"Lkingaku\","
            "\"Rkingaku\",\"zandaka\",\"aitekamoku\",\"aiteCode\",\"Bhojokamoku\",\"Flg\",\"Sub_No\","
            "\"Bumonmei\","
            "\"zei\" FROM \"WTBL2\" ORDER BY ") +
        insertionOrder());
    while (st.step()) {
        LedgerRow r;
        r.sNo = static_cast<int>(st.integer(0));
        if (!st.isNull(1))
            r.voucher = st.integer(1);
        r.date = st.date(2);
        r.tekiyou1 = st.text(3);
        r.tekiyou2 = st.text(4);
        r.ownSubName = st.text(5);
        r.debit = st.money(6);
        r.credit = st.money(7);
        r.balance = st.money(8);
        r.counterName = st.text(9);
        r.counterCode = st.text(10);
        r.counterSubName = st.text(11);
        if (!st.isNull(13))
            r.subNo = static_cast<int>(st.integer(13));
        r.key = st.text(14);
        r.taxClass = st.text(15);
        // The row kind is rebuilt from the stored columns: Flg 1 means a month total, a voucher
        // number means a line, sNo 0 means the carry row, and anything else is the total row.
        if (st.integer(12) == 1)
            r.kind = RowKind::MonthTotal;
        else if (r.voucher)
            r.kind = RowKind::Line;
        else if (r.sNo == 0)
            r.kind = RowKind::CarryForward;
        else
            r.kind = RowKind::Total;
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace k9::ledger
