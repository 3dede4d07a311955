#include "app/Resources.h"
#include "app/Unit1.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/FontConfigWarmUp.h"
#include "platform/style/StyleManager.h"

int main(int argc, char* argv[])
{
    platform::FontConfigWarmUp fonts;
    platform::Application application(argc, argv);
    fonts.wait();
    application.setApplicationName(QStringLiteral("Brisolt"));
    // The installed menu entry is brisolt.desktop: the desktop joins the
    // window to it (and shows its name and icon) by this id and by the window
    // class, which is the application name.
    application.setDesktopFileName(QStringLiteral("brisolt"));
    initApplicationResources();
    platform::trySetStyle(QStringLiteral("Metropolis UI Blue"), true);

    TForm1 Form1;
    Form1.show();
    return application.exec();
}
