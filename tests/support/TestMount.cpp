/*
 * Wraps Linux mount calls for tests. The factories build a TestMount on a folder, and the private
 * mount() stores a failure message instead of throwing. The destructor detaches the mount only
 * when nothing failed. A move empties the source's folder, so only the object moved into unmounts.
 */
#include "TestMount.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>
#include <utility>

TestMount TestMount::tmpfs(const QString& folder, const char* size)
{
    TestMount mount(folder);
    // Builds options such as "mode=0755,size=256k"; nosuid and nodev keep set-user-ID files and
    // device files inert on the new disk.
    mount.mount("tmpfs", "tmpfs", MS_NOSUID | MS_NODEV,
                QByteArray("mode=0755,size=").append(size).constData());
    return mount;
}

TestMount TestMount::readOnlyView(const QString& folder)
{
    // The folder is bound onto itself first and then remounted read-only, as a bind mount takes
    // the read-only flag only on a remount.
    TestMount mount = view(folder, folder);
    if (mount.mounted())
        mount.makeReadOnly();
    return mount;
}

TestMount TestMount::view(const QString& source, const QString& folder)
{
    TestMount mount(folder);
    mount.mount(QFile::encodeName(source).constData(), nullptr, MS_BIND, nullptr);
    return mount;
}

TestMount::TestMount(TestMount&& other) noexcept
    : m_folder(std::exchange(other.m_folder, {})), m_failure(std::move(other.m_failure))
{
}

TestMount::~TestMount()
{
    // A moved-from object has an empty folder and skips this step. MNT_DETACH detaches the mount
    // even while files on it are still open.
    if (!m_folder.isEmpty() && mounted())
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool TestMount::makeReadOnly()
{
    // A remount of this one mount point's flags; the file system stays
    // writable through its other mounts.
    if (::mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr,
                MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
        return true;
    m_failure = QStringLiteral("cannot make %1 read-only: %2")
                    .arg(m_folder, QString::fromLocal8Bit(std::strerror(errno)));
    ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    return false;
}

void TestMount::mount(const char* source, const char* type, unsigned long flags,
                      const char* options)
{
    // Without the superuser, no mount is tried; the message alone marks the failure.
    if (::geteuid() != 0) {
        m_failure = QStringLiteral("mounting a file system needs the superuser");
        return;
    }
    if (::mount(source, QFile::encodeName(m_folder).constData(), type, flags, options) != 0)
        m_failure = QStringLiteral("cannot mount on %1: %2")
                        .arg(m_folder, QString::fromLocal8Bit(std::strerror(errno)));
}
