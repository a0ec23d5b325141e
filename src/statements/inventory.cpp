// SPDX-License-Identifier: GPL-3.0-or-later
// The property inventory's lines, their storage per unit and the screen's state.
#include "statements/inventory.h"

#include "output/reporttablemodel.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/tabledefs.h"
#include "store/textutil.h"
#include "store/yearheader.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace k9 {
namespace {

// Limits in CP932 bytes for a note and a name: setNote and setName cut to them, and the grid
// reports them through MaxBytesRole.
constexpr int kNoteBytes = 100;
constexpr int kNameBytes = 40;

// A code read as a number, as the inventory orders and limits its lines; 0 when it is none.
int codeNumber(const QString& code) {
    // Leading and trailing spaces are ignored: " 00012" gives 12, while "ABC" or an empty code
    // gives 0, so such lines count as code 0.
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Whole yen, halves away from zero.
Money roundedToYen(const Money& m) {
    const std::int64_t raw = m.raw();
    const std::int64_t half = Money::kScale / 2;
    // Integer division truncates toward zero, so a negative amount is rounded on its absolute
    // value and then negated. 2.5 yen gives 3, and -2.5 yen gives -3.
    const std::int64_t yen = raw >= 0 ? (raw + half) / Money::kScale : -((-raw + half) / Money::kScale);
    return Money::fromYen(yen);
}

// The note stays empty here; assemble copies it from the stored line with the same code.
InventoryLine fromSource(const ReportChartLine& s) {
    InventoryLine l;
    l.code = s.code;
    l.name = s.name;
    l.flgA = s.flgA;
    l.flgB = s.flgB;
    l.flgC = s.flgC;
    l.balance = s.closing;
    l.kind = InventoryLineKind::Account;
    return l;
}

bool hasNote(const InventoryLine& l) {
    return !l.note.trimmed().isEmpty();
}

// Code order, the net assets last.
void sortByCode(std::vector<InventoryLine>& lines) {
    // A net-assets line sorts after every other line. Other lines compare codes as text, which
    // matches numeric order for the five-digit zero-padded codes, and the stable sort keeps equal
    // codes in their earlier order.
    std::stable_sort(lines.begin(), lines.end(), [](const InventoryLine& a, const InventoryLine& b) {
        const bool an = a.kind == InventoryLineKind::NetAssets, bn = b.kind == InventoryLineKind::NetAssets;
        if (an != bn)
            return bn;
        return a.code < b.code;
    });
}

QString fiveDigits(int n) {
    // The number is zero-padded to five digits: 12 gives "00012".
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// The chart's lines first (names, flags and balances from the chart, notes from `kept`),
// then the kept lines `keep` accepts, then the net assets with the note of the last earlier
// net-asset line that had one.
std::vector<InventoryLine> assemble(const std::vector<InventoryLine>& stored,
                                    const std::vector<ReportChartLine>& source,
                                    const std::function<bool(const InventoryLine&)>& keep) {
    // Stored lines whose code the chart supplies are skipped in the first loop, so they appear
    // only once, rebuilt from the chart in the second loop with their note carried over.
    QSet<QString> sourceCodes;
    for (const ReportChartLine& s : source)
        sourceCodes.insert(s.code);
    std::vector<InventoryLine> out;
    QString netNote;
    for (const InventoryLine& l : stored) {
        if (sourceCodes.contains(l.code.trimmed()))
            continue;
        // A stored net-assets line is never kept as it is, because a fresh one is built at the
        // end. Only the note of the last such line that has one survives.
        if (isNetAssetsName(l.name)) {
            if (hasNote(l))
                netNote = l.note;
            continue;
        }
        if (keep(l)) {
            InventoryLine own = l;
            own.kind = InventoryLineKind::Own;
            out.push_back(own);
        }
    }
    for (const ReportChartLine& s : source) {
        InventoryLine l = fromSource(s);
        // The stored line is matched on its trimmed code, and the first match gives the note.
        const auto it = std::find_if(stored.begin(), stored.end(),
                                     [&](const InventoryLine& x) { return x.code.trimmed() == s.code; });
        if (it != stored.end())
            l.note = it->note;
        out.push_back(l);
    }
    // The net-assets code is one past the highest numeric code: highest 420 gives "00421". With no
    // numeric code at all it is "00001".
    int highest = 0;
    for (const InventoryLine& l : out)
        highest = std::max(highest, codeNumber(l.code));
    InventoryLine net;
    net.code = fiveDigits(highest + 1);
    net.name = inventoryNetAssetsName();
    net.balance = inventoryNetAssets(source);
    net.note = netNote;
    net.kind = InventoryLineKind::NetAssets;
    out.push_back(net);
    sortByCode(out);
    return out;
}

QVariant noteValue(const QString& note) {
    // A blank note is stored as NULL, and an absent flag in flagValue likewise, so both read back
    // as empty.
    return note.trimmed().isEmpty() ? QVariant() : QVariant(note);
}

QVariant flagValue(const std::optional<int>& flag) {
    return flag ? QVariant(*flag) : QVariant();
}

} // namespace

QString inventoryNetAssetsName() {
    return QStringLiteral("差引純資産");
}

bool isNetAssetsName(const QString& name) {
    // Spaces are removed before comparing, so "差引 純資産" counts. 正味財産 is accepted as a net-assets
    // name as well.
    const QString bare = removeSpaces(name);
    return bare == inventoryNetAssetsName() || bare == QStringLiteral("正味財産");
}

std::vector<ReportChartLine> inventorySourceLines(Database& www) {
    // Only chart lines with FlgB 1 and a code below kInventoryCodeLimit are taken; the limit is
    // compared as text against the code column.
    return readChartLines(www, QStringLiteral("SELECT * FROM \"kamoku\" WHERE \"FlgB\"=1 AND \"code\"<'%1' "
                                              "ORDER BY \"code\"")
                                   .arg(kInventoryCodeLimit));
}

Money inventoryNetAssets(const std::vector<ReportChartLine>& source) {
    Money assets = Money::zero(), liabilities = Money::zero();
    for (const ReportChartLine& l : source) {
        // Only lines with FlgA 4 count: FlgC 0 gives the assets figure and FlgC 1 the liabilities
        // figure. The difference is rounded to whole yen, so assets of 1000.4 and liabilities of
        // 200 give 800.
        if (l.flgA != 4)
            continue;
        if (l.flgC == 0)
            assets = l.closing.orZero();
        else if (l.flgC == 1)
            liabilities = l.closing.orZero();
    }
    return roundedToYen(assets - liabilities);
}

std::vector<InventoryLine> refreshedInventory(const std::vector<InventoryLine>& stored,
                                              const std::vector<ReportChartLine>& source,
                                              const QSet<QString>& chartCodes) {
    // A stored own line survives when its code is below the limit and it either has a note or its
    // code is still in the chart (any chart line, not only the source). A line with neither is
    // dropped, so a noteless line whose code is not in the chart does not survive reopening.
    return assemble(stored, source, [&](const InventoryLine& l) {
        if (codeNumber(l.code) >= kInventoryCodeLimit)
            return false;
        return hasNote(l) || chartCodes.contains(l.code.trimmed());
    });
}

std::vector<InventoryLine> rebuiltInventory(const std::vector<InventoryLine>& stored,
                                            const std::vector<ReportChartLine>& source) {
    // Every own line is dropped; chart lines keep their stored notes, and the net-assets line
    // keeps the last stored net-assets note.
    return assemble(stored, source, [](const InventoryLine&) { return false; });
}

std::vector<InventoryLine> readInventoryLines(Database& aaa, int unit) {
    // Codes are trimmed on reading, so in-memory comparisons against trimmed chart codes match. A
    // NULL flag column becomes an empty optional.
    std::vector<InventoryLine> out;
    Statement st = aaa.prepare(QStringLiteral(
        "SELECT \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"残高\", \"注記\" FROM \"zaisan\" "
        "WHERE \"B_ID\"=?1 ORDER BY \"code\""));
    st.bindInt(1, unit);
    const auto flag = [&st](int i) {
        return st.isNull(i) ? std::optional<int>() : static_cast<int>(st.integer(i));
    };
    while (st.step()) {
        InventoryLine l;
        l.code = st.text(0).trimmed();
        l.name = st.text(1);
        l.flgA = flag(2);
        l.flgB = flag(3);
        l.flgC = flag(4);
        l.balance = st.money(5);
        l.note = st.text(6);
        out.push_back(l);
    }
    return out;
}

void writeInventoryLines(Database& aaa, int unit, const std::vector<InventoryLine>& lines) {
    // The unit's rows are deleted and then inserted again inside one transaction, so the stored
    // inventory is replaced as a whole by `lines`, in their order.
    Transaction tx(aaa);
    aaa.run(QStringLiteral("DELETE FROM \"zaisan\" WHERE \"B_ID\"=?1"), {unit});
    for (const InventoryLine& l : lines)
        aaa.insertRow(QStringLiteral("zaisan"), {{QStringLiteral("B_ID"), unit},
                                                 {QStringLiteral("code"), l.code},
                                                 {QStringLiteral("科目名"), l.name},
                                                 {QStringLiteral("FlgA"), flagValue(l.flgA)},
                                                 {QStringLiteral("FlgB"), flagValue(l.flgB)},
                                                 {QStringLiteral("FlgC"), flagValue(l.flgC)},
                                                 {QStringLiteral("残高"), l.balance.toVariant()},
                                                 {QStringLiteral("注記"), noteValue(l.note)}});
    tx.commit();
}

// Lines stored under kUnclaimedInventoryUnit are handed to `unit`. Where the unit already has the
// code, the note is copied only into a blank note and the unclaimed row is deleted; otherwise the
// row is moved by changing its B_ID.
InventoryClaim claimUnclaimedInventory(Database& aaa, int unit) {
    InventoryClaim claim;
    const std::vector<InventoryLine> unclaimed = readInventoryLines(aaa, kUnclaimedInventoryUnit);
    // With nothing unclaimed, an empty claim is returned and no transaction is opened.
    if (unclaimed.empty())
        return claim;
    Transaction tx(aaa);
    for (const InventoryLine& l : unclaimed) {
        ++claim.lines;
        if (hasNote(l))
            ++claim.notes;
        const bool taken =
            aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"zaisan\" WHERE \"B_ID\"=?1 AND \"code\"=?2"),
                       {unit, l.code})
                .toInt() > 0;
        if (taken) {
            if (hasNote(l))
                aaa.updateRows(QStringLiteral("zaisan"), {{QStringLiteral("注記"), l.note}},
                               QStringLiteral("\"B_ID\"=?1 AND \"code\"=?2 AND TRIM(IFNULL(\"注記\",''))=''"),
                               {unit, l.code});
            aaa.run(QStringLiteral("DELETE FROM \"zaisan\" WHERE \"B_ID\"=?1 AND \"code\"=?2"),
                    {kUnclaimedInventoryUnit, l.code});
        } else {
            aaa.run(QStringLiteral("UPDATE \"zaisan\" SET \"B_ID\"=?1 WHERE \"B_ID\"=?2 AND \"code\"=?3"),
                    {unit, kUnclaimedInventoryUnit, l.code});
        }
    }
    tx.commit();
    return claim;
}

QString inventoryClaimMessage(const InventoryClaim& claim, const QString& unitName) {
    // The counts come from the claim, and unitName names the unit that received the lines.
    return QStringLiteral(
               "財産目録の行は、これまで全会計で共通の一つの表に保存されていました。\n"
               "その %1 行（注記のある行 %2 行）を、最初に開いた会計「%3」の財産目録に移しました。\n"
               "ほかの会計の財産目録は、それぞれの会計の科目から別に作られます。")
        .arg(claim.lines)
        .arg(claim.notes)
        .arg(unitName);
}

// --- PropertyInventory ---

PropertyInventory PropertyInventory::open(Session& session, Prompter& prompter) {
    // A negative currentUnit means no unit is chosen, so opening stops before anything is read.
    if (session.currentUnit < 0)
        throw K9Error(QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。"));
    PropertyInventory inv(session, prompter);
    inv.m_unit = session.currentUnit;
    inv.m_readOnly = session.viewOnly == 1;
    const YearHeader head = readYearHeader(session.www);
    inv.m_periodEnd = head.periodTo;
    // The year header's dates and facility name come first; the session's values fill in only when
    // the header's are invalid or blank.
    inv.m_fiscalYearStart = head.fiscalYearStart.isValid() ? head.fiscalYearStart : session.fiscalYearStart;
    inv.m_unitName =
        head.facilityName.trimmed().isEmpty() ? session.currentUnitName : head.facilityName.trimmed();

    const std::vector<ReportChartLine> source = inventorySourceLines(session.www);
    QSet<QString> chartCodes;
    {
        Statement st = session.www.prepare(QStringLiteral("SELECT \"code\" FROM \"kamoku\""));
        while (st.step())
            chartCodes.insert(st.text(0).trimmed());
    }
    InventoryClaim claim;
    if (inv.m_readOnly) {
        // Nothing is written: the lines of no unit are shown as this unit's until a user who
        // may write opens the inventory.
        std::vector<InventoryLine> stored = readInventoryLines(session.aaa, inv.m_unit);
        // Unclaimed lines are added only where the unit has no line with that code, so the unit's
        // own line wins.
        for (const InventoryLine& l : readInventoryLines(session.aaa, kUnclaimedInventoryUnit))
            if (std::none_of(stored.begin(), stored.end(),
                             [&](const InventoryLine& s) { return s.code == l.code; }))
                stored.push_back(l);
        inv.m_lines = refreshedInventory(stored, source, chartCodes);
        return inv;
    }
    // The claim, the read and the write share one immediate transaction, so they are committed
    // together. The claim message comes only after the commit.
    Transaction tx(session.aaa, Transaction::Mode::Immediate);
    claim = claimUnclaimedInventory(session.aaa, inv.m_unit);
    inv.m_lines = refreshedInventory(readInventoryLines(session.aaa, inv.m_unit), source, chartCodes);
    writeInventoryLines(session.aaa, inv.m_unit, inv.m_lines);
    tx.commit();
    if (claim.lines > 0)
        prompter.message(inventoryClaimMessage(claim, inv.m_unitName));
    return inv;
}

Money PropertyInventory::netAssets() const {
    // With no net-assets line in m_lines, this returns zero.
    for (const InventoryLine& l : m_lines)
        if (l.kind == InventoryLineKind::NetAssets)
            return l.balance;
    return Money::zero();
}

bool PropertyInventory::ownLine(int row) const {
    // A row out of range is not an own line, so every caller that checks ownLine also gets the
    // bounds check.
    return row >= 0 && row < static_cast<int>(m_lines.size()) &&
           m_lines[static_cast<std::size_t>(row)].kind == InventoryLineKind::Own;
}

bool PropertyInventory::writable() {
    if (!m_readOnly)
        return true;
    // In read-only mode the user is warned and false is returned; every editing method checks this
    // before writing.
    m_prompter.warning(QStringLiteral("閲覧モードでは財産目録を変更できません。"));
    return false;
}

void PropertyInventory::store() {
    writeInventoryLines(m_session.aaa, m_unit, m_lines);
}

int PropertyInventory::rowOfCode(const QString& code) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].code == code)
            return static_cast<int>(i);
    return -1;
}

void PropertyInventory::sortLines() {
    sortByCode(m_lines);
}

bool PropertyInventory::setNote(int row, const QString& note) {
    // Any row may take a note, including chart and net-assets lines, which keep it across
    // reopening through assemble.
    if (row < 0 || row >= static_cast<int>(m_lines.size()) || !writable())
        return false;
    return m_prompter.guard([&] {
        QString bad;
        if (!cp932::canEncode(note, &bad))
            throw EncodingError(cp932::unencodableMessage(bad));
        const QString cut = cp932::truncate(note, kNoteBytes);
        InventoryLine& l = m_lines[static_cast<std::size_t>(row)];
        // The database is updated before the line in memory, so a failed update leaves the line
        // unchanged. A blank note is stored as NULL and kept as empty.
        m_session.aaa.updateRows(QStringLiteral("zaisan"), {{QStringLiteral("注記"), noteValue(cut)}},
                                 QStringLiteral("\"B_ID\"=?1 AND \"code\"=?2"), {m_unit, l.code});
        l.note = cut.trimmed().isEmpty() ? QString() : cut;
    });
}

bool PropertyInventory::setName(int row, const QString& name) {
    if (!ownLine(row) || !writable())
        return false;
    return m_prompter.guard([&] {
        QString bad;
        if (!cp932::canEncode(name, &bad))
            throw EncodingError(cp932::unencodableMessage(bad));
        const QString cut = cp932::truncate(name, kNameBytes);
        // A name that isNetAssetsName accepts is refused, because assemble drops any stored line
        // with such a name and keeps only its note.
        if (isNetAssetsName(cut))
            throw K9Error(
                QStringLiteral("「%1」は財産目録の最後の行の名前です。ほかの名前にしてください。").arg(cut));
        InventoryLine& l = m_lines[static_cast<std::size_t>(row)];
        m_session.aaa.updateRows(QStringLiteral("zaisan"), {{QStringLiteral("科目名"), cut}},
                                 QStringLiteral("\"B_ID\"=?1 AND \"code\"=?2"), {m_unit, l.code});
        l.name = cut;
    });
}

bool PropertyInventory::setCode(int row, const QString& typed) {
    if (!ownLine(row) || !writable())
        return false;
    const QString code = typed.trimmed();
    InventoryLine& l = m_lines[static_cast<std::size_t>(row)];
    // An unchanged code returns true without writing anything.
    if (code == l.code)
        return true;
    static const QRegularExpression fiveDigitsOnly(QStringLiteral("^[0-9]{5}$"));
    if (!fiveDigitsOnly.match(code).hasMatch()) {
        m_prompter.warning(QStringLiteral("コードは5桁の数字で入力してください。"));
        return false;
    }
    if (codeNumber(code) >= kInventoryCodeLimit) {
        m_prompter.warning(
            QStringLiteral("%1 以上のコードは正味財産の科目なので、財産目録には入れられません。")
                .arg(kInventoryCodeLimit));
        return false;
    }
    if (rowOfCode(code) >= 0) {
        m_prompter.warning(QStringLiteral("コード %1 の行は既にあります。").arg(code));
        return false;
    }
    return m_prompter.guard([&] {
        // The row is found by its old code, so l.code is changed only after the update has
        // succeeded.
        m_session.aaa.updateRows(QStringLiteral("zaisan"), {{QStringLiteral("code"), code}},
                                 QStringLiteral("\"B_ID\"=?1 AND \"code\"=?2"), {m_unit, l.code});
        l.code = code;
        // Re-sorting moves the line to its place in code order, so `row` may no longer point at
        // it; writeCell remaps the grid's indices.
        sortLines();
    });
}

std::optional<int> PropertyInventory::insertLine(int row) {
    if (!writable())
        return std::nullopt;
    // The search starts one past the code of `row`, or at 1 when row is out of range. If row has
    // code 00010 and 00011 is taken, the new line gets 00012.
    int start = 1;
    if (row >= 0 && row < static_cast<int>(m_lines.size()))
        start = codeNumber(m_lines[static_cast<std::size_t>(row)].code) + 1;
    QSet<int> used;
    for (const InventoryLine& l : m_lines)
        used.insert(codeNumber(l.code));
    int code = std::max(start, 1);
    // Codes that do not read as numbers count as 0 in `used`, so they never block a candidate from
    // 1 up.
    while (code < kInventoryCodeLimit && used.contains(code))
        ++code;
    if (code >= kInventoryCodeLimit) {
        m_prompter.warning(
            QStringLiteral(
                "この行の後に挿入できるコードがありません（%1 未満のコードがすべて使われています）。")
                .arg(kInventoryCodeLimit));
        return std::nullopt;
    }
    InventoryLine l;
    l.code = fiveDigits(code);
    l.kind = InventoryLineKind::Own;
    const bool ok = m_prompter.guard([&] {
        m_session.aaa.insertRow(QStringLiteral("zaisan"),
                                {{QStringLiteral("B_ID"), m_unit}, {QStringLiteral("code"), l.code}});
        m_lines.push_back(l);
        sortLines();
    });
    if (!ok)
        return std::nullopt;
    // The new line's row is looked up by its code, because sorting has moved it.
    return rowOfCode(l.code);
}

bool PropertyInventory::deleteLine(int row) {
    if (row < 0 || row >= static_cast<int>(m_lines.size()) || !writable())
        return false;
    // Chart and net-assets lines are rebuilt on every opening, so only own lines may be deleted.
    if (!ownLine(row)) {
        m_prompter.warning(
            QStringLiteral("科目の行と差引純資産の行は、開くたびに作り直されるので削除できません。\n"
                           "注記は消すことができます。"));
        return false;
    }
    const QString code = m_lines[static_cast<std::size_t>(row)].code;
    return m_prompter.guard([&] {
        m_session.aaa.run(QStringLiteral("DELETE FROM \"zaisan\" WHERE \"B_ID\"=?1 AND \"code\"=?2"),
                          {m_unit, code});
        m_lines.erase(m_lines.begin() + row);
    });
}

bool PropertyInventory::rebuild() {
    if (!writable())
        return false;
    if (!m_prompter.confirm(QStringLiteral("科目などに変更があった場合、財産目録を作り直します。\n\n"
                                           "この処理を実行しても注記は消えません。"),
                            MessageIcon::Question))
        return false;
    // The rebuild starts from the lines in memory and replaces m_lines only after the write
    // returns, so a failure keeps the current lines.
    return m_prompter.guard([&] {
        std::vector<InventoryLine> lines = rebuiltInventory(m_lines, inventorySourceLines(m_session.www));
        writeInventoryLines(m_session.aaa, m_unit, lines);
        m_lines = std::move(lines);
    });
}

// --- InventoryGridModel ---

InventoryGridModel::InventoryGridModel(PropertyInventory& inventory, QObject* parent)
    : EditGridModel({QStringLiteral("コード"), QStringLiteral("科目名"), QStringLiteral("注記"),
                     QStringLiteral("残高")},
                    parent),
      m_inventory(inventory) {
    // A read-only inventory makes the whole grid read-only.
    setReadOnly(inventory.readOnly());
}

int InventoryGridModel::rowsInGrid() const {
    return static_cast<int>(m_inventory.lines().size());
}

QVariant InventoryGridModel::cellData(int row, int column, int role) const {
    const InventoryLine& l = m_inventory.lines()[static_cast<std::size_t>(row)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case Code:
            return l.code;
        case Name:
            return l.name;
        case Note:
            return l.note;
        case Balance:
            // Balance shows formatted for display and as its plain value for editing.
            return role == Qt::DisplayRole ? l.balance.format() : QVariant(l.balance.plain());
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        return column == Balance ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case MaxBytesRole:
        // The code is limited to 5 bytes, and the name and note to the same byte limits the
        // setters cut to.
        return column == Code ? 5 : column == Name ? kNameBytes : column == Note ? kNoteBytes : 0;
    default:
        return {};
    }
}

bool InventoryGridModel::cellEditable(int row, int column) const {
    // A note is editable on every row, while code and name are editable only on own lines.
    if (column == Note)
        return true;
    return (column == Code || column == Name) && m_inventory.ownLine(row);
}

bool InventoryGridModel::writeCell(int row, int column, const QVariant& value) {
    const QString text = value.toString();
    switch (column) {
    case Note:
        return m_inventory.setNote(row, text);
    case Name:
        return m_inventory.setName(row, text);
    case Code: {
        // The line takes its place in code order: every index the views keep follows its line.
        std::vector<QString> before;
        for (const InventoryLine& l : m_inventory.lines())
            before.push_back(l.code);
        emit layoutAboutToBeChanged();
        const bool ok = m_inventory.setCode(row, text);
        // When setCode fails, the edited row keeps its old code, so every index stays on its own
        // line.
        const QString newCode = ok ? text.trimmed() : before[static_cast<std::size_t>(row)];
        const auto rowNow = [&](int oldRow) {
            const QString code = oldRow == row ? newCode : before[static_cast<std::size_t>(oldRow)];
            for (std::size_t i = 0; i < m_inventory.lines().size(); ++i)
                if (m_inventory.lines()[i].code == code)
                    return static_cast<int>(i);
            // A code no longer found leaves the index at its old row.
            return oldRow;
        };
        for (const QModelIndex& i : persistentIndexList())
            changePersistentIndex(i, index(rowNow(i.row()), i.column()));
        emit layoutChanged();
        return ok;
    }
    default:
        return false;
    }
}

QVariant InventoryGridModel::reportCell(int row, int column) const {
    const InventoryLine& l = m_inventory.lines()[static_cast<std::size_t>(row)];
    if (column == Balance)
        return QVariant::fromValue(ReportCell::ofAmount(l.balance));
    return QVariant::fromValue(ReportCell::ofText(cellData(row, column, Qt::DisplayRole).toString()));
}

} // namespace k9
