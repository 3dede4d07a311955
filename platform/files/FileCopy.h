#pragma once

#include <QString>

namespace platform {

// Copies one file onto target. The copy is written in the target's folder
// without a name (or, where the file system cannot do that, under a hidden
// temporary name that tells its owner), flushed to disk, and only then given
// the target's name: a failed or interrupted copy never leaves a half-written
// file, and a crash leaves nothing behind. An item already at target, a file
// or a link (the link itself, never what it points to), goes to the trash
// just before the copy takes its name; when it cannot go, an error box says
// why and nothing is replaced. The copy keeps the source's permissions and
// modification time. False when the source is missing or not a plain file (a
// pipe, a socket or a device is refused before it is opened, so it never
// waits), the target is a folder, a special file or a write-protected file
// (no write bit for anyone), both name the same file, or the old item could
// not go to the trash.
bool copyFileReplacing(const QString& source, const QString& target);

} // namespace platform
