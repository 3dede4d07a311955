#pragma once

#include "platform/runtime/CommandLine.h"

#include <QApplication>

namespace platform {

// The application object. Every event connection of the window catches its
// own exceptions; this is the last net for an exception that leaves any
// other event handler: it is shown in the application's error box and the
// program goes on.
// The toolkit speaks the user's language in its own texts (dialogs, edit
// menus, key names) and reads none of the command-line arguments, which all
// belong to the program (platform::commandLineArguments()).
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    explicit Application(ToolkitArguments toolkitArguments);
};

} // namespace platform
