#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <sys/types.h>
#include <time.h>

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

// Swaps the items at a and b in one step; both must exist on one mount.
// False otherwise, with errno set, and nothing changed.
bool exchange(const QByteArray& a, const QByteArray& b);

// True when the folder at path is where a file system (or a second view of
// one) is mounted: it can be neither renamed nor removed.
bool isMountPoint(const QByteArray& path);

// True when a rename can carry an item from one path to the other: both lie
// on one mount. Two mounts of one file system are two places for rename.
bool onOneMount(const QByteArray& a, const QByteArray& b);

// Where a folder open at fd stands: its mount, and whether it is that
// mount's top.
struct MountPlace {
    bool known = false;
    bool isTop = false;
    bool hasId = false;
    quint64 id = 0;
    quint32 deviceMajor = 0;
    quint32 deviceMinor = 0;
};
MountPlace mountPlaceOf(int fd);

// True when the folder lies on the mount, below its top: what it holds is
// that mount's own, not another file system's nor another view's.
bool isOnMount(const MountPlace& folder, const MountPlace& mount);

// True when the item at path (not followed) is marked immutable or
// append-only: not even its owner can remove it, or empty it of entries.
bool isProtectedFromRemoval(const QByteArray& path);

// Removes a file, link or whole folder tree without following links.
bool removeTree(const QByteArray& path);

// The names in a folder, "." and ".." left out; listed tells whether the
// folder could be read at all.
QList<QByteArray> entriesOf(const QByteArray& folder, bool& listed);

// The names in the folder open at fd, as entriesOf; fd stays open.
QList<QByteArray> entriesOf(int folder, bool& listed);

// Flushes a folder's entries to disk, so a rename into it survives a crash.
void syncFolder(const QByteArray& folder);

// Copies the bytes of one open file into another. After each block, `copied`
// hears the size of that block and may answer false to stop. False on a read
// or write error, or when stopped.
bool copyContents(int from, int to, const std::function<bool(qint64 copied)>& copied);

// True for a regular file that nobody may write. It is read-only for the
// superuser too, as a read-only file is on Windows: nothing replaces it or
// writes into it.
bool isWriteProtected(const struct stat& status);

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
