// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program writes an output file (reports, CSV files, spreadsheets, PDF,
// footnotes): the content goes to a temporary file beside the target, every write and the
// close are checked and the file is synced to disk, and only then is it renamed over the
// target. A write that fails anywhere leaves the target as it was (or absent), removes the
// temporary file and raises K9Error with a Japanese message naming the file; it never
// reports success.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

namespace k9 {

// "ファイル「F」に書き込めません。" and, when known, the reason on a second line.
QString fileWriteMessage(const QString& file, const QString& reason = QString());

// A target that cannot be written to at all: a folder, a device or another special file,
// or a name in a folder that does not exist. Raises K9Error naming the file; returns
// quietly for an existing regular file or a new name in an existing folder.
void checkOutputTarget(const QString& file);

// One output file being written. The constructor checks the target (checkOutputTarget) and
// creates the temporary file in the target's folder; the writer fills it through device()
// or, for a library that writes by path, through tempPath(). commit() puts it in place.
// Destroying an OutputFile that was not committed removes the temporary file.
class OutputFile {
public:
    explicit OutputFile(const QString& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const QString& target() const { return m_target; }
    // The temporary file, open for writing.
    QIODevice& device();
    // Writes all of `bytes` to device(); raises K9Error when the device takes fewer.
    void write(const QByteArray& bytes);
    // The temporary file's path for a writer that opens the file by name itself (it is
    // closed here first); after such a writer, commit() reopens it to sync it to disk.
    QString tempPath();
    // Flushes, syncs and closes the temporary file, checking each step; raises K9Error (the
    // temporary file removed) on a failure. Files that are replaced together are each
    // finished before the first is committed.
    void finish();
    // finish(), then keeps the target's
    // permissions (or the default ones for a new file) and renames it over the target.
    // Raises K9Error (the temporary file removed, the target unchanged) on any failure.
    void commit();
    // Marks the file as failed with `reason`: commit() then raises, and the temporary file
    // is removed. For writers that report an error after writing through device().
    [[noreturn]] void fail(const QString& reason);

private:
    void discard();

    QString m_target;
    QString m_real; // the target, or the file a link as target names
    QString m_temp;
    std::unique_ptr<QIODevice> m_file;
    bool m_byPath = false;
    bool m_finished = false;
    bool m_committed = false;
};

// Writes `bytes` as the whole content of `file` through an OutputFile.
void writeOutputFile(const QString& file, const QByteArray& bytes);

} // namespace k9
