// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/sidework.h"

#include "journal/voucherrules.h"
#include "journal/voucherstore.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/programheader.h"
#include "store/prompter.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/strictcsv.h"
#include "store/textutil.h"
#include "store/units.h"
#include "store/yearheader.h"

#include <QDir>

namespace k9 {
namespace {

// The question of a writing operation: its own words, then the journal per unit now.
QString withCounts(const QString& question, Database& aaa) {
    // The counts are read from the database when the question is built, so the confirmation shows
    // the journal as it stands just before the operation runs.
    return question + QStringLiteral("\n\n現在の仕訳：\n") + countsText(journalCounts(aaa));
}

// Parses a field after trimming it. An empty or non-numeric text gives nullopt rather than 0, so
// callers can tell a blank field from a typed 0. For example, " 12 " gives 12 and "12a" gives
// nullopt.
std::optional<int> number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Runs an operation: refusals and failures are shown and nothing is changed; a success tells
// what changed, before and after.
bool runTool(Prompter& prompter, const std::function<ToolOutcome()>& op) {
    // Returns true only when the operation completes, and the screens pass that on as their own
    // result. ToolRefused is caught first so that it shows as a warning; any other K9Error goes to
    // reportError.
    try {
        const ToolOutcome out = op();
        // An outcome with zero vouchers still counts as success and returns true, but it shows
        // only the title and a no-change note instead of the before-and-after text.
        prompter.message(out.vouchers == 0 ? out.title + QStringLiteral("：変更する仕訳はありませんでした。")
                                           : outcomeText(out));
        return true;
    } catch (const ToolRefused& e) {
        prompter.warning(e.message());
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    return false;
}

// The key of the folder field in the register row that LoadState reads and writes, beside D1 and
// D2 for the period.
const QString kLoadRow = QStringLiteral("S1");

// A blank code returns an empty name without a query. The lookup compares trimmed codes, so a
// padded stored code still matches. An unknown code gives a null value whose text is empty.
QString storedAccountName(Database& aaa, const QString& code) {
    if (code.trimmed().isEmpty())
        return {};
    const QVariant name = aaa.scalar(
        QStringLiteral("SELECT \"科目名\" FROM \"kamoku\" WHERE TRIM(\"code\")=?1"), {code.trimmed()});
    return removeSpaces(name.toString());
}

// An account-code field of the tools on Enter: a full code as typed, a shorter one through the
// account picker; `refuse` may turn a picked code down with its message (the field keeps what
// was typed).
ToolAccountEnter enterToolAccount(Session& session, Prompter& prompter, const QString& typed,
                                  const EntryPickers& pickers,
                                  const std::function<std::optional<QString>(const QString&)>& refuse = {}) {
    // Starts from the typed text, so every path that takes no pick leaves the field exactly as
    // typed.
    ToolAccountEnter out{typed, {}};
    // A text at least as long as the session's account-code length counts as a full code and skips
    // the picker, even if no account has it; its name is then empty. For example, with length 3,
    // "101" is taken as typed and "10" opens the picker near "10".
    if (typed.trimmed().size() >= session.accountCodeLength) {
        out.name = storedAccountName(session.aaa, typed);
        return out;
    }
    const std::optional<QString> picked = chooseAccountCode(typed, session.accountCodeLength, pickers);
    // A picker closed without a choice (nullopt) or an empty pick keeps the typed text.
    if (picked && !picked->isEmpty()) {
        // `refuse` may be empty. An empty std::function yields nullopt here, so without a callback
        // every pick is accepted.
        if (const auto message = refuse ? refuse(*picked) : std::nullopt) {
            prompter.warning(*message);
        } else {
            out.code = *picked;
        }
    }
    // The name is looked up for whatever code the field ends with. After a refusal or a cancelled
    // picker, that is the typed text, whose name is usually empty.
    out.name = storedAccountName(session.aaa, out.code);
    return out;
}

} // namespace

std::vector<ToolUnit> toolUnits(Session& session) {
    std::vector<ToolUnit> units;
    // Rows come ordered by code from 0 up to kLastUnit. IFNULL treats a missing F1 as 1, so such
    // units are offered.
    Statement st =
        session.aaa.prepare(QStringLiteral("SELECT \"code\",\"Bumonmei\",IFNULL(\"F1\",1) FROM \"BUMON\" "
                                           "WHERE \"code\" BETWEEN 0 AND ?1 ORDER BY \"code\""));
    st.bindInt(1, kLastUnit);
    while (st.step()) {
        const int unit = static_cast<int>(st.integer(0));
        const QString name = removeSpaces(st.text(1));
        // Unit 0 always gets the fixed label, whatever its stored name. Other units need a
        // non-blank name and an F1 below 2.
        if (unit == 0)
            units.push_back({0, QStringLiteral("自動按分")});
        else if (!name.isEmpty() && st.integer(2) < 2)
            units.push_back({unit, name});
    }
    // Because rows are ordered by code, a stored unit 0 would already be first. Otherwise it is
    // inserted, so index 0 of every drop-down is unit 0.
    if (units.empty() || units.front().unit != 0)
        units.insert(units.begin(), {0, QStringLiteral("自動按分")});
    return units;
}

// --- TInput_Work2 -----------------------------------------------------------------------

SideWork::SideWork(Session& session, Prompter& prompter) : m_session(session), m_prompter(prompter) {
    // The year header's numbering wins, and the session's value applies only when the year header
    // has none.
    scheme = readYearHeader(session.aaa).voucherNumbering.value_or(session.voucherNumbering);
    // Stored as an int where 1 means on; close() writes the flag back in the same form.
    descriptionsPerUnit = readProgramHeader(session.hm).descriptionsPerUnit == 1;
    // The tax period starts at the fiscal year start, or today when the session has none, and ends
    // today.
    periodFrom = session.fiscalYearStart.isValid() ? session.fiscalYearStart : QDate::currentDate();
    periodTo = QDate::currentDate();
}

QString SideWork::caption() const {
    return m_session.currentUnitName;
}

QStringList SideWork::taxClassNames() const {
    QStringList names;
    // Copies exactly the entries at indices 0 through 5, so the session's array must hold at least
    // six.
    for (int i = 0; i <= 5; ++i)
        names << m_session.taxClassNames[static_cast<size_t>(i)];
    return names;
}

QString SideWork::accountName(const QString& code) const {
    return storedAccountName(m_session.aaa, code);
}

ToolAccountEnter SideWork::enterRemoveAccount(const QString& typed, const EntryPickers& pickers) {
    // The callback reads BookFacts again on each pick, so the refusal uses the accounts as they
    // are at that moment.
    return enterToolAccount(m_session, m_prompter, typed, pickers, [this](const QString& code) {
        // The same rule as the removal itself: FlgD 1 or sub-accounts registered.
        const BookFacts facts = BookFacts::read(m_session.aaa);
        const BookAccount* a = facts.account(code);
        // An account that BookFacts does not know (null) is not refused.
        return a && a->takesSubAccounts ? std::optional<QString>(QStringLiteral(
                                              "この科目には補助コードが付いていますので、選択できません。"))
                                        : std::nullopt;
    });
}

bool SideWork::run(const QString& question, const std::function<ToolOutcome()>& op) {
    // Declining the confirmation returns false before the operation is built or run.
    if (!m_prompter.confirm(withCounts(question, m_session.aaa), MessageIcon::Question))
        return false;
    return runTool(m_prompter, op);
}

bool SideWork::renumber(bool ask) {
    // With ask false the renumbering runs without any question.
    if (ask &&
        !m_prompter.confirm(withCounts(QStringLiteral("伝票番号を日付順に付け直します。"), m_session.aaa),
                            MessageIcon::Question))
        return false;
    // The scheme is copied before the lambda runs. The lambda captures by reference, which holds
    // because runTool calls it at once.
    const int chosen = scheme;
    return runTool(m_prompter, [&] { return renumberVouchers(m_session, chosen); });
}

bool SideWork::rebuildLearning() {
    if (!m_prompter.confirm(QStringLiteral("学習箱の再構築を実行します。"), MessageIcon::Question))
        return false;
    try {
        // The rebuild's summary is shown on success. A K9Error is reported and gives false.
        m_prompter.message(learningRebuildText(rebuildLearningLists(m_session)));
        return true;
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    return false;
}

bool SideWork::deleteRange() {
    const std::optional<int> a = number(deleteFrom), b = number(deleteTo);
    // Both ends of the range must parse; if either is missing, nothing is queried.
    if (!a || !b) {
        m_prompter.warning(QStringLiteral("伝票番号の範囲を数字で入力してください。"));
        return false;
    }
    const std::optional<int> unit =
        deleteAllUnits ? std::nullopt : std::optional<int>(std::max(0, m_session.currentUnit));
    // The counts are taken first so that an empty range is refused and the question can show
    // exactly what would be removed.
    const UnitCounts doomed = rangeCounts(m_session.aaa, {*a, *b}, unit);
    if (doomed.empty()) {
        m_prompter.warning(QStringLiteral("指定した範囲に伝票がありません。"));
        return false;
    }
    const QString question =
        QStringLiteral("指定した範囲の伝票を削除します。\n\n削除する伝票（%1）：\n%2")
            .arg(unit ? m_session.currentUnitName : QStringLiteral("全部門"), countsText(doomed));
    if (!m_prompter.confirm(question, MessageIcon::Warning))
        return false;
    // This goes straight to runTool rather than run(), because the warning-icon question above
    // already carries the counts of what is deleted.
    return runTool(m_prompter, [&] { return deleteVoucherRange(m_session, {*a, *b}, unit); });
}

bool SideWork::removeSubAccounts() {
    const QString code = removeAccount.trimmed();
    if (code.isEmpty()) {
        m_prompter.warning(QStringLiteral("勘定科目が指定されていません。"));
        return false;
    }
    // The question names the account by its stored name. An unknown code gives an empty name, so
    // the text then begins with the suffix alone.
    return run(accountName(code) + QStringLiteral("の補助コードをすべて削除します。"),
               [&] { return removeSubAccountCodes(m_session, code); });
}

bool SideWork::setTaxes() {
    std::optional<int> a = number(taxFrom), b = number(taxTo);
    // In ClearAll mode a blank field becomes 0, so both may be left empty; every other mode needs
    // both numbers. For example, ClearAll with "" and "3" runs with 0 and 3.
    if (taxMode == TaxBulkMode::ClearAll) {
        a = a.value_or(0);
        b = b.value_or(0);
    }
    if (!a || !b) {
        m_prompter.warning(QStringLiteral("消費税区分コードを数字で入力してください。"));
        return false;
    }
    return run(QStringLiteral("消費税区分を一括設定します。"),
               [&] { return setTaxClasses(m_session, taxMode, *a, *b, periodFrom, periodTo); });
}

bool SideWork::changeTaxes() {
    const std::optional<int> a = number(changeFrom), b = number(changeTo);
    // Both codes must parse before the warning-level confirmation is shown.
    if (!a || !b) {
        m_prompter.warning(
            QStringLiteral("消費税コードが指定されていませんので変更を実行できませんでした。"));
        return false;
    }
    if (!m_prompter.confirm(
            withCounts(QStringLiteral("消費税区分を変更しますので、必ずバックアップを取ってください。"
                                      "復元は出来ません。実行してもよいですか？"),
                       m_session.aaa),
            MessageIcon::Warning))
        return false;
    return runTool(m_prompter, [&] { return changeTaxClass(m_session, *a, *b); });
}

void SideWork::close() {
    m_prompter.guard([&] {
        const int value = descriptionsPerUnit ? 1 : 0;
        // The header is written only when the stored flag differs, so closing without a change
        // leaves the program header untouched.
        if (readProgramHeader(m_session.hm).descriptionsPerUnit != value)
            updateProgramHeader(m_session.hm, [value](ProgramHeader& h) { h.descriptionsPerUnit = value; });
    });
}

// --- TdenpyoReNo -------------------------------------------------------------------------

CodeChangeState::CodeChangeState(Session& session, Prompter& prompter)
    : m_session(session), m_prompter(prompter), m_units(toolUnits(session)) {
    // The period defaults to the fiscal year start (or today) through fiscalYearEnd of that date.
    from = session.fiscalYearStart.isValid() ? session.fiscalYearStart : QDate::currentDate();
    to = fiscalYearEnd(from);
}

LineScope CodeChangeState::scope() const {
    // Fields left unset mean no limit. The unit is set only when "all units" is unchecked, and
    // both dates only when "all periods" is unchecked.
    LineScope s;
    if (!allUnits)
        s.unit = unit;
    if (!allPeriod) {
        s.from = from;
        s.to = to;
    }
    return s;
}

void CodeChangeState::saveList() {
    const std::optional<QString> file =
        m_prompter.saveFileName(QStringLiteral("CSV出力"), m_session.appDir, QStringLiteral("CSV|*.CSV"));
    // A cancelled file dialog writes nothing.
    if (!file)
        return;
    m_prompter.guard([&] {
        // If the overwrite is declined, the file is left as it was.
        if (!confirmOverwrite(*file, m_prompter))
            return;
        CsvWriter w;
        w.addHeader({QStringLiteral("OldCode"), QStringLiteral("NewCode")});
        // Rows with both cells blank are skipped. A row with only one side filled is kept, and
        // both values are written trimmed.
        for (const CodePair& p : rows)
            if (!p.oldCode.trimmed().isEmpty() || !p.newCode.trimmed().isEmpty())
                w.addRow({{p.oldCode.trimmed()}, {p.newCode.trimmed()}});
        w.save(*file);
    });
}

void CodeChangeState::loadList() {
    const std::optional<QString> file =
        m_prompter.openFileName(QStringLiteral("CSV入力"), m_session.appDir, QStringLiteral("CSV|*.CSV"));
    if (!file)
        return;
    m_prompter.guard([&] {
        StrictCsvReader in(*file, QStringLiteral("付替えの一覧は読み込みませんでした。"));
        in.setColumnNames({QStringLiteral("OldCode"), QStringLiteral("NewCode")});
        std::vector<CodePair> read;
        if (in.next())
            in.expectHeader({QStringLiteral("OldCode"), QStringLiteral("NewCode")});
        while (in.next(true))
            read.push_back({in.trimmed(0), in.trimmed(1)});
        // The grid is replaced only after every record has been read, so a read that throws
        // partway leaves the grid unchanged.
        rows = read;
    });
}

bool CodeChangeState::run(const QString& question, const std::function<ToolOutcome()>& op) {
    // Only Yes proceeds; No and Cancel both return false.
    if (m_prompter.ask(withCounts(question, m_session.aaa), MessageIcon::Question, Buttons::YesNoCancel) !=
        Answer::Yes)
        return false;
    return runTool(m_prompter, op);
}

ToolAccountEnter CodeChangeState::enterSubAccountOf(const QString& typed, const EntryPickers& pickers) {
    // No refusal callback is passed, so any picked account is taken.
    return enterToolAccount(m_session, m_prompter, typed, pickers);
}

QString CodeChangeState::accountName(const QString& code) const {
    return storedAccountName(m_session.aaa, code);
}

bool CodeChangeState::changeAccounts() {
    // scope() is evaluated when the lambda runs, after the confirmation, so it uses the fields as
    // they are at that time.
    return run(QStringLiteral("科目コードの変更を行います。"),
               [&] { return changeAccountCodes(m_session, rows, scope()); });
}

bool CodeChangeState::changeSubAccounts() {
    // Only the account is checked here; the rows go to the operation as they are.
    if (subAccountOf.trimmed().isEmpty()) {
        m_prompter.warning(QStringLiteral("勘定科目が指定されていません。"));
        return false;
    }
    return run(QStringLiteral("補助科目コードの変更を行います。"),
               [&] { return changeSubAccountCodes(m_session, subAccountOf, rows, scope()); });
}

// --- Tdenpyo_Bhenkou ---------------------------------------------------------------------

MoveState::MoveState(Session& session, Prompter& prompter)
    : m_session(session), m_prompter(prompter), m_units(toolUnits(session)) {}

bool MoveState::run() {
    const std::optional<int> a = number(from), b = number(to);
    // The numbering scheme is read again on every run, so a change made elsewhere is honoured.
    const int scheme = readYearHeader(m_session.aaa).voucherNumbering.value_or(m_session.voucherNumbering);
    // Under whole-journal numbering (scheme 0) the source unit must be chosen. Under per-unit
    // numbering it may be left empty and is derived from the range.
    if (!a || !b || !targetUnit || (scheme == 0 && !sourceUnit)) {
        m_prompter.warning(sidework::kIncomplete);
        return false;
    }
    // With per-unit numbering the range names the unit: its block's number.
    const int source = sourceUnit ? *sourceUnit : (*a >= kAllocationBlockStart ? 0 : *a / kUnitBlock);
    if (!m_prompter.confirm(withCounts(QStringLiteral("伝票の部門を変更します。"), m_session.aaa),
                            MessageIcon::Question))
        return false;
    const bool done = runTool(m_prompter, [&] {
        return moveVouchers(m_session, {*a, *b}, source, *targetUnit);
    });
    // The flag stays true once any move has succeeded; a later refusal or failure does not clear
    // it.
    m_moved = m_moved || done;
    return done;
}

// --- Tdenpyo_Load ------------------------------------------------------------------------

LoadState::LoadState(Session& session, Prompter& prompter, const QDate& today)
    : m_session(session), m_prompter(prompter) {
    // Today is the default for both ends unless the saved row holds a valid D1.
    from = today;
    to = today;
    const auto row = readRegistRow(session.hm, 220, {kLoadRow, QStringLiteral("D1"), QStringLiteral("D2")});
    // Saved values are used only when D1 is a valid date. A missing or invalid D2 then copies D1.
    if (row && row->at(1).toDate().isValid()) {
        folder = row->at(0).toString();
        from = row->at(1).toDate();
        to = row->at(2).toDate().isValid() ? row->at(2).toDate() : from;
    }
}

void LoadState::browse() {
    const std::optional<QString> chosen =
        m_prompter.chooseFolder(QStringLiteral("フォルダ参照"), m_session.appDir);
    if (!chosen)
        return;
    // A folder under the program folder gives a plain relative path, for example "data/old", which
    // is stored as "data/old/".
    const QString rel = QDir(m_session.appDir).relativeFilePath(*chosen);
    // A folder outside the program folder (a path starting with "..") or on another drive (still
    // absolute) is stored as its cleaned absolute path instead.
    folder = rel.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(rel) ? QDir::cleanPath(*chosen)
                                                                               : rel + QLatin1Char('/');
}

bool LoadState::run() {
    // Only Yes proceeds; No and Cancel both return false.
    if (m_prompter.ask(
            QStringLiteral("この処理を実行すると、読込先データから期間指定された伝票を読込ます。"
                           "実行する前には必ず、バックアップを取ってください。実行してもよいですか。"),
            MessageIcon::Warning, Buttons::YesNoCancel) != Answer::Yes)
        return false;
    try {
        // The folder is passed as stored, which may be relative to the program folder.
        m_prompter.message(loadDoneText(loadPeriod(m_session, folder, from, to)));
        return true;
    } catch (const ToolRefused& e) {
        m_prompter.warning(e.message());
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
    }
    return false;
}

void LoadState::close() {
    m_prompter.guard([&] {
        // All three values are written on every close, whether or not they changed.
        writeRegistRow(m_session.hm, 220,
                       {{kLoadRow, folder}, {QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}});
    });
}

} // namespace k9
