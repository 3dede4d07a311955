#pragma once

#include <QString>

namespace platform {

// Moves a file or folder into an existing destination folder, where it keeps
// its own name. Within one file system this is a rename; across file systems
// the item is copied whole (with a progress window when that takes a while)
// and the source removed only once the copy is complete; a source that could
// not be removed whole afterwards is refused before anything is copied, with
// an error box saying why. When the destination already holds an item of that
// name the user is asked whether to replace it; the replaced item goes to the
// trash, and "no" leaves both untouched. False when nothing was moved: a
// missing source or destination, a destination that is the source or lies
// inside it, a refusal, a failed or cancelled copy; false too, after an error
// box naming what stayed behind, when the source could still not be removed
// whole: the copy then stands complete at the destination.
bool moveInto(const QString& source, const QString& destinationFolder);

// The same move, always by copying and then removing the source, as it goes
// between two file systems.
bool moveIntoByCopy(const QString& source, const QString& destinationFolder);

} // namespace platform
