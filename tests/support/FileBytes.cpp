/*
 * Test helpers that write or read a file's whole content, by a QString path through QFile or by
 * raw native bytes through POSIX calls; a write that fails or comes up short fails the running
 * test.
 */
#include "tests/support/FileBytes.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

void storeAt(const QByteArray& nativePath, const QByteArray& bytes)
{
    // The native path goes to open() unchanged, so names that are not valid UTF-8 reach the file
    // system as given.
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << nativePath.toStdString();
    const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
    ASSERT_EQ(written, ssize_t(bytes.size())) << nativePath.toStdString();
}

QByteArray stored(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray storedAt(const QByteArray& nativePath)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path names a pipe.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return "<missing>";
    QByteArray content;
    struct stat status {};
    // Only a regular file is read; a pipe or any other kind of file gives "<missing>".
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            content.append(buffer, got);
    } else {
        content = "<missing>";
    }
    ::close(fd);
    return content;
}
