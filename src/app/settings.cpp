// SPDX-License-Identifier: GPL-3.0-or-later
// Load, check and store the settings of 初期設定１; see settings.h.
#include "app/settings.h"

#include "app/login.h"
#include "app/registermessages.h"
#include "app/unitselection.h"
#include "store/database.h"
#include "store/programheader.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/taxsettings.h"
#include "store/yearheader.h"

#include <QRegularExpression>

namespace k9 {
namespace {

// Digits as typed (full-width digits read as their half-width forms).
QString halfWidth(const QString& text) {
    // Trims the text, then maps full-width digits U+FF10..U+FF19, the full-width slash and the
    // full-width hyphen to ASCII; e.g. "２０２４／０４／０１" becomes "2024/04/01". All other characters
    // stay.
    QString s = text.trimmed();
    for (QChar& c : s) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            c = QChar(c.unicode() - 0xFF10 + '0');
        else if (c.unicode() == 0xFF0F)
            c = QLatin1Char('/');
        else if (c.unicode() == 0xFF0D)
            c = QLatin1Char('-');
    }
    return s;
}

// A password field: nullopt when it was left empty (the stored password stays).
std::optional<QString> newPassword(const QString& typed, int habitDigits) {
    // A field of only spaces counts as empty and keeps the stored password. Otherwise
    // normalizePassword decides, and its nullopt means the password is refused.
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    return normalizePassword(typed, habitDigits);
}

} // namespace

QString sealColumn(int index) {
    // index is zero-based and becomes one full-width digit: 0 gives 職印１, 4 gives 職印５.
    return QStringLiteral("職印") + QChar(0xFF10 + index + 1);
}

std::optional<QDate> parseTypedDate(const QString& text) {
    // A four-digit year with a one- or two-digit month and day. The two separators may differ, so
    // 2024/4-1 also matches.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})$"));
    auto m = re.match(halfWidth(text));
    if (!m.hasMatch())
        return std::nullopt;
    QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks only the shape; QDate rejects days the calendar lacks, e.g. 2023/02/30.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

CorporationSettings loadSettings(Session& session) {
    CorporationSettings s;
    const YearHeader year = readYearHeader(session.aaa);
    if (year.stored) {
        // An unreadable stored date is shown as its stored text, so the user can see it and
        // correct it.
        s.fiscalYearStart = year.fiscalYearStart.isValid()
                                ? year.fiscalYearStart.toString(QStringLiteral("yyyy/MM/dd"))
                                : year.fiscalYearStartText;
        for (size_t i = 0; i < 5; ++i)
            s.seals[i] = year.seals[i];
        s.datePrintStyle = year.datePrintStyle.value_or(0);
        s.taxMethod = year.taxMethod.value_or(0);
    }
    s.corporationName = readProgramHeader(session.hm).corporationName;
    const auto row = readRegistRow(session.hm, kCashEntryRegistId, {QStringLiteral("P1")});
    // A missing row and a null P1 both read as 0.
    s.cashEntryButton = row && !row->front().isNull() ? row->front().toInt() : 0;
    return s;
}

void validateSettings(const CorporationSettings& s) {
    if (!parseTypedDate(s.fiscalYearStart))
        throw SettingsInputError(SettingsField::FiscalYearStart, msg::invalidFiscalStart(s.fiscalYearStart));
    // The empty test comes first, so an empty field passes; only a non-empty field that
    // normalizePassword refuses throws.
    if (!s.userPassword.trimmed().isEmpty() && !newPassword(s.userPassword, kUserPasswordDigits))
        throw SettingsInputError(SettingsField::UserPassword, msg::invalidUserPassword());
    if (!s.viewOnlyPassword.trimmed().isEmpty() && !newPassword(s.viewOnlyPassword, kViewOnlyPasswordDigits))
        throw SettingsInputError(SettingsField::ViewOnlyPassword, msg::invalidViewOnlyPassword());
}

void saveSettings(Session& session, const CorporationSettings& s) {
    validateSettings(s);
    // validateSettings has already shown that this date parses.
    const QDate start = *parseTypedDate(s.fiscalYearStart);

    // All three transactions are opened before any write, so every write below falls inside its
    // folder's transaction.
    Transaction dataTx(session.aaa);
    Transaction programTx(session.hm);
    Transaction workTx(session.www);

    YearHeader year;
    updateYearHeader(session.aaa, [&](YearHeader& h) {
        h.fiscalYearStart = start;
        h.datePrintStyle = s.datePrintStyle;
        h.taxMethod = s.taxMethod;
        for (size_t i = 0; i < 5; ++i)
            h.seals[i] = s.seals[i];
        // The updated Head is copied out so the session can be set from it after the commits.
        year = h;
    });

    updateProgramHeader(session.hm, [&](ProgramHeader& h) { h.corporationName = s.corporationName; });
    writePasswords(session.hm, newPassword(s.userPassword, kUserPasswordDigits),
                   newPassword(s.viewOnlyPassword, kViewOnlyPasswordDigits));
    writeRegistRow(session.hm, kCashEntryRegistId, {{QStringLiteral("P1"), s.cashEntryButton}});

    // HeadM is read again after the writes, so the work header gets the corporation name just
    // stored, along with the postal code, address and phone.
    const ProgramHeader program = readProgramHeader(session.hm);
    updateYearHeader(session.www, [&](YearHeader& h) {
        h.fiscalYearStart = start;
        h.postalCode = program.postalCode;
        h.address = program.address;
        h.phone = program.phone;
    });
    resetWorkHeadPeriod(session);

    dataTx.commit();
    programTx.commit();
    workTx.commit();

    // Session fields change only after all three commits. VoucherNumbering and RepresentativeName
    // come from the stored Head, not from the screen's values.
    session.voucherNumbering = year.voucherNumbering.value_or(0);
    session.datePrintStyle = s.datePrintStyle;
    session.representativeName = year.representative;
    session.corporationName = program.corporationName;
    loadTaxSettings(session);
}

} // namespace k9
