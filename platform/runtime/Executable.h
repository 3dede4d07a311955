#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace platform {

// The running program's own file, never taken from the command line. Its
// bytes are mapped to text as every file name is (decodeFileName), so a
// folder whose name is not valid UTF-8 still gives its path, its undecodable
// bytes standing out; empty when the system cannot tell it.
QString executablePath();

// When the executable's file (links followed) was last written, in local
// time; nothing when that cannot be had or the path names a folder.
std::optional<QDateTime> executableLastWritten();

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
