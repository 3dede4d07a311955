#pragma once

#include <QList>
#include <QString>
#include <QSystemTrayIcon>

namespace platform {

// A balloon notice at the tray icon.
struct Balloon {
    QString title;
    QString text;
    QSystemTrayIcon::MessageIcon style = QSystemTrayIcon::Information;
};

// Shows the balloon at the tray icon, its title cut to the 63 characters a
// notification area's title holds. Without a system tray nothing shows
// and nothing breaks.
void showBalloon(QSystemTrayIcon& icon, const Balloon& balloon);

// Test seam: a notice cannot be read back from the desktop, so while enabled
// every balloon asked for is recorded here, newest last.
namespace balloonSeam {
void enable();
const QList<Balloon>& shown();
void clear();
} // namespace balloonSeam

} // namespace platform
