// SPDX-License-Identifier: GPL-3.0-or-later
// Typing the fields of a journal line; see linefields.h.
#include "journal/linefields.h"

#include "chart/subaccounts.h"
#include "journal/journaltexts.h"
#include "journal/voucherbuffer.h"
#include "journal/voucherrules.h"
#include "store/database.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "store/unitsintotal.h"
#include "tax/taxtables.h"

namespace k9 {

// parseAmount decides the syntax; an empty Money skips the bound check, so blank text passes as no
// amount, while a non-empty amount above kMaxAmountYen or below its negative gives nullopt.
std::optional<Money> parseLineAmount(const QString& text) {
    const std::optional<Money> m = parseAmount(text);
    if (!m || (!m->isEmpty() && (m->yen() > kMaxAmountYen || m->yen() < -kMaxAmountYen)))
        return std::nullopt;
    return m;
}

std::optional<QString> descriptionMessage(const QString& text) {
    if (auto problem = descriptionProblem(text))
        return QStringLiteral("摘要名: ") + *problem;
    return std::nullopt;
}

// The length test uses the trimmed text, so " 1 " with codeLength 3 is "1" and opens the picker
// near "1"; a code longer than codeLength is also taken as typed, uncut.
std::optional<QString> chooseAccountCode(const QString& typed, int codeLength, const EntryPickers& pickers,
                                         const QString& nearWhenEmpty) {
    const QString code = typed.trimmed();
    if (code.size() >= codeLength)
        return code;
    if (const auto picked = pickers.account(code.isEmpty() ? nearWhenEmpty : code))
        return picked->trimmed();
    return std::nullopt;
}

// Both texts are trimmed before the picker sees them; nullopt here means either no picker was
// needed or it was closed, which callers cannot tell apart.
std::optional<QString> chooseSubAccountCode(const QString& account, const QString& typed,
                                            const EntryPickers& pickers) {
    if (account.trimmed().isEmpty() || typed.trimmed().size() >= kSubAccountCodeLength)
        return std::nullopt;
    return pickers.subAccount(account.trimmed(), typed.trimmed());
}

// The picker reads its pair from the session, so the codes must be set before it opens; clearing
// the picked description keeps an earlier choice from carrying over.
QString pickLineDescription(Session& session, const QString& debit, const QString& credit,
                            std::optional<int> unit, const EntryPickers& pickers) {
    session.pickedDebitCode = debit;
    session.pickedCreditCode = credit;
    session.pickedDescription.clear();
    return pickers.description(unit);
}

std::vector<UnitChoice> unitChoices(Database& aaa) {
    std::vector<UnitChoice> out;
    for (const RegisteredUnit& u : registeredUnits(aaa))
        out.push_back({u.code, u.code == 0 ? journaltext::kAllocationUnitName : removeSpaces(u.name)});
    return out;
}

// Unit 0 and any unit outside unitKind give false; a kind above 1 marks a subtotal column.
bool isSubtotalUnit(const Session& session, int unit) {
    return unit > 0 && unit < static_cast<int>(session.unitKind.size()) &&
           session.unitKind[static_cast<size_t>(unit)] > 1;
}

QString asciiDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            c = QChar(static_cast<char16_t>(c.unicode() - 0xFF10 + '0'));
    return out;
}

// The length test runs before the digit test: "１２３" is Invalid for length, "-1" for its sign, and
// " ０７ " reads as Number 7.
ClassText readClassText(const QString& text) {
    const QString digits = asciiDigits(text.trimmed());
    if (digits.isEmpty())
        return {};
    if (digits.size() > 2)
        return {ClassText::Kind::Invalid, 0};
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return {ClassText::Kind::Invalid, 0};
    return {ClassText::Kind::Number, digits.toInt()};
}

// Empty and Invalid text both give no class.
std::optional<int> taxClassOfText(const QString& text) {
    const ClassText c = readClassText(text);
    if (c.kind == ClassText::Kind::Number)
        return c.value;
    return std::nullopt;
}

QString taxClassText(const std::optional<int>& taxClass) {
    return taxClass ? QString::number(*taxClass) : QString();
}

// Without a syohizei table, empty tables are built instead of loading.
tax::TaxTables entryTaxTables(Database& aaa) {
    if (!aaa.tableExists(QStringLiteral("syohizei")))
        return tax::TaxTables({}, {}, {});
    return tax::TaxTables::load(aaa);
}

std::optional<int> typedTaxClass(const tax::TaxTables& tables, std::optional<int> typed, const QDate& date,
                                 Prompter& prompter) {
    // No question is asked without a class or a valid date, nor when the tables suggest nothing or
    // the same class.
    if (!typed || !date.isValid())
        return typed;
    const std::optional<int> dated = tables.suggestedClass(*typed, date);
    if (!dated || *dated == *typed)
        return typed;
    const QString question = journaltext::replaceTaxClass(*typed, tables.describe(*typed, date), date, *dated,
                                                          tables.describe(*dated, date));
    if (prompter.ask(question, MessageIcon::Question, Buttons::YesNo, Answer::Yes) == Answer::Yes)
        return dated;
    return typed;
}

std::optional<int> defaultTaxClass(const tax::TaxTables& tables, std::optional<int> accountDefault,
                                   const QDate& date) {
    if (!accountDefault || !date.isValid())
        return accountDefault;
    // When the tables suggest nothing for the date, value_or keeps the account's default.
    return tables.suggestedClass(*accountDefault, date).value_or(*accountDefault);
}

QString taxClassDescription(const tax::TaxTables& tables, std::optional<int> taxClass, const QDate& date) {
    return taxClass ? tables.describe(*taxClass, date) : QString();
}

} // namespace k9
