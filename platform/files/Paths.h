#pragma once

#include <QString>

namespace platform {

// The path with a '/' at its end; an empty path gives "/".
inline QString includeTrailingPathDelimiter(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The file-name part: what follows the last '/'. A ':' is an ordinary
// character of a Linux name and cuts nothing ("RDV 10:30.pdf").
inline QString extractFileName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The folder part, without a trailing '/' except for the root folder itself;
// empty for a bare name.
inline QString extractFileDir(const QString& path)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? QString() : path.left(cut == 0 ? 1 : cut);
}

} // namespace platform
