#include "utils/tovu_FILE.h"

#include "platform/shell/FileReplace.h"
#include "platform/shell/FolderMove.h"

bool MoveFolderInto(const QString& source, const QString& dest)
{
    return platform::moveInto(source, dest);
}

bool CopyFileTo(const QString& source, const QString& dest, platform::FileStamp* copied)
{
    const platform::FileCopyResult result = platform::copyFileTrashingReplaced(source, dest);
    if (copied)
        *copied = result.source;
    return result.copied;
}
