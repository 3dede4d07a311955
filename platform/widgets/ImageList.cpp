/*
 * Loads count PNG icons, filling the pattern with zero-padded two-digit numbers: 7 becomes "07".
 * image() gives the null icon outside that range.
 */
#include "platform/widgets/ImageList.h"

#include "platform/widgets/ResourceIcon.h"

namespace platform {

ImageList::ImageList(const QString& resourcePattern, int count, QObject* parent) : QObject(parent)
{
    for (int i = 0; i < count; ++i)
        m_images.append(pngResourceIcon(resourcePattern.arg(i, 2, 10, QLatin1Char('0'))));
}

QIcon ImageList::image(int index) const
{
    return m_images.value(index);
}

} // namespace platform
