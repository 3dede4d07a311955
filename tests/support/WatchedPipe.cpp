#include "WatchedPipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WatchedPipe::WatchedPipe(const QByteArray& path) : m_path(path)
{
    m_made = ::mkfifo(path.constData(), 0644) == 0;
    if (!m_made)
        return;
    m_writer = std::thread([this] {
        // Blocks until some reader opens the pipe.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            if (!m_released)
                m_opened = true;
            ::close(fd);
        }
    });
}

void WatchedPipe::release()
{
    if (!m_made || m_released)
        return;
    m_released = true;
    // Our own reader lets a writer that still waits through.
    const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    m_writer.join();
    if (fd >= 0)
        ::close(fd);
}

bool WatchedPipe::opened()
{
    release();
    return m_opened;
}

WatchedPipe::~WatchedPipe()
{
    release();
}
