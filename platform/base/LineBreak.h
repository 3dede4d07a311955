#pragma once

#include <QString>

namespace platform {

// The line break of the program's own files and messages: CR LF, as on the
// desktop the tool was made for. A message box starts a new line at each one.
inline QString lineBreak()
{
    return QStringLiteral("\r\n");
}

} // namespace platform
