#pragma once

#include <QString>

namespace platform {

// The path with a '/' at its end; an empty path gives "/".
inline QString includeTrailingPathDelimiter(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace platform
