#include "platform/widgets/list/ListCanvas.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace platform {

void ListCanvas::lineTo(int x, int y)
{
    const int left = std::min(m_penPosition.x(), x);
    const int right = std::max(m_penPosition.x(), x);
    const QRect band(left, m_penPosition.y(), right - left, m_penWidth);
    m_penPosition = {x, y};
    if (band.isEmpty())
        return;
    // Inverting the same pixels again gives them back: the two lines cancel out.
    if (!m_inverted.removeOne(band))
        m_inverted.append(band);
    m_surface->update(band);
}

void ListCanvas::paint(QPainter& painter) const
{
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect& band : m_inverted)
        painter.fillRect(band, Qt::black);
}

} // namespace platform
