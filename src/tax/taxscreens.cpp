// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/taxscreens.h"

#include "engine/enginemessages.h"
#include "output/reportheader.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

#include <algorithm>

namespace k9::tax {
namespace {

// An invalid date, such as a period never stored, gives empty boxes rather than a year, month and
// day taken from the invalid value.
DateEntry entryOf(const QDate& d) {
    if (!d.isValid())
        return {};
    return {d.year(), d.month(), d.day()};
}

// orZero shows an empty amount as zero, so a ratio line with no figures still prints a number in
// each column.
QString yenText(Money m) {
    return m.orZero().format();
}

// The percentage truncated to two decimals, as text ("94.99"; "0.00" for an empty ratio).
QString percentText(const TaxRatio& r) {
    return QString::number(r.isZero() ? 0.0 : r.percentTruncated(2), 'f', 2);
}

} // namespace

// The caption order follows SummaryListing: index 0 is Summary and index 1 is Sides.
QStringList summaryListingCaptions() {
    return {QStringLiteral("消費税集計一覧表"), QStringLiteral("消費税取引明細書")};
}

// The caption order follows TaxMethodChoice values 0 to 2.
QStringList taxMethodChoiceCaptions() {
    return {QStringLiteral("本則課税"), QStringLiteral("簡易課税"), QStringLiteral("2割特例")};
}

// Index 0 stands for setKobetsu(false) and index 1 for setKobetsu(true).
QStringList apportionChoiceCaptions() {
    return {QStringLiteral("一括比例配分方式A"), QStringLiteral("個別対応方式B")};
}

// There are seven captions, so the index matches a category after it is clamped to 0..6 by
// setDefaultCategory or runSummary.
QStringList defaultCategoryCaptions() {
    return {QStringLiteral("使用区分の最低率"), QStringLiteral("第一種（90%）"),
            QStringLiteral("第二種（80%）"),    QStringLiteral("第三種（70%）"),
            QStringLiteral("第四種（60%）"),    QStringLiteral("第五種（50%）"),
            QStringLiteral("第六種（40%）")};
}

// ── The period screens ──────────────────────────────────────────────────────────────────

TaxPeriodState::TaxPeriodState(Session& session) : m_session(session) {}

// The unit check comes before any work on the data, so with no unit selected nothing is prepared.
// prepareTaxUnit runs before storedPeriodChoice so the period is read from the freshly prepared
// work data. If either step throws a K9Error, the boxes keep whatever they held before.
bool TaxPeriodState::open(Prompter& prompter) {
    // The main menu asks first; a screen opened otherwise says the same.
    if (m_session.currentUnit < 0) {
        prompter.message(engine_text::unitNotSelected());
        return false;
    }
    try {
        prepareTaxUnit(m_session);
        const PeriodChoice stored = storedPeriodChoice(m_session);
        from = entryOf(stored.from);
        to = entryOf(stored.to);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
        return false;
    }
    return true;
}

// dateFromEntry is called for 自 first, so a bad start box is reported before the end box is looked
// at. Failures here are only warnings, while collection failures in the run methods are reported
// as errors.
std::optional<std::pair<QDate, QDate>> TaxPeriodState::checkedPeriod(Prompter& prompter) const {
    try {
        PeriodChoice choice;
        choice.from = dateFromEntry(from, engine_text::fromLabel());
        choice.to = dateFromEntry(to, engine_text::toLabel());
        checkPeriodChoice(choice);
        return std::make_pair(choice.from, choice.to);
    } catch (const K9Error& e) {
        prompter.warning(e.message());
        return std::nullopt;
    }
}

// checkedPeriod has already shown its warning, so a refused date returns here without a second
// message. The tables are loaded again from the data folder on every run. A warning about unknown
// classes does not stop the run.
std::optional<TaxWorksheetState> TaxPeriodState::runCollection(Prompter& prompter) {
    const auto period = checkedPeriod(prompter);
    if (!period)
        return std::nullopt;
    try {
        const TaxTables tables = TaxTables::load(m_session.aaa);
        TaxCollection collection = collectTax(m_session, tables, period->first, period->second);
        if (const QString unknown = unknownClassesMessage(collection.unknownClasses); !unknown.isEmpty())
            prompter.warning(unknown);
        // The header title is left empty because the table builders set their own titles.
        return TaxWorksheetState(std::move(collection), unitReportHeader(m_session, QString()), tables);
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
        return std::nullopt;
    }
}

std::optional<TaxSummaryResult> TaxPeriodState::runSummary(Prompter& prompter, SummaryListing listing,
                                                           int defaultCategory, bool legacyCategories) {
    const auto period = checkedPeriod(prompter);
    if (!period)
        return std::nullopt;
    try {
        const TaxTables tables = TaxTables::load(m_session.aaa);
        TaxSummaryResult r;
        r.summary = collectClassSummary(m_session, tables, period->first, period->second);
        if (const QString unknown = unknownClassesMessage(r.summary.unknownClasses); !unknown.isEmpty())
            prompter.warning(unknown);
        WorksheetChoices simplified;
        simplified.method = WorksheetMethod::Simplified;
        // The category is clamped the same way as in setDefaultCategory, so a widget index of 9
        // becomes 6 and -1 becomes 0.
        simplified.defaultCategory = std::clamp(defaultCategory, 0, 6);
        // The flag is switched on only when the base really has legacy lines. The same effective
        // value goes to the sides listing, so the listing and the worksheet read classes the same
        // way.
        simplified.legacyCategories = legacyCategories && r.summary.base.hasLegacyCategoryLines;
        r.simplified = computeWorksheet(r.summary.base, simplified, tables);
        const ReportHeader header = unitReportHeader(m_session, QString());
        // Only the summary listing uses the simplified worksheet. The sides listing is built from
        // the collection and the header alone.
        r.table = listing == SummaryListing::Summary
                      ? classSummaryTable(r.summary, r.simplified, header)
                      : classSummarySidesTable(r.summary, header, simplified.legacyCategories);
        return r;
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
        return std::nullopt;
    }
}

QString unknownClassesMessage(const std::vector<UnknownClassSide>& sides) {
    // A null string lets callers test isEmpty and show nothing.
    if (sides.empty())
        return QString();
    QStringList lines = {QStringLiteral(
        "税区分の表にない区分（または日付に合う税率のない区分）の仕訳は、課税対象外として集計しました。")};
    for (const UnknownClassSide& s : sides)
        lines << QStringLiteral("伝票 %1-%2　%3　%4 %5　区分%6　%7")
                     .arg(s.sNo, 5, 10, QLatin1Char('0'))
                     .arg(s.subNo, 2, 10, QLatin1Char('0'))
                     .arg(s.date.toString(QStringLiteral("yyyy/MM/dd")), s.code, s.name)
                     .arg(s.taxClass)
                     .arg(s.amount.format());
    return lines.join(QLatin1Char('\n'));
}

std::vector<std::pair<QString, Money>> payableFigures(const Worksheet& w) {
    return {{QStringLiteral("課税標準額"), w.taxBase},
            {QStringLiteral("消費税額"), w.outputTax},
            {QStringLiteral("控除対象仕入税額"), w.credit},
            {QStringLiteral("差引税額"), w.nationalNet},
            {QStringLiteral("地方消費税（譲渡割額）"), w.localPayable - w.localRefund},
            {QStringLiteral("消費税及び地方消費税の合計税額"), w.grandTotal}};
}

// ── The worksheet screen ────────────────────────────────────────────────────────────────

TaxWorksheetState::TaxWorksheetState(TaxCollection collection, ReportHeader header, TaxTables tables)
    : m_collection(std::move(collection)), m_header(std::move(header)), m_tables(std::move(tables)),
      m_transitionalPercent(m_tables.transitionalPercent(m_collection.base.to)) {
    // The add-back percentage starts at the transitional percentage for the period's last day.
    // Calling recompute here means the worksheet is valid before any setter is called.
    m_choices.addBackPercent = m_transitionalPercent;
    recompute();
}

// Every setter ends here, so the worksheet always matches the current choices.
void TaxWorksheetState::recompute() {
    m_worksheet = computeWorksheet(m_collection.base, m_choices, m_tables);
}

// Both apportionment methods report as General. The return after the switch also covers any value
// not listed.
TaxMethodChoice TaxWorksheetState::methodChoice() const {
    switch (m_choices.method) {
    case WorksheetMethod::Simplified:
        return TaxMethodChoice::Simplified;
    case WorksheetMethod::TwentyPercent:
        return TaxMethodChoice::TwentyPercent;
    case WorksheetMethod::Ikkatsu:
    case WorksheetMethod::Kobetsu:
        break;
    }
    return TaxMethodChoice::General;
}

void TaxWorksheetState::setMethodChoice(TaxMethodChoice method) {
    // An unavailable 2割特例 is ignored without calling recompute, so the state stays exactly as it
    // was.
    if (method == TaxMethodChoice::TwentyPercent && !twentyPercentShown())
        return;
    switch (method) {
    case TaxMethodChoice::General:
        // General restores the stored 一括/個別 sub-choice, so switching to 簡易課税 and back keeps 個別対応.
        m_choices.method = m_kobetsu ? WorksheetMethod::Kobetsu : WorksheetMethod::Ikkatsu;
        break;
    case TaxMethodChoice::Simplified:
        m_choices.method = WorksheetMethod::Simplified;
        break;
    case TaxMethodChoice::TwentyPercent:
        m_choices.method = WorksheetMethod::TwentyPercent;
        break;
    }
    recompute();
}

void TaxWorksheetState::setKobetsu(bool kobetsu) {
    // The sub-choice is stored under any method. It takes effect only when the method is General,
    // now or later.
    m_kobetsu = kobetsu;
    if (methodChoice() == TaxMethodChoice::General)
        m_choices.method = kobetsu ? WorksheetMethod::Kobetsu : WorksheetMethod::Ikkatsu;
    recompute();
}

void TaxWorksheetState::setAddBackTaxableUse(int rate, Money amount) {
    // Only rate 0 (standard) and rate 1 (reduced) are accepted. Any other index changes nothing
    // and skips recompute.
    if (rate < 0 || rate > 1)
        return;
    m_choices.addBackTaxableUse[rate] = amount;
    recompute();
}

void TaxWorksheetState::setAddBackCommon(int rate, Money amount) {
    if (rate < 0 || rate > 1)
        return;
    m_choices.addBackCommon[rate] = amount;
    recompute();
}

bool TaxWorksheetState::typeAddBack(int use, int rate, const QString& text, Prompter& prompter) {
    if (use < 0 || use > 1 || rate < 0 || rate > 1)
        return false;
    const std::optional<Money> typed = Money::parse(text.trimmed());
    // Each of these is refused: text that does not parse, a negative amount, a fraction of a yen,
    // or more than kMaxAmountYen. No field changes in that case.
    if (!typed || typed->raw() < 0 || !typed->isWholeYen() || typed->yen() > kMaxAmountYen) {
        prompter.warning(QStringLiteral("金額は０以上の円単位の数字で入力してください。"));
        return false;
    }
    // An empty parsed value is stored as a default Money.
    const Money amount = typed->isEmpty() ? Money() : *typed;
    if (use == 0)
        setAddBackTaxableUse(rate, amount);
    else
        setAddBackCommon(rate, amount);
    return true;
}

Money TaxWorksheetState::addBack(int use, int rate) const {
    // An out-of-range index gives a default Money instead of reading outside the arrays.
    if (use < 0 || use > 1 || rate < 0 || rate > 1)
        return Money();
    return use == 0 ? m_choices.addBackTaxableUse[rate] : m_choices.addBackCommon[rate];
}

int TaxWorksheetState::addBackPercent() const {
    // When the choices hold no percentage, for example after setChoices with an empty
    // addBackPercent, the transitional preset is shown.
    return m_choices.addBackPercent.value_or(m_transitionalPercent);
}

void TaxWorksheetState::setAddBackPercent(int percent) {
    // A percentage of 120 becomes 100 and -5 becomes 0.
    m_choices.addBackPercent = std::clamp(percent, 0, 100);
    recompute();
}

void TaxWorksheetState::setDefaultCategory(int category) {
    m_choices.defaultCategory = std::clamp(category, 0, 6);
    recompute();
}

void TaxWorksheetState::setLegacyCategories(bool on) {
    // A request to turn the switch on is ignored unless the base has legacy-category lines.
    m_choices.legacyCategories = on && legacyCategoriesShown();
    recompute();
}

void TaxWorksheetState::setChoices(const WorksheetChoices& choices) {
    m_choices = choices;
    // A restored 2割特例 falls back to 一括比例 when the period does not allow it.
    if (m_choices.method == WorksheetMethod::TwentyPercent && !twentyPercentShown())
        m_choices.method = WorksheetMethod::Ikkatsu;
    // The sub-choice is taken from the restored method only when that method is one of the general
    // pair. A simplified set of choices keeps the earlier sub-choice.
    if (m_choices.method == WorksheetMethod::Kobetsu || m_choices.method == WorksheetMethod::Ikkatsu)
        m_kobetsu = m_choices.method == WorksheetMethod::Kobetsu;
    m_choices.legacyCategories = m_choices.legacyCategories && legacyCategoriesShown();
    recompute();
}

bool TaxWorksheetState::twentyPercentShown() const {
    return twentyPercentAvailable(m_collection.base.from, m_collection.base.to);
}

bool TaxWorksheetState::legacyCategoriesShown() const {
    return m_collection.base.hasLegacyCategoryLines;
}

std::vector<RatioLine> TaxWorksheetState::ratioLines() const {
    auto line = [](const QString& caption, const TaxRatio& r) {
        return RatioLine{caption, percentText(r), yenText(r.numerator), yenText(r.denominator)};
    };
    return {line(QStringLiteral("課税売上割合（X)"), m_worksheet.taxableRatio),
            line(QStringLiteral("特定収入割合(Y)"), m_worksheet.specificRatio),
            line(QStringLiteral("調整割合(Z)"), m_worksheet.adjustmentRatio)};
}

QStringList TaxWorksheetState::noteLines() {
    return {
        QStringLiteral("注）"),
        QStringLiteral("課税売上割合(X)・・・95％以上で課税売上高（年換算）が５億円以下の場合は全額控除として"
                       "計算します。割合は切り捨てて表示します。"),
        QStringLiteral(
            "特定収入割合(Y)・・・5％超か否かの判定に使います。5％超の場合は特定収入に係る仕入税額を"
            "控除仕入税額から差し引きます。"),
        QStringLiteral("調整割合(Z)・・・使途不特定の特定収入に係る仕入税額の計算に使います。")};
}

void TaxWorksheetState::setCurrentTab(TaxTab tab) {
    // The flag never resets. Once a different tab has been set, the account tabs list only
    // accounts with a default class for the rest of this state's life. Setting the tab that is
    // already current does not count as a change.
    if (tab != m_tab)
        m_tabChanged = true;
    m_tab = tab;
}

ReportTable TaxWorksheetState::table(TaxTab tab) const {
    switch (tab) {
    // The bool picks the side: true lists the income accounts and false the purchase accounts.
    case TaxTab::Income:
        return accountClassTable(m_collection, true, m_tabChanged, m_header);
    case TaxTab::Purchases:
        return accountClassTable(m_collection, false, m_tabChanged, m_header);
    case TaxTab::Worksheet:
        return worksheetTable(m_worksheet, m_header);
    case TaxTab::ClassedSides:
        return classedSidesTable(m_collection, m_header);
    case TaxTab::TaxableSides:
        // TaxableSides falls through to the return after the switch, which also serves any value
        // not listed.
        break;
    }
    return taxableSidesTable(m_collection, m_header);
}

} // namespace k9::tax
