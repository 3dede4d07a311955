#pragma once

#include "platform/files/FileStamp.h"

#include <QString>

namespace platform {

// Removes one file (a link itself, never what it points to); true when removed.
// A folder is never removed.
bool deleteFile(const QString& path);

enum class StampedDeletion { Deleted, Changed, Failed };

// Removes the file at path only while it is still the one stamped: the same
// file, unchanged. Another file under that name, or this one written to
// since, stays where it is (Changed).
StampedDeletion deleteFileIfUnchanged(const QString& path, const FileStamp& stamp);

} // namespace platform
