#include "utils/tovu_FILE.h"

#include "platform/files/FileCopy.h"
#include "platform/shell/FolderMove.h"

bool MoveFolderInto(const QString& source, const QString& dest)
{
    return platform::moveInto(source, dest);
}

bool CopyFileTo(const QString& source, const QString& dest)
{
    return platform::copyFileReplacing(source, dest);
}
