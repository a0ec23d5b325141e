// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/init.h"

#include "app/messages.h"
#include "chart/chartupgrades.h"
#include "store/database.h"
#include "store/folders.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/taxsettings.h"
#include "store/workcheck.h"
#include "store/yearheader.h"

namespace k9 {

// The check-the-path message comes first, followed by each recorded reason, all joined with single
// newlines.
QString InitResult::message() const {
    QStringList lines{msg::checkDataPath()};
    lines << errors;
    return lines.join(QLatin1Char('\n'));
}

// January and February count as the previous year: for example, 10 Feb 2024 gives 2023, while 1
// Mar 2024 gives 2024.
int defaultFiscalYear(const QDate& today) {
    return today.month() < 3 ? today.year() - 1 : today.year();
}

bool ensureHeadDefaults(Database& aaa, const QDate& today) {
    // A Head whose 会計期首 text is already set, even to text that does not parse as a date, is left
    // alone and the function returns false.
    if (!readYearHeader(aaa).fiscalYearStartText.trimmed().isEmpty())
        return false;
    const int year = defaultFiscalYear(today);
    const QDate start(year, 4, 1);
    // The defaults make the folder usable at all, so they are written after a view-only
    // login too, as the schema steps are.
    Database::Exemption structural(aaa);
    bool written = false;
    updateYearHeader(aaa, [&](YearHeader& h) {
        // The start text is checked again inside the update, so a year another process wrote in
        // the meantime is not overwritten.
        if (!h.fiscalYearStartText.trimmed().isEmpty())
            return; // another process set the year meanwhile
        h.fiscalYearStart = start;
        h.periodFrom = start;
        // For example, year 2023 gives a period from 2023-04-01 to 2024-03-31.
        h.periodTo = QDate(year + 1, 3, 31);
        h.voucherNumbering = 1;
        h.datePrintStyle = 1;
        written = true;
    });
    return written;
}

std::vector<QString> ensureUnitRows(Session& session) {
    Database& aaa = session.aaa;
    // Missing unit rows are structure, added after a view-only login too.
    Database::Exemption structural(aaa);
    std::vector<QString> names;
    Transaction tx(aaa);
    auto find =
        aaa.prepare(QStringLiteral("SELECT \"Bumonmei\", \"F1\", \"F2\" FROM \"BUMON\" WHERE \"code\" = ?1"));
    // The loop is inclusive, covering codes 0..maxUnitIndex, and reuses one prepared statement for
    // every code.
    for (int code = 0; code <= session.maxUnitIndex; ++code) {
        find.bind(1, code);
        QString name;
        int kind = 0;
        int access = 0;
        bool found = find.step();
        if (found) {
            name = find.text(0);
            kind = static_cast<int>(find.integer(1));
            access = static_cast<int>(find.integer(2));
        }
        // The statement must be reset before it is bound and stepped again for the next code.
        find.reset();
        // A missing row is inserted with only its code, so its kind and access code are taken as
        // 0.
        if (!found)
            aaa.insertRow(QStringLiteral("BUMON"), {{QStringLiteral("code"), code}});
        // Only row 0 gets a default name; any other row with an empty name keeps it empty.
        if (code == 0 && name.isEmpty()) {
            name = QStringLiteral("合　計");
            aaa.updateRows(QStringLiteral("BUMON"), {{QStringLiteral("Bumonmei"), name}},
                           QStringLiteral("\"code\" = 0"));
        }
        session.unitKind[code] = kind;
        session.unitAccessCode[code] = access;
        names.push_back(name);
    }
    // All inserts and the renaming of row 0 are committed together here.
    tx.commit();
    return names;
}

// The steps fall into four try blocks. A failure while connecting, or in the Head, work-schema,
// unit or tax step, ends Init. A failure in the data-folder schema step or in the restore is
// recorded, and Init goes on.
InitResult runInit(Session& session, const QDate& today) {
    InitResult result;
    session.setCurrentUnit(-1, QString());
    try {
        session.workDir = session.appDir + QStringLiteral("WKData/");
        session.connectDatabases();
        if (!session.workFolderNotice.isEmpty())
            result.notices << session.workFolderNotice;
        forceFolders(session.dataDir());
    } catch (const K9Error& e) {
        result.errors << e.message();
        return result;
    }
    try {
        dataFolderSchema(session.aaa);
    } catch (const K9Error& e) {
        result.errors << e.message();
    }
    try {
        ensureHeadDefaults(session.aaa, today);
        forceFolders(session.workDir);
        workFolderSchema(session.www);
        result.unitNames = ensureUnitRows(session);
        if (const std::optional<QString> added = addTransferResultLine(session.aaa))
            result.notices << *added;
        // The current unit is cleared again after the unit rows and the transfer line are in
        // place, before the tax settings are loaded.
        session.setCurrentUnit(-1, QString());
        loadTaxSettings(session);
    } catch (const K9Error& e) {
        result.errors << e.message();
        return result;
    }
    try {
        // A data folder restored from a backup brings the work folder's user tables back.
        const QStringList restored = restoreWorkUserTables(session.www, session.dataDir());
        if (!restored.isEmpty())
            result.notices << workUserTablesRestoredMessage(restored);
    } catch (const K9Error& e) {
        result.errors << e.message();
    }
    return result;
}

// For batch verbs: when any step recorded an error, every recorded reason is raised together in
// one K9Error.
void runInitOrRaise(Session& session, const QDate& today) {
    const InitResult result = runInit(session, today);
    if (!result.ok())
        throw K9Error(result.message());
}

} // namespace k9
