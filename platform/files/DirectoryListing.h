#pragma once

#include "platform/files/NameList.h"

#include <QString>

namespace platform {

// The names of the entries of folder (sub-folders and plain files alike)
// that match namePattern (see NamePattern). Hidden entries (names beginning
// with '.') are skipped, so "." and ".." never appear. The names come in the
// file system's order, as bytes: NameList::text decodes them (decodeFileName),
// so a name that is not valid UTF-8 keeps a text of its own.
//
// A folder that does not exist or cannot be read gives no names, without any
// message; an error in the middle of the listing keeps the names read so far.
NameList listMatchingEntries(const QString& folder, const QString& namePattern);

} // namespace platform
