#pragma once

#include <QString>

namespace platform {

// Results in the Windows shell's convention: above 32 means the program started.
constexpr int OpenerStarted = 33;
constexpr int OpenerNotFound = 2;       // the desktop's opener could not be started
constexpr int OpenerNoAssociation = 31; // nothing is there to open that way

// Both hand the path to the desktop's opener (xdg-open) as one argument,
// made absolute, never through a shell.
//
// Shows a folder in the desktop's file manager. As with the Windows shell's
// "explore", a path that is not a folder is not handed on.
int exploreFolder(const QString& path);

// Opens a text file in its usual program, the file named as Windows names
// it: blanks and full stops that end the file name are not part of it.
int openTextFile(const QString& fileName);

} // namespace platform
