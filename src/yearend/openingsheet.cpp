// SPDX-License-Identifier: GPL-3.0-or-later
// The opening balance sheet: WTBL9 and the report table read from it.
#include "yearend/openingsheet.h"

#include "output/reportheader.h"
#include "store/captions.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/tabledefs.h"
#include "store/textutil.h"
#include "store/yearheader.h"

namespace k9::yearend {
namespace {

// width defaults to 0. Only SNo is built with this helper.
ColumnDef col(const char* name, const char* type, int width = 0) {
    return {QString::fromUtf8(name), QString::fromLatin1(type), width};
}

// One Mkamoku row placed on one side of the sheet. flags holds FlgA to FlgE in query order, left
// empty where the column is NULL.
struct Side {
    QString code;
    QString name;
    Money amount;
    Money before;
    Money variance;
    std::optional<int> flags[5];
};

// Names without blanks, indented by the row's level: two full-width blanks for posting rows
// and small totals, one for middle totals, none above.
QString indentedName(const QString& name, std::optional<int> level) {
    // For example, a level 2 row gets one full-width blank. Levels 3 and above, and rows without a
    // level, get none.
    const QString bare = removeSpaces(name);
    if (!level)
        return bare;
    if (*level == 0 || *level == 1)
        return QStringLiteral("　　") + bare;
    if (*level == 2)
        return QStringLiteral("　") + bare;
    return bare;
}

QVariant flagValue(const std::optional<int>& f) {
    // An empty flag becomes a null QVariant, so the WTBL9 column stays NULL.
    return f ? QVariant(*f) : QVariant();
}

} // namespace

const TableDef& openingSheetTable() {
    // The definition is built once, on first use. Its columns are SNo as the key; then for L and R
    // in turn: code, kamoku and kin1 to kin4; then the flag columns, all L ones before all R ones.
    static const TableDef t = [] {
        TableDef d{QStringLiteral("WTBL9"), {col("SNo", "INTEGER")}, {QStringLiteral("SNo")}, {}};
        for (const char* side : {"L", "R"}) {
            const QString s = QString::fromLatin1(side);
            d.columns.push_back({s + QStringLiteral("code"), QStringLiteral("CHARACTER"), 5});
            d.columns.push_back({s + QStringLiteral("kamoku"), QStringLiteral("CHARACTER"), 40});
            for (int i = 1; i <= 4; ++i)
                d.columns.push_back({s + QStringLiteral("kin%1").arg(i), QStringLiteral("MONEY"), 0});
        }
        for (const char* side : {"L", "R"})
            for (const char* f : {"A", "B", "C", "D", "E", "F"})
                d.columns.push_back(
                    {QString::fromLatin1(side) + QStringLiteral("flg") + QString::fromLatin1(f), "SMALLINT",
                     0});
        return d;
    }();
    return t;
}

int fillOpeningSheetTable(Database& aaa, Database& www, int unit, const OpeningSheetOptions& options) {
    // A row with a NULL FlgA fails both FlgA tests, so headings without a level are left off the
    // sheet.
    QString select = QStringLiteral(
        "SELECT TRIM(\"code\"), \"科目名\", \"期首繰越\", \"前残高\", \"差異\", \"FlgA\", \"FlgB\", "
        "\"FlgC\", "
        "\"FlgD\", \"FlgE\" FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND \"FlgB\"=1 AND IFNULL(\"FlgC\",0)=?2 "
        "AND (\"FlgA\"<=5 OR \"FlgA\"=10)");
    // Without smallAccounts, rows with FlgE 1 or FlgG 510 are left out. Without zeroAccounts, rows
    // whose 期首繰越 is 0 or NULL are left out.
    if (!options.smallAccounts)
        select += QStringLiteral(" AND IFNULL(\"FlgE\",0)<>1 AND IFNULL(\"FlgG\",0)<>510");
    if (!options.zeroAccounts)
        select += QStringLiteral(" AND IFNULL(\"期首繰越\",0)<>0");
    select += QStringLiteral(" ORDER BY \"code\"");
    std::vector<Side> sides[2];
    // nature 0 (FlgC 0 or NULL) fills the debit columns L, and nature 1 fills the credit columns
    // R, each side in code order.
    for (int nature = 0; nature < 2; ++nature) {
        Statement st = aaa.prepare(select);
        st.bindInt(1, unit).bindInt(2, nature);
        while (st.step()) {
            Side s{st.text(0), st.text(1), st.money(2), st.money(3), st.money(4), {}};
            for (int f = 0; f < 5; ++f)
                if (!st.isNull(5 + f))
                    s.flags[f] = static_cast<int>(st.integer(5 + f));
            sides[nature].push_back(s);
        }
    }

    // The table is dropped and created again, so it holds only this call's rows.
    Transaction tx(www);
    dropTableIfExists(www, openingSheetTable().name);
    createTable(www, openingSheetTable());
    // The two sides are paired by position, not by code. With 30 debit and 22 credit rows, 30 rows
    // are written and rows 23 to 30 have only the L columns, the R ones staying NULL.
    const std::size_t count = std::max(sides[0].size(), sides[1].size());
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::pair<QString, QVariant>> values{
            {QStringLiteral("SNo"), static_cast<qlonglong>(i + 1)}};
        for (int nature = 0; nature < 2; ++nature) {
            if (i >= sides[nature].size())
                continue;
            const Side& s = sides[nature][i];
            const QString p = nature == 0 ? QStringLiteral("L") : QStringLiteral("R");
            values.push_back({p + QStringLiteral("code"), s.code});
            values.push_back({p + QStringLiteral("kamoku"), s.name});
            values.push_back({p + QStringLiteral("kin1"), s.amount.toVariant()});
            values.push_back({p + QStringLiteral("kin2"), s.before.toVariant()});
            values.push_back({p + QStringLiteral("kin3"), s.variance.toVariant()});
            const char* names[] = {"flgA", "flgB", "flgC", "flgD", "flgE"};
            for (int f = 0; f < 5; ++f)
                values.push_back({p + QString::fromLatin1(names[f]), flagValue(s.flags[f])});
        }
        www.insertRow(openingSheetTable().name, values);
    }
    tx.commit();
    return static_cast<int>(count);
}

// The grid in the order given, names without blanks, and both totals as summary lines on screen,
// in CSV and on the sheet.
ReportTable openingGridTable(const std::vector<OpeningRow>& rows, const OpeningTotals& totals,
                             const QString& unitName) {
    ReportTable t;
    t.caption = QStringLiteral("繰越金設定 ") + removeSpaces(unitName);
    t.columns = {{.caption = QStringLiteral("コード")},
                 {.caption = QStringLiteral("科目名"), .width = 150},
                 {.caption = QStringLiteral("期首繰越"), .kind = ReportColumnKind::Amount}};
    for (const OpeningRow& r : rows)
        t.rows.push_back({.cells = {ReportCell::ofText(r.code), ReportCell::ofText(removeSpaces(r.name)),
                                    ReportCell::ofAmount(r.opening)}});
    const ReportOutputs out = ReportOutput::Screen | ReportOutput::Csv | ReportOutput::Sheet;
    t.summary = {{QStringLiteral("借方合計"), ReportCell::ofAmount(totals.debit), out},
                 {QStringLiteral("貸方合計"), ReportCell::ofAmount(totals.credit), out}};
    return t;
}

std::vector<QString> registerUnitNames(Database& aaa) {
    // There are 20 slots indexed by BUMON code 0 to 19. A code with no BUMON row keeps an empty
    // name.
    std::vector<QString> names(20);
    Statement st = aaa.prepare(
        QStringLiteral("SELECT \"code\", \"Bumonmei\" FROM \"BUMON\" WHERE \"code\" BETWEEN 0 AND 19"));
    while (st.step())
        names[static_cast<std::size_t>(st.integer(0))] = st.text(1).trimmed();
    return names;
}

QString agreementText(const OpeningTotals& totals) {
    if (totals.agree())
        return QStringLiteral("貸借一致");
    // The difference is debit minus credit: debit 1,000 and credit 900 give 差額 100, and it is
    // negative when the credits are larger.
    return QStringLiteral("貸借不一致（差額 %1）").arg((totals.debit - totals.credit).format());
}

ReportTable openingBalanceSheet(Session& session, int unit, const OpeningSheetOptions& options) {
    Database& aaa = session.aaa;
    // Unit 0 is consolidated and any other unit recalculated first, so WTBL9 and the totals both
    // show rolled-up amounts.
    const OpeningTotals totals =
        unit == 0 ? consolidateOpeningBalances(aaa) : recalcOpeningBalances(aaa, unit);
    fillOpeningSheetTable(aaa, session.www, unit, options);

    const YearHeader year = readYearHeader(aaa);
    const QDate start = year.fiscalYearStart;
    // The year header's own date style wins, and the session's style is used only when it has
    // none.
    const int style = year.datePrintStyle.value_or(session.datePrintStyle);
    ReportTable t;
    t.caption = QStringLiteral("開始貸借対照表");
    t.header = unitReportHeader(session, QString());
    t.header.title = formatCaptionDate(style, kCaptionPlain, start) + QStringLiteral(" 開始貸借対照表");
    t.header.periodFrom.clear();
    t.header.periodTo.clear();
    t.header.unitName = unitName(aaa, unit);
    t.page.rowHeight = options.rowHeight;
    // The name and amount fonts are one point below the option, but never below 1.
    t.page.nameFontSize = std::max(1, options.fontSize - 1);
    t.page.amountFontSize = std::max(1, options.fontSize - 1);
    t.page.newPageOnGroup = options.newPageOnGroup;
    const QDateTime printedAt =
        options.printedAt.isValid() ? options.printedAt : QDateTime::currentDateTime();
    t.page.footer = printedAt.toString(QStringLiteral("yyyy/MM/dd hh:mm")) +
                    QStringLiteral("　　[PAGE#] / [TOTALPAGES#]");
    t.columns = {
        {.caption = QStringLiteral("借方科目"),
         .printCaption = QStringLiteral("借                方\n科　　　　目"),
         .width = 150},
        {.caption = QStringLiteral("借方期首残高"),
         .printCaption = QStringLiteral("\n期首残高"),
         .kind = ReportColumnKind::Amount,
         .width = 90},
        {.caption = QStringLiteral("貸方科目"),
         .printCaption = QStringLiteral("貸                方\n科　　　　目"),
         .width = 150},
        {.caption = QStringLiteral("貸方期首残高"),
         .printCaption = QStringLiteral("\n期首残高"),
         .kind = ReportColumnKind::Amount,
         .width = 90},
    };
    Statement st = session.www.prepare(QStringLiteral(
        "SELECT \"Lkamoku\", \"Lkin1\", \"LflgA\", \"Rkamoku\", \"Rkin1\", \"RflgA\", \"Lcode\", \"Rcode\" "
        "FROM \"WTBL9\" ORDER BY \"SNo\""));
    int group = 0;
    while (st.step()) {
        ReportTable::Row row;
        for (int side = 0; side < 2; ++side) {
            // Side 0 reads columns 0 to 2 and side 1 reads 3 to 5. Lcode and Rcode, at 6 and 7,
            // are NULL where that side has no row at this position.
            const int base = side * 3;
            const bool present = !st.isNull(6 + side);
            const std::optional<int> level = st.isNull(base + 2)
                                                 ? std::nullopt
                                                 : std::optional<int>(static_cast<int>(st.integer(base + 2)));
            row.cells.push_back(present ? ReportCell::ofText(indentedName(st.text(base), level))
                                        : ReportCell());
            row.cells.push_back(present ? ReportCell::ofAmount(st.money(base + 1)) : ReportCell());
            // A level of 3 or more on either side marks the whole row as a subtotal.
            if (level && *level >= 3)
                row.emphasis = ReportEmphasis::Subtotal;
        }
        // The row takes the current group before the counter moves, so the FlgA 4 row stays with
        // the group it closes.
        row.group = QString::number(group);
        t.rows.push_back(row);
        // A block total of the debit side (FlgA 4) closes a group: with 改ページ the lines after
        // it start a new page.
        if (!st.isNull(2) && st.integer(2) == 4)
            ++group;
    }
    const ReportOutputs summaryOutputs = ReportOutput::Screen | ReportOutput::Csv | ReportOutput::Sheet;
    // The third summary line has no caption and shows 貸借一致, or 貸借不一致 with the difference.
    t.summary = {{QStringLiteral("借方合計"), ReportCell::ofAmount(totals.debit), summaryOutputs},
                 {QStringLiteral("貸方合計"), ReportCell::ofAmount(totals.credit), summaryOutputs},
                 {QString(), ReportCell::ofText(agreementText(totals)), summaryOutputs}};
    return t;
}

} // namespace k9::yearend
