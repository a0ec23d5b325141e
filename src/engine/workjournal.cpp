// SPDX-License-Identifier: GPL-3.0-or-later
// The work journal written when something reads it.
#include "engine/workjournal.h"

#include "engine/unitjournal.h"
#include "engine/workstore.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/session.h"

#include <QStringList>

namespace k9 {
namespace {

// One row at most: the unit, the total's columns as "column:unit" pairs and its elimination
// column.
const QString kNoteTable = QStringLiteral("WJournalPending");

// Joins the (column, unit) pairs as text. For example, {(2,1),(3,5)} becomes "2:1,3:5", which
// columnsOf reads back.
QString columnsText(const TotalJournalColumns& total) {
    QStringList pairs;
    for (const auto& [column, unit] : total.units)
        pairs << QStringLiteral("%1:%2").arg(column).arg(unit);
    return pairs.join(',');
}

// Empty text yields a total with no units. A pair that is not exactly two integers, such as "2" or
// "a:1", raises StoreError naming the whole text.
TotalJournalColumns columnsOf(const QString& text, int elimination) {
    TotalJournalColumns total;
    total.eliminationColumn = elimination;
    for (const QString& pair : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char(':'));
        bool columnOk = false;
        bool unitOk = false;
        const int column = parts.value(0).toInt(&columnOk);
        const int unit = parts.value(1).toInt(&unitOk);
        if (parts.size() != 2 || !columnOk || !unitOk)
            throw StoreError(QStringLiteral("作業フォルダの合計の列の記録が読めません（%1）。").arg(text));
        total.units.emplace_back(column, unit);
    }
    return total;
}

} // namespace

// The journal rows are deleted and any earlier note is replaced, so at most one note row exists.
// The columns text is stored for a unit too, but it is read back only for unit 0.
void leaveWorkJournalPending(Database& www, const PendingWorkJournal& pending) {
    Transaction tx(www);
    www.exec(
        QStringLiteral("DELETE FROM \"denpyou1\"; CREATE TABLE IF NOT EXISTS \"%1\" "
                       "(\"unit\" INTEGER, \"columns\" TEXT, \"elimination\" INTEGER); DELETE FROM \"%1\"")
            .arg(kNoteTable));
    www.run(QStringLiteral("INSERT INTO \"%1\" VALUES (?1,?2,?3)").arg(kNoteTable),
            {pending.unit, columnsText(pending.total), pending.total.eliminationColumn});
    tx.commit();
}

// Without the table or a row, nothing is pending. The total's columns are parsed only for unit 0;
// a unit's note keeps a default total.
std::optional<PendingWorkJournal> pendingWorkJournal(Database& www) {
    if (!www.tableExists(kNoteTable))
        return std::nullopt;
    Statement st = www.prepare(
        QStringLiteral("SELECT \"unit\",\"columns\",\"elimination\" FROM \"%1\" LIMIT 1").arg(kNoteTable));
    if (!st.step())
        return std::nullopt;
    PendingWorkJournal p;
    p.unit = static_cast<int>(st.integer(0));
    if (p.unit == 0)
        p.total = columnsOf(st.text(1), static_cast<int>(st.integer(2)));
    return p;
}

// Deletes the row rather than dropping the table, so leaveWorkJournalPending can reuse the table.
void noteWorkJournalWritten(Database& www) {
    if (www.tableExists(kNoteTable))
        www.exec(QStringLiteral("DELETE FROM \"%1\"").arg(kNoteTable));
}

void emptyWorkJournal(Database& www) {
    Transaction tx(www);
    www.exec(QStringLiteral("DELETE FROM \"denpyou1\""));
    noteWorkJournalWritten(www);
    tx.commit();
}

void requireWrittenWorkJournal(Database& www) {
    if (pendingWorkJournal(www))
        throw StoreError(
            QStringLiteral("作業フォルダの仕訳がまだ作られていません。期間を指定して実行し直してください。"));
}

bool writePendingWorkJournal(Database& aaa, Database& www) {
    const std::optional<PendingWorkJournal> pending = pendingWorkJournal(www);
    if (!pending)
        return false;
    // `data` is declared before `tx`, so it is destroyed after the transaction ends. The
    // attachment is therefore made and removed outside any transaction. A folder already attached
    // by the caller is left attached.
    totals::WorkCacheScope cache(www);
    // One INSERT … SELECT from the data folder, attached while outside a transaction.
    std::optional<AttachedDataFolder> data;
    if (!dataFolderAttached(www))
        data.emplace(www, aaa);
    Transaction tx(www);
    // Unit 0 writes the total's journal for the noted columns; any other unit rebuilds that unit's
    // view.
    if (pending->unit == 0)
        writeTotalJournal(aaa, www, pending->total);
    else
        buildUnitJournal(aaa, www, pending->unit);
    noteWorkJournalWritten(www);
    tx.commit();
    return true;
}

bool writePendingWorkJournal(Session& session) {
    return writePendingWorkJournal(session.aaa, session.www);
}

std::unique_ptr<totals::JournalSource> selectedUnitJournal(Session& session) {
    // Unit 1..19 streams without touching the work folder. With no unit selected, the work journal
    // is read as it stands, and reading it raises StoreError while a note is pending.
    if (session.currentUnit > 0)
        return std::make_unique<UnitJournalSource>(session.aaa, session.currentUnit);
    if (session.currentUnit < 0)
        return std::make_unique<totals::WorkJournalSource>(session.www);
    const std::optional<PendingWorkJournal> pending = pendingWorkJournal(session.www);
    // For a pending total, the noted units are streamed from the data folder in the noted column
    // order, and the work journal stays unwritten.
    if (pending && pending->unit == 0) {
        std::vector<int> units;
        for (const auto& column : pending->total.units)
            units.push_back(column.second);
        return std::make_unique<TotalJournalSource>(session.aaa, std::move(units));
    }
    // Any other note, such as one for a unit, is written first, so unit 0 reads a filled work
    // journal.
    writePendingWorkJournal(session);
    return std::make_unique<totals::WorkJournalSource>(session.www);
}

} // namespace k9
