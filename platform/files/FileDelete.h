#pragma once

#include <QString>

namespace platform {

// Removes one file (a link itself, never what it points to); true when removed.
// A folder is never removed.
bool deleteFile(const QString& path);

} // namespace platform
