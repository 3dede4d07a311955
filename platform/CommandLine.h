#pragma once

#include <QStringList>

namespace platform {

// The program's command-line arguments as the system split them (quotes
// removed, blanks inside a quoted argument kept), the program's own path
// left out.
QStringList commandLineArguments();

// Test seam: stand-in arguments for a window built inside a test program.
namespace commandLineSeam {
void setArguments(const QStringList& arguments);
void reset();
} // namespace commandLineSeam

} // namespace platform
