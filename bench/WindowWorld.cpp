/*
 * Sets up the Qt application for the window benchmarks.
 */
#include "bench/WindowWorld.h"

#include "app/Resources.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Executable.h"
#include "platform/runtime/MessageBox.h"
#include "platform/style/StyleManager.h"

namespace {

// Set before the application object reads them.
int pinnedEnvironment(int argc)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "fr_FR.UTF-8");
    qputenv("LANG", "fr_FR.UTF-8");
    return argc;
}

} // namespace

// pinnedEnvironment runs in the initializer list, so the variables are set before m_application is
// constructed; it only passes argc through.
WindowWorld::WindowWorld(int argc, char** argv) : m_application(pinnedEnvironment(argc), argv)
{
    m_application.setApplicationName(QStringLiteral("Brisolt"));
    initApplicationResources();
    platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), false);
    platform::messageSeam::enable();
    platform::commandLineSeam::setArguments({});
    platform::executableSeam::setPath(besideExecutable(QStringLiteral("Brisolt")));
}
