#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

struct stat;

// Small pieces of the POSIX file interface shared by the shell file operations.
namespace platform::fs {

// The path made absolute against the current folder and cleaned: no "." or
// ".." parts, no trailing slash. Empty stays empty.
QString absolutePath(const QString& path);

// The bytes the kernel knows the path by; a name's undecodable bytes (see
// decodeFileName) are its own bytes again.
QByteArray native(const QString& path);

// True when something (a dangling link included) is at the path.
bool entryExists(const QByteArray& path);

// Moves from onto to only when nothing is at to yet; false otherwise, with errno set.
bool renameNoReplace(const QByteArray& from, const QByteArray& to);

// Removes a file, link or whole folder tree without following links.
bool removeTree(const QByteArray& path);

// The names in a folder, "." and ".." left out; listed tells whether the
// folder could be read at all.
QList<QByteArray> entriesOf(const QByteArray& folder, bool& listed);

// Flushes a folder's entries to disk, so a rename into it survives a crash.
void syncFolder(const QByteArray& folder);

// Copies the bytes of one open file into another. After each block, `copied`
// hears the size of that block and may answer false to stop. False on a read
// or write error, or when stopped.
bool copyContents(int from, int to, const std::function<bool(qint64 copied)>& copied);

// Gives an open file the permissions and times of the status given.
bool copyAttributes(int fd, const struct stat& source);

// Owns an open file descriptor and closes it when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now, reporting whether the last writes reached the file.
    bool close();

private:
    int m_fd;
};

} // namespace platform::fs
