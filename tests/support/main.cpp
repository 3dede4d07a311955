#include "app/Resources.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/MessageBox.h"
#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every suite runs in a pinned world: no display, the French locale, and a
// home of its own (and so a private trash), so nothing a test does reaches the
// user's own desktop.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "fr_FR.UTF-8");
    qputenv("LC_ALL", "fr_FR.UTF-8");
    const PrivateHome home;

    platform::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("Brisolt"));
    initApplicationResources();
    platform::messageSeam::enable();
    // A window made by a test reads no test-runner option as its search text.
    platform::commandLineSeam::setArguments({});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
