// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/yearheader.h"

#include "store/database.h"

#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace k9 {
namespace {

// The record's table name, used for the column checks and for the row count before a write.
const QString kTable = QStringLiteral("Head");
// The record is the first row; older folders may hold more than one.
const QString kFirstRow = QStringLiteral("rowid = (SELECT MIN(rowid) FROM \"Head\")");

// Indices follow the order of the names built in column(): Seal1 takes five slots (13 to 17) and
// Correction1 four (18 to 21), so ColumnCount is 22.
enum Column {
    CorporationName,
    FacilityName,
    Representative,
    PostalCode,
    Address,
    Phone,
    VoucherNumbering,
    DatePrintStyle,
    TaxMethod,
    FiscalYearStart,
    PeriodFrom,
    PeriodTo,
    OwnerStamp,
    Seal1,
    Correction1 = Seal1 + 5,
    ColumnCount = Correction1 + 4
};

// The name list is built once, on the first call; c must be below ColumnCount.
QString column(int c) {
    static const QStringList names = [] {
        QStringList n = {QStringLiteral("法人名"),   QStringLiteral("施設名"), QStringLiteral("代表者"),
                         QStringLiteral("郵便番号"), QStringLiteral("住所"),   QStringLiteral("電話"),
                         QStringLiteral("PM1"),      QStringLiteral("PM2"),    QStringLiteral("PM3"),
                         QStringLiteral("会計期首"), QStringLiteral("自期日"), QStringLiteral("至期日"),
                         QStringLiteral("PassWord")};
        // Appends the five seal names with fullwidth digits one to five.
        for (int i = 1; i <= 5; ++i)
            n << QStringLiteral("職印") + QChar(0xFF10 + i);
        for (int i = 1; i <= 4; ++i)
            n << QStringLiteral("chk%1").arg(i);
        return n;
    }();
    return names[c];
}

// A null text stays NULL; an empty one is stored as empty.
QVariant textValue(const QString& s) {
    return s.isNull() ? QVariant() : QVariant(s);
}

// An invalid or null date is stored as NULL.
QVariant dateValue(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// An unset optional is stored as NULL.
template <typename T> QVariant optionalValue(const std::optional<T>& v) {
    return v ? QVariant(*v) : QVariant();
}

} // namespace

bool hasYearHeader(Database& db) {
    return db.tableExists(kTable);
}

// With the folder not open, or with no row, the default header is returned and stored stays false.
YearHeader readYearHeader(Database& db) {
    YearHeader h;
    if (!db.isOpen())
        return h;
    // A missing column is selected as NULL, so every field keeps its place.
    QStringList selected;
    for (int c = 0; c < ColumnCount; ++c)
        selected << (db.hasColumn(kTable, column(c)) ? QLatin1Char('"') + column(c) + QLatin1Char('"')
                                                     : QStringLiteral("NULL"));
    // Takes the lowest rowid, the same row that kFirstRow addresses when writing.
    Statement st = db.prepare(QStringLiteral("SELECT %1 FROM \"Head\" ORDER BY rowid LIMIT 1")
                                  .arg(selected.join(QLatin1Char(','))));
    if (!st.step())
        return h;
    h.stored = true;
    auto text = [&](int c) { return st.isNull(c) ? QString() : st.text(c); };
    auto integer = [&](int c) {
        return st.isNull(c) ? std::optional<int>() : std::optional<int>(static_cast<int>(st.integer(c)));
    };
    auto date = [&](int c) { return st.isNull(c) ? QDate() : st.date(c); };
    h.corporationName = text(CorporationName);
    h.facilityName = text(FacilityName);
    h.representative = text(Representative);
    h.postalCode = text(PostalCode);
    h.address = text(Address);
    h.phone = text(Phone);
    h.voucherNumbering = integer(VoucherNumbering);
    h.datePrintStyle = integer(DatePrintStyle);
    h.taxMethod = integer(TaxMethod);
    h.fiscalYearStart = date(FiscalYearStart);
    // The raw text is kept beside the parsed date, so a year start that is not a date survives for
    // the check in writeYearHeader.
    h.fiscalYearStartText = text(FiscalYearStart);
    h.periodFrom = date(PeriodFrom);
    h.periodTo = date(PeriodTo);
    h.ownerStamp = text(OwnerStamp);
    for (int i = 0; i < 5; ++i)
        h.seals[static_cast<size_t>(i)] = text(Seal1 + i);
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> on = integer(Correction1 + i);
        // Any non-zero value reads as true; NULL stays unset rather than false.
        h.budgetCorrections[static_cast<size_t>(i)] = on ? std::optional<bool>(*on != 0) : std::nullopt;
    }
    return h;
}

void writeYearHeader(Database& db, const YearHeader& h) {
    // Each field is paired with its column name; the seals and correction flags follow in their
    // slot order.
    std::vector<std::pair<QString, QVariant>> values = {
        {column(CorporationName), textValue(h.corporationName)},
        {column(FacilityName), textValue(h.facilityName)},
        {column(Representative), textValue(h.representative)},
        {column(PostalCode), textValue(h.postalCode)},
        {column(Address), textValue(h.address)},
        {column(Phone), textValue(h.phone)},
        {column(VoucherNumbering), optionalValue(h.voucherNumbering)},
        {column(DatePrintStyle), optionalValue(h.datePrintStyle)},
        {column(TaxMethod), optionalValue(h.taxMethod)},
        {column(FiscalYearStart), dateValue(h.fiscalYearStart)},
        {column(PeriodFrom), dateValue(h.periodFrom)},
        {column(PeriodTo), dateValue(h.periodTo)},
        {column(OwnerStamp), textValue(h.ownerStamp)},
    };
    for (int i = 0; i < 5; ++i)
        values.emplace_back(column(Seal1 + i), textValue(h.seals[static_cast<size_t>(i)]));
    for (int i = 0; i < 4; ++i) {
        const std::optional<bool>& on = h.budgetCorrections[static_cast<size_t>(i)];
        // A set flag is written as 1 or 0, an unset one as NULL.
        values.emplace_back(column(Correction1 + i), on ? QVariant(*on ? 1 : 0) : QVariant());
    }
    // Fields whose column the table lacks are dropped, so an older-shaped table is written only
    // where it has columns.
    std::erase_if(values, [&](const auto& v) { return !db.hasColumn(kTable, v.first); });
    // A year start stored as something other than a date is left as it is, for the settings
    // screen to show and the user to correct; a date column takes no other text.
    if (!h.fiscalYearStart.isValid() && !h.fiscalYearStartText.trimmed().isEmpty())
        std::erase_if(values, [](const auto& v) { return v.first == column(FiscalYearStart); });
    Transaction tx(db);
    // An empty table gets a new row; otherwise only the first row is updated, and any later rows
    // stay as they are.
    if (db.rowCount(kTable) == 0)
        db.insertRow(kTable, values);
    else
        db.updateRows(kTable, values, kFirstRow);
    tx.commit();
}

void updateYearHeader(Database& db, const std::function<void(YearHeader&)>& change) {
    // Immediate mode takes the write lock before the read, so no other writer can change the
    // record between the read and the write; writeYearHeader opens its own Transaction inside this
    // one.
    Transaction tx(db, Transaction::Mode::Immediate);
    YearHeader h = readYearHeader(db);
    change(h);
    writeYearHeader(db, h);
    tx.commit();
}

} // namespace k9
