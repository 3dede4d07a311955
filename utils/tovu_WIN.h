#pragma once

#include <QString>

// Opens a text file in the desktop's editor for it. Above 32 means the
// editor was started.
int OpenInNotepad(const QString& fileName);
