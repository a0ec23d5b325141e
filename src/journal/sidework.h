// SPDX-License-Identifier: GPL-3.0-or-later
// The states of voucher entry's "補助作業" screens, driven by tests without a window:
// TInput_Work2 (the side-work screen), TdenpyoReNo (code changes), Tdenpyo_Bhenkou (moving
// vouchers to another unit) and Tdenpyo_Load (reading a period from another data folder).
// Each button asks through the prompter with the journal's vouchers and lines per unit,
// runs one operation of journaltools.h and tells what it changed, before and after; a
// refusal or a failure is shown and nothing is changed.
#pragma once

#include "journal/journaltools.h"
#include "journal/linefields.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Prompter;
struct Session;

// A unit of the drop-downs: a named unit of the register that takes vouchers.
struct ToolUnit {
    int unit = 0;
    QString name;
};
// Units 0..19 with a name, unit 0 shown as "自動按分".
std::vector<ToolUnit> toolUnits(Session& session);

namespace sidework {
inline const QString kBackupWarning = QStringLiteral(
    "この操作を実行すると、データは元には復元できませんので、バックアップコピーをしてから行ってください。");
inline const QString kExpertWarning =
    QStringLiteral("この操作は、十分なテストと機能を熟知してから実行してください。");
inline const QString kRenumberLabel = QStringLiteral("日付順に伝票番号を付けなおします。");
inline const QString kLearningHint =
    QStringLiteral("現在の仕訳伝票に基づいて、仕訳パターンの学習機能を\r\n再編集します。");
inline const QString kCsvHint = QStringLiteral("伝票データをＣＳＶファイルとして出力します。");
inline const QString kDisplayHint =
    QStringLiteral("勘定科目を選択する場合、\r\n部門ごとの表示科目の設定ができます。");
inline const QString kMoveNote =
    QStringLiteral("部門変更の実行後、全部門の伝票が日付順に並び変わりますので、伝票番号が変更されます。");
inline const QString kIncomplete = QStringLiteral("設定項目が不備ですので、中断します。");
} // namespace sidework

// Enter in an account-code field of the tools: what the field shows afterwards and the name
// beside it (empty when the code names no account).
struct ToolAccountEnter {
    QString code;
    QString name;
};

// TInput_Work2.
class SideWork {
public:
    SideWork(Session& session, Prompter& prompter);

    QString caption() const;          // the selected unit's name
    int scheme = 1;                   // "伝票番号": 0 全体の連番, 1 部門別の連番(既定)
    bool descriptionsPerUnit = false; // "範囲選択" (HeadM.PM15)
    // "伝票番号の範囲" and "all units" of "伝票削除の実行".
    QString deleteFrom, deleteTo;
    bool deleteAllUnits = false;
    // "補助コードの削除".
    QString removeAccount;
    // 消費税区分の一括設定 / 一括変更.
    TaxBulkMode taxMode = TaxBulkMode::Set;
    QString taxFrom, taxTo;
    QDate periodFrom, periodTo;
    QString changeFrom, changeTo;

    // The six class names of the tax section (TaxClassNames 0..5).
    QStringList taxClassNames() const;
    // The account's name for a typed code (empty when none).
    QString accountName(const QString& code) const;
    // Enter in "削除対象の科目コード" with the text `typed`: a full code is taken as typed; a
    // shorter one (or none) is chosen in the account picker opened near it, as in voucher entry.
    // A picked account with sub-accounts is refused ("この科目には補助コードが付いていますので、
    // 選択できません。") and, like a picker closed without a choice, leaves the field as typed.
    ToolAccountEnter enterRemoveAccount(const QString& typed, const EntryPickers& pickers);

    // Each returns true when the screen closes afterwards (as the operation asks).
    bool renumber(bool ask = true);
    bool rebuildLearning();
    bool deleteRange();
    bool removeSubAccounts();
    bool setTaxes();
    bool changeTaxes();
    // Closing: HeadM.PM15 takes "範囲選択".
    void close();

private:
    bool run(const QString& question, const std::function<ToolOutcome()>& op);

    Session& m_session;
    Prompter& m_prompter;
};

// TdenpyoReNo: "伝票の科目コードの付替".
class CodeChangeState {
public:
    CodeChangeState(Session& session, Prompter& prompter);

    std::vector<CodePair> rows; // the grid (Conv$$)
    bool allUnits = true;       // "全て　チェックを外すと下記選択が有効"
    int unit = 0;               // the drop-down's unit when not all
    bool allPeriod = true;
    QDate from, to;
    QString subAccountOf; // the account of "補助コードの付け替え"
    // Enter in the account of "補助コードの付け替え": a full code is taken as typed; a shorter
    // one (or none) is chosen in the account picker opened near it. A picker closed without a
    // choice leaves the field as typed.
    ToolAccountEnter enterSubAccountOf(const QString& typed, const EntryPickers& pickers);
    QString accountName(const QString& code) const;

    const std::vector<ToolUnit>& units() const { return m_units; }
    // "CSV出力" / "CSV入力": the list through a chosen file (OldCode,NewCode).
    void saveList();
    void loadList();
    // "科目コードの付け替え" / "補助コードの付け替え".
    bool changeAccounts();
    bool changeSubAccounts();

private:
    LineScope scope() const;
    bool run(const QString& question, const std::function<ToolOutcome()>& op);

    Session& m_session;
    Prompter& m_prompter;
    std::vector<ToolUnit> m_units;
};

// Tdenpyo_Bhenkou: "伝票の部門一括変更".
class MoveState {
public:
    MoveState(Session& session, Prompter& prompter);

    QString from, to;              // "伝票の範囲"
    std::optional<int> sourceUnit; // "変更前部門"
    std::optional<int> targetUnit; // "変更後部門"
    // The drop-downs' units after "クリックして選択": "自動按分", then the named units.
    const std::vector<ToolUnit>& units() const { return m_units; }
    bool moved() const { return m_moved; }
    // "部門変更の実行".
    bool run();

private:
    Session& m_session;
    Prompter& m_prompter;
    std::vector<ToolUnit> m_units;
    bool m_moved = false;
};

// Tdenpyo_Load: "伝票の読込".
class LoadState {
public:
    LoadState(Session& session, Prompter& prompter, const QDate& today);

    QString folder; // "読込先のデータフォルダの指定", relative to the program folder when under it
    QDate from, to; // "期間指定"
    // "参照": a folder dialog "フォルダ参照".
    void browse();
    // "実　　行".
    bool run();
    // Closing: the folder and period are kept in Regist 220.
    void close();

private:
    Session& m_session;
    Prompter& m_prompter;
};

} // namespace k9
