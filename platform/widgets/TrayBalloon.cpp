#include "platform/widgets/TrayBalloon.h"

namespace platform {
namespace {

struct SeamState {
    bool enabled = false;
    QList<Balloon> shown;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

} // namespace

void showBalloon(QSystemTrayIcon& icon, const Balloon& balloon)
{
    if (seam().enabled)
        seam().shown.append(balloon);
    icon.showMessage(balloon.title, balloon.text, balloon.style);
}

namespace balloonSeam {

void enable()
{
    seam().enabled = true;
}
const QList<Balloon>& shown()
{
    return seam().shown;
}
void clear()
{
    seam().shown.clear();
}

} // namespace balloonSeam
} // namespace platform
