#include "platform/files/FileCopy.h"

#include "platform/files/FileNameText.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TemporaryItems.h"

#include <cerrno>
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

ino_t inodeAt(const QByteArray& path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 ? status.st_ino : 0;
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
        // Only the copy itself, never an item that came to stand under its name.
        if (!m_name.isEmpty() && (m_inode == 0 || inodeAt(m_name) == m_inode))
            ::unlink(m_name.constData());
    }

    // Writes the whole source, its permissions and times, through to the disk.
    bool write(int source, const struct stat& status)
    {
        struct stat written;
        if (!m_file.isOpen() || !fs::copyContents(source, m_file.get(), nullptr) ||
            !fs::copyAttributes(m_file.get(), status) || ::fsync(m_file.get()) != 0 ||
            ::fstat(m_file.get(), &written) != 0)
            return false;
        m_inode = written.st_ino;
        return true;
    }

    // Names the finished copy with a hidden name of an item put aside beside
    // target, from where it takes target's place in one step.
    bool nameBeside(const QByteArray& target)
    {
        const QByteArray folder = target.left(target.lastIndexOf('/'));
        const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray aside = asideItemName(folder, name);
            const bool named = m_name.isEmpty()
                                   ? ::linkat(AT_FDCWD, self.constData(), AT_FDCWD,
                                              aside.constData(), AT_SYMLINK_FOLLOW) == 0
                                   : fs::renameNoReplace(m_name, aside);
            if (named) {
                m_name = aside;
                return m_file.close();
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    const QByteArray& name() const { return m_name; }
    ino_t inode() const { return m_inode; }
    // The copy now stands under another name: nothing to clear away.
    void placed() { m_name.clear(); }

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
    ino_t m_inode = 0;
};

// Where a file system cannot swap two names: the old item goes first, then
// the copy takes the free name. Between the two the name is empty; a crash
// there leaves the copy under its hidden name, for a later cleanup.
bool replaceInTwoSteps(PendingCopy& copy, const QString& targetPath,
                       const DisposeOfReplaced& dispose)
{
    if (!dispose(targetPath, targetPath) ||
        !fs::renameNoReplace(copy.name(), fs::native(targetPath)))
        return false;
    copy.placed();
    return true;
}

// The copy, named beside the target, takes its name: in one step where
// nothing stands there, else by swapping places with the item there, which
// comes out under the copy's hidden name, a name that tells where it came
// from. That item is handed to dispose; when it cannot go, the two swap back
// and the old item is checked to stand in its place again. Whatever stands
// at the target when the copy comes to take it is what gets replaced: an
// item that appeared during the copy, or none when the old one went meanwhile.
void takeTargetName(PendingCopy& copy, const QString& targetPath, const DisposeOfReplaced& dispose,
                    FileCopyResult& result)
{
    const QByteArray target = fs::native(targetPath);
    const QByteArray aside = copy.name();
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (fs::renameNoReplace(aside, target))
            break;
        if (errno != EEXIST)
            return;
        if (!fs::exchange(aside, target)) {
            if (errno == ENOENT)
                continue; // gone meanwhile: the name is free again
            if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
                result.copied = replaceInTwoSteps(copy, targetPath, dispose);
            return;
        }
        struct stat old;
        const bool replaceable = ::lstat(aside.constData(), &old) == 0 && canBeReplaced(old);
        if (replaceable && dispose(decodeFileName(aside.constData()), targetPath))
            break;
        // Undone before anyone hears of it.
        if (!fs::exchange(aside, target) || inodeAt(target) != old.st_ino) {
            result.copied = inodeAt(target) == copy.inode();
            if (inodeAt(aside) == old.st_ino)
                result.replacedLeftAt = decodeFileName(aside.constData());
            copy.placed(); // whatever stands there now stays
        }
        return;
    }
    copy.placed();
    result.copied = true;
}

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
    // copy never writes through it to a file elsewhere. Checked again when
    // the copy takes the name, for an item that came meanwhile.
    struct stat targetStatus;
    if (::lstat(to.constData(), &targetStatus) == 0 &&
        (!canBeReplaced(targetStatus) || sameFile(sourceStatus, targetStatus)))
        return result;

    const QByteArray folder = to.left(to.lastIndexOf('/') + 1);
    PendingCopy copy(folder);
    if (!copy.write(input.get(), sourceStatus) || !copy.nameBeside(to))
        return result;
    takeTargetName(copy, targetPath, dispose, result);
    if (!result.copied)
        return result;
    fs::syncFolder(folder);
    result.source = FileStamp(sourceStatus);
    return result;
}

} // namespace platform
