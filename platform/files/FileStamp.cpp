#include "platform/files/FileStamp.h"

#include "platform/files/FileSystem.h"

#include <sys/stat.h>

namespace platform {

FileStamp::FileStamp(const struct stat& status)
    : m_device(status.st_dev), m_inode(status.st_ino), m_size(status.st_size),
      m_modified{status.st_mtim.tv_sec, status.st_mtim.tv_nsec},
      m_changed{status.st_ctim.tv_sec, status.st_ctim.tv_nsec}
{
}

bool FileStamp::isAt(const QString& path) const
{
    struct stat status;
    return m_size >= 0 && ::lstat(fs::native(fs::absolutePath(path)).constData(), &status) == 0 &&
           FileStamp(status) == *this;
}

bool FileStamp::operator==(const FileStamp& other) const
{
    return m_device == other.m_device && m_inode == other.m_inode && m_size == other.m_size &&
           m_modified[0] == other.m_modified[0] && m_modified[1] == other.m_modified[1] &&
           m_changed[0] == other.m_changed[0] && m_changed[1] == other.m_changed[1];
}

} // namespace platform
