#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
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
// notification area's title holds. An icon the notification area has not
// yet taken in has no place to point at: the balloon waits for it, for two
// seconds at most, the newest balloon replacing one still waiting. Without a
// system tray nothing shows and nothing breaks.
void showBalloon(QSystemTrayIcon& icon, const Balloon& balloon);

// Test seam: a notice cannot be read back from the desktop, so while enabled
// every balloon handed to the tray is recorded here, newest last, with the
// point it was anchored at; and a stand-in for where the notification area
// reports the icon lets a test take the icon in late, or never.
namespace balloonSeam {
struct Shown : Balloon {
    QPoint anchor;
};
void enable();
const QList<Shown>& shown();
void setIconGeometry(const QRect& geometry);
// Empties the record and forgets the stand-in geometry.
void clear();
} // namespace balloonSeam

} // namespace platform
