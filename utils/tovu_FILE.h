#pragma once

#include "platform/files/FileStamp.h"

#include <QString>

// Moves a file or folder into the folder dest, where it keeps its name; an
// item of that name already there is replaced only when the user agrees.
// True when it moved.
bool MoveFolderInto(const QString& source, const QString& dest);

// Copies the file source onto dest; a file or link already there goes to the
// trash, unless it is write-protected, as the copy takes its name. True when
// copied; copied then hears the source file as the copy read it. A failed
// copy leaves dest as it was.
bool CopyFileTo(const QString& source, const QString& dest, platform::FileStamp* copied = nullptr);
