// SPDX-License-Identifier: GPL-3.0-or-later
// Structural checks of the chart's lines: codes, line numbers, names, flag values, where
// each line level may stand, and which input lines each total line collects.
#include "chart/chartchecks.h"
#include "chart/chartmessages.h"
#include "store/cp932.h"

#include <QSet>

namespace k9::chartcheck {

namespace {

// These are the ideographic space U+3000 and the full-width solidus U+FF0F. The name checks treat
// them separately from their ASCII forms.
const QChar kFullWidthSpace(0x3000);
const QChar kFullWidthSlash(0xFF0F);

// Only the ASCII space and the ideographic space count. Tabs and other whitespace do not.
bool isSpace(QChar c) {
    return c == QLatin1Char(' ') || c == kFullWidthSpace;
}

// A blank flag prints as 空欄 instead of a number, so messages can tell a blank from 0.
QString flagText(const Flag& f) {
    return f ? QString::number(*f) : QStringLiteral("空欄");
}

// A total line and the input lines the totals engine adds into it must share one nature,
// because some statements add members without regard to sign.
template <class Line>
void checkGroup(const Line& total, const std::vector<const Line*>& members, QStringList& problems) {
    // A total with no members is reported once, and no nature comparison is made.
    if (members.empty()) {
        problems
            << QStringLiteral("%1 は集計行ですが、上に集計される仕訳科目がありません。").arg(label(total));
        return;
    }
    // flgC is compared as std::optional, so a blank member under a total with FlgC 0 also counts
    // as different. Each differing member gives its own message.
    for (const Line* m : members)
        if (m->flgC != total.flgC)
            problems
                << QStringLiteral("%1 に貸借（FlgC）の違う%2 が集計されます。").arg(label(total), label(*m));
}

// Levels 2 and 3 of the activity side and of the fund statement: a level-3 line takes the
// inputs since the previous level 3 to 8 line, a level-2 line those since level 2 to 8.
template <class Line>
void middleAndMajorTotals(const std::vector<const Line*>& lines, QStringList& problems) {
    // Example: inputs X and Y, then level-2 line A, then input Z, then level-3 line B. A checks
    // {X, Y} and clears middle. Z joins both lists. B checks major {X, Y, Z}.
    std::vector<const Line*> middle, major;
    for (const Line* l : lines) {
        // Levels 4 to 8 are tested first, so they only reset the lists. Non-input lines of level
        // 1, 9 to 11, or with a blank FlgA, neither reset the lists nor join them.
        if (flagIn(l->flgA, 4, 8)) {
            middle.clear();
            major.clear();
        } else if (flagIs(l->flgA, 3)) {
            checkGroup(*l, major, problems);
            major.clear();
            middle.clear();
        } else if (flagIs(l->flgA, 2)) {
            checkGroup(*l, middle, problems);
            middle.clear();
        } else if (l->isInput()) {
            middle.push_back(l);
            major.push_back(l);
        }
    }
}

// Block totals (level 4) of the activity side and of the fund statement: the inputs since
// the previous level 4 line (on the activity side also level 5 and the reset level 11).
template <class Line> void blockTotals(const std::vector<const Line*>& lines, QStringList& problems) {
    // Levels 5 and 11 discard the running block without checking it. Level 4 checks the block and
    // then restarts it.
    std::vector<const Line*> block;
    for (const Line* l : lines) {
        if (flagIs(l->flgA, 4)) {
            checkGroup(*l, block, problems);
            block.clear();
        } else if (flagIs(l->flgA, 5) || flagIs(l->flgA, 11)) {
            block.clear();
        } else if (l->isInput()) {
            block.push_back(l);
        }
    }
}

// Balance sheet, levels 2 and 3: no line of another level resets the sums.
void balanceSheetSubtotals(const std::vector<const ChartAccount*>& lines, QStringList& problems) {
    // Unlike middleAndMajorTotals, levels 4 to 8 do not clear these lists, so a level-3 line
    // collects every input since the previous level-3 line.
    std::vector<const ChartAccount*> middle, major;
    for (const ChartAccount* l : lines) {
        if (flagIs(l->flgA, 3)) {
            checkGroup(*l, major, problems);
            major.clear();
            middle.clear();
        } else if (flagIs(l->flgA, 2)) {
            checkGroup(*l, middle, problems);
            middle.clear();
        } else if (l->isInput()) {
            middle.push_back(l);
            major.push_back(l);
        }
    }
}

// Balance sheet, levels 4 and 5: a block total takes the inputs since the previous one; the
// debit-side block total also restarts the section sum that the level-5 line takes.
void balanceSheetBlocks(const std::vector<const ChartAccount*>& lines, QStringList& problems) {
    // Example: debit inputs P and Q, then a debit level-4 line D, which checks {P, Q} and clears
    // both lists. Credit inputs R and S come next, then a credit level-4 line C, which checks {R,
    // S} and clears only block. Input T follows, then a level-5 line, which checks section {R, S,
    // T}.
    std::vector<const ChartAccount*> block, section;
    for (const ChartAccount* l : lines) {
        if (flagIs(l->flgA, 4)) {
            checkGroup(*l, block, problems);
            block.clear();
            // Only an explicit FlgC 0 restarts the section. A block total with a blank FlgC does
            // not.
            if (flagIs(l->flgC, 0))
                section.clear();
        } else if (flagIs(l->flgA, 5)) {
            // The level-5 line clears only block, so section keeps growing until the next debit
            // block total.
            checkGroup(*l, section, problems);
            block.clear();
        } else if (l->isInput()) {
            block.push_back(l);
            section.push_back(l);
        }
    }
}

// A run is a level-1 line directly followed by FlgE 1 lines. Every FlgE 1 line must be an input,
// must stand inside a run and must share the head's FlgC. A head with no FlgE 1 line after it is
// reported when its run ends.
template <class Line> void checkRuns(const std::vector<Line>& lines, QStringList& problems) {
    const Line* head = nullptr;
    bool headHasMembers = false;
    auto closeRun = [&] {
        if (head && !headHasMembers)
            problems << QStringLiteral("%1 は小科目計（FlgA 1）ですが、直後に小科目（FlgE 1）がありません。")
                            .arg(label(*head));
    };
    for (const Line& l : lines) {
        // A FlgE 1 line never becomes a head, even at level 1. It only continues the current run
        // or is reported.
        if (flagIs(l.flgE, 1)) {
            if (!l.isInput())
                problems << QStringLiteral("%1 は小科目（FlgE 1）ですが、仕訳科目（FlgA 0）ではありません。")
                                .arg(label(l));
            if (!head) {
                problems << QStringLiteral(
                                "%1 は小科目（FlgE 1）ですが、直前に小科目計（FlgA 1）がありません。")
                                .arg(label(l));
            } else {
                headHasMembers = true;
                if (l.flgC != head->flgC)
                    problems << QStringLiteral("%1 の貸借（FlgC）が小科目計の%2 と違います。")
                                    .arg(label(l), label(*head));
            }
            // Skipping the run-closing code keeps head in place, so consecutive FlgE 1 lines all
            // belong to the same run.
            continue;
        }
        closeRun();
        // Any line without FlgE 1 ends the run. If that line is itself level 1, it starts the next
        // run.
        head = flagIs(l.flgA, 1) ? &l : nullptr;
        headHasMembers = false;
    }
    // This final call catches a level-1 line that is the last line of the list.
    closeRun();
}

// A blank name or an unencodable character ends the checks, since the byte width means nothing
// without an encoding. The length and slash rules can both report on the same name.
void checkName(const QString& who, const QString& name, int maxBytes, bool slashAllowed,
               QStringList& problems) {
    if (spaceless(name).isEmpty()) {
        problems << QStringLiteral("%1 の名称がありません。").arg(who);
        return;
    }
    QString bad;
    if (!cp932::canEncode(name, &bad)) {
        problems << QStringLiteral("%1 の名称に Shift-JIS で表せない文字「%2」があります。").arg(who, bad);
        return;
    }
    // Width is counted in Shift-JIS bytes, so twenty kanji already take the 40 bytes that names()
    // allows.
    if (cp932::byteWidth(name) > maxBytes)
        problems << QStringLiteral("%1 の名称が%2バイトを超えています。").arg(who, QString::number(maxBytes));
    if (!name.contains(kFullWidthSlash))
        return;
    // A slash in a balance-sheet name is reported, and the spacing check still runs. Such a name
    // can therefore get two messages.
    if (!slashAllowed)
        problems << QStringLiteral("%1 は貸借対照表の科目なので、名称に「／」を使えません。").arg(who);
    // Statements print the text after "／" with every space of the name moved in front of
    // it, so only the leading indentation may be blank.
    qsizetype i = 0;
    // Leading spaces are skipped as indentation. The first space after that gives one message, and
    // the loop stops there.
    while (i < name.size() && isSpace(name[i]))
        ++i;
    for (; i < name.size(); ++i)
        if (isSpace(name[i])) {
            problems
                << QStringLiteral("%1 の名称は「／」を含むので、字下げ以外に空白を使えません。").arg(who);
            break;
        }
}

} // namespace

// Spaces of both kinds are removed everywhere in the text, not only at the ends. This is used for
// the emptiness checks and in labels.
QString spaceless(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char(' '));
    s.remove(kFullWidthSpace);
    return s;
}

QString label(const ChartAccount& a) {
    return QStringLiteral("科目%1「%2」").arg(a.code, spaceless(a.name));
}

QString label(const ChartFundLine& l) {
    // A fund line with no SNo is labelled なし.
    return QStringLiteral("資金収支科目（連番%1）「%2」")
        .arg(l.sNo ? QString::number(*l.sNo) : QStringLiteral("なし"), spaceless(l.name));
}

// The length must match exactly, and only ASCII 0 to 9 are accepted. Full-width digits fail.
bool isDigits(const QString& code, int length) {
    if (code.size() != length)
        return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A code that fails the format check still goes into seen. Every repeat after the first occurrence
// is reported, so a code used three times gives two messages.
void accountCodes(const ChartData& chart, QStringList& problems) {
    QSet<QString> seen;
    for (const auto& a : chart.accounts) {
        if (!isDigits(a.code, 5))
            problems << QStringLiteral("科目コード「%1」は半角数字5桁ではありません。").arg(a.code);
        else if (a.isInput() && a.code <= QLatin1String("10000"))
            problems << QStringLiteral("%1 は仕訳科目なので、10000 より大きいコードにします。").arg(label(a));
        if (seen.contains(a.code))
            problems << QStringLiteral("科目コード「%1」が重複しています。").arg(a.code);
        seen.insert(a.code);
    }
}

// Numbers must run 100, 200, 300 and so on. A missing SNo is reported and skipped without
// advancing expected. The first wrong number is reported and ends the check. Example: 100, 200,
// 400 reports 400 against 300 and stops.
void fundLineNumbers(const ChartData& chart, QStringList& problems) {
    long long expected = 100;
    for (const auto& l : chart.fundLines) {
        if (!l.sNo) {
            problems << QStringLiteral("%1 に連番（SNo）がありません。").arg(label(l));
            continue;
        }
        if (*l.sNo != expected) {
            problems << QStringLiteral(
                            "資金収支科目の連番は 100, 200, 300 … と続けます（%1 は %2 であるべきです）。")
                            .arg(label(l), QString::number(expected));
            return;
        }
        expected += 100;
    }
}

// Accounts and fund lines are allowed 40 bytes, and only balance-sheet accounts (FlgB 1) may not
// use ／. Sub-account names are allowed 20 bytes, with no slash or space rules, and their encoding
// message does not name the character.
void names(const ChartData& chart, QStringList& problems) {
    for (const auto& a : chart.accounts)
        checkName(label(a), a.name, 40, !a.isBalanceSheet(), problems);
    for (const auto& l : chart.fundLines)
        checkName(label(l), l.name, 40, true, problems);
    for (const auto& s : chart.subAccounts) {
        QString who = QStringLiteral("補助科目%1-%2").arg(s.accountCode, s.code);
        if (spaceless(s.name).isEmpty())
            problems << QStringLiteral("%1 の名称がありません。").arg(who);
        else if (!cp932::canEncode(s.name))
            problems << QStringLiteral("%1 の名称に Shift-JIS で表せない文字があります。").arg(who);
        else if (cp932::byteWidth(s.name) > 20)
            problems << QStringLiteral("%1 の名称が20バイトを超えています。").arg(who);
    }
}

void flagValues(const ChartData& chart, QStringList& problems) {
    // An empty class set stands for a chart without a syohizei table, so the seeded classes are
    // used instead.
    const QSet<int> taxClasses = chart.taxClasses.isEmpty() ? seededTaxClasses() : chart.taxClasses;
    // A blank FlgA or FlgC fails here, because flagIn requires a value. A blank FlgE passes.
    auto common = [&](const QString& who, const LineFlags& f) {
        if (!flagIn(f.flgA, 0, 11))
            problems << QStringLiteral("%1 の FlgA（%2）は 0～11 にします（見出しは 9）。")
                            .arg(who, flagText(f.flgA));
        if (!flagIn(f.flgC, 0, 1))
            problems << QStringLiteral("%1 の FlgC（%2）は 0 か 1 にします。").arg(who, flagText(f.flgC));
        if (f.flgE && *f.flgE != 1)
            problems << QStringLiteral("%1 の FlgE（%2）は空欄か 1 にします。").arg(who, flagText(f.flgE));
    };
    for (const auto& a : chart.accounts) {
        common(label(a), a);
        // Accounts accept FlgB 1 to 3. Fund lines, checked below, accept only 2.
        if (!flagIn(a.flgB, 1, 3))
            problems << QStringLiteral("%1 の FlgB（%2）は 1～3 にします。").arg(label(a), flagText(a.flgB));
        if (a.flgD && *a.flgD != 1)
            problems << QStringLiteral(
                            "%1 の FlgD（%2）は空欄か 1 にします（0 では期首繰越を入力できません）。")
                            .arg(label(a), flagText(a.flgD));
        // A blank FlgF is accepted. Only a value that names no known tax class is reported.
        if (a.flgF && !taxClasses.contains(*a.flgF))
            problems << chartmsg::unknownDefaultTaxClass(label(a), *a.flgF);
    }
    for (const auto& l : chart.fundLines) {
        common(label(l), l);
        if (!flagIs(l.flgB, 2))
            problems << QStringLiteral("%1 の FlgB（%2）は 2 にします。").arg(label(l), flagText(l.flgB));
    }
}

void levelPlacement(const ChartData& chart, QStringList& problems) {
    for (const auto& a : chart.accounts) {
        if (flagIs(a.flgA, 8))
            problems << QStringLiteral("%1: FlgA 8 は資金収支科目だけに使います。").arg(label(a));
        if (flagIs(a.flgA, 5) && a.isActivity())
            problems << QStringLiteral("%1: 正味財産増減計算書の行に FlgA 5 は使えません。").arg(label(a));
        if (flagIs(a.flgA, 10) && !(a.isBalanceSheet() && flagIn(a.flgG, 921, 924)))
            problems << QStringLiteral(
                            "%1: FlgA 10 は貸借対照表の充当額の注記行（FlgG 921～924）だけに使います。")
                            .arg(label(a));
        if (flagIs(a.flgA, 11) && !a.isActivity())
            problems << QStringLiteral("%1: FlgA 11 は正味財産増減計算書の行だけに使います。").arg(label(a));
        if (flagIs(a.flgD, 1) && !a.isInput())
            problems << QStringLiteral("%1: 補助科目（FlgD 1）は仕訳科目（FlgA 0）だけに設定できます。")
                            .arg(label(a));
    }
    int runningDifferences = 0;
    for (const auto& l : chart.fundLines) {
        if (flagIs(l.flgA, 5) || flagIs(l.flgA, 11))
            problems << QStringLiteral("%1: 資金収支科目に FlgA %2 は使えません。")
                            .arg(label(l), flagText(l.flgA));
        if (flagIs(l.flgA, 8) && l.code != QLatin1String("#0020"))
            problems
                << QStringLiteral("%1: FlgA 8 は次期繰越収支差額（#0020）だけに使います。").arg(label(l));
        if (flagIs(l.flgA, 7))
            ++runningDifferences;
    }
    // Both no level-7 line and several level-7 lines are reported, with the count found.
    if (runningDifferences != 1)
        problems << QStringLiteral(
                        "資金収支科目の当期収支差額（FlgA 7）はちょうど1行にします（%1行あります）。")
                        .arg(runningDifferences);
}

// With accounts in the code order loadChart gives them, the last balance-sheet line must not have
// a higher code than the first activity line. Likewise the last debit line must not be above the
// first credit line. Codes are compared as strings.
void statementOrder(const ChartData& chart, QStringList& problems) {
    const ChartAccount *lastBalance = nullptr, *firstActivity = nullptr;
    const ChartAccount *lastDebit = nullptr, *firstCredit = nullptr;
    for (const auto& a : chart.accounts) {
        if (a.isBalanceSheet()) {
            lastBalance = &a;
            // A balance-sheet line with a blank FlgC is on neither side and takes no part in the
            // debit/credit test.
            if (flagIs(a.flgC, 0))
                lastDebit = &a;
            else if (flagIs(a.flgC, 1) && !firstCredit)
                firstCredit = &a;
        } else if (a.isActivity() && !firstActivity) {
            firstActivity = &a;
        }
    }
    if (lastBalance && firstActivity && lastBalance->code > firstActivity->code)
        problems << QStringLiteral("貸借対照表の%1 が、正味財産増減計算書の%2 より後ろのコードです。")
                        .arg(label(*lastBalance), label(*firstActivity));
    if (lastDebit && firstCredit && lastDebit->code > firstCredit->code)
        problems << QStringLiteral("貸借対照表の借方の%1 が、貸方の%2 より後ろのコードです。")
                        .arg(label(*lastDebit), label(*firstCredit));
}

void smallAccountRuns(const ChartData& chart, QStringList& problems) {
    checkRuns(chart.accounts, problems);
    checkRuns(chart.fundLines, problems);
}

// Accounts with FlgB 3 or a blank FlgB join neither list, so no total rule checks them. Every
// section goes through both of its walks, so one bad total can be reported by each.
void totalMembers(const ChartData& chart, QStringList& problems) {
    std::vector<const ChartAccount*> balance, activity;
    for (const auto& a : chart.accounts) {
        if (a.isBalanceSheet())
            balance.push_back(&a);
        else if (a.isActivity())
            activity.push_back(&a);
    }
    std::vector<const ChartFundLine*> fund;
    for (const auto& l : chart.fundLines)
        fund.push_back(&l);
    balanceSheetSubtotals(balance, problems);
    balanceSheetBlocks(balance, problems);
    middleAndMajorTotals(activity, problems);
    blockTotals(activity, problems);
    middleAndMajorTotals(fund, problems);
    blockTotals(fund, problems);
}

// Each sub-account is checked for its code format, for an existing parent account and for the
// parent's FlgD 1. Every parent code is recorded, even an unknown one, for the reverse check
// below.
void subAccounts(const ChartData& chart, QStringList& problems) {
    QSet<QString> withSubAccounts;
    for (const auto& s : chart.subAccounts) {
        QString who = QStringLiteral("補助科目%1-%2").arg(s.accountCode, s.code);
        if (!isDigits(s.code, 3))
            problems << QStringLiteral("%1 のコードは半角数字3桁にします。").arg(who);
        const ChartAccount* a = chart.account(s.accountCode);
        if (!a)
            problems << QStringLiteral("%1 の勘定科目がありません。").arg(who);
        else if (!flagIs(a->flgD, 1))
            problems << QStringLiteral("%1 は補助科目の設定（FlgD 1）がないので、%2 を持てません。")
                            .arg(label(*a), who);
        withSubAccounts.insert(s.accountCode);
    }
    // This is the reverse check: every account marked FlgD 1 needs at least one sub-account.
    for (const auto& a : chart.accounts)
        if (flagIs(a.flgD, 1) && !withSubAccounts.contains(a.code))
            problems
                << QStringLiteral("%1 は補助科目付き（FlgD 1）ですが、補助科目がありません。").arg(label(a));
}

// A blank A00 passes. Any value other than 0 or 100 is reported. At 100, the A01 to A20 shares
// must add up to 100: shares of 60 and 40 pass, while 60 and 30 give 90 and are reported.
void allocation(const ChartData& chart, QStringList& problems) {
    for (const auto& a : chart.accounts) {
        if (a.a00 && *a.a00 != 0 && *a.a00 != 100)
            problems << QStringLiteral("%1 の按分合計（A00）は 0 か 100 にします。").arg(label(a));
        else if (flagIs(a.a00, 100) && a.unitShares != 100)
            problems
                << QStringLiteral("%1 の会計別按分（A01～A20）の合計が 100 ではありません。").arg(label(a));
    }
}

} // namespace k9::chartcheck
