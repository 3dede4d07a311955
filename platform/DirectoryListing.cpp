/*
 * Lists the names in one folder that match a name pattern, reading raw entries with readdir and
 * decoding only the names that match.
 */
#include "platform/DirectoryListing.h"

#include "platform/FileNameText.h"
#include "platform/NamePattern.h"

#include <QFile>
#include <dirent.h>

namespace platform {

QStringList listMatchingEntries(const QString& folder, const QString& namePattern)
{
    QStringList names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be opened gives an empty list, the same as one with no match.
    if (!dir)
        return names;
    const NamePattern pattern(namePattern);
    while (const dirent* entry = readdir(dir)) {
        // Every name starting with a dot is skipped: ".", ".." and hidden entries alike.
        if (entry->d_name[0] == '.')
            continue;
        if (pattern.matches(entry->d_name))
            names.append(decodeFileName(entry->d_name));
    }
    closedir(dir);
    return names;
}

} // namespace platform
