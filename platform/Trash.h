#pragma once

#include <QString>

namespace platform {

// Moves a file or folder, whole, into the freedesktop.org trash, where the
// desktop's trash can restore it: the home trash for items on the home's file
// system, that file system's own trash otherwise. Asks nothing. False when
// the path is empty or missing, no trash can take it, or the move failed; the
// item is then left where it was.
bool moveToTrash(const QString& path);

} // namespace platform
