#include "platform/files/FileDelete.h"

#include "platform/files/FileSystem.h"

#include <unistd.h>

namespace platform {

bool deleteFile(const QString& path)
{
    return !path.isEmpty() && ::unlink(fs::native(path).constData()) == 0;
}

} // namespace platform
