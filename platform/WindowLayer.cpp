#include "platform/WindowLayer.h"

#include <QWidget>
#include <QWindow>

namespace platform {

void setStayOnTop(QWidget* window, bool onTop)
{
    if (window->testAttribute(Qt::WA_WState_Created) && window->windowHandle()) {
        // Changing a created window's flags through QWidget would hide it.
        window->overrideWindowFlags(window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
        window->windowHandle()->setFlags(window->windowFlags());
        return;
    }
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

} // namespace platform
