// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/cyosyo.h"

#include "store/cp932.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/programheader.h"
#include "store/registrows.h"
#include "store/rowkey.h"
#include "store/session.h"
#include "store/textutil.h"
#include "store/yearheader.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace k9 {

namespace {

// Prepares data for printing voucher statements in several layouts. Settings are split between a
// row in the hm database and two rows of the Regist2 table in aaa, and are loaded or stored as one
// CyosyoSettings value. readCyosyoContext drives the main path. It takes the voucher-number range
// from the settings, reads the account chart and the voucher lines in that range, and, for layouts
// using build A or build B, turns each line into a CyosyoRow. It rewrites those rows into the
// Cyosyo work table in www and, for layout 5, computes a budget per row. The remaining functions
// classify lines from chart flags and format names, amounts, dates and seal rows for the forms.
constexpr int kRegistId = 101;
// Row id in Regist2 that holds the note cut into kNoteColumns pieces. Row kRegistId holds only a
// shortened copy of the note.
constexpr int kNoteRowId = 102;
// 20 note pieces of up to kNoteColumnBytes CP932 bytes each are written to columns S1..S20 of row
// kNoteRowId.
constexpr int kNoteColumns = 20;
constexpr int kNoteColumnBytes = 50;

// Shifts each decimal digit by its offset from U+FF10, the full-width digit zero, so 12 becomes
// "１２".
QString fullWidthNumber(int n) {
    QString out;
    for (const QChar c : QString::number(n))
        out += QChar(0xFF10 + (c.unicode() - '0'));
    return out;
}

// A null variant yields an empty string rather than whatever toString would give, so fields read
// from absent columns stay empty.
QString textOf(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Sets bit u for each unit number in 1..19. Numbers outside that range are dropped and duplicates
// fold into one bit, so {2, 3, 3, 40} gives 4 + 8 = 12. Bit 0 is never used.
int unitMask(const std::vector<int>& units) {
    int mask = 0;
    for (int u : units)
        if (u >= 1 && u <= 19)
            mask |= 1 << u;
    return mask;
}

// Inverse of unitMask that lists units in ascending order, so a stored 12 comes back as {2, 3}.
// Bits above 19 are ignored.
std::vector<int> unitsOfMask(int mask) {
    std::vector<int> out;
    for (int u = 1; u <= 19; ++u)
        if (mask & (1 << u))
            out.push_back(u);
    return out;
}

// Strips spaces first, so textAfterSlash sees a name without the chart's padding.
QString shortOf(const QString& name) {
    return textAfterSlash(removeSpaces(name));
}

// A bound of build B's code range as a whole number.
long long rangeNumber(const QString& text) {
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok);
    // Unlike codeNumber, a bound that does not parse throws instead of counting as 0, so a bad
    // range setting stops the build instead of matching nothing.
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(text.trimmed()));
    return n;
}

// A line's code as a whole number: blank (or not a number) counts 0.
long long codeNumber(const QString& code) {
    bool ok = false;
    const long long n = code.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Compares trimmed strings lexicographically, not as numbers. With the range "10".."20", the code
// "105" is inside, because "10" <= "105" <= "20" character by character, and "9" is outside.
bool inTextRange(const CyosyoCodeRange& r, const QString& code) {
    const QString c = code.trimmed();
    return r.from.trimmed() <= c && c <= r.to.trimmed();
}

// code + " " + the short name (when the chart has the account), then the sub-account's name.
QString codeShortAndSub(const CyosyoChart& chart, const QString& code, const QString& sub) {
    QString out;
    // When the code is not in the chart, no code prefix is added and only the sub-account name
    // (possibly empty) is returned.
    if (chart.find(code))
        out = code.trimmed() + QLatin1Char(' ') + cyosyoShortName(chart, code);
    return out + chart.subAccountName(code, sub);
}

// llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
long long yenRounded(Money m) {
    return static_cast<long long>(std::llround(m.toDouble()));
}

} // namespace

// Layouts are numbered from 0 but captioned from 1, so layout 0 is "書式１".
QString cyosyoLayoutCaption(int layout) {
    return QStringLiteral("書式") + fullWidthNumber(layout + 1);
}

// Build A covers layouts 3, 7, 8 and 9, and build B covers layouts 5 and 6. For any other layout,
// readCyosyoContext builds no rows and the voucher range is not checked strictly.
bool cyosyoUsesBuildA(int layout) {
    return layout == 3 || (layout >= 7 && layout <= 9);
}
bool cyosyoUsesBuildB(int layout) {
    return layout == 5 || layout == 6;
}

// Each default pair has only a label and its units, with group and person left empty.
// loadCyosyoSettings falls back to these per pair when a label is blank or a mask is null.
std::array<CyosyoNamePair, 3> defaultCyosyoNamePairs() {
    return {CyosyoNamePair{QStringLiteral("県職"), {1}, {}, {}},
            CyosyoNamePair{QStringLiteral("連合"), {2, 3}, {}, {}},
            CyosyoNamePair{QStringLiteral("病院"), {4}, {}, {}}};
}

// ---------------------------------------------------------------------------------------------
// Settings

void loadCyosyoSettings(Database& hm, Database& aaa, CyosyoSettings& s, const QDate& today) {
    // The hm row supplies the method, unit title, addressee, receipt wording and name-seal flag.
    // If the row is absent, the caller's values in s are kept.
    if (const auto r = readRegistRow(hm, kRegistId,
                                     {QStringLiteral("S4"), QStringLiteral("S5"), QStringLiteral("S6"),
                                      QStringLiteral("S7"), QStringLiteral("P1")})) {
        s.method = textOf((*r)[0]);
        s.unitTitle = textOf((*r)[1]);
        s.addressee = textOf((*r)[2]);
        s.receiptWording = textOf((*r)[3]);
        // hideNameSeal is true only when registInt returns 1 for P1.
        s.hideNameSeal = registInt((*r)[4], 0, 1, 0) == 1;
    }
    // The default wording applies both when the hm row is missing and when the stored wording is
    // blank or only whitespace.
    if (s.receiptWording.trimmed().isEmpty())
        s.receiptWording = kCyosyoDefaultReceiptWording;

    // Column order fixes the indices used below: S1..S19 occupy 0..18 and P1..P8 occupy 19..26.
    // The lambdas S and P take 1-based column numbers, so P(6) reads index 24.
    QStringList cols;
    for (int i = 1; i <= 19; ++i)
        cols << QStringLiteral("S%1").arg(i);
    for (int i = 1; i <= 8; ++i)
        cols << QStringLiteral("P%1").arg(i);
    if (const auto r = readSettingsRow(aaa, QStringLiteral("Regist2"), kRegistId, cols)) {
        const auto S = [&](int i) { return textOf((*r)[i - 1]); };
        const auto P = [&](int i) { return (*r)[19 + i - 1]; };
        for (int i = 0; i < 8; ++i)
            s.titles[static_cast<std::size_t>(i)] = S(i + 1);
        s.codeFrom = S(9);
        s.codeTo = S(10);
        s.year = S(11);
        s.note = S(12);
        // Pair p keeps its group in S(13 + 2p) and its person in S(14 + 2p), that is S13/S14,
        // S15/S16 and S17/S18.
        for (int p = 0; p < 3; ++p) {
            s.pairs[static_cast<std::size_t>(p)].group = S(13 + 2 * p);
            s.pairs[static_cast<std::size_t>(p)].person = S(14 + 2 * p);
        }
        // S19 holds the three labels separated by tabs. A missing or blank entry takes the default
        // label, so "A\t\tC" gives A, 連合 and C.
        const QStringList labels = S(19).split(QLatin1Char('\t'));
        const auto defaults = defaultCyosyoNamePairs();
        for (int p = 0; p < 3; ++p) {
            auto& pair = s.pairs[static_cast<std::size_t>(p)];
            pair.label = p < labels.size() && !labels[p].trimmed().isEmpty()
                             ? labels[p]
                             : defaults[static_cast<std::size_t>(p)].label;
            // Only a null P6..P8 falls back to the default units. A stored mask of 0 yields an
            // empty unit list, which matches no unit in cyosyoNamePairOf.
            const QVariant mask = P(6 + p);
            pair.units =
                mask.isNull() ? defaults[static_cast<std::size_t>(p)].units : unitsOfMask(mask.toInt());
        }
        // The layout is bounded by the arguments passed to registInt, so an unknown stored value
        // cannot index past the layouts handled elsewhere.
        s.layout = registInt(P(1), 0, kCyosyoLayoutCount - 1, 0);
        s.descriptionOrder = registInt(P(2), 0, 1, 0);
        s.diagonals = registInt(P(3), 0, 1, 0) == 1;
        s.hideReceiptInvoice = registInt(P(4), 0, 1, 0) == 1;
        s.multiLine = registInt(P(5), 0, 1, 0) == 1;
    }
    QStringList noteCols;
    for (int i = 1; i <= kNoteColumns; ++i)
        noteCols << QStringLiteral("S%1").arg(i);
    // When the note row exists, it replaces the shortened S12 copy read above. Pieces are
    // concatenated in column order, and null pieces add nothing.
    if (const auto r = readSettingsRow(aaa, QStringLiteral("Regist2"), kNoteRowId, noteCols)) {
        QString note;
        for (const QVariant& v : *r)
            note += textOf(v);
        s.note = note;
    }
    // A blank year becomes the current calendar year followed by 年度, whether or not the Regist2
    // row was found.
    if (s.year.trimmed().isEmpty())
        s.year = QString::number(today.year()) + QStringLiteral("年度");
}

void storeCyosyoSettings(Database& hm, Database& aaa, const CyosyoSettings& s) {
    // The length is measured in CP932 bytes and checked before anything is written, so an overlong
    // note leaves both databases untouched. The message states the limit as full-width characters,
    // at two bytes each.
    if (cp932::byteWidth(s.note) > kCyosyoNoteBytes)
        throw K9Error(QStringLiteral("備考が長すぎます（全角%1文字まで）。").arg(kCyosyoNoteBytes / 2));
    // The hm row is written independently of aaa, so it is still saved when aaa is
    // write-protected.
    if (!hm.writeProtected())
        writeRegistRow(hm, kRegistId,
                       {{QStringLiteral("S4"), s.method},
                        {QStringLiteral("S5"), s.unitTitle},
                        {QStringLiteral("S6"), s.addressee},
                        {QStringLiteral("S7"), s.receiptWording},
                        {QStringLiteral("P1"), s.hideNameSeal ? 1 : 0}});
    if (aaa.writeProtected())
        return;
    std::vector<std::pair<QString, QVariant>> v;
    for (int i = 0; i < 8; ++i)
        v.emplace_back(QStringLiteral("S%1").arg(i + 1), s.titles[static_cast<std::size_t>(i)]);
    v.emplace_back(QStringLiteral("S9"), s.codeFrom);
    v.emplace_back(QStringLiteral("S10"), s.codeTo);
    v.emplace_back(QStringLiteral("S11"), s.year);
    // S12 keeps only the first kNoteColumnBytes bytes. The full text goes to row kNoteRowId below.
    v.emplace_back(QStringLiteral("S12"), cp932::truncate(s.note, kNoteColumnBytes));
    QStringList labels;
    for (int p = 0; p < 3; ++p) {
        const auto& pair = s.pairs[static_cast<std::size_t>(p)];
        v.emplace_back(QStringLiteral("S%1").arg(13 + 2 * p), pair.group);
        v.emplace_back(QStringLiteral("S%1").arg(14 + 2 * p), pair.person);
        // Units are saved as a bit mask in P6..P8, so their order and any duplicates are not
        // preserved.
        v.emplace_back(QStringLiteral("P%1").arg(6 + p), unitMask(pair.units));
        // Tabs are removed because tab separates the labels in S19. Each label is cut to
        // kCyosyoPairLabelBytes so the joined value stays bounded.
        labels << cp932::truncate(QString(pair.label).remove(QLatin1Char('\t')), kCyosyoPairLabelBytes);
    }
    v.emplace_back(QStringLiteral("S19"), labels.join(QLatin1Char('\t')));
    v.emplace_back(QStringLiteral("P1"), s.layout);
    v.emplace_back(QStringLiteral("P2"), s.descriptionOrder);
    v.emplace_back(QStringLiteral("P3"), s.diagonals ? 1 : 0);
    v.emplace_back(QStringLiteral("P4"), s.hideReceiptInvoice ? 1 : 0);
    v.emplace_back(QStringLiteral("P5"), s.multiLine ? 1 : 0);

    // The whole note, in pieces cut at character boundaries.
    std::vector<std::pair<QString, QVariant>> note;
    // Each pass stores the longest prefix truncate returns within kNoteColumnBytes and continues
    // from the rest. Columns left after the text runs out are written as null, so a shorter note
    // clears pieces left from a longer one.
    QString rest = s.note;
    for (int i = 1; i <= kNoteColumns; ++i) {
        const QString piece = cp932::truncate(rest, kNoteColumnBytes);
        rest = rest.mid(piece.size());
        note.emplace_back(QStringLiteral("S%1").arg(i), piece.isEmpty() ? QVariant() : QVariant(piece));
    }
    // Both Regist2 rows are written inside one transaction, which is committed only after both
    // writes return.
    Transaction tx(aaa);
    writeSettingsRow(aaa, QStringLiteral("Regist2"), kRegistId, v);
    writeSettingsRow(aaa, QStringLiteral("Regist2"), kNoteRowId, note);
    tx.commit();
}

QString cyosyoUnitsText(const std::vector<int>& units) {
    QStringList out;
    for (int u : units)
        out << QString::number(u);
    // Commas without spaces, which cyosyoParseUnits reads back unchanged.
    return out.join(QLatin1Char(','));
}

std::vector<int> cyosyoParseUnits(const QString& text) {
    std::vector<int> out;
    for (const QString& part :
         text.split(QRegularExpression(QStringLiteral("[,、，\\s　]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int u = part.toInt(&ok);
        if (ok && u >= 1 && u <= 19 && std::find(out.begin(), out.end(), u) == out.end())
            out.push_back(u);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::pair<long long, long long> cyosyoVoucherRange(const CyosyoSettings& s) {
    // Only layouts using build A or build B reject a non-numeric voucher number. Other layouts
    // read a blank or non-numeric bound as 0, so a blank end gives an empty range whenever the
    // start is above 0.
    const bool strict = cyosyoUsesBuildA(s.layout) || cyosyoUsesBuildB(s.layout);
    const auto number = [&](const QString& text) {
        bool ok = false;
        const long long n = text.trimmed().toLongLong(&ok);
        if (!ok && strict)
            throw K9Error(QStringLiteral("伝票番号を数字で入力して下さい。"));
        return ok ? n : 0;
    };
    return {number(s.fromNo), number(s.toNo)};
}

// ---------------------------------------------------------------------------------------------
// Chart and sides

const CyosyoAccount* CyosyoChart::find(const QString& code) const {
    // Looks up the trimmed code and returns a pointer into accounts. The pointer stays valid only
    // while the chart's vectors are not changed.
    const auto it = index.find(code.trimmed());
    return it == index.end() ? nullptr : &accounts[static_cast<std::size_t>(it->second)];
}

QString CyosyoChart::subAccountName(const QString& code, const QString& subCode) const {
    // A blank sub-code yields an empty name. A found name has its spaces removed.
    if (subCode.trimmed().isEmpty())
        return {};
    const auto it = subAccounts.find({code.trimmed(), subCode.trimmed()});
    return it == subAccounts.end() ? QString() : removeSpaces(it->second);
}

CyosyoChart readCyosyoChart(Database& aaa) {
    CyosyoChart chart;
    Statement st = aaa.prepare(QStringLiteral("SELECT \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", "
                                              "\"FlgE\" FROM \"kamoku\" ORDER BY \"code\""));
    // Accounts are kept in code order, and the backward heading walks in cyosyoKanKouMokuSetu and
    // cyosyoHeadingBefore depend on that order. With duplicate codes, emplace keeps the index of
    // the first one.
    while (st.step()) {
        CyosyoAccount a{st.text(0).trimmed(), st.text(1), st.int32(2), st.int32(3), st.int32(4), st.int32(5)};
        chart.index.emplace(a.code, static_cast<int>(chart.accounts.size()));
        chart.accounts.push_back(std::move(a));
    }
    Statement sub =
        aaa.prepare(QStringLiteral("SELECT \"kamoku_CD\", \"hojo_CD\", \"補助科目名\" FROM \"hojokamoku\""));
    // Keys are trimmed on both parts, matching subAccountName. A repeated pair keeps the name read
    // last.
    while (sub.step())
        chart.subAccounts[{sub.text(0).trimmed(), sub.text(1).trimmed()}] = sub.text(2);
    return chart;
}

SideClass sideClass(const CyosyoChart& chart, const QString& code) {
    // Returns the account's FlgB, FlgC and FlgE. A code not in the chart gives a default
    // SideClass.
    if (const CyosyoAccount* a = chart.find(code))
        return {a->flgB, a->flgC, a->flgE};
    return {};
}

std::vector<CyosyoLine> readCyosyoLines(Database& aaa, long long from, long long to) {
    std::vector<CyosyoLine> out;
    Statement st = aaa.prepare(QStringLiteral(
        "SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"FlgT\", \"Lcode\", \"Rcode\", \"LHcode\", \"RHcode\", "
        "\"Lkingaku\", \"Rkingaku\", \"tekiyou1\", \"tekiyou2\" FROM \"denpyou1\" "
        "WHERE \"SNo\" >= :PM1 AND \"SNo\" <= :PM2 ORDER BY \"SNo\", \"Sub_No\""));
    // Both bounds are inclusive. Lines come ordered by voucher number and then sub-number, with
    // codes trimmed but description texts left as stored.
    st.bindInt(1, from);
    st.bindInt(2, to);
    while (st.step())
        out.push_back({st.integer(0), st.integer(1), st.date(2), st.int32(3), st.text(4).trimmed(),
                       st.text(5).trimmed(), st.text(6).trimmed(), st.text(7).trimmed(), st.money(8),
                       st.money(9), st.text(10), st.text(11)});
    return out;
}

std::optional<CyosyoKind> cyosyoLineTest(const CyosyoChart& chart, const CyosyoCodeRange& range,
                                         const CyosyoLine& line) {
    const SideClass l = sideClass(chart, line.lcode), r = sideClass(chart, line.rcode);
    bool payment = false, receipt = false;
    // With a code range set, the chart flags are not consulted, and membership uses the string
    // comparison of inTextRange. Otherwise each kind needs a specific B/C flag combination on both
    // sides.
    if (range.isSet()) {
        payment = inTextRange(range, line.rcode);
        receipt = inTextRange(range, line.lcode);
    } else {
        payment = l.b == 2 && l.c == 0 && r.b == 1 && r.c == 0;
        receipt = l.b == 1 && l.c == 0 && r.b == 2 && r.c == 1;
    }
    // When a line qualifies as both, receipt takes precedence.
    if (receipt)
        return CyosyoKind::Receipt;
    if (payment)
        return CyosyoKind::Payment;
    return std::nullopt;
}

std::optional<CyosyoKind> cyosyoVoucherTitle(const CyosyoChart& chart, const CyosyoLine& first) {
    const SideClass l = sideClass(chart, first.lcode), r = sideClass(chart, first.rcode);
    // Each later test overwrites the earlier ones, so precedence rises down the list. If the left
    // side has E = 1 and also B = 2 with C = 0, the result is Payment.
    std::optional<CyosyoKind> kind;
    if (l.e == 1)
        kind = CyosyoKind::Receipt;
    if (r.e == 1)
        kind = CyosyoKind::Payment;
    if (r.b == 2 && r.c == 1)
        kind = CyosyoKind::Receipt;
    if (l.b == 2 && l.c == 0)
        kind = CyosyoKind::Payment;
    return kind;
}

std::optional<CyosyoSide> cyosyoStatementSide(const CyosyoChart& chart, const CyosyoLine& line) {
    const SideClass l = sideClass(chart, line.lcode), r = sideClass(chart, line.rcode);
    // As in cyosyoVoucherTitle, the last matching test wins. A left account with B = 2 and C = 0
    // makes the side Debit regardless of the earlier tests.
    std::optional<CyosyoSide> side;
    if (r.b == 1 && r.e != 1)
        side = CyosyoSide::Credit;
    if (l.b == 1 && l.e != 1)
        side = CyosyoSide::Debit;
    if (r.b == 2 && r.c == 1)
        side = CyosyoSide::Credit;
    if (l.b == 2 && l.c == 0)
        side = CyosyoSide::Debit;
    return side;
}

std::optional<CyosyoKind> cyosyoBuildAKind(const CyosyoChart& chart, const CyosyoLine& line,
                                           bool refundsAsReceipts) {
    const SideClass l = sideClass(chart, line.lcode), r = sideClass(chart, line.rcode);
    std::optional<CyosyoKind> kind;
    // refundsAsReceipts also counts a line as a receipt when the right account has B = 2 and the
    // left has C = 0. The payment test below still overrides it.
    if ((r.b == 2 && r.c == 1) || (refundsAsReceipts && r.b == 2 && l.c == 0))
        kind = CyosyoKind::Receipt;
    if (l.b == 2 && l.c == 0)
        kind = CyosyoKind::Payment;
    return kind;
}

std::optional<CyosyoKind> cyosyoBuildBKind(const CyosyoChart& chart, const CyosyoCodeRange& range,
                                           const CyosyoLine& line) {
    const SideClass l = sideClass(chart, line.lcode), r = sideClass(chart, line.rcode);
    std::optional<CyosyoKind> kind;
    const bool set = range.isSet();
    // With a range set, both bounds must parse as integers or rangeNumber throws. A blank line
    // code counts 0 here, so a range starting at 0 treats an empty code as inside it.
    const long long from = set ? rangeNumber(range.from) : 0, to = set ? rangeNumber(range.to) : 0;
    const auto inRange = [&](const QString& code) {
        const long long n = codeNumber(code);
        return from <= n && n <= to;
    };
    if (set ? inRange(line.lcode) : (r.b == 2 && r.c == 1))
        kind = CyosyoKind::Receipt;
    if (set ? inRange(line.rcode) : (l.b == 2 && l.c == 0))
        kind = CyosyoKind::Payment;
    // Unequal amounts, with an empty amount treated as zero, force Transfer even when neither side
    // test matched. Left 1000 against right 0 is a Transfer.
    if (line.left.orZero() != line.right.orZero())
        kind = CyosyoKind::Transfer;
    return kind;
}

// ---------------------------------------------------------------------------------------------
// Names

QString cyosyoStrippedName(const CyosyoChart& chart, const QString& code) {
    // An unknown code yields an empty name rather than a null pointer dereference.
    const CyosyoAccount* a = chart.find(code);
    return a ? removeSpaces(a->name) : QString();
}

QString cyosyoShortName(const CyosyoChart& chart, const QString& code) {
    const CyosyoAccount* a = chart.find(code);
    return a ? shortOf(a->name) : QString();
}

// Walks backwards from the account's position in chart order. The nearest earlier line with FlgA 2
// supplies kou, and the first FlgA 3 line met supplies kan and ends the walk.
KanKouMokuSetu cyosyoKanKouMokuSetu(const CyosyoChart& chart, const QString& code) {
    const auto it = chart.index.find(code.trimmed());
    if (it == chart.index.end())
        return {};
    const CyosyoAccount& account = chart.accounts[static_cast<std::size_t>(it->second)];
    KanKouMokuSetu out;
    out.moku = shortOf(account.name);
    // For an account with FlgE 1, its own short name becomes setu, and moku is replaced by the
    // nearest earlier FlgA 1 line. For other accounts, moku stays the account's own short name.
    if (account.flgE == 1)
        out.setu = out.moku;
    bool mokuMet = false, kouMet = false;
    // Given the order kan(FlgA 3), kou(2), moku(1), account(E 1), the result is all four levels.
    // Only the first FlgA 1 and FlgA 2 lines met are used.
    for (int i = it->second - 1; i >= 0; --i) {
        const CyosyoAccount& line = chart.accounts[static_cast<std::size_t>(i)];
        if (line.flgA == 1 && !mokuMet) {
            mokuMet = true;
            if (account.flgE == 1)
                out.moku = shortOf(line.name);
        } else if (line.flgA == 2 && !kouMet) {
            kouMet = true;
            out.kou = shortOf(line.name);
        } else if (line.flgA == 3) {
            out.kan = shortOf(line.name);
            break;
        }
    }
    return out;
}

// Returns the nearest earlier heading with FlgA 2, or also FlgA 3 when orKan is set, with spaces
// removed. It is empty for an unknown code or when no such heading precedes it.
QString cyosyoHeadingBefore(const CyosyoChart& chart, const QString& code, bool orKan) {
    const auto it = chart.index.find(code.trimmed());
    if (it == chart.index.end())
        return {};
    for (int i = it->second - 1; i >= 0; --i) {
        const CyosyoAccount& line = chart.accounts[static_cast<std::size_t>(i)];
        if (line.flgA == 2 || (orKan && line.flgA == 3))
            return removeSpaces(line.name);
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Work table

std::vector<CyosyoRow> buildCyosyoRows(const CyosyoChart& chart, const std::vector<CyosyoLine>& lines,
                                       int layout, const CyosyoCodeRange& range) {
    // One row is produced per line, even when no kind is found. Such rows keep empty names and
    // amounts but still carry the voucher number, date, unit and texts.
    std::vector<CyosyoRow> rows;
    rows.reserve(lines.size());
    const bool buildB = cyosyoUsesBuildB(layout);
    for (const CyosyoLine& line : lines) {
        CyosyoRow row;
        row.sNo = line.sNo;
        row.subNo = line.subNo;
        row.date = line.date;
        row.unit = line.unit;
        row.text1 = line.text1;
        row.text2 = line.text2;
        if (!buildB) {
            // Layouts 7 and up treat refunds as receipts. A receipt takes its amount and code from
            // the right side, and a payment from the left.
            row.kind = cyosyoBuildAKind(chart, line, layout >= 7);
            if (row.kind) {
                const bool receipt = *row.kind == CyosyoKind::Receipt;
                row.amount = receipt ? line.right : line.left;
                row.code = receipt ? line.rcode : line.lcode;
                const KanKouMokuSetu k = cyosyoKanKouMokuSetu(chart, row.code);
                row.kan = k.kan;
                row.kou = k.kou;
                row.moku = k.moku;
                row.setu = k.setu;
            }
            rows.push_back(std::move(row));
            continue;
        }
        row.lcode = line.lcode;
        row.rcode = line.rcode;
        row.lhcode = line.lhcode;
        row.rhcode = line.rhcode;
        // Texts are copied to a side only when that side has a code, so one-sided lines leave the
        // other side's text columns empty.
        if (!line.lcode.isEmpty()) {
            row.lText1 = line.text1;
            row.lText2 = line.text2;
        }
        if (!line.rcode.isEmpty()) {
            row.rText1 = line.text1;
            row.rText2 = line.text2;
        }
        row.kind = cyosyoBuildBKind(chart, range, line);
        if (row.kind) {
            const bool receipt = *row.kind == CyosyoKind::Receipt;
            // A receipt's statement account is the right code and its counter-account the left.
            // Payments and transfers use the opposite assignment.
            const QString sCode = receipt ? line.rcode : line.lcode,
                          sSub = receipt ? line.rhcode : line.lhcode;
            const QString cCode = receipt ? line.lcode : line.rcode,
                          cSub = receipt ? line.lhcode : line.rhcode;
            // Payments take the left amount, while receipts and transfers take the right amount.
            row.amount = *row.kind == CyosyoKind::Payment ? line.left : line.right;
            if (*row.kind == CyosyoKind::Transfer) {
                row.left = line.left;
                row.right = line.right;
                // A transfer side whose amount is zero or empty loses its first description line.
                // Its second line is kept.
                if (line.left.orZero().isZero())
                    row.lText1.clear();
                if (line.right.orZero().isZero())
                    row.rText1.clear();
            }
            row.code = sCode;
            row.statementName = codeShortAndSub(chart, sCode, sSub);
            row.counterName = codeShortAndSub(chart, cCode, cSub);
            // The same counter-account name is written to both kamokumei1 and Rkamokumei.
            row.counterNameR = row.counterName;
            if (chart.find(sCode))
                row.accountName = sCode + QLatin1Char(' ') + cyosyoStrippedName(chart, sCode);
            const KanKouMokuSetu k = cyosyoKanKouMokuSetu(chart, sCode);
            row.kan = k.kan;
            row.kou = k.kou;
            row.moku = k.moku;
            row.setu = k.setu;
            // Layout 6 puts all three levels in kan with two-space separators. The separators
            // remain even when a level is empty, for example "A    C".
            if (layout == 6)
                row.kan = k.kan + QStringLiteral("  ") + k.kou + QStringLiteral("  ") + k.moku;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void recreateCyosyoTable(Database& www) {
    // Drops any existing table, so every earlier row and any column added outside this statement
    // are lost.
    www.exec(QStringLiteral(
        "DROP TABLE IF EXISTS \"Cyosyo\";"
        "CREATE TABLE \"Cyosyo\" (\"SNo\" INTEGER, \"SubNo\" INTEGER, \"hiduke\" DATE, \"bumon\" INTEGER, "
        "\"kubun\" INTEGER, \"kan\" VARCHAR(40), \"kou\" VARCHAR(40), \"moku\" VARCHAR(40), \"setu\" "
        "VARCHAR(40), "
        "\"kin\" FLOAT, \"teki1\" VARCHAR(40), \"teki2\" VARCHAR(40), \"syokumei1\" VARCHAR(12), "
        "\"syokumei2\" VARCHAR(12), \"syokumei3\" VARCHAR(12), \"syokumei4\" VARCHAR(12), \"syokumei5\" "
        "VARCHAR(12), "
        "\"yobi1\" VARCHAR(100), \"yobi2\" VARCHAR(100), \"yobi3\" VARCHAR(100), \"Lcode\" VARCHAR(5), "
        "\"Rcode\" VARCHAR(5), \"LHcode\" VARCHAR(5), \"RHcode\" VARCHAR(5), \"Lkin\" FLOAT, \"Rkin\" FLOAT, "
        "\"Lteki1\" VARCHAR(40), \"Rteki1\" VARCHAR(40), \"Lteki2\" VARCHAR(40), \"Rteki2\" VARCHAR(40), "
        "\"kamokumei\" VARCHAR(40), \"kan1\" VARCHAR(40), \"kou1\" VARCHAR(40), \"moku1\" VARCHAR(40), "
        "\"setu1\" VARCHAR(40), \"kamokumei1\" VARCHAR(40), \"Lkamokumei\" VARCHAR(40), \"Rkamokumei\" "
        "VARCHAR(40))"));
    // Called after the DDL because the table's shape has just changed.
    www.invalidateSchemaCache();
}

void writeCyosyoTable(Database& www, const std::vector<CyosyoRow>& rows) {
    // The table is created only when it is missing. Otherwise its rows are cleared and refilled
    // inside one transaction, so a failed insert before commit does not reach the commit.
    if (!www.tableExists(QStringLiteral("Cyosyo")))
        recreateCyosyoTable(www);
    Transaction tx(www);
    www.exec(QStringLiteral("DELETE FROM \"Cyosyo\""));
    // Empty strings, empty Money values and invalid dates are stored as NULL. Columns not listed
    // here, such as the syokumei and kan1 columns, stay NULL.
    const auto text = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    const auto amount = [](Money m) { return m.isEmpty() ? QVariant() : QVariant(m.toDouble()); };
    for (const CyosyoRow& r : rows)
        www.insertRow(QStringLiteral("Cyosyo"),
                      {{QStringLiteral("SNo"), r.sNo},
                       {QStringLiteral("SubNo"), r.subNo},
                       {QStringLiteral("hiduke"), r.date.isValid() ? QVariant(r.date) : QVariant()},
                       {QStringLiteral("bumon"), r.unit},
                       {QStringLiteral("kubun"), r.kind ? QVariant(static_cast<int>(*r.kind)) : QVariant()},
                       {QStringLiteral("kan"), text(r.kan)},
                       {QStringLiteral("kou"), text(r.kou)},
                       {QStringLiteral("moku"), text(r.moku)},
                       {QStringLiteral("setu"), text(r.setu)},
                       {QStringLiteral("kin"), amount(r.amount)},
                       {QStringLiteral("teki1"), text(r.text1)},
                       {QStringLiteral("teki2"), text(r.text2)},
                       {QStringLiteral("yobi1"), text(r.code)},
                       {QStringLiteral("Lcode"), text(r.lcode)},
                       {QStringLiteral("Rcode"), text(r.rcode)},
                       {QStringLiteral("LHcode"), text(r.lhcode)},
                       {QStringLiteral("RHcode"), text(r.rhcode)},
                       {QStringLiteral("Lkin"), amount(r.left)},
                       {QStringLiteral("Rkin"), amount(r.right)},
                       {QStringLiteral("Lteki1"), text(r.lText1)},
                       {QStringLiteral("Rteki1"), text(r.rText1)},
                       {QStringLiteral("Lteki2"), text(r.lText2)},
                       {QStringLiteral("Rteki2"), text(r.rText2)},
                       {QStringLiteral("kamokumei"), text(r.accountName)},
                       {QStringLiteral("kamokumei1"), text(r.counterName)},
                       {QStringLiteral("Lkamokumei"), text(r.statementName)},
                       {QStringLiteral("Rkamokumei"), text(r.counterNameR)}});
    tx.commit();
}

std::vector<CyosyoRow> readCyosyoTable(Database& www) {
    std::vector<CyosyoRow> out;
    // Rows are ordered by the expression that insertionOrder() returns. The column positions read
    // below must match this select list.
    Statement st = www.prepare(
        QStringLiteral(
            "SELECT \"SNo\", \"SubNo\", \"hiduke\", \"bumon\", \"kubun\", \"kan\", \"kou\", \"moku\", "
            "\"setu\", "
            "\"kin\", \"teki1\", \"teki2\", \"yobi1\", \"Lcode\", \"Rcode\", \"LHcode\", \"RHcode\", "
            "\"Lkin\", "
            "\"Rkin\", "
            "\"Lteki1\", \"Rteki1\", \"Lteki2\", \"Rteki2\", \"kamokumei\", \"kamokumei1\", \"Lkamokumei\", "
            "\"Rkamokumei\" FROM \"Cyosyo\" ORDER BY %1")
            .arg(insertionOrder()));
    while (st.step()) {
        CyosyoRow r;
        r.sNo = st.integer(0);
        r.subNo = st.integer(1);
        r.date = st.date(2);
        r.unit = st.int32(3);
        // A NULL kubun leaves kind empty, so cyosyoKindTotal skips that row.
        if (!st.isNull(4))
            r.kind = static_cast<CyosyoKind>(st.int32(4));
        r.kan = st.text(5);
        r.kou = st.text(6);
        r.moku = st.text(7);
        r.setu = st.text(8);
        r.amount = st.money(9);
        r.text1 = st.text(10);
        r.text2 = st.text(11);
        r.code = st.text(12);
        r.lcode = st.text(13);
        r.rcode = st.text(14);
        r.lhcode = st.text(15);
        r.rhcode = st.text(16);
        r.left = st.money(17);
        r.right = st.money(18);
        r.lText1 = st.text(19);
        r.rText1 = st.text(20);
        r.lText2 = st.text(21);
        r.rText2 = st.text(22);
        r.accountName = st.text(23);
        r.counterName = st.text(24);
        r.statementName = st.text(25);
        r.counterNameR = st.text(26);
        out.push_back(std::move(r));
    }
    return out;
}

Money cyosyoKindTotal(const std::vector<CyosyoRow>& rows, CyosyoKind kind) {
    Money total = Money::zero();
    for (const CyosyoRow& r : rows)
        if (r.kind == kind)
            total += r.amount;
    return total;
}

// ---------------------------------------------------------------------------------------------
// Budget

CyosyoBudget cyosyoBudget(Database& aaa, const CyosyoRow& row, const QDate& yearStart) {
    // A row without an account code, or with no Mkamoku entry for its unit and code, yields a
    // default CyosyoBudget.
    if (row.code.trimmed().isEmpty())
        return {};
    Statement b = aaa.prepare(QStringLiteral(
        "SELECT \"予算\", \"FlgC\" FROM \"Mkamoku\" WHERE \"B_ID\" = :PM1 AND \"code\" = :PM2"));
    b.bindInt(1, row.unit);
    b.bindText(2, row.code.trimmed());
    if (!b.step())
        return {};
    const Money budget = b.money(0);
    // FlgC 1 marks a credit account, whose spending is summed from the right-side columns. Other
    // accounts sum the left-side columns.
    const bool credit = b.int32(1) == 1;
    const QString side = credit ? QStringLiteral("R") : QStringLiteral("L");
    Statement s = aaa.prepare(
        QStringLiteral(
            "SELECT SUM(\"%1kingaku\") FROM \"denpyou1\" WHERE \"%1code\" = :PM1 AND \"FlgT\" = :PM2 "
            "AND \"hizuke\" >= :PM3 AND \"hizuke\" <= :PM4 "
            "AND (\"hizuke\" < :PM5 OR (\"hizuke\" = :PM5 AND \"SNo\" <= :PM6))")
            .arg(side));
    s.bindText(1, row.code.trimmed());
    s.bindInt(2, row.unit);
    s.bindDate(3, yearStart);
    // The year ends the day before the next year's start, so a year beginning on the first of a
    // month ends on the last day of the month before, one year later.
    s.bindDate(4, yearStart.addYears(1).addDays(-1));
    s.bindDate(5, row.date);
    s.bindInt(6, row.sNo);
    Money spent = Money::zero();
    // SUM over no matching lines gives NULL, and orZero turns that into zero spent.
    if (s.step())
        spent = s.money(0).orZero();
    CyosyoBudget out;
    out.budget = Money::fromYen(yenRounded(budget.orZero()));
    // Remaining is the budget minus the running total, rounded to whole yen, and can go negative.
    out.remaining = Money::fromYen(yenRounded(budget.orZero() - spent));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Forms

std::vector<CyosyoSealRow> cyosyoSealRows(const CyosyoSettings& s, int layout) {
    // Titles are numbered from 1 here, so t(1) is titles[0].
    const auto t = [&](int n) { return s.titles[static_cast<std::size_t>(n - 1)]; };
    const auto firstN = [&](int n) {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << t(i);
        return out;
    };
    const bool d = s.diagonals;
    // Only layouts 0-4 and 10 follow the diagonals setting. Layouts 5-9 never draw diagonals, and
    // unknown layouts get no seal rows.
    switch (layout) {
    case 0:
    case 1:
    case 4:
    case 10:
        return {{firstN(8), d}};
    case 2:
        return {{firstN(6), d}};
    case 3:
        return {{firstN(5), d}};
    case 5:
        return {{firstN(5), false}};
    case 6:
        return {{firstN(6), false}};
    case 7:
        // Layouts 7-9 add a second seal row that reuses title 4, with fixed captions or a
        // different selection of titles.
        return {{firstN(5), false}, {{t(4), QStringLiteral("回　　　　議")}, false}};
    case 8:
        return {{firstN(5), false}, {{t(1), t(2), t(3), t(4), t(6)}, false}};
    case 9:
        return {{firstN(4), false},
                {{t(4), QStringLiteral("回　　　　議"), QStringLiteral("収入整理簿")}, false}};
    default:
        return {};
    }
}

QString cyosyoIssueDateText(const QDate& date) {
    // An invalid date gives an empty string in each of these date formatters, not a formatted
    // placeholder.
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 年 %2 月 %3 日 ").arg(date.year()).arg(date.month()).arg(date.day());
}

QString cyosyoMadeDateText(const QDate& date) {
    if (!date.isValid())
        return {};
    return QStringLiteral("作成日　") + date.toString(QStringLiteral("yyyy年MM月dd日"));
}

QString cyosyoPlainDateText(const QDate& date) {
    if (!date.isValid())
        return {};
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString cyosyoMoneyText(Money amount) {
    // Rounds to whole yen first and formats the magnitude, then adds the sign in front of the yen
    // mark. -1234.5 rounds to -1235 and prints as "-¥" followed by the format of 1235.
    const Money m = Money::fromYen(yenRounded(amount.orZero()));
    const QString digits = Money::fromYen(std::llabs(m.yen())).format();
    return (m.yen() < 0 ? QStringLiteral("-¥") : QStringLiteral("¥")) + digits;
}

QString cyosyoAmountLine(Money total) {
    // rightJustified pads on the left to width 10 and does not cut longer text, so large sums
    // widen the line.
    return QStringLiteral("金 額 ") + cyosyoMoneyText(total).rightJustified(10) + QLatin1Char('-');
}

QString cyosyoOneRowAmountLine(Money amount) {
    // Unlike cyosyoMoneyText, there is no rounding here. An empty amount prints as zero after a
    // full-width yen sign.
    return QStringLiteral("金額　　￥") + amount.orZero().format();
}

std::pair<QString, QString> cyosyoPartyAndContent(int descriptionOrder, const QString& text1,
                                                  const QString& text2) {
    // Order 1 swaps the texts, so the party comes from text2 and the content from text1.
    return descriptionOrder == 1 ? std::pair{text2, text1} : std::pair{text1, text2};
}

std::optional<int> cyosyoNamePairOf(const CyosyoSettings& s, int unit) {
    // Units may appear in more than one pair, and the first pair listing the unit wins.
    for (int p = 0; p < 3; ++p) {
        const auto& units = s.pairs[static_cast<std::size_t>(p)].units;
        if (std::find(units.begin(), units.end(), unit) != units.end())
            return p;
    }
    return std::nullopt;
}

CyosyoPaymentNames cyosyoPaymentNames(const CyosyoSettings& s, int unit) {
    const auto p = cyosyoNamePairOf(s, unit);
    // A unit in no pair gets placeholder addressee and signature lines with blanks for writing by
    // hand.
    if (!p)
        return {QStringLiteral("○○○○殿"), QStringLiteral("　　    氏名     　　　　　　　　　　印")};
    const auto& pair = s.pairs[static_cast<std::size_t>(*p)];
    return {QStringLiteral("　　") + pair.group + QStringLiteral("　　殿"),
            QStringLiteral("　　    氏名     ") + pair.person + QStringLiteral("　　印")};
}

CyosyoRefundNames cyosyoRefundNames(const CyosyoSettings& s, int unit) {
    CyosyoRefundNames out;
    // The first pair's group, after an ideographic space, is the fallback name even for unmatched
    // units. The other fields stay empty in that case.
    out.nameField = QStringLiteral("　") + s.pairs[0].group;
    const auto p = cyosyoNamePairOf(s, unit);
    if (!p)
        return out;
    const auto& pair = s.pairs[static_cast<std::size_t>(*p)];
    // A matched pair replaces the name without the leading space.
    out.nameField = pair.group;
    out.secretary = QStringLiteral("　　　  　　　　　　　") + pair.group + QStringLiteral("　書記長");
    out.addressee = QStringLiteral("　　　　　　　") + pair.group;
    out.signature = QStringLiteral("　　　　　　　") + pair.person + QStringLiteral("　　印");
    return out;
}

// ---------------------------------------------------------------------------------------------
// Context

QString CyosyoContext::unitName(int unit) const {
    const auto it = unitNames.find(unit);
    // Returns an empty name for a unit code missing from BUMON.
    return it == unitNames.end() ? QString() : it->second;
}

CyosyoContext readCyosyoContext(Session& session, const CyosyoSettings& s) {
    CyosyoContext ctx;
    // The voucher range is checked first, so a non-numeric number on a strict layout throws before
    // any database is read or the work table is touched.
    const auto [from, to] = cyosyoVoucherRange(s);
    ctx.corporationName = readProgramHeader(session.hm).corporationName;
    // The facility name is read only when www is open and has a year header. Otherwise it stays
    // empty.
    if (session.www.isOpen() && hasYearHeader(session.www))
        ctx.facilityName = readYearHeader(session.www).facilityName;
    ctx.yearStart = session.fiscalYearStart;
    // The session's fiscal year start takes precedence, and aaa's year header is used only when it
    // is invalid.
    if (!ctx.yearStart.isValid())
        ctx.yearStart = readYearHeader(session.aaa).fiscalYearStart;
    Statement u = session.aaa.prepare(QStringLiteral("SELECT \"code\", \"Bumonmei\" FROM \"BUMON\""));
    while (u.step())
        ctx.unitNames[u.int32(0)] = u.text(1);
    ctx.chart = readCyosyoChart(session.aaa);
    ctx.lines = readCyosyoLines(session.aaa, from, to);
    // For build layouts, every call overwrites the Cyosyo table in www with the new rows.
    if (cyosyoUsesBuildA(s.layout) || cyosyoUsesBuildB(s.layout)) {
        ctx.rows = buildCyosyoRows(ctx.chart, ctx.lines, s.layout, {s.codeFrom, s.codeTo});
        writeCyosyoTable(session.www, ctx.rows);
        // Only layout 5 computes budgets. The budgets are in step with rows, so budgets[i] belongs
        // to rows[i].
        if (s.layout == 5) {
            ctx.budgets.reserve(ctx.rows.size());
            for (const CyosyoRow& r : ctx.rows)
                ctx.budgets.push_back(cyosyoBudget(session.aaa, r, ctx.yearStart));
        }
    }
    return ctx;
}

} // namespace k9
