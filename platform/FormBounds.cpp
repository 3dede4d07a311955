#include "platform/FormBounds.h"

#include <QWidget>

namespace platform {

int FormBounds::left() const { return m_form->pos().x(); }
int FormBounds::top() const { return m_form->pos().y(); }
int FormBounds::width() const { return m_form->width(); }
int FormBounds::height() const { return m_form->height(); }

void FormBounds::setLeft(int left) { m_form->move(left, top()); }
void FormBounds::setTop(int top) { m_form->move(left(), top); }
void FormBounds::setWidth(int width) { m_form->resize(width, height()); }
void FormBounds::setHeight(int height) { m_form->resize(width(), height); }

} // namespace platform
