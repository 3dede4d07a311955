/*
 * Passes a file name to the platform's text-file opener and returns its code.
 */
#include "utils/tovu_WIN.h"

#include "platform/shell/Launcher.h"

int OpenInNotepad(const QString& fileName)
{
    return platform::openTextFile(fileName);
}
