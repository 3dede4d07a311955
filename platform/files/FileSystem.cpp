/*
 * Wraps the Linux calls the file operations need. These cover path conversion to the kernel's
 * bytes, renames that refuse to replace or that swap, and mount and attribute queries through
 * statx. They also cover recursive removal, folder listing, copying of contents and attributes,
 * and an owning descriptor. Failures come back as false, an empty listing or an unknown place, not
 * as exceptions.
 */
#include "platform/files/FileSystem.h"

#include "platform/files/FileNameText.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

QString absolutePath(const QString& path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QByteArray native(const QString& path)
{
    return encodeFileName(path);
}

bool entryExists(const QByteArray& path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0;
}

bool renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // File systems without the no-replace flag: check, then rename.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // Setting EEXIST gives callers the same errno the kernel's no-replace rename would have given.
    if (entryExists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

bool exchange(const QByteArray& a, const QByteArray& b)
{
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0;
}

bool isMountPoint(const QByteArray& path)
{
    struct statx status;
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status) != 0)
        return false;
    // The attribute counts only when the mask says the kernel reports it; otherwise the fallback
    // below decides.
    if (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        return status.stx_attributes & STATX_ATTR_MOUNT_ROOT;
    // Older kernels: another file system begins here.
    struct statx holder;
    // The parent is followed (flags 0). Only a change of device number shows a mount here, and
    // something that is not a folder is never a mount point.
    const QByteArray parent = path + "/..";
    return S_ISDIR(status.stx_mode) &&
           ::statx(AT_FDCWD, parent.constData(), 0, STATX_BASIC_STATS, &holder) == 0 &&
           (holder.stx_dev_major != status.stx_dev_major ||
            holder.stx_dev_minor != status.stx_dev_minor);
}

bool onOneMount(const QByteArray& a, const QByteArray& b)
{
    struct statx first, second;
    const unsigned mask = STATX_BASIC_STATS | STATX_MNT_ID;
    if (::statx(AT_FDCWD, a.constData(), AT_SYMLINK_NOFOLLOW, mask, &first) != 0 ||
        ::statx(AT_FDCWD, b.constData(), AT_SYMLINK_NOFOLLOW, mask, &second) != 0)
        return false;
    const bool sameDevice =
        first.stx_dev_major == second.stx_dev_major && first.stx_dev_minor == second.stx_dev_minor;
    // Mount ids are compared only when both stats returned one; otherwise equal devices are taken
    // as one mount.
    if (!(first.stx_mask & second.stx_mask & STATX_MNT_ID))
        return sameDevice;
    return sameDevice && first.stx_mnt_id == second.stx_mnt_id;
}

MountPlace mountPlaceOf(int fd)
{
    struct statx status;
    MountPlace place;
    // An empty path with AT_EMPTY_PATH stats the open descriptor itself; on failure the place
    // stays unknown.
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_MNT_ID,
                &status) != 0)
        return place;
    place.known = true;
    place.isTop = (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
                  (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    place.hasId = status.stx_mask & STATX_MNT_ID;
    place.id = status.stx_mnt_id;
    place.deviceMajor = status.stx_dev_major;
    place.deviceMinor = status.stx_dev_minor;
    return place;
}

bool isOnMount(const MountPlace& folder, const MountPlace& mount)
{
    if (!folder.known || folder.isTop || folder.deviceMajor != mount.deviceMajor ||
        folder.deviceMinor != mount.deviceMinor)
        return false;
    // When either side lacks a mount id, matching devices suffice.
    return !(folder.hasId && mount.hasId) || folder.id == mount.id;
}

bool isProtectedFromRemoval(const QByteArray& path)
{
    struct statx status;
    return ::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status) ==
               0 &&
           (status.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND));
}

bool removeTree(const QByteArray& path)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
        return ::unlink(path.constData()) == 0;
    // A read-only folder must open up before its entries can go.
    if ((status.st_mode & 0700) != 0700)
        ::chmod(path.constData(), (status.st_mode & 07777) | 0700);

    bool listed = false;
    bool removed = true;
    for (const QByteArray& name : entriesOf(path, listed))
        removed = removeTree(path + '/' + name) && removed;
    return listed && removed && ::rmdir(path.constData()) == 0;
}

namespace {

// Lists and closes the folder handle given.
QList<QByteArray> namesIn(DIR* handle, bool& listed)
{
    QList<QByteArray> names;
    // A null handle means the folder could not be opened: the list stays empty and listed is
    // false.
    listed = handle != nullptr;
    if (!handle)
        return names;
    while (const dirent* entry = ::readdir(handle)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(handle);
    return names;
}

} // namespace

QList<QByteArray> entriesOf(const QByteArray& folder, bool& listed)
{
    return namesIn(::opendir(folder.constData()), listed);
}

QList<QByteArray> entriesOf(int folder, bool& listed)
{
    // The listing owns what it opens: a second descriptor of the same folder.
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* handle = own >= 0 ? ::fdopendir(own) : nullptr;
    // When fdopendir fails, the new descriptor is still this function's to close; on success,
    // closedir in namesIn closes it.
    if (own >= 0 && !handle)
        ::close(own);
    return namesIn(handle, listed);
}

bool copyContents(int from, int to, const std::function<bool(qint64)>& copied)
{
    // Each 64 KiB block is written out in full, across short writes, before the callback hears its
    // size.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer + written, size_t(got - written));
            if (put < 0 && errno == EINTR)
                continue;
            // A write of zero bytes counts as failure instead of being retried forever.
            if (put <= 0)
                return false;
            written += put;
        }
        if (copied && !copied(got))
            return false;
    }
}

bool isWriteProtected(const struct stat& status)
{
    // All three write bits must be clear, and only regular files count.
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool copyAttributes(int fd, const struct stat& source)
{
    const timespec times[2] = {source.st_atim, source.st_mtim};
    // The mode keeps the setuid, setgid and sticky bits; if fchmod fails, the times are not set.
    return ::fchmod(fd, source.st_mode & 07777) == 0 && ::futimens(fd, times) == 0;
}

void syncFolder(const QByteArray& folder)
{
    FileDescriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Nothing is reported: a failed open or fsync goes unnoticed, and fd closes the descriptor
    // when it goes.
    if (fd.isOpen())
        ::fsync(fd.get());
}

FileDescriptor::~FileDescriptor()
{
    close();
}

bool FileDescriptor::close()
{
    if (m_fd < 0)
        return true;
    const bool closed = ::close(m_fd) == 0;
    // The descriptor is forgotten even when close fails, so it is never closed twice; the
    // destructor ignores the result.
    m_fd = -1;
    return closed;
}

} // namespace platform::fs
