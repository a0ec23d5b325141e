// SPDX-License-Identifier: GPL-3.0-or-later
// One batch run at a time on a program folder. Every "k9 batch" verb rebuilds or fills the
// work folder's tables (the work journal, the totals, WTBL…); two runs on the same folder
// would overwrite each other's work halfway. A run holds this lock for its whole length: a
// second run waits for the first (saying once that it waits, and for whose folder), and is
// refused with a message after the wait. A lock left
// by a run that was killed is taken over at once (its process no longer exists).
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QLockFile;

namespace k9 {

// How long a second run waits for the first before it is refused.
inline constexpr std::chrono::milliseconds kBatchLockWait{120'000};

class BatchFolderLock {
public:
    // What a run says when it has to wait for another (the folder named).
    using WaitNotice = std::function<void(const QString&)>;

    // Takes the lock of `appDir` (which must exist), waiting up to `wait`; when another run
    // holds it, `notice` (if any) hears waitingMessage(appDir) once before the wait. Raises
    // K9Error naming the folder when another run still holds it after the wait.
    explicit BatchFolderLock(const QString& appDir, std::chrono::milliseconds wait = kBatchLockWait,
                             const WaitNotice& notice = {});
    ~BatchFolderLock();
    BatchFolderLock(const BatchFolderLock&) = delete;
    BatchFolderLock& operator=(const BatchFolderLock&) = delete;

    // The lock file inside the program folder.
    static QString fileIn(const QString& appDir);
    // "別の k9 batch の実行が … 終わるのを待っています" naming the folder.
    static QString waitingMessage(const QString& appDir);

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace k9
