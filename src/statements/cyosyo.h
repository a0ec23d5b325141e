// SPDX-License-Identifier: GPL-3.0-or-later
// Receipt and payment statements (調書作成): the approval documents printed for a range of
// voucher numbers in eleven layouts ("書式１" … "書式１１"). This file holds what every layout
// shares: the remembered settings (Regist row 101 in the program folder, Regist2 rows 101 and
// 102 in the data folder), the classes of each side of a journal line read from the common
// chart's flags, the tests that make a line or a voucher a receipt, a payment or a transfer,
// the work table Cyosyo of the layouts that print one row per line (builds A and B), the
// 款・項・目・節 of an account, the budget and the budget left after each voucher, the seal-box
// titles of each layout, the name pairs of the payment and refund forms and the date and money
// texts of the forms. The report tables of the layouts are in cyosyoprint.h and
// cyosyoworkforms.h. Nothing here changes the books: the only writes are the settings rows and
// the work table.
#pragma once

#include "store/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace k9 {

class Database;
struct Session;

// ---------------------------------------------------------------------------------------------
// Layouts and settings

// The eleven layouts, 0-based as stored (0 = 書式１ … 10 = 書式１１).
inline constexpr int kCyosyoLayoutCount = 11;
// "書式１" … "書式１１".
QString cyosyoLayoutCaption(int layout);
// The layouts that print from the work table: build A (書式４, ８, ９, １０) and build B (書式６, ７).
bool cyosyoUsesBuildA(int layout);
bool cyosyoUsesBuildB(int layout);

inline const QString kCyosyoDefaultReceiptWording = QStringLiteral("上記の金額確かに領収しました。");
inline const QString kCyosyoDefaultMethod = QStringLiteral("現金");
inline const QString kCyosyoDefaultUnitTitle = QStringLiteral("○○会計");

// One of the three name pairs of the refund and payment forms ("上）団体名　　下）氏名"): the
// item's label, the units whose vouchers take the pair, and the group and person names.
struct CyosyoNamePair {
    QString label;
    std::vector<int> units; // ascending, within 1..19
    QString group;          // 団体名
    QString person;         // 氏名
    bool operator==(const CyosyoNamePair&) const = default;
};
// The pairs a fresh data folder starts with: "県職" for unit 1, "連合" for units 2 and 3,
// "病院" for unit 4.
std::array<CyosyoNamePair, 3> defaultCyosyoNamePairs();

// Every choice of the screen. Remembered: the program folder's Regist row 101 (S4 method, S5
// unit title, S6 addressee, S7 receipt wording, P1 "表示しない") and the data folder's Regist2
// row 101 (S11 year, S1…S8 titles, S9/S10 code range, S12 the note's first 50 bytes, S13…S18
// the three pairs' group and person, P1 layout, P2 and P5 the two 摘要名表示 choices, P3 the
// diagonal lines, P4 "領収書・請求書の表示しない", S19 the pairs' labels joined by a tab, P6…P8
// the pairs' units as bit masks, bit n for unit n) with the whole note in Regist2 row 102
// (S1…S20, 50 bytes each, cut at character boundaries). The voucher range and the 起票日 are
// the screen's own.
struct CyosyoSettings {
    // Regist 101
    QString method = kCyosyoDefaultMethod;       // 収入・支出方法
    QString unitTitle = kCyosyoDefaultUnitTitle; // 会計名称 (remembered, printed by no layout)
    QString addressee;                           // 名称
    QString receiptWording = kCyosyoDefaultReceiptWording;
    bool hideNameSeal = false; // 書式１の領収書 氏名 印の欄: "表示しない"
    // Regist2 101
    QString year; // 年度
    std::array<QString, 8> titles{};
    QString codeFrom, codeTo;
    QString note; // 備考, several lines
    std::array<CyosyoNamePair, 3> pairs = defaultCyosyoNamePairs();
    int layout = 0;
    int descriptionOrder = 0; // 摘要名表示 of 書式１, ２, ５, １１: 0 摘要１＝相手先, 1 摘要１＝内容
    bool diagonals = false;          // "空白印欄には斜線を入れる"
    bool hideReceiptInvoice = false; // "領収書・請求書の表示しない"
    bool multiLine = false; // 摘要名表示 of 書式６, ７: "一行印刷" (false) / "複数行印刷"
    // The screen's own
    QString fromNo, toNo; // the voucher numbers as typed
    QDate issueDate;      // 起票日
};

// A pair's units as typed on the screen ("2,3") and back: whole numbers 1..19 separated by
// commas or blanks, each kept once in ascending order; anything else is left out.
QString cyosyoUnitsText(const std::vector<int>& units);
std::vector<int> cyosyoParseUnits(const QString& text);

// The widest note Regist2 row 102 keeps, in CP932 bytes: the note's field takes no more.
inline constexpr int kCyosyoNoteBytes = 20 * 50;
// The widest label of a name pair, so the three labels fit S19 with their two tabs.
inline constexpr int kCyosyoPairLabelBytes = 16;

// Reads the remembered settings into `s`; a missing row, column or blank value leaves the
// field as it is, except that a blank receipt wording becomes the default wording. Then a
// blank 年度 becomes the year of `today` followed by "年度".
void loadCyosyoSettings(Database& hm, Database& aaa, CyosyoSettings& s, const QDate& today);
// Writes them: the Regist row first, then the Regist2 rows (each appended when missing). A
// folder opened view-only is not written. Raises StoreError when a write fails.
void storeCyosyoSettings(Database& hm, Database& aaa, const CyosyoSettings& s);

// The voucher numbers of the range. 書式１, ２, ３, ５, １１ read each box as a whole number,
// anything else as 0 (a blank "to" selects nothing); the layouts of the work table refuse a box
// that is not a whole number with K9Error "伝票番号を数字で入力して下さい。".
std::pair<long long, long long> cyosyoVoucherRange(const CyosyoSettings& s);

// ---------------------------------------------------------------------------------------------
// The chart and the sides of a line

// An account of the data folder's common chart, flags read with empty as 0.
struct CyosyoAccount {
    QString code;
    QString name; // 科目名 as stored
    int flgA = 0, flgB = 0, flgC = 0, flgE = 0;
};

// The common chart in code order with its sub-accounts' names.
struct CyosyoChart {
    std::vector<CyosyoAccount> accounts;
    std::map<QString, int> index;                               // code → position
    std::map<std::pair<QString, QString>, QString> subAccounts; // (account, sub-account) → name
    const CyosyoAccount* find(const QString& code) const;
    // The sub-account's name with its spaces removed; empty when the chart has none.
    QString subAccountName(const QString& code, const QString& subCode) const;
};
// Reads `kamoku` and `hojokamoku` of the data folder.
CyosyoChart readCyosyoChart(Database& aaa);

// FlgB, FlgC and FlgE of one side's account; a side without an account, or with an account
// missing from the chart, has all three at 0.
struct SideClass {
    int b = 0, c = 0, e = 0;
    bool operator==(const SideClass&) const = default;
};
SideClass sideClass(const CyosyoChart& chart, const QString& code);

enum class CyosyoKind { Payment = 0, Receipt = 1, Transfer = 2 };

// The code range of the screen: set when both bounds are non-blank.
struct CyosyoCodeRange {
    QString from, to;
    bool isSet() const { return !from.trimmed().isEmpty() && !to.trimmed().isEmpty(); }
};

// A journal line of the data folder as the statements read it.
struct CyosyoLine {
    long long sNo = 0, subNo = 0;
    QDate date;
    int unit = 0; // FlgT
    QString lcode, rcode, lhcode, rhcode;
    Money left, right; // Lkingaku, Rkingaku
    QString text1, text2;
};
// The lines with from ≤ SNo ≤ to, by voucher and line number (the bounds bound as numbers).
std::vector<CyosyoLine> readCyosyoLines(Database& aaa, long long from, long long to);

// The line test of 書式１, ５, １１: payment when the code range holds Rcode (compared as
// text) or, without a range, an activity account of debit nature is debited against a
// balance-sheet account of debit nature; then receipt when the range holds Lcode or, without
// a range, a balance-sheet account of debit nature is debited against an activity account of
// credit nature (a line meeting both is a receipt). nullopt: the line has no statement.
std::optional<CyosyoKind> cyosyoLineTest(const CyosyoChart& chart, const CyosyoCodeRange& range,
                                         const CyosyoLine& line);

// The title of a 書式２ statement from its voucher's first line (each true test overriding the
// earlier): EL = 1 receipt; ER = 1 payment; BR = 2 and CR = 1 receipt; BL = 2 and CL = 0
// payment. nullopt when none holds (the layout then prints its receipt title).
std::optional<CyosyoKind> cyosyoVoucherTitle(const CyosyoChart& chart, const CyosyoLine& first);
enum class CyosyoSide { Debit, Credit };
// The statement side of a line of 書式２ (the last true test wins): BR = 1 and ER ≠ 1 credit;
// BL = 1 and EL ≠ 1 debit; BR = 2 and CR = 1 credit; BL = 2 and CL = 0 debit.
std::optional<CyosyoSide> cyosyoStatementSide(const CyosyoChart& chart, const CyosyoLine& line);

// Build A's kind (書式４; with `refundsAsReceipts` 書式８ to １０): receipt when BR = 2 and CR = 1
// (and with refunds also BR = 2 and CL = 0), then payment when BL = 2 and CL = 0.
std::optional<CyosyoKind> cyosyoBuildAKind(const CyosyoChart& chart, const CyosyoLine& line,
                                           bool refundsAsReceipts);
// Build B's kind (書式６, ７), each true test overriding the earlier: receipt when the range
// holds Lcode as whole numbers (a blank code counts 0) or, without a range, BR = 2 and CR = 1;
// payment when the range holds Rcode or, without a range, BL = 2 and CL = 0; transfer when the
// debit and credit amounts differ. ConversionError when a bound of a set range is not a whole
// number.
std::optional<CyosyoKind> cyosyoBuildBKind(const CyosyoChart& chart, const CyosyoCodeRange& range,
                                           const CyosyoLine& line);

// ---------------------------------------------------------------------------------------------
// Names of the statement account

// An account's name with its spaces removed, and its short form (text after "／").
QString cyosyoStrippedName(const CyosyoChart& chart, const QString& code);
QString cyosyoShortName(const CyosyoChart& chart, const QString& code);

struct KanKouMokuSetu {
    QString kan, kou, moku, setu;
    bool operator==(const KanKouMokuSetu&) const = default;
};
// 款・項・目・節 of an account: its short name as 目 (and 節 when it is a small account); walking
// back up the chart, the first 小科目計 line (FlgA 1) becomes 目 of a small account, the first
// FlgA 2 line 項 and the first FlgA 3 line 款, which ends the walk. An account missing from the
// chart gives four empty names.
KanKouMokuSetu cyosyoKanKouMokuSetu(const CyosyoChart& chart, const QString& code);
// The stripped name of the last heading before the account in code order: a FlgA 2 line, or
// with `orKan` a FlgA 2 or 3 line (書式２ and １１). Empty when there is none or the account is
// missing.
QString cyosyoHeadingBefore(const CyosyoChart& chart, const QString& code, bool orKan);

// ---------------------------------------------------------------------------------------------
// The work table Cyosyo

// One row of Cyosyo (the column list of the table, in its order).
struct CyosyoRow {
    long long sNo = 0, subNo = 0;
    QDate date;
    int unit = 0;                   // bumon
    std::optional<CyosyoKind> kind; // kubun
    QString kan, kou, moku, setu;
    Money amount;         // kin
    QString text1, text2; // teki1, teki2
    QString code;         // yobi1: the statement account
    QString lcode, rcode, lhcode, rhcode;
    Money left, right; // Lkin, Rkin (transfer rows)
    QString lText1, rText1, lText2, rText2;
    QString accountName;   // kamokumei: code, blank, stripped full name
    QString counterName;   // kamokumei1
    QString statementName; // Lkamokumei
    QString counterNameR;  // Rkamokumei
};

enum class CyosyoBuild { A, B };
// The rows of the lines for `layout` (build A for 書式４, ８–１０, build B for 書式６, ７), one per
// line in the lines' order. ConversionError from build B's code range.
std::vector<CyosyoRow> buildCyosyoRows(const CyosyoChart& chart, const std::vector<CyosyoLine>& lines,
                                       int layout, const CyosyoCodeRange& range);
// Drops the work folder's Cyosyo when it exists and creates it anew, empty.
void recreateCyosyoTable(Database& www);
// Empties Cyosyo and writes the rows in order, in one transaction.
void writeCyosyoTable(Database& www, const std::vector<CyosyoRow>& rows);
// The rows of Cyosyo in the order they were written.
std::vector<CyosyoRow> readCyosyoTable(Database& www);

// The sum of the amounts of the rows of one kind: the heading total of a statement of that kind.
Money cyosyoKindTotal(const std::vector<CyosyoRow>& rows, CyosyoKind kind);

// ---------------------------------------------------------------------------------------------
// Budget columns

// 予算 and 執行後予算 of a row: the unit's budget of the statement account (Mkamoku of the row's
// unit), and that budget less what the unit spent on the account in the fiscal year starting
// `yearStart` up to and including the row's voucher (earlier dates, and the row's date with a
// voucher number not above the row's): debits of a debit-nature account, credits of a
// credit-nature one. Both rounded to whole yen; empty when the unit has no such account.
struct CyosyoBudget {
    Money budget;
    Money remaining;
};
CyosyoBudget cyosyoBudget(Database& aaa, const CyosyoRow& row, const QDate& yearStart);

// ---------------------------------------------------------------------------------------------
// What the forms print

// One row of seal boxes: the titles in order (a blank title still draws its box) and whether
// the blank ones are struck through.
struct CyosyoSealRow {
    QStringList titles;
    bool diagonals = false;
    bool operator==(const CyosyoSealRow&) const = default;
};
// The seal rows of a layout from the eight titles: 書式１, ２, ５, １１ titles 1…8, 書式３ 1…6,
// 書式４ and ６ 1…5, 書式７ 1…6, 書式８ 1…5 and (4, "回　　　　議"), 書式９ 1…5 and (1, 2, 3, 4,
// 6), 書式１０ 1…4 and (4, "回　　　　議", "収入整理簿"). Diagonals follow the setting on 書式１ to
// ５ and １１; 書式６ to １０ have none.
std::vector<CyosyoSealRow> cyosyoSealRows(const CyosyoSettings& s, int layout);

// "2015 年 5 月 1 日 ": the 起票日 of 書式１, ２, ５.
QString cyosyoIssueDateText(const QDate& date);
// "作成日　2015年05月01日".
QString cyosyoMadeDateText(const QDate& date);
// "2015年5月1日" (Phiduke).
QString cyosyoPlainDateText(const QDate& date);
// The money text of a heading total: "¥1,234" right-aligned in ten characters.
QString cyosyoMoneyText(Money amount);
// The heading amount line of 書式６ and of 書式７ on several rows: "金 額 " + money text + "-".
QString cyosyoAmountLine(Money total);
// The heading amount of 書式７ printed one row per page: "金額　　￥" + the amount.
QString cyosyoOneRowAmountLine(Money amount);

// Which description fills the 相手先 column and which the 内容 column (摘要名表示 of 書式１, ２,
// ５, １１): 0 puts 摘要１ in 相手先, 1 the reverse.
std::pair<QString, QString> cyosyoPartyAndContent(int descriptionOrder, const QString& text1,
                                                  const QString& text2);

// The name pair of a unit: the first pair listing it; nullopt for any other unit.
std::optional<int> cyosyoNamePairOf(const CyosyoSettings& s, int unit);

// The addressee and signature lines of 書式８ for the unit of the work table's last row; a unit
// without a pair keeps the layout's own texts.
struct CyosyoPaymentNames {
    QString addressee; // "　　" + 団体名 + "　　殿", or "○○○○殿"
    QString signature; // "　　    氏名     " + 氏名 + "　　印"
};
CyosyoPaymentNames cyosyoPaymentNames(const CyosyoSettings& s, int unit);

// The name lines of 書式９ for the unit of the work table's last row.
struct CyosyoRefundNames {
    QString nameField; // beside the first seal row: the chosen 団体名, or "　" + pair 1's
    QString secretary; // "　　　  　　　　　　　" + 団体名 + "　書記長"
    QString addressee; // "　　　　　　　" + 団体名
    QString signature; // "　　　　　　　" + 氏名 + "　　印"
    QString chair = QStringLiteral("　　　　　　　執行委員長　　殿"); // the layout's fixed line
};
CyosyoRefundNames cyosyoRefundNames(const CyosyoSettings& s, int unit);

// ---------------------------------------------------------------------------------------------
// Everything a printout reads

struct CyosyoContext {
    QString corporationName;          // HeadM 法人名
    QString facilityName;             // the work Head's 施設名 (the selected unit's name)
    std::map<int, QString> unitNames; // BUMON Bumonmei by unit
    QDate yearStart;                  // the fiscal year's first day
    CyosyoChart chart;
    std::vector<CyosyoLine> lines;     // the journal lines of the range
    std::vector<CyosyoRow> rows;       // the work table of the layout (empty for the other layouts)
    std::vector<CyosyoBudget> budgets; // 書式６: one per row
    QString unitName(int unit) const;
};

// Reads the books for a print of `s.layout`: the names, the chart, the lines of the voucher
// range and, for the layouts of the work table, its rows (written to Cyosyo) with their budget
// columns. K9Error for a voucher box that is not a number (those layouts), ConversionError for
// a code range bound that is not a whole number (書式６, ７).
CyosyoContext readCyosyoContext(Session& session, const CyosyoSettings& s);

} // namespace k9
