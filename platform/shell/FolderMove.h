#pragma once

#include <QString>

namespace platform {

// Moves a file or folder into an existing destination folder, where it keeps
// its own name. Within one mount this is a rename; otherwise the item is
// copied whole (with a progress window when that takes a while) and the
// source removed only once the copy is complete; a source that could not be
// removed whole afterwards is refused before anything is copied, with an
// error box saying why. When the destination already holds an item of that
// name the user is asked whether to replace it, and "no" leaves both
// untouched; after "yes" the old item goes to the trash only once the new
// one stands complete beside it, so a failed or cancelled copy, or a trash
// that refuses it, leaves it where it was. A move that cannot make sense (a
// missing source or destination, a destination that is no folder, that is
// the source or lies inside it, or where the source already is) is refused
// with an error box saying why. False when nothing was moved; false too,
// after an error box naming what stayed behind, when the source could still
// not be removed whole: the copy then stands complete at the destination.
bool moveInto(const QString& source, const QString& destinationFolder);

// The same move, always by copying and then removing the source, as it goes
// between two file systems.
bool moveIntoByCopy(const QString& source, const QString& destinationFolder);

} // namespace platform
