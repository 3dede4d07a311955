#include "platform/files/FileDelete.h"

#include "platform/files/FileSystem.h"

#include <unistd.h>

namespace platform {

bool deleteFile(const QString& path)
{
    return !path.isEmpty() && ::unlink(fs::native(path).constData()) == 0;
}

StampedDeletion deleteFileIfUnchanged(const QString& path, const FileStamp& stamp)
{
    // No call removes a name only while it names a given file: this check
    // and the removal are as close together as they can be.
    if (!stamp.isAt(path))
        return StampedDeletion::Changed;
    return deleteFile(path) ? StampedDeletion::Deleted : StampedDeletion::Failed;
}

} // namespace platform
