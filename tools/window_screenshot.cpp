// Takes the picture of the window after a search that docs/window.png shows.
// Not part of the build (see tools/README.md).
#include "app/Resources.h"
#include "app/Unit1.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Executable.h"
#include "platform/runtime/MessageBox.h"
#include "platform/style/StyleManager.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv)
{
    // These are set before the application object is built, which reads them at start-up.
    // Offscreen rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "fr_FR.UTF-8");
    platform::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("Brisolt"));
    const QString output =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/window.png");
    initApplicationResources();
    platform::messageSeam::enable();
    // Empty arguments, so the window starts as if it had been launched without options.
    platform::commandLineSeam::setArguments({});
    platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), true);

    QTemporaryDir root;
    // The fake executable lives inside the temporary folder, which is deleted when root goes out
    // of scope.
    platform::executableSeam::setPath(root.filePath(QStringLiteral("Brisolt")));
    const QString data = root.filePath(QStringLiteral("Patients"));
    // Each name becomes an empty folder under the data folder the window searches.
    for (const char* name :
         {"DUPONT Jean 1950", "DUPONT Jeanne 1978", "Dupuis Hélène 1962", "DURAND Paul 1941",
          "DUMAS Éric 1988", "DUBOIS Chloé 2004", "DUCRET Agnès 1957", "DUVAL Noël 1933",
          "MARTIN Luc 1961", "ONFRAY Léon 1999"})
        QDir().mkpath(data + QLatin1Char('/') + QString::fromUtf8(name));

    TForm1 window;
    window.JvDirectory_DATA->setText(data);
    window.show();
    // Gives up with status 1 if the window is never shown.
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::keyClicks(window.Cherche->lineEdit(), QStringLiteral("du"));
    // Lets the typed text's events run before grabbing, so the picture shows their effect.
    QCoreApplication::processEvents();
    return window.grab().save(output) ? 0 : 1;
}
