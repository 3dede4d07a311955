/*
 * Records an entry's identity and state from a struct stat, and compares two such records. isAt
 * stats the path again without following links and asks describes whether the fresh stamp matches.
 * A default stamp is unknown and never matches anything.
 */
#include "platform/files/FileStamp.h"

#include "platform/files/FileSystem.h"

#include <sys/stat.h>

namespace platform {

FileStamp::FileStamp(const struct stat& status)
    : m_known(true), m_device(status.st_dev), m_inode(status.st_ino),
      m_kind(status.st_mode & S_IFMT), m_size(status.st_size),
      m_modified{status.st_mtim.tv_sec, status.st_mtim.tv_nsec}, m_changed{status.st_ctim.tv_sec,
                                                                           status.st_ctim.tv_nsec}
{
}

bool FileStamp::describes(const FileStamp& now) const
{
    if (!m_known || !now.m_known || m_device != now.m_device || m_inode != now.m_inode ||
        m_kind != now.m_kind)
        return false;
    // Times are compared to the nanosecond, so a write within the same second still shows.
    return m_kind == S_IFDIR ||
           (m_size == now.m_size && m_modified[0] == now.m_modified[0] &&
            m_modified[1] == now.m_modified[1] && m_changed[0] == now.m_changed[0] &&
            m_changed[1] == now.m_changed[1]);
}

bool FileStamp::isAt(const QString& path) const
{
    struct stat status;
    return ::lstat(fs::native(fs::absolutePath(path)).constData(), &status) == 0 &&
           describes(FileStamp(status));
}

} // namespace platform
