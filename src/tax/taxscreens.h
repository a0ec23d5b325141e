// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the consumption-tax screens, without widgets: the period screens (Tsyohizei
// for the general method, Tsyohizei2 for the class summary), the worksheet screen
// (Tsyohizei_fm) with its five tabs and the worksheet's choices, and the class summary's
// listings. The screens only map widgets to these calls; tests drive them without a window.
//
// Flow: opening a period screen prepares the selected unit's work chart and journal
// (prepareTaxUnit; unit 0 works on the consolidated journal) and shows 自期日 and 至期日 of
// the work Head. 実　行 refuses an impossible date (2月31日) through the prompter and
// computes nothing; otherwise it collects the period (collectTax or collectClassSummary,
// which write the period into the work Head) and hands the result on: the worksheet state for
// Tsyohizei_fm, the chosen listing for the preview of Tsyohizei2.
#pragma once

#include "engine/runtotals.h"
#include "output/reporttable.h"
#include "tax/taxcollection.h"
#include "tax/taxreports.h"
#include "tax/taxworksheet.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace k9 {
class Prompter;
struct Session;
} // namespace k9

namespace k9::tax {

class TaxWorksheetState;

// The class summary's choice 選　択.
enum class SummaryListing { Summary = 0, Sides = 1 }; // 消費税集計一覧表 (default) / 消費税取引明細書
QStringList summaryListingCaptions();

// What 実　行 on Tsyohizei2 gives: the collection, the simplified method's worksheet, the
// chosen listing as a report table for the preview.
struct TaxSummaryResult {
    ClassSummary summary;
    Worksheet simplified;
    ReportTable table;
};

// Tsyohizei and Tsyohizei2: the period boxes and 実　行.
class TaxPeriodState {
public:
    explicit TaxPeriodState(Session& session);

    // Prepares the selected unit's work chart and journal and loads the period of the work
    // Head into the boxes. False, with the message shown, when no unit is selected or the
    // work data cannot be prepared (the screen then closes).
    bool open(Prompter& prompter);

    // The boxes: 自 and 至 as year, month and day.
    DateEntry from;
    DateEntry to;

    // The period of the boxes; nullopt with the message shown (a warning) for an impossible
    // date or a start after the end.
    std::optional<std::pair<QDate, QDate>> checkedPeriod(Prompter& prompter) const;

    // 実　行 on Tsyohizei: collects the period; nullopt with the message shown when a date is
    // refused or the collection failed. Sides of unknown classes are named in a warning.
    std::optional<TaxWorksheetState> runCollection(Prompter& prompter);
    // 実　行 on Tsyohizei2: collects the class summary, computes the simplified method's
    // worksheet (taxable sales without a category in `defaultCategory`, 0 = the lowest deemed
    // rate used; classes 1–6 read as categories when `legacyCategories` and the period has
    // such lines) and builds the chosen listing; nullopt with the message shown when a date is
    // refused or the collection failed.
    std::optional<TaxSummaryResult> runSummary(Prompter& prompter, SummaryListing listing,
                                               int defaultCategory = 0, bool legacyCategories = false);

private:
    Session& m_session;
};

// The methods of the worksheet screen's "計算方法" choice.
enum class TaxMethodChoice { General = 0, Simplified = 1, TwentyPercent = 2 };
QStringList taxMethodChoiceCaptions(); // "本則課税", "簡易課税", "2割特例"
// "課税売上95%未満の場合の選択": "一括比例配分方式A" (preset), "個別対応方式B".
QStringList apportionChoiceCaptions();
// The simplified method's category of sales not recorded by category: index 0 = the lowest
// deemed rate among the categories used, 1–6 第一種 … 第六種.
QStringList defaultCategoryCaptions();

// The message shown when the collection met sides of classes the class table does not hold:
// they were counted as outside the tax, each named by voucher, date, account, class and
// amount. Empty when there were none.
QString unknownClassesMessage(const std::vector<UnknownClassSide>& sides);

// The tax payable of a worksheet as the class summary shows it beside its listing: caption and
// figure, from 課税標準額 to the total of national and local tax (a refund negative).
std::vector<std::pair<QString, Money>> payableFigures(const Worksheet& worksheet);

// One ratio line above the worksheet's grid: "課税売上割合（X)" and its figures.
struct RatioLine {
    QString caption;
    QString percent;     // truncated to two decimals, "94.99"
    QString numerator;   // "9,499,900"
    QString denominator; // "10,000,000"
};

// Tsyohizei_fm: the collection of one run, the worksheet's choices and the worksheet computed
// at once on every change, and the table of each tab.
class TaxWorksheetState {
public:
    // `header` is the page header of the unit and period (the builders set the titles);
    // `tables` the data folder's class, rate and transitional tables the worksheet is computed
    // with (the transitional percentage of the period's last day presets the add-back's).
    TaxWorksheetState(TaxCollection collection, ReportHeader header, TaxTables tables);

    const TaxCollection& collection() const { return m_collection; }
    const WorksheetChoices& choices() const { return m_choices; }
    const Worksheet& worksheet() const { return m_worksheet; }

    // The choices; each change computes the worksheet again at once.
    TaxMethodChoice methodChoice() const;
    void setMethodChoice(TaxMethodChoice method);
    // 一括比例 (false) or 個別対応 (true) under the general method.
    bool kobetsu() const { return m_kobetsu; }
    void setKobetsu(bool kobetsu);
    // The add-back input: tax-inclusive purchases without a qualified invoice paid from
    // use-designated 特定収入, by rate (0 the standard, 1 the reduced rate) and use.
    void setAddBackTaxableUse(int rate, Money amount);
    void setAddBackCommon(int rate, Money amount);
    // The same typed into the screen's field of `use` (0 課税売上対応, 1 共通対応) and `rate`:
    // whole yen, not negative, empty = 0. False, with the message shown and nothing changed,
    // for anything else.
    bool typeAddBack(int use, int rate, const QString& text, Prompter& prompter);
    Money addBack(int use, int rate) const;
    // The percentage credited on them (preset: the transitional percentage).
    int addBackPercent() const;
    void setAddBackPercent(int percent);
    void setDefaultCategory(int category); // 0 = the lowest deemed rate used, 1–6
    void setLegacyCategories(bool on);
    void setChoices(const WorksheetChoices& choices);

    // What the choices panel shows: 2割特例 only for a period it is available for; the
    // legacy-categories switch only when the base has such lines; the 95 % choice, the
    // add-back and the simplified method's inputs only under their methods.
    bool twentyPercentShown() const;
    bool legacyCategoriesShown() const;
    bool apportionEnabled() const { return methodChoice() == TaxMethodChoice::General; }
    bool addBackEnabled() const { return methodChoice() == TaxMethodChoice::General; }
    bool simplifiedInputsEnabled() const { return methodChoice() == TaxMethodChoice::Simplified; }

    // The three ratio lines (課税売上割合, 特定収入割合, 調整割合), and the note under the grid.
    std::vector<RatioLine> ratioLines() const;
    static QStringList noteLines();

    // The tabs. The account tabs list every account while no other tab has been shown, and
    // only the accounts with a default class after any change of tab.
    TaxTab currentTab() const { return m_tab; }
    void setCurrentTab(TaxTab tab);
    bool onlyAccountsWithDefaultClass() const { return m_tabChanged; }
    ReportTable table(TaxTab tab) const;
    // What "印    刷" previews and "エクセル出力" writes: the shown tab's table.
    ReportTable printTable() const { return table(m_tab); }
    // "エクセル出力" is hidden while the worksheet tab is shown.
    bool exportShown() const { return m_tab != TaxTab::Worksheet; }

private:
    void recompute();

    TaxCollection m_collection;
    ReportHeader m_header;
    TaxTables m_tables;
    int m_transitionalPercent = 0;
    WorksheetChoices m_choices;
    bool m_kobetsu = false;
    Worksheet m_worksheet;
    TaxTab m_tab = TaxTab::Income;
    bool m_tabChanged = false;
};

} // namespace k9::tax
