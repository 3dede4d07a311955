#pragma once

class QWidget;

namespace platform {

// A window's place and size as the settings keep them: the top-left corner
// of its frame on the screen, and the size of the window inside its frame.
// The frame's own size is left out on purpose: on Linux it is known only once
// the window manager has decorated the shown window, so an outer size saved at
// the close and applied before the next showing would grow the window by its
// frame at every run. Each assignment takes effect at once; reading back gives
// what the window now has (a size may be held by its limits, and a place or
// size beyond the window system's 16-bit range is held at its edge).
class FormBounds {
public:
    explicit FormBounds(QWidget* form) : m_form(form) {}

    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

private:
    QWidget* m_form;
};

} // namespace platform
