// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batchlock.h"

#include "store/errors.h"

#include <QDir>
#include <QLockFile>

namespace k9 {

QString BatchFolderLock::fileIn(const QString& appDir) {
    return QDir(appDir).filePath(QStringLiteral("k9batch.lock"));
}

QString BatchFolderLock::waitingMessage(const QString& appDir) {
    return QStringLiteral("別の k9 batch の実行がこのプログラムフォルダ（%1）を使っています。"
                          "その実行が終わるのを待っています…")
        .arg(QDir::toNativeSeparators(appDir));
}

BatchFolderLock::BatchFolderLock(const QString& appDir, std::chrono::milliseconds wait,
                                 const WaitNotice& notice)
    : m_lock(std::make_unique<QLockFile>(fileIn(appDir))) {
    // A run may hold the lock for minutes (a totals run over a large journal): the lock is
    // never taken over for its age, only when the process holding it is gone.
    m_lock->setStaleLockTime(0);
    // A free lock, or one left by a killed run, is taken at once; only a wait is announced.
    if (m_lock->tryLock(0))
        return;
    if (notice && m_lock->error() == QLockFile::LockFailedError)
        notice(waitingMessage(appDir));
    if (m_lock->tryLock(static_cast<int>(wait.count())))
        return;
    // A run killed while it wrote the lock file leaves one without its process number; a
    // live run writes it at once, so after the whole wait such a file is a leftover.
    qint64 pid = 0;
    QString host, app;
    if (m_lock->error() == QLockFile::LockFailedError && !m_lock->getLockInfo(&pid, &host, &app) &&
        m_lock->removeStaleLockFile() && m_lock->tryLock(0))
        return;
    const QString reason =
        m_lock->error() == QLockFile::LockFailedError
            ? QStringLiteral(
                  "別の k9 batch の実行がこのプログラムフォルダ（%1）の作業フォルダを使っています。"
                  "その実行が終わってから、もう一度実行してください。")
            : QStringLiteral("プログラムフォルダ（%1）にロックファイルを作れません。"
                             "フォルダへの書き込みの権限を確かめてください。");
    throw K9Error(reason.arg(QDir::toNativeSeparators(appDir)));
}

BatchFolderLock::~BatchFolderLock() = default;

} // namespace k9
