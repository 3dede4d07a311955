/*
 * Reads a folder through opendir and readdir and keeps each entry's raw byte name that the pattern
 * accepts. Names starting with a dot are skipped.
 */
#include "platform/files/DirectoryListing.h"

#include "platform/files/NamePattern.h"

#include <QFile>
#include <cstring>
#include <dirent.h>

namespace platform {

NameList listMatchingEntries(const QString& folder, const QString& namePattern)
{
    NameList names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const NamePattern pattern(namePattern);
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (pattern.matches(entry->d_name))
            names.append(entry->d_name, std::strlen(entry->d_name));
    }
    // The loop ends only when readdir returns null.
    closedir(dir);
    return names;
}

} // namespace platform
