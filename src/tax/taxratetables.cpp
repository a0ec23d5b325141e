// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/taxratetables.h"

#include "store/cp932.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/textutil.h"
#include "tax/taxtables.h"

#include <QRegularExpression>
#include <algorithm>

namespace k9::tax {

namespace {

constexpr int kNameMaxBytes = 20; // zeiritu.名称

// An invalid date gives an empty cell, so an open last day read from the store shows as the blank
// that checkSpan takes as open.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// A fault of the cell at (tab, row, column): the message names the table, line and column.
RateTableFault fault(RateTableTab tab, int row, int column, const QString& text) {
    // The row is shown one-based (row + 1). The column is an index into columnCaptions of the same
    // tab, so it must be one of that tab's ratecol constants.
    return {tab, row, column,
            QStringLiteral("「%1」の %2 行目「%3」: ")
                    .arg(RateTableEditor::tabCaption(tab))
                    .arg(row + 1)
                    .arg(RateTableEditor::columnCaptions(tab).at(column)) +
                text};
}

// A span of dates checked from the typed texts: the first day required, the last optional
// (open), never before the first.
struct Span {
    QDate from;
    QDate to;
    // True when this span starts on or before o's last day, or when o has no last day.
    bool coversAfter(const Span& o) const { return !o.to.isValid() || from <= o.to; }
};

// Two spans overlap when each starts no later than the other ends. For example, 2019/10/01–(open)
// and 2023/10/01–2026/09/30 overlap because both tests hold; 2019/10/01–2023/09/30 and
// 2023/10/01–(open) do not.
bool overlaps(const Span& a, const Span& b) {
    return a.coversAfter(b) && b.coversAfter(a);
}

// Reads the cells at fromColumn and fromColumn + 1 and writes span as it goes. It returns the
// first fault found; otherwise it leaves span.to invalid for an open end.
std::optional<RateTableFault> checkSpan(RateTableTab tab, int row, int fromColumn, const QStringList& cells,
                                        Span& span) {
    const QString from = cells.at(fromColumn).trimmed();
    const QString to = cells.at(fromColumn + 1).trimmed();
    span.from = parseEntryDate(from);
    if (!span.from.isValid())
        return fault(tab, row, fromColumn, QStringLiteral("日付を yyyy/mm/dd の形で入力してください。"));
    span.to = to.isEmpty() ? QDate() : parseEntryDate(to);
    if (!to.isEmpty() && !span.to.isValid())
        return fault(
            tab, row, fromColumn + 1,
            QStringLiteral("日付を yyyy/mm/dd の形で入力するか、期限がなければ空欄にしてください。"));
    if (span.to.isValid() && span.to < span.from)
        return fault(tab, row, fromColumn + 1, QStringLiteral("終了日が開始日より前です。"));
    return std::nullopt;
}

// NFKC folds full-width digits such as "１２" to ASCII before matching. At most nine digits keeps
// toInt within int. A sign, a decimal point or an inner blank fails the match and gives nullopt,
// like a value outside [min, max].
std::optional<int> parseWhole(const QString& text, int min, int max) {
    const QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const int v = t.toInt();
    if (v < min || v > max)
        return std::nullopt;
    return v;
}

// One checked rate row.
struct RateRow {
    QString name;
    Span span;
    RateKind kind = RateKind::Standard;
    int total = 0;
    int national = 0;
    int numerator = 0;
    int denominator = 1;
};

struct TransitionalRow {
    Span span;
    int percent = 0;
};

using RatesResult = std::pair<std::vector<RateRow>, std::optional<RateTableFault>>;

// Checks rows in table order and stops at the first fault. It returns the rows accepted before
// that fault together with the fault, so .first holds every row only when .second is empty. An
// empty table passes the row checks but fails the final check for a standard rate.
RatesResult checkRates(const std::vector<QStringList>& rows) {
    using namespace ratecol;
    const RateTableTab tab = RateTableTab::Rates;
    std::vector<RateRow> out;
    bool standardSeen = false;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const QStringList& c = rows[static_cast<size_t>(i)];
        RateRow r;
        r.name = c.at(Name).trimmed();
        if (r.name.isEmpty())
            return {out, fault(tab, i, Name, QStringLiteral("名称を入力してください。"))};
        QString bad;
        if (!cp932::canEncode(r.name, &bad))
            return {out, fault(tab, i, Name, cp932::unencodableMessage(bad))};
        if (cp932::byteWidth(r.name) > kNameMaxBytes)
            return {out, fault(tab, i, Name,
                               QStringLiteral("名称は全角10文字（半角20文字）以内で入力してください。"))};
        if (auto e = checkSpan(tab, i, From, c, r.span))
            return {out, e};
        const QString kind = c.at(Kind).trimmed();
        if (kind == standardKindText())
            r.kind = RateKind::Standard;
        else if (kind == reducedKindText())
            r.kind = RateKind::Reduced;
        else
            return {out, fault(tab, i, Kind, QStringLiteral("「標準」か「軽減」を選んでください。"))};
        const auto total = parsePercentHundredths(c.at(Total));
        if (!total || *total == 0)
            return {out,
                    fault(tab, i, Total,
                          QStringLiteral("0 より大きく 100 以下の率を、小数第二位までで入力してください。"))};
        const auto national = parsePercentHundredths(c.at(National));
        if (!national || *national == 0 || *national > *total)
            return {out,
                    fault(tab, i, National,
                          QStringLiteral("0 より大きく税率以下の率を、小数第二位までで入力してください。"))};
        const auto numerator = parseWhole(c.at(LocalNumerator), 0, 9999);
        if (!numerator)
            return {out, fault(tab, i, LocalNumerator,
                               QStringLiteral(
                                   "0 以上 9999 以下の整数を入力してください（地方消費税がなければ 0）。"))};
        const auto denominator = parseWhole(c.at(LocalDenominator), 1, 9999);
        if (!denominator)
            return {out, fault(tab, i, LocalDenominator,
                               QStringLiteral("1 以上 9999 以下の整数を入力してください。"))};
        // The cross-multiplied check in long long is exact in hundredths. For 10 %: 780 × (78 +
        // 22) = 78000 = 1000 × 78. For reduced 8 %: 624 × 100 = 62400 = 800 × 78.
        r.total = *total;
        r.national = *national;
        r.numerator = *numerator;
        r.denominator = *denominator;
        // The rate must be the national rate plus the local tax on it: 7.8 % × (1 + 22/78) = 10 %.
        if (static_cast<long long>(r.national) * (r.denominator + r.numerator) !=
            static_cast<long long>(r.total) * r.denominator)
            return {out, fault(tab, i, Total,
                               QStringLiteral(
                                   "税率が、国税率に地方消費税（国税率 × 地方分子 ÷ 地方分母）を加えた率と"
                                   "一致しません。"))};
        // Only rows of the same kind are compared, so a standard and a reduced rate may cover the
        // same dates. The message names the earlier row one-based.
        for (int j = 0; j < static_cast<int>(out.size()); ++j) {
            const RateRow& o = out[static_cast<size_t>(j)];
            if (o.kind == r.kind && overlaps(o.span, r.span))
                return {out,
                        fault(tab, i, From,
                              QStringLiteral(
                                  "%1 行目と期間が重なっています。同じ区分の税率は、期間が重ならないように"
                                  "してください。")
                                  .arg(j + 1))};
        }
        standardSeen = standardSeen || r.kind == RateKind::Standard;
        out.push_back(r);
    }
    // Row −1 and column 0 mark a fault of the whole tab rather than of a cell. That is why the
    // message is built here instead of with fault().
    if (!standardSeen)
        return {out, RateTableFault{tab, -1, 0,
                                    QStringLiteral("「%1」: 「標準」の税率が一行もありません。")
                                        .arg(RateTableEditor::tabCaption(tab))}};
    return {out, std::nullopt};
}

// Follows the same first-fault pattern as checkRates. The percentage must be a whole number from 0
// to 100, and no two rows may overlap, whatever their percentages. An empty tab passes.
std::pair<std::vector<TransitionalRow>, std::optional<RateTableFault>>
checkTransitional(const std::vector<QStringList>& rows) {
    using namespace ratecol;
    const RateTableTab tab = RateTableTab::Transitional;
    std::vector<TransitionalRow> out;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const QStringList& c = rows[static_cast<size_t>(i)];
        TransitionalRow r;
        if (auto e = checkSpan(tab, i, TFrom, c, r.span))
            return {out, e};
        const auto percent = parseWhole(c.at(Percent), 0, 100);
        if (!percent)
            return {out, fault(tab, i, Percent, QStringLiteral("0 以上 100 以下の整数を入力してください。"))};
        r.percent = *percent;
        for (int j = 0; j < static_cast<int>(out.size()); ++j)
            if (overlaps(out[static_cast<size_t>(j)].span, r.span))
                return {out,
                        fault(tab, i, TFrom, QStringLiteral("%1 行目と期間が重なっています。").arg(j + 1))};
        out.push_back(r);
    }
    return {out, std::nullopt};
}

} // namespace

QString standardKindText() {
    return QStringLiteral("標準");
}

QString reducedKindText() {
    return QStringLiteral("軽減");
}

// Accepts up to three integer digits and up to two decimals after NFKC. A single decimal is
// padded, so "7.8" gives 7 × 100 + 80 = 780 and "10" gives 1000. Anything above 10000 is rejected,
// e.g. "100.01" gives 10001. "0" passes as 0, and the callers reject it.
std::optional<int> parsePercentHundredths(const QString& text) {
    const QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]{1,2}))?$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    QString decimals = m.captured(2);
    while (decimals.size() < 2)
        decimals += QLatin1Char('0');
    const int v = m.captured(1).toInt() * 100 + decimals.toInt();
    if (v > 10000)
        return std::nullopt;
    return v;
}

// The inverse of parsePercentHundredths. 780 gives "7" + ".80", then the trailing zero is chopped
// to "7.8"; 624 gives "6.24"; 1000 gives "10" with no point. The chop stops at the nonzero last
// digit of rest, so it never reaches the point.
QString percentText(int hundredths) {
    QString s = QString::number(hundredths / 100);
    const int rest = hundredths % 100;
    if (rest != 0) {
        s += QLatin1Char('.') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
    }
    return s;
}

// Fills both tabs from the stored tables at once, so the editor starts unmodified.
RateTableEditor::RateTableEditor(Database& aaa) : m_aaa(aaa) {
    reload();
}

QString RateTableEditor::tabCaption(RateTableTab tab) {
    return tab == RateTableTab::Rates ? QStringLiteral("税率")
                                      : QStringLiteral("経過措置（適格請求書のない仕入）");
}

// fault() indexes this list with the ratecol column constants, so its order must follow theirs.
QStringList RateTableEditor::columnCaptions(RateTableTab tab) {
    if (tab == RateTableTab::Rates)
        return {QStringLiteral("名称"),     QStringLiteral("開始日"),    QStringLiteral("終了日"),
                QStringLiteral("区分"),     QStringLiteral("税率（%）"), QStringLiteral("国税率（%）"),
                QStringLiteral("地方分子"), QStringLiteral("地方分母")};
    return {QStringLiteral("開始日"), QStringLiteral("終了日"), QStringLiteral("控除割合（%）")};
}

// Any tab other than Rates selects the transitional rows.
std::vector<QStringList>& RateTableEditor::rows(RateTableTab tab) {
    return tab == RateTableTab::Rates ? m_rates : m_transitional;
}

const std::vector<QStringList>& RateTableEditor::rows(RateTableTab tab) const {
    return tab == RateTableTab::Rates ? m_rates : m_transitional;
}

int RateTableEditor::rowCount(RateTableTab tab) const {
    return static_cast<int>(rows(tab).size());
}

int RateTableEditor::columnCount(RateTableTab tab) const {
    return tab == RateTableTab::Rates ? static_cast<int>(ratecol::RateColumns)
                                      : static_cast<int>(ratecol::TransitionalColumns);
}

// The row index is checked by std::vector::at.
QString RateTableEditor::cell(RateTableTab tab, int row, int column) const {
    return rows(tab).at(static_cast<size_t>(row)).at(column);
}

// Marks the editor modified only when the text really changes, so retyping the same value does not
// bring up the save prompt on close.
void RateTableEditor::setCell(RateTableTab tab, int row, int column, const QString& text) {
    QString& c = rows(tab).at(static_cast<size_t>(row))[column];
    if (c != text) {
        c = text;
        m_modified = true;
    }
}

// The new row is blank except for the kind, which is preset to 標準. A blank row still fails
// problem() until its name (rates) or start date (transitional) is filled in. Returns the new
// row's index.
int RateTableEditor::addRow(RateTableTab tab) {
    QStringList blank;
    for (int c = 0; c < columnCount(tab); ++c)
        blank << QString();
    if (tab == RateTableTab::Rates)
        blank[ratecol::Kind] = standardKindText();
    rows(tab).push_back(blank);
    m_modified = true;
    return rowCount(tab) - 1;
}

// A row outside the table is ignored and leaves the modified flag as it was.
void RateTableEditor::removeRow(RateTableTab tab, int row) {
    auto& r = rows(tab);
    if (row < 0 || row >= static_cast<int>(r.size()))
        return;
    r.erase(r.begin() + row);
    m_modified = true;
}

// Reports one fault at a time: the rates tab first, and the transitional tab only once the rates
// pass.
std::optional<RateTableFault> RateTableEditor::problem() const {
    auto rates = checkRates(m_rates);
    if (rates.second)
        return std::move(rates.second);
    return checkTransitional(m_transitional).second;
}

// Discards any edits. Rates keep the order TaxTables::rates() gives, and transitional rows are
// shown by start date.
void RateTableEditor::reload() {
    const TaxTables t = TaxTables::load(m_aaa);
    m_rates.clear();
    for (const TaxRate& r : t.rates())
        m_rates.push_back({r.name, dateText(r.from), dateText(r.to),
                           r.kind == RateKind::Reduced ? reducedKindText() : standardKindText(),
                           percentText(r.totalRate), percentText(r.nationalRate),
                           QString::number(r.localNumerator), QString::number(r.localDenominator)});
    std::vector<TransitionalCredit> transitional = t.transitional();
    std::sort(transitional.begin(), transitional.end(),
              [](const TransitionalCredit& a, const TransitionalCredit& b) { return a.from < b.from; });
    m_transitional.clear();
    for (const TransitionalCredit& c : transitional)
        m_transitional.push_back({dateText(c.from), dateText(c.to), QString::number(c.percent)});
    m_modified = false;
}

// Expects tables that problem() has passed, as save ensures. Rates are sorted by start date, then
// by kind value; the sort is stable, so equal keys keep their typed order.
void RateTableEditor::store() {
    std::vector<RateRow> rates = checkRates(m_rates).first;
    std::stable_sort(rates.begin(), rates.end(), [](const RateRow& a, const RateRow& b) {
        return a.span.from != b.span.from ? a.span.from < b.span.from : a.kind < b.kind;
    });
    const std::vector<TransitionalRow> transitional = checkTransitional(m_transitional).first;

    // Both tables are emptied and rewritten whole inside this one transaction, which is committed
    // only after every insert.
    Transaction tx(m_aaa, Transaction::Mode::Immediate);
    m_aaa.exec(QStringLiteral("DELETE FROM \"zeiritu\""));
    m_aaa.exec(QStringLiteral("DELETE FROM \"keikasoti\""));
    auto ins = m_aaa.prepare(QStringLiteral(
        "INSERT INTO \"zeiritu\" (\"ID\",\"名称\",\"開始日\",\"終了日\",\"軽減\",\"税率\",\"国税率\","
        "\"地方分子\",\"地方分母\") VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)"));
    // IDs are renumbered from 1 in the sorted order, so a stored rate's ID can change with any
    // edit.
    int id = 0;
    for (const RateRow& r : rates) {
        ins.bindInt(1, ++id).bindText(2, r.name).bindDate(3, r.span.from).bindDate(4, r.span.to);
        // The kind is stored as the 軽減 flag (1 reduced, 0 standard), and both rates are stored in
        // hundredths.
        ins.bindInt(5, r.kind == RateKind::Reduced ? 1 : 0).bindInt(6, r.total).bindInt(7, r.national);
        ins.bindInt(8, r.numerator).bindInt(9, r.denominator);
        ins.run();
    }
    auto tins = m_aaa.prepare(
        QStringLiteral("INSERT INTO \"keikasoti\" (\"開始日\",\"終了日\",\"割合\") VALUES (?1,?2,?3)"));
    for (const TransitionalRow& r : transitional) {
        tins.bindDate(1, r.span.from).bindDate(2, r.span.to).bindInt(3, r.percent);
        tins.run();
    }
    tx.commit();
}

// The fault is kept in m_fault for the screen to point at its cell. After store, reload clears the
// modified flag and shows the rows in the order they were stored. A K9Error from either step is
// reported and leaves the edits in place, with false returned.
bool RateTableEditor::save(Prompter& prompter) {
    m_fault = problem();
    if (m_fault) {
        prompter.warning(m_fault->message);
        return false;
    }
    try {
        store();
        reload();
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
        return false;
    }
    return true;
}

// Returns whether the screen may close. If nothing was changed, it closes at once. Cancel keeps it
// open. No drops the edits by reloading. Yes closes only when save succeeds.
bool RateTableEditor::confirmClose(Prompter& prompter) {
    if (!m_modified)
        return true;
    const Answer a = prompter.ask(QStringLiteral("変更したデータを保存しますか。"), MessageIcon::Warning,
                                  Buttons::YesNoCancel);
    if (a == Answer::Cancel)
        return false;
    if (a == Answer::No) {
        try {
            reload();
        } catch (const K9Error&) {
            m_modified = false; // the screen closes all the same; nothing was stored
        }
        return true;
    }
    return save(prompter);
}

} // namespace k9::tax
