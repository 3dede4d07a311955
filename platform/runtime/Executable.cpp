#include "platform/runtime/Executable.h"

#include "platform/files/FileNameText.h"

#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct Overrides {
    std::optional<QString> path;
    std::optional<std::optional<FileVersion>> version;
};

Overrides& overrides()
{
    static Overrides state;
    return state;
}

std::optional<FileVersion> compiledVersion()
{
#ifdef BRISOLT_VERSION
    const QStringList parts = QStringLiteral(BRISOLT_VERSION).split(QLatin1Char('.'));
    FileVersion version;
    quint16* fields[] = {&version.major, &version.minor, &version.release, &version.build};
    // Missing fields stay 0, parts past the fourth are ignored, and a part that is not a number
    // gives 0: "2.5.x" becomes 2.5.0.0.
    for (int i = 0; i < parts.size() && i < 4; ++i)
        *fields[i] = parts[i].toUShort();
    return version;
#else
    return std::nullopt;
#endif
}

// The kernel's link to the running file, read as the bytes it holds: Qt's
// own answer passes through a UTF-8 decoding that gives nothing at all for a
// folder whose name is not valid UTF-8.
QString runningFilePath()
{
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", target.data(), size_t(target.size()));
        if (length < 0)
            return QString();
        // readlink silently cuts a target longer than the buffer, so a result that fills it may be
        // cut; the buffer doubles (256, 512, ...) until the length falls short.
        if (length < target.size())
            return decodeFileName(target.left(length).constData());
        target.resize(target.size() * 2);
    }
}

} // namespace

QString executablePath()
{
    if (overrides().path)
        return *overrides().path;
    return runningFilePath();
}

std::optional<QDateTime> executableLastWritten()
{
    const QString path = executablePath();
    struct stat status;
    if (path.isEmpty() || ::stat(encodeFileName(path).constData(), &status) != 0 ||
        S_ISDIR(status.st_mode))
        return std::nullopt;
    // Sub-millisecond time is dropped: 10 s plus 999999999 ns gives 10999 ms.
    const qint64 milliseconds =
        qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(milliseconds);
}

std::optional<FileVersion> executableVersion()
{
    if (overrides().version)
        return *overrides().version;
    return compiledVersion();
}

namespace executableSeam {
void setPath(const QString& path)
{
    overrides().path = path;
}
void setVersion(std::optional<FileVersion> version)
{
    overrides().version = version;
}
void reset()
{
    overrides() = Overrides{};
}
} // namespace executableSeam

} // namespace platform
