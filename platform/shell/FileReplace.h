#pragma once

#include "platform/files/FileCopy.h"

#include <QString>

namespace platform {

// Copies one file onto target as copyFileReplacing does, after the stale
// hidden items of the target's folder have gone to the trash. The item it
// replaces goes to the trash as coming from target; when the trash refuses
// it, the old item is put back in its place and only then an error box says
// why; should it not go back, another box says where it now lies.
FileCopyResult copyFileTrashingReplaced(const QString& source, const QString& target);

} // namespace platform
