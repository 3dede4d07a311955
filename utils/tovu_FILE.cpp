/*
 * Passes folder moves and file copies to the platform shell routines and returns whether each
 * succeeded.
 */
#include "utils/tovu_FILE.h"

#include "platform/shell/FileReplace.h"
#include "platform/shell/FolderMove.h"

bool MoveFolderInto(const QString& source, const QString& dest)
{
    return platform::moveInto(source, dest);
}

bool CopyFileTo(const QString& source, const QString& dest)
{
    return platform::copyFileTrashingReplaced(source, dest).copied;
}
