/*
 * Reports the program's path and version, each from a test override when one is set, otherwise
 * from Qt or from the version compiled in.
 */
#include "platform/Executable.h"

#include <QCoreApplication>
#include <QStringList>

namespace platform {
namespace {

struct Overrides {
    std::optional<QString> path;
    // The outer optional tells whether a test set a version; the inner one is that version, which
    // may itself be none.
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
    // "2.5" fills major 2 and minor 5 and leaves release and build at 0. Parts past the fourth are
    // ignored, and a part that is not a number gives 0.
    const QStringList parts = QStringLiteral(BRISOLT_VERSION).split(QLatin1Char('.'));
    FileVersion version;
    quint16* fields[] = {&version.major, &version.minor, &version.release, &version.build};
    for (int i = 0; i < parts.size() && i < 4; ++i)
        *fields[i] = parts[i].toUShort();
    return version;
#else
    return std::nullopt;
#endif
}

} // namespace

QString executablePath()
{
    if (overrides().path)
        return *overrides().path;
    return QCoreApplication::applicationFilePath();
}

std::optional<FileVersion> executableVersion()
{
    if (overrides().version)
        return *overrides().version;
    return compiledVersion();
}

namespace executableSeam {
void setPath(const QString& path) { overrides().path = path; }
void setVersion(std::optional<FileVersion> version) { overrides().version = version; }
// Clears the path and version overrides together.
void reset() { overrides() = Overrides{}; }
} // namespace executableSeam

} // namespace platform
