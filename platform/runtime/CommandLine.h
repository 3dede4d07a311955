#pragma once

#include <QStringList>

namespace platform {

// The program's command-line arguments as the system split them (quotes
// removed, blanks inside a quoted argument kept), the program's own path
// left out. Every one is the program's own: they are taken before the
// toolkit sees them, so none is read as a toolkit option (-reverse, -style ...).
QStringList commandLineArguments();

// Records the arguments of main() and returns what the toolkit may read of
// them: the program's own path alone. The returned pair stays valid for the
// whole run, as the toolkit requires.
struct ToolkitArguments {
    int& argc;
    char** argv;
};
ToolkitArguments takeCommandLine(int argc, char** argv);

// Test seam: stand-in arguments for a window built inside a test program.
namespace commandLineSeam {
void setArguments(const QStringList& arguments);
void reset();
} // namespace commandLineSeam

} // namespace platform
