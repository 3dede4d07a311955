#pragma once

class QWidget;

namespace platform {

// Keeps the window above other windows, or puts it back among them. The
// window is not re-created; a visible one stays visible.
void setStayOnTop(QWidget* window, bool onTop);

} // namespace platform
