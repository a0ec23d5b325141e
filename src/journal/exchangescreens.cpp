// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/exchangescreens.h"

#include "journal/conversionexport.h"
#include "journal/officecsv.h"
#include "journal/voucherstore.h"
#include "store/database.h"
#include "store/programheader.h"
#include "store/prompter.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/units.h"

#include <QDir>
#include <algorithm>

namespace k9 {
namespace {

// Shared by every file dialog here. It lists both cases of the extension.
const QString kCsvFilter = QStringLiteral("CSVファイル (*.CSV *.csv)");

// The range of the two fields, or a message and nullopt.
std::optional<std::pair<int, int>> typedRange(Prompter& prompter, const QString& from, const QString& to) {
    const auto a = typedVoucherNumber(from);
    const auto b = typedVoucherNumber(to);
    // Both fields must parse and the start must not exceed the end. "10" to "5" is refused, while
    // "5" to "5" selects one voucher.
    if (!a || !b || *a > *b) {
        prompter.warning(
            QStringLiteral("伝票番号の範囲が正しくありません（始点伝票番号 ≦ 終点伝票番号の数字で"
                           "指定してください）。"));
        return std::nullopt;
    }
    return std::make_pair(*a, *b);
}

} // namespace

std::optional<int> typedVoucherNumber(const QString& text) {
    bool ok = false;
    // Surrounding blanks are trimmed. Text that is not a number, or is negative, gives nullopt;
    // any other int toInt accepts is returned.
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

VoucherCsvState::VoucherCsvState(Session& session, Prompter& prompter, int unit, const QString& unitName)
    : m_session(session), m_prompter(prompter), m_unit(unit), m_unitName(unitName) {
    // Only a stored P1 of 1 selects Append. Any other value gives Overwrite, and a missing row
    // keeps the member's Overwrite default.
    if (const auto row = readRegistRow(session.hm, kVoucherCsvRegistId, {QStringLiteral("P1")}))
        mode =
            registInt(row->value(0), 0, 1, 0) == 1 ? JournalImportMode::Append : JournalImportMode::Overwrite;
}

bool VoucherCsvState::showsUnit() const {
    return m_session.voucherNumbering == kSerialPerUnit;
}

bool VoucherCsvState::exportRange() {
    const auto range = typedRange(m_prompter, fromText, toText);
    if (!range)
        return false;
    // written stays false when the dialog is cancelled or guard catches a failure.
    bool written = false;
    const auto file = m_prompter.saveFileName(QStringLiteral("CSV出力"), m_session.appDir, kCsvFilter);
    if (file && !file->isEmpty())
        m_prompter.guard([&] {
            written = exportJournalCsv(m_session.aaa, range->first, range->second, *file, m_prompter);
        });
    // The working directory is set back to the program folder whether or not a file was chosen.
    QDir::setCurrent(m_session.appDir);
    m_prompter.message(QStringLiteral("ＣＳＶ出力が完了しました。"));
    return written;
}

bool VoucherCsvState::importFile() {
    // The mode is stored before the file is asked for, so cancelling the dialog still remembers
    // the chosen mode.
    m_prompter.guard([&] {
        writeRegistRow(m_session.hm, kVoucherCsvRegistId,
                       {{QStringLiteral("P1"), mode == JournalImportMode::Append ? 1 : 0}});
    });
    const auto file = m_prompter.openFileName(QStringLiteral("ＣＳＶ入力"), m_session.appDir, kCsvFilter);
    if (!file || file->isEmpty())
        return false;
    JournalImportOptions options;
    options.mode = mode;
    options.numbering = m_session.voucherNumbering;
    // Only under a serial per unit is the import tied to this screen's unit; otherwise
    // options.unit keeps its default.
    if (m_session.voucherNumbering == kSerialPerUnit)
        options.unit = m_unit;
    bool done = false;
    // done becomes true only if the import and its summary message both complete without guard
    // catching an error.
    m_prompter.guard([&] {
        const JournalImportResult r = importJournalFile(m_session.aaa, *file, options);
        m_prompter.message(journalImportSummary(r) + QStringLiteral("\nデータ読込が完了しました。"));
        done = true;
    });
    QDir::setCurrent(m_session.appDir);
    return done;
}

OfficeCsvState::OfficeCsvState(Session& session, Prompter& prompter)
    : m_session(session), m_prompter(prompter) {
    // Only units between kFirstUnit and kLastUnit are listed, in code order. A null name shows as
    // empty.
    Statement st =
        session.aaa.prepare(QStringLiteral("SELECT \"code\", \"Bumonmei\" FROM \"BUMON\" WHERE \"code\" "
                                           "BETWEEN ?1 AND ?2 ORDER BY \"code\""));
    st.bindInt(1, kFirstUnit);
    st.bindInt(2, kLastUnit);
    while (st.step())
        m_units.push_back({static_cast<int>(st.integer(0)), st.isNull(1) ? QString() : st.text(1).trimmed()});
    // The session's unit is preselected when its text is set and isOwnUnit accepts it; otherwise
    // kFirstUnit is. If the wanted code is not in the list, chosen keeps its default of 0.
    const int wanted = session.currentUnitText.isEmpty() || !isOwnUnit(session.currentUnit)
                           ? kFirstUnit
                           : session.currentUnit;
    for (size_t i = 0; i < m_units.size(); ++i)
        if (m_units[i].code == wanted)
            chosen = static_cast<int>(i);
}

bool OfficeCsvState::exportRange() {
    const auto range = typedRange(m_prompter, fromText, toText);
    if (!range)
        return false;
    const auto file = m_prompter.saveFileName(
        QStringLiteral("CSV出力"), QDir(m_session.appDir).filePath(m_session.corporationName + ".CSV"),
        kCsvFilter);
    if (!file || file->isEmpty())
        return false;
    bool written = false;
    // The completion message needs both guard's result and exportOfficeCsv's own report that it
    // wrote the file.
    if (m_prompter.guard([&] {
            written = exportOfficeCsv(m_session.aaa, range->first, range->second, *file, m_prompter);
        }) &&
        written)
        m_prompter.message(QStringLiteral("データ出力が完了しました。"));
    QDir::setCurrent(m_session.appDir);
    return written;
}

bool OfficeCsvState::importFile() {
    // An index outside the list, which includes any index when the list is empty, returns before a
    // dialog opens.
    if (chosen < 0 || chosen >= static_cast<int>(m_units.size()))
        return false;
    const UnitRow& unit = m_units[static_cast<size_t>(chosen)];
    const auto file = m_prompter.openFileName(
        QStringLiteral("CSV伝票入力"), QDir(m_session.appDir).filePath(m_session.corporationName + ".CSV"),
        kCsvFilter);
    if (!file || file->isEmpty())
        return false;
    bool done = false;
    m_prompter.guard([&] {
        const OfficeImportResult r =
            importOfficeFile(m_session.aaa, *file, unit.code, m_session.voucherNumbering);
        m_prompter.message(officeImportSummary(r));
        done = true;
    });
    QDir::setCurrent(m_session.appDir);
    return done;
}

UnitExchangeState::UnitExchangeState(Session& session, Prompter& prompter)
    : m_session(session), m_prompter(prompter) {
    // A listed unit is marked when its code appears among the stored exchange marks.
    const std::vector<int> marks = readExchangeMarks(session.aaa);
    Statement st =
        session.aaa.prepare(QStringLiteral("SELECT \"code\", \"Bumonmei\" FROM \"BUMON\" WHERE \"code\" "
                                           "BETWEEN ?1 AND ?2 ORDER BY \"code\""));
    st.bindInt(1, kFirstUnit);
    st.bindInt(2, kLastUnit);
    while (st.step()) {
        const int code = static_cast<int>(st.integer(0));
        rows.push_back({code, st.isNull(1) ? QString() : st.text(1).trimmed(),
                        std::find(marks.begin(), marks.end(), code) != marks.end()});
    }
    // The exchange folder shown is the one kept in the program header.
    folder = readProgramHeader(session.hm).exchangeFolder;
}

QString UnitExchangeState::title() const {
    return QStringLiteral("データパス名【%1】").arg(m_session.dataPath);
}

std::vector<int> UnitExchangeState::markedUnits() const {
    std::vector<int> units;
    for (const Row& r : rows)
        if (r.marked)
            units.push_back(r.code);
    return units;
}

bool UnitExchangeState::run(ExchangeDirection direction) {
    const QString question =
        direction == ExchangeDirection::Export
            ? QStringLiteral("マークを付けた部門のデータを　指定したデータフォルダに出力します。")
            : QStringLiteral("マークを付けた部門のデータを 指定したデータフォルダから入力します。");
    // Any answer but Yes, Cancel included, stops before anything is written.
    if (m_prompter.ask(question + QStringLiteral("\n（実行の前にバックアップを取ってください。）"),
                       MessageIcon::Warning, Buttons::YesNoCancel) != Answer::Yes)
        return false;
    bool done = false;
    m_prompter.guard([&] {
        // The marks are saved before the exchange runs, so they are kept even when exchangeUnits
        // throws.
        writeExchangeMarks(m_session.aaa, markedUnits());
        const UnitExchangeResult r = exchangeUnits(m_session, direction, folder, markedUnits());
        m_prompter.message(unitExchangeSummary(direction, r));
        done = true;
    });
    return done;
}

void UnitExchangeState::close() {
    // Both saves run inside one guard. If writing the marks throws, the header's folder is not
    // updated.
    m_prompter.guard([&] {
        writeExchangeMarks(m_session.aaa, markedUnits());
        updateProgramHeader(m_session.hm, [this](ProgramHeader& h) { h.exchangeFolder = folder.trimmed(); });
    });
}

// The count in the message is the number of paths writeConversionFiles returned.
bool runConversionExport(Session& session, Prompter& prompter) {
    bool done = false;
    prompter.guard([&] {
        const QStringList files = writeConversionFiles(session);
        prompter.message(QStringLiteral("%1 個のファイルを「%2」に出力しました。")
                             .arg(files.size())
                             .arg(QDir(session.appDir).filePath(QStringLiteral("Conv"))));
        done = true;
    });
    return done;
}

} // namespace k9
