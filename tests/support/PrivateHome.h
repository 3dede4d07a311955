#pragma once

#include <QString>
#include <QTemporaryDir>

// A home and XDG base folders of the suite's own, in a temporary folder: HOME
// and every XDG_*_HOME (and XDG_RUNTIME_DIR) name them while the object lives,
// so what Qt or the desktop's libraries keep for the user (the file dialog's
// QtProject.conf, caches, the trash) never reaches the home of whoever runs
// the suites. Made by the shared main before the application starts, as Qt
// reads these folders once.
class PrivateHome {
public:
    PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    // The configuration folder of whoever started the suite (XDG_CONFIG_HOME
    // as it was, else HOME's .config), for tests that check it is left alone.
    static QString userConfigHome();

private:
    QTemporaryDir m_folder;
};
