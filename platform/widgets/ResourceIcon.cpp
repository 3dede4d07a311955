/*
 * Reads resource PNGs with format detection switched off, so no other image reader is tried, and
 * registers this layer's resource bundle.
 */
#include "platform/widgets/ResourceIcon.h"

#include <QImageReader>
#include <QPixmap>

// Outside any namespace: the resource's registration function is global.
static void registerPlatformResources()
{
    Q_INIT_RESOURCE(platform);
}

namespace platform {

QIcon pngResourceIcon(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

void initPlatformResources()
{
    // A function-local static runs the registration only once, however many controls call this
    // function.
    static const bool registered = [] {
        registerPlatformResources();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace platform
