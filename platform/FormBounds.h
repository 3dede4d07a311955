#pragma once

class QWidget;

namespace platform {

// A window's outer bounds as the user sees them on the screen, frame and
// title bar included. Each assignment takes effect at once; reading back
// gives what the window now has (a size may be held by its limits).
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
