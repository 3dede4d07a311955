#pragma once

#include "platform/runtime/Application.h"

#include <QString>
#include <QTemporaryDir>

// The world the window's benchmarks run in, as the tests pin theirs:
// offscreen, French, the program's visual style, no message box waiting for
// a person, and an executable in a temporary folder, so the settings,
// history and journals of a run stay there.
class WindowWorld {
public:
    WindowWorld(int argc, char** argv);

    // A path in the executable's folder.
    QString besideExecutable(const QString& name) const { return m_root.filePath(name); }
    QString folder() const { return m_root.path(); }

private:
    platform::Application m_application;
    QTemporaryDir m_root;
};
