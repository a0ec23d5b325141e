// SPDX-License-Identifier: GPL-3.0-or-later
// Output files written to a temporary name beside the target and renamed into place after a
// checked close (POSIX calls, so that every failure keeps its cause for the message).
#include "store/outputfile.h"

#include "store/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace k9 {
namespace {

// Bytes collected before they go to the disk in one write.
constexpr qint64 kBufferBytes = 64 * 1024;
// Tries for a temporary name no other file carries.
constexpr int kNameTries = 20;

// The cause of a failed call, in the words the user reads.
QString reasonOf(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("ディスクの空き容量が足りません。");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("ディスクの使用量の上限を超えました。");
#endif
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます。");
    case EACCES:
    case EPERM:
        return QStringLiteral("書き込む権限がありません。");
    case EROFS:
        return QStringLiteral("読み取り専用の場所です。");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("フォルダがありません。");
    case EIO:
        return QStringLiteral("入出力エラーが発生しました。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    default:
        break;
    }
    return QStringLiteral("書き込みに失敗しました（エラー番号 %1）。").arg(error);
}

// A write-only device over a file descriptor: it keeps the errno of the first failed write,
// and once a write failed every later one fails too, so a writer that does not look at the
// results still leaves the failure for commit() to find.
class FdDevice : public QIODevice {
public:
    explicit FdDevice(int fd) : m_fd(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~FdDevice() override {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int failure() const { return m_errno; }
    bool finished() const { return m_fd < 0; }
    // Writes what is collected; false (the cause kept) on a failure.
    bool drain() {
        qint64 done = 0;
        while (m_errno == 0 && done < m_pending.size()) {
            const ssize_t n =
                ::write(m_fd, m_pending.constData() + done, static_cast<size_t>(m_pending.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                m_errno = n < 0 ? errno : EIO;
            else
                done += n;
        }
        m_pending.clear();
        return m_errno == 0;
    }
    // Syncs and closes the descriptor; false (the cause kept) on a failure.
    bool finish() {
        if (!drain())
            return false;
        if (::fsync(m_fd) != 0 && errno != EINVAL)
            m_errno = errno;
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0 && m_errno == 0)
            m_errno = errno;
        return m_errno == 0;
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (m_errno != 0 || m_fd < 0)
            return -1;
        m_pending.append(data, size);
        if (m_pending.size() >= kBufferBytes && !drain())
            return -1;
        return size;
    }

private:
    int m_fd = -1;
    int m_errno = 0;
    QByteArray m_pending;
};

int createTemp(const QString& target, QString* path) {
    const QFileInfo info(target);
    for (int i = 0; i < kNameTries; ++i) {
        const QString name =
            QStringLiteral(".%1.%2.k9tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
        *path = info.dir().filePath(name);
        const int fd =
            ::open(QFile::encodeName(*path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

QString fileWriteMessage(const QString& file, const QString& reason) {
    QString text = QStringLiteral("ファイル「%1」に書き込めません。").arg(QDir::toNativeSeparators(file));
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

void checkOutputTarget(const QString& file) {
    if (file.isEmpty())
        throw K9Error(QStringLiteral("書き込むファイルの名前がありません。"));
    const QFileInfo info(file);
    if (info.exists() && !info.isFile())
        throw K9Error(fileWriteMessage(
            file, info.isDir()
                      ? QStringLiteral("同じ名前のフォルダがあります。")
                      : QStringLiteral(
                            "通常のファイルではありません（装置や特殊なファイルには書き込めません）。")));
    if (!info.dir().exists())
        throw K9Error(fileWriteMessage(file, QStringLiteral("フォルダ「%1」がありません。")
                                                 .arg(QDir::toNativeSeparators(info.absolutePath()))));
}

OutputFile::OutputFile(const QString& target) : m_target(target), m_real(target) {
    checkOutputTarget(target);
    // A link is followed: the file it names is the one replaced.
    const QFileInfo info(target);
    if (info.isSymLink() && info.exists())
        m_real = info.canonicalFilePath();
    const int fd = createTemp(m_real, &m_temp);
    if (fd < 0) {
        const int error = errno;
        m_temp.clear();
        throw K9Error(fileWriteMessage(target, reasonOf(error)));
    }
    m_file = std::make_unique<FdDevice>(fd);
}

OutputFile::~OutputFile() {
    if (!m_committed)
        discard();
}

void OutputFile::discard() {
    m_file.reset();
    if (!m_temp.isEmpty())
        ::unlink(QFile::encodeName(m_temp).constData());
    m_temp.clear();
}

QIODevice& OutputFile::device() {
    return *m_file;
}

void OutputFile::write(const QByteArray& bytes) {
    if (m_file->write(bytes) != bytes.size())
        fail(reasonOf(static_cast<FdDevice&>(*m_file).failure()));
}

QString OutputFile::tempPath() {
    auto& dev = static_cast<FdDevice&>(*m_file);
    if (!dev.finished() && !dev.finish())
        fail(reasonOf(dev.failure()));
    m_byPath = true;
    return m_temp;
}

void OutputFile::fail(const QString& reason) {
    discard();
    throw K9Error(fileWriteMessage(m_target, reason));
}

void OutputFile::finish() {
    if (m_finished)
        return;
    auto& dev = static_cast<FdDevice&>(*m_file);
    if (!dev.finished() && !dev.finish())
        fail(reasonOf(dev.failure()));
    // A writer that wrote by path: sync what it wrote (its own close may not have been
    // checked).
    if (m_byPath) {
        const int fd = ::open(QFile::encodeName(m_temp).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            fail(reasonOf(errno));
        const int synced = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
        ::close(fd);
        if (synced != 0)
            fail(reasonOf(synced));
    }
    m_finished = true;
}

void OutputFile::commit() {
    finish();
    // The target keeps its permissions; a new file gets the default ones (the temporary
    // file was made with them).
    struct stat old {};
    const QByteArray target = QFile::encodeName(m_real);
    if (::stat(target.constData(), &old) == 0)
        ::chmod(QFile::encodeName(m_temp).constData(), old.st_mode & 07777);
    if (::rename(QFile::encodeName(m_temp).constData(), target.constData()) != 0)
        fail(reasonOf(errno));
    m_committed = true;
    m_file.reset();
}

void writeOutputFile(const QString& file, const QByteArray& bytes) {
    OutputFile out(file);
    out.write(bytes);
    out.commit();
}

} // namespace k9
