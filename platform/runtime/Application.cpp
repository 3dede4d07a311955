#include "platform/runtime/Application.h"

#include "platform/runtime/ApplicationErrors.h"
#include "platform/runtime/KeyConventions.h"
#include "platform/runtime/ToolkitTranslations.h"

#include <QFont>

namespace platform {

Application::Application(int argc, char** argv) : Application(takeCommandLine(argc, argv)) {}

Application::Application(ToolkitArguments toolkitArguments)
    : QApplication(toolkitArguments.argc, toolkitArguments.argv)
{
    installToolkitTranslations(*this);
    installEventFilter(new KeyConventions(this));

    // The window's layout asks for Tahoma, which Linux desktops rarely have;
    // a narrow sans-serif keeps its captions within their bars.
    // Tahoma 8 is the toolkit's default font, as the window's layout gives it:
    // the font of message boxes and of controls the layout gives none.
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans Condensed"),
                                QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")});
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace platform
