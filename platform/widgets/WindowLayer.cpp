#include "platform/widgets/WindowLayer.h"

#include <QWidget>
#include <QWindow>

namespace platform {

void setStayOnTop(QWidget* window, bool onTop)
{
    // QWidget::setWindowFlags would re-parent the window: a visible one would
    // be hidden.
    window->overrideWindowFlags(window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
    if (QWindow* handle = window->windowHandle())
        handle->setFlags(window->windowFlags());
}

} // namespace platform
