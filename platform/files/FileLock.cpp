#include "platform/files/FileLock.h"

#include "platform/files/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace platform {
namespace {

// Read and write for everyone the umask allows: copies started by other
// users of a shared folder must be able to take the same lock.
constexpr mode_t lockFileMode = 0666;

int lockedFile(const QString& path)
{
    // Opened without waiting and without following a link, so nothing
    // planted under the lock file's name can hold the program.
    const int fd = ::open(fs::native(FileLock::lockPathOf(path)).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, lockFileMode);
    if (fd < 0)
        return -1;
    int result;
    do
        result = ::flock(fd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    return fd;
}

} // namespace

FileLock::FileLock(const QString& path) : m_lock(lockedFile(path)) {}

QString FileLock::lockPathOf(const QString& path)
{
    const QString folder = extractFileDir(path);
    const QString hidden = QLatin1Char('.') + extractFileName(path) + QStringLiteral(".lock");
    return folder.isEmpty() ? hidden : includeTrailingPathDelimiter(folder) + hidden;
}

} // namespace platform
