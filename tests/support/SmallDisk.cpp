/*
 * Mounts a 256 KB tmpfs for each test in SetUp, skipping the test when the mount fails. fill()
 * then fills the disk through a hidden filler file.
 */
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString fillerName = QStringLiteral(".filler");

} // namespace

void SmallDisk::SetUp()
{
    ASSERT_TRUE(m_mountPoint.isValid());
    // Held in an optional, so the mount is made only after the temporary mount point is known to
    // be valid.
    m_disk.emplace(TestMount::tmpfs(m_mountPoint.path(), "256k"));
    if (!m_disk->mounted())
        GTEST_SKIP() << "a full disk is made by mounting a small tmpfs: "
                     << m_disk->failure().toStdString();
}

QString SmallDisk::onDisk(const QString& name) const
{
    return QDir(m_mountPoint.path()).filePath(name);
}

void SmallDisk::fill(qint64 room) const
{
    const QByteArray filler = QFile::encodeName(onDisk(fillerName));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const QByteArray block(4096, 'f');
    // 4096-byte blocks are written until write fails or writes nothing; on a full disk errno is
    // then ENOSPC.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    const int full = errno;
    // Seeking to the end gives the filler's final size, that is, the bytes that fitted.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    ASSERT_EQ(full, ENOSPC);
    ASSERT_GE(size, room) << "the disk is too small to give back that much room";
    // Shortens the filler by room bytes: with 262144 bytes written and room 1000, it is cut to
    // 261144.
    ASSERT_EQ(::truncate(filler.constData(), size - room), 0) << std::strerror(errno);
}
