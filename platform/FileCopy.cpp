#include "platform/FileCopy.h"

#include "platform/FileSystem.h"

#include <QFileInfo>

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

// A file that nobody may write is read-only, for the superuser too, as a
// read-only file is on Windows: the copy never replaces it.
bool isWriteProtected(const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Writes the whole source into a new temporary file in the target's folder
// and returns its name, or empty when anything failed (nothing is then left).
QByteArray writeTemporaryCopy(int source, const struct stat& status, const QByteArray& target)
{
    const int cut = target.lastIndexOf('/');
    QByteArray temporary = target.left(cut + 1) + ".brisolt-copy-XXXXXX";
    fs::FileDescriptor copy(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!copy.isOpen())
        return {};
    const bool complete = fs::copyContents(source, copy.get(), nullptr) &&
                          fs::copyAttributes(copy.get(), status) && ::fsync(copy.get()) == 0;
    if (copy.close() && complete)
        return temporary;
    ::unlink(temporary.constData());
    return {};
}

} // namespace

bool copyFileReplacing(const QString& source, const QString& target)
{
    const QString sourcePath = fs::absolutePath(source);
    QString targetPath = fs::absolutePath(target);
    if (sourcePath.isEmpty() || targetPath.isEmpty())
        return false;
    // A link at the target keeps linking: its file is the one replaced.
    const QFileInfo targetInfo(targetPath);
    if (targetInfo.isSymLink() && targetInfo.exists())
        targetPath = targetInfo.canonicalFilePath();

    fs::FileDescriptor from(::open(fs::native(sourcePath).constData(), O_RDONLY | O_CLOEXEC));
    struct stat sourceStatus;
    if (!from.isOpen() || ::fstat(from.get(), &sourceStatus) != 0 || !S_ISREG(sourceStatus.st_mode))
        return false;
    const QByteArray to = fs::native(targetPath);
    struct stat targetStatus;
    if (::stat(to.constData(), &targetStatus) == 0 &&
        (!S_ISREG(targetStatus.st_mode) || sameFile(sourceStatus, targetStatus) ||
         isWriteProtected(targetStatus)))
        return false;

    const QByteArray temporary = writeTemporaryCopy(from.get(), sourceStatus, to);
    if (temporary.isEmpty())
        return false;
    if (::rename(temporary.constData(), to.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    fs::syncFolder(to.left(to.lastIndexOf('/') + 1));
    return true;
}

} // namespace platform
