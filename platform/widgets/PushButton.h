#pragma once

#include <QPushButton>

namespace platform {

// A push button that Enter clicks while it has the focus, as Space does, in a
// window as in a dialog: the desktop convention the window's buttons follow.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
