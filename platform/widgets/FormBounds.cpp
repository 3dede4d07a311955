#include "platform/widgets/FormBounds.h"

#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

// The window system carries a window's place and size in 16 bits. A stored
// value beyond that range is held at its edge before it reaches Qt, whose own
// sums of place and size would otherwise overflow.
int placeInRange(int value)
{
    return std::clamp(value, -32768, 32767);
}
int sizeInRange(int value)
{
    return std::clamp(value, 0, 32767);
}

} // namespace

int FormBounds::left() const
{
    return m_form->pos().x();
}
int FormBounds::top() const
{
    return m_form->pos().y();
}
int FormBounds::width() const
{
    return m_form->width();
}
int FormBounds::height() const
{
    return m_form->height();
}

// Moving a window to where it already is would still pin it there: a window
// never placed keeps the place the window manager gives it.
void FormBounds::setLeft(int left)
{
    left = placeInRange(left);
    if (left != this->left())
        m_form->move(left, top());
}

void FormBounds::setTop(int top)
{
    top = placeInRange(top);
    if (top != this->top())
        m_form->move(left(), top);
}

void FormBounds::setWidth(int width)
{
    m_form->resize(sizeInRange(width), height());
}
void FormBounds::setHeight(int height)
{
    m_form->resize(width(), sizeInRange(height));
}

} // namespace platform
