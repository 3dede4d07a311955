#pragma once

#include <QString>
#include <optional>

namespace platform {

// The running program's own file, never taken from the command line.
QString executablePath();

// The version compiled into the program as major, minor, release, build; none
// when the build gave no version.
struct FileVersion {
    quint16 major = 0, minor = 0, release = 0, build = 0;
};
std::optional<FileVersion> executableVersion();

// Test seam: stand-ins for the executable's path and version, so a test can
// give the program another name, folder or version without copying it.
namespace executableSeam {
void setPath(const QString& path);
void setVersion(std::optional<FileVersion> version);
void reset();
} // namespace executableSeam

} // namespace platform
