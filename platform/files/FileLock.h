#pragma once

#include "platform/files/FileSystem.h"

#include <QString>

namespace platform {

// Holds the exclusive advisory lock of a stored file for as long as it lives,
// so that two running copies of the program never read, change and rewrite
// the same file at once: each change is made on the file as the other left
// it. The file itself cannot carry the lock, as every save gives it a new
// inode; a hidden lock file beside it does (".NAME.lock"), and stays there.
// Waits while another process holds the lock. Where no lock can be had (a
// folder that cannot be written, a file system without locks) the work goes
// on unlocked, and the write itself then says what went wrong.
class FileLock {
public:
    explicit FileLock(const QString& path);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock file that stands for the stored file at the path.
    static QString lockPathOf(const QString& path);

private:
    fs::FileDescriptor m_lock;
};

} // namespace platform
