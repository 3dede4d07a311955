#pragma once

#include <QApplication>

namespace platform {

// The application object. Every event connection of the window catches its
// own exceptions; this is the last net for an exception that leaves any
// other event handler: it is shown in the application's error box and the
// program goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace platform
