#pragma once

#include "platform/files/FileCopy.h"

#include <QString>

namespace platform {

// Copies one file onto target as copyFileReplacing does, after the stale
// hidden items of the target's folder have gone to the trash. The item it
// replaces goes to the trash as coming from target; when the trash refuses
// it, the old item stays in its place and then an error box says why.
FileCopyResult copyFileTrashingReplaced(const QString& source, const QString& target);

} // namespace platform
