/*
 * Gives the program's arguments without its own path, or a list a test has put in their place,
 * held in one function-local static until reset.
 */
#include "platform/CommandLine.h"

#include <QCoreApplication>
#include <optional>

namespace platform {
namespace {

std::optional<QStringList>& overridden()
{
    static std::optional<QStringList> arguments;
    return arguments;
}

} // namespace

QStringList commandLineArguments()
{
    // An override holding an empty list still wins over the real arguments.
    if (overridden())
        return *overridden();
    return QCoreApplication::arguments().mid(1);
}

namespace commandLineSeam {
void setArguments(const QStringList& arguments) { overridden() = arguments; }
void reset() { overridden().reset(); }
} // namespace commandLineSeam

} // namespace platform
