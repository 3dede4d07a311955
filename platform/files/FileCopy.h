#pragma once

#include "platform/files/FileStamp.h"

#include <QString>

#include <functional>

namespace platform {

// Sends away an item that a copy has just taken the place of. The item lies
// at aside and came from original (the copy's target). True once it went;
// false, with the item left at aside as it was, when it could not go.
using DisposeOfReplaced = std::function<bool(const QString& aside, const QString& original)>;

struct FileCopyResult {
    bool copied = false; // the copy stands at the target
    FileStamp source;    // the file the copy read, when copied
    // Set when an item replaced could neither go nor be put back in its
    // place: where it lies now, the copy standing in its place.
    QString replacedLeftAt;
};

// Copies one file onto target. The copy is written in the target's folder
// without a name (or, where the file system cannot do that, under a hidden
// temporary name that tells its owner), flushed to disk, and only then given
// the target's name: a failed or interrupted copy never leaves a half-written
// file. An item already at target, a file or a link (the link itself, never
// what it points to), is handed to dispose once the copy is complete; when
// it cannot go, nothing is replaced. The copy keeps the source's permissions
// and modification time. Not copied when the source is missing or not a
// plain file (a pipe, a socket or a device is refused before it is opened,
// so it never waits), the target is a folder, a special file or a
// write-protected file (no write bit for anyone), both name the same file,
// or the old item could not go.
FileCopyResult copyFileReplacing(const QString& source, const QString& target,
                                 const DisposeOfReplaced& dispose);

} // namespace platform
