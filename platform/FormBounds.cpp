#include "platform/FormBounds.h"

#include <QWidget>

namespace platform {

int FormBounds::left() const { return m_form->frameGeometry().x(); }
int FormBounds::top() const { return m_form->frameGeometry().y(); }
int FormBounds::width() const { return m_form->frameGeometry().width(); }
int FormBounds::height() const { return m_form->frameGeometry().height(); }

// A window's position is that of its frame; its size is that of its inside,
// so the frame's own share is taken off the outer size.
void FormBounds::setLeft(int left) { m_form->move(left, top()); }
void FormBounds::setTop(int top) { m_form->move(left(), top); }

void FormBounds::setWidth(int width)
{
    const int frame = this->width() - m_form->width();
    m_form->resize(width - frame, m_form->height());
}

void FormBounds::setHeight(int height)
{
    const int frame = this->height() - m_form->height();
    m_form->resize(m_form->width(), height - frame);
}

} // namespace platform
