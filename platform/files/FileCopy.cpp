#include "platform/files/FileCopy.h"

#include "platform/files/FileSystem.h"
#include "platform/files/TemporaryItems.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Only a file or a link is ever replaced; a folder, a special file or a
// write-protected file stays.
bool canBeReplaced(const struct stat& status)
{
    return (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) && !fs::isWriteProtected(status);
}

// The source, opened only once it is known to be a plain file: opening a pipe
// would wait for a writer. Not blocking, should it turn into one meanwhile.
// The open file, or -1.
int openPlainFile(const QByteArray& path, struct stat& status)
{
    struct stat named;
    if (::stat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return -1;
    const int file = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return -1;
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && sameFile(status, named))
        return file;
    ::close(file);
    return -1;
}

// A copy being written in a folder. Without a name where the file system
// allows it, so nothing of it outlives a crash; else under a hidden name
// that tells its owner, for a later write into the folder to clear away.
class PendingCopy {
public:
    explicit PendingCopy(const QByteArray& folder) : m_file(create(folder, m_name)) {}
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;
    ~PendingCopy()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // Writes the whole source, its permissions and times, through to the disk.
    bool write(int source, const struct stat& status)
    {
        return m_file.isOpen() && fs::copyContents(source, m_file.get(), nullptr) &&
               fs::copyAttributes(m_file.get(), status) && ::fsync(m_file.get()) == 0;
    }

    // Gives the finished copy its name, where nothing may stand any more.
    bool place(const QByteArray& target)
    {
        if (m_name.isEmpty()) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.get());
            return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(),
                            AT_SYMLINK_FOLLOW) == 0 &&
                   m_file.close();
        }
        if (!m_file.close() || !fs::renameNoReplace(m_name, target))
            return false;
        m_name.clear();
        return true;
    }

private:
    static int create(const QByteArray& folder, QByteArray& name)
    {
        const int unnamed = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (unnamed >= 0)
            return unnamed;
        name = temporaryItemTemplate(folder, TemporaryKind::Copy);
        const int named = ::mkostemp(name.data(), O_CLOEXEC);
        if (named < 0)
            name.clear();
        return named;
    }

    QByteArray m_name; // empty while the copy has no name
    fs::FileDescriptor m_file;
};

} // namespace

FileCopyResult copyFileReplacing(const QString& source, const QString& target,
                                 const DisposeOfReplaced& dispose)
{
    FileCopyResult result;
    const QString targetPath = fs::absolutePath(target);
    const QByteArray from = fs::native(fs::absolutePath(source));
    const QByteArray to = fs::native(targetPath);
    if (from.isEmpty() || to.isEmpty())
        return result;
    struct stat sourceStatus;
    const fs::FileDescriptor input(openPlainFile(from, sourceStatus));
    if (!input.isOpen())
        return result;
    // The entry itself: a link in the folder is what gets replaced, so a
    // copy never writes through it to a file elsewhere.
    struct stat targetStatus;
    const bool replacing = ::lstat(to.constData(), &targetStatus) == 0;
    if (replacing && (!canBeReplaced(targetStatus) || sameFile(sourceStatus, targetStatus)))
        return result;

    const QByteArray folder = to.left(to.lastIndexOf('/') + 1);
    PendingCopy copy(folder);
    if (!copy.write(input.get(), sourceStatus))
        return result;
    if (replacing && !dispose(targetPath, targetPath))
        return result;
    if (!copy.place(to))
        return result;
    fs::syncFolder(folder);
    result.copied = true;
    result.source = FileStamp(sourceStatus);
    return result;
}

} // namespace platform
