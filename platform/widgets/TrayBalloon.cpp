#include "platform/widgets/TrayBalloon.h"

#include <QDeadlineTimer>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <optional>

namespace platform {
namespace {

// What a notification area's balloon title holds. A character is what the
// reader sees as one (a letter with its combining accents, a character
// beyond the BMP), so a cut never parts one.
constexpr int kTitleCharacters = 63;

// How often a waiting balloon looks where the icon is, and for how long.
constexpr int kPlaceCheckMs = 20;
constexpr int kPlaceWaitMs = 2000;

struct SeamState {
    bool enabled = false;
    QList<balloonSeam::Shown> shown;
    std::optional<QRect> iconGeometry;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

QString titleShown(const QString& title)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title);
    for (int count = 1; characters.toNextBoundary() != -1; ++count) {
        if (count == kTitleCharacters)
            return title.left(characters.position());
    }
    return title;
}

QRect iconGeometry(const QSystemTrayIcon& icon)
{
    if (seam().iconGeometry)
        return *seam().iconGeometry;
    return icon.geometry();
}

// An icon asked to dock stands at the screen's origin until the notification
// area takes it in. Where there is no tray, or the desktop's notification
// service places notices itself, the icon has no geometry: nothing to wait
// for.
bool awaitsItsPlace(const QSystemTrayIcon& icon)
{
    const QRect geometry = iconGeometry(icon);
    return !geometry.isEmpty() && geometry.topLeft() == QPoint(0, 0);
}

void present(QSystemTrayIcon& icon, const Balloon& balloon)
{
    if (seam().enabled)
        seam().shown.append({balloon, iconGeometry(icon).center()});
    icon.showMessage(balloon.title, balloon.text, balloon.style);
}

// Qt anchors a balloon where the icon is when it is shown, and moves it only
// when the icon's own window is moved or resized. A tray that takes the icon
// in at the size it already has sends that window no such event, so a
// balloon shown before would point at the screen's origin for good. Nor does
// any event tell when the tray has laid the icon out, so the place is looked
// at on a short beat.
class WaitingBalloon : public QObject {
    Q_OBJECT

public:
    explicit WaitingBalloon(QSystemTrayIcon& icon) : QObject(&icon), m_icon(icon)
    {
        m_beat.setInterval(kPlaceCheckMs);
        connect(&m_beat, &QTimer::timeout, this, &WaitingBalloon::lookAgain);
    }

    bool waiting() const { return m_beat.isActive(); }

    void hold(const Balloon& balloon)
    {
        if (!waiting()) {
            m_deadline.setRemainingTime(kPlaceWaitMs);
            m_beat.start();
        }
        m_balloon = balloon;
    }

private:
    void lookAgain()
    {
        // A hidden icon took its notices with it.
        if (!m_icon.isVisible()) {
            m_beat.stop();
            return;
        }
        if (awaitsItsPlace(m_icon) && !m_deadline.hasExpired())
            return;
        m_beat.stop();
        present(m_icon, m_balloon);
    }

    QSystemTrayIcon& m_icon;
    QTimer m_beat;
    QDeadlineTimer m_deadline;
    Balloon m_balloon;
};

WaitingBalloon& waitingBalloonOf(QSystemTrayIcon& icon)
{
    auto* waiting = icon.findChild<WaitingBalloon*>(QString(), Qt::FindDirectChildrenOnly);
    return waiting ? *waiting : *new WaitingBalloon(icon);
}

} // namespace

void showBalloon(QSystemTrayIcon& icon, const Balloon& balloon)
{
    const Balloon cut{titleShown(balloon.title), balloon.text, balloon.style};
    WaitingBalloon& waiting = waitingBalloonOf(icon);
    if (waiting.waiting() || awaitsItsPlace(icon))
        waiting.hold(cut);
    else
        present(icon, cut);
}

namespace balloonSeam {

void enable()
{
    seam().enabled = true;
}
const QList<Shown>& shown()
{
    return seam().shown;
}
void setIconGeometry(const QRect& geometry)
{
    seam().iconGeometry = geometry;
}
void clear()
{
    seam().shown.clear();
    seam().iconGeometry.reset();
}

} // namespace balloonSeam
} // namespace platform

#include "TrayBalloon.moc"
