#pragma once

#include <QString>

namespace platform {

// Results in the Windows shell's convention: above 32 means the program started.
constexpr int OpenerStarted = 33;
constexpr int OpenerNotFound = 2; // the desktop's opener could not be started

// Hands a file or folder to the desktop's opener (xdg-open), which shows a
// folder in the file manager and a file in its usual program. The path goes
// as one argument, made absolute, never through a shell.
int openWithDesktop(const QString& path);

// Opens a text file as Windows names it: blanks and full stops that end the
// file name are not part of it.
int openTextFile(const QString& fileName);

} // namespace platform
