// SPDX-License-Identifier: GPL-3.0-or-later
// The session, the unit and the totals run of the batch verbs.
#include "app/batchtotals.h"

#include "app/datafolder.h"
#include "app/demo.h"
#include "app/init.h"
#include "app/startup.h"
#include "app/unitselection.h"
#include "statements/consolidation.h"
#include "store/csv.h"
#include "store/errors.h"
#include "store/outputfile.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/units.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <vector>

namespace k9 {
namespace {
// The units a batch verb may select: 0 (the total, built first from the units in the total)
// and 1 … 19.
constexpr int kLastBatchUnit = 19;
} // namespace

void openBatchSession(Session& session, const QString& appDir, const QString& dataPath, const QDate& today,
                      DemoInProgress demo) {
    if (!hasProgramFolder(appDir))
        throw K9Error(QStringLiteral("「%1」はプログラムフォルダではありません。").arg(appDir));
    session.appDir = withTrailingSlash(appDir);
    openProgramDatabase(session);
    readProgramSettings(session);

    const QString path = withTrailingSlash(dataPath.trimmed());
    if (path.isEmpty())
        throw K9Error(QStringLiteral("--data PATH を指定してください。"));
    const QString folder = session.resolve(path);
    const QString missing = QStringLiteral("データフォルダ「%1」がありません。").arg(folder);
    if (!QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kDatabaseFile))))
        throw K9Error(missing);
    if (demo == DemoInProgress::Refuse && demoBeingBuilt(appDir, folder))
        throw K9Error(QStringLiteral("データフォルダ「%1」はデモの作成が途中で止まったものです。"
                                     "もう一度 batch demo を実行してください。")
                          .arg(folder));
    const DataFolderCheck check = checkAndStampDataFolder(folder, session.programCode);
    if (check != DataFolderCheck::Accepted)
        throw K9Error(dataFolderCheckMessage(check, missing));
    session.dataPath = path;
    runInitOrRaise(session, today);
}

QString batchDataPath(const QString& appDir, const QString& given) {
    if (!given.trimmed().isEmpty())
        return given.trimmed();
    if (!hasProgramFolder(appDir))
        throw K9Error(QStringLiteral("「%1」はプログラムフォルダではありません。").arg(appDir));
    Session probe;
    probe.appDir = withTrailingSlash(appDir);
    probe.openProgramFolder();
    readProgramSettings(probe);
    if (probe.dataPath.isEmpty())
        throw K9Error(QStringLiteral("データパス名が登録されていません。--data PATH を指定してください。"));
    return probe.dataPath;
}

void selectBatchUnit(Session& session, int unit, TotalJournal journal) {
    if (unit < 0 || unit > session.maxUnitIndex)
        throw K9Error(QStringLiteral("会計番号は 0～%1 で指定してください。").arg(session.maxUnitIndex));
    const QString name =
        session.aaa.scalar(QStringLiteral("SELECT \"Bumonmei\" FROM \"BUMON\" WHERE \"code\"=?1"), {unit})
            .toString()
            .trimmed();
    if (name.isEmpty())
        throw K9Error(QStringLiteral("会計 %1 は登録されていません。").arg(unit));
    // The total of no unit is refused before the unit is selected and anything is written.
    if (unit == kTotalUnit && !readTotalLayout(session.aaa).takesUnits())
        throw EmptyTotalError();
    // No login in batch mode: the access codes of the rights mode are not asked for.
    const int rights = session.rightsMode;
    session.rightsMode = 0;
    const UnitClick click = clickUnitEntry(session, MainMenuState{}, unit, name, false);
    session.rightsMode = rights;
    if (!click.selected)
        throw K9Error(click.message.isEmpty() ? QStringLiteral("会計 %1 は選択できません。").arg(unit)
                                              : click.message);
    leaveUnitList(session, unit, name);
    if (unit == kTotalUnit)
        consolidateFromRegister(session, {}, journal);
}

const QStringList& totalsTables() {
    static const QStringList tables = {QStringLiteral("kamoku"), QStringLiteral("kamoku2"),
                                       QStringLiteral("hojokamoku")};
    return tables;
}

void runTotalsToCsv(Session& session, const PeriodChoice& choice, const QString& outDir, Prompter& prompter) {
    runTotals(session, choice, UnitJournalCopy::Emptied);
    if (!QDir().mkpath(outDir))
        throw K9Error(QStringLiteral("フォルダ「%1」を作れません。").arg(outDir));
    // The three files are replaced together: each is written whole to a temporary file first,
    // and none is put in place unless all three were written.
    std::vector<std::unique_ptr<OutputFile>> files;
    for (const QString& table : totalsTables()) {
        const QString file = QDir(outDir).filePath(table + QStringLiteral(".csv"));
        if (!confirmOverwrite(file, prompter))
            throw K9Error(QStringLiteral("「%1」の書き出しを中止しました。").arg(file));
        const CsvWriter csv = tableCsv(session.www, table);
        files.push_back(std::make_unique<OutputFile>(file));
        files.back()->write(csv.bytes());
        files.back()->finish();
    }
    for (const auto& f : files)
        f->commit();
}

void TotalsVerbOptions::addTo(BatchOptions& options) const {
    options.add({data, unit, from, to, adjusting, unsettled});
}

std::optional<TotalsRequest> TotalsVerbOptions::read(const BatchOptions& options) const {
    const QCommandLineParser& parser = options.parser();
    TotalsRequest r;
    r.dataPath = parser.value(data).trimmed();
    if (r.dataPath.isEmpty()) {
        options.refuse(QStringLiteral("--data PATH を指定してください。"));
        return std::nullopt;
    }
    bool ok = false;
    r.unit = parser.value(unit).toInt(&ok);
    if (!parser.isSet(unit) || !ok || r.unit < 0 || r.unit > kLastBatchUnit) {
        options.refuse(
            QStringLiteral("--unit N（会計番号 0～%1、0 は合計）を指定してください。").arg(kLastBatchUnit));
        return std::nullopt;
    }
    r.period.from = QDate::fromString(parser.value(from), Qt::ISODate);
    r.period.to = QDate::fromString(parser.value(to), Qt::ISODate);
    const bool fromLeftOut = fromOptional && !parser.isSet(from);
    if ((!r.period.from.isValid() && !fromLeftOut) || !r.period.to.isValid()) {
        options.refuse(QStringLiteral("--from と --to を YYYY-MM-DD の日付で指定してください。"));
        return std::nullopt;
    }
    bool okA = false;
    bool okU = false;
    r.period.adjustingMode = parser.value(adjusting).toInt(&okA);
    r.period.unsettledMode = parser.value(unsettled).toInt(&okU);
    if (!okA || !okU || r.period.adjustingMode < 0 || r.period.adjustingMode > 2 ||
        r.period.unsettledMode < 0 || r.period.unsettledMode > 1) {
        options.refuse(QStringLiteral("--adjusting は 0、1、2、--unsettled は 0、1 で指定してください。"));
        return std::nullopt;
    }
    return r;
}

void ReportFileOptions::addTo(BatchOptions& options) const {
    options.add({format, out});
}

std::optional<ReportFile> ReportFileOptions::read(const BatchOptions& options) const {
    const QCommandLineParser& parser = options.parser();
    const std::optional<ReportFormat> kind = reportFormatFromName(parser.value(format));
    if (!kind) {
        options.refuse(QStringLiteral("--format は csv、pdf、xlsx のいずれかで指定してください。"));
        return std::nullopt;
    }
    ReportFile r;
    r.format = *kind;
    r.file = parser.value(out).trimmed();
    if (r.file.isEmpty()) {
        options.refuse(QStringLiteral("--out FILE を指定してください。"));
        return std::nullopt;
    }
    return r;
}

} // namespace k9
