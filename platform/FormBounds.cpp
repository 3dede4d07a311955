#include "platform/FormBounds.h"

#include <QWidget>

namespace platform {

int FormBounds::left() const { return m_form->pos().x(); }
int FormBounds::top() const { return m_form->pos().y(); }
int FormBounds::width() const { return m_form->width(); }
int FormBounds::height() const { return m_form->height(); }

// Moving a window to where it already is would still pin it there: a window
// never placed keeps the place the window manager gives it.
void FormBounds::setLeft(int left)
{
    if (left != this->left())
        m_form->move(left, top());
}

void FormBounds::setTop(int top)
{
    if (top != this->top())
        m_form->move(left(), top);
}

void FormBounds::setWidth(int width) { m_form->resize(width, height()); }
void FormBounds::setHeight(int height) { m_form->resize(width(), height); }

} // namespace platform
