#pragma once

#include <QString>

namespace platform {

// Copies one file onto target, replacing a file already there. The copy is
// written beside the target under a temporary name, flushed to disk and then
// renamed over the target, so a failed or interrupted copy leaves the old
// target whole and never a half-written one. The copy keeps the source's
// permissions and modification time. False when the source is missing or not
// a file, the target is a folder or a write-protected file (no write bit for
// anyone), or both name the same file.
bool copyFileReplacing(const QString& source, const QString& target);

} // namespace platform
