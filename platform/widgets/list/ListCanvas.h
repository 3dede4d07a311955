#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

namespace platform {

// What code draws onto a list between two of its paints. A widget paints only
// in its paint event, so a line drawn here is kept and painted over the rows
// each time they are painted. Every line inverts the pixels under it (a NOT
// of what the rows show), whatever colours the style gives them; a line drawn
// twice therefore leaves the picture as it was, and is forgotten.
class ListCanvas {
public:
    explicit ListCanvas(QWidget* surface) : m_surface(surface) {}

    // Lines run along a row: from the pen's position to the point's x, the end
    // point not drawn, and the pen's width thick from the row's y downwards.
    void setPenWidth(int width) { m_penWidth = width; }
    void moveTo(int x, int y) { m_penPosition = {x, y}; }
    void lineTo(int x, int y);

    bool isBlank() const { return m_inverted.isEmpty(); }
    void paint(QPainter& painter) const;

private:
    QWidget* m_surface;
    int m_penWidth = 1;
    QPoint m_penPosition;
    QList<QRect> m_inverted;
};

} // namespace platform
