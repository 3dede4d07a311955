#pragma once

#include <QString>

namespace platform {

// Moves a file or folder, whole, into the freedesktop.org trash, where the
// desktop's trash can restore it: the home trash for items on the home's file
// system, that file system's own trash otherwise. A name too long to take
// the info file's suffix is shortened in the trash; its info file keeps the
// whole original path. Asks nothing. When the item cannot go (the path is
// empty or missing, no trash can take it, the move failed) an error box names
// the item and the reason, false comes back and the item stays where it was.
bool moveToTrash(const QString& path);

// The same for an item just swapped out of the place it belongs to (on the
// same mount): the trash records it as coming from originalPath, so that
// restoring it puts it back there, and an error box names it by that path.
bool moveToTrashAs(const QString& path, const QString& originalPath);

// The move of moveToTrashAs without its box: why the item could not go, in
// French, or empty once it went. For a caller that has to undo something
// before the user hears of it.
QString moveToTrashSilentlyAs(const QString& path, const QString& originalPath);

// The box moveToTrashAs shows when an item could not go, for the reason
// moveToTrashSilentlyAs gave.
void showTrashRefusal(const QString& originalPath, const QString& why);

} // namespace platform
