// SPDX-License-Identifier: GPL-3.0-or-later
// The roll-over into a new fiscal year: copy, convert and verify in a staging folder, then
// move into place and switch the program folder's record of the year.
#include "yearend/newyear.h"

#include "engine/consolidation.h"
#include "engine/tcalc1.h"
#include "engine/workstore.h"
#include "store/database.h"
#include "store/datapaths.h"
#include "store/errors.h"
#include "store/folders.h"
#include "store/pathutil.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/tabledefs.h"
#include "store/unitchart.h"
#include "store/unitsintotal.h"
#include "store/yearheader.h"
#include "yearend/openingbalances.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace k9::yearend {
namespace {

QString invalidPathMessage() {
    return QStringLiteral("データパス名に誤りがありますので、訂正してください。");
}

QString existingFolderMessage() {
    return QStringLiteral("同名のデータフォルダが既に存在しますので、実行できません。");
}

// A folder as compared: canonical where it exists (links resolved), else cleaned absolute.
QString comparable(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// The new folder compared with the old one, resolving what exists of its ancestors so a
// link to the old folder is seen through.
QString comparableTarget(const QString& folder) {
    QString existing = folder;
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + rest;
        const QString up = info.path();
        if (up == existing)
            break;
        existing = up;
    }
    const QString base = comparable(existing);
    return rest.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + rest);
}

QString stagingFolder(const QString& newFolder) {
    const QFileInfo info(newFolder);
    return QDir(info.path()).filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".k9-new-year"));
}

// The highest ancestor of `folder` (or the folder) that does not exist yet.
QString firstMissingFolder(const QString& folder) {
    QString missing;
    QString f = folder;
    while (!f.isEmpty() && !QFileInfo::exists(f)) {
        missing = f;
        const QString up = QFileInfo(f).path();
        if (up == f)
            break;
        f = up;
    }
    return missing;
}

bool sideFile(const QString& name) {
    return name.endsWith(QLatin1String("-journal")) || name.endsWith(QLatin1String("-wal")) ||
           name.endsWith(QLatin1String("-shm"));
}

QString abandoned(const QString& why) {
    return QStringLiteral("新年度更新処理を中止しました。前年度のデータは変更されていません。\n") + why;
}

[[noreturn]] void fail(const QString& why) {
    throw K9Error(why);
}

std::vector<int> checkOrder() {
    std::vector<int> units;
    for (int unit = kFirstUnit; unit <= kLastUnit; ++unit)
        units.push_back(unit);
    units.push_back(0);
    return units;
}

QStringList moneyColumns(const TableDef& def) {
    QStringList names;
    for (const ColumnDef& c : def.columns)
        if (c.type == QLatin1String("MONEY"))
            names << c.name;
    return names;
}

// Unit 0 of the masters as the sum of the units in the total: every money column of each
// account, statement line and sub-account.
void sumUnitsIntoTotal(Database& aaa, const std::vector<int>& units) {
    struct Master {
        const TableDef& def;
        QStringList keys;
    };
    const Master masters[] = {
        {tables::mkamoku(), {QStringLiteral("code")}},
        {tables::mkamoku2(), {QStringLiteral("SNo")}},
        {tables::mhojokamoku(), {QStringLiteral("kamoku_CD"), QStringLiteral("hojo_CD")}},
    };
    QStringList members;
    for (int u : units)
        members << QString::number(u);
    for (const Master& m : masters) {
        const QStringList columns = moneyColumns(m.def);
        QStringList clear, sums, sets, keyOut, keyMatch;
        for (const QString& c : columns) {
            clear << quoteId(c) + QStringLiteral("=NULL");
            sums << QStringLiteral("SUM(%1) AS %1").arg(quoteId(c));
            sets << QStringLiteral("%1=s.%1").arg(quoteId(c));
        }
        for (int i = 0; i < m.keys.size(); ++i) {
            keyOut << QStringLiteral("TRIM(%1) AS k%2").arg(quoteId(m.keys[i])).arg(i);
            keyMatch
                << QStringLiteral("TRIM(%1.%2)=s.k%3").arg(quoteId(m.def.name), quoteId(m.keys[i])).arg(i);
        }
        aaa.exec(
            QStringLiteral("UPDATE %1 SET %2 WHERE \"B_ID\"=0").arg(quoteId(m.def.name), clear.join(',')));
        if (members.isEmpty())
            continue;
        QStringList groupBy;
        for (const QString& k : m.keys)
            groupBy << QStringLiteral("TRIM(%1)").arg(quoteId(k));
        aaa.exec(QStringLiteral(
                     "UPDATE %1 SET %2 FROM (SELECT %3, %4 FROM %1 WHERE \"B_ID\" IN (%5) GROUP BY %6) s "
                     "WHERE %1.\"B_ID\"=0 AND %7")
                     .arg(quoteId(m.def.name), sets.join(','), keyOut.join(','), sums.join(','),
                          members.join(','), groupBy.join(','), keyMatch.join(QStringLiteral(" AND "))));
    }
}

// The closing year's figures of the activity accounts of the total (unit 0) as the total shows
// them: the units in the total with the common lines apportioned and the lines between units
// eliminated (合計処理, then the totals of the year). Keyed by account code; empty when no unit
// is in the total. Run on the staged session before any unit is rolled over.
std::map<QString, QVariant> totalActivityFigures(Session& s, const QDate& start, const QDate& boundary) {
    std::map<QString, QVariant> figures;
    if (unitsInTotal(s.aaa).empty())
        return figures;
    s.setCurrentUnit(0, QString()); // the total
    s.adjustingVoucherMode = 0;
    s.unsettledVoucherMode = 0;
    consolidateFromRegister(s);
    TCalc1(s).calcA(start, start, boundary);
    Statement st =
        s.www.prepare(QStringLiteral("SELECT TRIM(\"code\"), \"残高合計\" FROM \"kamoku\" WHERE \"FlgB\"=2"));
    while (st.step())
        figures[st.text(0)] = st.isNull(1) ? QVariant() : st.money(1).toVariant();
    s.www.exec(QStringLiteral("DELETE FROM \"denpyou1\""));
    return figures;
}

// Unit 0's previous-year figures (当初予算 and 予算 of its activity accounts, as TCalc1.calcB1
// leaves them for a unit) become the total's figures of the closing year.
void storeTotalActivityFigures(Database& aaa, const std::map<QString, QVariant>& figures) {
    aaa.exec(QStringLiteral(
        "UPDATE \"Mkamoku\" SET \"当初予算\"=NULL, \"予算\"=NULL WHERE \"B_ID\"=0 AND \"FlgB\"=2"));
    Statement write = aaa.prepare(QStringLiteral("UPDATE \"Mkamoku\" SET \"当初予算\"=?1, \"予算\"=?1 "
                                                 "WHERE \"B_ID\"=0 AND \"FlgB\"=2 AND TRIM(\"code\")=?2"));
    for (const auto& [code, figure] : figures) {
        write.bind(1, figure);
        write.bindText(2, code);
        write.run();
    }
}

} // namespace

QDate defaultBoundary(const QDate& fiscalYearStart) {
    return fiscalYearEnd(fiscalYearStart);
}

QDate closingYearStart(Session& session) {
    return readYearHeader(session.aaa).fiscalYearStart;
}

QDate proposedBoundary(Session& session) {
    QDate start = closingYearStart(session);
    if (!start.isValid())
        start = session.fiscalYearStart;
    return defaultBoundary(start);
}

std::optional<QString> boundaryDateProblem(int year, int month, int day) {
    if (QDate(year, month, day).isValid())
        return std::nullopt;
    return QStringLiteral("会計期末期日に誤りがあります（%1年%2月%3日）。").arg(year).arg(month).arg(day);
}

std::optional<QString> earlyBoundaryMeaning(const QDate& fiscalYearStart, const QDate& boundary) {
    const QDate yearEnd = defaultBoundary(fiscalYearStart);
    if (!fiscalYearStart.isValid() || !boundary.isValid() || boundary < fiscalYearStart ||
        boundary >= yearEnd)
        return std::nullopt;
    const auto day = [](const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); };
    return QStringLiteral(
               "会計期末期日 %1 は前年度の会計期末 %2 より前です。この期日で新年度更新処理を行うと、"
               "%3 から %2 までの仕訳は新年度（会計期首 %4）のデータに残り、"
               "新年度の期首繰越は %1 現在の残高になります。")
        .arg(day(boundary), day(yearEnd), day(boundary.addDays(1)), day(yearEnd.addDays(1)));
}

QString newYearFolder(const Session& session, const QString& typedPath) {
    const QString typed = normalizeDataPath(typedPath);
    return QDir::cleanPath(QFileInfo(session.resolve(typed)).absoluteFilePath());
}

std::optional<QString> newYearPathProblem(const Session& session, const QString& typedPath) {
    const QString typed = normalizeDataPath(typedPath);
    if (typed.isEmpty() || typed.contains(QChar(0)) || !storableDataPath(typed))
        return invalidPathMessage();
    const QString target = newYearFolder(session, typedPath);
    const QString old = comparable(session.dataDir());
    const QString compared = comparableTarget(target);
    if (compared == old || pathIsWithin(old, compared))
        return QStringLiteral("新年度のデータパス名が前年度のデータフォルダと同じか、その中にあります。"
                              "別のフォルダを指定してください。");
    if (QFileInfo::exists(target))
        return existingFolderMessage();
    return std::nullopt;
}

NewYearResult rollOverToNewYear(Session& session, const QString& typedPath, const QDate& boundary,
                                const NewYearOptions& options) {
    if (const auto problem = newYearPathProblem(session, typedPath))
        fail(*problem);
    if (session.viewOnly == 1)
        fail(QStringLiteral("閲覧専用のログインでは新年度更新処理はできません。"));
    if (!options.earlyBoundaryAccepted)
        if (const auto meaning = earlyBoundaryMeaning(closingYearStart(session), boundary))
            fail(*meaning);
    const QString oldDir = session.dataDir();
    const QString target = newYearFolder(session, typedPath);
    const QString staging = stagingFolder(target);
    auto step = [&options](NewYearStep s, int unit = -1) {
        if (options.beforeStep)
            options.beforeStep(s, unit);
    };

    const QFileInfoList files = QDir(oldDir).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const int units = kLastUnit; // units 1..19, then unit 0
    const int work = static_cast<int>(files.size()) + units + 1 + 3;
    int done = 0;
    auto advance = [&](int by = 1) {
        done += by;
        if (options.progress)
            options.progress(std::min(done, work), work);
    };
    if (options.progress)
        options.progress(0, work);

    // A staging folder of an interrupted run is ours and is removed first.
    if (QFileInfo::exists(staging) && !QDir(staging).removeRecursively())
        fail(QStringLiteral("前回中断した新年度更新処理の作業フォルダ「%1」を削除できません。").arg(staging));
    const QString createdParent = firstMissingFolder(QFileInfo(target).path());
    auto cleanUp = [&]() {
        QDir(staging).removeRecursively();
        if (!createdParent.isEmpty())
            QDir(createdParent).removeRecursively();
    };

    NewYearResult result;
    result.newFolder = target + QLatin1Char('/');
    try {
        // 1. Copy: the database through the online backup, then the other files.
        step(NewYearStep::Copy);
        if (!QDir().mkpath(staging))
            fail(QStringLiteral("フォルダ「%1」を作れません。").arg(staging));
        const QString dbName = QString::fromLatin1(kDatabaseFile);
        if (!copyDatabaseFile(QDir(oldDir).filePath(dbName), QDir(staging).filePath(dbName)))
            fail(QStringLiteral("データベースを複写できません。"));
        advance();
        for (const QFileInfo& f : files) {
            if (f.fileName() == dbName || sideFile(f.fileName()))
                continue;
            if (!QFile::copy(f.absoluteFilePath(), QDir(staging).filePath(f.fileName())))
                fail(QStringLiteral("ファイル「%1」を複写できません。").arg(f.fileName()));
            advance();
        }

        // 2. Convert, on a session of the staged folder with a work folder of its own.
        // The engine's work folder lies inside the staging folder, so that a run that is
        // killed leaves nothing behind that the next run does not remove.
        Session s;
        s.appDir = session.appDir;
        s.dataPath = staging + QLatin1Char('/');
        s.workDir = QDir(staging).filePath(QStringLiteral(".work/"));
        if (!QDir().mkpath(s.workDir))
            fail(QStringLiteral("フォルダ「%1」を作れません。").arg(s.workDir));
        s.maxUnitIndex = kLastUnit;
        s.aaa.open(QDir(staging).filePath(dbName), Database::Kind::Data);
        s.www.open(QDir(s.workDir).filePath(dbName), Database::Kind::Work);
        workFolderSchema(s.www);
        const YearHeader closing = readYearHeader(s.aaa);
        const QDate start = closing.fiscalYearStart;
        s.voucherNumbering = closing.voucherNumbering.value_or(0);
        if (!start.isValid())
            fail(QStringLiteral("前年度の会計期首がありません。"));
        if (!boundary.isValid() || boundary < start)
            fail(QStringLiteral("会計期末期日に誤りがあります。会計期首 %1 以後の日付を指定してください。")
                     .arg(start.toString(QStringLiteral("yyyy/MM/dd"))));
        s.fiscalYearStart = start;
        const long long expectedLines =
            s.aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE \"hizuke\">?1"), {boundary})
                .toLongLong();

        // The total of the closing year, before any unit's masters take the new year's figures.
        const std::map<QString, QVariant> totalFigures = totalActivityFigures(s, start, boundary);
        for (int unit = kFirstUnit; unit <= kLastUnit; ++unit) {
            step(NewYearStep::Convert, unit);
            s.setCurrentUnit(unit, QString());
            s.adjustingVoucherMode = 0;
            s.unsettledVoucherMode = 0;
            TCalc1 calc(s);
            calc.calcA(start, start, boundary);
            calc.calcB1();
            saveUnitChart(s);
            advance();
        }
        step(NewYearStep::Convert, 0);
        {
            Transaction tx(s.aaa);
            loadUnitChart(s.aaa, s.www, 0);
            s.setCurrentUnit(0, QString());
            TCalc1(s).calcB1();
            saveUnitChart(s.aaa, s.www, 0);
            sumUnitsIntoTotal(s.aaa, unitsInTotal(s.aaa));
            // Its previous-year figures are what the total showed, not the plain sums of the
            // units: the lines between units (FlgG 30) were eliminated there.
            storeTotalActivityFigures(s.aaa, totalFigures);
            tx.commit();
        }
        advance();
        result.unknownUnitLines = TCalc1(s).calcB2(boundary);
        const QDate newStart = start.addYears(1);
        updateYearHeader(s.aaa, [&](YearHeader& h) {
            h.fiscalYearStart = newStart;
            h.periodFrom = newStart;
            h.periodTo = fiscalYearEnd(newStart);
        });
        result.newFiscalYearStart = newStart;
        advance();

        // 3. Verify the staged year.
        step(NewYearStep::Verify);
        const QString integrity = s.aaa.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok"))
            fail(QStringLiteral("新年度のデータベースの検査で誤りが見つかりました（%1）。").arg(integrity));
        // The units first, so that the message names the unit at fault; then their total.
        for (int unit : checkOrder()) {
            const OpeningTotals totals = openingTotals(loadOpeningRows(s.aaa, unit));
            if (!totals.agree())
                fail(QStringLiteral(
                         "会計 %1「%2」の開始貸借対照表の貸借が一致しません（借方合計 %3、貸方合計 %4）。"
                         "前年度の期首繰越と仕訳を確かめてください。")
                         .arg(unit)
                         .arg(unitName(s.aaa, unit), totals.debit.format(), totals.credit.format()));
        }
        const long long lines = s.aaa.rowCount(QStringLiteral("denpyou1"));
        const long long early =
            s.aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE \"hizuke\"<=?1"), {boundary})
                .toLongLong();
        if (lines != expectedLines || early != 0)
            fail(QStringLiteral("新年度の仕訳の行数が合いません（%1 行のはずが %2 行）。")
                     .arg(expectedLines)
                     .arg(lines));
        result.remainingLines = static_cast<int>(lines);
        s.aaa.close();
        s.www.close();
        if (!QDir(s.workDir).removeRecursively())
            fail(QStringLiteral("フォルダ「%1」を削除できません。").arg(s.workDir));
        advance();

        // 4. Move into place.
        step(NewYearStep::Move);
        if (!createdParent.isEmpty() && !QDir().mkpath(QFileInfo(target).path()))
            fail(QStringLiteral("フォルダ「%1」を作れません。").arg(QFileInfo(target).path()));
        if (QFileInfo::exists(target))
            fail(existingFolderMessage());
        if (!QDir().rename(staging, target))
            fail(QStringLiteral("新年度のデータフォルダ「%1」を作れません。").arg(target));
    } catch (const K9Error& e) {
        cleanUp();
        throw K9Error(abandoned(e.message()));
    } catch (...) {
        cleanUp();
        throw;
    }

    // Switch the program folder's record and the session together.
    const QString typed = normalizeDataPath(typedPath);
    try {
        Database::Exemption choice(session.hm);
        Transaction tx(session.hm);
        ensurePathRecTable(session.hm);
        auto listed = [&session](const QString& path) {
            Statement st = session.hm.prepare(QStringLiteral("SELECT \"データパス名\" FROM \"PathRec\""));
            while (st.step())
                if (normalizeDataPath(st.text(0)) == normalizeDataPath(path))
                    return true;
            return false;
        };
        auto record = [&session](const QString& path) {
            const int no = appendPathRecRow(session.hm);
            const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
            session.hm.updateRows(QStringLiteral("PathRec"),
                                  {{QStringLiteral("会計年度"), name + QStringLiteral(" 年度会計")},
                                   {QStringLiteral("データパス名"), path}},
                                  QStringLiteral("\"No\"=?1"), {no});
        };
        // The closing year stays reachable from the list of fiscal-year folders. A folder the
        // list already names keeps its one row: a roll-over repeated into a folder made anew
        // (a demo rebuilt after a killed run) adds no second row for it.
        if (!listed(session.dataPath))
            record(normalizeDataPath(session.dataPath));
        if (!listed(typed))
            record(typed);
        storeDataPath(session, typed);
        step(NewYearStep::Switch);
        tx.commit();
    } catch (const K9Error& e) {
        QDir().rename(target, staging);
        cleanUp();
        throw K9Error(abandoned(e.message()));
    } catch (...) {
        QDir().rename(target, staging);
        cleanUp();
        throw;
    }
    session.dataPath = typed;
    session.connectDatabases();
    // The reports open on the new year: the period the dialogs offer becomes its whole
    // fiscal year, never the closing year's dates left in the work folder.
    session.fiscalYearStart = result.newFiscalYearStart;
    totals::storePeriod(session.www, result.newFiscalYearStart, result.newFiscalYearStart,
                        fiscalYearEnd(result.newFiscalYearStart));
    advance(work);
    return result;
}

QString newYearDoneText(const NewYearResult& result) {
    QString text =
        QStringLiteral("新年度更新処理が終了しました。新年度のデータパス名は「%1」です（仕訳 %2 行）。")
            .arg(result.newFolder)
            .arg(result.remainingLines);
    if (!result.unknownUnitLines.isEmpty())
        text += QStringLiteral("\n部門番号が 0～19 でない仕訳は番号を変えずに残しました：\n") +
                result.unknownUnitLines.join(QLatin1Char('\n'));
    return text;
}

} // namespace k9::yearend
