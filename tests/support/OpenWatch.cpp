/*
 * Registers for fanotify permission events on a path's opens and answers each one from a worker
 * thread. Each open waits until the look has run and an allow is written; the destructor wakes the
 * thread through an eventfd, joins it, then closes both descriptors.
 */
#include "OpenWatch.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <unistd.h>

OpenWatch::OpenWatch(const QString& path, std::function<void()> look) : m_look(std::move(look))
{
    // Permission events such as FAN_OPEN_PERM require the content notification class.
    m_notices = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    if (m_notices < 0 || ::fanotify_mark(m_notices, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD,
                                         QFile::encodeName(path).constData()) != 0) {
        m_failure = QStringLiteral("no hold on the opening of %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Used only to wake the worker's poll so it can return.
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    m_thread = std::thread([this] { answerOpens(); });
}

OpenWatch::~OpenWatch()
{
    if (m_thread.joinable()) {
        const quint64 one = 1;
        (void)!::write(m_stop, &one, sizeof one);
        m_thread.join();
    }
    if (m_stop >= 0)
        ::close(m_stop);
    // Closing lets through any open still held.
    if (m_notices >= 0)
        ::close(m_notices);
}

void OpenWatch::answerOpens()
{
    alignas(fanotify_event_metadata) char buffer[4096];
    for (;;) {
        pollfd waiting[] = {{m_notices, POLLIN, 0}, {m_stop, POLLIN, 0}};
        if (::poll(waiting, 2, -1) < 0 && errno != EINTR)
            return;
        // A stop request ends the loop even when notices are also waiting.
        if (waiting[1].revents)
            return;
        if (!waiting[0].revents)
            continue;
        ssize_t length = ::read(m_notices, buffer, sizeof buffer);
        auto* notice = reinterpret_cast<fanotify_event_metadata*>(buffer);
        for (; FAN_EVENT_OK(notice, length); notice = FAN_EVENT_NEXT(notice, length)) {
            if (notice->mask & FAN_OPEN_PERM) {
                // The look runs before the allow is written, so the opening thread stays blocked
                // inside its open for the whole look.
                m_look();
                ++m_opens;
                const fanotify_response allow{notice->fd, FAN_ALLOW};
                (void)!::write(m_notices, &allow, sizeof allow);
            }
            // Each notice carries its own descriptor for the opened file, which must be closed
            // whether or not it was a permission event.
            if (notice->fd >= 0)
                ::close(notice->fd);
        }
    }
}
