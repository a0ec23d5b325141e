// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/conversionexport.h"

#include "store/csv.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/journalrow.h"
#include "store/session.h"

#include <QDir>

namespace k9 {
namespace {

enum class Source { Data, Work };

// One fixed export: the file name, the source database, the table, and the columns written in this
// order.
struct ConversionFile {
    const char* file;
    Source source;
    const char* table;
    QStringList columns;
};

// Appends a full-width digit to the prefix. For example, wide("補正額", 1, 5) gives 補正額１ through
// 補正額５. from and to must stay within 0..9 because they index the ten-character digit string.
QStringList wide(const char* prefix, int from, int to) {
    static const QString digits = QStringLiteral("０１２３４５６７８９");
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::fromUtf8(prefix) + digits[i];
    return out;
}

// Built once, on the first call. This order is both the write order and the first part of
// conversionFileNames.
const std::vector<ConversionFile>& tableFiles() {
    static const std::vector<ConversionFile> files = {
        {"ConvBUMON.CSV", Source::Data, "BUMON", {"code", "Bumonmei"}},
        {"Convkamoku.CSV", Source::Data, "kamoku", {"code", "科目名", "FlgA", "FlgB", "FlgC", "FlgF"}},
        {"Convkamoku2.CSV", Source::Data, "kamoku2", {"SNo", "科目名", "FlgA", "FlgB", "FlgC", "code"}},
        {"Convhojokamoku.CSV", Source::Data, "hojokamoku", {"kamoku_CD", "hojo_CD", "補助科目名"}},
        {"ConvMkamoku.CSV", Source::Data, "Mkamoku",
         QStringList{"B_ID", "code", "科目名", "当初予算", "期首繰越"} + wide("補正額", 1, 5) +
             QStringList{"予算", "前年度予算", "次年度予算"}},
        {"ConvMkamoku2.CSV", Source::Data, "Mkamoku2",
         QStringList{"B_ID", "SNo", "科目名", "当初予算"} + wide("補正額", 1, 5) +
             QStringList{"予算", "前年度予算", "次年度予算", "code"}},
        {"ConvMhojokamoku.CSV",
         Source::Data,
         "Mhojokamoku",
         {"B_ID", "kamoku_CD", "hojo_CD", "補助科目名", "期首繰越"}},
        {"Convtekiyou.CSV", Source::Work, "TEKIYOU", {"code1", "code2", "RenNo", "摘要名", "BMNFlg"}},
        {"ConvWKTBL0.CSV", Source::Work, "WKTBL0", {"renNo", "code1", "F"}},
        {"ConvWKTBL1.CSV", Source::Work, "WKTBL1", {"code1", "renNo", "code2", "F"}},
        {"ConvDMemH.CSV", Source::Work, "DMemH", {"ID", "Name"}},
    };
    return files;
}

// The select list of a journal-shaped table with its two descriptions cleaned in the query.
QString cleanedColumns(const QStringList& columns) {
    // Only tekiyou1 and tekiyou2 are wrapped. The REPLACE chain does in SQL what conversionText
    // does in C++, so the two must change together. AS keeps each column's own name, so the CSV
    // header still matches the table.
    QStringList out;
    for (const QString& c : columns) {
        if (c == QLatin1String("tekiyou1") || c == QLatin1String("tekiyou2"))
            out << QStringLiteral("REPLACE(REPLACE(REPLACE(%1,' ',''),',',''),'･','・') AS %1")
                       .arg(quoteId(c));
        else
            out << quoteId(c);
    }
    return out.join(QLatin1Char(','));
}

} // namespace

const QStringList& conversionFileNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const auto& f : tableFiles())
            n << QString::fromLatin1(f.file);
        // The two journal-shaped files follow the table files, the same order in which
        // writeConversionFiles writes them.
        n << QStringLiteral("Convdenpyou1.CSV") << QStringLiteral("ConvDMem.CSV");
        return n;
    }();
    return names;
}

QString conversionText(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char(','));
    // U+FF65 to U+30FB is the same replacement as the query's '･' to '・'.
    t.replace(QChar(0xFF65), QChar(0x30FB));
    return t;
}

QStringList writeConversionFiles(Session& session) {
    const QDir folder(QDir(session.appDir).filePath(QStringLiteral("Conv")));
    // mkpath is tried only when the folder is missing. If it fails, the function stops before any
    // file is written.
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        throw K9Error(QStringLiteral("フォルダ「%1」を作れません。").arg(folder.path()));
    QStringList written;
    for (const auto& f : tableFiles()) {
        Database& db = f.source == Source::Data ? session.aaa : session.www;
        const QString path = folder.filePath(QString::fromLatin1(f.file));
        tableCsv(db, QString::fromUtf8(f.table), f.columns).save(path);
        written << path;
    }
    const QStringList journal = journalrow::columns();
    const QString denpyou = folder.filePath(QStringLiteral("Convdenpyou1.CSV"));
    // Journal rows are ordered by SNo and then Sub_No, so the file follows voucher order.
    queryCsv(session.aaa,
             QStringLiteral("SELECT %1 FROM \"denpyou1\" ORDER BY \"SNo\", \"Sub_No\"")
                 .arg(cleanedColumns(journal)),
             {})
        .save(denpyou);
    written << denpyou;
    // Five columns are added after the journal columns. cleanedColumns passes them through
    // unchanged because only the two tekiyou columns are rewritten.
    const QStringList memo = journal + QStringList{"Lkamoku", "Rkamoku", "LHkamoku", "RHkamoku", "Bumonmei"};
    const QString dmem = folder.filePath(QStringLiteral("ConvDMem.CSV"));
    // DMem rows are grouped by GID first, then ordered like the journal.
    queryCsv(session.www,
             QStringLiteral("SELECT %1 FROM \"DMem\" ORDER BY \"GID\", \"SNo\", \"Sub_No\"")
                 .arg(cleanedColumns(memo)),
             {})
        .save(dmem);
    written << dmem;
    return written;
}

} // namespace k9
