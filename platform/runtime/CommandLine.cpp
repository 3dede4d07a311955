#include "platform/runtime/CommandLine.h"

#include <optional>

namespace platform {
namespace {

QStringList& taken()
{
    static QStringList arguments;
    return arguments;
}

std::optional<QStringList>& overridden()
{
    static std::optional<QStringList> arguments;
    return arguments;
}

} // namespace

QStringList commandLineArguments()
{
    if (overridden())
        return *overridden();
    return taken();
}

ToolkitArguments takeCommandLine(int argc, char** argv)
{
    // argv[argc] is always a null pointer, so argv[0] can be read even when
    // the system passed no program path.
    static char* toolkitArgv[] = {argv[0], nullptr};
    static int toolkitArgc = toolkitArgv[0] ? 1 : 0;
    taken().clear();
    for (int i = 1; i < argc; ++i)
        taken().append(QString::fromLocal8Bit(argv[i]));
    return {toolkitArgc, toolkitArgv};
}

namespace commandLineSeam {
void setArguments(const QStringList& arguments)
{
    overridden() = arguments;
}
void reset()
{
    overridden().reset();
}
} // namespace commandLineSeam

} // namespace platform
