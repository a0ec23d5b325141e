// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/datafolder.h"

#include "store/database.h"
#include "store/session.h"
#include "store/yearheader.h"

#include <QDir>
#include <QFileInfo>

namespace k9 {

// The checks run in order, and each one stops at the first failure: is it a folder, does it hold
// the database file, does that file have a year header. Only a folder that passes all three is
// opened for its stamp, and that stamp may be written.
DataFolderCheck checkAndStampDataFolder(const QString& absoluteDir, const QString& programCode) {
    if (!QFileInfo(absoluteDir).isDir())
        return DataFolderCheck::Missing;
    QString file = QDir(absoluteDir).filePath(QString::fromLatin1(kDatabaseFile));
    if (!QFileInfo::exists(file))
        return DataFolderCheck::NotDataFolder;
    Database db;
    db.open(file, Database::Kind::Data);
    if (!hasYearHeader(db))
        return DataFolderCheck::NotDataFolder;
    QString stamp = readYearHeader(db).ownerStamp.trimmed();
    // A stamp equal to this constant is treated like an empty stamp, so the next step restamps the
    // folder with programCode.
    if (stamp == QLatin1String("qbnW4R7"))
        stamp.clear();
    // An empty stamp is replaced by programCode in the year header, so the folder belongs to this
    // program from now on.
    if (stamp.isEmpty()) {
        updateYearHeader(db, [&](YearHeader& h) { h.ownerStamp = programCode; });
        return DataFolderCheck::Accepted;
    }
    // The comparison ignores letter case, so a stamp that differs only in case is accepted and
    // left unchanged.
    return stamp.toUpper() == programCode.toUpper() ? DataFolderCheck::Accepted : DataFolderCheck::Foreign;
}

// If the column list cannot be read, the result is Other. A file with no tables is Empty. The
// result is Books only if a Head table has both the PassWord and the 会計期首 columns, so a Head table
// missing either one is Other.
DataFileContent dataFileContent(const QString& databaseFile) {
    const std::optional<std::map<QString, QStringList>> tables = readTableColumns(databaseFile);
    if (!tables)
        return DataFileContent::Other;
    if (tables->empty())
        return DataFileContent::Empty;
    const auto head = tables->find(QStringLiteral("Head"));
    return head != tables->end() && head->second.contains(QStringLiteral("PassWord")) &&
                   head->second.contains(QStringLiteral("会計期首"))
               ? DataFileContent::Books
               : DataFileContent::Other;
}

QString notBooksMessage(const QString& folder) {
    return QStringLiteral(
               "データフォルダ「%1」の %2 は、この会計のデータではありません（他のプログラムの"
               "データベースか、壊れたファイルです）。そのファイルには何も書き込まずに中止しました。"
               "別のフォルダを指定してください。")
        .arg(QDir::toNativeSeparators(folder), QString::fromLatin1(kDatabaseFile));
}

// The trailing return covers an enum value that matches no case. It yields an empty message, the
// same as Accepted.
QString dataFolderCheckMessage(DataFolderCheck result, const QString& missingMessage) {
    switch (result) {
    case DataFolderCheck::Accepted:
        return QString();
    case DataFolderCheck::Missing:
        return missingMessage;
    case DataFolderCheck::NotDataFolder:
        return QStringLiteral("この会計のデータディレクトリではありませんので、ご確認ください。");
    case DataFolderCheck::Foreign:
        return QStringLiteral("「かなめ会計」のデータですが、他の会計のデータですので実行できません。");
    }
    return QString();
}

} // namespace k9
