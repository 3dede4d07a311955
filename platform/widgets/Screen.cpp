#include "platform/widgets/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace platform {
namespace {

std::optional<QRect>& workAreaOverride()
{
    static std::optional<QRect> area;
    return area;
}

} // namespace

QRect primaryWorkArea()
{
    if (workAreaOverride())
        return *workAreaOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, an empty rectangle comes back.
    return screen ? screen->availableGeometry() : QRect();
}

namespace screenSeam {
void setWorkArea(const QRect& area)
{
    workAreaOverride() = area;
}
void reset()
{
    workAreaOverride().reset();
}
} // namespace screenSeam

} // namespace platform
