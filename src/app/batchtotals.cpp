// SPDX-License-Identifier: GPL-3.0-or-later
// The session, the unit and the totals run of the batch verbs.
#include "app/batchtotals.h"

#include "app/datafolder.h"
#include "app/demo.h"
#include "app/init.h"
#include "app/startup.h"
#include "app/unitselection.h"
#include "engine/consolidation.h"
#include "store/csv.h"
#include "store/errors.h"
#include "store/outputfile.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/units.h"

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

// The program folder is checked before anything is opened. The refuseFolder callback captures
// appDir by reference, which holds because startSession runs before this function returns. With
// Allow, no callback is set and a half-built demo folder opens.
void openBatchSession(Session& session, const QString& appDir, const QString& dataPath, const QDate& today,
                      DemoInProgress demo) {
    if (!hasProgramFolder(appDir))
        throw K9Error(QStringLiteral("「%1」はプログラムフォルダではありません。").arg(appDir));
    StartupRequest request;
    request.appDir = appDir;
    request.folder = StartupRequest::Folder::Existing;
    request.dataPath = dataPath;
    request.today = today;
    if (demo == DemoInProgress::Refuse)
        request.refuseFolder = [&appDir](const QString& folder) {
            if (demoBeingBuilt(appDir, folder))
                throw K9Error(QStringLiteral("データフォルダ「%1」はデモの作成が途中で止まったものです。"
                                             "もう一度 batch demo を実行してください。")
                                  .arg(folder));
        };
    startSession(session, request);
}

// A given path is returned trimmed but not resolved against appDir. Otherwise a throwaway Session
// opens only the program folder and reads its settings to learn the stored data path; no data
// folder is opened.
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

// The range is bounded by session.maxUnitIndex, not kLastBatchUnit. The unit counts as registered
// only when its BUMON row has a non-blank Bumonmei.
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
    // The rights mode is zeroed only around the click and put back immediately, so later steps see
    // the stored mode.
    session.rightsMode = 0;
    const UnitClick click = clickUnitEntry(session, MainMenuState{}, unit, name, false);
    session.rightsMode = rights;
    if (!click.selected)
        throw K9Error(click.message.isEmpty() ? QStringLiteral("会計 %1 は選択できません。").arg(unit)
                                              : click.message);
    // Leaving the list comes after the click, in the order the main menu uses; for unit 0 the
    // total is built only after both.
    leaveUnitList(session, unit, name);
    if (unit == kTotalUnit)
        consolidateFromRegister(session, {}, journal);
}

// The order here is the order in which the files are confirmed and written.
const QStringList& totalsTables() {
    static const QStringList tables = {QStringLiteral("kamoku"), QStringLiteral("kamoku2"),
                                       QStringLiteral("hojokamoku")};
    return tables;
}

void runTotalsToCsv(Session& session, const PeriodChoice& choice, const QString& outDir, Prompter& prompter) {
    // The totals run completes before the folder is created or any overwrite is asked about.
    runTotals(session, choice, UnitJournalCopy::Emptied);
    if (!QDir().mkpath(outDir))
        throw K9Error(QStringLiteral("フォルダ「%1」を作れません。").arg(outDir));
    // The three files are replaced together: each is written whole to a temporary file first,
    // and none is put in place unless all three were written.
    std::vector<std::unique_ptr<OutputFile>> files;
    for (const QString& table : totalsTables()) {
        const QString file = QDir(outDir).filePath(table + QStringLiteral(".csv"));
        // Declining any one file aborts the whole export with K9Error, even if earlier files were
        // already finished.
        if (!confirmOverwrite(file, prompter))
            throw K9Error(QStringLiteral("「%1」の書き出しを中止しました。").arg(file));
        const CsvWriter csv = tableCsv(session.www, table);
        files.push_back(std::make_unique<OutputFile>(file));
        files.back()->write(csv.bytes());
        files.back()->finish();
    }
    // Commits happen only after all three files were finished. An exception in the first loop
    // leaves every file uncommitted.
    for (const auto& f : files)
        f->commit();
}

BatchOptionList totalsUnitOptions() {
    return {batchoption::data(),
            batchoption::unit(
                QStringLiteral("会計番号 0～%1（0 は合計：合計する会計から作ります）").arg(kLastBatchUnit))};
}

// None has no options. FromTo alone adds --from. Every other kind gets --to, and adjusting 0|1|2
// except MonthlyTo, which gets 0|1. Adjusting and unsettled are always optional.
BatchOptionList totalsPeriodOptions(TotalsPeriod period) {
    BatchOptionList out;
    if (period == TotalsPeriod::None)
        return out;
    if (period == TotalsPeriod::FromTo)
        out.push_back(batchoption::value("from", "YYYY-MM-DD", QStringLiteral("期間の初日")));
    out.push_back(batchoption::value("to", "YYYY-MM-DD", QStringLiteral("期間の末日")));
    const QStringList adjusting =
        period != TotalsPeriod::MonthlyTo
            ? QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}
            : QStringList{QStringLiteral("0"), QStringLiteral("1")};
    out.push_back(
        batchoption::choice("adjusting", adjusting,
                            period != TotalsPeriod::MonthlyTo
                                ? QStringLiteral("整理伝票：0 含める（既定）、1 除く、2 整理伝票のみ")
                                : QStringLiteral("整理伝票：0 含める（既定）、1 除く"))
            .optional());
    out.push_back(batchoption::choice("unsettled", {QStringLiteral("0"), QStringLiteral("1")},
                                      QStringLiteral("未決済伝票：0 含める（既定）、1 除く"))
                      .optional());
    return out;
}

std::optional<TotalsRequest> readTotalsRequest(const BatchOptions& options, TotalsPeriod period) {
    TotalsRequest r;
    r.dataPath = options.trimmed(QStringLiteral("data"));
    if (r.dataPath.isEmpty()) {
        options.refuse(QStringLiteral("--data PATH を指定してください。"));
        return std::nullopt;
    }
    bool ok = false;
    r.unit = options.trimmed(QStringLiteral("unit")).toInt(&ok);
    if (!ok || r.unit < 0 || r.unit > kLastBatchUnit) {
        options.refuse(
            QStringLiteral("--unit N（会計番号 0～%1、0 は合計）を指定してください。").arg(kLastBatchUnit));
        return std::nullopt;
    }
    if (period == TotalsPeriod::None)
        return r;
    // The monthly totals and the balances at a date take no --from: they start at the
    // fiscal-year start.
    const bool toOnly = period != TotalsPeriod::FromTo;
    r.period.from = QDate::fromString(options.trimmed(QStringLiteral("from")), Qt::ISODate);
    r.period.to = QDate::fromString(options.trimmed(QStringLiteral("to")), Qt::ISODate);
    if ((!r.period.from.isValid() && !toOnly) || !r.period.to.isValid()) {
        options.refuse(toOnly ? QStringLiteral("--to を YYYY-MM-DD の日付で指定してください。")
                              : QStringLiteral("--from と --to を YYYY-MM-DD の日付で指定してください。"));
        return std::nullopt;
    }
    // The parser took only the values the verb offers.
    r.period.adjustingMode = options.trimmed(QStringLiteral("adjusting")).toInt();
    r.period.unsettledMode = options.trimmed(QStringLiteral("unsettled")).toInt();
    return r;
}

// Both are required together, or both are optional together.
BatchOptionList reportFileOptions(bool required) {
    return {batchoption::format().needed(required),
            batchoption::out(QStringLiteral("書き出すファイル（同名のファイルは確かめてから置き換えます）"))
                .needed(required)};
}

// Both are demanded here even when reportFileOptions(false) declared them optional; a blank --out
// or an unrecognised --format gets the same refusal.
std::optional<ReportFile> readReportFile(const BatchOptions& options) {
    const std::optional<ReportFormat> kind = reportFormatFromName(options.trimmed(QStringLiteral("format")));
    ReportFile r;
    r.file = options.trimmed(QStringLiteral("out"));
    if (!kind || r.file.isEmpty()) {
        options.refuse(QStringLiteral("--format csv|pdf|xlsx と --out FILE を指定してください。"));
        return std::nullopt;
    }
    r.format = *kind;
    return r;
}

} // namespace k9
